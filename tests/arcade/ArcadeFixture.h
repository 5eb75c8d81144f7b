// The zone screen's fixture (the local player in a lent zone table, an
// offscreen page, a manual clock, requests recorded while logged in) with a
// region-2 field and dungeons added, every region open, the button and
// interface sheets given frames so the dialog buttons can be hovered, and
// the arcade's screens installed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arcade/ArcadeWays.h"
#include "core/Options.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "world/WorldMap.h"
#include "zone/ZoneScreenFixture.h"

inline constexpr int kFieldZone = 450;      // region 2, NAVI_LOCAL 6
inline constexpr int kVolcanoDungeon = 560; // region 4
inline constexpr int kUnplacedZone = kTutorialZone;  // the tutorial: on no region

class ArcadeTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        {
            auto options = MakeOwned<GameOptions>();
            (*options)[GameOptions::kServiceLevel] = 3;
            GameData::Instance()->SetGameOptions(std::move(options));
        }
        me->tutorialStage = 1;
        me->actionState = 0;
        me->partyId = -1;
        zones.ParseText(Zone(kFieldZone, "*NAVI_WORLD 2\n*NAVI_LOCAL 6\n") +
                        Zone(kArcadeDungeonFirst, "*MISSIONZONE 1\n*DUNGEON_ZONE 1\n*NAVI_WORLD 2\n") +
                        Zone(kFirstCrystalPrisonZone, "*DUNGEON_ZONE 1\n*NAVI_WORLD 2\n") +
                        Zone(kVolcanoDungeon, "*DUNGEON_ZONE 1\n*NAVI_WORLD 4\n") + Zone(461, "*NAVI_WORLD 2\n"));
        GiveFrames(g_ButtonSprite, 60, 80, 30);
        GiveFrames(g_InterfaceSprite, 3, 300, 200);
        InstallArcadeWays();
        g_pGame->lastActionTime = 0;
        clock.Advance(5000);
    }

    void TearDown() override {
        g_ButtonSprite.Release();
        g_InterfaceSprite.Release();
        ZoneScreenTest::TearDown();
    }

    static void GiveFrames(Sprite& sheet, int count, int w, int h) {
        std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0x1234);
        for (int f = 0; f < count; ++f) sheet.SetFrame(f, w, h, pixels.data());
    }

    // A completed left click at (x, y), past the shared click gate.
    void Click(int x, int y) {
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }
    static void Move(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
    }
    static void Press(uint8_t vk) { g_KeyPressed[vk] = 1; }
    // One step of the current screen: its update, then its draw.
    static void Step() {
        if (ScreenHandler u = GetUpdateHandler(GAME_SUN)) u();
        if (ScreenHandler d = GetDrawHandler(GAME_SUN)) d();
    }
    // One pass of the popup stack: input, then drawing (which lays the buttons out).
    static void MenuStep() {
        ProcessMenuInput();
        DrawMenus();
    }
};
