// The one input API: key and mouse tests over the latches that the window
// procedure fills. Screens poll them once per step.
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

// Whether the window takes input now: not minimised, and active unless full
// screen. Every key test is gated by it.
bool WindowTakesInput();

// The latches. The window procedure fills the key latches only while the
// window has the focus.
bool KeyPressed(uint8_t vk);        // a key-down message came since the latch was cleared
void ConsumeKeyPress(uint8_t vk);
bool TakeKeyPress(uint8_t vk);     // a pending key-down, consumed by this call
bool KeyLatchedDown(uint8_t vk);     // down by its messages
bool IsPhysicalKeyDown(uint8_t vk);  // down by its messages or by the keyboard state
bool AnyKeyDown();
int MouseX();
int MouseY();
bool MouseDown();
bool RightMouseDown();
bool MouseClicked();
bool MouseDoubleClicked();
void ConsumeMouseDoubleClick();
void ConsumeMouseClick();
void ClearAnyKeyDown();
// Forgets every held key, as when the window loses or gains focus.
void ClearHeldKeys();
// The 300 ms gate that every accepted click shares.
uint32_t LastClickAcceptTime();
void StampClickGate();
// A click that nothing consumed in a drawn step is dropped.
void DropUnusedClicks();
bool AppActive();

// Strictly inside: the edges themselves are outside.
bool IsMouseOver(int left, int top, int right, int bottom);
// Consumes a click inside; accepts at most one click per 300 ms (shared gate).
bool IsMouseClicked(int left, int top, int right, int bottom);
bool IsMouseRightClicked(int left, int top, int right, int bottom);
// The left button held inside; passes the shared click gate as a click does.
bool IsMouseHeldIn(int left, int top, int right, int bottom);

void SetAppActive(int active);
void ShowSystemCursor(bool show);
void SetWindowDrag(int on);

// A process-wide timer: stamped at start-up, and an elapsed test that restamps it.
void RestartIntervalTimer();
bool IntervalTimerElapsed(uint32_t ms);

// Clears every latch (tests).
void ResetInputState();
