/*
 * Feeds hand-written server messages to the client's dispatcher and checks what they leave in the
 * user rows, chat logs, popup menus, system messages and global game state. A list's first byte is
 * the message type and, for several types, the second is the kind; numbers follow with the low
 * byte first. The fixture lends a small zone table, records spawned effects and starts in the zone
 * state, and tests switch GAME_SUN because a message can act differently by state. Starting values
 * often differ from the expected ones, so that a field left alone is told apart from a written
 * one.
 */
#include <gtest/gtest.h>

#include "GradeMarkProbe.h"
#include "MatchFixture.h"
#include "fight/Damage.h"
#include "fight/HitMessages.h"
#include "hud/HudSprites.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "items/SkillList.h"
#include "player/LevelTable.h"
#include "player/PlayerSeams.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian fields, written out by hand in the tests' byte lists.
Bytes Le(uint64_t v, int bytes) {
    // Le(300, 2) gives 0x2C, 0x01, since 300 is 0x012C. The count must not pass 8: a shift of a
    // 64-bit value by 64 or more is undefined.
    Bytes out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr int kVillage = 0, kMission = 100, kBossStage = 101;

// The local row 0 and row 12 stand in the village, in no room; zone 100 is a
// mission zone and zone 101 a field of mission type 3. The level table is the
// game's: levels begin at 0, 800, 1800 and 2997 experience.
class UserStatsMessagesTest : public MatchTest {
protected:
    // The base fixture goes first, because the rows, state and seams set below build on it.
    void SetUp() override {
        MatchTest::SetUp();
        // The table is global and outlives a test, so only the first test that finds it empty
        // builds it.
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n*MISSION_TYPE 1\n}\n");
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 100\n*MISSIONZONE 1\n}\n");
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 101\n*MISSION_TYPE 3\n}\n");
        // The code under test gets a pointer to this fixture's own table, which TearDown must take
        // back before the member is destroyed.
        LendZoneTable(&zones_);
        g_RoomNumber = -1;
        for (int row : {0, kOther}) {
            Users()[row].roomNumber = -1;
            Users()[row].zone = kVillage;
            Users()[row].accountId = row ? "rival-id" : "me-id";
        }
        ResetPopupMenus();
        CreateUiState();
        // Raised for every test, so that a skill reply can be seen to clear it.
        g_SkillRequestPending = 1;
        // The list is static and would otherwise carry effects over from the test before.
        effects_.clear();
        seams_.Put(g_PlayerSeams.SpawnUserEffect,
                   [](int row, int kind, int x, int y) { effects_.push_back({row, kind, x, y}); });
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        ResetPopupMenus();
        DestroyUiState();
        // Taken back while zones_ still exists; the global pointer would dangle once the fixture
        // object is gone.
        LendZoneTable(nullptr);
        SetQuitFlag(false);
        g_SkillRequestPending = 0;
        MatchTest::TearDown();
    }
    static size_t SystemMessages() { return GetSystemMessageList().Count(); }
    // An empty list gives an empty string, so a missing message shows up as a failed comparison
    // and not as a null read.
    static std::string FirstSystemMessage() {
        const SystemMessage* m = GetSystemMessageList().First();
        return m ? m->text : std::string();
    }

    ZoneTable zones_;
    // Static because the function put in the seam captures nothing and so cannot reach a member of
    // the fixture.
    inline static std::vector<std::vector<int>> effects_;
};

