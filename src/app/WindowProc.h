#pragma once
#include "platform/WinTypes.h"

LRESULT WindowProc(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
