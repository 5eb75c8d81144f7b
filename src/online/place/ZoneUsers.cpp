/*
 * Applies the game server's messages about users to the shared user table. A look record is stored
 * first, and ComeIntoView then links that row to the friend and guild lists and to the peer
 * connection, so the row must be filled before it runs. Later messages move the user between zones
 * or start and settle its peer link. Row indexes from the wire go through CheckedUserRow before
 * these handlers use them as subscripts, apart from those the record and look readers deliver.
 */
#include "online/place/ZoneUsers.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/ZoneId.h"
#include "fight/FighterMessages.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/SessionRequests.h"
#include "online/peer/PeerLink.h"
#include "online/place/UserRecordWire.h"
#include "platform/TextCodec.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserStats.h"
#include "world/SkyZoneSpots.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int16_t kTutorialStartX = 58, kTutorialStartY = 630;
constexpr int kHpToPeersKind = 2;
constexpr int kPlatformSyncToZone = 2;
constexpr uint8_t kPartyMissionType = 4;
constexpr int kZoneSounds[] = {295, 296, 299, 310, 311};

// The throw leaves the handler at once and undoes nothing, so call this before the first write to
// a row.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

// Expects the row at index to be stored already, since it reads the account name, guild and zone
// from it. Another user gets list entries and a peer link; the local user gets a start position
// and reports that its setup is done.
void ComeIntoView(int index) {
    User& u = GameData::Instance()->GetUsers()[index];
    SetupUserOnEnter(index, IsRoomBattlePlace() ? 1 : 0);
    if (BuffLookup* lookup = GameData::Instance()->GetBuffLookup()) lookup->UpdateDisguise(index);
    SetEnterFightFlags(u);
    if (index != g_localUserIndex) {
        u.x = -1000;
        u.y = -1000;
        u.BeginPeerConnect();
        // Friends are found by account name, because the row index can differ each time the user
        // arrives.
        if (g_FriendList.ContainsName(u.accountId.c_str())) {
            g_FriendList.SetIndexByName(u.accountId.c_str(), index);
            g_FriendList.SetOnlineByName(u.accountId.c_str(), 1);
        }
        const User* me = LocalPlaceRow();
        // Without the test for 1 or more, two users who both have guild id 0 would count as guild
        // mates.
        if (me && me->guildId >= 1 && u.guildId == me->guildId)
            g_GuildMembers.AddUser(u.accountId.c_str(), u.nickname.c_str(), index);
        SendUdpPlatformSync(kPlatformSyncToZone);
        return;
    }
    if (u.zone == kTutorialZone) {
        u.x = kTutorialStartX;
        u.y = kTutorialStartY;
        u.facing = kFacingRight;
    }
    SendPeerSetupDone();
}

// Runs when the server closes the local user's own entry: peers get the HP first, then a mobile
// the new zone does not allow is left. A negative mobile id ends it early.
void EndOwnZoneEntry() {
    SendUdpHp(kHpToPeersKind);
    const User* me = LocalPlaceRow();
    if (!me || me->GetMobileId() < 0) return;
    const ZoneBase* zone = FindZoneBase(me->zone);
    if (!zone) return;
    if (!CanRideMobileHere(me->zone, zone->ENABLE_MOBILE, zone->MISSIONZONE, me->GetMobileId())) GetOffLocalMobile();
}

// The id test matters as much as the role: partyId is handed to the party board as an index.
bool InParty(const User& u) { return u.partyRole == 1 && u.partyId >= 0; }

