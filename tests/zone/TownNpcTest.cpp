// The town NPCs: the slots each zone sets up on entry, which of them each
// zone steps and draws, the mouse box, what a click on each NPC type does, and
// the NPC panel's rows (menu 31) with what each starts.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/items/InventorySlide.h"
#include "app/zone/NpcPanel.h"
#include "app/zone/ZoneContent.h"
#include "core/Options.h"
#include "items/ItemUseState.h"
#include "support/SendRecorder.h"
#include "support/QuestProbe.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/Npc.h"
#include "world/Zone.h"
#include "writers/SpriteWriter.h"

namespace {

std::vector<std::string> g_log;
void Log(const std::string& what) { g_log.push_back(what); }

constexpr int kNpcFrameSize = 4;  // each slot's picture: a 4 x 4 square, frame 100 + slot
uint16_t SlotColour(int slot) { return static_cast<uint16_t>(0x0100 + slot); }
constexpr uint16_t kHandInMark = 0x5555;

std::string T(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

class TownNpcTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        zones.ParseText(Zone(47) + Zone(322) + Zone(323) + Zone(527) + Zone(528));
        options = MakeOwned<GameOptions>();
        optionBytes = options.get();
        GameData::Instance()->SetGameOptions(std::move(options));
        g_log.clear();
        // every sheet the NPCs draw from: the hover frames 40 x 60, the pictures
        for (Sprite* sheet : {&NpcTipSheetA, &NpcTipSheetB, &g_ScreenSheet}) {
            for (int frame = 0; frame < 80; ++frame) Frame(*sheet, frame, 40, 60, 0);
            for (int slot = 0; slot < kNpcSlotCount; ++slot)
                Frame(*sheet, 100 + slot, kNpcFrameSize, kNpcFrameSize, SlotColour(slot));
            Frame(*sheet, 17, 2, 2, kHandInMark);
        }
        g_MouseX = g_MouseY = -100;
        g_FieldMap.origin_x = g_FieldMap.origin_y = 0;
        g_GuildWarPhase = 0;
        RegisterNpcPanelMenus();
    }
    void TearDown() override {
        NpcTipSheetA.Release();
        NpcTipSheetB.Release();
        g_ScreenSheet.Release();
        g_FieldMap.origin_x = g_FieldMap.origin_y = 0;
        g_GuildWarPhase = 0;
        g_MouseClicked = 0;
        ResetTownNpcs();
        ClearNpcMenuOptions();
        GameData::Instance()->SetGameOptions(nullptr);
        g_log.clear();
        ZoneScreenTest::TearDown();
    }

    static void Frame(Sprite& sheet, int frame, int w, int h, uint16_t colour) {
        const std::vector<uint16_t> pixels(size_t(w) * h, colour ? colour : 0x07FF);
        sheet.SetFrame(frame, w, h, pixels.data());
    }

    // A slot of the type standing at the map point with a one-frame picture
    // of its own colour, feet at the point; animation 0 loops.
    static void Stand(int slot, int type, int x, int y) {
        Npc& npc = NpcSlots[slot];
        npc.type = static_cast<int8_t>(type);
        npc.x = x;
        npc.y = y;
        npc.hoverFrame = 0;
        npc.animationMode = 0;
        AniRecord loop;
        loop.lastFrame = 1;
        for (int i = 0; i < 2; ++i) {
            AniSlot s;
            s.spriteFrame = 100 + slot;
            s.xOffsetRight = s.xOffsetLeft = kNpcFrameSize / 2;
            s.yOffset = kNpcFrameSize;
            loop.slots.push_back(s);
        }
        npc.animation.LoadFromMemory("T.ani", "T.ani", kNpcAniSlots, BuildAniFile("T.ani", kNpcAniSlots, {loop, loop}));
    }

    // Everything the zone screen draws of the NPCs, on a cleared page.
    static void DrawNpcs() {
        ClearPage(1, 0);
        DrawZoneContent();
        DrawVillageNpcs(g_ScreenSheet);
    }

    static void Click(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
    }

    // A pending click on the NPC of the slot (view at 0, 0).
    void ClickNpc(int slot) {
        const Npc& npc = NpcSlots[slot];
        Click(npc.x, npc.y - 30);
    }

    std::string BoxText() const { return g_MessageBox.open ? g_MessageBox.lines[0] : std::string(); }

