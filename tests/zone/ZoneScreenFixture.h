// The local player standing in a small lent zone table with an offscreen page,
// a manual clock, requests recorded (logged in) and the zone screen's values
// fresh: the fixture of the zone screen, chat panel, notice and overlay tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/zone/ZoneOverlays.h"
#include "app/zone/ZoneScreen.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "hud/UserDraw.h"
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
#include "writers/SpriteWriter.h"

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

// A row's body as one solid frame, so that a plain draw (the frame's colour
// shows) tells itself from the spawn protection's blink (tinted over).
class BodyProbe {
public:
    BodyProbe(int row, User& u) : row_(row), type_(u.characterType), saved_(g_FighterSheets[type_]) {
        std::vector<uint16_t> pixels(20 * 40, MakeColor16(250, 10, 250));
        sheet_.SetFrame(0, 20, 40, pixels.data());
        colour_ = sheet_.GetFrame(0)->pixels[0];
        g_FighterSheets[type_].body = &sheet_;
        AniRecord a;
        AniSlot slot;
        slot.spriteFrame = 0;
        a.slots.push_back(slot);
        u.bodyAni.LoadFromMemory(".\\data\\Probe.ani", "Probe.ani", 1, BuildAniFile("Probe.ani", 1, {a}));
        u.bodyAni.Play(0, false);
        ResetUserDrawState();
    }
    ~BodyProbe() { g_FighterSheets[type_] = saved_; }
    BodyProbe(const BodyProbe&) = delete;
    BodyProbe& operator=(const BodyProbe&) = delete;

    // One draw of the row at (400, 300): whether the body was tinted over.
    bool DrawTinted() const {
        ClearPage(1, 0);
        UserDraw::Draw(row_, 400, 300, 0, -1, 0);
        for (int y = 200; y < 400; ++y)
            for (int x = 300; x < 500; ++x)
                if (ReadPixel(x, y) == colour_) return false;
        return true;
    }
    // Over draws of the row, how many were tinted.
    int TintedDraws(int draws) const {
        int tinted = 0;
        for (int i = 0; i < draws; ++i) tinted += DrawTinted() ? 1 : 0;
        return tinted;
    }

private:
    int row_, type_;
    FighterSheets saved_;
    Sprite sheet_;
    uint16_t colour_ = 0;
};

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
