// The choice lists (fishing 70, town teleport 72, pet actions 81) and the pet
// information menu (82): which click starts, refuses or sends what.
#include <string>
#include <vector>

#include "app/items/ChoiceLists.h"
#include "app/items/ItemUse.h"
#include "app/items/PetInfo.h"
#include "core/Options.h"
#include "items/ItemUseState.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "zone/ZoneScreenFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kReturnItem = 270;
// Doubles as the town behind row 1 of the teleport list, which the town test expects as the fade's
// target.
constexpr int kRideZone = 527;

// Each test opens a menu by its id and clicks at screen points. One step is the input pass
// followed by the drawing pass, and the outcome is read from the player, the menu stack and the
// recorded requests.
class ChoiceLists : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        tables.items.ReadText(ItemRecord(kReturnItem) + ItemRecord(2005) + ItemRecord(2003));
        zones.ParseText(Zone(323, "*ENABLE_FISHING 1\n") + Zone(kRideZone, "*ENABLE_MOBILE 1\n"));
        RegisterChoiceListMenus();
        RegisterPetInfoMenu();
        options = GameData::Instance()->GetGameOptions();
        // GameData keeps the options beyond a single test, so they are created only when absent.
        // GameData owns them; the fixture's pointer is borrowed.
        if (!options) {
            GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
            options = GameData::Instance()->GetGameOptions();
        }
        // Tests overwrite the service level in the shared options, so TearDown needs the earlier
        // value to put back.
        savedLevel = (*options)[GameOptions::kServiceLevel];
        GetSystemMessageList().Clear();
        for (std::string& t : NpcMenuOptions) t.clear();
        // Standing, not fishing and not riding (-1 is no mobile) is the state from which fishing
        // can start; tests that want a refusal change it.
        me->fishingState = 0;
        me->previousActionState = 0;
        me->mobileId = -1;
    }
    void TearDown() override {
        (*options)[GameOptions::kServiceLevel] = savedLevel;
        for (std::string& t : NpcMenuOptions) t.clear();
        GetSystemMessageList().Clear();
        CloseAllMenus();
        ClearTextInput();
        ZoneScreenTest::TearDown();
    }
    // One step of the menus with a click on row i of a list.
    void ClickRow(int row) { ClickAt(400, ChoiceRowY(row) + 2); }
    void ClickAt(int x, int y) {
        // Successive clicks get different times, 400 ms apart.
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        // The click is raised for a single input and drawing pass and lowered again, so the next
        // step cannot take it a second time.
        g_MouseClicked = 1;
        ProcessMenuInput();
        DrawMenus();
        g_MouseClicked = 0;
    }
    void PressEnter() {
        g_KeyPressed[VK_RETURN] = 1;
        // Moves the pointer away from the last clicked point, so that the key alone accounts for
        // what happens.
        g_MouseX = g_MouseY = 0;
        ProcessMenuInput();
        DrawMenus();
    }
    // Rows 0, 1 and 2 become automatic fishing, fighting fishing and close. The rod's kind is
    // stored before the menu opens, and a click then combines it with the row.
    void OfferRods(int kind) {
        NpcMenuOptions[0] = "auto";
        NpcMenuOptions[1] = "fight";
        NpcMenuOptions[2] = "close";
        g_pUiState->fishingKind = static_cast<uint8_t>(kind);
        OpenMenu(kMenuFishing);
    }
    void Type(const std::string& text) { SetTypedText(text); }
    // The item id goes into both the pet slot and the pet record, which have to agree. The pet
    // starts unnamed so that it can still be named. The casts limit the item to 32767 and the
    // level to 127.
    void WearPet(int item, int level) {
        me->equipment[0][kEquipSlotPet].Reset();
        me->equipment[0][kEquipSlotPet].Bind(item);
        me->pet.SetItemId(static_cast<int16_t>(item));
        me->pet.SetLevel(static_cast<int8_t>(level));
        me->pet.SetNamed(0);
        me->pet.SetName("");
    }

    GameOptions* options = nullptr;
    uint8_t savedLevel = 0;
};

TEST_F(ChoiceLists, TheTeleportListOffersTheTownsTheServiceLevelOpens) {
    struct Case {
        int level;
        size_t rows;
    };
    // The row count includes the closing row: levels 0, 1 and 2 open one, two and three towns, and
    // level 3 adds none.
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{2, 4}, Case{3, 4}}) {
        const std::vector<std::string> rows = TownTeleportRows(c.level);
        ASSERT_EQ(rows.size(), c.rows) << c.level;
        EXPECT_EQ(rows.back(), TextTable::GetInstance()->GetText("_TEXT_CLOSE2__", "닫기"));
    }
}

