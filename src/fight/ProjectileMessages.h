// The peer messages about projectiles: the kinds of the combat notice (13,
// SendUdpCombatNotice) that make the other clients remove a projectile or
// jump its frame, the clash (13 kind 10) and the reflection (58).
#pragma once
#include <cstdint>

#include "fight/HitMessages.h"

inline constexpr uint16_t kPeerProjectileReflect = 58;

enum ProjectileNotice : uint8_t {
    kNoticeProjectileRemoved = 1,
    kNoticeProjectileFrameJump = 9,
    kNoticeProjectileClash = 10,
};

// Message 13 kind 10 to everybody but the two owners: subject the local
// index, value the other owner, second the local kind, then the other kind u32.
void SendUdpProjectileClash(int otherOwner, int localKind, int otherKind);
// Message 58 to the place: receiver i16, sender i16, owner i16, new facing u8,
// kind u8; the receivers hand the projectile to the sender.
void SendUdpProjectileReflect(int owner, int newFacing, int kind);
