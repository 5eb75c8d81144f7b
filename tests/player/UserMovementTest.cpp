/*
 * Checks how a user moves, when it may ride, and what ends a timed flag, a ride or fishing.
 * Movement tests call a User of their own step by step and compare positions. Map lookups,
 * projectile spawns and server packets are caught by small recorders, so a test decides what the
 * map answers and sees what would have been sent. Tests that use the shared rows create them
 * first, and put back the global state or local row index they change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameState.h"
#include "net/Send.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"

namespace {

struct ImpulseCase {
    const char* name;
    int period;
    int mode;
    // The first entry also serves as the starting impulse, because a call moves by the current
    // impulse before lowering it.
    std::vector<int> moves;  // pixels moved by successive calls
};

TEST(UserMovement, HorizontalImpulseDecaysByMode) {
    const ImpulseCase cases[] = {
        {"mode 0 every call", 3, 0, {5, 4, 3, 2, 1, 0, 0}},
        {"mode 1 period 3: every fourth call", 3, 1, {2, 2, 2, 2, 1, 1, 1, 1, 0, 0}},
        {"mode 2 period 3: every fifth call", 3, 2, {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0}},
        {"other modes keep it", 3, 7, {2, 2, 2, 2, 2, 2}},
    };
    for (const ImpulseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto u = std::make_unique<User>();
        u->facing = kFacingRight;
        u->horizontalImpulse = c.moves.front();
        for (int expected : c.moves) {
            const int before = u->x;
            u->ApplyHorizontalImpulse(c.period, c.mode);
            EXPECT_EQ(u->x - before, expected);
            EXPECT_GE(u->horizontalImpulse, 0);
        }
    }
}

TEST(UserMovement, HorizontalImpulseFollowsFacing) {
    auto u = std::make_unique<User>();
    u->x = 100;
    u->facing = kFacingLeft;
    u->horizontalImpulse = 4;
    // The impulse of 4 moves x from 100 to 96 and drops to 3; the second call, without a facing,
    // only lowers it to 2.
    u->ApplyHorizontalImpulse(0, 0);
    EXPECT_EQ(u->x, 96);
    u->facing = 0;  // no facing: no move, still decays
    u->ApplyHorizontalImpulse(0, 0);
    EXPECT_EQ(u->x, 96);
    EXPECT_EQ(u->horizontalImpulse, 2);
}

TEST(UserMovement, VerticalImpulseRisesThenFallsNoFasterThanTwenty) {
    auto u = std::make_unique<User>();
    u->y = 500;
    u->verticalImpulse = 2;
    // A positive impulse lowers y, which is upwards: 500 - 2 = 498, and the impulse is then 1.
    u->ApplyVerticalImpulse(0, 0);
    EXPECT_EQ(u->jumping, 1);
    EXPECT_EQ(u->y, 498);
    // From 1 it takes 21 calls to reach -20; the remaining calls show that it is held there.
    for (int i = 0; i < 40; ++i) u->ApplyVerticalImpulse(0, 0);
    EXPECT_EQ(u->verticalImpulse, -20);
    const int before = u->y;
    u->ApplyVerticalImpulse(0, 0);
    EXPECT_EQ(u->y - before, 20);
}

TEST(UserMovement, VerticalImpulseModesShareTheHorizontalCounting) {
    auto u = std::make_unique<User>();
    u->verticalImpulse = 0;
    for (int i = 0; i < 3; ++i) u->ApplyVerticalImpulse(3, 1);
    EXPECT_EQ(u->verticalImpulse, 0);
    // The first three calls only count and the fourth lowers the impulse. Unlike the horizontal
    // one it passes below 0, which is what makes the fall.
    u->ApplyVerticalImpulse(3, 1);
    EXPECT_EQ(u->verticalImpulse, -1);
}

// Answers map lookups with a code chosen by the test and remembers the point asked for. The lambda
// captures nothing, so these values are static; they outlast the object, and a test must set the
// code before it steps.
struct MapProbe {
    static int code;
    static int probedX, probedY;
    SeamOverride<int(int, int)> probe{g_PlayerSeams.MapAttributeAt, [](int x, int y) {
                                          probedX = x;
                                          probedY = y;
                                          return code;
                                      }};
};
int MapProbe::code = 0;
int MapProbe::probedX = 0;
int MapProbe::probedY = 0;

TEST(UserMovement, StepUnlessBlockedStopsOnGroundWallsSlopesAndConveyors) {
    MapProbe probe;
    for (int code = 0; code <= 30; ++code) {
        SCOPED_TRACE(code);
        const bool blocks = (code >= 1 && code <= 3) || (code >= 15 && code <= 20);
        MapProbe::code = code;
        auto u = std::make_unique<User>();
        u->x = 200;
        u->y = 300;
        u->facing = kFacingRight;
        u->StepUnlessBlocked(10);
        EXPECT_EQ(MapProbe::probedX, 210);
        // The lookup is made at the target x but 15 pixels above the user's y: 300 - 15 = 285.
        EXPECT_EQ(MapProbe::probedY, 285);
        EXPECT_EQ(u->x, blocks ? 200 : 210);
        EXPECT_EQ(u->moveSpeed, 6);
        u->StepBackUnlessBlocked(10);
        // The step back starts from wherever the first step ended: a blocked user asks for 200 -
        // 10 = 190 and stays, a free one goes from 210 back to 200. Both end at 200.
        EXPECT_EQ(MapProbe::probedX, blocks ? 190 : 200);
        EXPECT_EQ(u->x, 200);
    }
}

TEST(UserMovement, StepAgainstAnyOtherFacingGoesLeft) {
    MapProbe probe;
    // Code 4 does not block, so only the facing decides the result.
    MapProbe::code = 4;
    auto u = std::make_unique<User>();
    u->x = 50;
    u->facing = 0;
    u->StepUnlessBlocked(8);
    EXPECT_EQ(u->x, 42);
    u->Step(5);  // a plain step needs a facing
    EXPECT_EQ(u->x, 42);
    u->TurnAround();
    EXPECT_EQ(u->facing, 0);
    u->facing = kFacingLeft;
    u->TurnAround();
    EXPECT_EQ(u->facing, kFacingRight);
    u->Step(5);
    EXPECT_EQ(u->x, 47);
}

TEST(UserMovement, DungeonStagesOpenFromTheFirstOrAClearedNeighbour) {
    auto u = std::make_unique<User>();
    EXPECT_TRUE(u->IsDungeonStageOpen(0, 0));
    EXPECT_FALSE(u->IsDungeonStageOpen(0, 1));
    u->SetDungeonStageCleared(0, 0);
    EXPECT_TRUE(u->IsDungeonStageOpen(0, 1));
    EXPECT_FALSE(u->IsDungeonStageOpen(0, 2));
    // No other stage of group 3 is cleared, so this one is open through its own clearing.
    u->SetDungeonStageCleared(3, 9);
    EXPECT_TRUE(u->IsDungeonStageOpen(3, 9));
    // Each pair has one index outside the table. Stage 0 is open at once in a valid group, so the
    // check for groups 7 and -1 shows that the range test comes first.
    for (auto [g, s] : {std::pair{7, 0}, {-1, 0}, {0, 10}, {0, -1}}) {
        u->SetDungeonStageCleared(g, s);  // ignored, must not write outside the table
        EXPECT_FALSE(u->IsDungeonStageOpen(g, s));
    }
}

TEST(UserMovement, RidingNeverInCastleZonesOrMissionZones) {
    // The base case that allows riding. The next two lines change one argument each, so either
    // change alone is enough to refuse.
    EXPECT_TRUE(CanRideMobileHere(0, 1, 0, 3));
    EXPECT_FALSE(CanRideMobileHere(0, 0, 0, 3));
    EXPECT_FALSE(CanRideMobileHere(0, 1, 1, 3));
    for (int zone = kFirstCastleZone; zone <= kLastCastleZone; ++zone) EXPECT_FALSE(CanRideMobileHere(zone, 1, 0, 3));
    EXPECT_TRUE(CanRideMobileHere(8, 1, 0, 3));
}

struct SpawnRecorder {
    static std::vector<std::vector<int>> spawned;
    // The list is static because the lambda captures nothing, so it is emptied here to drop what
    // an earlier recorder left.
    SpawnRecorder() { spawned.clear(); }
    SeamOverride<void(int, int, int, int, int, int, int)> recording{
        g_PlayerSeams.SpawnProjectile, [](int owner, int kind, int x, int y, int facing, int power, int ani) {
            spawned.push_back({owner, kind, x, y, facing, power, ani});
        }};
};
std::vector<std::vector<int>> SpawnRecorder::spawned;

TEST(UserMovement, TimedFlagEndsAfterSevenSecondsOrAtOnceInTheWaitingRoom) {
    CreateUserRows();
    ManualClock clock;
    SpawnRecorder spawns;
    const int saved = GAME_SUN;
    GAME_SUN = kStateZone;
    User& u = *FighterRow(5);
    u.SetCharacterType(24);
    u.x = 10;
    u.y = 20;
    u.facing = kFacingLeft;
    u.attackPower = 77;
    u.SetTimedFlag(1, 5);
    // One millisecond short of seven seconds the flag must hold; the next one ends it.
    clock.Advance(6999);
    u.ExpireTimedFlag();
    EXPECT_EQ(u.timedFlag, 1);
    clock.Advance(1);
    u.ExpireTimedFlag();
    EXPECT_EQ(u.timedFlag, 0);
    ASSERT_EQ(spawns.spawned.size(), 1u);
    // Type 24 spawns a projectile of kind 43 as the flag ends, and it takes the row's index,
    // position, facing and attack power.
    EXPECT_EQ(spawns.spawned[0], (std::vector<int>{5, 43, 10, 20, kFacingLeft, 77, 4}));

    // another type ends it without the projectile; the waiting room ends it at once
    u.SetCharacterType(3);
    u.SetTimedFlag(1, 5);
    GAME_SUN = kStateWaitingRoom;
    // The clock has not moved since the flag was set, so only the game state can have ended it.
    u.ExpireTimedFlag();
    EXPECT_EQ(u.timedFlag, 0);
    EXPECT_EQ(spawns.spawned.size(), 1u);
    EXPECT_EQ(u.GetDashEffectBlock(5), 1);
    GAME_SUN = saved;
}

}  // namespace

namespace {

// Counts the game-server requests sent while it is installed.
struct CountingSink : SendSink {
    std::vector<uint8_t> types;
    SendSink* previous;
    // Installing the sink returns the one it replaces, which is kept so the destructor can put it
    // back. The login flag is raised as well and lowered again at the end.
    CountingSink() : previous(SetSendSink(this)) { SetGameServerLoggedIn(true); }
    ~CountingSink() override {
        SetSendSink(previous);
        SetGameServerLoggedIn(false);
    }
    bool GameServerConnected() const override { return true; }
    bool SendGameServerPacket(uint16_t, std::span<const uint8_t> body) override {
        // Keeps the first byte of each body, or 0 for an empty one, so the list grows by one per
        // packet.
        types.push_back(body.empty() ? 0 : body[0]);
        return true;
    }
    bool PeerLinkOpen() const override { return false; }
    void SendPeerPacket(int, uint16_t, std::span<const uint8_t>, bool) override {}
};

TEST(UserMovement, LeavingTheMobileOrFishingTellsTheServerOnlyWhenSomethingEnds) {
    CreateUserRows();
    const int16_t saved = g_localUserIndex;
    g_localUserIndex = 2;
    User& u = *FighterRow(2);
    CountingSink sink;
    u.mobileId = -1;
    GetOffLocalMobile();
    EXPECT_TRUE(sink.types.empty());
    // The forced call sends its request even on foot, where the plain call above sent nothing.
    ForceGetOffLocalMobile();
    EXPECT_EQ(sink.types.size(), 1u);
    u.mobileId = 14;
    GetOffLocalMobile();
    EXPECT_EQ(u.mobileId, -1);
    EXPECT_EQ(sink.types.size(), 2u);

    u.fishingState = 0;
    StopLocalFishing();
    EXPECT_EQ(sink.types.size(), 2u);
    u.fishingState = 3;
    StopLocalFishing();
    EXPECT_EQ(u.fishingState, 0);
    EXPECT_EQ(sink.types.size(), 3u);

    // the direction keys' way stands the fighter up as well
    u.actionState = 7;
    StandUpFromFishing();
    EXPECT_EQ(u.actionState, 7);
    EXPECT_EQ(sink.types.size(), 3u);
    u.fishingState = 3;
    StandUpFromFishing();
    EXPECT_EQ(u.fishingState, 0);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(sink.types.size(), 4u);
    g_localUserIndex = saved;
}

}  // namespace
