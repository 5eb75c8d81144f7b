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
// Closes the window and stops SDL's video again (tests' teardown).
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

// (the typed text arrives as the messages of platform/TypedText.h)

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
