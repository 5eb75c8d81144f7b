// The local player on row kRow with a Game object of its own for the hit
// state, the way the tests of hits on the local player need it.
#pragma once
#include "FightRow.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "world/WorldRows.h"

struct LocalFightFixture : FightRowFixture {
    Game game;
    // taken once at construction: a test may run SetUp again for each of its cases
    Game* const savedGame = g_pGame;

    void SetUp() override {
        FightRowFixture::SetUp();
        g_pGame = &game;
        game.hitLock = game.downGuard = 0;
        game.hitLockCounter = game.comboSteps = game.downSteps = 0;
        g_localUserIndex = kRow;
        Row().hitReaction = 0;
        Row().monsterChange.SetId(-1);
        FighterRow(kPeer)->monsterChange.SetId(-1);
    }
    void TearDown() override {
        Row().monsterChange.SetId(-1);
        FighterRow(kPeer)->monsterChange.SetId(-1);
        ClearHooks();
        LendZoneTable(nullptr);
        g_pGame = savedGame;
        FightRowFixture::TearDown();
    }
};