    // An item the item table need not know: only its index is asked for.
    void Hold(int slot, int32_t index) { me->inventory[1][slot].SetIndexUnchecked(index); }

    GameOptions* optionBytes = nullptr;
    Owned<GameOptions> options;
};

// ---- the slots of each zone, set up on entry

TEST_F(TownNpcTest, EnteringAZoneSetsUpItsSlotsAndEmptiesTheOthers) {
    const struct {
        int zone;
        std::vector<int> types;  // slots 0.. in order; the rest empty
    } cases[] = {
        {0, {0, 1, -1, -1, 4, 5, 6, 7, 8, 9, 10, 11, 18}},
        {47, {-1, 1, 2}},
        {322, {11, 10}},
        {323, {8}},
        {527, {12, 13, 14, 15, 16, 17}},
        {528, {12, 13, 14, 15, 16, 3}},
        {5, {}},
    };
    for (int slot = 0; slot < kNpcSlotCount; ++slot) Stand(slot, 3, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        SetupZone(c.zone);
        for (int slot = 0; slot < kNpcSlotCount; ++slot) {
            const int expected = slot < int(c.types.size()) ? c.types[size_t(slot)] : -1;
            EXPECT_EQ(NpcSlots[slot].type, expected) << slot;
        }
    }
    // the places: the type's own, or the zone's where its draw puts the slot
    SetupZone(0);
    EXPECT_EQ(NpcSlots[12].x, 1813);
    EXPECT_EQ(NpcSlots[12].y, 2111);
    EXPECT_EQ(NpcSlots[11].x, 6494);
    SetupZone(528);
    EXPECT_EQ(NpcSlots[5].x, 2236);
    EXPECT_EQ(NpcSlots[5].y, 1459);
}

