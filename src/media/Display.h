// The display and its drawing pages. Pages are 16-bit buffers in memory; page 1
// is the 800 x 600 drawing page, whose rows lie exactly g_ScreenWidth pixels
// apart (pitch 1,600 bytes). (The rest of the display is filled in by the
// display work.)
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

inline constexpr int E_FAIL = static_cast<int>(0x80004005);

extern uint16_t* g_DrawPixels;  // pixel memory of the page locked last, normally page 1
extern int g_PagePitch;         // row pitch in bytes of the page locked last
extern int g_ScreenWidth;
extern int g_ScreenHeight;
extern int g_ScreenBpp;
extern int g_Windowed;
extern int g_Rgb565;            // 1: pages hold RGB565, 0: RGB555

// 0 on success, E_FAIL on every failure. Creates the window.
int InitDisplay(HWND hwnd, void* instance, int showCommand, int mode, int bitsPerPixel, const char* titleCp949,
                int windowed);
