/*
 * Gives AdvanceBallFrames an empty body: a call changes nothing, whatever its argument.
 */
#include "app/RoomScreens.h"

void AdvanceBallFrames(int) {}
