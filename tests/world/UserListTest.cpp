/*
 * Exercises the user lists, from single entries up to the rules that decide which lists a user
 * joins on entering a zone. An entry carries names and a key; for users the key is a row index,
 * and questions about level, presence or transformation are answered from that row. Tests
 * therefore set up both sides, the list and the rows behind it. The last tests go through
 * EnterUserIntoPlaceLists, first directly and then from SetupUserOnEnter, and look at the zone,
 * place and waiting lists it fills. Those lists are global, so they are emptied around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "player/PlayerSeams.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "world/FriendRequests.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "support/SeamOverride.h"
#include "world/WorldSeams.h"

namespace {

class UserListTest : public WorldTest {
protected:
    // The base comes first because it creates the rows that the loop then marks absent. That
    // includes the local row 0, so a test that needs someone present has to say so.
    void SetUp() override {
        WorldTest::SetUp();
        ClearAllUserLists();
        for (int i = 0; i < kUserCount; ++i) GameData::Instance()->GetUsers()[i].present = 0;
    }
    void TearDown() override {
        ClearAllUserLists();
        WorldTest::TearDown();
    }
    // Gives the keys in list order, so one comparison checks both what is left and its order.
    static std::vector<int> Keys(const UserList& list) {
        std::vector<int> keys;
        for (const UserListEntry& e : list.Entries()) keys.push_back(e.key);
        return keys;
    }
    static User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }
};

TEST_F(UserListTest, RemoveAtHeadMiddleAndTailKeepsTheOrderOfArrival) {
    struct Case {
        int removed;
        std::vector<int> left;
    };
    // Each pass starts from 1, 2, 3. Removing 3 is the case that moves the tail back to 2, and the
    // add after it shows whether the list noticed.
    for (const Case& c : {Case{1, {2, 3}}, Case{2, {1, 3}}, Case{3, {1, 2}}}) {
        UserList list;
        list.AddUser("a", "A", 1);
        list.AddUser("b", "B", 2);
        list.AddUser("c", "C", 3);
        EXPECT_TRUE(list.RemoveByIndex(c.removed));
        EXPECT_EQ(Keys(list), c.left) << c.removed;
        list.AddUser("d", "D", 4);  // appends after whatever is now the tail
        EXPECT_EQ(Keys(list).back(), 4);
    }
    UserList one;
    one.AddUser("a", "A", 1);
    EXPECT_FALSE(one.RemoveByIndex(9));
    // Taking out the only entry has to leave a usable empty list: the count is 0 and a second
    // removal reports a miss.
    EXPECT_TRUE(one.RemoveByName("a"));
    EXPECT_EQ(one.Count(), 0);
    EXPECT_FALSE(one.RemoveByName("a"));
}

TEST_F(UserListTest, KeyedAddsRefuseDuplicatesButNameAddsDoNot) {
    UserList list;
    EXPECT_TRUE(list.AddUser("a", "A", 5));
    // The key alone decides: 5 is refused under other names too, and AddIndexName checks against
    // the same keys as AddUser. AddNames takes no key, so the same name goes in twice.
    EXPECT_FALSE(list.AddUser("other", "Other", 5));
    EXPECT_FALSE(list.AddIndexName(5, "party"));
    EXPECT_EQ(list.Count(), 1);
    list.AddNames("f", "F");
    list.AddNames("f", "F");
    EXPECT_EQ(list.Count(), 3);
    // Name operations act on the first match and only by account id.
    list.SetOnlineByName("f", 1);
    EXPECT_EQ(list.Entries()[1].online, 1);
    EXPECT_EQ(list.Entries()[2].online, 0);
    // The lookup accepts a nickname, while the setter below does not: "A" is found here, yet
    // setting an index by "A" changes no entry.
    EXPECT_TRUE(list.ContainsName("A"));
    list.SetIndexByName("A", 77);  // a nickname, not an account id
    EXPECT_FALSE(list.ContainsIndex(77));
    EXPECT_TRUE(list.RemoveByName("f"));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(UserListTest, AFriendRemovalEditsTheListFirstThenSends) {
    SendRecorder recorder;
    SetGameServerLoggedIn(true);
    g_FriendList.AddNames("pal1", "Pal");
    g_FriendList.AddNames("pal2", "Pal2");
    SendFriendRemove("pal1");
    EXPECT_FALSE(g_FriendList.ContainsName("pal1"));
    EXPECT_TRUE(g_FriendList.ContainsName("pal2"));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    // The body is the request number 54, the name's length as a 16-bit word with the low byte
    // first (4, 0), and the name without a terminator.
    EXPECT_EQ(recorder.Requests()[0].body, (std::vector<uint8_t>{54, 4, 0, 'p', 'a', 'l', '1'}));
    // offline the list is still edited
    SetGameServerLoggedIn(false);
    SendFriendRemove("pal2");
    EXPECT_FALSE(g_FriendList.ContainsName("pal2"));
    EXPECT_EQ(recorder.Requests().size(), 1u);
}

TEST_F(UserListTest, NamesAreCutOnACharacterBoundary) {
    UserList list;
    // 28 ASCII bytes and a double-byte character: the character does not fit in 29.
    const std::string longId = std::string(28, 'x') + "\xB0\xA1";
    list.AddUser(longId.c_str(), "n", 1);
    EXPECT_EQ(std::string(list.Entries()[0].accountId), std::string(28, 'x'));
    // With single bytes no character can straddle the limit, so the cut falls exactly on it and
    // 167 of the 400 bytes stay.
    const std::string longTitle(400, 't');
    list.AddIndexName(2, longTitle.c_str());
    EXPECT_EQ(std::string(list.Entries()[1].title).size(), 167u);
}

TEST_F(UserListTest, PartyNamesOutsideTheirIdsAreRefused) {
    UserList board;
    // Valid ids run from 0 to 399. Outside them the setter returns false, and reading gives an
    // empty name instead of reaching past the table.
    EXPECT_TRUE(board.SetPartyName(399, "last"));
    EXPECT_EQ(board.PartyName(399), "last");
    EXPECT_FALSE(board.SetPartyName(400, "x"));
    EXPECT_FALSE(board.SetPartyName(-1, "x"));
    EXPECT_EQ(board.PartyName(400), "");
}

TEST_F(UserListTest, SerialByNameTellsAnEmptyListFromAMiss) {
    UserList list;
    // An empty list answers 0, a miss in a filled list -1. A caller that tests only for -1 would
    // take 0 for a serial.
    EXPECT_EQ(list.GetUserSerialByName("a"), 0);
    // The serial needs more than 32 bits, so a result narrowed on the way would show up here.
    Row(3).serial = 123456789012LL;
    list.AddUser("a", "A", 3);
    EXPECT_EQ(list.GetUserSerialByName("a"), 123456789012LL);
    EXPECT_EQ(list.GetUserSerialByName("zz"), -1);
    // AddUser accepts the key without checking it, so whatever follows a key to its row has to
    // check the range first.
    list.AddUser("bad", "Bad", 5000);  // a key from outside that names no row
    EXPECT_EQ(list.GetUserSerialByName("bad"), -1);
}

TEST_F(UserListTest, WholeListPredicatesAreFalseWhenEmpty) {
    UserList list;
    // "All of them" would be true of an empty list by plain logic; these answers are false, so
    // callers need no separate check for emptiness.
    EXPECT_FALSE(list.AllInLocalZone());
    EXPECT_FALSE(list.AllAtLeastLevel(0));
    EXPECT_FALSE(list.AnyTransformed());
    Row(4).level = 10;
    Local().level = 20;
    list.AddUser("me", "Me", 0);
    list.AddUser("b", "B", 4);
    // The lowest level decides: with 20 and 10 in the list, 10 passes and 11 fails.
    EXPECT_TRUE(list.AllAtLeastLevel(10));
    EXPECT_FALSE(list.AllAtLeastLevel(11));
    EXPECT_TRUE(list.IsAmongFirstSix(4));
    Row(4).monsterChange.SetId(3);
    EXPECT_TRUE(list.AnyTransformed());
    // Only id 3 counts as a king here. With row 4 on id 3 and the local user on 5 there is one of
    // each; id -1 means not transformed and counts in neither.
    SeamOverride fakeMonsterChangeIsKing(g_WorldSeams.MonsterChangeIsKing, [](int id) { return id == 3; });
    Local().monsterChange.SetId(5);
    EXPECT_EQ(list.CountTransformedKings(), 1);
    EXPECT_EQ(list.CountTransformedNonKings(), 1);
    Local().monsterChange.SetId(-1);
    Row(4).monsterChange.SetId(-1);
    EXPECT_EQ(list.CountTransformedKings() + list.CountTransformedNonKings(), 0);
}

TEST_F(UserListTest, FightFlagsGoToTheFlagAndToPresentUsers) {
    UserList list;
    list.AddUser("me", "Me", 0);
    list.AddUser("b", "B", 4);
    list.AddUser("c", "C", 6);
    Row(4).present = 1;
    Row(4).hostile = 0;
    Row(6).hostile = 0;
    // The global flags change whoever is listed, but the rows only for present users: row 4 is
    // present and turns hostile, row 6 is listed but absent and keeps 0.
    list.SetFightFlags(1);
    EXPECT_EQ(g_FightEnabled, 1);
    EXPECT_EQ(g_FightEnabledApplied, 1);
    EXPECT_EQ(Row(4).hostile, 1);
    EXPECT_EQ(Row(6).hostile, 0);
    g_FightEnabled = 0;
    g_FightEnabledApplied = 0;
}

TEST_F(UserListTest, MonsterChangeGaugesGoBackForPresentListedUsersOnly) {
    UserList list;
    list.AddUser("b", "B", 4);
    list.AddUser("c", "C", 6);
    Row(4).present = 1;
    Row(8).present = 1;  // not listed
    // All three gauges are raised, so each row that is passed over has something to keep. Row 4
    // alone is both present and listed.
    for (int row : {4, 6, 8}) Row(row).monsterChange.AddGauge();
    list.ResetMonsterChangeGauges();
    EXPECT_EQ(Row(4).monsterChange.GetGauge(), 0.0f);
    EXPECT_GT(Row(6).monsterChange.GetGauge(), 0.0f);  // absent
    EXPECT_GT(Row(8).monsterChange.GetGauge(), 0.0f);
    for (int row : {6, 8}) Row(row).monsterChange.ResetGauge();
}

// Kept outside the test because the fakes are lambdas without captures and cannot reach a local
// variable.
std::vector<std::string> g_light;

TEST_F(UserListTest, LightGoesOnThePageThenAroundEveryPresentUser) {
    SeamOverride fakeApplyLightMap(g_WorldSeams.ApplyLightMap, [] { g_light.push_back("apply"); });
    SeamOverride fakeFillLightMapSquare(g_WorldSeams.FillLightMapSquare, 
        [](int x, int y, int h) { g_light.push_back("reset " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(h)); });
    SeamOverride fakeAddLightSpot(g_WorldSeams.AddLightSpot, 
        [](int x, int y, int r) { g_light.push_back("spot " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(r)); });
    UserList list;
    list.AddUser("a", "A", 4);
    list.AddUser("b", "B", 6);
    Row(4).present = 1;
    Row(4).x = 500;
    Row(4).y = 400;
    Row(4).bodyHeight = 60;
    CurrentMap().origin_x = 100;
    CurrentMap().origin_y = 20;
    list.DrawLightAroundUsers();
    CurrentMap().origin_x = CurrentMap().origin_y = 0;
    ClearHooks();
    // Positions are on screen, with the map origin taken off: x is 500 - 100 = 400, and the spot's
    // y is 400 - 20 - 60 = 320, up by the body height. The square's y is 20 less. The absent user
    // in row 6 adds nothing, and the page is lit once before the first user.
    EXPECT_EQ(g_light, (std::vector<std::string>{"apply", "reset 400,300 800", "spot 400,320 400"}));
}

std::vector<int> g_scoresAsked;

// The mission view's party rows: six places from y 62, 64 px apart; the local
// entry keeps its place empty, a seventh member gets none; faces by type, an
// upgraded type 48 frames on.
TEST_F(UserListTest, PartyScoreRowsTakeSixPlacesAndSkipTheLocalEntry) {
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ClearPage(1, 0);
    // Gives each of the 72 frames a colour of its own, and none is 0, the value the page was
    // cleared to. A pixel therefore tells which face was drawn, or that none was.
    auto colour = [](int frame) { return static_cast<uint16_t>(0x0101 * (frame + 1)); };
    Sprite faces;
    for (int f = 0; f < 72; ++f) {
        std::vector<uint16_t> px(8 * 8, colour(f));
        faces.SetFrame(f, 8, 8, px.data());
    }
    UserList party;
    // Type 2 shows frame 3, one past its number; the upgraded type 14 shows frame 14 + 48 = 62.
    const int types[7] = {0, 2, 14, 5, 0, 1, 3};  // row 0 is the local one
    for (int i = 0; i < 7; ++i) {
        Row(i).characterType = static_cast<int8_t>(types[i]);
        party.AddUser(("a" + std::to_string(i)).c_str(), ("n" + std::to_string(i)).c_str(), i);
    }
    g_scoresAsked.clear();
    party.DrawPartyMissionScores(faces, [](int row) {
        g_scoresAsked.push_back(row);
        return PartyMissionScore{};
    });
    // Scores are asked for only where a row is drawn: not for the local row 0, and not for row 6,
    // the seventh member.
    EXPECT_EQ(g_scoresAsked, (std::vector<int>{1, 2, 3, 4, 5}));
    const DrawPage& page = *GetPage(1);
    auto at = [&](int x, int y) { return page.pixels[static_cast<size_t>(y) * page.width + x]; };
    EXPECT_EQ(at(276, 62 + 3), 0);                  // the local place stays empty
    EXPECT_EQ(at(276, 62 + 64 + 3), colour(2 + 1));  // row 1, type 2
    EXPECT_EQ(at(276, 62 + 128 + 3), colour(14 + 48));  // row 2, upgraded type 14
    // Row 5 stands at y 62 + 5 * 64 = 382. The skipped local entry still uses up its place, so the
    // others do not move up.
    EXPECT_EQ(at(276, 62 + 5 * 64 + 3), colour(1 + 1));  // row 5 in the sixth place
    EXPECT_EQ(at(276, 62 + 6 * 64 + 3), 0);            // no seventh place
    ReleaseDisplay();
}

}  // namespace

namespace {

// Adds nothing to the set-up; it gives the tests about entering a place a suite name of their own.
class PlaceEntry : public UserListTest {};

TEST_F(PlaceEntry, ZoneListsFollowTheMissionAndPartyRules) {
    AddZone(0);
    AddZone(3, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
    struct Case {
        int zone;
        bool inParty, entered, listed, waiting;
    };
    const Case cases[] = {
        {0, false, true, true, true},    // a field zone, beside the local user
        {3, false, true, false, false},  // a mission zone takes party members only
        {3, true, true, true, false},
        {9, false, false, false, false}, // no record: nothing
    };
    for (const Case& c : cases) {
        ClearAllUserLists();
        User& u = Row(8);
        u.zone = static_cast<int16_t>(c.zone);
        // -1 means the user is in no room. With a room number, as in the last part, the user is
        // kept out of the zone's list.
        u.roomNumber = -1;
        u.accountId = "eight";
        u.nickname = "Eight";
        if (c.inParty) g_PartyList.AddUser("eight", "Eight", 8);
        // True does not mean the user was listed: in mission zone 3 someone outside the party
        // still gets true. Only zone 9, which has no record, gives false.
        EXPECT_EQ(EnterUserIntoPlaceLists(8), c.entered) << c.zone;
        EXPECT_EQ(g_ZoneUserLists[c.zone].ContainsIndex(8), c.listed) << c.zone;
        EXPECT_EQ(g_WaitingUsers.ContainsIndex(8), c.waiting) << c.zone;
        EXPECT_EQ(g_PlaceUsers.ContainsIndex(8), c.zone == kMainVillageZone) << c.zone;
        EXPECT_TRUE(EnterUserIntoPlaceLists(8) == c.entered);  // never listed twice
        EXPECT_LE(g_ZoneUserLists[c.zone].Count(), 1);
    }
    // A user in a room is only a user of the place.
    ClearAllUserLists();
    Row(8).zone = 0;
    Row(8).roomNumber = 4;
    EXPECT_TRUE(EnterUserIntoPlaceLists(8));
    EXPECT_EQ(g_ZoneUserLists[0].Count(), 0);
    EXPECT_TRUE(g_PlaceUsers.ContainsIndex(8));
    EXPECT_FALSE(EnterUserIntoPlaceLists(405));  // not a row of a place
}

}  // namespace

#include "player/CharacterAssetSet.h"
#include "support/SeamOverride.h"

namespace {

TEST_F(PlaceEntry, SetupStopsBeforeTheEntryLevelWithoutAZoneRecord) {
    AddZone(0);
    // SetupUserOnEnter reaches the place lists through this seam, so the real function is plugged
    // in to run both together.
    SeamOverride fakeEnterUserIntoPlaceLists(g_PlayerSeams.EnterUserIntoPlaceLists, &EnterUserIntoPlaceLists);
    for (const int zone : {0, 9}) {
        ClearAllUserLists();
        User& me = Local();
        me.zone = static_cast<int16_t>(zone);
        me.roomNumber = -1;
        me.level = 30;
        me.enterLevel = 0;
        // A low value, so that the refill to the maximum shows.
        me.hp = 1;
        SetupUserOnEnter(0, 1);
        EXPECT_EQ(me.hp, me.GetMaxHp()) << zone;
        EXPECT_EQ(me.present, 1);
        // Health and presence are set in both zones, but the entry level is taken over only where
        // the zone has a record: 30 in zone 0, while in zone 9 it stays 0.
        EXPECT_EQ(me.enterLevel, zone == kMainVillageZone ? 30 : 0) << zone;
        EXPECT_EQ(g_ZoneUserLists[zone].ContainsIndex(0), zone == kMainVillageZone);
        EXPECT_EQ(g_PlaceUsers.ContainsIndex(0), zone == kMainVillageZone);
        EXPECT_FALSE(g_WaitingUsers.ContainsIndex(0));  // never waits beside itself
    }
}

}  // namespace
