/*
 * Puts a fighter straight into a hurt reaction and steps it, checking how far it moves, how long
 * the reaction lasts and which reaction or state follows. Hit() writes the row as a landed blow
 * would leave it, Step() advances it, and the ASCII map supplies the floor or wall. Tests that
 * loop over unrelated cases mostly call SetUp() again, so that no counter carries over from one
 * case to the next. The last test also swaps in a zone table, a Game and a fake get-up request to
 * follow a knock-out in a mission zone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "fight/FighterTables.h"
#include "fight/HitReactions.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "FightRow.h"
#include "support/SeamOverride.h"

namespace {

struct HitReactions : FightRowFixture {
    // With facing 1 a push to the back lowers x. The reaction is narrowed to eight signed bits, so
    // 200 is stored as -56. Hit() leaves the hurt counter alone; a test that needs a fresh one
    // calls SetUp() first.
    void Hit(int reaction, int x = 500, int y = kStandY) {
        User& u = Row();
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
        u.facing = 1;
        u.actionState = kActHurt;
        u.suspended = 0;
        u.hitReaction = static_cast<int8_t>(reaction);
    }
};

TEST_F(HitReactions, KnockBackBouncesLiesAndGetsUp) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    LoadShortMotions(u);
    Hit(kReactKnockBack);
    std::vector<int> chain = {u.hitReaction};
    int steps = 0;
    // The limit of 300 keeps a reaction that never ends from hanging the test.
    while (u.actionState == kActHurt && steps < 300) {
        Step();
        ++steps;
        // Records a reaction only when it changes, so the chain lists the stages and not the
        // steps. The check for the hurt state keeps the value left after standing up out of it.
        if (u.actionState == kActHurt && u.hitReaction != chain.back()) chain.push_back(u.hitReaction);
    }
    EXPECT_EQ(chain, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_LT(u.x, 500);  // pushed away from the attacker it faces
    EXPECT_EQ(u.visible, 0);  // getting up under the short protection
}

// Knocked into the air, a fighter flies back 3 px a step; knocked flat, 18.
TEST_F(HitReactions, KnockedIntoTheAirFliesBack3PxAStepOr18KnockedFlat) {
    BuildAsciiMap(kFloor);
    struct Case {
        int reaction, speed;
    } cases[] = {{kReactKnockBack, 3}, {kReactKnockHigh, 3}, {kReactKnockFlat, 18}, {kReactRebound, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        // 200 px above the standing height leaves the fighter in the air for the three steps
        // measured, so no landing changes the speed. Knocked flat, it is 54 px back after the
        // third.
        Hit(c.reaction, 500, kStandY - 200);
        for (int step = 1; step <= 3; ++step) {
            Step();
            EXPECT_EQ(500 - Row().x, step * c.speed);
        }
    }
}

TEST_F(HitReactions, PushBackLastsTwentyFourSteps) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    Hit(kReactPushBack);
    std::vector<int> moves;
    // A step that moves 0 px is still counted, since the loop ends on the state and not on the
    // distance.
    while (u.actionState == kActHurt && moves.size() < 40) {
        const int before = u.x;
        Step();
        moves.push_back(before - u.x);
    }
    ASSERT_EQ(moves.size(), 24u);
    // Integer division holds each speed for three steps: 7, 7, 7, 6, 6, 6 and so on down to 0, 0,
    // 0. That adds up to 84 px.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(moves[i], 7 - i / 3) << "step " << i;
    EXPECT_EQ(u.actionState, kActStand);
}

TEST_F(HitReactions, PushBackStopsAtAWall) {
    BuildAsciiMap({"...........................", "..........W................"});
    User& u = Row();
    // The wall fills column 10, so its right side is the left of column 11. The fighter starts 2
    // px from it and the first push alone is 7 px, enough to enter the wall if nothing stopped it.
    Hit(kReactPushBack, CellLeft(11) + 2, CellTop(1) + 20);
    for (int i = 0; i < 24; ++i) Step();
    EXPECT_GE(u.x, CellLeft(11));
}

// moves tells whether the reaction swings x or keeps the fighter in place; both kinds share the
// same length and the same ending.
struct ShakeCase {
    int reaction;
    bool moves;
};

TEST_F(HitReactions, ShakeAndHoldLastFiftyStepsThenKnockBack) {
    for (const ShakeCase c : {ShakeCase{kReactShake, true}, ShakeCase{kReactHold, false}}) {
        SCOPED_TRACE(c.reaction);
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        Hit(c.reaction);
        std::vector<int> xs;
        for (int i = 0; i < 50; ++i) {
            Step();
            xs.push_back(u.x);
        }
        for (int i = 0; i < 50; ++i) {
            // every third step 4 px one way, then the other
            const int turns = (i + 1) / 3;
            const int expected = c.moves ? 500 + (turns % 2 == 1 ? 4 : 0) : 500;
            EXPECT_EQ(xs[i], expected) << "step " << i;
        }
        EXPECT_EQ(u.hitReaction, kReactKnockBack);
        EXPECT_EQ(u.suspended, 0);
        EXPECT_EQ(u.hurtCounter, 0);
    }
}

TEST_F(HitReactions, ThrownFighterIsHeldWhileOnFrameZero) {
    for (const int reaction : {kReactThrown, kReactThrownHigh}) {
        SCOPED_TRACE(reaction);
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        Hit(reaction, 500, 100);
        for (int i = 0; i < 10; ++i) Step();
        // Ten steps bring neither a push nor a fall, although the other airborne reactions move
        // from the first step.
        EXPECT_EQ(u.x, 500);
        EXPECT_EQ(u.y, 100);
        EXPECT_EQ(u.actionState, kActHurt);
        EXPECT_EQ(u.motion, GetFighterTypeParams(0).thrownMotion);
    }
}

TEST_F(HitReactions, UnknownReactionPlaysAsThePushBack) {
    // Covers zero, gaps among the numbers and, through the narrowing in Hit(), a negative value.
    for (const int reaction : {0, 13, 20, 22, 200}) {
        SCOPED_TRACE(reaction);
        SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        Hit(reaction);
        Step();
        EXPECT_EQ(u.hitReaction, kReactPushBack);
        // One step at the push-back's first speed, 500 - 7. The fallback already works in the step
        // that finds the unknown number, so none is lost.
        EXPECT_EQ(u.x, 493);
        EXPECT_EQ(u.motion, 15);
        int steps = 1;
        while (u.actionState == kActHurt && steps < 40) {
            Step();
            ++steps;
        }
        EXPECT_EQ(u.actionState, kActStand);
    }
}

TEST_F(HitReactions, SlamDownReboundsOffTheFloor) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    Hit(kReactSlamDown, 500, kStandY - 100);
    int steps = 0;
    while (u.hitReaction == kReactSlamDown && steps < 20) {
        Step();
        ++steps;
    }
    EXPECT_EQ(u.hitReaction, kReactRebound);
    // The fighter has to be set exactly on the standing height when it rebounds, not left at the
    // depth its fall speed reached.
    EXPECT_EQ(u.y, kStandY);
}

TEST_F(HitReactions, TrainingRobotGetsItsHpBackAndGetsUp) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    LoadShortMotions(u);
    // Type 25 is what separates this fighter from the one in the next test, which starts with the
    // same 0 HP and the same reaction but stays down.
    u.characterType = 25;
    u.hp = 0;
    Hit(kReactLying);
    Step();
    Step();
    EXPECT_GT(u.hp, 0);
    EXPECT_EQ(u.hitReaction, kReactGetUp);
}

TEST_F(HitReactions, KnockedOutRemoteFighterStaysLying) {
    BuildAsciiMap(kFloor);
    User& u = Row();
    LoadShortMotions(u);
    u.hp = 0;
    Hit(kReactLying);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(u.actionState, kActHurt);
    EXPECT_EQ(u.hitReaction, kReactLying);
}

// Lives outside the test because the fake that counts captures nothing.
int g_getUpRequests = 0;

// Online or offline, the hand-over asks to get up; offline the front door
// drops the request and the mission's wipe-out board takes over.
TEST_F(HitReactions, KnockOutInAMissionZoneAsksToGetUpOnlineAndOffline) {
    ZoneTable zones;
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n*MISSIONZONE 1\n}\n");
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        SetUp();
        LendZoneTable(&zones);
        // The zone text describes index 2, so this stops the test early if kZone is not that zone.
        ASSERT_NE(FindZoneBase(kZone), nullptr);
        BuildAsciiMap(kFloor);
        Game game;
        Game* savedGame = g_pGame;
        g_pGame = &game;
        g_getUpRequests = 0;
        // Kind 0 adds 1 and another kind adds 100, so a total of 1 proves a single request of the
        // right kind.
        SeamOverride fakeSendGetUp(g_FightSeams.SendGetUp, [](int kind) { g_getUpRequests += kind == 0 ? 1 : 100; });
        {
            std::unique_ptr<SendRecorder> server;
            // The recorder exists only in the online pass; offline there is no server side to
            // receive anything.
            if (online) server = std::make_unique<SendRecorder>();
            SetGameServerLoggedIn(online);
            // Makes the row the local player. The mission hand-over checked below belongs to the
            // local fighter.
            g_localUserIndex = kRow;
            User& u = Row();
            LoadShortMotions(u);
            u.hp = 0;
            Hit(kReactLying);
            Step();
            Step();
            EXPECT_EQ(game.knockedOut, 1);
            EXPECT_EQ(game.knockoutCounter, 50);
            EXPECT_EQ(g_FreeCameraX, 500);
            EXPECT_EQ(g_FreeCameraY, kStandY);
            EXPECT_EQ(g_getUpRequests, 1);
            // handed over once: the fighter keeps lying
            for (int i = 0; i < 5; ++i) Step();
            EXPECT_EQ(g_getUpRequests, 1);
            EXPECT_EQ(u.hitReaction, kReactLying);
        }
        SetGameServerLoggedIn(false);
        // game ends with this pass of the loop and zones with the test, so the global pointers to
        // them must be replaced before that.
        g_pGame = savedGame;
        LendZoneTable(nullptr);
    }
}

}  // namespace
