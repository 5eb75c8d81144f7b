// The objects thrown by the item actions 19..27: launched once on the first
// step of animation frame 1 of the action, then flown one step per update of
// their owner's row. They live in the row's throw slots, not in the shared
// projectile list, so every client flies the objects of every row it updates.
#pragma once

// Launches for the actions 19..27; each acts only while the row's action id
// is its own and on the first step of frame 1.
inline constexpr int kEffectThrownEnd = 136;  // where a thrown object ends

void LaunchSkillObject19(int row);
void LaunchSkillObject20(int row);
void LaunchSkillObject21(int row);
void LaunchSkillObject22(int row);
void LaunchSkillObject23(int row);
void LaunchSkillObject24(int row);
void LaunchSkillObject25(int row);
void LaunchSkillObject26(int row);
void LaunchSkillObject27(int row);

// Flies every active object of the row one step.
void UpdateThrownObjects(int row);

// The rolling object's step along slope cells; true when a slope moved it.
bool RollObjectAlongSlope(int row, int facing, int speed);

// The local fighter starts throw action 19..27 (state 14, told to the peers);
// start-up installs it in the item use's throw slot.
void StartItemThrowAction(int actionId);
