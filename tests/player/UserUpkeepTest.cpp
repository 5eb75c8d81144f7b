/*
 * Drives the regular upkeep of user rows: ailments, hit stop, chat balloons, beast form requests,
 * KI, hit sparks and the bird. The fixture puts local row 3 and another row 4 in the same plain
 * state, because several rules treat the player's own row differently. Time moves when a test
 * advances the manual clock, sends are recorded, and some outgoing calls are replaced by seams
 * that write to globals. An unanswered form request blocks the next one, so tests either clear the
 * pending mark or wait for the time-out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/SavedPlace.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "player/UserStats.h"
#include "player/UserUpkeep.h"
#include "support/ManualClock.h"
#include "ui/PopupMenu.h"
#include "core/CoreSeams.h"
#include "support/SeamOverride.h"
#include "ui/UiState.h"

namespace {

// These are globals because the seam lambdas capture nothing and cannot reach the fixture's
// members.
int g_hpSends = 0;
int g_sparkX = 0, g_sparkY = 0, g_sparkEffect = 0;
int g_afterimages = 0;

// The local row 3 of type 0, standing in the field.
class UserUpkeepTest : public ::testing::Test {
protected:
    static constexpr int kLocal = 3;
    static constexpr int kOther = 4;

    SeamOverrides seams;
    SendRecorder sent_;
    // Clearing removes nothing from the recorder; this index marks where the part of the list
    // still of interest begins.
    size_t formsCleared_ = 0;

    // The form requests (23) sent since the last clear: {type, sub, value}.
    std::vector<std::vector<int>> FormRequests() const {
        std::vector<std::vector<int>> asks;
        const std::vector<SentRequest> all = sent_.Requests();
        for (size_t i = formsCleared_; i < all.size(); ++i) {
            const std::vector<uint8_t>& b = all[i].body;
            // The body is {23, sub, type, value}, so type and sub change places on the way out:
            // 23, 2, 10, 1 becomes {10, 2, 1}.
            if (b.size() == 4 && b[0] == 23) asks.push_back({b[2], b[1], b[3]});
        }
        return asks;
    }
    void ClearFormRequests() { formsCleared_ = sent_.Requests().size(); }
    void SetUp() override {
        CreateUserRows();
        users_ = GameData::Instance()->GetUsers();
        GAME_SUN = kStateZone;
        g_localUserIndex = kLocal;
        g_hpSends = 0;
        g_afterimages = 0;
        ClearFormRequests();
        g_BeastFormChangePending = 0;
        seams.Put(g_PlayerSeams.SendUserHp, [](int) { ++g_hpSends; });
        seams.Put(g_PlayerSeams.AddAfterimage, [](AfterimageTrail&, const Afterimage&) { ++g_afterimages; });
        SetGameServerLoggedIn(true);
        for (int row : {kLocal, kOther}) {
            User& u = users_[row];
            u.present = 1;
            u.characterType = 0;
            u.zone = 0;
            u.hp = 1559;
            u.actionState = 0;
            u.actionId = 255;
            u.beastForm = 0;
            u.mobileId = -1;
            u.monsterChange.SetId(-1);
            u.poisoned = u.cold = 0;
            u.poisonTicks = 0;
            u.ailmentTint = 0;
            u.ailmentTintRising = 1;
            u.timedItemActive = 0;
            u.bigBalloon = 0;
            u.afterimageCounter = 0;
        }
    }
    void TearDown() override {
        g_BeastFormChangePending = 0;
        SetGameServerLoggedIn(false);
    }
    User& Local() { return users_[kLocal]; }
    User& Other() { return users_[kOther]; }

    ManualClock clock_;
    User* users_ = nullptr;
    SavedPlace saved_;
};

TEST_F(UserUpkeepTest, PoisonTakesTwentyTicksFromTheLocalRowOnly) {
    // a monster-changed row keeps HP above the plain maximum, so all 20 ticks show
    Local().monsterChange.SetId(2);
    Local().hp = 5000;
    for (User* u : {&Local(), &Other()}) {
        u->poisoned = 1;
        u->poisonLastTick = clock_.now;
    }
    // 1500 steps of 20 ms make 30 seconds, enough for all 20 ticks. A tick costs the local row 100
    // HP and sends once, so 5000 falls to 3000. The other row's poison also runs out, but its HP
    // does not change here.
    for (int step = 0; step < 30 * 50; ++step) {
        clock_.Advance(20);
        Local().UpdateAilments();
        Other().UpdateAilments();
    }
    EXPECT_EQ(Local().hp, 3000);
    EXPECT_EQ(g_hpSends, 20);
    EXPECT_EQ(Local().poisoned, 0);
    EXPECT_EQ(Other().hp, 1559);
    EXPECT_EQ(Other().poisoned, 0);
}

TEST_F(UserUpkeepTest, PoisonOnAnotherRowPulsesTheTint) {
    Other().poisoned = 1;
    Other().poisonLastTick = clock_.now;
    std::vector<int> tints;
    // The clock stands still, so the tint moves by 8 per call, not by time. At the top it turns
    // round, and call 33 gives 255 - 8 = 247.
    for (int i = 0; i < 34; ++i) {
        Other().UpdateAilments();
        tints.push_back(Other().ailmentTint);
    }
    EXPECT_EQ(tints[0], 8);
    EXPECT_EQ(tints[31], 255);  // 32 x 8 = 256 is held to 255, then it falls
    EXPECT_EQ(tints[32], 247);
    EXPECT_EQ(Other().hp, 1559);
}

TEST_F(UserUpkeepTest, ColdAndStunEndAfterTenSeconds) {
    Local().cold = 1;
    Local().coldStart = clock_.now;
    Local().actionState = 17;
    g_localStunStart = clock_.now;
    Other().actionState = 17;
    // One millisecond short of ten seconds keeps both ailments; the next millisecond ends them, so
    // the limit itself counts as over.
    clock_.Advance(9999);
    Local().UpdateAilments();
    EXPECT_EQ(Local().cold, 1);
    EXPECT_EQ(Local().actionState, kActStunned);
    clock_.Advance(1);
    Local().UpdateAilments();
    Other().UpdateEffects();
    EXPECT_EQ(Local().cold, 0);
    EXPECT_EQ(Local().actionState, kActStand);
    EXPECT_EQ(Local().actionId, kActionNone);
    EXPECT_EQ(Other().actionState, kActStunned);  // each client ends only its own stun
}

TEST_F(UserUpkeepTest, HitStopKeepsTheFirstSavedState) {
    Local().actionState = 4;
    Local().hitStopTaken = 0;
    StartUserHitStop(kLocal);
    EXPECT_EQ(Local().actionState, kActHitStop);
    // The flag goes back to 0 so that the second call differs from the first in the action state
    // alone. That call must not save kActHitStop over the 4, or the state from before the hit
    // would be lost.
    Local().hitStopTaken = 0;
    StartUserHitStop(kLocal);
    EXPECT_EQ(Local().savedActionState, 4);
    StartUserHitStop(400);  // outside the place: nothing, no crash
    StartUserHitStop(-1);
}

TEST_F(UserUpkeepTest, BalloonWrapsOnCharacterBoundaries) {
    // The bytes and the letters are separate literals because b and c are hex digits and would be
    // read as part of the \xa1 escape.
    const std::string lead30 = std::string(30, 'a') + "\xb0\xa1" + "bc";  // a Korean character at bytes 31..32
    // A line holds 31 bytes in the field and 25 in the waiting room, and text past the third line
    // is dropped: of 100 letters 75 stay. A two-byte character that would cross the edge moves
    // down whole, so after 26 letters two such characters fit, 30 bytes in all. The percent sign
    // must come out as typed, not be taken for a format.
    struct Case {
        int state;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {kStateZone, std::string(31, 'x'), {std::string(31, 'x'), "", ""}},
        {kStateZone, std::string(32, 'x'), {std::string(31, 'x'), "x", ""}},
        {kStateWaitingRoom, std::string(100, 'y'), {std::string(25, 'y'), std::string(25, 'y'), std::string(25, 'y')}},
        {kStateZone, lead30, {std::string(30, 'a'), "\xb0\xa1" "bc", ""}},
        {kStateZone, "100%", {"100%", "", ""}},
        // lines of double-byte characters end early instead of splitting one
        {kStateZone, std::string(26, 'z') + std::string(102, '\xb0'),
         {std::string(26, 'z') + std::string(4, '\xb0'), std::string(30, '\xb0'), std::string(30, '\xb0')}},
    };
    for (const Case& c : cases) {
        GAME_SUN = c.state;
        Other().SetChatBalloon(c.text.c_str(), 150);
        EXPECT_EQ(Other().balloonTime, 150);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::string(Other().balloonLines[i]), c.lines[i]) << c.text << " " << i;
    }
}

TEST_F(UserUpkeepTest, BalloonRulesOfPlaceAndSize) {
    Other().bigBalloon = 1;
    Other().SetChatBalloon("hi", 100);
    EXPECT_EQ(Other().balloonTime, 700);
    Other().bigBalloon = 0;
    Local().zone = 1;  // the local player in the tournament: nothing at all
    Other().SetChatBalloon("later", 50);
    EXPECT_EQ(Other().balloonTime, 700);
    EXPECT_STREQ(Other().balloonLines[0], "hi");
}

TEST_F(UserUpkeepTest, EveryThirdAfterimageCallLeavesOne) {
    // The counter goes 1, 2 and back to 0, and an afterimage is left on the wrap, so six calls
    // leave two.
    for (int i = 0; i < 6; ++i) Local().LeaveAfterimage(0xFFFF, 10);
    EXPECT_EQ(g_afterimages, 2);
    EXPECT_EQ(Local().afterimageCounter, 0);
}

TEST_F(UserUpkeepTest, BeastFormAskedBelowTheIntegerHalf) {
    Local().characterType = kFighterSarb;
    // The half is 1559 / 2 = 779 in integers and HP must be strictly below it, so 778 asks and 779
    // does not.
    struct Case {
        int hp;
        bool asks;
    } cases[] = {{778, true}, {779, false}, {780, false}};
    for (const Case& c : cases) {
        ClearFormRequests();
        g_BeastFormChangePending = 0;
        Local().hp = c.hp;
        Local().UpdateBeastFormByHp();
        EXPECT_EQ(FormRequests().size(), c.asks ? 1u : 0u) << c.hp;
        if (c.asks) {
            EXPECT_EQ(FormRequests()[0], (std::vector<int>{kFighterSarb, 2, 1}));
        }
    }
}

TEST_F(UserUpkeepTest, BeastFormRequestWaitsThenTimesOut) {
    Local().characterType = kFighterSarb;
    Local().hp = 100;
    Local().UpdateBeastFormByHp();
    ASSERT_EQ(FormRequests().size(), 1u);
    // no answer yet: nothing is asked again
    clock_.Advance(kFormChangeTimeoutMs - 1);
    Local().UpdateBeastFormByHp();
    EXPECT_EQ(FormRequests().size(), 1u);
    // a lost answer stops blocking after the time-out
    clock_.Advance(1);
    Local().UpdateBeastFormByHp();
    EXPECT_EQ(FormRequests().size(), 2u);
}

TEST_F(UserUpkeepTest, BeastFormLeftAtFullHpAndNotAskedElsewhere) {
    Local().characterType = kFighterSarb;
    Local().beastForm = 1;
    Local().hp = 1559;
    Local().UpdateBeastFormByHp();
    ASSERT_EQ(FormRequests().size(), 1u);
    // The last value is the form wanted: 0 to leave it here, 1 to enter it when HP is low.
    EXPECT_EQ(FormRequests()[0][2], 0);
    ClearFormRequests();
    g_BeastFormChangePending = 0;
    Local().beastForm = 0;
    Local().hp = 100;
    // At 100 HP a request would otherwise go out, so each silence has one cause: the team battle
    // zone, then action state 6, then a mobile. The first two are undone before the next is tried.
    Local().zone = kTeamBattleZone;
    Local().UpdateBeastFormByHp();
    Local().zone = 0;
    Local().actionState = 6;
    Local().UpdateBeastFormByHp();
    Local().actionState = 0;
    Local().mobileId = 3;
    Local().UpdateBeastFormByHp();
    EXPECT_TRUE(FormRequests().empty());
}

TEST_F(UserUpkeepTest, FormTimerRunsOnlyInBeastForm) {
    Local().characterType = kFighterSarbUp01;
    Local().beastForm = 1;
    Local().SetFormTimer(3);
    EXPECT_TRUE(Local().IsFormTimerRunning());
    Local().CountFormTimer();
    EXPECT_EQ(Local().formTimer, 2);
    Local().CountFormTimer();
    Local().CountFormTimer();
    EXPECT_EQ(Local().formTimer, 0);
    Local().beastForm = 0;
    Local().SetFormTimer(5);
    EXPECT_FALSE(Local().IsFormTimerRunning());
    EXPECT_EQ(Local().formTimer, 0);
}

TEST_F(UserUpkeepTest, SkillKi) {
    Game game;
    Game* saved = g_pGame;
    // The KI functions work on g_pGame, so it points to a local Game here and must get its old
    // value back before that object is destroyed.
    g_pGame = &game;
    SeamOverride maxKi(g_CoreSeams.LocalMaxKi, &LocalMaxKi);
    Local().baseKi = 0;  // maximum KI 151
    GAME_SUN = kStateItemShop;
    GainSkillKi(30);
    EXPECT_EQ(game.GetKi(), 30);
    EXPECT_FALSE(TrySpendKi(31));
    EXPECT_TRUE(TrySpendKi(30));
    EXPECT_EQ(game.GetKi(), 0);
    GAME_SUN = kStateMatch;  // a fourteenth of the maximum whatever is asked
    // The 500 asked for plays no part: 151 / 14 is 10 in integers.
    GainSkillKi(500);
    EXPECT_EQ(game.GetKi(), 151 / 14);
    game.inputDisabled = 1;
    GainSkillKi(5);
    EXPECT_EQ(game.GetKi(), 151 / 14);
    GAME_SUN = kStateItemShop;
    game.inputDisabled = 0;
    GainSkillKi(1000);
    EXPECT_EQ(game.GetKi(), 151);  // held to the local maximum
    g_pGame = saved;
}

TEST_F(UserUpkeepTest, HitSparksLandOnTheBody) {
    SeamOverride fakeSpawnHitSparkEffect(g_PlayerSeams.SpawnHitSparkEffect, [](int effect, int, int x, int y, int) {
        g_sparkEffect = effect;
        g_sparkX = x;
        g_sparkY = y;
    });
    Other().x = 500;
    Other().y = 400;
    Other().bodyWidth = 50;
    Other().bodyHeight = 80;
    // The position may differ from call to call, so many runs check the bounds. A plain row
    // spreads sparks 32 to each side of x and 70 up from y; a monster-changed one reaches 50 to
    // each side and 80 up, matching its bodyWidth and bodyHeight.
    for (int i = 0; i < 200; ++i) {
        Other().SpawnHitSpark(2);
        EXPECT_EQ(g_sparkEffect, 134);
        EXPECT_TRUE(g_sparkX >= 468 && g_sparkX < 532 && g_sparkY >= 330 && g_sparkY < 400) << g_sparkX << "," << g_sparkY;
        Other().monsterChange.SetId(1);
        Other().SpawnHitSpark(0);
        EXPECT_TRUE(g_sparkX >= 450 && g_sparkX < 550 && g_sparkY >= 320 && g_sparkY < 400) << g_sparkX << "," << g_sparkY;
        Other().monsterChange.SetId(-1);
    }
}

TEST_F(UserUpkeepTest, BirdFollowsItsSarb) {
    User& u = Other();
    u.characterType = kFighterSarb;
    u.x = 1000;
    u.y = 500;
    u.bodyHeight = 90;
    u.facing = kFacingRight;
    u.moveSpeed = 9;
    u.birdX = 0;  // too far: placed over the head first
    u.birdY = 0;
    // From 1000 pixels away the bird is put in place at once instead of flying there: 70 above the
    // head, at y = 340.
    u.UpdateBirdCompanion();
    EXPECT_EQ(u.birdX, 1000);
    EXPECT_EQ(u.birdY, 500 - 90 - 70);
    EXPECT_EQ(u.birdMoving, 0);
    u.x = 1100;  // walking away to the right
    u.actionState = 1;
    u.UpdateBirdCompanion();
    // The step is 5 while the fighter's speed is 9, but 3 when that speed is 3, so the bird does
    // not outrun a slow fighter.
    EXPECT_EQ(u.birdX, 1005);
    EXPECT_EQ(u.birdFacing, kFacingRight);
    EXPECT_EQ(u.birdMoving, 1);
    u.moveSpeed = 3;  // a slow fighter slows the bird
    u.UpdateBirdCompanion();
    EXPECT_EQ(u.birdX, 1008);
    u.beastForm = 1;  // the beast has no bird
    u.UpdateBirdCompanion();
    EXPECT_EQ(u.birdX, 1008);
}

TEST_F(UserUpkeepTest, AResetClearsEveryActionByteButTheJumpDrift) {
    User& u = Local();
    // Byte b gets b + 1, so a field's value tells its position: moveSetFlag 3 is byte 2 and
    // jumpDrift 2 is byte 1. Index 14 is past the last byte and gives null.
    for (int b = 0; b < 14; ++b) *u.actionFlags(b) = static_cast<uint8_t>(b + 1);
    EXPECT_EQ(u.actionFlags(14), nullptr);
    // the places the mobile loader clears: byte 2 the move-set flag, byte 9 the state entry
    EXPECT_EQ(u.moveSetFlag, 3);
    EXPECT_EQ(u.stateEntered, 10);
    EXPECT_EQ(u.hitReaction, 9);
    u.ResetAction();
    EXPECT_EQ(u.jumpDrift, 2);
    EXPECT_EQ(u.actionId, 255);
    for (int b : {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(*u.actionFlags(b), 0) << "byte " << b;
}

TEST_F(UserUpkeepTest, StandingStillAndTimedArenaEffect) {
    Game game;
    Game* saved = g_pGame;
    g_pGame = &game;
    Local().ResetAction();
    EXPECT_TRUE(IsLocalUserStandingStill(false));
    // With true the row must also have stood for about a second, so this fails right after
    // ResetAction and holds 1001 ms later.
    EXPECT_FALSE(IsLocalUserStandingStill(true));
    clock_.Advance(1001);
    EXPECT_TRUE(IsLocalUserStandingStill(true));
    Local().actionState = 1;
    EXPECT_FALSE(IsLocalUserStandingStill(false));
    g_pGame = saved;

    Other().arenaItemEffect = 3;
    Other().arenaItemEffectStart = clock_.now;
    Other().arenaItemEffectDuration = 500;
    Other().UpdateEffects();
    EXPECT_EQ(Other().arenaItemEffect, 3);
    // The effect ends as soon as the elapsed time equals its duration, and 255 then marks that
    // none is active.
    clock_.Advance(500);
    Other().UpdateEffects();
    EXPECT_EQ(Other().arenaItemEffect, 255);
    // effect 21 lasts while its duration value is not 0
    Other().arenaItemEffect = 21;
    Other().arenaItemEffectDuration = 1;
    clock_.Advance(100000);
    Other().UpdateEffects();
    EXPECT_EQ(Other().arenaItemEffect, 21);
    Other().arenaItemEffectDuration = 0;
    Other().UpdateEffects();
    EXPECT_EQ(Other().arenaItemEffect, 255);
}

TEST(BlockingMenus, OnlyTheListedMenusBlock) {
    // Open menus are global, so the test closes them before and after. Menu 2 alone does not
    // block; 82 does, with 2 still open.
    CloseAllMenus();
    OpenMenu(2);
    EXPECT_FALSE(UiState::IsBlockingMenuOpen());
    OpenMenu(82);
    EXPECT_TRUE(UiState::IsBlockingMenuOpen());
    CloseAllMenus();
    EXPECT_FALSE(UiState::IsBlockingMenuOpen());
}

}  // namespace
