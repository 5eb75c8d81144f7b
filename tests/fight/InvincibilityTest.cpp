/*
 * Checks the small rules around being hurt: when the local player cannot be hit, which voice a
 * type cries out with, which actions may ask for a skill card, and how an animation reports its
 * frames. The invincibility tests write state, type, action and frame into row 0 and ask again
 * after each change. The voice tests first check the mapping from a random value to an effect
 * number, then its use of the shared generator. Their main concern is the edges, the last value
 * inside a range and the first one outside.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/GameData.h"
#include "fight/FightSeams.h"
#include "fight/Invincibility.h"
#include "media/Ani.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"

namespace {

User& Local() {
    // The rows have to exist before one can be taken from the list. The tests share them, so each
    // test sets the fields it depends on.
    CreateUserRows();
    g_localUserIndex = 0;
    return GameData::Instance()->GetUsers()[0];
}

// type and action are wider than the row's fields so that a table line can hold negative numbers;
// the test narrows them when it fills the row.
struct WindowCase {
    uint8_t state;
    int type;
    int action;
    int frame;
    bool invincible;
};

TEST(Invincibility, WindowsFollowTheTableByFramePosition) {
    // Lines come in pairs around an edge. For type 11 and action 42, frames 1 and 8 fail while 2
    // and 7 pass, so the window is 2 to 7 with both ends included. Types 2 and 14 share one window
    // for action 43.
    const WindowCase cases[] = {
        // the dash, both directions, frames 0..3
        {6, 0, 255, 0, true}, {6, 0, 255, 3, true}, {6, 0, 255, 4, false}, {7, 5, 255, 3, true}, {7, 5, 255, 4, false},
        // a stale action id keeps its window whatever the state
        {0, 9, 42, 40, true}, {3, 9, 43, 0, false},
        {0, 11, 42, 1, false}, {0, 11, 42, 2, true}, {0, 11, 42, 7, true}, {0, 11, 42, 8, false},
        {14, 3, 43, 3, true}, {14, 3, 43, 4, false},
        {14, 2, 43, 2, true}, {14, 2, 43, 3, false}, {14, 14, 43, 2, true}, {14, 14, 43, 3, false},
        {14, 23, 42, 1, false}, {14, 23, 42, 6, true}, {14, 23, 42, 7, false},
        {14, 21, 42, 90, true}, {14, 21, 44, 7, true}, {14, 21, 44, 8, false}, {14, 21, 14, 200, true},
        {14, 12, 44, 4, true}, {14, 12, 44, 5, false},
        {14, 13, 42, 18, true}, {14, 13, 42, 19, false},
        {14, 20, 14, 60, true}, {14, 20, 14, 61, false},
        {14, 24, 13, 99, true}, {14, 24, 14, 0, false},
        // types outside 0..25 match no row
        {14, -3, 42, 0, false}, {14, 30, 42, 0, false}, {14, -12, 44, 0, false},
    };
    User& u = Local();
    // A running form timer can protect by itself, so it is stopped to leave the table as the
    // reason for the answer.
    u.formTimer = 0;
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " type " << c.type << " action " << c.action
                                        << " frame " << c.frame);
        u.actionState = c.state;
        u.characterType = static_cast<int8_t>(c.type);
        u.actionId = static_cast<uint8_t>(c.action);
        u.bodyAni.SetFrame(c.frame);
        EXPECT_EQ(IsLocalPlayerInvincible(), c.invincible);
    }
}

TEST(Invincibility, BeastFormTimerAndAnEnemyGrabDuringASpecial) {
    User& u = Local();
    u.actionState = 0;
    // With state 0 and this action no window of the table applies to type 10, so the timer alone
    // decides the next two answers.
    u.actionId = 255;
    u.bodyAni.SetFrame(0);
    u.characterType = 10;
    u.beastForm = 1;
    u.formTimer = 5;
    EXPECT_TRUE(IsLocalPlayerInvincible());
    u.beastForm = 0;  // the timer only counts in the beast form
    EXPECT_FALSE(IsLocalPlayerInvincible());
    // The question also changes the row: asked outside the beast form, it throws the remaining 5
    // away, so a later change of form does not revive them.
    EXPECT_EQ(u.formTimer, 0);

    SeamOverride fakeLocalUserCaughtByEnemy(g_FightSeams.LocalUserCaughtByEnemy, [] { return true; });
    u.characterType = 0;
    for (int action : {13, 14}) {
        u.actionId = static_cast<uint8_t>(action);
        EXPECT_TRUE(IsLocalPlayerInvincible()) << action;
    }
    // The grab protects during 13 and 14 but not during 12, although the fake still reports the
    // player as caught.
    u.actionId = 12;
    EXPECT_FALSE(IsLocalPlayerInvincible());
    // With no function in the seam, action 13 gives no protection, which shows that the earlier
    // answer came from the grab.
    SeamOverride notCaught(g_FightSeams.LocalUserCaughtByEnemy, nullptr);
    u.actionId = 13;
    EXPECT_FALSE(IsLocalPlayerInvincible());
}

TEST(HurtVoice, EachTypeSpeaksItsOwnVoices) {
    struct Case {
        int type;
        bool beast;
        int base, count;
    } cases[] = {
        {0, false, 245, 3},  {12, false, 245, 3}, {24, false, 245, 3}, {1, false, 248, 4},  {13, false, 248, 4},
        {2, false, 252, 3},  {14, false, 252, 3}, {3, false, 255, 3},  {15, false, 255, 3}, {4, false, 258, 2},
        {16, false, 258, 2}, {5, false, 260, 3},  {17, false, 260, 3}, {6, false, 263, 4},  {18, false, 263, 4},
        {7, false, 267, 3},  {19, false, 267, 3}, {9, false, 273, 3},  {21, false, 273, 3}, {10, false, 276, 4},
        {22, false, 276, 4}, {10, true, 280, 4},  {22, true, 280, 4},  {11, false, 284, 2}, {23, false, 284, 2},
        {0, true, 245, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.beast ? " beast" : ""));
        EXPECT_EQ(HurtVoiceEffect(c.type, c.beast, 0), c.base);
        EXPECT_EQ(HurtVoiceEffect(c.type, c.beast, 32767), c.base + c.count - 1);
        // the value scales as value x count / 32768
        const int cut = (32768 + c.count - 1) / c.count;
        EXPECT_EQ(HurtVoiceEffect(c.type, c.beast, cut - 1), c.base);
        EXPECT_EQ(HurtVoiceEffect(c.type, c.beast, cut), c.base + 1);
    }
    // Types without a voice, on both sides of the valid range, give -1 and not a neighbour's
    // effect.
    for (int silent : {8, 20, 25, 26, -1, -14, 127, -128}) EXPECT_EQ(HurtVoiceEffect(silent, false, 100), -1) << silent;
}

TEST(HurtVoice, TakesOneValueFromTheSharedGeneratorOnlyWhenItSpeaks) {
    User& u = Local();
    u.monsterChange.SetId(-1);
    User& other = GameData::Instance()->GetUsers()[5];
    // A local player in monster form is silent, but another row in monster form still speaks. The
    // row kUserCount lies one past the last and must be ignored.
    struct Case {
        int row;
        int type;
        bool monster;
        bool draws;
    } cases[] = {
        {0, 1, false, true},   {5, 6, false, true}, {0, 8, false, false}, {5, 20, false, false},
        {0, 25, false, false}, {0, 2, true, false}, {5, 2, true, true},   {kUserCount, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " type " << c.type);
        (c.row == 0 ? u : other).monsterChange.SetId(c.monster ? 3 : -1);
        GameSrand(1234);
        // A second generator started from the same state predicts the result. A silent call has to
        // leave the shared state untouched, or the random values after it would all shift.
        GameRandom expected(GameRandomState());
        if (c.draws) expected.Next();
        PlayHurtVoice(c.row, c.type);
        EXPECT_EQ(GameRandomState(), expected.State());
    }
    u.monsterChange.SetId(-1);
    other.monsterChange.SetId(-1);
}

// Fed from the game's generator, the voice is the value scaled onto the type's
// voices, and every voice of the type is heard.
TEST(HurtVoice, TheGeneratorsValuesSpreadOverEveryVoice) {
    GameSrand(77);
    // Copies the state before the loop, so both generators give the same sequence as long as each
    // is asked once per pass.
    GameRandom replay(GameRandomState());
    std::vector<int> heard(4, 0);
    for (int i = 0; i < 400; ++i) {
        const int voice = HurtVoiceEffect(6, false, GameRand());
        ASSERT_EQ(voice, 263 + replay.Next() * 4 / 32768);
        // The range is checked before the voice is used as an index into the four counters.
        ASSERT_GE(voice, 263);
        ASSERT_LE(voice, 266);
        ++heard[voice - 263];
    }
    // 400 values over 4 voices make about 100 each, so 50 leaves wide room. The fixed seed makes
    // the result the same on each run.
    for (int n : heard) EXPECT_GT(n, 50);
}

TEST(SkillUnlock, OnlyActionsFortyToFortyFourAskTheCard) {
    User& u = Local();
    u.characterType = 0;
    // 39 and 45 lie directly outside the range, so an edge that is off by one shows here.
    for (int action : {0, 39, 45, 255, -1}) EXPECT_FALSE(CardHasSkillOption(action)) << action;
}

// A motion of three frames, each shown delay + 2 steps by PlayOnce.
TEST(AniFrames, AnEventFiresOnTheFirstStepOfItsFrameOnlyAndWindowsIncludeBothEnds) {
    Ani ani;
    const AniRecord motion{2, {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {2, 0, 0, 0, 1}}};
    ASSERT_TRUE(ani.LoadFromMemory("p", "m.ani", 4, BuildAniFile("m.ani", 4, {motion})));
    ani.Reset();
    std::vector<int> eventSteps, windowSteps;
    for (int step = 0; step < 9; ++step) {
        // Asked before the animation advances, so step 0 sees the untouched start. With delay 1 a
        // frame lasts three steps: frame 1 covers steps 3 to 5 and frame 2 covers 6 to 8.
        if (ani.IsFrameEvent(1)) eventSteps.push_back(step);
        if (ani.InFrameWindow(1, 2)) windowSteps.push_back(step);
        ani.PlayOnce(0);
    }
    EXPECT_EQ(eventSteps, std::vector<int>({3}));
    EXPECT_EQ(windowSteps, std::vector<int>({3, 4, 5, 6, 7, 8}));
    ani.PlayOnce(0);
    ani.SetFrame(1);  // a jump onto a frame keeps the tick: no event unless it is 0
    EXPECT_FALSE(ani.IsFrameEvent(1));
}

}  // namespace
