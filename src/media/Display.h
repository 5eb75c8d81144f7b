// The display and its drawing pages.
#pragma once
#include "platform/WinTypes.h"

// 0 on success, E_FAIL on every failure. Creates the window.
int InitDisplay(HWND hwnd, void* instance, int showCommand, int mode, int bitsPerPixel, const char* titleCp949,
                int windowed);

inline constexpr int E_FAIL = static_cast<int>(0x80004005);
