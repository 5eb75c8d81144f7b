#pragma once
#include "platform/WinTypes.h"

LRESULT WindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
// At the end of each step: a press whose key went up before any step saw it
// ends here; in a step that was not drawn it lasts to the next drawn one.
void EndKeyStep(bool drawn = true);