// Offline the fade takes the player to the town; online the game server,
// asked after the scroll's use, places it.
TEST_F(ChoiceLists, ATownUsesTheReturnItemAndGoesThereByTheServerOrByTheFadeWhileTheMenuStays) {
    (*options)[GameOptions::kServiceLevel] = 2;
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        SetGameServerLoggedIn(online);
        // The offline pass leaves a fade, a target zone and the fade state behind. Without this
        // reset the online pass would find them and its checks would mean nothing.
        g_pUiState->fadeType = kFadeNone;
        g_pUiState->fadeTargetZone = 0;
        GAME_SUN = kStateZone;
        Put(4, kReturnItem);
        g_SelectedItemPage = 0;
        // The chosen town consumes the item at the selected page and slot, so the selection must
        // point at the return item before the click.
        g_SelectedItemSlot = 4;
        OpenMenu(kMenuTownChoice);
        ClickRow(1);
        EXPECT_EQ(RequestsOfType(36).size(), online ? 1u : 0u);
        // The zone travels low byte first: 0x0F + 2 x 256 = 527, the same town the offline fade
        // goes to.
        const std::vector<Bytes> asked = online ? std::vector<Bytes>{{106, 1, 0x0F, 0x02, 0, 0}} : std::vector<Bytes>{};
        EXPECT_EQ(RequestsOfType(106), asked);
        EXPECT_EQ(g_pUiState->fadeType, online ? kFadeNone : kFadeOut);
        EXPECT_EQ(g_pUiState->fadeTargetZone, online ? 0 : 527);
        EXPECT_EQ(GAME_SUN, kStateFade) << "the answer or the fade holds the field";
        EXPECT_TRUE(IsMenuOpen(kMenuTownChoice));
        CloseAllMenus();
    }
}

// With nothing in the selected slot, no use request goes out and no target zone is set. The whole
// menu stack closes, whereas a successful choice leaves the menu open.
TEST_F(ChoiceLists, ATownAfterTheReturnItemLeftItsSlotClosesEverythingWithoutMoving) {
    (*options)[GameOptions::kServiceLevel] = 2;
    g_SelectedItemPage = 0;
    g_SelectedItemSlot = 4;  // empty
    OpenMenu(kMenuTownChoice);
    ClickRow(0);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_TRUE(RequestsOfType(36).empty());
    EXPECT_EQ(g_pUiState->fadeTargetZone, 0);
}