TEST_F(UserStatsMessagesTest, AGainRecomputesTheLevelOnlyForExperienceAndSaysWhatRose) {
    struct Case {
        uint64_t exp;
        int16_t expGain, moneyGain;
        int level;  // from 9
        const char* line;
    };
    // Level 9 fits none of these totals, so it survives only where the level is not recomputed:
    // 2997 experience with a gain of 0 keeps 9, while the same total with a gain of 1 gives 4. 799
    // and 800 lie on either side of the start of level 2. A gain of zero or below is left out of
    // the line, as the money gain of -3 shows, and with no gain at all there is no line.
    const Case cases[] = {
        {799, 5, 0, 1, "경험치 5 이 상승했습니다"},
        {800, 5, 7, 2, "경험치 5,  투보 7 이 상승했습니다"},
        {1800, 1, -3, 3, "경험치 1 이 상승했습니다"},
        {2997, 0, 5, 9, "투보 5 이 상승했습니다"},
        {2997, 1, 0, 4, "경험치 1 이 상승했습니다"},
        {800, 0, 0, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        ClearAllChatLogs();
        Users()[0].level = 9;
        // The two 8-byte fields are new totals, stored as they come and not added to the row; the
        // 2-byte gains only steer the level and the chat line. The money total needs more than 32
        // bits, so a narrower read would show. The casts keep a negative gain's two bytes: -3 is
        // sent as 0xFD, 0xFF.
        Dispatch(Cat({{68}, Le(c.exp, 8), Le(123456789012ull, 8), Le(static_cast<uint16_t>(c.expGain), 2),
                      Le(static_cast<uint16_t>(c.moneyGain), 2)}));
        EXPECT_EQ(Users()[0].exp, static_cast<int64_t>(c.exp));
        EXPECT_EQ(Users()[0].money, 123456789012);
        EXPECT_EQ(Users()[0].level, c.level);
        EXPECT_EQ(LogTexts(ChatLogId::kField),
                  c.line ? std::vector<std::string>{K(c.line)} : std::vector<std::string>{});
    }
}

TEST_F(UserStatsMessagesTest, TheRoomResultStoresItsValuesAndLeavesTheLevel) {
    // By the level table 2997 experience would be level 4, so a 7 that lasts proves that this
    // message does not recompute the level.
    Users()[kOther].level = 7;
    // row 12; earned 300, bonus 20, currency 45, fourth -2; exp 2997; money 1000; 3 wins, 4 losses
    Dispatch({78, 12, 0, 0x2C, 0x01, 20, 0, 45, 0, 0xFE, 0xFF, 0xB5, 0x0B, 0, 0, 0, 0, 0, 0,
              0xE8, 0x03, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    const User& u = Users()[kOther];
    EXPECT_EQ(u.resultExp, 300);
    EXPECT_EQ(u.resultExpBonus, 20);
    EXPECT_EQ(u.resultPoints, 45);
    EXPECT_EQ(u.resultPointsBonus, -2);
    EXPECT_EQ(u.exp, 2997);
    EXPECT_EQ(u.money, 1000);
    EXPECT_EQ(u.wins, 3);
    EXPECT_EQ(u.losses, 4);
    EXPECT_EQ(u.level, 7);
    // a row past the table is dropped
    Dispatch({78, 0x9B, 0x01, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
              1, 0, 0, 0, 1, 0, 0, 0});
    // The row sent was 0x019B, or 411. Dropping it is not counted as a message that could not be
    // decoded.
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

TEST_F(UserStatsMessagesTest, TheLocalLevelUpGivesSkillPointsAndTheNoticeOutsideMissions) {
    struct Case {
        int zone;
        bool notice;
    };
    // The two mission zones differ in their records: 100 is one by its MISSIONZONE flag, 101 by
    // its mission type 3. Each must hold back the notice by itself.
    for (const Case c : {Case{kVillage, true}, Case{kMission, false}, Case{kBossStage, false}}) {
        SCOPED_TRACE(c.zone);
        // Menu and messages are cleared for each case, or the village's notice would still be
        // there when the mission zones are checked.
        ResetPopupMenus();
        GetSystemMessageList().Clear();
        Users()[0].zone = static_cast<int16_t>(c.zone);
        // Low enough that the refill to the maximum shows.
        Users()[0].hp = 10;
        // row 0, 7 free points, exp 1800, one ignored byte
        Dispatch({96, 0, 0, 7, 0, 0, 0, 0x08, 0x07, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Users()[0].exp, 1800);
        EXPECT_EQ(Users()[0].level, 3);
        EXPECT_EQ(Users()[0].skills.GetFreePoints(), 7);
        EXPECT_EQ(Users()[0].hp, Users()[0].GetMaxHp());
        // Only the notice depends on the zone; the level, the free points and the refill above
        // come in all three cases.
        EXPECT_EQ(IsMenuOpen(55), c.notice);
        EXPECT_EQ(SystemMessages(), c.notice ? 2u : 0u);
        if (c.notice) {
            EXPECT_EQ(FirstSystemMessage(), K("스킬포인트가 지급되었습니다"));
        }
    }
}

TEST_F(UserStatsMessagesTest, AnotherUsersLevelUpIsToldOnlyToItsZone) {
    const Bytes levelUp = {96, 12, 0, 7, 0, 0, 0, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 0};  // exp 800
    // Any active monster change will do here; it is what keeps the HP at 10 below, where the local
    // level-up refilled it.
    Users()[kOther].monsterChange.SetId(3);
    Users()[kOther].hp = 10;
    Dispatch(levelUp);
    EXPECT_EQ(Users()[kOther].level, 2);
    EXPECT_EQ(Users()[kOther].hp, 10);  // a monster keeps its HP
    // The message carries 7 free points, but they are not given to another user's row.
    EXPECT_EQ(Users()[kOther].skills.GetFreePoints(), 0);
    EXPECT_EQ(SystemMessages(), 0u);  // not in the local zone's list

    // Membership of the local zone's list decides whether the message is shown, not the row's zone
    // field, which was the village all along.
    ZoneUserList(kVillage)->AddUser("rival-id", "rival", kOther);
    Dispatch(levelUp);
    EXPECT_EQ(FirstSystemMessage(), K("rival님의 레벨이 상승했습니다"));

    GetSystemMessageList().Clear();
    GAME_SUN = kStateWaitingRoom;
    // Reset so that the 2 below must come from this third message: outside the zone state the
    // level is still taken, and only the message is left out.
    Users()[kOther].level = 0;
    Dispatch(levelUp);
    EXPECT_EQ(Users()[kOther].level, 2);
    EXPECT_EQ(SystemMessages(), 0u);
}

TEST_F(UserStatsMessagesTest, OnTheResultScreenTheLevelUpPictureStarts) {
    GAME_SUN = kStateMatchResult;
    // Row 0 stands in the village, where the zone state would open menu 55; on the result screen
    // the picture takes its place.
    Dispatch({96, 0, 0, 0, 0, 0, 0, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g_pUiState->bannerPictureActive, 1);
    EXPECT_FALSE(IsMenuOpen(55));
}

TEST_F(UserStatsMessagesTest, SkillLevelRepliesEndThePendingRaise) {
    // A second byte of 0 brings no skill, yet it must still end the wait, or the pending flag
    // would stay up.
    Dispatch({98, 0});
    EXPECT_EQ(g_SkillRequestPending, 0);
    EXPECT_EQ(Users()[0].skills.Count(), 0u);

    // another user's raise leaves the local request pending
    g_SkillRequestPending = 1;
    // After the row come the skill's two numbers (3, 5), its new level 9 and the free points left
    // as four bytes, 40.
    Dispatch({98, 1, 12, 0, 3, 5, 9, 40, 0, 0, 0});
    EXPECT_EQ(g_SkillRequestPending, 1);
    EXPECT_EQ(Users()[kOther].skills.GetLevel(3, 5), 9);
    EXPECT_EQ(Users()[kOther].skills.GetFreePoints(), 40);

    Dispatch({98, 1, 0, 0, 3, 5, 9, 2, 0, 0, 0});
    // The second raise of the same skill replaces its level: the count stays 1, and the free
    // points are the message's 1, not a sum.
    Dispatch({98, 1, 0, 0, 3, 5, 10, 1, 0, 0, 0});
    EXPECT_EQ(g_SkillRequestPending, 0);
    EXPECT_EQ(Users()[0].skills.GetLevel(3, 5), 10);
    EXPECT_EQ(Users()[0].skills.Count(), 1u);
    EXPECT_EQ(Users()[0].skills.GetFreePoints(), 1);

    // row 400 is no player of the place
    Dispatch({98, 1, 0x90, 0x01, 3, 5, 9, 2, 0, 0, 0});
    // 0x0190 is 400. The user table does have this row, so it can be read here to show that
    // nothing was written.
    EXPECT_EQ(Users()[400].skills.Count(), 0u);
}

TEST_F(UserStatsMessagesTest, AKickFromTheRoomLeavesForTheArcadeMenuOnlyFromARoom) {
    int lobbies = 0;
    // The seam's function captures nothing, so it reaches the local count through this static
    // pointer, which is set anew on each run.
    static int* counter = nullptr;
    counter = &lobbies;
    seams_.Put(g_WorldSeams.EnterRoomLobby, [] { ++*counter; });
    for (int state : {kStateZone, kStateRoomLobby}) {
        GAME_SUN = state;
        Dispatch({99, 0});
        EXPECT_EQ(GAME_SUN, state);
    }
    EXPECT_EQ(lobbies, 0);
    // Both of these states are inside a room, so each kick enters the lobby once and ends in the
    // arcade menu.
    for (int state : {kStateWaitingRoom, kStateMatch}) {
        GAME_SUN = state;
        Dispatch({99, 0});
        EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    }
    EXPECT_EQ(lobbies, 2);
    g_SingleModeSprite.Release();
    SetQuitFlag(false);  // the arcade menu's sheet is missing here
    // The flag was cleared just before, so the exit seen below comes from this message and not
    // from the menus entered above.
    Dispatch({99, 1});
    EXPECT_TRUE(g_bGameExit);
}

TEST_F(UserStatsMessagesTest, AccountTotalsAndTheEndOfAMonsterChange) {
    // The total arrives without a gain, and the level is recomputed from it all the same: 0x0BB5
    // is 2997, where level 4 begins.
    Dispatch({99, 3, 0xB5, 0x0B, 0, 0, 0, 0, 0, 0});  // exp 2997
    EXPECT_EQ(Users()[0].exp, 2997);
    EXPECT_EQ(Users()[0].level, 4);
    Dispatch({99, 4, 0x40, 0x42, 0x0F, 0, 0, 0, 0, 0});  // 1,000,000
    EXPECT_EQ(Users()[0].money, 1000000);

    User& u = Users()[kOther];
    u.x = 300;
    u.y = 400;
    Dispatch({99, 6, 12, 0, 7, 0, 0, 0});
    EXPECT_EQ(u.monsterChange.GetId(), 7);
    EXPECT_TRUE(effects_.empty());
    // Four 0xFF bytes are -1, which ends the change. Only the end spawns an effect, number 139 at
    // the user's position; taking on id 7 above spawned none.
    Dispatch({99, 6, 12, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(u.monsterChange.IsActive());
    EXPECT_EQ(effects_, (std::vector<std::vector<int>>{{kOther, 139, 300, 400}}));
    // ids past the monster-change records and rows past the table are dropped
    Dispatch({99, 6, 12, 0, 200, 0, 0, 0});
    Dispatch({99, 6, 0x9B, 0x01, 7, 0, 0, 0});
    EXPECT_FALSE(u.monsterChange.IsActive());
    // a zone past the table, or one without a record, is not entered
    Dispatch({99, 8, 0xAB, 0x02, 0, 0});
    // 0x02AB above is 683, past the table; 5 is within it, but the fixture's table has records for
    // 0, 100 and 101 only.
    Dispatch({99, 9, 5, 0, 0, 0});
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

TEST_F(UserStatsMessagesTest, StatsOfACharacterAndItsAttackPowers) {
    GAME_SUN = kStateChannelSelect;
    // row 12, type 3, HP 1500, KI 300, punch 40, kick 41, defence -2, slot 2
    Dispatch({31, 1, 12, 0, 3, 0xDC, 0x05, 0x2C, 0x01, 40, 0, 41, 0, 0xFE, 0xFF, 2});
    User& u = Users()[kOther];
    EXPECT_EQ(u.characterType, 3);
    EXPECT_EQ((std::vector<int>{u.baseHp, u.baseKi, u.basePunch, u.baseKick, u.baseDefence}),
              (std::vector<int>{1500, 300, 40, 41, -2}));
    // type 26 names no fighter
    Dispatch({31, 1, 12, 0, 26, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    EXPECT_EQ(u.characterType, 3);

    GAME_SUN = kStateRoomLobby;
    u.hp = 5;
    Bytes powers = {31, 3, 12, 0};
    // Each power is four bytes holding its own position, 1 to 9, so two swapped fields would show.
    // Positions 4 to 8 fill the five skill attacks.
    for (uint8_t p = 1; p <= 9; ++p) powers.insert(powers.end(), {p, 0, 0, 0});
    Dispatch(powers);
    EXPECT_EQ((std::vector<int>{u.handAttack, u.footAttack, u.defence, u.skillAttacks[0], u.skillAttacks[4],
                                u.specialAttack}),
              (std::vector<int>{1, 2, 3, 4, 8, 9}));
    // New powers also refill the HP, which was set to 5.
    EXPECT_EQ(u.hp, u.GetMaxHp());
}

TEST_F(UserStatsMessagesTest, ACharacterChangeBringsItsCardGradeToTheGradeMark) {
    GradeMarkProbe marks;
    auto markFrame = [&] { return marks.Frame(kOther); };
    User& u = Users()[kOther];
    u.present = u.visible = 1;
    // The type is 3 before and after both messages, so only the grade in the last byte can move
    // the mark's frame.
    u.characterType = 3;
    u.cardGrade = 5;
    ASSERT_EQ(markFrame(), 0);  // grade 5's first frame

    // row 12 becomes type 3 with a grade-7 card: the mark follows
    Dispatch({31, 1, 12, 0, 3, 0xDC, 0x05, 0x2C, 0x01, 40, 0, 41, 0, 0xFE, 0xFF, 7});
    EXPECT_EQ(u.cardGrade, 7);
    EXPECT_EQ(markFrame(), 10);  // grade 7's first frame
    // grade 0: no mark
    Dispatch({31, 1, 12, 0, 3, 0xDC, 0x05, 0x2C, 0x01, 40, 0, 41, 0, 0xFE, 0xFF, 0});
    EXPECT_EQ(markFrame(), -1);
}

TEST_F(UserStatsMessagesTest, TheBeastFormFadesInOnlyBelowY80) {
    struct Case {
        int type;
        int y;
        bool changes, effect, fades;
    };
    const Case cases[] = {
        {10, 80, true, false, false}, {10, 81, true, true, true}, {22, 81, true, false, true}, {5, 200, false, false, false}};
    for (const Case& c : cases) {
        // Type and height make one number per case: 10080 and 10081 differ only in the height.
        SCOPED_TRACE(c.type * 1000 + c.y);
        effects_.clear();
        User& u = Users()[kOther];
        u.characterType = static_cast<int8_t>(c.type);
        u.beastForm = 0;
        u.x = 50;
        u.y = static_cast<int16_t>(c.y);
        u.visible = 1;
        u.respawnCounter = 200;
        Dispatch({31, 2, 12, 0, 1});
        EXPECT_EQ(u.beastForm, c.changes ? 1 : 0);
        EXPECT_EQ(effects_.size(), c.effect ? 1u : 0u);
        if (c.effect) {
            EXPECT_EQ(effects_[0], (std::vector<int>{kOther, 142, 50, c.y}));
        }
        // A fade hides the user and sets the counter to 25. Type 22 fades without an effect, so
        // the two are decided apart; at y 80 the form changes with neither, and type 5 does not
        // change at all.
        EXPECT_EQ(u.visible, c.fades ? 0 : 1);
        EXPECT_EQ(u.respawnCounter, c.fades ? 25 : 200);
    }
}

TEST_F(UserStatsMessagesTest, AKnockOutAndARevival) {
    User& u = Users()[kOther];
    u.hp = 900;
    Dispatch({89, 1, 12, 0, 0x2C, 0x01, 0x58, 0x02});  // at (300, 600)
    EXPECT_EQ(u.hp, 0);
    EXPECT_EQ((std::vector<int>{u.x, u.y, u.motion, u.verticalImpulse, u.verticalImpulseCounter, u.actionState,
                                u.hitReaction}),
              (std::vector<int>{300, 600, 16, 8, 0, kActHurt, kReactKnockBack}));
    EXPECT_EQ(LogTexts(ChatLogId::kField), (std::vector<std::string>{K("rival님이 KO당했습니다")}));

    u.visible = 0;
    u.respawnCounter = 25;
    // Both rows are hidden beforehand to show which one the message brings back into view: the
    // local row 0, with its counter at 200. Row 12 gets HP and a position but stays hidden at 25.
    Users()[0].visible = 0;
    Dispatch({89, 2, 12, 0, 9, 9, 9, 9, 0x64, 0, 0xC8, 0});  // at (100, 200)
    EXPECT_EQ(u.hp, 500);
    EXPECT_EQ((std::vector<int>{u.x, u.y, u.visible, u.respawnCounter}), (std::vector<int>{100, 200, 0, 25}));
    EXPECT_EQ(Users()[0].visible, 1);
    EXPECT_EQ(Users()[0].respawnCounter, 200);
}

TEST_F(UserStatsMessagesTest, TheArmedCounterEffect) {
    Dispatch({76, 12, 0, 3});
    EXPECT_EQ(Users()[kOther].timedItemActive, 3);
    Dispatch({76, 0x9B, 0x01, 3});
    Dispatch({76, 12, 0, 0});
    EXPECT_EQ(Users()[kOther].timedItemActive, 0);
    // armed on the local player, the next hit goes back to its attacker as
    // message 41 and disarms it
    const size_t before = recorder_.PeerMessages().size();
    Dispatch({76, 0, 0, 1});
    // The row that is hit comes first and its attacker second, so the peer message is expected to
    // name row 12.
    ApplyPlayerHit(Users()[0], Users()[kOther], 1);
    const auto peer = recorder_.PeerMessages();
    ASSERT_EQ(peer.size(), before + 1);
    EXPECT_EQ(peer.back().opcode, kPeerCounterEffect);
    EXPECT_EQ(peer.back().userIndex, kOther);
    EXPECT_EQ(Users()[0].timedItemActive, 0);
}

}  // namespace
