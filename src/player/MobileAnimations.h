// The ridden mobiles' animations and the riders' own riding animations, one
// name per fighter type in each group's tables.
#pragma once
#include <string>

inline constexpr int kMobileAniCount = 36;

// The file of mobile animation index 0..35, "" outside.
const char* MobileAniName(int index);

enum class RiderGroup { kNone, kArc, kArc2, kHelly, kDragon, kGoldTiger, kTurex, kMark };
RiderGroup RiderGroupOf(int mobileAniIndex);
// The rider animation's file name for a fighter type 0..25 ("" for none).
std::string RiderAniName(RiderGroup group, int type, bool costume);

// Loads the row's mobile, its rider's animation and hit boxes; nothing on foot.
void LoadUserMobileAnimations(int row);
// Restarts the mobile's animation when the rider's state changes.
void StartMobileMotion(int row);
