/*
 * Keeps the party fields of the user rows and the shared party list in step with the server, and
 * opens the invitation menu. A sub code picks the case, and each case reads its own fields. Row
 * numbers from the wire pass CheckedPlaceRow before they index the user table. A party number of 0
 * or more means the user is in a party; role 0 with number -1 means none.
 */
#include "online/social/PartyMessages.h"

#include <string>

#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/social/SocialMessages.h"
#include "online/place/UserRecordWire.h"
#include "ui/PopupMenu.h"
#include "world/SocialRequests.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "world/UserList.h"

namespace {

constexpr int kMemberSlots = 6;
constexpr uint8_t kLeader = 1, kMember = 2;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void PartyNotice(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetField); }

void CannotParty() { PartyNotice(Text("_TEXT_MSG_CANNOT_PARTY__", "파티를 할수 없습니다")); }

// Indexes the user table without a test, so callers must pass a row that is already checked or the
// local user's own.
void ListMember(int row) {
    const User& u = GameData::Instance()->GetUsers()[row];
    g_PartyList.AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
}

}  // namespace

void HandleParty(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    User* me = LocalPlaceRow();
    switch (sub) {
    case 0:
        CannotParty();
        break;
    case 1: {
        // Stored before the inviter is looked at, so it changes even when the invitation is then
        // ignored.
        g_PartyInvitation.partyNumber = GetI16(in);
        const int16_t inviter = GetI16(in);
        if (inviter < 0) break;
        const User& u = GameData::Instance()->GetUsers()[CheckedPlaceRow(inviter)];
        if (!PartyInvitationsWelcome()) break;
        g_PartyInvitation.user = inviter;
        char nickname[kPartyInviterNameBytes + 1];
        plat::CopyTextBounded(nickname, sizeof nickname, u.nickname);
        g_PartyInvitation.nickname = nickname;
        // A second invitation while the menu is open replaces the stored inviter and name without
        // opening the menu again.
        if (!IsMenuOpen(kMenuPartyInvitation)) OpenMenu(kMenuPartyInvitation);
        break;
    }
    case 2: {
        const int16_t party = GetI16(in);
        const int16_t index = GetI16(in);
        if (index < 0) break;
        User& u = GameData::Instance()->GetUsers()[CheckedPlaceRow(index)];
        u.partyRole = kMember;
        u.partyId = party;
        PartyNotice(FormatText(Text("_TEXT_USER_JOIN_PARTY__", "%1%님이 파티에 참가하셨습니다"), u.nickname));
        ListMember(index);
        break;
    }
    case 3: {
        const int16_t party = GetI16(in);
        int16_t members[kMemberSlots];
        for (int16_t& m : members) {
            m = GetI16(in);
            if (m != -1) CheckedPlaceRow(m);  // the whole list or nothing
        }
        // Tested only after all six slots are read and checked; -1 marks an empty slot.
        if (!me) break;
        me->partyId = party;
        me->partyRole = kMember;
        for (const int16_t m : members) {
            if (m == -1) continue;
            User& u = GameData::Instance()->GetUsers()[m];
            // A row already known as leader keeps that role, since the list itself does not say
            // who leads.
            if (u.partyRole != kLeader) u.partyRole = kMember;
            u.partyId = party;
            ListMember(m);
        }
        break;
    }
    case 4:
        CannotParty();
        if (me) {
            me->partyRole = 0;
            me->partyId = -1;
        }
        break;
    case 5: {
        const int16_t party = GetI16(in);
        // Only a user without a party becomes leader of a new one. The list is then rebuilt with
        // just that user, so members of an earlier party do not linger.
        if (!me || me->partyId >= 0) break;
        me->partyRole = kLeader;
        me->partyId = party;
        g_PartyList.Clear();
        ListMember(g_localUserIndex);
        break;
    }
    case 6: {
        const int16_t index = GetI16(in);
        const int16_t party = GetI16(in);
        // Here the user index comes before the party number, the reverse of case 2.
        GameData::Instance()->GetUsers()[CheckedPlaceRow(index)].partyId = party;
        break;
    }
    default:
        break;
    }
}
