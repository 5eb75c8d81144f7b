/*
 * Fills the result screen's update and draw functions with empty bodies.
 */
#include "app/RoomScreens.h"

void UpdateResultScreen() {}
void DrawResultScreen() {}
