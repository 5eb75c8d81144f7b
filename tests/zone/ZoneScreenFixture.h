// The local player standing in a small lent zone table with an offscreen page,
// a manual clock, requests recorded (logged in) and the zone screen's values
// fresh: the fixture of the zone screen, chat panel, notice and overlay tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/zone/ZoneOverlays.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemFixture.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

inline constexpr int kMissionZone = 100;
inline constexpr int kDungeonField = 40;  // DUNGEON_ZONE set, no mission

// The drop banner starting to drop from above the screen, fully transparent.
inline void StartDropBanner(int frame, uint32_t now) {
    g_DropBanner = DropBanner();
    g_DropBanner.state = 1;
    g_DropBanner.frame = frame;
    g_DropBanner.transparency = 256;
    g_DropBanner.y = -150;
    g_DropBanner.startTime = now;
}

class ZoneScreenTest : public ::testing::Test {
protected:
    ZoneScreenTest() : tables(ItemRecord(193) + ItemRecord(20023)) {}

    void SetUp() override {
        {
            MessageBoxRecorder quiet;
            TextTable::DestroyAndFree();
            TextTable::GetInstance();
        }
        ResetGameState();
        CreateUiState();
        ResetInputState();
        ClearTextInput();  // a typed line left by an earlier test is not this one's
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        CreateRowsAndFilters();
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        g_localUserIndex = 0;
        me = UserRow(0);
        for (auto& page : me->inventory)
            for (Item& it : page) it.Reset();
        me->present = 1;
        me->visible = 1;
        me->accountId = "me";
        me->nickname = "Me";
        me->characterType = 0;
        me->level = 10;
        me->monsterChange.SetId(-1);
        me->bodyWidth = 20;
        me->bodyHeight = 80;
        me->x = 400;
        me->y = 300;
        me->hitReaction = 0;
        zones.ParseText(Zone(0) + Zone(1) + Zone(14) + Zone(15) + Zone(22) + Zone(23) + Zone(5) +
                        Zone(kMissionZone, "*MISSIONZONE 1\n") + Zone(kDungeonField, "*DUNGEON_ZONE 3\n"));
        LendZoneTable(&zones);
        Enter(0);
        me->SetHp(me->GetMaxHp(), 0);
        GAME_SUN = kStateZone;
        sent = std::make_unique<SendRecorder>();
        SetGameServerLoggedIn(true);
    }

    void TearDown() override {
        SetGameServerLoggedIn(false);
        sent.reset();
        LendZoneTable(nullptr);
        ResetGameState();
        ClearHooks();
        DestroyUiState();
        TextTable::DestroyAndFree();
    }

    static std::string Zone(int index, const std::string& keys = "") {
        return "*ZONE_INFO\n{\n*INDEX " + std::to_string(index) + "\n" + keys + "}\n";
    }

    // The local player stands in the zone, listed there.
    void Enter(int zone) {
        me->zone = static_cast<int16_t>(zone);
        if (g_MapInfo) g_MapInfo->zone = zone;
        ClearAllUserLists();
        ZoneUserList(zone)->AddUser("me", "Me", 0);
    }

    Item& Put(int slot, int32_t index) {
        Item& it = me->inventory[0][slot];
        it.Reset();
        it.Bind(index);
        it.SetCount(1);
        return it;
    }

    // Requests whose type byte is the given one.
    std::vector<std::vector<uint8_t>> RequestsOfType(uint8_t type) const {
        std::vector<std::vector<uint8_t>> out;
        for (const SentRequest& r : sent->Requests())
            if (!r.body.empty() && r.body[0] == type) out.push_back(r.body);
        return out;
    }

    ManualClock clock;
    TempGameDir dir;
    LentTables tables;
    ZoneTable zones;
    std::unique_ptr<SendRecorder> sent;
    User* me = nullptr;
};
