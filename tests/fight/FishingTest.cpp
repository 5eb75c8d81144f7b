#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "LocalFight.h"
#include "core/InputLatches.h"
#include "fight/ActionStates.h"
#include "fight/FighterTables.h"
#include "fight/MapContact.h"
#include "player/Fishing.h"
#include "net/Send.h"
#include "player/PlayerSeams.h"
#include "support/SeamOverride.h"
#include "support/SendRecorder.h"
#include "platform/GameRandom.h"
#include "ui/UiState.h"
#include "writers/SpriteWriter.h"

namespace {

// The local player fishing on a floor with the minigame on.
struct Fishing : LocalFightFixture {
    SendRecorder sent;
    SeamOverrides seams;

    void SetUp() override {
        LocalFightFixture::SetUp();
        // the ground test and the fall that the fighting engine answers
        seams.Put(g_PlayerSeams.FootTileAttribute, [](int row) { return GetFootTileAttribute(*FighterRow(row)); });
        seams.Put(g_PlayerSeams.UpdateFallState, [](int row) {
            User& u = *FighterRow(row);
            UpdateFallState(u, GetFighterTypeParams(u.characterType).fallMotion);
        });
        CreateUiState();
        SetGameServerLoggedIn(true);
        BuildAsciiMap(kFloor);
        g_localUserIndex = kRow;
        g_AppActive = 1;
        g_Minimized = 0;
        Release();
        User& u = Row();
        u.x = 200;
        u.y = kStandY;
        u.fishingState = 2;
        u.fishingLineSway = 0;
        u.fishingSwayCounter = 0;
        u.fishingSwayOut = 0;
        Mini().active = 1;
        clock.now = 1000000;
        g_lastFishBite = 0;
    }
    void TearDown() override {
        Release();
        SetGameServerLoggedIn(false);
        DestroyUiState();
        g_lastFishBite = 0;
        LocalFightFixture::TearDown();
    }
    static FishingGame& Mini() { return g_pUiState->fishingGame; }
    void Release() { g_KeyHeld[game.keys[kKeyZ]] = 0; }
    void Step() {
        User::UpdateFishing(kRow);
        clock.Advance(20);
    }
    // A press of the first action key: held for one step, then let go.
    void Press() {
        g_KeyHeld[game.keys[kKeyZ]] = 1;
        Step();
        Release();
    }
    int FishingReports() const {
        int n = 0;
        for (const SentRequest& r : sent.Requests()) n += !r.body.empty() && r.body[0] == 66;
        return n;
    }
    // A reel under way with the target at start and the marker at position.
    void Reeling(int start, int position, bool rising) {
        FishingGame& g = Mini();
        g.phase = 2;
        g.targetStart = static_cast<int16_t>(start);
        g.barPosition = static_cast<int16_t>(position);
        g.barRising = rising ? 1 : 0;
        g.barSpeed = 1;
        g.barStep = 0;  // the marker moves on the fourth step: a press on the first finds it in place
        g.result = 0;
        g.keyLatch = 0;  // the key was let go since the last press
    }
};

TEST_F(Fishing, NoBiteComesWithinFifteenSecondsOfTheLast) {
    g_lastFishBite = clock.now;
    for (int i = 0; i < 749; ++i) {  // 14,980 ms
        Step();
        ASSERT_EQ(Mini().phase, 0) << i;
    }
}

TEST_F(Fishing, AfterTheGapABiteComesOnTheStepWhoseDrawIsFive) {
    // the minigame draws one number a waiting step: replay the generator to know which step bites
    GameSrand(77);
    GameRandom replay(77);
    int expected = -1;
    for (int i = 0; i < 5000 && expected < 0; ++i)
        if (replay.Next() * kFishBiteOdds / 32768 == 5) expected = i;
    ASSERT_GE(expected, 0);
    g_lastFishBite = clock.now - kFishBiteGapMs;
    int bite = -1;
    for (int i = 0; i <= expected && bite < 0; ++i) {
        Step();
        if (Mini().phase == 1) bite = i;
    }
    EXPECT_EQ(bite, expected);
    EXPECT_EQ(g_lastFishBite, clock.now - 20);
    EXPECT_EQ(Mini().biteSteps, 0);
}

TEST_F(Fishing, OverManyStepsBitesComeAboutOnceInFiveHundred) {
    GameSrand(12345);
    int bites = 0;
    for (int i = 0; i < 100000; ++i) {
        g_lastFishBite = clock.now - kFishBiteGapMs;
        Mini().phase = 0;
        Step();
        bites += Mini().phase == 1;
    }
    EXPECT_GT(bites, 150);
    EXPECT_LT(bites, 260);
}

TEST_F(Fishing, AnUnansweredBiteIsGoneAfterEightySteps) {
    Mini().phase = 1;
    Mini().biteSteps = 0;
    g_lastFishBite = clock.now;
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_EQ(Mini().phase, 1);
    Step();
    EXPECT_EQ(Mini().phase, 0);
}

TEST_F(Fishing, APressOnTheBiteStartsANewBar) {
    // the bar's three draws are scaled n x r / 32768, in the order kind, start, speed
    for (uint32_t seed : {3u, 77u, 4242u, 90001u}) {
        Mini().phase = 1;
        Mini().keyLatch = 0;
        g_lastFishBite = clock.now;
        GameSrand(seed);
        GameRandom replay(seed);
        const int kind = replay.Next() * 3 / 32768;
        const int start = 3 + replay.Next() * (kind == 2 ? 43 : 49) / 32768;
        const int speed = 1 + replay.Next() * 5 / 32768;
        Press();
        const FishingGame& g = Mini();
        EXPECT_EQ(g.phase, 2) << seed;
        EXPECT_EQ(g.barPosition, 0) << seed;
        EXPECT_EQ(g.barRising, 1) << seed;
        EXPECT_EQ(g.targetKind, kind) << seed;
        EXPECT_EQ(g.targetStart, start) << seed;
        EXPECT_EQ(g.barSpeed, speed) << seed;
        EXPECT_EQ(g.targetFrame, 41 + 2 * g.targetKind) << seed;
    }
}

TEST_F(Fishing, TheCatchWindowRunsEightPastTheTargetsStart) {
    struct Case {
        int position;
        bool caught;
    };
    for (const Case c : {Case{19, false}, Case{20, true}, Case{24, true}, Case{28, true}, Case{29, false}}) {
        const int before = FishingReports();
        Reeling(20, c.position, true);
        Press();
        EXPECT_EQ(Mini().result, c.caught ? 1 : 2) << c.position;
        EXPECT_EQ(Mini().resultFrame, c.caught ? 48 : 54) << c.position;
        EXPECT_EQ(Mini().phase, c.caught ? 3 : 0) << c.position;
        EXPECT_EQ(FishingReports() - before, c.caught ? 1 : 0) << c.position;
    }
    // the catch reports the fishing state
    const std::vector<SentRequest> all = sent.Requests();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().body, (std::vector<uint8_t>{66, 2}));
}

