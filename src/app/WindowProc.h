#pragma once
#include "platform/WinTypes.h"

LRESULT WindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
// After each update step: a press whose key went up before any step saw it ends here.
void EndKeyStep();
