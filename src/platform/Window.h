// The main window on SDL. SDL events become window-message records that go
// through the game's window procedure; keys map from scancodes (layout
// independent) to virtual-key codes in one table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

struct SDL_Window;

namespace plat {

// Starts SDL's video and events (idempotent). False when SDL cannot start.
bool InitVideoSystem();
void ShutdownVideoSystem();

// Creates the window (hidden until ShowGameWindow) and sends it WM_CREATE.
// Null when SDL cannot make it.
HWND CreateGameWindow(const std::string& titleCp949, int width, int height, bool windowed, WindowProcFn proc);
// Sends WM_DESTROY to the procedure once, then drops the SDL window.
void DestroyGameWindow(HWND hwnd);
HWND GetGameWindow();
SDL_Window* GetSdlWindow();
void ShowGameWindow(HWND hwnd);

// The default handling: WM_CLOSE destroys the window; the rest answers 0.
LRESULT DefWindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);

// Translates pending SDL events into the queue and looks at its head.
// With remove, the message is taken. False when the queue is empty.
bool PeekWindowMessage(WinMsg& msg, bool remove);
// Sleeps until a window event arrives or timeoutMs pass, whichever comes
// first; the event is queued for PeekWindowMessage. True when the queue has a message.
bool WaitForWindowMessage(uint32_t timeoutMs);
void PostWindowMessage(const WinMsg& msg);
void PostQuitMessage(int exitCode);
// Empties the queue (tests).
void ClearMessageQueue();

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

// The window has the keyboard focus. Without a window manager (the dummy
// driver) the window always counts as focused.
bool WindowHasFocus();

// Maps an SDL scancode to a virtual-key code, 0 when the key has none.
uint8_t ScancodeToVirtualKey(int scancode);

// The system pointer over the client area.
void ShowSystemPointer(bool show);
// Window position in screen coordinates, and the global pointer position.
void GetWindowPosition(int& x, int& y);
void MoveGameWindow(int x, int y);
void GetGlobalPointer(int& x, int& y);
void CapturePointer(bool capture);

// Opens an address in the system browser without a shell. False on failure.
bool OpenUrl(const std::string& url);

// The clipboard's text as bytes (what SDL gives: UTF-8), once the video is
// up; empty when there is none. Setting an empty text clears it.
std::string GetClipboardText();
bool SetClipboardText(const std::string& text);

}  // namespace plat
