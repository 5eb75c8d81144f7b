#include "world/Mission.h"

uint8_t g_MissionActive = 0;
MissionCountdownState MissionCountdown;
int16_t MissionClearedFlag = 0;