// A catch shows the float's catch animation once and then waits for the next
// bite, which catches as the first did; a float without that animation (its
// file missing) ends the catch on the next step instead of holding it.
TEST_F(Fishing, AfterACatchTheNextBiteCatchesToo) {
    AniRecord bob, leap;
    bob.slots = {AniSlot{28, 6, 6, 8, 12}};
    for (int i = 0; i < 4; ++i) leap.slots.push_back(AniSlot{30 + i, 18, 18, 40, 5});
    leap.lastFrame = 3;
    for (const bool withFloat : {true, false}) {
        SCOPED_TRACE(withFloat ? "float" : "no float");
        Row().fishingFloatAni.Clear();
        if (withFloat) {
            ASSERT_TRUE(Row().fishingFloatAni.LoadFromMemory("f", "FishingFloat.Ani", 21,
                                                             BuildAniFile("FishingFloat.Ani", 21, {bob, leap})));
        }
        const int before = FishingReports();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            for (int i = 0; i < 20000 && Mini().phase != 1; ++i) Step();
            ASSERT_EQ(Mini().phase, 1);
            Press();
            ASSERT_EQ(Mini().phase, 2);
            Mini().targetStart = Mini().barPosition;
            Mini().barStep = 0;
            Mini().keyLatch = 0;  // the key was let go since
            Press();
            ASSERT_EQ(Mini().phase, 3);
            int held = 0;
            for (; held < 200 && Mini().phase == 3; ++held) Step();
            EXPECT_EQ(Mini().phase, 0);
            if (withFloat) {
                EXPECT_GE(held, 4 * 5);  // the four frames of the catch have played
            }
            else EXPECT_EQ(held, 1);
        }
        EXPECT_EQ(FishingReports() - before, 2);
    }
}

// Rising, the marker turns once past 54, where its last move took it: each
// speed has its own highest point, which a target at 51 still catches.
TEST_F(Fishing, WithoutAPressTheMarkerTurnsPast54AndMissesBelowOne) {
    for (const auto& [speed, highestWanted] : {std::pair{1, 55}, {2, 56}, {3, 57}, {4, 56}, {5, 55}}) {
        SCOPED_TRACE(speed);
        Reeling(60, 0, true);  // a target out of reach
        Mini().barSpeed = static_cast<uint8_t>(speed);
        int highest = 0;
        for (int i = 0; i < 1000 && Mini().phase == 2; ++i) {
            g_lastFishBite = clock.now;  // no new bite on the step that misses
            Step();
            highest = std::max<int>(highest, Mini().barPosition);
        }
        EXPECT_EQ(highest, highestWanted);
        EXPECT_EQ(Mini().phase, 0);
        EXPECT_EQ(Mini().result, 2);
        EXPECT_EQ(Mini().resultFrame, 54);
    }
    EXPECT_EQ(FishingReports(), 0);

    Reeling(51, 57, false);  // turned at the top of speed 3
    Press();
    EXPECT_EQ(Mini().result, 1);
}

TEST_F(Fishing, TheLineSwaysOnePixelEveryTwelveStepsBetweenMinusAndPlusSix) {
    Mini().active = 0;
    int low = 0, high = 0, changes = 0;
    int last = Row().fishingLineSway;
    for (int i = 0; i < 12 * 60; ++i) {
        Step();
        const int sway = Row().fishingLineSway;
        if (sway != last) {
            ++changes;
            EXPECT_EQ(std::abs(sway - last), 1);
        }
        last = sway;
        low = std::min(low, sway);
        high = std::max(high, sway);
    }
    EXPECT_EQ(changes, 60);
    EXPECT_EQ(low, -6);
    EXPECT_EQ(high, 6);
}

TEST_F(Fishing, AFisherWithoutGroundFalls) {
    Row().y = 100;  // in the air above the floor
    Step();
    EXPECT_EQ(Row().actionState, kActFall);
    EXPECT_EQ(Row().previousActionState, kActFall);
    EXPECT_EQ(Row().fishingState, 2);
}

TEST_F(Fishing, OnlyTheLocalPlayerRunsTheMinigame) {
    g_localUserIndex = kPeer;
    Mini().phase = 1;
    g_KeyHeld[game.keys[kKeyZ]] = 1;
    Step();
    EXPECT_EQ(Mini().phase, 1);
}

}  // namespace
