#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

namespace plat {

// Text input. SDL's text events arrive as the input-method messages the game
// expects: a finished string as WM_IME_COMPOSITION with GCS_RESULTSTR in
// lParam, the string still being composed with GCS_COMPSTR (empty when the
// composition ends), and text of plain ASCII as WM_CHAR bytes, as from a
// keyboard without an input method. The strings are converted to CP949 here.
enum : uint32_t { WM_IME_COMPOSITION = 0x010F };
enum : uint32_t { GCS_COMPSTR = 0x0008, GCS_RESULTSTR = 0x0800 };
// The messages for typed UTF-8 text (none when nothing of it converts).
std::vector<WinMsg> TypedTextMessages(std::string_view utf8);
WinMsg CompositionMessage(std::string_view utf8);
// The CP949 string that a WM_IME_COMPOSITION message carries, by its wParam;
// empty when the message is unknown or long gone.
std::string CompositionString(WPARAM key);

}  // namespace plat
