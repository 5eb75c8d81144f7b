// The objects thrown by the item actions 19..27: launched once on the first
// step of animation frame 1 of the action, then flown one step per update of
// their owner's row. They live in the row's throw slots, not in the shared
// projectile list, so every client flies the objects of every row it updates.
#pragma once

struct User;

// Launches for the actions 19..27; each acts only while the row's action id
// is its own and on the first step of frame 1.
inline constexpr int kEffectThrownEnd = 136;  // where a thrown object ends

void LaunchSkillObject19(User& u);
void LaunchSkillObject20(User& u);
void LaunchSkillObject21(User& u);
void LaunchSkillObject22(User& u);
void LaunchSkillObject23(User& u);
void LaunchSkillObject24(User& u);
void LaunchSkillObject25(User& u);
void LaunchSkillObject26(User& u);
void LaunchSkillObject27(User& u);

// Flies every active object of the row one step.
void UpdateThrownObjects(User& u);

// The rolling object's step along slope cells; true when a slope moved it.
bool RollObjectAlongSlope(User& u, int facing, int speed);

// The local fighter starts throw action 19..27 (state 14, told to the peers);
// start-up installs it in the item use's throw slot.
void StartItemThrowAction(int actionId);
