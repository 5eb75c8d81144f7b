// The party requests (57, 58, 60, 107) and the guild invitation (68), with
// what their questions share: the invitation or join wish the server
// announced, and the menu ids that the server's messages open.
#pragma once
#include <cstdint>
#include <string>

enum PartyMenuId : int {
    kMenuPartyInvitation = 23,  // a user asks the local user into its party
    kMenuPartyJoinWish = 24,    // a user wants to join the local party
    kMenuGuildInvitation = 26,
    kMenuKickVote = 54,         // the leader proposes to kick a member
    kMenuPartyList = 66,
    kMenuPartyWindow = 67,
    kMenuPartyTitle = 68,
};

inline constexpr size_t kPartyInviterNameBytes = 49;
inline constexpr size_t kPartyTitleBytes = 50;

// Message 59 sub 1 (party number and inviter) or message 60 (the applicant).
struct PartyInvitation {
    int16_t partyNumber = -1;
    int16_t user = -1;  // a row 0..410, -1 none
    std::string nickname;
};
extern PartyInvitation g_PartyInvitation;

// Request 57 sub 1: invite the account into the local party.
bool SendPartyInvite(const std::string& accountId);
// Request 57 sub 2: accept the invitation into that party from the inviter.
bool SendPartyInviteAccept(int16_t partyNumber, uint64_t inviterSerial);
// Request 57 sub 3: refuse the inviter's invitation.
bool SendPartyInviteRefuse(int16_t inviter);
// Request 58 sub 1: ask the leader in that row to take the local user in.
bool SendPartyJoinRequest(int leaderRow);
// Request 58 sub 2: take the applicant in.
bool SendPartyJoinAccept(int applicantRow);
// Request 60: sub 1 the leader proposes to kick the member, sub 2 a member agrees.
bool SendPartyMemberCommand(int sub, const std::string& accountId);
// Request 107: a new party's title; longer than 50 bytes sends nothing.
bool SendPartyBoardText(const std::string& title);
// The party menus' name for it.
inline bool SendPartyCreate(const std::string& title) { return SendPartyBoardText(title); }

// Request 68: sub 1 invites the account into the local guild, sub 2 accepts
// the invitation of that inviter.
bool SendGuildInvite(int sub, const std::string& accountId);
// Request 102 with a new nickname: the name-change item's page and slot.
bool SendNicknameChange(int16_t page, int16_t slot, const std::string& nickname);

// The guild invitation that menu 26 answers (message 72 stores it).
struct GuildInvitation {
    uint32_t guildId = 0;  // the inviting guild
    std::string accountId, nickname;
};
extern GuildInvitation g_GuildInvitation;

