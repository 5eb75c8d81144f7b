// Game-server messages 6, 7, 8, 12, 25 (into rooms and the room list) and 14,
// 29, 28 (out of rooms and mode changes), their bytes written by hand from
// the message tables.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "net/RequestType.h"
#include "online/rooms/RoomMessages.h"
#include "world/MapInfo.h"
#include "world/RoomRequests.h"
#include "world/WorldInstall.h"

namespace {

using wire::Writer;

// Most tests use this room number for the own room. Rooms 4, 7 and 9 below stand for other rooms,
// and 162 is refused as out of range.
constexpr int16_t kRoom = 3;
// The eight bytes all differ, so a read that is too short or in the wrong byte order gives another
// number and fails the comparison.
constexpr uint64_t kExp = 0x0102030405060708ull;

// Type 14: user, room, in-use, count, two guild ids; for the local user the
// experience total and a u32 follow.
wire::Bytes Leave(int16_t user, int16_t room, uint8_t inUse, uint8_t count, bool local) {
    // The common part is 15 bytes. With `local` set, 12 more follow, so the flag has to agree with
    // whether `user` is the local row, or the reader runs short or leaves bytes over.
    Writer w;
    w.U8(14).I16(user).I16(room).U8(inUse).U8(count).I32(11).I32(22);
    if (local) w.U64(kExp).U32(77);
    return w;
}
// Type 29: user, room, count, two guild ids.
wire::Bytes Kick(int16_t user, int16_t room, uint8_t count) {
    // A kick carries neither an in-use byte nor the experience tail, even when the local user is
    // the one kicked.
    return Writer().U8(29).I16(user).I16(room).U8(count).I32(11).I32(22);
}
// Type 6 accepted: creator, room, kind, item use, title, password, guild ids,
// grade flag, level band, reserved.
wire::Bytes Created(int16_t creator, int16_t room, uint8_t kind) {
    // The fixed values reappear in the expectations: grade flag 1 reaches the waiting room call,
    // and level 20 becomes the entry's maxLevel.
    return Writer()
        .U8(6).U8(1).I16(creator).I16(room).U8(kind).U8(1)
        .Str16("title").Str16("pw").I32(5).I32(6).U8(1).U16(10).U16(20).U8(0);
}

// Holds the one check that the own leave and the own kick share, so that both ways out must
// restore the same state and differ only where `kick` is tested.
class RoomMessagesTest : public RoomTest {
protected:
    // The local user, fallen in room 3 with row 30 beside it, gets its own
    // leave or kick message in the waiting room.
    void ExpectBackInTheLobby(bool kick) {
        SeatLocalUserIn(kRoom, {{1, 30}});
        // Starts at 2 so that the count of 1 in the message visibly replaces it.
        g_RoomList[kRoom].playerCount = 2;
        // The fixture leaves g_FightEnabled at 0, so finding 1 there at the end shows that the
        // saved value was put back.
        g_FightEnabledSaved = 1;
        User& me = Row(kLocalRow);
        me.characterType = 7;  // the room's fighter
        me.hp = 0;
        // The fixture lists the local user in its zone. Unless it is taken out here, as a user in
        // a room would be, the later InZoneList check would pass without the message doing
        // anything.
        ZoneUserList(kRoomZone)->RemoveByName(me.accountId.c_str());
        g_MatchEnded = 1;
        Send(kick ? Kick(kLocalRow, kRoom, 1) : Leave(kLocalRow, kRoom, 1, 1, true));

        EXPECT_EQ(Refused(), 0u);
        EXPECT_EQ(GAME_SUN, kStateRoomLobby);
        // The fake counts calls of ReturnToRoomLobby. The own leave also ends in the lobby state,
        // but without that call, so the state check alone could not tell the two paths apart.
        EXPECT_EQ(room_.lobbyReturns, kick ? 1 : 0) << "a kick reaches the lobby through its screen";
        EXPECT_EQ(g_RoomNumber, -1);
        EXPECT_EQ(me.roomNumber, -1);
        EXPECT_EQ(me.characterType, kLobbyCharacter);
        ASSERT_EQ(recorder_.Requests().size(), 1u);
        // The single request names the lobby character 2 and not the fighter 7 worn in the room,
        // so the server is told of the same character that the row now shows.
        EXPECT_EQ(recorder_.Requests()[0].body, (std::vector<uint8_t>{23, 1, kLobbyCharacter}));
        EXPECT_EQ(room_.zoneReloads, 1);
        EXPECT_EQ(g_MatchEnded, 0);
        EXPECT_EQ(me.visible, 1);
        EXPECT_EQ(me.respawnCounter, 200);
        EXPECT_GE(me.hp, 1);
        EXPECT_EQ(g_RoomList[kRoom].playerCount, 1);
        EXPECT_TRUE(InZoneList(kLocalRow));
        EXPECT_EQ(g_WorldPeerConnect, 1);
        // Row 40 is in the zone and in no room, so a connection to it is due. Row 30 shares the
        // zone but its roomNumber is still 3, which keeps it out.
        EXPECT_EQ(Row(40).peerConnectPending, 1);
        EXPECT_EQ(Row(30).peerConnectPending, 0) << "still in the room";
        EXPECT_EQ(g_FightEnabled, 1);
        EXPECT_EQ(g_MessageBox.open, kick);
        if (kick) {
            EXPECT_EQ(BoxText(), K("강제퇴장 당하셨습니다"));
        }
    }
};

// The experience and the losses are checked here and not in the helper, because only the leave
// message carries them: 77 is the trailing u32.
TEST_F(RoomMessagesTest, TheOwnLeaveGoesBackToTheLobbyWithTheLobbyCharacter) {
    ExpectBackInTheLobby(false);
    EXPECT_EQ(Row(kLocalRow).exp, static_cast<int64_t>(kExp));
    EXPECT_EQ(Row(kLocalRow).losses, 77);
}

TEST_F(RoomMessagesTest, AKickGoesBackToTheLobbyWithTheLobbyCharacter) { ExpectBackInTheLobby(true); }

// During a match the own leave must not tear anything down: the room number and state stay, and no
// request, zone reload or lobby return happens. Only the experience total is taken from the
// message.
TEST_F(RoomMessagesTest, TheOwnLeaveDuringTheMatchStoresTheExperienceOnly) {
    SeatLocalUserIn(kRoom, {{1, 30}});
    // Has to come after SeatLocalUserIn, which sets the waiting room state itself.
    GAME_SUN = kStateMatch;
    Send(Leave(kLocalRow, kRoom, 1, 1, true));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(Row(kLocalRow).exp, static_cast<int64_t>(kExp));
    EXPECT_EQ(GAME_SUN, kStateMatch);
    EXPECT_EQ(g_RoomNumber, kRoom);
    EXPECT_TRUE(recorder_.Requests().empty());
    EXPECT_EQ(room_.zoneReloads, 0);
    EXPECT_EQ(room_.lobbyReturns, 0);
}

TEST_F(RoomMessagesTest, TheArcadePracticeRoomIsLeftThroughItsDoorOnce) {
    // the door leads through the place's map information, whatever an earlier test left
    ReleaseMapInfo();
    g_MapInfo = new MapInfo();
    // Room 0 is a valid room number; no room is -1. Code that treats 0 as none would miss this
    // case.
    SeatLocalUserIn(0);
    game_.arcadeEntry = 1;
    Send(Leave(kLocalRow, 0, 0, 0, true));
    EXPECT_EQ(LocalZone(), kMainVillageZone);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(game_.arcadeEntry, 0) << "a later room is not the arcade's";
}

// Two users leave the same room, one in the local user's zone and one in zone 9. Only the first is
// put at (-1000, -1000), joins the place's users and has a connection started.
TEST_F(RoomMessagesTest, AnotherUsersLeaveInTheZonePlacesItOffTheMapAndConnects) {
    GAME_SUN = kStateZone;
    for (const int row : {40, 41}) {
        Row(row).roomNumber = kRoom;
        // Both begin outside the zone's list, as users in a room do, so that finding row 40 there
        // afterwards is the work of its leave message.
        ZoneUserList(kRoomZone)->RemoveByName(Row(row).accountId.c_str());
    }
    // Changed only after the removal above, since the fixture had listed row 41 in zone 2.
    Row(41).zone = 9;
    // An already settled link must not stop the new connection: the pending mark is expected all
    // the same.
    Row(40).peerLinkSettled = 1;
    Send(Leave(40, kRoom, 1, 3, false));
    Send(Leave(41, kRoom, 1, 2, false));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(At(40), std::pair(-1000, -1000));
    EXPECT_EQ(Row(40).peerConnectPending, 1);
    EXPECT_EQ(Row(40).roomNumber, -1);
    EXPECT_TRUE(InZoneList(40));
    EXPECT_TRUE(g_PlaceUsers.ContainsName("acct40"));
    EXPECT_EQ(g_WorldPeerConnect, 1);
    EXPECT_TRUE(PhaseRestarted());
    // another zone: back in its own zone's list, nothing started
    EXPECT_EQ(Row(41).peerConnectPending, 0);
    EXPECT_NE(At(41), std::pair(-1000, -1000));
    EXPECT_FALSE(g_PlaceUsers.ContainsName("acct41"));
    EXPECT_EQ(Row(41).roomNumber, -1);
    // The counts are taken as sent, not reckoned: the first leave says 3, the second says 2, and
    // the last one stands.
    EXPECT_EQ(g_RoomList[kRoom].playerCount, 2);
}

// A seat is found by the row in it: row 30 frees seat 1 along with its ready mark, row 40 frees
// seat 2. Because neither is the local user, the waiting room stays open and the kick shows no
// box.
TEST_F(RoomMessagesTest, AMemberLeavingOrKickedFreesItsSeatAndAClosedRoomEmptiesItsEntry) {
    SeatLocalUserIn(kRoom, {{1, 30}, {2, 40}});
    g_Room.ready[1] = 1;
    Send(Leave(30, kRoom, 1, 2, false));
    Send(Kick(40, kRoom, 1));
    EXPECT_EQ(g_Room.players[1], -1);
    EXPECT_EQ(g_Room.ready[1], 0);
    EXPECT_EQ(g_Room.players[2], -1);
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_FALSE(g_MessageBox.open);

    // Room 7 is not the own room, so its closing touches only the list entry. The in-use byte 0 is
    // what empties it, title included.
    g_RoomList[7].InitForKind(3);
    g_RoomList[7].title = "gone";
    Row(41).roomNumber = 7;
    Send(Leave(41, 7, 0, 0, false));
    EXPECT_EQ(g_RoomList[7].inUse, 0);
    EXPECT_TRUE(g_RoomList[7].title.empty());
}

// Unlike a refused join, which returns to the saved state, a refused creation ends in the room
// lobby even when it was asked from the zone.
TEST_F(RoomMessagesTest, ARefusedCreationShowsItsBoxAndLandsInTheLobby) {
    g_RoomList[kRoom].title = "kept";
    GAME_SUN = kStateFade;  // asked from the zone
    g_SavedGameState = kStateZone;
    // A refusal is two bytes and names no room, so no list entry may change.
    Send({6, 0});
    EXPECT_EQ(BoxText(), K("방을 만들수 없습니다"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
    EXPECT_EQ(room_.lobbyReturns, 1);
    EXPECT_EQ(g_RoomList[kRoom].title, "kept");
}

TEST_F(RoomMessagesTest, ThePracticeRoomGetsOneBotBeforeItsWaitingRoomOpens) {
    g_KicksUsed = 2;
    GetBotManager().Clear();
    // With this leftover in place, a count of 1 at entry together with a bot at row 400 means that
    // the old bots were cleared before the new one was added.
    AddBot(3, 403, 1, 0, 0, 1);  // a leftover of an earlier room
    Send(Created(kLocalRow, kRoom, kPracticeRoomKind));
    EXPECT_EQ(Refused(), 0u);
    ASSERT_EQ(room_.waitingRooms.size(), 1u);
    EXPECT_EQ(room_.waitingRooms[0], (std::vector<int>{kPracticeRoomKind, 1, kLocalRow, kRoom}));
    // The count is noted inside the EnterWaitingRoom fake, so it proves the order: the bot has to
    // exist before the screen opens, not merely by the end of the message.
    EXPECT_EQ(room_.botsAtEntry, 1);
    EXPECT_NE(GetBotManager().FindByRow(400), nullptr);
    EXPECT_EQ(g_KicksUsed, 0);
    EXPECT_EQ(g_Room.practiceOption, 1);
    const RoomListEntry& e = g_RoomList[kRoom];
    EXPECT_EQ(e.inUse, 1);
    EXPECT_EQ(e.playerCount, 1);
    EXPECT_EQ(e.title, "title");
    EXPECT_EQ(e.password, "pw");
    EXPECT_EQ(e.maxLevel, 20);
    EXPECT_EQ(Row(kLocalRow).roomNumber, kRoom);
    EXPECT_FALSE(InZoneList(kLocalRow)) << "a user in a room leaves the place's lists";
}

// The counterpart of the local creation: the kick count keeps its 2, no bot is added and no screen
// opens, but the list entry and the user's row are still written.
TEST_F(RoomMessagesTest, AnotherUsersRoomIsListedWithoutAWaitingRoom) {
    g_KicksUsed = 2;
    Send(Created(40, kRoom, 3));
    EXPECT_TRUE(room_.waitingRooms.empty());
    EXPECT_EQ(g_KicksUsed, 2);
    EXPECT_EQ(GetBotManager().Count(), 0);
    EXPECT_EQ(Row(40).roomNumber, kRoom);
    EXPECT_FALSE(InZoneList(40));
    EXPECT_EQ(g_RoomList[kRoom].inUse, 1);
}

TEST_F(RoomMessagesTest, JoinRefusalsGoBackToTheScreenTheRequestCameFrom) {
    struct Case {
        uint8_t sub;
        int from;
        const char* box;
        int countdown;
    };
    const Case cases[] = {
        {0, kStateZone, "방에 참여 할수 없습니다", 30},
        {0, kStateRoomLobby, "방에 참여 할수 없습니다", 30},
        {2, kStateZone, "레벨이 맞지 않아 입장 불가능합니다", 140},
        {2, kStateRoomLobby, "레벨이 맞지 않아 입장 불가능합니다", 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sub " << int(c.sub) << " from " << c.from);
        // The fixture clears the counter once per test, not per case, so each round starts it
        // again from 0.
        room_.lobbyReturns = 0;
        g_SavedGameState = c.from;
        // The fading state is set anew each round, so reaching `c.from` must come from
        // g_SavedGameState.
        GAME_SUN = kStateFade;
        Send({8, c.sub});
        EXPECT_EQ(GAME_SUN, c.from);
        EXPECT_EQ(room_.lobbyReturns, c.from == kStateRoomLobby ? 1 : 0);
        EXPECT_EQ(BoxText(), K(c.box));
        EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.countdown);
    }
}

TEST_F(RoomMessagesTest, AJoinWritesTheEntryAndTheLocalUserEntersAsAGuest) {
    GAME_SUN = kStateFade;
    // Sub 1 tells of another user's join. It fills the entry, guild id 10 included, and must not
    // open a guest's waiting room.
    Send(Writer().U8(8).U8(1).I16(40).I16(kRoom).U8(4).U8(8).U8(2).U8(5).U8(1).I32(9).I32(10).U8(1));
    // Sub 4 is the local user's own join. Variant 3 occurs only in this message, so the entry
    // keeps the guild ids of the first and takes the arena from the second.
    Send(Writer().U8(8).U8(4).I16(kLocalRow).I16(kRoom).U8(8).U8(3).U8(4).U8(0));
    EXPECT_EQ(Refused(), 0u);
    const RoomListEntry& e = g_RoomList[kRoom];
    EXPECT_EQ(e.playerCount, 4);
    EXPECT_EQ(e.guildIds[1], 10);
    EXPECT_EQ(e.itemUse, 1);
    EXPECT_EQ(e.variant, 3);
    EXPECT_EQ(e.extra, 4);
    EXPECT_EQ(Row(40).roomNumber, kRoom);
    EXPECT_EQ(room_.guestEntries, (std::vector<std::pair<int, int>>{{kLocalRow, kRoom}}));
    EXPECT_FALSE(InZoneList(40));
    EXPECT_FALSE(InZoneList(kLocalRow));
}

TEST_F(RoomMessagesTest, TheSeatsOpenFlagsAndTheExtraMembers) {
    wire::Bytes open = {8, 3};
    // Every third seat is closed, counting from seat 0: seat 0 gives 0, and seat 19 gives 19 % 3 =
    // 1, so it is open. Checking both ends shows that all 20 bytes were read in place.
    for (int s = 0; s < 20; ++s) open.push_back(s % 3 == 0 ? 0 : 1);
    Send(open);
    EXPECT_EQ(g_Room.seatOpen[0], 0);
    EXPECT_EQ(g_Room.seatOpen[19], 1);

    Send(Writer().U8(8).U8(5).U8(1).I16(40));
    EXPECT_EQ(g_Room.extraMembers[1], 40);
    // slot 3 is none of the three: its one byte is all there is
    Send({8, 5, 3});
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(g_Room.extraMembers[0], -1);
    EXPECT_EQ(g_Room.extraMembers[2], -1);
}

TEST_F(RoomMessagesTest, ListEntriesAndTheirStatus) {
    Send(Writer()
             .U8(7).I16(kRoom).Str16("fight").Str16("").U8(3).U8(8).U8(1).U8(9).U8(2).U8(1).U8(1).U8(4)
             .I32(7).I32(8).U16(11).U16(20));
    // A reference and not a copy, so the checks after the two status messages see the updated
    // entry.
    const RoomListEntry& e = g_RoomList[kRoom];
    EXPECT_EQ(e.inUse, 1);
    EXPECT_EQ(e.title, "fight");
    EXPECT_EQ(e.playerLimit, 8);
    EXPECT_EQ(e.category, kCategoryQuiz);
    EXPECT_EQ(e.variant, 4);
    EXPECT_EQ(e.minLevel, 11);
    // Sub 1 replaces the count and both guild ids, 7 and 8 becoming 1 and 2. Sub 2 on the next
    // line carries only the playing flag.
    Send(Writer().U8(12).U8(1).I16(kRoom).U8(1).U8(5).I32(1).I32(2));
    Send(Writer().U8(12).U8(2).I16(kRoom).U8(0));
    EXPECT_EQ(e.playerCount, 5);
    EXPECT_EQ(e.guildIds[0], 1);
    EXPECT_EQ(e.playing, 0);
    Send(Writer().U8(12).U8(2).I16(-1));  // no room: nothing more
    EXPECT_EQ(Refused(), 0u);
}

// The inviter's name and room are stored in every case; only the menu depends on the place. In a
// lobby the room's category must match the lobby's quiz flag, while in a zone either category will
// do if the zone permits games.
TEST_F(RoomMessagesTest, AnInvitationOpensItsMenuOnlyWhereTheUserMayFollowIt) {
    g_RoomList[kRoom].category = kCategoryQuiz;
    g_RoomList[4].category = 3;
    struct Case {
        const char* name;
        int state;
        int16_t room;
        int zone;
        uint8_t lobbyQuiz;
        bool opens;
    };
    // The zones come from the fixture's table: 2 is plain, 3 has ENABLE_NOGAME, 4 has
    // FIELD_MOP_ZONE, and 5 has no record, which counts as not permitted.
    const Case cases[] = {
        {"quiz room in the normal lobby", kStateRoomLobby, kRoom, kRoomZone, 0, false},
        {"quiz room in the quiz lobby", kStateRoomLobby, kRoom, kRoomZone, 1, true},
        {"normal room in the quiz lobby", kStateRoomLobby, 4, kRoomZone, 1, false},
        {"quiz room in the zone", kStateZone, kRoom, kRoomZone, 0, true},
        {"waiting room", kStateWaitingRoom, 4, kRoomZone, 0, false},
        {"restricted zone", kStateZone, 4, 3, 0, false},
        {"no-game flag set", kStateZone, 4, kRoomZone, 0, false},
        {"monster field", kStateZone, 4, 4, 0, false},
        {"zone without a record", kStateZone, 4, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A menu left open by an earlier case would make a refused invitation look accepted.
        CloseAllMenus();
        GAME_SUN = c.state;
        g_LobbyQuizFlag = c.lobbyQuiz;
        Row(kLocalRow).zone = static_cast<int16_t>(c.zone);
        // The flag is set for that one case by its name. Its zone would otherwise permit the menu,
        // so the flag alone has to keep it shut.
        g_NoGame = std::string(c.name) == "no-game flag set";
        Send(Writer().U8(25).Str16("friend").I16(c.room));
        EXPECT_EQ(g_InviterName, "friend");
        EXPECT_EQ(g_InvitedRoom, c.room);
        EXPECT_EQ(IsMenuOpen(kMenuRoomInvitation), c.opens);
    }
}

TEST_F(RoomMessagesTest, AModeChangeOfTheOwnRoomClearsTheReadyMarksAndSetsTheKind) {
    SeatLocalUserIn(kRoom, {{1, 30}});
    // Seat 19 is the last one and holds nobody, so its mark shows that the clearing covers all
    // seats and not just the taken ones.
    g_Room.ready[1] = g_Room.ready[19] = 1;
    g_RoomList[9].InitForKind(3);
    Send(Writer().U8(28).U8(1).I16(9).U8(6).U8(1));
    EXPECT_EQ(g_RoomList[9].itemUse, 1) << "another room records its item flag only";
    EXPECT_EQ(g_RoomList[9].kind, 3);
    EXPECT_EQ(g_Room.ready[1], 1);

    Send(Writer().U8(28).U8(1).I16(kRoom).U8(6).U8(0));
    EXPECT_EQ(g_Room.ready[1], 0);
    EXPECT_EQ(g_Room.ready[19], 0);
    EXPECT_EQ(g_RoomList[kRoom].kind, 6);
    // The whole log is compared, so the change in room 9 must have written nothing. Kind 6 adds a
    // second line, saying that the siege starts only with four players.
    EXPECT_EQ(LogText(ChatLogId::kWaitingRoom), K("게임모드가 변경되었습니다.") + K("[공성전은 4명일때만 시작됩니다]"));
}

TEST_F(RoomMessagesTest, TheOwnRoomsCharactersGoToTheSeatsAndTheirRows) {
    SeatLocalUserIn(kRoom, {{1, 30}});
    Writer w;
    w.U8(28).U8(2).I16(kRoom);
    // Seat s gets s % 12 and (s + 5) % 12, so the two characters of a seat always differ. Seat 19
    // gives 7 and 24 % 12 = 0; seat 1 gives row 30 its 1.
    for (int s = 0; s < 20; ++s) w.U8(static_cast<uint8_t>(s % 12)).U8(static_cast<uint8_t>((s + 5) % 12));
    Send(w);
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(g_Room.firstCharacters[19], 7);
    EXPECT_EQ(g_Room.secondCharacters[19], 0);
    EXPECT_EQ(Row(30).characterType, 1);
    EXPECT_EQ(Row(kLocalRow).characterType, 0);
    // The local user's own pair, 0 and 5 from seat 0, is also kept in the game object.
    EXPECT_EQ(game_.roomCharacters[0], 0);
    EXPECT_EQ(game_.roomCharacters[1], 5);

    Writer other;
    other.U8(28).U8(2).I16(9);  // another room: nothing follows
    Send(other);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(RoomMessagesTest, OutOfRangeRoomsAndUsersDropTheMessage) {
    SeatLocalUserIn(kRoom, {{1, 30}});
    // Each message is whole and has one value out of range, so the range check and not a short
    // read must refuse it. Room -1 is refused in an invitation, though the status message accepts
    // it as no room.
    const wire::Bytes bad[] = {
        Created(kLocalRow, 162, 3),
        Created(411, kRoom, 3),
        Writer().U8(7).I16(162).Str16("").Str16("").U8(1).U8(2).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0)
            .I32(0).I32(0).U16(0).U16(0),
        Writer().U8(7).I16(kRoom).Str16("").Str16("").U8(1).U8(2).U8(0).U8(11).U8(0).U8(0).U8(0).U8(0)
            .I32(0).I32(0).U16(0).U16(0),  // arena category 11
        Writer().U8(8).U8(4).I16(kLocalRow).I16(162).U8(3).U8(0).U8(0).U8(0),
        Writer().U8(8).U8(4).I16(411).I16(kRoom).U8(3).U8(0).U8(0).U8(0),
        Writer().U8(8).U8(5).U8(0).I16(400),
        Writer().U8(12).U8(2).I16(162).U8(1),
        Writer().U8(25).Str16("x").I16(162),
        Writer().U8(25).Str16("x").I16(-1),
        Leave(411, kRoom, 1, 1, false),
        Leave(kLocalRow, 162, 1, 1, true),
        Kick(411, kRoom, 1),
        Writer().U8(28).U8(1).I16(162).U8(3).U8(1),
    };
    for (const wire::Bytes& message : bad) Send(message);
    // Each bad message must count as refused exactly once.
    EXPECT_EQ(Refused(), std::size(bad));
    EXPECT_EQ(GAME_SUN, kStateWaitingRoom);
    EXPECT_EQ(g_RoomNumber, kRoom);
    EXPECT_EQ(g_Room.players[1], 30);
    // Several of the messages pair a valid room with a bad user or category, so the unchanged
    // values show that the checks come before any write.
    EXPECT_EQ(g_RoomList[kRoom].playerCount, 1);
    EXPECT_EQ(g_Room.extraMembers[0], -1);
    EXPECT_TRUE(g_InviterName.empty());
    EXPECT_TRUE(room_.waitingRooms.empty() && room_.guestEntries.empty());
    EXPECT_TRUE(recorder_.Requests().empty());
}

}  // namespace
