// A fighter row on an ASCII map, stepped the way the dispatcher steps it:
// the state's handler, and a hit stop that ends at once.
#pragma once
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Hooks.h"
#include "fight/ActionStates.h"
#include "fight/AsciiMap.h"
#include "fight/MapContact.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "world/UserList.h"
#include "writers/SpriteWriter.h"

// A floor across the map whose top is y 288.
inline constexpr int kFloorRow = 9;
inline constexpr int kStandY = CellTop(kFloorRow) - 1;
inline const std::vector<std::string> kFloor = {
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "===========================",
};

struct FightRowFixture : ::testing::Test {
    static constexpr int kRow = 5;
    static constexpr int kPeer = 6;
    static constexpr int kZone = 2;
    ManualClock clock;
    int savedState = GAME_SUN;
    int16_t savedLocal = g_localUserIndex;

    void SetUp() override {
        // new rows: nothing an earlier test left in a row carries over
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ResetSlideMemory();
        ClearAllUserLists();
        g_localUserIndex = kPeer;
        User& u = Row();
        u.mobileId = -1;
        u.ResetAction();
        u.jumpDrift = 0;
        u.characterType = 0;
        u.facing = 1;
        u.zone = kZone;
        u.cold = 0;
        u.hp = 100;
        u.visible = 1;
        u.moveSpeed = 0;
        u.verticalImpulse = u.verticalImpulseCounter = 0;
        u.launchSpeedX = u.launchSpeedY = 0;
        u.hurtCounter = 0;
        u.bodyAni.Clear();
    }
    void TearDown() override {
        ClearHooks();  // whatever a case installed goes with it
        ClearAllUserLists();
        GAME_SUN = savedState;
        g_localUserIndex = savedLocal;
    }
    static User& Row() { return *FighterRow(kRow); }

    // Every motion 0..39 one frame long: a played-once motion ends on its second step.
    static void LoadShortMotions(User& u) {
        AniRecord one;
        one.lastFrame = 0;
        one.slots = {AniSlot{0, 0, 0, 0, 0}};
        const std::vector<AniRecord> all(40, one);
        ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Body.ani", 4, BuildAniFile("Body.ani", 4, all)));
    }

    // One step as the dispatcher runs it; a hit stop ends at once.
    static void Step() {
        User& u = Row();
        RunCommonStateHandler(u);
        if (u.actionState == kActHitStop) u.actionState = u.savedActionState;
    }
};
