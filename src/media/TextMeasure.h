// The width of a text's ink as the font draws it, for the few layouts that
// must keep a label clear of another, where the counted width of the text
// layout (6 pixels a byte) falls short of the face's.
#pragma once
#include <string_view>

#include "media/TextDraw.h"

// Outline included when outlined; 0 without a font.
int MeasuredTextWidth(UiFont font, std::string_view text, bool outlined);
