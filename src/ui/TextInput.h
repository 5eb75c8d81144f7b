// The one typed line of the game. Typed characters and the input method's
// finished strings fill it, the string still being composed waits beside it,
// and whichever text field a screen draws reads it. All of it is CP949.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

inline constexpr size_t kTypedTextSize = 255;    // with its terminating zero
inline constexpr size_t kCompositionSize = 128;  // with its terminating zero

// Characters, backspaces and composition messages; 0 when it consumed the
// message, 1 when the window procedure should go on with it. Text is appended
// in whole characters while it fits both the length limit and the buffer.
int HandleTextInputMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

const char* TypedText();
const char* CompositionText();
// The most bytes the typed text may reach; every field drawing call sets it.
void SetTextLengthLimit(int limit);
// The line kept beside the typed text; tests read and set it.
std::string& EditCopy();

// Replaces the typed text and the edit copy (recalled lines, chat macros),
// cut on a character boundary to fit the buffer.
void SetTypedText(std::string_view text);

// Empties the typed text and the edit copy. A composition in progress stays
// until the input method finishes it or a backspace arrives.
void ClearTextInput();

// The Korean input context.
void InstallTextInput();
// The window procedure's text filter: true when it consumed the message.
bool TakeTextInputMessage(uint32_t message, WPARAM wParam, LPARAM lParam);
