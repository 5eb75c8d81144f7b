// Game-server messages 111 (the zone-change answer), 90 (a party member's
// dungeon entry), 112 (the party directory) and 119 (scenes), their bytes and
// the requests they send written by hand from the message tables.
#include <gtest/gtest.h>

#include <cstring>

#include "VillageFixture.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "online/place/ZoneChangeMessages.h"
#include "support/ManualClock.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/MapInfo.h"
#include "world/SceneTimer.h"
#include "world/VisualScene.h"
#include "world/WorldInstall.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

namespace {

constexpr int kHome = 0, kTarget = 180, kTargetStart = 2;
constexpr int kAskingScreen = kStateDungeonWorldMap;

class ZoneChangeMessagesTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n*ENABLE_MISSION_START 1\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones_);
        CreateUiState();
        ReleaseMapInfo();  // an earlier test's place may still stand
        g_MapInfo = new MapInfo();
        g_MapInfo->zone = kHome;
        ResetZoneChangeWait();
        User& me = Row(kLocalRow);
        me.present = 1;
        me.zone = kHome;
        me.accountId = "acct5";
        me.nickname = "nick5";
        me.serial = 0x0102030405060708ull;
        if (!g_pGame) g_pGame = new Game();
        g_pGame->knockedOut = 0;
        g_pGame->deathReported = 0;
    }
    void TearDown() override {
        ResetZoneChangeWait();
        ReleaseMapInfo();
        delete g_pGame;
        g_pGame = nullptr;
        DestroyUiState();
        LendZoneTable(nullptr);
        VillageTest::TearDown();
    }
    // The asking screen sends request 106 and waits; something moved the
    // map's zone meanwhile, so that a revert shows.
    void Ask() {
        GAME_SUN = kAskingScreen;
        g_MapInfo->zone = kHome;
        RequestZoneChange(kTarget, kTargetStart, 1);
        ASSERT_EQ(GAME_SUN, kStateFade);
        g_MapInfo->zone = kTarget;
    }
    // The requests of a type sent since the mark.
    std::vector<std::vector<uint8_t>> Sent(uint8_t type) const {
        std::vector<std::vector<uint8_t>> out;
        const auto all = recorder_.Requests();
        for (size_t i = mark_; i < all.size(); ++i)
            if (all[i].opcode == type) out.push_back(all[i].body);
        return out;
    }
    void Mark() { mark_ = recorder_.Requests().size(); }

    size_t mark_ = 0;

    ManualClock clock_;
    ZoneTable zones_;
};

