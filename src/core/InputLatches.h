// The latches behind the input API. Only the window procedure writes them
// (and test fixtures, which stand in for it); everything else goes through
// core/Input.h.
#pragma once
#include <cstdint>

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
// The screen cursor at the last step of a window drag.
struct ScreenPoint {
    int x = 0, y = 0;
};
extern ScreenPoint g_DragCursor;

