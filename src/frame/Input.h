// Keyboard and mouse latches that the window procedure fills and every screen
// polls once per step, and the mouse tests.
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

extern uint8_t g_KeyPressed[256];
extern uint8_t g_KeyHeld[256];
extern uint8_t g_AnyKeyDown;
extern int g_AppActive;
extern int g_Minimized;

extern int g_MouseX;
extern int g_MouseY;
extern int g_MouseDown;
extern int g_MouseClicked;
extern int g_MouseDoubleClicked;
extern uint32_t g_LastLeftUpTime;
extern int g_RightDown;
extern int g_RightClicked;
extern uint32_t g_LastClickAcceptTime;

extern int g_Dragging;
extern int g_DragCursorX;
extern int g_DragCursorY;

// Strictly inside: the edges themselves are outside.
bool IsMouseOver(int left, int top, int right, int bottom);
// Consumes a click inside; accepts at most one click per 300 ms (shared gate).
bool IsMouseClicked(int left, int top, int right, int bottom);
bool IsMouseRightClicked(int left, int top, int right, int bottom);
bool IsMouseHeldIn(int left, int top, int right, int bottom);

void SetAppActive(int active);
void ShowSystemCursor(bool show);
void SetWindowDrag(int on);

void RestartIntervalTimer();
bool IntervalTimerElapsed(uint32_t ms);

// Clears every latch (tests).
void ResetInputState();