// Type 111: u8 code, then fields by code.
TEST_F(ZoneChangeMessagesTest, TheAnswerCodesRestoreRevertFadeOrConfirm) {
    struct Case {
        wire::Bytes message;
        bool restored, reverted;
        int fade;            // fade type started
        bool fadeAction;     // the fade action points at the target
        int confirmKind;     // request 104's kind, 0 none
        const char* line0;   // first box line, null: none
    };
    const Case cases[] = {
        {{111, 253}, true, true, kFadeNone, false, 0, "입장 제한인원 16명이 초과되어"},
        {{111, 254}, true, true, kFadeNone, false, 0, "입장 제한인원 50명이 초과되어"},
        {{111, 255}, true, false, kFadeNone, false, 0, "모든 파티원이"},
        {{111, 0}, true, false, kFadeNone, false, 0, "입장불가능한 파티원이 있습니다"},
        {{111, 1}, true, false, kFadeOut, true, 0, nullptr},
        {{111, 2}, true, false, kFadeNone, true, 1, nullptr},  // the action waits for a later fade
        {{111, 3}, true, false, kFadeNone, false, 3, nullptr},
        {{111, 5, 250}, true, true, kFadeNone, false, 0, "경기준비중입니다."},
        {{111, 5, 0}, true, true, kFadeNone, false, 0, "입장 제한인원 40명이 초과되어"},
        {{111, 10}, true, true, kFadeNone, false, 0, "입장할수 없습니다"},
        {{111, 7, kLocalRow, 0}, true, false, kFadeOut, true, 0, nullptr},
        {{111, 8, kLocalRow, 0}, true, false, kFadeOut, true, 0, nullptr},
        {{111, 99}, false, false, kFadeNone, false, 0, nullptr},  // unlisted: waits (below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << int(c.message[1]));
        DestroyUiState();
        CreateUiState();
        g_MessageBox = MessageBoxState{};
        Ask();
        Mark();
        Send(c.message);
        EXPECT_EQ(Refused(), 0u);
        // a fade-out holds the state itself
        EXPECT_EQ(GAME_SUN, c.restored && c.fade == kFadeNone ? kAskingScreen : kStateFade);
        EXPECT_EQ(g_MapInfo->zone, c.reverted ? kHome : kTarget);
        EXPECT_EQ(g_pUiState->fadeType, c.fade);
        if (c.fadeAction) {
            EXPECT_EQ(g_pUiState->fadeAction, kFadeActionChangeZone);
            EXPECT_EQ(g_pUiState->fadeTargetZone, kTarget);
            EXPECT_EQ(g_pUiState->fadeStartPoint, kTargetStart);
        } else {
            EXPECT_EQ(g_pUiState->fadeAction, kFadeActionNone);
        }
        const auto confirms = Sent(104);
        if (c.confirmKind) {
            // u8 104, u8 kind, u16 zone 180, u16 start point 2
            ASSERT_EQ(confirms.size(), 1u);
            EXPECT_EQ(confirms[0], (std::vector<uint8_t>{104, uint8_t(c.confirmKind), 0xB4, 0x00, 0x02, 0x00}));
        } else {
            EXPECT_TRUE(confirms.empty());
        }
        if (c.line0) {
            EXPECT_TRUE(g_MessageBox.open);
            EXPECT_EQ(plat::Cp949ToUtf8(g_MessageBox.lines[0]), c.line0);
        } else {
            EXPECT_FALSE(g_MessageBox.open);
        }
    }
}

TEST_F(ZoneChangeMessagesTest, ConfirmedEntryRefillsTheHp) {
    User& me = Row(kLocalRow);
    me.baseHp = 100;
    me.hp = 3;
    Ask();
    Send({111, 2});
    EXPECT_EQ(me.hp, me.GetMaxHp());
    EXPECT_GT(me.hp, 3);
}

