/*
 * Decodes the server's whisper, friend, party and user card messages and applies each to the
 * client's shared state: the chat log, friend list, party list, party board, user rows and menus.
 * A handler takes its fields from the reader in wire order, so a field it has no use for must
 * still be read to reach the next. Messages that name a user by row go through MessageRow, which
 * throws on a bad index, while unknown sub-codes are ignored. Departures and kicks share
 * LeavePartyFlags, so role and party id are cleared together.
 */
#include "online/social/SocialMessages.h"

#include <string>

#include "core/GameState.h"
#include "core/Options.h"
#include "hud/UserPanels.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatMessage.h"
#include "messages/MessageRows.h"
#include "messages/SelectedUser.h"
#include "net/Packet.h"
#include "online/place/UserRecordWire.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/WordFilter.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

namespace {

constexpr uint8_t kNoParty = 0, kLeader = 1;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// Cut on a character boundary to at most bytes.
std::string Cut(const std::string& text, size_t bytes) {
    // One byte beyond the limit leaves room for a terminator; the resize then trims to the length
    // the copy reports.
    std::string out(bytes + 1, '\0');
    out.resize(plat::CopyTextBounded(out.data(), out.size(), text));
    return out;
}

std::string ReadText(PayloadReader& in) {
    std::string text;
    GetStdString(in, text);
    return text;
}

void PartyNotice(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetField); }

// A row 0..410 of the message; anything else refuses it.
User& MessageRow(int index) {
    User* row = MessageUserRow(index);
    if (!row) throw InvalidPacketException();
    return *row;
}

// -1 is the id of no party; 0 is a valid index on the party board.
void LeavePartyFlags(User& row) {
    row.partyRole = kNoParty;
    row.partyId = -1;
}

const ZoneBase* LocalZoneBase() {
    const User* local = LocalUser();
    return local ? FindZoneBase(local->zone) : nullptr;
}

}  // namespace

// Without a local user or a zone record the answer is false, so an early invitation is dropped.
bool PartyInvitationsWelcome() {
    const ZoneBase* base = LocalZoneBase();
    return base && GAME_SUN == kStateZone && base->ENABLE_PARTY && !g_RefuseParty;
}

// All four fields are consumed before the refusal is looked at. A refused whisper also leaves the
// reply name as it was.
void HandleWhisper(PayloadReader& in) {
    const int16_t sender = GetI16(in);
    const std::string name = Cut(ReadText(in), kWhisperSenderBytes);
    ReadText(in);
    const std::string text = ReadText(in);
    if (g_RefuseWhispers) return;
    // An unknown sender is no error here: the line is shown with row -1, unlike the party
    // handlers, which throw.
    const int senderRow = MessageUserRow(sender) ? sender : -1;
    const std::string line = Cut(name + " : " + text, kWhisperLineBytes);
    // A mode outside 0..5 adds no line, yet the sender still becomes the reply target below.
    if (g_ChatMode >= 1 && g_ChatMode <= 5)
        AddChatMessage(senderRow, line, g_ChatMode, kChatTargetCurrent);
    else if (g_ChatMode == 0)
        AddColouredChatLine(senderRow, line, kWhisperColour, kChatTargetCurrent);
    g_WhisperReplyName = name;
}

void HandleFriendAdded(PayloadReader& in) {
    const std::string accountId = ReadText(in);
    const std::string nickname = ReadText(in);
    const WordFilter* names = GameData::Instance()->GetNameFilter();
    // Without a loaded filter every nickname passes.
    if (names && !names->IsAllowed(nickname)) return;
    g_FriendList.AddNames(accountId.c_str(), nickname.c_str());
    g_FriendList.SetOnlineByName(accountId.c_str(), 0);
}

void HandlePartyInvitation(PayloadReader& in) {
    if (GetU8(in) != 1) return;
    const int16_t user = GetI16(in);
    if (user < 0) return;
    // The row is checked before the player's wishes, so a bad index is refused even when
    // invitations are not welcome.
    const User& row = MessageRow(user);
    if (!PartyInvitationsWelcome()) return;
    g_PartyInvitation.user = user;
    g_PartyInvitation.nickname = Cut(row.nickname, kPartyInviterNameBytes);
    // If the menu is already open, a newer invitation just replaces the stored one behind it.
    if (!IsMenuOpen(kMenuPartyJoinWish)) OpenMenu(kMenuPartyJoinWish);
}

void HandlePartyMemberLeft(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    const int16_t user = GetI16(in);
    if (sub != 1 && sub != 2) return;
    User& row = MessageRow(user);
    // Removed before DissolvePartyIfAlone runs below, so that call sees the list without the
    // leaver.
    g_PartyList.RemoveByName(row.accountId.c_str());
    if (sub == 1)
        PartyNotice(row.nickname + Text("_TEXT_LEAVE_MR__", "님이 탈퇴했습니다"));
    else
        PartyNotice(row.nickname + Text("_TEXT_KICKED_BECAUSE_CANT_ENTER_DUNGEON_MR__",
                                        "님은 던젼에 입장이 불가하므로 자동 탈퇴되었습니다"));
    LeavePartyFlags(row);
    if (sub != 1) return;
    // the last one left is no party; a mission zone keeps it for its run
    const ZoneBase* base = LocalZoneBase();
    if (!base || base->MISSIONZONE != 0) return;
    DissolvePartyIfAlone(1);
}

void HandlePartyMemberState(PayloadReader& in) {
    const int16_t user = GetI16(in);
    const uint8_t state = GetU8(in);
    User& row = MessageRow(user);
    switch (state) {
    case 0:
        LeavePartyFlags(row);
        break;
    case 1: {
        const int16_t party = GetI16(in);
        const std::string name = ReadText(in);
        row.partyRole = kLeader;
        row.partyId = party;
        // An id outside 0..kPartyIdCount - 1 must not reach the board.
        if (party < 0 || party >= kPartyIdCount) break;
        g_PartyBoard.SetPartyName(party, name.c_str());
        const User* local = LocalUser();
        // The index name is added just for a leader in the local user's own zone.
        if (local && local->zone == row.zone) g_PartyBoard.AddIndexName(party, name.c_str());
        break;
    }
    case 2:
        // Unlike state 0, partyId stays: the user loses the leader role but not the party id.
        row.partyRole = kNoParty;
        break;
    default:
        break;
    }
}

void HandlePartyCommand(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 1) {
        const std::string accountId = Cut(ReadText(in), kKickVoteNameBytes);
        const std::string nickname = Cut(ReadText(in), kKickVoteNameBytes);
        g_SelectedUser.g_TargetAccountId = accountId;
        g_SelectedUser.g_TargetNickname = nickname;
        if (!IsMenuOpen(kMenuKickVote)) OpenMenu(kMenuKickVote);
    } else if (sub == 2) {
        g_PartyList.Clear();
        // The local user may have no row yet; the list is cleared and the notice shown regardless.
        if (User* local = LocalUser()) LeavePartyFlags(*local);
        PartyNotice(Text("_TEXT_MSG_KICKED_FROM_PARTY__", "파티에서 강퇴당했습니다"));
    }
}

void HandleUserInfoCard(PayloadReader& in) {
    UserInfoCard card;
    card.accountId = ReadText(in);
    card.nickname = ReadText(in);
    card.wins = GetU32(in);
    card.losses = GetU32(in);
    card.level = GetU8(in);
    // The card is replaced after the last read, so a read that throws leaves the old card and
    // preview mode untouched.
    g_OtherUserCard = std::move(card);
    g_LobbyPreviewMode = 2;
}
