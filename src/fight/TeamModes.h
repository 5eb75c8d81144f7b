// The one-at-a-time team modes: one fighter per team on the field, the bench
// healing, the tag countdown and the tag request. The server decides every
// change of fighter; these apply what it said and ask for tags.
#pragma once

struct Room;

// Arena categories 3, 4 and 5 with extra byte 5.
bool IsOneAtATimeRoom(int category, int extra);
// The per-step bookkeeping of the match update.
void UpdateTeamMode(Room& room);
// The local current fighter's tag (Space, or the countdown at 0), taken
// while the match is drawn.
void TakeTagRequest(Room& room);
// The camera of these modes: on the local fighter while it fights, else on
// its team's current fighter.
void TeamModeCamera(Room& room);