TEST_F(ZoneChangeMessagesTest, AnUnlistedCodeGivesTheScreenBackAfterItsWait) {
    Ask();
    Send({111, 42});
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock_.Advance(kZoneChangeAnswerWaitMs - 1);
    UpdateZoneChangeWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
    clock_.Advance(1);
    UpdateZoneChangeWait();
    EXPECT_EQ(GAME_SUN, kAskingScreen);

    // a real answer inside the wait ends it: its fade keeps the state
    Ask();
    Send({111, 42});
    Send({111, 1});
    GAME_SUN = kStateFade;  // the fade-out runs
    clock_.Advance(kZoneChangeAnswerWaitMs);
    UpdateZoneChangeWait();
    EXPECT_EQ(GAME_SUN, kStateFade);

    // a fade that started meanwhile owns the state
    DestroyUiState();
    CreateUiState();
    Ask();
    Send({111, 42});
    g_pUiState->StartFade(kFadeOut);
    clock_.Advance(kZoneChangeAnswerWaitMs);
    UpdateZoneChangeWait();
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(ZoneChangeMessagesTest, RevivalsNameTheirUserAndOnlyRevive) {
    User& me = Row(kLocalRow);
    User& other = Row(30);
    other.present = 1;
    me.baseHp = other.baseHp = 100;
    // 7 for another user while the local user stands: ignored
    Ask();
    me.hp = 0;
    Send({111, 7, 30, 0});
    EXPECT_EQ(me.hp, 0);
    EXPECT_EQ(GAME_SUN, kStateFade);
    // ... and while it lies knocked out: revived with 1 HP, down and report flags cleared
    g_pGame->knockedOut = 1;
    g_pGame->deathReported = 1;
    me.visible = 0;
    Send({111, 7, 30, 0});
    EXPECT_EQ(me.hp, 1);
    EXPECT_EQ(me.visible, 1);
    EXPECT_EQ(me.respawnCounter, 200);
    EXPECT_EQ(g_pGame->knockedOut, 0);
    EXPECT_EQ(g_pGame->deathReported, 0);
    // 8 revives the other user with 1 HP and leaves the local one alone
    other.hp = 0;
    me.hp = 0;
    Send({111, 8, 30, 0});
    EXPECT_EQ(other.hp, 1);
    EXPECT_EQ(me.hp, 0);
    // a user outside the user table: nothing at all
    other.hp = 0;
    Send({111, 8, 0x9B, 0x01});  // 411
    Send({111, 7, 0xFF, 0xFF});
    EXPECT_EQ(other.hp, 0);
    EXPECT_EQ(GAME_SUN, kStateFade);
    Send({111, 8});  // cut short
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(ZoneChangeMessagesTest, ArenaEntriesTakeTheTeamAsTheStartPoint) {
    ResetArenaBoards();
    g_TeamBattleBoard.itemSlots[0] = 3;  // the entry resets the board
    Ask();
    Send({111, 4, 1, 1, 3, 4});  // team 1, running, scores 3:4
    EXPECT_EQ(Row(kLocalRow).team, 1);
    EXPECT_EQ(g_pUiState->fadeType, kFadeOut);
    EXPECT_EQ(g_pUiState->fadeTargetZone, kTarget);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 1);
    EXPECT_EQ(g_TeamBattleBoard.running, 1);
    EXPECT_EQ(g_TeamBattleBoard.scoreA, 3);
    EXPECT_EQ(g_TeamBattleBoard.scoreB, 4);
    EXPECT_EQ(g_TeamBattleBoard.itemSlots[0], kNoBoardItem);
    // arrived: what comes on the way waits for the place entered
    g_pUiState->fadeType = kFadeNone;
    Ask();
    // team 0, not running, 0:2, items: slot 0 item 5, slot 7 item 2, the others none
    Send({111, 6, 0, 0, 0, 2, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0xFF});
    EXPECT_EQ(Row(kLocalRow).team, 0);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 0);
    EXPECT_EQ(g_SkyZoneBoard.running, 0);
    EXPECT_EQ(g_SkyZoneBoard.scoreB, 2);
    std::vector<std::vector<int>> items;
    for (int i = 0; i < kSkyItemCount; ++i)
        if (g_SkyZoneBoard.itemKind[i] != kNoBoardItem)
            items.push_back({i, g_SkyZoneBoard.itemKind[i], g_SkyZoneBoard.itemX[i], g_SkyZoneBoard.itemY[i],
                             g_SkyZoneBoard.itemDirection[i]});
    // placed where they start, standing still until the next launch
    EXPECT_EQ(items, (std::vector<std::vector<int>>{{0, 5, 50, 220, 255}, {7, 2, 1034, 1243, 255}}));
    ResetArenaBoards();
}

