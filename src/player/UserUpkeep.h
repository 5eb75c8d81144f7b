// What keeps a player row going from one step to the next apart from its
// movement and move set: attached effects and companions, ailments, the hit
// stop, the return to standing, Sarb's beast form, speech balloons, sparks,
// afterimages and the KI that skills gain and spend.
#pragma once
#include <cstdint>

#include "media/Afterimage.h"
#include "media/DustEffect.h"

struct User;

inline constexpr int kPoisonTickHp = 100;
inline constexpr int kPoisonTicks = 20;
inline constexpr uint32_t kPoisonTickMs = 1000;
inline constexpr uint32_t kColdMs = 10000;
inline constexpr uint32_t kStunMs = 10000;
inline constexpr int kBalloonLineBytes = 31;
inline constexpr int kWaitingRoomBalloonLineBytes = 25;
inline constexpr int kBalloonTextBytes = 127;
inline constexpr int kChatBalloonSteps = 140;
inline constexpr int kBigBalloonSteps = 700;
inline constexpr int kHitSparkMs = 230;
inline constexpr int kSpecialFlashEffect = 135;
// A form change the server never answers stops blocking the next one after this.
inline constexpr uint32_t kFormChangeTimeoutMs = 5000;

// The frame's one request awaiting the server's answer (a form change of the
// local player), and when it was sent; entering a zone clears it.
extern uint8_t RequestPending;
extern uint8_t& g_BeastFormChangePending;  // the same flag
extern uint32_t g_BeastFormChangeTime;
// When the local player entered the stunned state 17.
extern uint32_t g_localStunStart;

// Freezes a fighter (rows 0..399, not riding) in state 18 when a hit lands.
void StartUserHitStop(int row);
void StartUserHitStop(User& u);
// The local player stands (state 0) and, with requireTime, has for over 1000 ms.
bool IsLocalUserStandingStill(bool requireTime);
// Skills' KI: the gain is a fourteenth of the maximum in room-battle places;
// nothing while the chat line is open.
void GainSkillKi(int amount);
bool TrySpendKi(int amount);
