// The enemy messages between the clients of a place besides the host's move
// state and rage: the HP after a hit (29), dropped items (45), invincibility
// (46) and respawn (47), and the receivers of all of them. The network hands
// a received body (the leading target index already taken off) to
// ReceiveEnemyPeerMessage with the row it came from.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kPeerEnemyMoveState = 28;
inline constexpr uint16_t kPeerEnemyHp = 29;
inline constexpr uint16_t kPeerDroppedItem = 45;
inline constexpr uint16_t kPeerEnemyInvincible = 46;
inline constexpr uint16_t kPeerEnemyRespawn = 47;
inline constexpr uint16_t kPeerEnemyRage = 49;
inline constexpr int kRandomDropItems = 136;

// Message 29 sub-kind 0 to the zone peers with the slot's HP after the local
// player's hit; the sender's own copy flashes too. The hit stop is the
// caller's (BroadcastEnemyHp).
void SendEnemyHpMessage(int n, int damage, bool noHitStop, bool critical);
// Message 46 to the party peers.
void BroadcastEnemyInvincible(int n);
// In a room match: message 47 to the room peers, then the slot respawns here.
void RespawnEnemyAndBroadcast(int n);
// Message 45 to the zone users (zone play only).
void SendUdpDroppedItem(int n, int dropSlot, int item, int x, int y, int vx, int vy);
// Up to three random drops on the free drop slots, each sent as message 45.
void CreateRandomEnemyDrops(int n, int count);

// Applies one received enemy message (opcodes 28, 29 sub-kind 0, 45, 46, 47,
// 49). fromRow is the row the peer link says sent it. False when the message
// is not one of these or was dropped: a bad slot, a sender that is not a
// present player of the local zone, a state change from a non-host, a short
// body.
bool ReceiveEnemyPeerMessage(int fromRow, uint16_t opcode, const uint8_t* body, size_t size);