TEST_F(TownNpcTest, TheZonePicksTheVariantsOfTypes12To16) {
    const AniRecord one{0, {AniSlot{100, 2, 2, 4, 0}}};
    for (const char* file : {"NPC_DarkWoodMiyu.ani", "NPC_VolcanoMiyu.ani", "NPC_DarkWoodTora.ani", "NPC_VolcanoTora.ani"}) {
        const std::vector<uint8_t> bytes = BuildAniFile(file, kNpcAniSlots, {one});
        dir.Write(std::string("Data/") + file, std::string(bytes.begin(), bytes.end()));
    }
    const struct {
        int type, zone;
        bool animated;
        std::string name;
    } cases[] = {
        {12, 527, true, T("_TEXT_NPC_PYUPYU__", "[퓨퓨]")},
        {12, 528, true, T("_TEXT_NPC_HATCCI__", "[햇찌]")},
        {12, 0, false, T("_TEXT_NPC_HATCCI__", "[햇찌]")},
        {13, 527, true, T("_TEXT_NPC_NAKOOCHI__", "[나쿠치]")},
        {13, 528, true, T("_TEXT_NPC_GUNNO__", "[건노]")},
        {13, 0, false, T("_TEXT_NPC_NAKOOCHI__", "[나쿠치]")},
        {16, 528, false, T("_TEXT_NPC_MARIN__", "[마린]")},
        {16, 527, false, T("_TEXT_NPC_RARIN__", "[라린]")},
        {15, 527, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in " + std::to_string(c.zone));
        Npc npc;
        npc.name = "before";
        npc.Setup(c.type, c.zone);
        EXPECT_EQ(npc.type, c.type);
        EXPECT_EQ(npc.animation.AnimationCount() > 0, c.animated);
        EXPECT_EQ(npc.name, c.name);
    }
    Npc bank;
    bank.name = "kept";
    bank.Setup(kNpcBank, 0);
    EXPECT_EQ(bank.name, "kept");  // the bank NPC has no name of its own
    EXPECT_EQ(bank.hoverFrame, 67);
    Npc stray;
    stray.x = 5;
    stray.Setup(40, 0);
    EXPECT_EQ(stray.type, 40);
    EXPECT_EQ(stray.x, 5);  // only the type is stored
}

// Where each NPC stands is the slot table's choice; the zone's step runs only
// some slots, so an NPC set up in a slot its zone does not step is drawn and
// never opens its panel.
TEST_F(TownNpcTest, EveryNpcThatTakesClicksStandsInASlotItsZoneSteps) {
    (*optionBytes)[4] = 1;
    (*optionBytes)[48] = 1;
    for (int zone : {0, 47, 322, 323, 527, 528}) {
        Enter(zone);
        SetupZone(zone);
        for (int slot = 0; slot < kNpcSlotCount; ++slot) {
            const int type = NpcSlots[slot].type;
            if (type < 0 || type == kNpcCastleGuard || type == kNpcMidas || type == kNpcPagoHelper || type == kNpcAce)
                continue;
            SCOPED_TRACE("zone " + std::to_string(zone) + " slot " + std::to_string(slot));
            CloseAllMenus();
            g_MessageBox = MessageBoxState{};
            const Npc& npc = NpcSlots[slot];
            g_FieldMap.origin_x = npc.x - 400;
            g_FieldMap.origin_y = npc.y - 300;
            Click(400, 300 - 30);
            UpdateZoneContent();
            EXPECT_FALSE(MouseClicked()) << "type " << type << " took no click";
            EXPECT_TRUE(IsMenuOpen(kNpcMenuId)) << "type " << type;
            g_MouseClicked = 0;
        }
    }
    // the clothes shop is in reach
    Enter(528);
    SetupZone(528);
    const Npc* angre = FindTownNpc(kNpcAngre);
    ASSERT_NE(angre, nullptr);
    EXPECT_EQ(angre->x, 2236);
    EXPECT_EQ(angre->y, 1459);
    g_FieldMap.origin_x = g_FieldMap.origin_y = 0;
}

// ---- which slots each zone steps and draws

TEST_F(TownNpcTest, EachZoneStepsItsOwnSlots) {
    const struct {
        int zone;
        std::set<int> stepped;
    } cases[] = {
        {0, {0, 1, 5, 6, 7, 8, 9, 10, 11, 12}},  // slots 3 and 4 stand still, slot 2 is not there
        {47, {1, 2}},
        {322, {0, 1}},
        {323, {0}},
        {527, {0, 1, 2, 3, 4, 5}},
        {528, {0, 1, 2, 3, 4, 5}},
        {5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Enter(c.zone);
        for (int slot = 0; slot < kNpcSlotCount; ++slot) Stand(slot, 3, 2000 + 100 * slot, 1000);
        UpdateZoneContent();
        for (int slot = 0; slot < kNpcSlotCount; ++slot)
            EXPECT_EQ(NpcSlots[slot].animation.Tick() > 0, c.stepped.count(slot) == 1) << slot;
    }
}

TEST_F(TownNpcTest, EachZoneDrawsItsOwnSlotsInTheirPlaces) {
    const struct {
        int zone;
        int guildWarPhase;
        std::set<int> drawn;
    } cases[] = {
        {0, 0, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {47, 0, {1, 2}},
        {47, 1, {1}},  // the castle guard goes while a guild war runs
        {322, 0, {0, 1}},
        {323, 0, {0}},
        {527, 0, {0, 1, 2, 3, 4, 5}},
        {528, 0, {0, 1, 2, 3, 4, 5}},
        {5, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zone) + " phase " + std::to_string(c.guildWarPhase));
        Enter(c.zone);
        g_GuildWarPhase = static_cast<int8_t>(c.guildWarPhase);
        for (int slot = 0; slot < kNpcSlotCount; ++slot) Stand(slot, 3, 300 * slot + 100, 1000);
        DrawNpcs();  // writes the zone's places into its slots
        for (int slot = 0; slot < kNpcSlotCount; ++slot) {
            const Npc& npc = NpcSlots[slot];
            g_FieldMap.origin_x = npc.x - 400;
            g_FieldMap.origin_y = npc.y - 300;
            DrawNpcs();
            EXPECT_EQ(ReadPixel(399, 297) == SlotColour(slot), c.drawn.count(slot) == 1) << slot;
        }
        g_FieldMap.origin_x = g_FieldMap.origin_y = 0;
    }
    Enter(528);
    DrawNpcs();
    EXPECT_EQ(NpcSlots[5].x, 2236);  // placed by the zone's draw
    EXPECT_EQ(NpcSlots[0].y, 1085);
}

TEST_F(TownNpcTest, TheZoneHandsEachSlotItsQuestIndex) {
    const struct {
        int zone, slot, quest;
    } cases[] = {{0, 12, 12}, {0, 10, 10}, {322, 0, 11}, {323, 0, 8}, {527, 3, 15}, {528, 5, 4}, {47, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zone) + " slot " + std::to_string(c.slot));
        Enter(c.zone);
        for (int slot = 0; slot < kNpcSlotCount; ++slot) Stand(slot, 3, 300 * slot + 100, 1000);
        DrawNpcs();
        const Npc& npc = NpcSlots[c.slot];
        g_FieldMap.origin_x = npc.x - 400;
        g_FieldMap.origin_y = npc.y - 300;
        for (int q = 0; q < kNpcTypeCount; ++q) g_pUiState->npcQuestStates[q] = q == c.quest ? 2 : 0;
        DrawNpcs();
        // the turn-in mark at (x + 30, y - h), h = 60 of the hover frame
        EXPECT_EQ(ReadPixel(430, 240), kHandInMark);
        g_pUiState->npcQuestStates[c.quest] = 0;
        DrawNpcs();
        EXPECT_NE(ReadPixel(430, 240), kHandInMark);
        g_FieldMap.origin_x = g_FieldMap.origin_y = 0;
    }
}

TEST_F(TownNpcTest, AnAvailableQuestShowsItsMarkFromTheSlotsQuestLevelOn) {
    constexpr uint16_t kAcceptMark = 0x6666;
    Frame(g_ScreenSheet, 12, 2, 2, kAcceptMark);
    Stand(3, kNpcAngre, 400, 300);
    g_pUiState->npcQuestStates[3] = 1;
    NpcSlots[3].questLevel = 20;
    for (const auto& [level, shown] : {std::pair{10, false}, std::pair{20, true}}) {
        me->level = static_cast<int8_t>(level);
        ClearPage(1, 0);
        NpcSlots[3].Draw(NpcTipSheetA, 3, g_ScreenSheet);
        EXPECT_EQ(ReadPixel(430, 240) == kAcceptMark, shown) << level;
    }
}

// The magic shop's NPC floats: one step every 22 draws, down to -5, up to 5, and back.
TEST_F(TownNpcTest, TheMagicShopNpcFloatsBetweenMinus5And5) {
    Stand(6, kNpcRara, 400, 300);
    std::vector<int> offsets;
    for (int i = 1; i <= 22 * 16; ++i) {
        NpcSlots[6].Draw(NpcTipSheetA, 6, g_ScreenSheet);
        if (i % 22 == 0) offsets.push_back(g_NpcFloat.offset);
        if (i % 22 == 21) {
            EXPECT_EQ(g_NpcFloat.offset, offsets.empty() ? 0 : offsets.back());
        }
    }
    EXPECT_EQ(offsets, (std::vector<int>{-1, -2, -3, -4, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 4}));
    ClearPage(1, 0);
    NpcSlots[6].Draw(NpcTipSheetA, 6, g_ScreenSheet);  // drawn 4 pixels low
    EXPECT_EQ(ReadPixel(399, 300), SlotColour(6));
    EXPECT_NE(ReadPixel(399, 296), SlotColour(6));
}

// ---- the mouse box and the outline

TEST_F(TownNpcTest, TheMouseBoxSitsOnTheFeetAndItsEdgesAreOutside) {
    Frame(NpcTipSheetA, 1, 41, 60, 0);  // an odd width: w / 2 = 20
    Stand(0, kNpcVavador, 500, 400);
    NpcSlots[0].hoverFrame = 1;
    const struct {
        int x, y;
        bool over;
    } points[] = {{500, 370, true}, {480, 370, false}, {481, 370, true}, {519, 399, true}, {520, 399, false},
                  {500, 340, false}, {500, 341, true},  {500, 400, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        g_MouseX = p.x;
        g_MouseY = p.y;
        EXPECT_EQ(NpcSlots[0].IsMouseOverNpc(NpcTipSheetA), p.over);
    }
    g_FieldMap.origin_x = 100;  // the box moves with the camera
    g_MouseX = 400;
    g_MouseY = 370;
    EXPECT_TRUE(NpcSlots[0].IsMouseOverNpc(NpcTipSheetA));
}

// The field sheet's frame 0 is the guild war's board (513 x 400): the fishing
// ground measures Gangtaegong on the NPC sheet, as the village does, so a
// click far over his head opens nothing.
TEST_F(TownNpcTest, TheFishingGroundsNpcIsMeasuredOnItsOwnSheetNotOnTheWarBoard) {
    (*optionBytes)[4] = 1;
    (*optionBytes)[48] = 1;
    Frame(g_ScreenSheet, 0, 513, 400, 0);
    Enter(323);
    SetUpZoneNpcs(323);
    Stand(0, kNpcGangtaegong, 500, 450);
    for (const auto& [y, opens] : {std::pair{420, true}, {200, false}}) {
        SCOPED_TRACE(y);
        CloseAllMenus();
        Click(500, y);
        UpdateZoneContent();
        EXPECT_EQ(IsMenuOpen(kNpcMenuId), opens);
        g_MouseClicked = 0;
    }
}

TEST_F(TownNpcTest, UnderTheMouseAnNpcIsOutlinedInGreenExceptTypes15And17) {
    const uint16_t green = MakeColor16(0, 255, 0);
    for (int type : {kNpcVavador, kNpcPagoHelper, kNpcAce}) {
        SCOPED_TRACE(type);
        Stand(0, type, 500, 400);
        g_NpcPointingCursor = 0;
        g_MouseX = 500;
        g_MouseY = 380;
        ClearPage(1, 0);
        NpcSlots[0].Draw(NpcTipSheetA, 0, g_ScreenSheet);
        const bool outlined = type == kNpcVavador;
        // the square covers 498..501 x 396..399: one pixel beyond on each side
        EXPECT_EQ(ReadPixel(497, 398) == green, outlined);
        EXPECT_EQ(ReadPixel(502, 398) == green, outlined);
        EXPECT_EQ(ReadPixel(499, 395) == green, outlined);
        EXPECT_EQ(ReadPixel(499, 398), SlotColour(0));
        EXPECT_EQ(g_NpcPointingCursor, outlined ? 1 : 0);
    }
    OpenMenu(kMenuQuick);  // no pointing cursor under a menu
    g_NpcPointingCursor = 0;
    Stand(0, kNpcVavador, 500, 400);
    NpcSlots[0].Draw(NpcTipSheetA, 0, g_ScreenSheet);
    EXPECT_EQ(g_NpcPointingCursor, 0);
}

// ---- a click on an NPC, by type

// The quest events that went out through the recorder, logged as "event N".
void LogEvents(const SendRecorder& sent) {
    for (int id : QuestProbe::Events(sent)) Log("event " + std::to_string(id));
}

TEST_F(TownNpcTest, AClickOnEachTypeCountsItsEventsAndOffersItsOptions) {
    QuestProbe probe;
    (*optionBytes)[4] = 1;
    (*optionBytes)[48] = 1;
    Hold(0, 8210);  // the item events of type 14: 8209..8213 and 8214..8219
    Hold(1, 8219);
    const struct {
        int type;
        std::vector<std::string> events;
        std::vector<int> rows;  // the non-empty option indexes; none: no menu
        int last;
    } cases[] = {
        {0, {"event 11"}, {0, 1}, 1},
        {1, {"event 16"}, {0, 1}, 1},
        {2, {}, {}, 0},
        {3, {}, {0, 1}, 1},
        {4, {}, {}, 0},
        {5, {"event 15"}, {0, 1}, 1},
        {6, {"event 13"}, {0, 1}, 1},
        {7, {"event 14", "event 79", "event 83"}, {0, 1, 2, 5, 6}, 6},
        {8, {}, {0, 1, 2}, 2},
        {9, {"event 12"}, {0, 1, 2, 3, 5, 6, 7, 8, 10}, 10},
        {10, {"event 16"}, {0, 1}, 1},
        {11, {"event 11"}, {0, 1}, 1},
        {12, {"event 14", "event 79", "event 83"}, {0, 1, 2, 5, 6}, 6},
        {13, {"event 16"}, {0, 1}, 1},
        {14, {"event 17", "event 55", "event 71"}, {0, 1, 2, 5}, 5},
        {16, {"event 13"}, {0, 1}, 1},
        {17, {}, {}, 0},
        {18, {}, {0, 1, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SendRecorder sent;
        g_log.clear();
        CloseAllMenus();
        ClearNpcMenuOptions();
        NpcMenuNpc = -1;
        NpcMenuLastOption = 0;
        Stand(0, c.type, 500, 400);
        ClickNpc(0);
        NpcSlots[0].Update(NpcTipSheetA);
        LogEvents(sent);
        EXPECT_FALSE(MouseClicked());  // taken
        EXPECT_EQ(g_log, c.events);
        EXPECT_EQ(IsMenuOpen(kNpcMenuId), !c.rows.empty());
        if (c.rows.empty()) continue;
        EXPECT_EQ(NpcMenuNpc, c.type);
        EXPECT_EQ(NpcMenuLastOption, c.last);
        std::vector<int> rows;
        for (int i = 0; i < kMenuChoiceCount; ++i)
            if (!NpcMenuOptions[i].empty()) rows.push_back(i);
        EXPECT_EQ(rows, c.rows);
    }
    // type 15 takes no click at all
    CloseAllMenus();
    Stand(0, kNpcPagoHelper, 500, 400);
    ClickNpc(0);
    NpcSlots[0].Update(NpcTipSheetA);
    EXPECT_TRUE(MouseClicked());
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(TownNpcTest, RefusedClicksShowTheirBoxAndOpenNothing) {
    QuestProbe probe;
    const std::string notReady = T("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다");
    const struct {
        const char* name;
        int type;
        int serviceLevel, bank, exchanges;
        bool transformed;
        std::vector<std::string> events;
        std::string box;
    } cases[] = {
        {"bank closed", kNpcBank, 3, 0, 1, false, {"event 15"}, notReady},  // the event still counts
        {"exchanges closed", kNpcRaon, 3, 1, 0, false, {"event 12"}, notReady},
        {"magic shop below service level 2", kNpcRara, 1, 1, 1, false, {}, notReady},  // the option comes first
        {"Marin as well", kNpcRarin, 1, 1, 1, false, {}, notReady},
        {"transformed", kNpcTora, 3, 1, 1, true, {},
         T("_TEXT_MSGBOX_CAN_NOT_AVAILABLE_WHEN_BEING_DISQUISED__", "변신중일땐 이용하실수 없습니다")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendRecorder sent;
        g_log.clear();
        g_MessageBox = MessageBoxState{};
        (*optionBytes)[GameOptions::kServiceLevel] = static_cast<uint8_t>(c.serviceLevel);
        (*optionBytes)[4] = static_cast<uint8_t>(c.bank);
        (*optionBytes)[48] = static_cast<uint8_t>(c.exchanges);
        me->monsterChange.SetId(c.transformed ? 3 : -1);
        Stand(0, c.type, 500, 400);
        ClickNpc(0);
        NpcSlots[0].Update(NpcTipSheetA);
        LogEvents(sent);
        EXPECT_EQ(g_log, c.events);
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_FALSE(IsMenuOpen(kNpcMenuId));
    }
    me->monsterChange.SetId(-1);
}

TEST_F(TownNpcTest, AnOpenMenuKeepsClicksFromEveryNpc) {
    QuestProbe probe;
    SendRecorder sent;
    OpenMenu(kMenuQuick);
    Stand(0, kNpcVavador, 500, 400);
    ClickNpc(0);
    NpcSlots[0].Update(NpcTipSheetA);
    LogEvents(sent);
    EXPECT_TRUE(g_log.empty());  // not even the quest event
    EXPECT_TRUE(MouseClicked());
    EXPECT_FALSE(IsMenuOpen(kNpcMenuId));
}

TEST_F(TownNpcTest, TheFirstNpcUnderTheMouseTakesTheClick) {
    Enter(0);
    Stand(0, kNpcMidas, 500, 400);  // opens nothing
    Stand(1, kNpcTora, 510, 400);
    ClickNpc(0);
    UpdateZoneContent();
    EXPECT_FALSE(MouseClicked());
    EXPECT_EQ(MenuDepth(), 0);  // Tora saw no click
}

TEST_F(TownNpcTest, AQuestToTurnInOpensTheQuestWindowUnlessTheRowIsAlways) {
    (*optionBytes)[4] = 1;
    const struct {
        int type;
        int menu;
    } cases[] = {{kNpcVavador, kQuestRewardMenuId}, {kNpcBank, kNpcMenuId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CloseAllMenus();
        g_pUiState->npcQuestStates[c.type] = 2;
        Stand(0, c.type, 500, 400);
        ClickNpc(0);
        NpcSlots[0].Update(NpcTipSheetA);
        EXPECT_EQ(MenuIdAt(MenuDepth()), c.menu);
        EXPECT_EQ(MenuDepth(), 1);
        g_pUiState->npcQuestStates[c.type] = 0;
    }
}

// ---- the NPC panel, menu 31

TEST_F(TownNpcTest, EachPanelRowStartsItsService) {
    QuestProbe probe;
    Hold(0, 8210);  // item mixing's quest events: 8209..8213 for row 0
    Hold(1, 8192);  // and 8191..8196, 8214..8219 for row 1
    Hold(2, 8215);
    const struct {
        int npc, row;
        std::vector<std::string> log;
        bool closesAll;
        int state;  // the game state after the row
    } cases[] = {
        {0, 0, {}, true, kStateZone},  // the quest talk: its own tests
        {11, 0, {}, true, kStateZone},
        {0, 1, {}, false, kStateZone},  // an empty cell: the panel stays
        {1, 0, {"reset inventory"}, true, kStateItemShop},  // the shops: their own tests
        {13, 0, {"reset inventory"}, true, kStateItemShop},
        {10, 0, {"reset inventory"}, true, kStateItemShop},
        {3, 0, {"reset inventory"}, true, kStateClothesShop},
        {8, 0, {}, true, kStateFishingShop},
        {8, 1, {}, true, kStateFishExchange},  // the exchange screen closes the menus itself
        {6, 0, {}, true, kStateMagicShop},
        {16, 0, {}, true, kStateMagicShop},
        {5, 0, {"reset inventory"}, true, kStateBank},
        {18, 0, {}, true, kStateGoldBarShop},
        {18, 1, {}, true, kStateCharacterCardSlot},
        {18, 2, {}, false, kStateZone},  // its close row; no row opens the gem-set, gift-bag or mark exchange
        {18, 3, {}, false, kStateZone},
        {9, 0, {}, true, kStateGemExchange},
        {9, 1, {}, true, kStateKeyExchange},
        {9, 2, {}, true, kStateTrophyExchange},
        {9, 3, {"coupon 93"}, true, kStateZone},
        {9, 4, {}, true, kStateAttendanceExchange},
        {9, 5, {}, true, kStateAttendanceExchange2},
        {9, 6, {"event 8", "coupon 79"}, true, kStateZone},
        {9, 7, {}, true, kStateMarkExchange2},
        {9, 8, {"coupon 94"}, true, kStateZone},
        {9, 9, {"coupon 95"}, true, kStateZone},
        {7, 0, {"event 80", "reset inventory"}, true, kStateCardMix},
        {12, 1, {"reset inventory"}, true, kStateJobChangeCardMix},
        {7, 2, {"event 84", "reset inventory"}, true, kStateCardConversion},
        {7, 3, {"reset inventory"}, true, kStateItemMix},
        {7, 4, {"reset inventory"}, true, kStateEnchant},
        {12, 3, {}, false, kStateZone},  // rows 3 and 4 are Miu's alone
        {12, 4, {}, false, kStateZone},
        {12, 5, {"reset inventory"}, true, kStateNewSkillCardMix},
        {14, 0, {"event 56", "reset inventory"}, true, kStateItemMix},
        {14, 1, {"event 60", "event 72", "reset inventory"}, true, kStateEnchant},
        {14, 2, {}, true, kStateUnbind},
        {14, 3, {}, true, kStateItemExchange},
        {14, 4, {}, true, kStateSkillItemExchange},
        {2, 0, {}, false, kStateZone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.npc) + " row " + std::to_string(c.row));
        SendRecorder sent;
        g_log.clear();
        GAME_SUN = kStateZone;
        CloseAllMenus();
        OpenMenu(kMenuQuick);
        OpenMenu(kNpcMenuId);
        g_InventorySlideState = 2;  // the panel reset restarts the slide
        RunNpcPanelRow(c.npc, c.row);
        LogEvents(sent);
        if (g_InventorySlideState == 1) Log("reset inventory");
        // a coupon row leaves its input menu alone on the stack
        if (MenuDepth() == 1 && MenuIdAt(1) >= 79) {
            Log("coupon " + std::to_string(MenuIdAt(1)));
            CloseAllMenus();
        }
        EXPECT_EQ(g_log, c.log);
        EXPECT_EQ(MenuDepth(), c.closesAll ? 0 : 2);
        EXPECT_EQ(GAME_SUN, c.state);
        SetQuitFlag(false);  // the shops' sheets are not in the test's folder
    }
}

TEST_F(TownNpcTest, PanelRowsSkipEmptyTextsAndTakeClicksOnlyFromAStandingPlayer) {
    QuestProbe probe;
    ClearNpcMenuOptions();
    for (int row : {0, 2, 5, 10}) NpcMenuOptions[row] = "row " + std::to_string(row);
    NpcMenuNpc = kNpcRaon;
    NpcMenuLastOption = 10;
    EXPECT_EQ(NpcPanelRowY(0), 258);
    EXPECT_EQ(NpcPanelRowY(5), 258 + 44);  // the third row shown
    EXPECT_EQ(NpcPanelRowY(3), -1);
    const struct {
        const char* name;
        int actionState;
        uint32_t stoodFor;
        int clickY;
        int state;  // row 5 opens the second attendance exchange
        int depthAfter;
    } cases[] = {
        {"row 5 while walking", kActWalkRight, 5000, 302, kStateZone, 2},
        {"row 5 after standing 1000 ms", kActStand, 1000, 302, kStateZone, 2},
        {"row 5 after standing 1001 ms", kActStand, 1001, 302, kStateAttendanceExchange2, 0},
        {"the close row", kActStand, 5000, 258 + 66, kStateZone, 1},
        {"below the rows", kActStand, 5000, 258 + 88, kStateZone, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAME_SUN = kStateZone;
        CloseAllMenus();
        OpenMenu(kMenuQuick);
        OpenMenu(kNpcMenuId);
        me->actionState = static_cast<uint8_t>(c.actionState);
        g_pGame->lastActionTime = timeGetTime();
        clock.Advance(c.stoodFor);
        Click(400, c.clickY + 5);
        ProcessMenuInput();
        EXPECT_EQ(GAME_SUN, c.state);
        EXPECT_EQ(MenuDepth(), c.depthAfter);
        g_MouseClicked = 0;
        SetQuitFlag(false);  // the screens' sheet is not in the test's folder
    }
}

TEST_F(TownNpcTest, ThePanelDrawsOneBarPerRowAndHighlightsTheRowUnderTheMouse) {
    ClearNpcMenuOptions();
    for (int row : {0, 2, 5}) NpcMenuOptions[row] = "row";
    // the world sheet's panel top, bar and bottom
    Frame(WorldSheet(), 49, 8, 2, 0x1111);
    Frame(WorldSheet(), 50, 8, 2, 0x2222);
    Frame(WorldSheet(), 51, 8, 2, 0x3333);
    g_MouseX = 440;
    g_MouseY = 258 + 22 + 2;  // over the second row shown
    ClearPage(1, 0);
    DrawNpcPanelMenu(1);
    EXPECT_EQ(ReadPixel(338, 244), 0x1111);
    EXPECT_EQ(ReadPixel(338, 264 + 40), 0x2222);
    EXPECT_EQ(ReadPixel(338, 264 + 60), 0x3333);  // three rows: the bottom at 264 + 20 n
    EXPECT_EQ(ReadPixel(450, 258 + 22), MakeColor16(0, 114, 255));
    EXPECT_NE(ReadPixel(450, 258), MakeColor16(0, 114, 255));
    WorldSheet().Release();
}

TEST_F(TownNpcTest, TheGreetingBarClosesOnAClickOrWhenThePlayerWalksAway) {
    Enter(0);
    SetupZone(0);
    NpcMenuNpc = kNpcTora;  // slot 1 at (5720, 2031)
    const struct {
        int x, y;
        bool click;
        bool open;
    } cases[] = {{5720, 2031, false, true},  {6119, 2031, false, true}, {6120, 2031, false, false},
                 {5321, 1732, false, true},  {5320, 2031, false, false}, {5720, 2331, false, false},
                 {5720, 2031, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        CloseAllMenus();
        OpenMenu(kNpcGreetingMenuId);
        me->x = c.x;
        me->y = c.y;
        if (c.click) Click(400, 300);
        ProcessMenuInput();
        EXPECT_EQ(IsMenuOpen(kNpcGreetingMenuId), c.open);
        g_MouseClicked = 0;
    }
}

}  // namespace
