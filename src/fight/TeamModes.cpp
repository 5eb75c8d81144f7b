#include "fight/TeamModes.h"

bool IsOneAtATimeRoom(int category, int extra) { return category >= 3 && category <= 5 && extra == 5; }
void UpdateTeamMode(Room&) {}
void TakeTagRequest(Room&) {}
void TeamModeCamera(Room&) {}
