#include "media/Display.h"

#include "frame/WindowProc.h"
#include "platform/Window.h"

int InitDisplay(HWND, void*, int, int, int, const char* titleCp949, int windowed) {
    return plat::CreateGameWindow(titleCp949, 800, 600, windowed != 0, WindowProc) ? 0 : E_FAIL;
}
