// A fishing user stands with its rod instead of fighting: each step plays its
// pose and sways its line, and for the local player runs the minigame (a bite
// at random, a press to reel, a second press over the target to catch).
#pragma once
#include <cstdint>

struct FishingGame;

// The shortest time between two bites, and the chance of one per step after it.
inline constexpr uint32_t kFishBiteGapMs = 15000;
inline constexpr int kFishBiteOdds = 500;
// Rising, the marker turns back once past this (its last move may take it up
// to 57); the width of the catch window past the target's start.
inline constexpr int kFishingBarTurn = 54;
inline constexpr int kFishingCatchWidth = 8;
// The first frames of the result's animation beside the head.
inline constexpr uint8_t kCaughtFrame = 48, kMissedFrame = 54;
// Steps a bite waits for the press before it is gone.
inline constexpr int kFishBiteSteps = 80;

// The time of the last bite.
extern uint32_t g_lastFishBite;

// The row's step is User::UpdateFishing (player/User.h).
// A new bar: marker at 0 rising, a random target kind, start and speed. The
// value is kept and not used.
void ResetFishingBar(int value);
// The local minigame's values (the interface state's); null before it exists.
FishingGame* LocalFishingGame();
// The local row runs the minigame now and a bite, reel or catch is under way:
// the line then shows no float at its end.
bool FishingBiteRunning(int row);
// The pose number of an upgraded type (12..23) in fishing state 1; 0 otherwise.
int FishingUpgradedPose(int type);
