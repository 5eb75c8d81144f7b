// The enemy messages between the clients of a place besides the host's move
// state and rage: the HP after a hit (29), and the receivers of it and of
// dropped items (45), invincibility (46) and respawn (47). The peer
// dispatcher hands a received body (the leading target index already taken
// off) to ApplyEnemyPeerMessage on the main thread.
#pragma once
#include <cstddef>
#include <cstdint>

class PayloadReader;

inline constexpr uint16_t kPeerEnemyMoveState = 28;
inline constexpr uint16_t kPeerEnemyHp = 29;
inline constexpr uint16_t kPeerDropTaken = 32;
inline constexpr uint16_t kPeerDroppedItem = 45;
inline constexpr uint16_t kPeerEnemyInvincible = 46;
inline constexpr uint16_t kPeerEnemyRespawn = 47;
inline constexpr uint16_t kPeerEnemyRage = 49;
inline constexpr uint16_t kPeerEnemyFallingMissile = 52;


// Applies one received enemy message (opcodes 28, 29, 32, 45, 46, 47, 49,
// 52) read from in. False when the message is not one of these or was
// dropped: a bad enemy or drop slot, a sender (28) or attacker (29) that is
// not a present player of the local zone, a move state from a non-host, an
// unknown sub-kind of 29. A short body throws InvalidPacketException.
bool ApplyEnemyPeerMessage(uint16_t opcode, PayloadReader& in);