// The zone is written before the local row is read, so a move of the local user is judged by the
// new zone. Example: with the local user in 5, a party member going from 5 to 7 leaves the party
// board in a type 4 mission, and its name leaves the lists.
void MoveToZone(int index, int zoneLeft, int zoneEntered) {
    User& u = GameData::Instance()->GetUsers()[index];
    u.zone = static_cast<int16_t>(zoneEntered);
    // With -1 on either side only the row's zone changes; lists, sounds and party board stay as
    // they are.
    if (zoneLeft < 0 || zoneEntered < 0) return;
    const User* me = LocalPlaceRow();
    const int localZone = me ? me->zone : -1;
    const ZoneBase* here = FindZoneBase(localZone);
    if (here && here->MISSION_TYPE == kPartyMissionType && InParty(u)) {
        if (zoneEntered == localZone)
            g_PartyBoard.AddIndexName(u.partyId, g_PartyBoard.PartyName(u.partyId).c_str());
        else
            g_PartyBoard.RemoveByIndex(u.partyId);
    }
    if (zoneEntered != localZone)
        for (int sound : kZoneSounds) StopSoundEffect(sound);
    g_PlaceUsers.RemoveByName(u.accountId.c_str());
    g_WaitingUsers.RemoveByName(u.accountId.c_str());
    if (UserList* left = ZoneUserList(zoneLeft)) left->RemoveByName(u.accountId.c_str());
}

}  // namespace

void HandleZoneEnter(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 1: {
        UserRecordWire record;
        record.storeCardGrade = false;
        if (ReadUserRecord(in, record, true)) StoreUserRecord(record);
        break;
    }
    case 2: {
        UserLookWire look;
        // A look that fails to read is dropped here, before its index is used.
        if (!ReadUserLook(in, look)) break;
        StoreUserLook(look);
        ComeIntoView(look.index);
        break;
    }
    case 3: {
        const int16_t index = GetI16(in);
        if (index == g_localUserIndex) EndOwnZoneEntry();
        break;
    }
    case 4: {
        const int16_t index = GetI16(in);
        const uint32_t value = GetU32(in);
        // The index is checked even for the local user, whose own value is then left alone.
        CheckedUserRow(index);
        if (index != g_localUserIndex) GameData::Instance()->GetUsers()[index].extraInventory = static_cast<int32_t>(value);
        break;
    }
    default:
        break;
    }
}

void HandleUserPlace(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 1) {
        const int16_t index = GetI16(in);
        const int16_t zoneLeft = GetI16(in);
        const int16_t zoneEntered = GetI16(in);
        CheckedUserRow(index);
        // -1 is accepted as no zone, and kZoneCount itself is already out of range. Both zones are
        // checked before MoveToZone changes anything.
        Check(zoneLeft >= -1 && zoneLeft < kZoneCount && zoneEntered >= -1 && zoneEntered < kZoneCount);
        MoveToZone(index, zoneLeft, zoneEntered);
    } else if (sub == 2) {
        const int16_t index = GetI16(in);
        const uint8_t side = GetU8(in);
        Check(side <= 1);
        GameData::Instance()->GetUsers()[CheckedUserRow(index)].team = static_cast<int8_t>(side);
    }
}

void HandleUdpConnectSuccess(PayloadReader& in) {
    const int16_t index = GetI16(in);
    // A negative index is ignored quietly, before the row check could treat it as a bad message.
    if (index < 0) return;
    User& u = GameData::Instance()->GetUsers()[CheckedUserRow(index)];
    const std::string line =
        std::string(TextTable::GetInstance()->GetText("_TEXT_CONNECT_SUCCESS_UDP__", "UDP 연결 성공")) + " " + u.nickname;
    std::fprintf(stderr, "%s\n", plat::Cp949ToUtf8(line).c_str());  // game text is code page 949
    u.SettlePeerLink();
}

void HandlePeerConnectRequest(PayloadReader& in) {
    const int16_t index = GetI16(in);
    if (index < 0) return;
    User& u = GameData::Instance()->GetUsers()[CheckedUserRow(index)];
    if (index == g_localUserIndex) return;
    // Outside a room the link is made only in the zone or room lobby state, for a user of the same
    // zone whose room number is exactly -1; -2 would be refused. A user with a room number of 0 or
    // more skips these tests.
    if (u.roomNumber < 0) {
        const User* me = LocalPlaceRow();
        if (GAME_SUN != kStateZone && GAME_SUN != kStateRoomLobby) return;
        if (!me || u.zone != me->zone || u.roomNumber != -1) return;
        SetWorldPeerConnect(1);
    }
    RestartUdpPhaseTime();
    u.BeginPeerConnect();
}
