/*
 * Builds the party, guild and nickname requests and hands them to SendToGameServer, whose result
 * each function returns. Begin writes the type and a sub byte that tells the steps of one type
 * apart; SendRow adds a single row number to that. Texts are checked for length first, so false
 * can also mean that nothing was sent.
 */
#include "world/SocialRequests.h"

#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"

PartyInvitation g_PartyInvitation;
GuildInvitation g_GuildInvitation;

namespace {
constexpr uint8_t kSubFirst = 1, kSubAccept = 2, kSubRefuse = 3;

PayloadWriter Begin(RequestType type, uint8_t sub) {
    PayloadWriter request;
    PutU8(request, ToByte(type));
    PutU8(request, sub);
    return request;
}

bool FitsString(const std::string& text) { return text.size() <= kMaxPutStringBytes; }

// The row goes out as 16 bits: -1 would leave as 65535.
bool SendRow(RequestType type, uint8_t sub, int row) {
    PayloadWriter request = Begin(type, sub);
    PutU16(request, static_cast<uint16_t>(row));
    return SendToGameServer(request);
}
}  // namespace

bool SendPartyInvite(const std::string& accountId) {
    if (!FitsString(accountId)) return false;
    PayloadWriter request = Begin(RequestType::kPartyInvite, kSubFirst);
    PutString(request, accountId.c_str());
    return SendToGameServer(request);
}

// Acceptance carries the party number and then the inviter's serial, where a refusal carries a
// single 16-bit inviter value.
bool SendPartyInviteAccept(int16_t partyNumber, uint64_t inviterSerial) {
    PayloadWriter request = Begin(RequestType::kPartyInvite, kSubAccept);
    PutU16(request, static_cast<uint16_t>(partyNumber));
    PutU64(request, inviterSerial);
    return SendToGameServer(request);
}

bool SendPartyInviteRefuse(int16_t inviter) { return SendRow(RequestType::kPartyInvite, kSubRefuse, inviter); }

bool SendPartyJoinRequest(int leaderRow) { return SendRow(RequestType::kPartyJoin, kSubFirst, leaderRow); }

bool SendPartyJoinAccept(int applicantRow) { return SendRow(RequestType::kPartyJoin, kSubAccept, applicantRow); }

// The caller picks the sub, of which the low byte is sent.
bool SendPartyMemberCommand(int sub, const std::string& accountId) {
    if (!FitsString(accountId)) return false;
    PayloadWriter request = Begin(RequestType::kPartyMemberCommand, static_cast<uint8_t>(sub));
    PutString(request, accountId.c_str());
    return SendToGameServer(request);
}

bool SendPartyBoardText(const std::string& title) {
    // The title has a limit of its own, not the general string limit.
    if (title.size() > kPartyTitleBytes) return false;
    // This request has no sub byte, so Begin is not used and the title follows the type directly.
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kPartyBoardText));
    PutString(request, title.c_str());
    return SendToGameServer(request);
}

bool SendGuildInvite(int sub, const std::string& accountId) {
    if (!FitsString(accountId)) return false;
    PayloadWriter request = Begin(RequestType::kGuildInvite, static_cast<uint8_t>(sub));
    PutString(request, accountId.c_str());
    return SendToGameServer(request);
}

bool SendNicknameChange(int16_t page, int16_t slot, const std::string& nickname) {
    if (!FitsString(nickname)) return false;
    // Also without a sub byte: page and slot come right after the type.
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kConfirmedItemUse));
    PutU16(request, static_cast<uint16_t>(page));
    PutU16(request, static_cast<uint16_t>(slot));
    PutString(request, nickname.c_str());
    return SendToGameServer(request);
}

