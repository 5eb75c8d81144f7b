#include "world/Mission.h"

uint8_t g_MissionActive = 0;
MissionCountdownState g_MissionCountdown;
int16_t MissionClearedFlag = 0;

