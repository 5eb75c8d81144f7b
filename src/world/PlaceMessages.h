// The peer messages about the place rather than a fighter: the fight flag
// (51), the party leader's dungeon choice (50), the typing game's words (35,
// 36), the taken room items and enemy drops (31, 32) and an enemy's new drop
// (45).
#pragma once
#include <cstdint>

inline constexpr uint16_t kPeerRoomItemTaken = 31;
inline constexpr uint16_t kPeerEnemyDropTaken = 32;
inline constexpr uint16_t kPeerTypingWordShow = 35;
inline constexpr uint16_t kPeerTypingWordClear = 36;
inline constexpr uint16_t kPeerEnemyDrop = 45;
inline constexpr uint16_t kPeerPartyDungeonChoice = 50;
inline constexpr uint16_t kPeerFightFlag = 51;

// 51 to the zone list: the local index and fight flag (i16).
void SendUdpFightFlag();
// 51 to one player: the keep-alive of a relayed player (the relay forwards
// only messages that name their target, and the ping names none).
void SendUdpFightFlagTo(int target);
// 50 to the party list, on the dungeon world map (game state 35) only.
void SendUdpPartyDungeonChoice(int choice);
// 35: a word for a seat's slot at height y, to one player or, in a room
// match, to the other seats.
void SendUdpTypingWordShowTo(int seat, int wordNumber, int wordSlot, int y, int target);
void SendUdpTypingWordShow(int seat, int wordNumber, int wordSlot, int y);
// 36: the word in a seat's slot is gone; to one player or, in a room match,
// to the other seats.
void SendUdpTypingWordClearTo(int seat, int wordSlot, int target);
void SendUdpTypingWordClear(int seat, int wordSlot);
// 31 to the other seats, in a room match only.
void SendUdpRoomItemTaken(int itemSlot);
// 32 to the zone list, in the field only.
void SendUdpEnemyDropTaken(int enemySlot, int dropSlot);
// 45 to the zone list, in the field only: a drop of an enemy slot with its
// item, position and speed.
void SendUdpEnemyDrop(int enemySlot, int dropSlot, int item, int x, int y, int vx, int vy);
