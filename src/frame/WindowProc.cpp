/*
 * Turns window messages into the key and mouse latches that the screens poll, and keeps the
 * active, drag and cursor state. WindowProc offers each message to the socket and text-input
 * filters first; what they leave sets latches or runs frame hooks, then goes on to the default
 * handler unless a case returns early. A click latch stays set until a test inside its rectangle
 * takes it or a later mouse message clears it. Accepted clicks and held presses share one time
 * stamp.
 */
#include "frame/WindowProc.h"

#include <cstring>

#include "frame/FrameHooks.h"
#include "frame/GameMain.h"
#include "frame/Input.h"
#include "platform/Clock.h"
#include "platform/Window.h"

uint8_t g_KeyPressed[256];
uint8_t g_KeyHeld[256];
uint8_t g_AnyKeyDown;
int g_AppActive;
int g_Minimized;

int g_MouseX;
int g_MouseY;
int g_MouseDown;
int g_MouseClicked;
int g_MouseDoubleClicked;
uint32_t g_LastLeftUpTime;
int g_RightDown;
int g_RightClicked;
uint32_t g_LastClickAcceptTime;

int g_Dragging;
int g_DragCursorX;
int g_DragCursorY;

namespace {
// -1 matches neither 0 nor 1, so the first SetAppActive runs the hook whatever its argument.
int g_LastActiveValue = -1;
uint32_t g_IntervalStamp;
}  // namespace

bool IsMouseOver(int left, int top, int right, int bottom) {
    return left < g_MouseX && g_MouseX < right && top < g_MouseY && g_MouseY < bottom;
}

bool IsMouseClicked(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_MouseClicked) return false;
    // The latch is cleared before the time check, so a click that comes too soon is dropped, not
    // delayed: after one accepted at 1000, a click at 1299 is lost and one at 1300 counts.
    g_MouseClicked = 0;
    uint32_t now = timeGetTime();
    if (now - g_LastClickAcceptTime > 299) {
        g_LastClickAcceptTime = now;
        return true;
    }
    return false;
}

bool IsMouseRightClicked(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_RightClicked) return false;
    g_RightClicked = 0;
    return true;
}

// Repeats while the button stays down, at most once per 300 ms. It stamps the shared gate, so a
// release soon after a repeat gives a click that IsMouseClicked drops.
bool IsMouseHeldIn(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_MouseDown) return false;
    uint32_t now = timeGetTime();
    if (now - g_LastClickAcceptTime <= 299) return false;
    g_LastClickAcceptTime = now;
    return true;
}

void SetAppActive(int active) {
    int v = active ? 1 : 0;
    // The hook runs only when the value changes, so repeated activation messages do not reset the
    // keys. It still sees the old g_AppActive.
    if (v != g_LastActiveValue) {
        g_LastActiveValue = v;
        RunFrameHook(FrameHook::ResetKeyLatches);
    }
    g_AppActive = v;
}

void ShowSystemCursor(bool show) { plat::ShowSystemPointer(show); }

void SetWindowDrag(int on) {
    g_Dragging = on;
    plat::CapturePointer(on != 0);
    if (on)
        ShowSystemCursor(true);
    else if (!RunFrameQuery(FrameQuery::BrowserDialogOpen))
        ShowSystemCursor(false);
}

void RestartIntervalTimer() { g_IntervalStamp = timeGetTime(); }

bool IntervalTimerElapsed(uint32_t ms) {
    uint32_t now = timeGetTime();
    if (now - g_IntervalStamp < ms) return false;
    // Restarts from now, not from the due time, so a late poll shifts the later ones. All callers
    // share this stamp.
    g_IntervalStamp = now;
    return true;
}

void ResetInputState() {
    std::memset(g_KeyPressed, 0, sizeof g_KeyPressed);
    std::memset(g_KeyHeld, 0, sizeof g_KeyHeld);
    g_AnyKeyDown = 0;
    g_MouseX = g_MouseY = 0;
    g_MouseDown = g_MouseClicked = g_MouseDoubleClicked = 0;
    g_LastLeftUpTime = 0;
    g_RightDown = g_RightClicked = 0;
    g_LastClickAcceptTime = 0;
    g_Dragging = 0;
    g_LastActiveValue = -1;
}

namespace {

void OnLeftButtonUp() {
    uint32_t now = timeGetTime();
    // A stamp of 0 means no earlier release. Releases at 5000, 5200 and 5350 give a click, a
    // double click and a click, because the double click sets the stamp back to 0.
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
    RunFrameHook(FrameHook::ClickSound);
    SetWindowDrag(0);
}

void OnMouseMove(LPARAM lParam) {
    g_MouseX = static_cast<int>(LoWord(lParam));
    g_MouseY = static_cast<int>(HiWord(lParam));
    // A double click leaves the stamp at 0, so the first pointer move after it drops the latch at
    // once; a screen has to poll before that.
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
    if (RunMessageFilter(MessageFilter::Sockets, message, wParam, lParam)) return 0;
    if (RunMessageFilter(MessageFilter::TextInput, message, wParam, lParam)) return 0;

    // The low byte keeps the index inside the 256-entry key arrays.
    const uint8_t vk = static_cast<uint8_t>(wParam & 0xFF);
    switch (message) {
    case WM_CREATE:
        // Stored before the hook runs, so that the hook can use the handle.
        g_hWnd = hwnd;
        RunFrameHook(FrameHook::WindowCreated);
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
        break;
    case WM_NCHITTEST:
        // the window manager draws the caption here; the client area is all the game sees
        ShowSystemCursor(false);
        return HTCLIENT;
    case WM_NCLBUTTONDOWN:
        if (static_cast<int>(wParam) == HTMENU) {
            SetWindowDrag(1);
            plat::GetGlobalPointer(g_DragCursorX, g_DragCursorY);
        }
        g_MouseDoubleClicked = g_MouseClicked = g_MouseDown = 0;
        break;
    case WM_NCLBUTTONUP:
        SetWindowDrag(0);
        break;
    case WM_KEYDOWN:
        SetAppActive(1);
        if (vk == VK_MENU) return 0;
        // Auto-repeat sends more key-down messages while the key is held, and these turn the
        // pressed latch back to 0; a new press needs a key-up first.
        g_KeyPressed[vk] = g_KeyHeld[vk] ? 0 : 1;
        g_KeyHeld[vk] = 1;
        g_AnyKeyDown = 1;
        break;
    case WM_KEYUP:
        SetAppActive(1);
        g_KeyHeld[vk] = 0;
        g_KeyPressed[vk] = 0;
        break;
    case WM_SYSKEYDOWN:
        // Returning here keeps Alt and Alt+F4 from the default handler, which would open the menu
        // or close the window.
        if (vk == VK_F4 || vk == VK_MENU) return 0;
        break;
    case WM_SYSCOMMAND: {
        // Windows uses the low four bits of the command internally, so they are masked off before
        // comparing.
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
