// The peer messages about projectiles: the kinds of the combat notice (13,
// SendUdpCombatNotice) that make the other clients remove a projectile or
// jump its frame, the clash (13 kind 10) and the handover (58).
#pragma once
#include <cstdint>

#include "fight/HitMessages.h"

inline constexpr uint16_t kPeerProjectileHandover = 58;

enum ProjectileNotice : uint8_t {
    kNoticeProjectileRemoved = 1,
    kNoticeProjectileFrameJump = 9,
    kNoticeProjectileClash = 10,
};

// Message 13 with the notice kind (10) to the place without owners a and b:
// a, b and the kinds of their projectiles, each i16.
void SendUdpProjectileClash(int ownerA, int ownerB, int kindA, int kindB, int noticeKind);
// Message 58 to the place: owner, new facing, the local index as the new
// owner, projectile kind; the receivers hand that projectile over.
void SendUdpProjectileHandover(int owner, int newFacing, int kind);
