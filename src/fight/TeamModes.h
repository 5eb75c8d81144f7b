// The one-at-a-time team modes: one fighter per team on the field, the bench
// healing, the tag countdown and the tag request. The server decides every
// change of fighter; these apply what it said and ask for tags.
#pragma once
#include <cstdint>

struct Room;

inline constexpr int kBenchHealHp = 100;
inline constexpr int kBenchHealCeiling = 4000;  // a benched fighter heals only below this
inline constexpr uint32_t kBenchHealPeriodMs = 9999;  // more than this between two heals
inline constexpr uint32_t kTagWaitMs = 5000;  // no tag this soon after the start or a switch
inline constexpr int kEntryOffMap = 150;  // a replacement jumps in this far outside the map

// Arena categories 3, 4 and 5 with extra byte 5.
bool IsOneAtATimeRoom(int category, int extra);
// 0 for team 'A' (and any seat whose letter is not 'B'), 1 for 'B'.
int TeamOfLetter(uint8_t letter);
// One of the two fighters on the field by the server's word.
bool IsCurrentFighter(const Room& room, int seat);
// Drawn in these modes: a current fighter, or one still running off or
// jumping on (its on-field flag).
bool IsShownInTeamMode(const Room& room, int seat);
// The per-step bookkeeping of the match update.
void UpdateTeamMode(Room& room);
// The local current fighter's tag (Space, or the countdown at 0), taken
// while the match is drawn.
void TakeTagRequest(Room& room);
// The camera of these modes: on the local fighter while it fights, else on
// its team's current fighter.
void TeamModeCamera(Room& room);
