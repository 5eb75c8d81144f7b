/*
 * Brings users into the current place and takes them out again. An arrival needs two messages in
 * order: the record, which carries the names, guild and zone, and then the look, after which
 * ArriveInPlace announces the user from what the row holds. A logout reverses this through the
 * friend, guild, zone, place and waiting lists, the room and the tournament bracket. Lists are
 * keyed by account id, while the table, room and bracket go by row index.
 */
#include "online/place/UsersEnter.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "hud/UserPanels.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/items/TradeMessages.h"
#include "online/peer/PeerAdmission.h"
#include "online/place/UserRecordWire.h"
#include "online/road/LoginState.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/Tournament.h"
#include "world/UserList.h"

namespace {

constexpr int kNoticeChat = kChatPersonal;
constexpr uint16_t kUdpPortOffset = 10;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void Notice(const char* key, const char* defaultUtf8, const std::string& name) {
    AddChatMessage(-1, FormatText(Text(key, defaultUtf8), name), kNoticeChat, kChatTargetCurrent);
}

// A guild id below 1 counts as no guild. Without that test two players with id 0 would match each
// other.
bool SameGuildAsLocal(const User& row) {
    const User* me = LocalPlaceRow();
    return me && me->guildId >= 1 && row.guildId == me->guildId;
}

void ArriveInPlace(int index) {
    User& u = GameData::Instance()->GetUsers()[index];
    if (index == g_localUserIndex) {
        // The address depends on the local row number, so it is worked out when the player's own
        // row arrives.
        if (const std::optional<SockAddr> server = ChannelUdpServerAddress())
            SetPeerServerAddress(*server);
    } else {
        // off the map until its first move arrives
        u.x = -1000;
        u.y = -1000;
        if (g_FriendList.ContainsName(u.accountId.c_str())) {
            Notice("_TEXT_FRIEND_USER_LOGIN__", "친구 %1% 님이 로그인했습니다", u.nickname);
            // The friend entry is found by account id and pointed at the row the friend holds now.
            g_FriendList.SetIndexByName(u.accountId.c_str(), index);
            g_FriendList.SetOnlineByName(u.accountId.c_str(), 1);
        }
    }
    SetupUserOnEnter(index, 1);
    if (BuffLookup* lookup = GameData::Instance()->GetBuffLookup()) lookup->UpdateDisguise(index);
    SetEnterFightFlags(u);
    if (SameGuildAsLocal(u)) {
        g_GuildMembers.AddUser(u.accountId.c_str(), u.nickname.c_str(), index);
        Notice("_TEXT_GUILD_MEMBER_LOGIN__", "길드원 %1% 님이 로그인 했습니다", u.nickname);
    }
}

}  // namespace

std::optional<SockAddr> ChannelUdpServerAddress() {
    const LoginState& state = GetLoginState();
    const int row = state.selectedChannel;
    // A negative local row is refused too, since it would take the port below the expected range.
    if (row < 0 || row >= kChannelRows || g_localUserIndex < 0) return std::nullopt;
    const ChannelEntry& channel = state.channels[row];
    unsigned a, b, c, d;
    char tail;
    // The count must be exactly 4: an address with three numbers gives 3, and one with a letter
    // after the last number gives 5 because %c catches it. Numbers over 255 are refused before
    // they are cut to bytes.
    if (std::sscanf(channel.address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 ||
        c > 255 || d > 255)
        return std::nullopt;
    SockAddr server;
    server.ip = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c), static_cast<uint8_t>(d)};
    // With channel port 9000 and local row 137 this gives 9000 + 10 + 7 = 9017, so players spread
    // over ten ports by the last digit of their row.
    server.port = static_cast<uint16_t>(static_cast<uint32_t>(channel.port) + kUdpPortOffset +
                                        static_cast<uint32_t>(g_localUserIndex % 10));
    return server;
}

void HandleEnter(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 1: {
        UserRecordWire record;
        // With false, a guild name too long for the row refuses the message instead of being cut.
        // A negative index stores nothing.
        if (ReadUserRecord(in, record, false)) StoreUserRecord(record);
        break;
    }
    case 2: {
        UserLookWire look;
        if (!ReadUserLook(in, look)) break;
        StoreUserLook(look);
        // Must follow StoreUserLook, because the setup and the disguise work on the stored row.
        ArriveInPlace(look.index);
        break;
    }
    case 3: {
        const int16_t index = GetI16(in);
        // A negative index is quietly skipped here, whereas 400 or more refuses the message in
        // CheckedPlaceRow.
        if (index < 0) break;
        User& u = GameData::Instance()->GetUsers()[CheckedPlaceRow(index)];
        u.SetHp(u.GetMaxHp(), index);
        break;
    }
    default:
        break;
    }
}

void HandleUserLogout(PayloadReader& in) {
    std::string accountId, nickname;
    GetStdString(in, accountId);
    GetStdString(in, nickname);
    const int16_t index = GetI16(in);
    const int16_t room = GetI16(in);
    const int16_t inTournament = GetI16(in);
    // The check comes before any list is touched, so a refused index leaves everything as it was.
    User& u = GameData::Instance()->GetUsers()[CheckedPlaceRow(index)];

    if (g_FriendList.ContainsName(accountId.c_str())) {
        Notice("_TEXT_FRIEND_USER_LOGOUT__", "친구 %1% 님이 로그아웃했습니다", nickname);
        g_FriendList.SetOnlineByName(accountId.c_str(), 0);
    }
    if (SameGuildAsLocal(u)) {
        g_GuildMembers.RemoveByName(accountId.c_str());
        Notice("_TEXT_GUILD_MEMBER_LOGOUT__", "길드원 %1% 님이 로그아웃 했습니다", u.nickname);
    }
    // The local player's own row keeps its flags, lists and presence; only other users are cleared
    // out.
    if (index != g_localUserIndex) {
        ClearUserFlagsOnLeave(index);
        if (UserList* zoneList = ZoneUserList(u.zone)) zoneList->RemoveByName(accountId.c_str());
        g_PlaceUsers.RemoveByName(accountId.c_str());
        g_WaitingUsers.RemoveByName(accountId.c_str());
        u.present = 0;
        const User* me = LocalPlaceRow();
        // The room comes from the message, and a negative one means none, so two players with room
        // -1 are not taken for roommates.
        if (room >= 0 && me && room == me->roomNumber) g_Room.RemovePlayer(index);
        if (g_SelectedUserIndex == index) g_SelectedUserIndex = -1;
    }
    if (inTournament == 1) RemovePlayerFromBracket(index);
    if (GAME_SUN == kStateTrade) EndTradeWith(u.nickname.c_str());
}
