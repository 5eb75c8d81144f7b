/*
 * Provides the team mode HUD's draw function, which draws nothing.
 */
#include "app/RoomScreens.h"

void DrawTeamModeHud(Room&) {}
