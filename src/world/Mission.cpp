/*
 * Defines the shared mission state, which starts with no mission running or cleared.
 */
#include "world/Mission.h"

uint8_t g_MissionRunning = 0;
MissionCountdownState MissionCountdown;
int16_t g_MissionCleared = 0;

