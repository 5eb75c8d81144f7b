// Game-server messages 59 (the party) and 109 (the dungeon moves), their bytes
// written by hand from the message tables.
#include <gtest/gtest.h>

#include "VillageFixture.h"
#include "core/GameState.h"
#include "ui/UiState.h"
#include "world/WorldInstall.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int16_t kLeaderRow = 12;
constexpr int kStage = 180;    // group 1, stage 1
constexpr int kPlainZone = 2;  // in no dungeon group

class PartyAndDungeonMoveTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        GAME_SUN = kStateZone;
        for (const int row : {int{kLocalRow}, int{kLeaderRow}, 30, 31}) {
            Row(row).present = 1;
            Row(row).accountId = "acct" + std::to_string(row);
            Row(row).nickname = "nick" + std::to_string(row);
        }
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n*GROUP_MISSION 11\n*NAVI_X 0\n*NAVI_Y 0\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones_);
        CreateUiState();
        ReleaseWorldMap();  // an earlier test's map may still stand
        g_pWorldMap = &worldMap_;
    }
    void TearDown() override {
        g_pWorldMap = nullptr;
        DestroyUiState();
        LendZoneTable(nullptr);
        VillageTest::TearDown();
    }
    static std::vector<int> PartyRows() {
        std::vector<int> rows;
        for (const UserListEntry& e : g_PartyList.Entries()) rows.push_back(e.key);
        return rows;
    }

    ZoneTable zones_;
    WorldMap worldMap_;
};

TEST_F(PartyAndDungeonMoveTest, TheOwnPartyIsMadeOnceAndJoinersAreListed) {
    Send({59, 5, 7, 0});  // sub 5: party 7
    EXPECT_EQ(Row(kLocalRow).partyRole, 1);
    EXPECT_EQ(Row(kLocalRow).partyId, 7);
    EXPECT_EQ(PartyRows(), std::vector<int>{kLocalRow});
    Send({59, 5, 9, 0});  // already in a party: nothing
    EXPECT_EQ(Row(kLocalRow).partyId, 7);
    Send({59, 2, 7, 0, 30, 0});  // sub 2: user 30 joined party 7
    EXPECT_EQ(Row(30).partyRole, 2);
    EXPECT_EQ(Row(30).partyId, 7);
    EXPECT_EQ(PartyRows(), (std::vector<int>{kLocalRow, 30}));
    Send({59, 6, 31, 0, 4, 0});  // sub 6: user 31 is in party 4
    EXPECT_EQ(Row(31).partyId, 4);
    Send({59, 4});  // sub 4: refused; the list stays
    EXPECT_EQ(Row(kLocalRow).partyRole, 0);
    EXPECT_EQ(Row(kLocalRow).partyId, -1);
    EXPECT_EQ(PartyRows().size(), 2u);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(PartyAndDungeonMoveTest, JoiningAPartyListsItsMembersAndKeepsItsLeader) {
    Row(kLeaderRow).partyRole = 1;
    // sub 3: party 7, members 12, 5, 30, then three empty slots
    Send({59, 3, 7, 0, 12, 0, 5, 0, 30, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Row(kLocalRow).partyRole, 2);
    EXPECT_EQ(Row(kLocalRow).partyId, 7);
    EXPECT_EQ(Row(kLeaderRow).partyRole, 1);
    EXPECT_EQ(Row(30).partyRole, 2);
    EXPECT_EQ(Row(30).partyId, 7);
    EXPECT_EQ(PartyRows(), (std::vector<int>{kLeaderRow, kLocalRow, 30}));
}

TEST_F(PartyAndDungeonMoveTest, AUserOutsideThePlaceDropsTheWholeMessage) {
    const wire::Bytes messages[] = {
        {59, 2, 7, 0, 0x90, 0x01},                                                       // user 400
        {59, 3, 7, 0, 30, 0, 0x90, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // one of them 400
        {59, 6, 0x90, 0x01, 4, 0},
        {59, 3, 7, 0, 30, 0},  // short
    };
    for (const wire::Bytes& m : messages) Send(m);
    EXPECT_EQ(Refused(), std::size(messages));
    EXPECT_TRUE(PartyRows().empty());
    EXPECT_EQ(Row(kLocalRow).partyId, -1);
    EXPECT_EQ(Row(30).partyId, -1);
    Send({59, 2, 7, 0, 0xFF, 0xFF});  // a negative user ends it without a word
    EXPECT_EQ(Refused(), std::size(messages));
}

// Type 109: u8 code, u16 zone, u16 start point, u8 timer flag, u32 timer.
TEST_F(PartyAndDungeonMoveTest, TheDungeonEntryFadesIntoTheStageAtItsStartPoint) {
    Send({109, 3, 180, 0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g_pUiState->fadeType, kFadeOut);
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
    EXPECT_EQ(g_pUiState->fadeTargetZone, kStage);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 1);
    EXPECT_EQ(worldMap_.selectedZone, kStage);
    EXPECT_EQ(worldMap_.dungeonZones[0][0], kStage);
    EXPECT_EQ(worldMap_.timeAttackRunning, 0);
    // arrived: what comes on the way waits for the place entered
    g_pUiState->fadeType = kFadeNone;
    Send({109, 3, 181, 0, 1, 0, 1, 60, 0, 0, 0});  // a zone without a record: nothing, no timer either
    EXPECT_EQ(g_pUiState->fadeTargetZone, kStage);
    EXPECT_EQ(worldMap_.timeAttackRunning, 0);
    Send({109, 3, 180, 0, 0, 0, 1, 90, 0, 0, 0});  // with a limit of 90 s
    EXPECT_EQ(worldMap_.timeAttackRunning, 1);
    EXPECT_EQ(worldMap_.timeAttackSeconds, 90);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(PartyAndDungeonMoveTest, ThePartyFadeIsTheLeadersOrAStageMembersAndNothingWithoutAParty) {
    struct Case {
        int16_t party;
        uint8_t role;
        uint8_t zone;
        int fade;
        bool timer;
    };
    const Case cases[] = {
        {-1, 1, kStage, kFadeNone, false},      // no party: nothing, no timer
        {3, 1, kPlainZone, kFadeOut, true},     // the leader fades out whatever the zone
        {3, 2, kStage, kFadeOutHold, true},     // a member into a stage of a group
        {3, 2, kPlainZone, kFadeNone, true},    // a member elsewhere: only the timer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "party " << c.party << " role " << int(c.role) << " zone " << int(c.zone));
        DestroyUiState();
        CreateUiState();
        worldMap_.timeAttackRunning = 0;
        Row(kLocalRow).partyId = c.party;
        Row(kLocalRow).partyRole = c.role;
        Send({109, 2, c.zone, 0, 0, 0, 1, 30, 0, 0, 0});
        EXPECT_EQ(g_pUiState->fadeType, c.fade);
        EXPECT_EQ(worldMap_.timeAttackRunning, c.timer ? 1 : 0);
    }
}

TEST_F(PartyAndDungeonMoveTest, TheDungeonLoadingShowsItsViewForTheStage) {
    Send({109, 1, 180, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    for (int step = 0; step < 20; ++step) g_pUiState->UpdateFade();  // the fade-out ends in the view
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    EXPECT_EQ(worldMap_.selectedZone, kStage);
    EXPECT_EQ(worldMap_.dungeonZones[0][0], kStage);
}

}  // namespace
