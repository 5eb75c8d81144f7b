// The local player on an offscreen page for the drawing and status-bar tests:
// the player rows, small item and zone tables lent, a manual clock, a fresh
// game folder, requests recorded, and solid-colour frames on the sheets the
// tests probe.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "hud/HudSprites.h"
#include "hud/QuickSlots.h"
#include "hud/StatusBar.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "items/ItemFixture.h"
#include "items/ItemUseState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "support/HudResets.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "world/WorldFixture.h"

class HudTest : public WorldTest {
protected:
    HudTest()
        : tables(ItemRecord(500, "*MAX_ITEM_COUNT 99\n") + ItemRecord(501, "*MAX_ITEM_COUNT 99\n") +
                 ItemRecord(600, "*EQUIP_TYPE 3\n")) {}

    void SetUp() override {
        WorldTest::SetUp();
        ResetInputState();
        g_Rgb565 = 1;
        Sprite::BuildMaxBlendTables();  // the lighten blits of the marks
        ClearPage(1, 0);
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        me = &Local();
        for (auto& page : me->inventory)
            for (Item& it : page) it.Reset();
        me->present = 1;
        me->visible = 1;
        me->characterType = 0;
        me->hp = 1000;
        me->baseKi = 49;  // a maximum of 200
        me->level = 10;
        me->exp = 0;
        me->monsterChange.SetId(-1);
        me->bodyWidth = 20;
        me->bodyHeight = 80;
        for (int zone : {0, 1, 15, 22, 433}) AddZone(zone);
        AddZone(100, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
        ClearAllUserLists();
        ResetStatusBar();
        ResetUserDrawState();
        ResetUserPanels();
        g_QuickSlotBar = QuickSlotBar();
        for (uint8_t& f : MatchSlotAvailable) f = 1;
        g_ShowEffects = 1;
        GAME_SUN = kStateZone;
        sent = std::make_unique<SendRecorder>();
        SetGameServerLoggedIn(true);
    }

    void TearDown() override {
        sent.reset();
        SetGameServerLoggedIn(false);
        ClearAllUserLists();
        ReleaseHudSprites();
        ResetStatusBar();
        WorldTest::TearDown();
    }

    // A frame of one colour; returns the colour as the page will hold it.
    static uint16_t Solid(Sprite& sheet, int frame, int width, int height, uint16_t colour) {
        std::vector<uint16_t> pixels(size_t(width) * size_t(height), colour);
        sheet.SetFrame(frame, width, height, pixels.data());
        return sheet.GetFrame(frame)->pixels[0];
    }
    static Sprite& Sheet(const char* path) { return *FindInterfaceSheet(path); }

    void Put(int page, int slot, int32_t index, int32_t count = 1) {
        me->inventory[page][slot].Bind(index);  // the inventory starts empty
        me->inventory[page][slot].SetCount(count);
    }

    static void MouseAt(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
    }
    void LeftClickAt(int x, int y) {
        MouseAt(x, y);
        g_MouseClicked = 1;
        clock_.Advance(400);  // past the shared click gate
    }

    static uint16_t At(int x, int y) { return ReadPixel(x, y); }

    LentTables tables;
    std::unique_ptr<SendRecorder> sent;
    User* me = nullptr;
};
