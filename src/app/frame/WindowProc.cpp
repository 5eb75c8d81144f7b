#include "app/frame/WindowProc.h"

#include <cstring>

#include "app/arcade/GuideBook.h"
#include "app/shops/CashShop.h"
#include "items/CashRefillPage.h"
#include "media/SoundFrontDoor.h"
#include "ui/TextInput.h"
#include "app/frame/ShutDown.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {

// A tap shorter than a step (both messages in one turn of the loop) keeps its
// press for the next step, which would otherwise never see the key at all.
uint8_t g_DownSinceStep[256];
uint8_t g_ReleasedBeforeStep[256];

void OnLeftButtonUp() {
    uint32_t now = timeGetTime();
    if (g_LastLeftUpTime != 0 && now - g_LastLeftUpTime < 300) {
        g_MouseDoubleClicked = 1;
        g_MouseClicked = 0;
        g_MouseDown = 0;
        g_LastLeftUpTime = 0;
    } else {
        g_MouseDown = 0;
        g_LastLeftUpTime = now;
        g_MouseClicked = 1;
        g_MouseDoubleClicked = 0;
    }
    PlayClickSound();
    SetWindowDrag(0);
}

void OnMouseMove(LPARAM lParam) {
    g_MouseX = static_cast<int>(LoWord(lParam));
    g_MouseY = static_cast<int>(HiWord(lParam));
    if (!g_MouseDoubleClicked) return;
    uint32_t now = timeGetTime();
    if (g_LastLeftUpTime != 0 && now - g_LastLeftUpTime < 290) return;
    g_MouseDown = 0;
    g_LastLeftUpTime = now;
    g_MouseClicked = 0;
    g_MouseDoubleClicked = 0;
}

}  // namespace

LRESULT WindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (TakeTextInputMessage(message, wParam, lParam)) return 0;

    const uint8_t vk = static_cast<uint8_t>(wParam & 0xFF);
    switch (message) {
    case WM_CREATE:
        g_hWnd = hwnd;
        // the input language's context, and the navigation counts of the two
        // browser pages: the cash shop's refill page and the web guide
        InstallTextInput();
        ResetRefillNavigatedCount();
        g_WebGuideWindow.ResetNavigatedCount();
        break;
    case WM_DESTROY:
        ShowLauncherWindows(1);
        ReleaseAll();
        plat::PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            g_Minimized = 1;
        } else if (wParam == SIZE_RESTORED) {
            g_Minimized = 0;
            SetAppActive(1);
        }
        break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        SetAppActive(static_cast<int>(wParam));
        // the system browser says nothing when its page is done: the focus coming back says it
        if (message == WM_ACTIVATEAPP) NoteRefillPageFocus(wParam != 0);
        break;
    case WM_NCHITTEST:
        // the window manager draws the caption here; the client area is all the game sees
        ShowSystemCursor(false);
        return HTCLIENT;
    case WM_NCLBUTTONDOWN:
        if (static_cast<int>(wParam) == HTMENU) {
            SetWindowDrag(1);
            plat::GetGlobalPointer(g_DragCursor.x, g_DragCursor.y);
        }
        g_MouseDoubleClicked = g_MouseClicked = g_MouseDown = 0;
        break;
    case WM_NCLBUTTONUP:
        SetWindowDrag(0);
        break;
    case WM_KEYDOWN:
        SetAppActive(1);
        if (vk == VK_MENU) return 0;
        g_KeyPressed[vk] = g_KeyHeld[vk] ? 0 : 1;
        g_KeyHeld[vk] = 1;
        g_DownSinceStep[vk] = 1;
        g_AnyKeyDown = 1;
        break;
    case WM_KEYUP:
        SetAppActive(1);
        g_KeyHeld[vk] = 0;
        if (g_DownSinceStep[vk] && g_KeyPressed[vk]) g_ReleasedBeforeStep[vk] = 1;
        else g_KeyPressed[vk] = 0;
        break;
    case WM_SYSKEYDOWN:
        if (vk == VK_F4 || vk == VK_MENU) return 0;
        break;
    case WM_SYSCOMMAND: {
        uint32_t sc = static_cast<uint32_t>(wParam) & 0xFFF0;
        if (sc == SC_KEYMENU || sc == SC_NEXTWINDOW || sc == SC_PREVWINDOW) return 0;
        if (sc == SC_SCREENSAVE) return 1;
        break;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        break;
    case WM_LBUTTONDOWN:
        g_MouseClicked = 0;
        g_MouseDown = 1;
        SetAppActive(1);
        break;
    case WM_LBUTTONUP:
        OnLeftButtonUp();
        break;
    case WM_RBUTTONDOWN:
        g_RightClicked = 0;
        g_RightDown = 1;
        break;
    case WM_RBUTTONUP:
        g_RightDown = 0;
        g_RightClicked = 1;
        break;
    default:
        break;
    }
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void EndKeyStep(bool endTaps) {
    if (!endTaps) {
        // only the taps wait for the drawing: a key held into this step ends at its release as ever
        for (int vk = 0; vk < 256; ++vk)
            if (!g_ReleasedBeforeStep[vk]) g_DownSinceStep[vk] = 0;
        return;
    }
    for (int vk = 0; vk < 256; ++vk)
        if (g_ReleasedBeforeStep[vk]) g_KeyPressed[vk] = 0;
    std::memset(g_ReleasedBeforeStep, 0, sizeof g_ReleasedBeforeStep);
    std::memset(g_DownSinceStep, 0, sizeof g_DownSinceStep);
}
