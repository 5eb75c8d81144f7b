// The peer messages that move another player's puppet row and tell the local
// fighter what happened between it and the others. Each writes the sender's
// row so that the local state machine replays the action from its first
// frame, and returns the sender (-1 when the index is outside 0..399, names
// no player or names the local user, which changes nothing).
#pragma once

#include "online/peer/PeerMessageTable.h"

struct User;

inline constexpr int kPeerStunSound = 324;

// Another player's row: in use, 0..399 and not the local user (a message
// naming the local user as its sender only comes forged or misrouted).
User* PuppetRow(int sender);
// The same without the in-use test, for the messages that may arrive before
// the row is filled.
User* PuppetRowAnyUse(int sender);

// kind 1 full state, 2 a one-pixel walk nudge, 3 the facing only, 4 forced hurt.
int HandleUdpActionState(PayloadReader& in, const PeerDatagram& datagram);
// The drift (0 none, 1 left, 2 right; 3 and 4 while running), the state, a
// grounded flag, the speed and the vertical impulse.
int HandleUdpMoveState(PayloadReader& in, const PeerDatagram& datagram);
// 8: an action (id and state) starts; 9: an attack motion starts; 10: a skill.
int HandleUdpActionStart(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpAttackStart(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpSkillAction(PayloadReader& in, const PeerDatagram& datagram);
// 14 and 19: the sender's HP (19 kind 1 with the heal sparkle).
int HandleUdpHpSet(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpHp(PayloadReader& in, const PeerDatagram& datagram);
// 16: position, HP, fighter type and base stats; 37: the base stats alone.
int HandleUdpStatsUpdate(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpBaseStats(PayloadReader& in, const PeerDatagram& datagram);
// 20: a peer heals the local fighter (HP, KI or both); the new HP goes out.
int HandleUdpHealRequest(PayloadReader& in, const PeerDatagram& datagram);
// 34 and 40: a rider's ride velocity and ride state.
int HandleUdpRideVelocity(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpRideState(PayloadReader& in, const PeerDatagram& datagram);
// 51: the sender's fight flag, kept as sent.
int HandleUdpFightFlag(PayloadReader& in, const PeerDatagram& datagram);

// CombatPeerHandlers.cpp
// 11: the sender was hit (HP, damage number, spark, hurt state; a grab by the
// local fighter turns into its throw); 12: the sender guarded a hit.
int HandleUdpBeingHit(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpAttackHit(PayloadReader& in, const PeerDatagram& datagram);
// 13: a thrown object, placed object or projectile of the named row ended.
int HandleUdpCombatNotice(PayloadReader& in, const PeerDatagram& datagram);
// 41: the local fighter hit an armed counter effect; 42: the sender caught
// cold or poison.
int HandleUdpCounterEffect(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpStatusEffect(PayloadReader& in, const PeerDatagram& datagram);
// 57: a booby trap started on the sender; 58: a projectile changed owner.
int HandleUdpBoobyTrap(PayloadReader& in, const PeerDatagram& datagram);
int HandleUdpProjectileHandover(PayloadReader& in, const PeerDatagram& datagram);
