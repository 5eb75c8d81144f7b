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
// What the password field shows: one "*" per byte of the typed text and the
// composition, then the caret, which is "|" for Simplified Chinese as well.
std::string PasswordFieldText(CaretBlink& blink, int limit);
// The same line in UTF-16, as the UTF-16 field shows it.
std::u16string InputFieldTextW(CaretBlink& blink, int limit);

void DrawInputField(int x, int y, int limit, COLORREF colour);  // outlined black
void DrawInputFieldPlain(int x, int y, int limit);              // plain black text
void DrawInputFieldWrapped(int x, int y, int limit, int width);  // wrapped at the width
void DrawPasswordField(int x, int y, int limit);                  // asterisks in white; nothing draws one
// The UTF-16 field, outlined black; nothing in the game draws one.
void DrawInputFieldW(int x, int y, int limit, COLORREF colour);

// What every field draws after its text, only under a Traditional Chinese
// input language: while the chat line types, the language's indicator at the
// bottom left, black on grey (the platform keeps no native-input mode, which
// would give it its other background). The composition's target clause, the reading string
// and the candidate list have no source on this system and stay empty.
void DrawImeOverlay(int x, int y);
inline constexpr int kImeIndicatorX = 0, kImeIndicatorY = 580;
inline constexpr int kImeIndicatorGrey = 0xCC;  // red, green and blue
