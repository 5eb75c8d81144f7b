// The game as start-up leaves it for a fight on the sample game folder:
// fresh player rows, an in-memory display and every fight service installed.
// Used by the practice map's fight tests and the battle room's.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "app/arcade/BotInstall.h"
#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/CoreSeams.h"
#include "core/Hooks.h"
#include "core/InputLatches.h"
#include "effects/PlayerSeamsInstall.h"
#include "enemies/FightSeamsInstall.h"
#include "fight/CommonKeys.h"
#include "fight/MapContact.h"
#include "fight/PlayerSeamsInstall.h"
#include "fight/Projectiles.h"
#include "fight/WorldSeamsInstall.h"
#include "fight/moves/MoveSets.h"
#include "media/Display.h"
#include "player/CharacterAssetSet.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/FighterDispatch.h"
#include "player/UserHash.h"
#include "player/UserOperations.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"

// zones: lent as the zone table when given. everyType: the option record's
// preset switches some fighter types off; this enables them all (in seams,
// for the test) before the asset sets load.
inline void StartFightingGame(SeamOverrides& seams, const ZoneTable* zones = nullptr, bool everyType = false) {
    ResetGameState();
    if (everyType) seams.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    OpenDisplayInMemory();
    // fresh rows, as a new run of the program has them
    SetUsers(MakeOwnedArray<User>(kUserCount));
    CreateRowsAndFilters();
    InitAllUsers();
    InitBodySizeTable();
    if (zones) LendZoneTable(zones);
    InstallFieldServices();
    InstallPlayerSeamsFromEffects();
    InstallPlayerSeamsFromFight();
    InstallWorldSeamsFromFight();
    InstallMoveSets();
    seams.Put(g_CoreSeams.LocalMaxKi, &LocalMaxKi);
    InstallProjectiles();
    InstallFightSeamsFromEnemies();
    InstallFightSeams();
    InstallEnemiesSeams();
}

// The local player on `row`, of that type with punch 150 and kick 180, in
// the practice map's zone 0 with fresh key latches; the practice map started.
inline User& EnterSparringPlayer(int row, int type) {
    g_localUserIndex = row;
    User& l = *LocalUser();
    l.accountId = "me";
    l.characterType = static_cast<int8_t>(type);
    l.zone = 0;
    l.handAttack = 150;
    l.footAttack = 180;
    l.present = 1;
    ZoneUserList(0)->AddUser("me", "me", row);
    g_AppActive = 1;
    g_Minimized = 0;
    ResetCommonKeyLatches();
    CommandInput::Reset();
    StartPracticeMap();
    return l;
}

// The local player walks up to the other row, turns to it and punches and
// kicks on a fixed rhythm.
inline void ApproachAndStrike(int step, const User& l, const User& b) {
    for (uint8_t& held : g_KeyHeld) held = 0;
    const Game& g = *g_pGame;
    const bool facing = (b.x > l.x) == (l.facing == kFacingRight);
    if (std::abs(b.x - l.x) > 60 || !facing) {
        g_KeyHeld[g.keys[b.x > l.x ? kKeyRight : kKeyLeft]] = 1;
    } else {
        const int phase = step % 24;
        if (phase < 2) g_KeyHeld[g.keys[kKeyZ]] = 1;
        if (phase >= 12 && phase < 14) g_KeyHeld[g.keys[kKeyX]] = 1;
    }
    g_AnyKeyDown = 1;
}

// One step of a sparring fight at 50 steps a second: the local keys, the
// training screen's step and the clock; both rows hashed into `trace`.
inline void SparringStep(int step, const User& l, const User& b, ManualClock& clock, uint64_t& trace) {
    ApproachAndStrike(step, l, b);
    UpdateTrainingScreen();
    clock.Advance(20);
    trace = HashUserRow(b, HashUserRow(l, trace));
}

// A fight on the sample practice map: its zone 0 allows attacks. Base is
// ::testing::Test or a parameterised test.
template <class Base = ::testing::Test>
struct PracticeMapFight : Base {
    InGameFolder game;
    ZoneTable zones;
    SeamOverrides seams;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n");
    }
    void TearDown() override {
        for (uint8_t& held : g_KeyHeld) held = 0;
        ClearHooks();
        ClearMoveSets();
        LendZoneTable(nullptr);
        g_SingleModeSprite.Release();
        ZoneBackground.Release();
        g_BackgroundSprite.Release();
        ResetGameState();
    }
    void StartGame(bool everyType = false) { StartFightingGame(seams, &zones, everyType); }
};
