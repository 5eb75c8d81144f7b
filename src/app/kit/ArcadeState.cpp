/*
 * Defines the shared arcade run values, all starting at zero.
 */
#include "app/kit/ArcadeState.h"

int g_LastFighter = 0;
int g_ArcadeModeCleared[3] = {0, 0, 0};
uint8_t g_ArcadeReturnPending = 0;