TEST_F(ChoiceLists, FightingFishingStartsWithTheRodsKindAndTurnsTheMinigameOn) {
    OfferRods(3);
    ClickRow(1);
    // The rod's kind serves both as the player's fishing state and as the byte sent in request 66.
    EXPECT_EQ(me->fishingState, 3);
    EXPECT_EQ(RequestsOfType(66), (std::vector<Bytes>{{66, 3}}));
    EXPECT_EQ(g_pUiState->randomFishing, 1);
    EXPECT_EQ(g_pUiState->fishingGame.active, 1);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(ChoiceLists, ThePlainRodsKindZeroFishesAsModeOne) {
    OfferRods(0);
    ClickRow(0);
    // A fishing state of 0 means not fishing, so kind 0 cannot be used as it is and becomes 1.
    EXPECT_EQ(me->fishingState, 1);
    EXPECT_EQ(RequestsOfType(66), (std::vector<Bytes>{{66, 1}}));
    EXPECT_EQ(g_pUiState->fishingGame.active, 0);
}

TEST_F(ChoiceLists, FishingRowsDoNothingWhereFishingCannotStart) {
    const struct {
        const char* why;
        void (*set)(User&);
    } cases[] = {
        {"outside the zone screen", [](User&) { GAME_SUN = kStateMatch; }},
        {"already fishing", [](User& u) { u.fishingState = 2; }},
        {"last sent state not standing", [](User& u) { u.previousActionState = 4; }},
        {"riding", [](User& u) { u.mobileId = 9; }},
    };
    // All four conditions are put right before each case spoils one, so a refusal can be blamed on
    // that one alone.
    for (const auto& c : cases) {
        GAME_SUN = kStateZone;
        me->fishingState = 0;
        me->previousActionState = 0;
        me->mobileId = -1;
        c.set(*me);
        // Read after the case has been set up: the player who is already fishing starts at 2 and
        // must still be at 2 after the click.
        const int fishing = me->fishingState;
        OfferRods(2);
        ClickRow(1);
        EXPECT_EQ(me->fishingState, fishing) << c.why;
        EXPECT_TRUE(RequestsOfType(66).empty()) << c.why;
        CloseAllMenus();
    }
    GAME_SUN = kStateZone;
    me->mobileId = -1;
    me->fishingState = 0;
    OfferRods(2);
    ClickRow(2);  // close
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(ChoiceLists, RidingThePetNeedsAMobileZoneAndGradeFour) {
    Enter(kRideZone);
    // One level short: 29 is refused with a message box, while 30 below passes once the zone
    // allows mobiles.
    WearPet(2005, 29);
    OpenMenu(kMenuPetAction);
    ClickRow(1);
    EXPECT_TRUE(g_MessageBox.open);  // not grown enough
    EXPECT_EQ(MenuDepth(), 0);
    g_MessageBox = MessageBoxState{};
    EXPECT_TRUE(RequestsOfType(35).empty());

    WearPet(2005, 30);
    Enter(kMissionZone);  // no mobiles here
    OpenMenu(kMenuPetAction);
    ClickRow(1);
    // The zone's refusal is a system message line and not a box. A count of one also shows that
    // the refusal for the level added none.
    EXPECT_EQ(GetSystemMessageList().Count(), 1u);
    EXPECT_TRUE(RequestsOfType(35).empty());

    Enter(kRideZone);
    // An HP value that is easy to find in the request, where it appears as 77, 0, 0, 0.
    me->hp = 77;
    OpenMenu(kMenuPetAction);
    ClickRow(1);
    // request 35: u8 2, u16 equipment set, u16 slot, u32 HP
    EXPECT_EQ(RequestsOfType(35), (std::vector<Bytes>{{35, 2, 0, 0, 7, 0, 77, 0, 0, 0}}));
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(ChoiceLists, ThePetInfoRowOpensTheInformationMenuWithTheNameFieldClosed) {
    WearPet(2005, 12);
    // Set beforehand, so that the 0 expected below has to come from opening the information menu.
    g_pUiState->petMenuFlags[0] = 1;
    OpenMenu(kMenuPetAction);
    ClickRow(0);
    EXPECT_TRUE(IsMenuOpen(kMenuPetInfo));
    EXPECT_FALSE(IsMenuOpen(kMenuPetAction));
    EXPECT_EQ(g_pUiState->petMenuFlags[0], 0);
}

TEST_F(ChoiceLists, ClickingTheNamingButtonTwiceNamesThePetOnce) {
    WearPet(2005, 12);
    OpenMenu(kMenuPetInfo);
    ClickAt(500, 170);  // open the field
    EXPECT_EQ(g_pUiState->petMenuFlags[0], 1);
    Type("Tigy");
    // The same point first opens the field and then submits it. Once the pet has a name, a third
    // click neither opens the field nor sends anything.
    ClickAt(500, 170);  // close it: the name goes
    EXPECT_EQ(me->pet.GetName(), "Tigy");
    EXPECT_EQ(me->pet.GetNamed(), 1);
    EXPECT_EQ(RequestsOfType(116).size(), 1u);
    ClickAt(500, 170);  // named: the button is gone
    EXPECT_EQ(g_pUiState->petMenuFlags[0], 0);
    EXPECT_EQ(RequestsOfType(116).size(), 1u);
}

TEST_F(ChoiceLists, EnterWithTheFieldOpenNamesThePetAndCloses) {
    WearPet(2005, 12);
    OpenMenu(kMenuPetInfo);
    ClickAt(420, 178);  // the name line opens the field too
    Type("Rex");
    PressEnter();
    EXPECT_EQ(me->pet.GetName(), "Rex");
    EXPECT_FALSE(IsMenuOpen(kMenuPetInfo));
    // After the leading 1 comes the length, 3 in two bytes with the low byte first, then the
    // letters with no terminator.
    EXPECT_EQ(RequestsOfType(116), (std::vector<Bytes>{{116, 1, 3, 0, 'R', 'e', 'x'}}));
}

TEST_F(ChoiceLists, AnEmptyNameIsDroppedWithoutAWord) {
    WearPet(2005, 12);
    OpenMenu(kMenuPetInfo);
    ClickAt(500, 170);
    // Closing the field with nothing typed leaves the pet unnamed, so it can still be named later.
    ClickAt(500, 170);
    EXPECT_EQ(me->pet.GetNamed(), 0);
    EXPECT_TRUE(RequestsOfType(116).empty());
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(ChoiceLists, ThePetPictureFollowsTheGrowthLineItemAndGrade) {
    struct Case {
        int ani, item, grade, frame;
        bool palette;
    };
    // Item 2009 at grade 3 shares frame 58 with item 2005 and is told apart by the palette flag;
    // at grade 4 it has its own frame and no palette. A frame of -1 means no picture.
    const Case cases[] = {
        {16, 2000, 1, 52, false},  {38, 2003, 1, 114, false}, {38, 2003, 0, 113, false},
        {17, 2005, 3, 58, false},  {35, 2009, 3, 58, true},    {35, 2009, 4, 113, false},
        {12, 5104, 4, -1, false},
    };
    for (const Case& c : cases) {
        // Starts as true, so the cases that expect false prove that the function writes the flag
        // itself, even when it finds no picture.
        bool palette = true;
        EXPECT_EQ(PetInfoPictureFrame(c.ani, c.item, c.grade, palette), c.frame) << c.item << " " << c.grade;
        EXPECT_EQ(palette, c.palette) << c.item << " " << c.grade;
    }
}

}  // namespace
