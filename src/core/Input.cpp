/*
 * Holds the key and mouse latches and answers polls on them. A test that takes a click or a key
 * press clears its latch, so one event serves one taker. Left clicks and the repeats of a held
 * left button also share one time stamp, which spaces them 300 ms apart.
 */
#include "core/Input.h"

#include <cstring>

#include "core/GameState.h"
#include "core/CoreSeams.h"
#include "core/InputLatches.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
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
ScreenPoint g_DragCursor;

namespace {
// -1 equals neither 0 nor 1, so the first SetAppActive after start-up or a reset always resets the
// key latches.
int g_LastActiveValue = -1;
uint32_t g_IntervalStamp;
}  // namespace

bool IsMouseOver(int left, int top, int right, int bottom) {
    return left < g_MouseX && g_MouseX < right && top < g_MouseY && g_MouseY < bottom;
}

bool IsMouseClicked(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_MouseClicked) return false;
    // Consumed before the gate is tested, so a click that comes too early is lost, not delayed.
    g_MouseClicked = 0;
    uint32_t now = timeGetTime();
    // With the last accept at 1000, a click at 1299 fails and one at 1300 passes. The unsigned
    // difference also holds when the clock wraps: from 0xFFFFFF00 to 0x100 is 512.
    if (now - g_LastClickAcceptTime > 299) {
        g_LastClickAcceptTime = now;
        return true;
    }
    return false;
}

// Right clicks neither test nor restamp the shared gate.
bool IsMouseRightClicked(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_RightClicked) return false;
    g_RightClicked = 0;
    return true;
}

bool IsMouseHeldIn(int left, int top, int right, int bottom) {
    if (!IsMouseOver(left, top, right, bottom) || !g_MouseDown) return false;
    uint32_t now = timeGetTime();
    if (now - g_LastClickAcceptTime <= 299) return false;
    // Restamping makes a held button repeat about every 300 ms, and also refuses a click that
    // follows a repeat too closely.
    g_LastClickAcceptTime = now;
    return true;
}

void SetAppActive(int active) {
    int v = active ? 1 : 0;
    if (v != g_LastActiveValue) {
        g_LastActiveValue = v;
        g_CoreSeams.ResetKeyLatches();
    }
    g_AppActive = v;
}

void ShowSystemCursor(bool show) { plat::ShowSystemPointer(show); }

void SetWindowDrag(int on) {
    g_Dragging = on;
    plat::CapturePointer(on != 0);
    if (on)
        ShowSystemCursor(true);
    else if (!plat::BrowserPageOpen())
        ShowSystemCursor(false);
}

void RestartIntervalTimer() { g_IntervalStamp = timeGetTime(); }

bool IntervalTimerElapsed(uint32_t ms) {
    uint32_t now = timeGetTime();
    if (now - g_IntervalStamp < ms) return false;
    // Late time is not carried over: a 100 ms timer tested after 130 ms counts its next interval
    // from now.
    g_IntervalStamp = now;
    return true;
}

// The active and minimised flags, the drag cursor and the interval stamp keep their values.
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

bool WindowTakesInput() {
    if (g_Minimized) return false;
    if (g_Windowed && !g_AppActive) return false;
    return true;
}

bool KeyPressed(uint8_t vk) { return g_KeyPressed[vk] != 0; }
void ConsumeKeyPress(uint8_t vk) { g_KeyPressed[vk] = 0; }
bool TakeKeyPress(uint8_t vk) {
    if (!KeyPressed(vk)) return false;
    ConsumeKeyPress(vk);
    return true;
}
bool KeyLatchedDown(uint8_t vk) { return g_KeyHeld[vk] != 0; }
bool IsPhysicalKeyDown(uint8_t vk) { return g_KeyHeld[vk] != 0 || plat::IsPhysicalKeyDown(vk); }
bool AnyKeyDown() { return g_AnyKeyDown != 0; }
int MouseX() { return g_MouseX; }
int MouseY() { return g_MouseY; }
bool MouseDown() { return g_MouseDown != 0; }
bool RightMouseDown() { return g_RightDown != 0; }
bool MouseClicked() { return g_MouseClicked != 0; }
bool MouseDoubleClicked() { return g_MouseDoubleClicked != 0; }
void ConsumeMouseDoubleClick() { g_MouseDoubleClicked = 0; }
void ConsumeMouseClick() { g_MouseClicked = 0; }
void ClearAnyKeyDown() { g_AnyKeyDown = 0; }
void ClearHeldKeys() { std::memset(g_KeyHeld, 0, sizeof g_KeyHeld); }
uint32_t LastClickAcceptTime() { return g_LastClickAcceptTime; }
// Closes the gate without a click: IsMouseClicked and IsMouseHeldIn refuse for the next 299 ms.
void StampClickGate() { g_LastClickAcceptTime = timeGetTime(); }
void DropUnusedClicks() {
    g_MouseClicked = 0;
    g_RightClicked = 0;
}
bool AppActive() { return g_AppActive != 0; }
