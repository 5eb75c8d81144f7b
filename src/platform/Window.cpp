/*
 * Runs the game's one SDL window behind a Win32-style interface. Translate turns SDL events into
 * message records in g_queue, where posted, scripted and quit-signal messages also land, and
 * PeekWindowMessage hands them out in order of arrival. The caller passes each message on to the
 * window procedure; the code here calls that procedure directly just for WM_CREATE and WM_DESTROY.
 * State lives in file-level variables without locks. The video system must be up before the window
 * exists, and the pointer and clipboard calls do nothing or answer with zero or empty until it is.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/QuitSignal.h"
#include "platform/TextCodec.h"
#include "platform/TypedText.h"
#include "platform/Video.h"
#include "platform/XErrors.h"

namespace plat {
namespace {

SDL_Window* g_window = nullptr;
WindowProcFn g_proc = nullptr;
bool g_videoUp = false;
// a display that turns the game away is tried this often, this far apart (3 s in all)
constexpr int kVideoAttempts = 30;
constexpr uint32_t kVideoRetryMs = 100;
// Set before WM_DESTROY is sent, so a procedure that calls DestroyGameWindow again from inside
// that message returns at once instead of recursing. A new window clears it.
bool g_destroyed = false;
bool g_signalClosed = false;  // a quit signal has closed the window
// First in, first out. Handlers may post while a message is being processed; the new record simply
// waits its turn.
std::deque<WinMsg> g_queue;
// Time of the last left release. It counts only while g_haveLastLeftUp is set, so a time of 0
// needs no special meaning.
uint32_t g_lastLeftUp = 0;
bool g_haveLastLeftUp = false;

HWND Handle() { return reinterpret_cast<HWND>(g_window); }

bool IsDummyDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, "dummy") == 0;
}

void Push(uint32_t message, WPARAM w, LPARAM l) { g_queue.push_back({message, w, l}); }

// Packs the key details as Win32 does: repeat count 1 in the low word, scancode in bits 16 to 23,
// bit 30 for "was already down" and bit 31 for a release. The scancode is SDL's own number, so A
// (4) gives 0x00040001 when pressed and 0xC0040001 when released.
LPARAM KeyLParam(const SDL_KeyboardEvent& k, bool up) {
    uint32_t l = 1u | (static_cast<uint32_t>(k.keysym.scancode & 0xFF) << 16);
    if (k.repeat || up) l |= 1u << 30;
    if (up) l |= 1u << 31;
    return static_cast<LPARAM>(l);
}

void Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Push(WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Push(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Gaining focus activates the application before the window; losing it below goes the
            // other way round.
            Push(WM_ACTIVATEAPP, 1, 0);
            Push(WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Push(WM_ACTIVATE, WA_INACTIVE, 0);
            Push(WM_ACTIVATEAPP, 0, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Push(WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            RefreshVideoOutput();
            // The size reported is a fixed 800 by 600, whatever size the SDL window really has.
            Push(WM_SIZE, SIZE_RESTORED, MakeLParam(800, 600));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
            RefreshVideoOutput();
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        RefreshVideoOutput();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool up = e.type == SDL_KEYUP;
        uint8_t vk = ScancodeToVirtualKey(e.key.keysym.scancode);
        // A key without a virtual-key code is dropped here and sends no message.
        if (!vk) break;
        // Alt, F10 and Alt chords are system keys, as the game's procedure expects
        bool sys = vk == VK_MENU || vk == VK_F10 || (e.key.keysym.mod & KMOD_ALT);
        uint32_t msg = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
        Push(msg, vk, KeyLParam(e.key, up));
        // the character a backspace types, which the text line erases with
        if (msg == WM_KEYDOWN && vk == VK_BACK) Push(WM_CHAR, 8, KeyLParam(e.key, up));
        break;
    }
    case SDL_TEXTINPUT:
        // One SDL text event can carry several characters, so it may become several messages,
        // queued in order.
        for (const WinMsg& m : TypedTextMessages(e.text.text)) g_queue.push_back(m);
        break;
    case SDL_TEXTEDITING:
        g_queue.push_back(CompositionMessage(e.edit.text));
        break;
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        // SDL reports window coordinates; they are mapped to the game's picture before being
        // packed, for motion and buttons alike.
        MapPointerToPicture(x, y);
        Push(WM_MOUSEMOVE, 0, MakeLParam(x, y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool up = e.type == SDL_MOUSEBUTTONUP;
        int x = e.button.x, y = e.button.y;
        MapPointerToPicture(x, y);
        LPARAM pos = MakeLParam(x, y);
        if (e.button.button == SDL_BUTTON_LEFT) {
            if (up) {
                g_lastLeftUp = timeGetTime();
                g_haveLastLeftUp = true;
                Push(WM_LBUTTONUP, 0, pos);
            } else {
                // the second press of a fast pair, by the game's own 300 ms rule
                bool dbl = g_haveLastLeftUp && timeGetTime() - g_lastLeftUp < 300;
                // A release arms one press, and that press uses it up, fast or not. After a
                // release at 1000, a press at 1250 is a double click, while one at 1300 is a plain
                // press because 300 is not below the limit. The unsigned subtraction also holds
                // when the millisecond clock wraps.
                g_haveLastLeftUp = false;
                Push(dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 1, pos);
            }
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            Push(up ? WM_RBUTTONUP : WM_RBUTTONDOWN, up ? 0 : 2, pos);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        // The high word holds the signed wheel distance, 120 for each notch. One notch up gives
        // 0x00780000; one notch down is -120, or 0xFF88, giving 0xFF880000. The int16_t step keeps
        // the sign inside those 16 bits.
        Push(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint32_t>(static_cast<int16_t>(e.wheel.y * 120)) << 16), 0);
        break;
    default:
        break;
    }
}


}  // namespace

bool InitVideoSystem() {
    if (g_videoUp) return true;
    // The click that brings the window to the front is also delivered as a button event instead of
    // being swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Software drawing goes to the window's own framebuffer. Otherwise the
    // first window framebuffer SDL makes (the full-screen question's) puts
    // every later one on a GL texture: without a GPU that is a software
    // rasterizer, about 100 MB more and three times the CPU for each present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A busy X server may turn a connection away for a moment: the display
    // is tried again for a while before the game gives up on it.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0; ++attempt) {
        // The last failed attempt returns straight away, without another delay.
        if (attempt >= kVideoAttempts) return false;
        SDL_Delay(kVideoRetryMs);
    }
    g_videoUp = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // This has to follow a successful start: SDL loads libX11 and installs its own error handler
    // while starting, and the logging handler must replace that one.
    if (driver && std::strcmp(driver, "x11") == 0) LogXErrorsInstead();
    return true;
}

// Drops the window directly, without WM_DESTROY to the procedure. Messages still queued stay there
// until they are read or ClearMessageQueue is called.
void ShutdownVideoSystem() {
    if (g_window) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    // SDL counts subsystem starts, so the stop is made only to match a start that succeeded.
    if (g_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_videoUp = false;
}

// In full screen the requested size gives way to the bounds of display 0; if those can't be read,
// the requested size stays and the window is centered. WM_CREATE is a direct call made before this
// returns, so the procedure can already use GetGameWindow.
HWND CreateGameWindow(const std::string& titleCp949, int width, int height, bool windowed, WindowProcFn proc) {
    if (!InitVideoSystem()) return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect desktop;
    if (!windowed) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // the window itself covers the desktop: without a window manager
        // nothing else would make it full screen, while SDL draws as if it were
        if (SDL_GetDisplayBounds(0, &desktop) == 0) {
            x = desktop.x;
            y = desktop.y;
            width = desktop.w;
            height = desktop.h;
        }
    }
    std::string title = Cp949ToUtf8(titleCp949);
    g_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!g_window) return nullptr;
    // Stored only once the window exists, so a failed creation never calls the new procedure.
    g_proc = proc;
    g_destroyed = false;
    if (g_proc) g_proc(Handle(), WM_CREATE, 0, 0);
    return Handle();
}

// The SDL window is still alive while the procedure handles WM_DESTROY, and goes afterwards. The
// handle is only passed on to the procedure; the window destroyed is the one in g_window. Without
// a window the call does nothing.
void DestroyGameWindow(HWND hwnd) {
    if (!g_window || g_destroyed) return;
    g_destroyed = true;
    if (g_proc) g_proc(hwnd, WM_DESTROY, 0, 0);
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
}

HWND GetGameWindow() { return g_window ? Handle() : nullptr; }
SDL_Window* GetSdlWindow() { return g_window; }

void ShowGameWindow(HWND) {
    if (!g_window) return;
    SDL_ShowWindow(g_window);
    // Showing alone does not undo a minimized state or bring the window forward, hence the two
    // calls after it.
    SDL_RestoreWindow(g_window);
    SDL_RaiseWindow(g_window);
}

LRESULT DefWindowProc(HWND hwnd, uint32_t message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyGameWindow(hwnd);
    return 0;
}

bool PeekWindowMessage(WinMsg& msg, bool remove) {
    // a quit signal closes the window as its close button does, once
    if (g_window && !g_destroyed && !g_signalClosed && QuitSignalled()) {
        g_signalClosed = true;
        SayWhereTheScriptStopped();
        Push(WM_CLOSE, 0, 0);
    }
    // SDL is asked only when the queue has run dry, so messages already waiting are served before
    // newer input is translated.
    if (g_queue.empty() && g_videoUp) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e);
    }
    WinMsg scripted;
    // Scripted input comes last and one message at a time, when neither the queue nor SDL has
    // anything to offer.
    if (g_queue.empty() && NextScriptedMessage(scripted)) g_queue.push_back(scripted);
    if (g_queue.empty()) return false;
    msg = g_queue.front();
    // Without remove the message stays at the head, and the next call returns the same one.
    if (remove) g_queue.pop_front();
    return true;
}

// Waits only on SDL; the quit signal and the event script are looked at in PeekWindowMessage. A
// timeout of 0 never blocks.
bool WaitForWindowMessage(uint32_t timeoutMs) {
    if (!g_queue.empty()) return true;
    if (timeoutMs == 0) return false;
    if (!g_videoUp || IsDummyDriver()) {
        // no events to wake for: SDL would only poll every millisecond
        SleepMs(timeoutMs);
        return false;
    }
    SDL_Event e;
    // SDL takes a signed int, so 0xFFFFFFFF is cut to 0x7FFFFFFF, about 24.8 days, instead of
    // turning negative. An event that translates to no message ends the wait early, with false.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF))) == 1) Translate(e);
    return !g_queue.empty();
}

void PostWindowMessage(const WinMsg& msg) { g_queue.push_back(msg); }
// WM_QUIT joins the end of the queue, so messages posted earlier are still delivered first.
void PostQuitMessage(int exitCode) { g_queue.push_back({WM_QUIT, static_cast<WPARAM>(exitCode), 0}); }
void ClearMessageQueue() { g_queue.clear(); }

bool WindowHasFocus() {
    if (!g_window) return false;
    if (IsDummyDriver()) return true;
    return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// The runs that are consecutive in both numberings are mapped by offset: SDL_SCANCODE_3 is two
// past SDL_SCANCODE_1 and becomes '3'. SDL places 0 after 9, on the main row and the keypad, so
// both zeros are in the switch. Keypad digits ignore the Num Lock state, and left and right Shift
// or Ctrl share one code.
uint8_t ScancodeToVirtualKey(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<uint8_t>('A' + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<uint8_t>('1' + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<uint8_t>(VK_F1 + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return static_cast<uint8_t>(VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT: return VK_MENU;
    case SDL_SCANCODE_RALT: return VK_HANGUL;  // the right Alt is the Hangul key on Korean layouts
    case SDL_SCANCODE_LANG1: return VK_HANGUL;
    case SDL_SCANCODE_LANG2: return VK_HANJA;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
    }
}

void ShowSystemPointer(bool show) {
    if (g_videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void GetWindowPosition(int& x, int& y) {
    // Cleared first, so callers get 0, 0 when there is no window.
    x = y = 0;
    if (g_window) SDL_GetWindowPosition(g_window, &x, &y);
}

void MoveGameWindow(int x, int y) {
    if (g_window) SDL_SetWindowPosition(g_window, x, y);
}

void GetGlobalPointer(int& x, int& y) {
    x = y = 0;
    if (g_videoUp) SDL_GetGlobalMouseState(&x, &y);
}

void CapturePointer(bool capture) {
    if (g_videoUp) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

std::string GetClipboardText() {
    if (!g_videoUp || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    // The text is copied before SDL's buffer is released; that buffer belongs to the caller and
    // must go back through SDL_free.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SetClipboardText(const std::string& text) { return g_videoUp && SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace plat
