/*
 * Gives four draw functions empty bodies, so calling them draws nothing.
 */
#include "app/RoomScreens.h"

void DrawGatekeepers() {}
void DrawGateHpBars() {}
void DrawGem() {}
void DrawModeCountdown() {}
