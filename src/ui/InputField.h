// The text fields: the typed line drawn with the composition behind it and a
// blinking caret. Drawing a field sets how long the typed line may grow, so
// the field drawn last in a frame decides for the next typed character.
#pragma once
#include <cstdint>
#include <string>

#include "media/TextDraw.h"

// Each field function keeps its own blink: the caret shows in the second half
// of every 600 ms, counted from the function's first call.
struct CaretBlink {
    uint32_t start = 0;
    bool started = false;
};

// Sets the length limit and gives what a field shows: the typed text, the
// composition and the caret ("┃" for Korean, "|" for Traditional Chinese,
// nothing for other character sets; a blank while hidden).
std::string InputFieldText(CaretBlink& blink, int limit);

void DrawInputField(int x, int y, int limit, COLORREF colour);  // outlined black
void DrawInputFieldPlain(int x, int y, int limit);              // plain black text
void DrawInputFieldWrapped(int x, int y, int limit, int width);  // wrapped at the width
