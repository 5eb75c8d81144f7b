// Game-server messages between players outside rooms and guilds: whispers
// (41), a friend added (56), the party's invitations, departures, states and
// commands (60..63) and another user's information card for the room lobby
// (71). Player texts are only ever stored and drawn as text.
#pragma once
#include <cstddef>
#include <cstdint>

class PayloadReader;

inline constexpr size_t kWhisperSenderBytes = 51;
inline constexpr size_t kWhisperLineBytes = 1023;
inline constexpr size_t kKickVoteNameBytes = 39;
inline constexpr uint32_t kWhisperColour = 0xF6DB7E;

void HandleWhisper(PayloadReader& in);
void HandleFriendAdded(PayloadReader& in);
void HandlePartyInvitation(PayloadReader& in);
void HandlePartyMemberLeft(PayloadReader& in);
void HandlePartyMemberState(PayloadReader& in);
void HandlePartyCommand(PayloadReader& in);
void HandleUserInfoCard(PayloadReader& in);

// The local user's zone has a record, the screen is the zone play (7), the
// zone allows parties and the player does not refuse invitations.
bool PartyInvitationsWelcome();
