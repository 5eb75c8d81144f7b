#pragma once
#include "platform/WinTypes.h"

LRESULT WindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
// At the end of each step: a press whose key went up before any step saw it
// ends here, unless endTaps is false (a step not drawn): then it lasts to the
// next step that ends them.
void EndKeyStep(bool endTaps = true);
