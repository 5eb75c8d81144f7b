// The world without the program's start-up: a text table without a file (the
// boxes show the Korean defaults), drawing pages in memory, the player rows,
// a zone table of the test's own lent to the world, a manual clock, recorded
// boxes, and a fresh game folder as the working directory.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/Display.h"
#include "media/TextTable.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "writers/game/ZoneTableWriter.h"
#include "support/CoreReset.h"
#include "support/WorldResets.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        TextTable::GetInstance();
        ResetCoreState();
        delete g_pGame;
        g_pGame = new Game();
        DestroyUiState();
        CreateUiState();
        ResetPopupMenus();
        g_MessageBox = MessageBoxState{};
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
        CreateUserRows();
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        g_localUserIndex = 0;
        User& me = Local();
        me.x = 100;
        me.y = 639;
        me.zone = 0;
        me.level = 20;
        me.partyRole = 0;
        me.partyId = -1;
        me.actionState = 0;
        me.previousActionState = 0;
        me.accountId = "me";
        me.nickname = "Me";
        LendZoneTable(&zones_);
        ResetWorldState();
        ClearMapProblems();
        SetMapProblemsQuiet(true);
        g_CurrentMusicTrack = -1;
        g_MusicMode = 1;
        g_MinimapOn = false;
        boxes_.calls.clear();
    }

    void TearDown() override {
        LendZoneTable(nullptr);
        ClearHooks();
        DestroyUiState();
        TextTable::DestroyAndFree();
        SetMapProblemsQuiet(false);
    }

    static User& Local() { return GameData::Instance()->GetUsers()[g_localUserIndex]; }

    // Adds a zone; the record is set up by the caller's function first.
    template <class F>
    void AddZone(int id, F&& setUp) {
        ZoneRecord record;
        record.GetBase()->INDEX = id;
        setUp(record, *record.GetBase());
        std::string text;
        ASSERT_TRUE(AppendZoneBlock(record, text)) << id;
        zones_.ParseText(text);
    }
    void AddZone(int id) {
        AddZone(id, [](ZoneRecord&, ZoneBase&) {});
    }

    bool BoxShown(const std::string& utf8) const {
        const std::string want = plat::Utf8ToCp949(utf8);
        for (const auto& call : boxes_.calls)
            if (call.text.find(want) != std::string::npos) return true;
        return false;
    }

    // The game's own box: open and holding the text (line breaks and blanks aside).
    static bool GameBoxShows(const std::string& utf8) {
        if (!g_MessageBox.open) return false;
        auto squeeze = [](std::string t) {
            std::erase(t, ' ');
            return t;
        };
        std::string all;
        for (const auto& line : g_MessageBox.lines) all += line;
        return squeeze(all).find(squeeze(plat::Utf8ToCp949(utf8))) != std::string::npos;
    }

    MessageBoxRecorder boxes_;
    ManualClock clock_;
    TempGameDir dir_;
    ZoneTable zones_;
};