// Type 90: u8 code, u16 user (code 1 only), u16 from zone, u16 zone, u16 start point.
TEST_F(ZoneChangeMessagesTest, AMembersDungeonEntryIsFollowedFromItsZoneOrLeavesTheParty) {
    User& me = Row(kLocalRow);
    me.partyId = 7;
    me.partyRole = 2;
    g_PartyList.AddUser("acct5", "nick5", kLocalRow);
    // the local zone starts missions and the local user stands in the from zone: it follows
    me.zone = kTarget;
    Send({90, 1, 30, 0, 180, 0, 2, 0, 3, 0});
    EXPECT_EQ(g_pUiState->fadeType, kFadeOut);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 2);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 3);
    EXPECT_EQ(g_ZoneActionFlag, 1);
    EXPECT_TRUE(Sent(59).empty());
    EXPECT_EQ(me.partyId, 7);
    // in a room it refuses to follow: out of the party, the mission zone's list emptied
    DestroyUiState();
    CreateUiState();
    me.roomNumber = 3;
    ZoneUserList(kTarget)->AddUser("acct30", "nick30", 30);
    Send({90, 1, 30, 0, 180, 0, 2, 0, 3, 0});
    EXPECT_EQ(g_pUiState->fadeType, kFadeNone);
    EXPECT_EQ(me.partyId, -1);
    EXPECT_EQ(me.partyRole, 0);
    EXPECT_EQ(g_PartyList.Count(), 0);
    EXPECT_EQ(ZoneUserList(kTarget)->Count(), 0);
    // u8 59, u8 1, u64 serial, u8 1
    ASSERT_EQ(Sent(59).size(), 1u);
    EXPECT_EQ(Sent(59)[0], (std::vector<uint8_t>{59, 1, 8, 7, 6, 5, 4, 3, 2, 1, 1}));
    // a user outside the table: dropped
    me.partyId = 7;
    Send({90, 1, 0x9B, 0x01, 180, 0, 2, 0, 3, 0});
    EXPECT_EQ(me.partyId, 7);
    // code 3 fades and puts the field screen back
    GAME_SUN = kStateFade;
    Send({90, 3, 0, 0, 2, 0, 1, 0});
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 2);
    EXPECT_EQ(Refused(), 0u);
}

// Type 112: u8 code; code 1 u16 party, str name; code 0 u16 party.
TEST_F(ZoneChangeMessagesTest, ThePartyDirectoryListsEachPartyOnce) {
    auto parties = [] {
        std::vector<int> keys;
        for (const UserListEntry& e : g_PartyBoard.Entries()) keys.push_back(e.key);
        return keys;
    };
    Send({112, 1, 0x2C, 0x01, 3, 0, 'o', 'n', 'e'});  // party 300 "one"
    Send({112, 1, 0x2C, 0x01, 3, 0, 't', 'w', 'o'});  // renamed, not listed twice
    EXPECT_EQ(parties(), std::vector<int>{300});
    EXPECT_EQ(g_PartyBoard.PartyName(300), "two");
    Send({112, 1, 0x90, 0x01, 1, 0, 'x'});  // party 400: outside the table
    EXPECT_EQ(parties(), std::vector<int>{300});
    Send({112, 0, 0x2C, 0x01});
    EXPECT_TRUE(parties().empty());
    EXPECT_EQ(Refused(), 0u);
}

// Type 119: u8 code, u32 value.
TEST_F(ZoneChangeMessagesTest, ScenesStartOnlyWithAScenePlayerAndEndInTheField) {
    GAME_SUN = kStateZone;
    Send({119, 1, 0, 0, 0, 0});
    EXPECT_EQ(GAME_SUN, kStateZone);  // nothing would run state 38

    GameData& data = *GameData::Instance();
    data.Held(GameData::kSceneScript) = OwnedHandle(MakeOwned<VisualScene>());
    data.Held(GameData::kSceneTimer) = OwnedHandle(MakeOwned<SceneTimer>());
    GameData::Instance()->GetSceneTimer()->darken = 1;
    Send({119, 1, 0, 0, 0, 0});
    EXPECT_EQ(GAME_SUN, kStateVisualScene);
    EXPECT_TRUE(GameData::Instance()->GetSceneScript()->Running());
    EXPECT_EQ(Row(kLocalRow).sceneState, 1);  // its end is reported from now on
    EXPECT_EQ(GameData::Instance()->GetSceneTimer()->darken, 0);

    GameData::Instance()->GetSceneTimer()->darken = 1;
    Send({119, 0, 3, 0, 0, 0});
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Row(kLocalRow).sceneState, 0);
    EXPECT_EQ(GameData::Instance()->GetSceneTimer()->darken, 0);
    EXPECT_EQ(Refused(), 0u);
    data.Held(GameData::kSceneScript) = OwnedHandle();
    data.Held(GameData::kSceneTimer) = OwnedHandle();
}

}  // namespace
