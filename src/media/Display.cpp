#include "media/Display.h"

#include "frame/WindowProc.h"
#include "platform/Window.h"

uint16_t* g_DrawPixels = nullptr;
int g_PagePitch = 1600;
int g_ScreenWidth = 800;
int g_ScreenHeight = 600;
int g_ScreenBpp = 16;
int g_Windowed = 1;
int g_Rgb565 = 1;

int InitDisplay(HWND, void*, int, int, int, const char* titleCp949, int windowed) {
    g_Windowed = windowed;
    return plat::CreateGameWindow(titleCp949, 800, 600, windowed != 0, WindowProc) ? 0 : E_FAIL;
}
