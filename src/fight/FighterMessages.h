// The peer messages of the local fighter's state changes and stats. Each goes
// as one copy per receiver through the peer front door to a recipient set
// (world/PeerRecipients.h): the place is the local zone's list in the field
// and the other room seats in a match; in any other game state, and offline,
// nothing leaves while the local changes still happen.
#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/PeerRecipients.h"
#include "world/UserList.h"

inline constexpr uint16_t kPeerActionState = 5;
inline constexpr uint16_t kPeerMoveState = 7;
inline constexpr uint16_t kPeerActionStart = 8;
inline constexpr uint16_t kPeerAttackStart = 9;
inline constexpr uint16_t kPeerSkillAction = 10;
inline constexpr uint16_t kPeerStatsUpdate = 16;
inline constexpr uint16_t kPeerHp = 19;
inline constexpr uint16_t kPeerHealRequest = 20;
inline constexpr uint16_t kPeerBaseStats = 37;

// Message 5 to the place and, in a room match, its extra members: kind 1
// makes receivers take the state and restart the body animation, kind 3
// makes them keep their copy of the state.
void SendUdpActionState(int kind);
// Only when the state differs from the one last sent: marks it sent (kind 1
// also resets the local body animation), arms the item pick-up, then message 5.
void SendUdpActionStateIfChanged(int kind);
// Message 7: the drift (0..4) and the grounded flag; marks the state sent.
void SendUdpMoveState(int direction, int grounded);
// Message 8: the running punch (6) or kick (7); marks the state sent.
void SendUdpActionStart(int actionId);
// Message 9: an air punch (5) or kick (6) started; the hit stop is re-armed.
void SendUdpAttackStart(int motionNumber);
// Message 10: the receivers put the local row into the action (state 14 with
// that id); marks the state sent.
void SendUdpSkillAction(int actionId, int facing);
// Message 16 to one player or to the place: the own room seat (in every game
// state), position, the fighter type and HP given, the five base stats.
void SendUdpStatsUpdateTo(int fighterType, int hp, int target);
void SendUdpStatsUpdate(int fighterType, int hp);
// Message 19 to the place: the kind (1 shows the heal sparkle), the local HP.
void SendUdpHp(int kind);
// Message 20 to the local player's group: guild mates and party members in
// the field, the own team's seats in a match. Kind 0 HP, 3 KI, 2 both.
void SendUdpHealRequest(int kind, int hpAmount, int kiAmount);
// Message 37: the five base stats, to one player or to the other seats.
void SendUdpBaseStatsTo(int target);
void SendUdpBaseStats();
