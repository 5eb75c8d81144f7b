// A local fighter on kRow and one bot on row 400, both standing on the floor
// of the fighting tests' ASCII map; no move set is registered unless a test
// installs them.
#pragma once
#include "../fight/LocalFight.h"
#include "enemies/Bot.h"
#include "fight/Projectiles.h"
#include "platform/GameRandom.h"
#include "player/FighterDispatch.h"
#include "world/MapInfo.h"

inline constexpr int kBotRow = 400;

struct BotFixture : LocalFightFixture {
    MapInfo mapInfo;
    MapInfo* const savedMapInfo = g_MapInfo;
    Bot* bot = nullptr;

    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        mapInfo.zone = 0;
        g_MapInfo = &mapInfo;
        g_BotGrabCount = 0;
        ProjectileManager::Instance().Clear();
        User& l = Local();
        l.x = 200;
        l.y = kStandY;
        l.facing = kFacingRight;
        l.bodyWidth = 20;
        l.bodyHeight = 60;
        bot = AddBot(0, kBotRow, 0, 300, kStandY, 2);
        BotRow().bodyWidth = 20;
        BotRow().bodyHeight = 60;
        BotRow().hp = 1000;
        BotRow().bodyAni.Clear();
        BotRow().bodyCollision.Clear();
        GameSrand(1);
    }
    void TearDown() override {
        GetBotManager().Clear();
        ProjectileManager::Instance().Clear();
        Local().bodyCollision.Clear();
        ClearMoveSets();
        g_MapInfo = savedMapInfo;
        LocalFightFixture::TearDown();
    }
    static User& Local() { return Row(); }
    static User& BotRow() { return *FighterRow(kBotRow); }

    // The next roll below n that the game's generator will give.
    static int NextRoll(int n) {
        GameRandom copy(GameRandomState());
        return copy.Next() * n / 32768;
    }
    // Seeds the generator so that its next roll below n is `value`.
    static void SeedNextRoll(int n, int value) {
        for (uint32_t seed = 1;; ++seed) {
            GameSrand(seed);
            if (NextRoll(n) == value) return;
        }
    }
};
