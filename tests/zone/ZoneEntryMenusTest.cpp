// The zone entry menus (80, 92, 73, 97), the sage revival menu (96) and their
// openers: which choice sends which request, byte for byte.
#include <initializer_list>
#include <vector>

#include "app/kit/FreeCamera.h"
#include "app/rooms/RoomSheets.h"
#include "app/zone/SageRevivalMenu.h"
#include "app/zone/ZoneContent.h"
#include "app/zone/ZoneEntryMenus.h"
#include "core/Options.h"
#include "items/ItemUseState.h"
#include "items/PersonalShopListing.h"
#include "media/Sprite.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "online/place/BuffMessages.h"
#include "player/ItemQueries.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "zone/ZoneScreenFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Request 106: u8 kind, u32 zone.
Bytes ZoneChange(int zone) {
    // The zone goes low byte first and the two high bytes are fixed at zero, so this holds for
    // zones up to 65535: 527 (0x020F) becomes 15, 2, 0, 0.
    return {106, 1, uint8_t(zone & 0xFF), uint8_t(zone >> 8), 0, 0};
}

// Fixture that registers the menus under test and drives them with a fake mouse, keyboard and
// clock. The tests compare the recorded request bodies with expected bytes, so a change to a
// request's layout shows up here.
class ZoneMenuTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        tables.items.ReadText(ItemRecord(5126, "*REQUEST_LEVEL 20\n") + ItemRecord(20177) + ItemRecord(20194));
        // Zone 528 carries the mission flag for the invitation's refusal case, and zone 9 the
        // castle flag that the guild-war button test enters with.
        zones.ParseText(Zone(4) + Zone(6) + Zone(7) + Zone(527) + Zone(528, "*MISSIONZONE 1\n") +
                        Zone(9, "*ENABLE_CASTLEMSG 1\n"));
        RegisterZoneEntryMenus();
        RegisterSageRevivalMenu();
        // sheets with frames of a known size: the buttons' hit boxes are their hover frames
        Frames(g_ButtonSprite, {0, 1, 2, 3, 4, 5});
        Frames(WorldSheet(), {109, 110, 111, 112, 113, 196});
        Frames(g_ScreenSheet, {0, 1, 2, 3, 4, 5, 6});
    }
    void TearDown() override {
        g_ButtonSprite.Release();
        WorldSheet().Release();
        g_ScreenSheet.Release();
        // The phase is a global that the guild-war button test sets to 2, so it is put back before
        // the next test runs.
        g_GuildWarPhase = 0;
        ZoneScreenTest::TearDown();
    }

    static void Frames(Sprite& sheet, std::initializer_list<int> frames) {
        const std::vector<uint16_t> pixels(60 * 20, 0x1234);
        for (int f : frames) sheet.SetFrame(f, 60, 20, pixels.data());
    }

    // One step of the menus with a click at (x, y) (past the click gate).
    void ClickAt(int x, int y) {
        // Input runs before drawing, as one frame of the menus. The click flag is cleared only
        // after both, so a later Step() does not answer a second menu with the same click.
        clock.Advance(400);
        g_MouseX = x;
        g_MouseY = y;
        g_MouseClicked = 1;
        ProcessMenuInput();
        DrawMenus();
        g_MouseClicked = 0;
    }
    void Step() {
        // The pointer is parked in the corner, away from the buttons, so a step without a click
        // tests timers and keys alone.
        g_MouseX = g_MouseY = 0;
        ProcessMenuInput();
        DrawMenus();
    }
    void PressEnter() {
        // The key stays marked as pressed until some code takes it. That is why a test can check
        // afterwards which menu consumed it.
        g_KeyPressed[VK_RETURN] = 1;
        Step();
    }

    // A fresh recorder (the old one leaves before the new one comes).
    void RecordAnew() {
        // Assigning the new recorder directly would construct it while the old one still existed,
        // because the right-hand side is evaluated first.
        sent.reset();
        sent = std::make_unique<SendRecorder>();
    }
    // Returns the bodies in sending order. The opcode is the first byte of a body, so expected
    // values start with it, such as 106 for a zone change.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent->Requests()) out.push_back(r.body);
        return out;
    }
    // Chooses between the default options and the alternate ones. The sage revival menu answers
    // under the alternate preset and stays inert under the default one. Ownership of the options
    // passes to GameData.
    void UseOptionsPreset(bool alternate) {
        auto options = MakeOwned<GameOptions>();
        if (alternate) options->SetAlternate();
        GameData::Instance()->SetGameOptions(std::move(options));
    }
};

// ---- 92

TEST_F(ZoneMenuTest, EachBattlefieldHealsClearsKiAndAsksForItsZone) {
    struct Case {
        int x, y;
        int zone;  // -1: the close rectangle
    };
    const Case cases[] = {{300, 300, 4}, {500, 300, 5}, {300, 400, 6}, {500, 400, 7}, {400, 450, -1}};
    for (const Case& c : cases) {
        ResetPopupMenus();
        RecordAnew();
        // A successful choice leaves the game in the fade state, so the zone state has to be
        // restored before the next case.
        GAME_SUN = kStateZone;
        // HP 10 and ki 40 differ from the values expected after a choice, so both the healing and
        // the clearing are visible. The close rectangle must leave HP at 10.
        me->SetHp(10, 0);
        g_pGame->SetKi(40);
        OpenMenu(kMenuBattlefieldChoice);
        ClickAt(c.x, c.y);
        EXPECT_FALSE(IsMenuOpen(kMenuBattlefieldChoice)) << c.zone;
        if (c.zone < 0) {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(me->hp, 10);
            continue;
        }
        EXPECT_EQ(Sent(), std::vector<Bytes>{ZoneChange(c.zone)}) << c.zone;
        EXPECT_EQ(me->hp, me->GetMaxHp());
        EXPECT_EQ(g_pGame->ki, 0);
        EXPECT_EQ(GAME_SUN, kStateFade);
    }
}

TEST_F(ZoneMenuTest, TheBattlefieldMenuWaitsUnderAMessageBoxOrAnotherMenu) {
    OpenMenu(kMenuBattlefieldChoice);
    ShowMessageBox("busy");
    ClickAt(300, 300);
    EXPECT_TRUE(Sent().empty());
    // The box is closed by hand so that the second half tests one obstacle alone, the menu on top.
    g_MessageBox.open = false;
    OpenMenu(kMenuZoneShortcut);  // on top of it
    ClickAt(300, 300);
    EXPECT_TRUE(Sent().empty());
    // The battlefield menu is still open, so the two clicks were ignored and not taken as an
    // answer that closes it.
    EXPECT_TRUE(IsMenuOpen(kMenuBattlefieldChoice));
}

TEST_F(ZoneMenuTest, TheGuildWarButtonOpensTheBattlefieldMenuOnceForAPlayerOfNoListedGuild) {
    Enter(9);
    g_GuildWarPhase = 2;
    // The second press comes with the menu already open. A depth of 1 afterwards shows that it did
    // not stack a second copy.
    for (int i = 0; i < 2; ++i) {
        clock.Advance(400);
        g_MouseX = 400;
        g_MouseY = 50;
        g_MouseClicked = 1;
        // The button belongs to the zone screen, so the whole screen is updated here and not just
        // the menus.
        UpdateZoneScreen();
        g_MouseClicked = 0;
    }
    EXPECT_TRUE(IsMenuOpen(kMenuBattlefieldChoice));
    EXPECT_EQ(MenuDepth(), 1);
}

// ---- 73

TEST_F(ZoneMenuTest, TheInvitationEntersZone324WithOrWithoutItsRecord) {
    for (bool record : {false, true}) {
        // The pass without a record has to come first, since the record parsed here stays in the
        // table.
        if (record) zones.ParseText(Zone(kInviteZone, "*PROJECT \"Event324.map\"\n"));
        ResetPopupMenus();
        RecordAnew();
        GAME_SUN = kStateZone;
        g_MapInfo->zone = 0;
        // A leftover zone request of 77 must be wiped by the answer, otherwise it would outlive
        // the change to the invitation's zone.
        g_MapInfo->requestZone = 77;
        OpenMenu(kMenuZoneShortcut);  // a lower menu closes with it
        OpenMenu(kMenuZoneInvite);
        ClickAt(320, 430);
        EXPECT_EQ(Sent(), std::vector<Bytes>{ZoneChange(kInviteZone)}) << record;
        EXPECT_EQ(MenuDepth(), 0);
        EXPECT_EQ(g_MapInfo->requestZone, 0);
    }
}

TEST_F(ZoneMenuTest, TheInvitationAnswersEvenUnderAnotherMenuAndClosesTheTopAfterTenSeconds) {
    OpenMenu(kMenuZoneInvite);
    OpenMenu(kMenuBattlefieldChoice);
    PressEnter();  // taken by the invitation below
    EXPECT_EQ(Sent(), std::vector<Bytes>{ZoneChange(kInviteZone)});
    // The invitation takes the key press even from below, so the battlefield menu above it cannot
    // react to the same Enter.
    EXPECT_EQ(g_KeyPressed[VK_RETURN], 0);

    ResetPopupMenus();
    OpenMenu(kMenuZoneInvite);
    ClickAt(410, 430);  // No
    EXPECT_FALSE(IsMenuOpen(kMenuZoneInvite));

    OpenMenu(kMenuZoneInvite);
    // The limit is inclusive: after 9,999 ms the menu is still open, and one millisecond more
    // makes 10,000 and closes it. The step in between must not restart the timer.
    clock.Advance(9999);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuZoneInvite));
    clock.Advance(1);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuZoneInvite));
    // The one request is the Enter answer from the start. Neither No nor the timeout sends
    // anything.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ZoneMenuTest, Message117Code2OpensTheInvitationOnlyUnderItsConditions) {
    auto deliver = [](uint8_t code) {
        const uint8_t body[] = {code};
        PayloadReader in(body, sizeof body);
        HandleBuffMessage(in);
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. It runs after
        // the loop has restored the conditions that allow the invitation, so a case changes just
        // the one it names.
        void (*set)(User&);
        bool opens;
    };
    const Case cases[] = {
        {"zone 0", [](User&) {}, true},
        {"zone 527", [](User& u) { u.zone = 527; }, true},
        {"zone 5", [](User& u) { u.zone = 5; }, false},
        {"zone 528 as a mission", [](User& u) { u.zone = 528; }, false},
        {"in a room", [](User& u) { u.roomNumber = 3; }, false},
        {"monster", [](User& u) { u.monsterChange.SetId(2); }, false},
        {"switched off", [](User&) { g_pGame->zoneInviteOff = 1; }, false},
        {"not the zone screen", [](User&) { GAME_SUN = kStateFade; }, false},
    };
    for (const Case& c : cases) {
        ResetPopupMenus();
        Enter(0);
        me->roomNumber = -1;
        me->monsterChange.SetId(-1);
        g_pGame->zoneInviteOff = 0;
        GAME_SUN = kStateZone;
        c.set(*me);
        deliver(2);
        EXPECT_EQ(IsMenuOpen(kMenuZoneInvite), c.opens) << c.what;
        // A repeated message must not stack a second invitation. The bound of 1 also fits the
        // cases where the menu stays closed and the depth is 0.
        deliver(2);
        EXPECT_LE(MenuDepth(), 1) << c.what;
    }
    // The array has one element because C++ has no empty arrays. The reader is given length 0, so
    // reading the code byte runs past the end and throws.
    const uint8_t empty[] = {0};
    PayloadReader cut(empty, 0);
    EXPECT_THROW(HandleBuffMessage(cut), InvalidPacketException);
}

// ---- 97

TEST_F(ZoneMenuTest, TheShortcutAsksForZone1Or6OrCloses) {
    struct Case {
        int x, y;
        bool enter;
        int zone;  // -1 none
    };
    // Enter counts as the left button and asks for zone 1. The last case hits the close button and
    // sends nothing.
    const Case cases[] = {{300, 360, false, 1}, {0, 0, true, 1}, {420, 360, false, 6}, {360, 405, false, -1}};
    for (const Case& c : cases) {
        ResetPopupMenus();
        RecordAnew();
        GAME_SUN = kStateZone;
        // Choosing a zone copies the current stage value, 12, into the previous one. Closing the
        // menu must leave the previous value at 0.
        g_DungeonStageValue = 12;
        g_PreviousDungeonStageValue = 0;
        OpenMenu(kMenuZoneShortcut);
        if (c.enter) PressEnter();
        else ClickAt(c.x, c.y);
        EXPECT_FALSE(IsMenuOpen(kMenuZoneShortcut)) << c.x;
        if (c.zone < 0) {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(g_PreviousDungeonStageValue, 0);
        } else {
            EXPECT_EQ(Sent(), std::vector<Bytes>{ZoneChange(c.zone)}) << c.x;
            EXPECT_EQ(g_PreviousDungeonStageValue, 12);
        }
    }
}

TEST_F(ZoneMenuTest, TheShortcutTimesOutAfterTenSecondsOfNoMenuChange) {
    OpenMenu(kMenuZoneShortcut);
    clock.Advance(9999);
    Step();
    EXPECT_TRUE(IsMenuOpen(kMenuZoneShortcut));
    clock.Advance(1);
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuZoneShortcut));
    EXPECT_TRUE(Sent().empty());
}

// ---- 80

TEST_F(ZoneMenuTest, SkyMobileCellsByItemListingAndLevel) {
    // Collects the indices of the cells that can be used at this moment, so it is called again
    // after a change to the bag, the shop listing or the level.
    auto usable = [] {
        std::vector<int> out;
        for (int k = 0; k < kSkyMobileCells; ++k)
            if (SkyMobileCellUsable(k)) out.push_back(k);
        return out;
    };
    EXPECT_TRUE(usable().empty());
    Put(4, 20177);
    EXPECT_EQ(usable(), std::vector<int>{3});
    // The listing names its goods by bag page and slot. Entry 5 points at page 0, slot 4, where
    // the mobile lies, and that alone makes the cell unusable.
    g_PersonalShopListing.itemPage[5] = 0;
    g_PersonalShopListing.itemSlot[5] = 4;
    EXPECT_TRUE(usable().empty());  // listed for sale: absent
    g_PersonalShopListing.ResetListedSources();

    Put(6, 5126);  // REQUEST_LEVEL 20
    // The required level itself is enough: at 19 the item for cell 0 is refused, at 20 it is
    // accepted. Cell 3's item has no such limit and stays usable.
    me->level = 19;
    EXPECT_EQ(usable(), std::vector<int>{3});
    me->level = 20;
    EXPECT_EQ(usable(), (std::vector<int>{0, 3}));
}

TEST_F(ZoneMenuTest, ASkyMobileCellAsksForTheSkyZoneThenMountsTheFoundMobile) {
    Put(4, 20177);
    me->SetHp(10, 0);
    OpenMenu(kMenuSkyMobile);
    // Cells are 113 pixels apart, so this is x = 173 + 339 + 50 = 562 and y = 163, inside the
    // fourth cell.
    ClickAt(173 + 113 * 3 + 50, 123 + 40);  // cell 3
    const int hp = me->GetMaxHp();
    // u8 1, u16 kind 8, u16 page 0, u16 slot 4, u8 position 0, u32 HP
    const Bytes mount = {35, 1, 8, 0, 0, 0, 4, 0, 0,
                         uint8_t(hp), uint8_t(hp >> 8), uint8_t(hp >> 16), uint8_t(hp >> 24)};
    // The order matters: the zone change goes out before the mount. The mount already carries the
    // full HP, so the healing comes before that request is built.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{ZoneChange(kSkyZone), mount}));
    EXPECT_EQ(me->hp, hp);
    EXPECT_EQ(g_MobileItemPage, 0);
    EXPECT_EQ(g_MobileItemSlot, 4);
    EXPECT_TRUE(IsMenuOpen(kMenuSkyMobile));  // until the zone change empties the stack
}

TEST_F(ZoneMenuTest, TheSkyMobileMenuRefusesWithoutAMobileAndClosesOnItsButtons) {
    OpenMenu(kMenuSkyMobile);
    {
        MessageBoxRecorder boxes;
        Step();
    }
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(IsMenuOpen(kMenuSkyMobile));
    // The refusal's box is cleared so that it does not stand over the menus opened next.
    g_MessageBox.open = false;

    Put(4, 20177);
    for (int x : {310, 413}) {  // OK, cancel
        OpenMenu(kMenuSkyMobile);
        ClickAt(x, 445);
        EXPECT_FALSE(IsMenuOpen(kMenuSkyMobile)) << x;
    }
    EXPECT_TRUE(Sent().empty());
}

// ---- 96

class SageRevivalTest : public ZoneMenuTest {
protected:
    // Sets up a knocked-out player with the potion in slot 3, the countdown running and the menu
    // open. The alternate options are needed for the menu to answer at all.
    void SetUp() override {
        ZoneMenuTest::SetUp();
        UseOptionsPreset(true);
        Put(3, 20023);
        me->SetHp(-10, 0);
        g_pGame->knockedOut = 1;
        // A fatal failure in SetUp keeps the test body from running, so a potion that is not found
        // is reported here and not as a puzzling request mismatch later.
        ASSERT_TRUE(HasSageRevivalPotion());
        g_pUiState->StartReviveCountdown();
        OpenMenu(kMenuSageRevive);
    }
    std::vector<Bytes> GetUps() const { return RequestsOfType(ToByte(RequestType::kGetUp)); }
};

TEST_F(SageRevivalTest, YesUsesThePotionTheOpenerFound) {
    ClickAt(370, 390);
    EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
    // The 3 is the bag slot where SetUp put the potion, and the zeros before it belong to page 0.
    EXPECT_EQ(Sent(), std::vector<Bytes>{Bytes({102, 0, 0, 3, 0})});
    EXPECT_EQ(g_SageRevivalTime, clock.now);
}

TEST_F(SageRevivalTest, YesWithoutADefinedItemAtTheFoundPlaceClosesAndSendsNothing) {
    // The remembered place still points at slot 3 but holds no item now, so there is nothing to
    // use and the answer only closes the menu.
    me->inventory[0][3].Reset();
    PressEnter();
    EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
    EXPECT_TRUE(Sent().empty());
    OpenMenu(kMenuSageRevive);
    Put(3, 20023);
    // The opposite case: the potion is back in its slot, but the remembered page is invalid. It is
    // set last, just before the answer that reads it.
    g_FoundItemPage = -1;
    PressEnter();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SageRevivalTest, TheCountdownRunsUnderAnotherMenuAndEndsOnTopInAnOrdinaryGetUp) {
    Enter(kDungeonField);
    me->x = 640;
    me->y = 480;
    OpenMenu(kMenuBattlefieldChoice);
    // 25 seconds outlast the 20-second countdown, which must stop at 0 and wait there while
    // another menu is on top.
    for (int s = 0; s < 25; ++s) {
        clock.Advance(1000);
        Step();
    }
    EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 0);
    EXPECT_EQ(g_pGame->knockoutTime, clock.now);  // held down while it waits
    EXPECT_TRUE(IsMenuOpen(kMenuSageRevive));
    EXPECT_TRUE(GetUps().empty());
    CloseTopMenu();
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
    // The position follows as 16-bit values, low byte first: 0x0280 is 640 and 0x01E0 is 480, the
    // player's coordinates set above.
    EXPECT_EQ(GetUps(), std::vector<Bytes>{Bytes({85, 0, 0x80, 2, 0xE0, 1})});
    EXPECT_EQ(g_pGame->knockoutCounter, 50);
    EXPECT_EQ(g_FreeCameraX, 640);
    EXPECT_EQ(g_FreeCameraY, 480);
    EXPECT_GT(me->balloonTime, 0);
    EXPECT_EQ(g_pGame->deathReported, 0);
}

TEST_F(SageRevivalTest, TheCountdownTicksOncePerSecond) {
    // Four steps cover 2,000 ms, and the countdown drops just at 1,000 and 2,000, from 20 to 18. A
    // step that falls short of a second must not restart that second.
    for (int ms : {999, 1, 999, 1}) {
        clock.Advance(ms);
        Step();
    }
    EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 18);
}

TEST_F(SageRevivalTest, NoInAMissionHandsOverToTheLifePotionWithAFreshCountdown) {
    for (bool life : {true, false}) {
        ResetPopupMenus();
        RecordAnew();
        Enter(kMissionZone);
        if (life) Put(5, 193);
        else me->inventory[0][5].Reset();
        OpenMenu(kMenuSageRevive);
        // With 3 seconds left, a countdown of 20 afterwards can only come from a restart for the
        // life potion's menu.
        g_pUiState->reviveCountdownSeconds = 3;
        ClickAt(460, 390);  // No
        EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
        EXPECT_EQ(IsMenuOpen(kMenuRevive), life);
        if (life) {
            EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 20);
            EXPECT_TRUE(GetUps().empty());
        } else {
            EXPECT_EQ(GetUps().size(), 1u);
        }
    }
}

TEST_F(SageRevivalTest, WithByte41OffTheMenuStaysInertUntilEscapeClosesIt) {
    UseOptionsPreset(false);
    PressEnter();
    ClickAt(370, 390);
    for (int s = 0; s < 25; ++s) {
        clock.Advance(1000);
        Step();
    }
    EXPECT_TRUE(IsMenuOpen(kMenuSageRevive));
    // Still the starting value: under the default options neither Enter, a click nor 25 seconds
    // has any effect, and Escape is the way out.
    EXPECT_EQ(g_pUiState->reviveCountdownSeconds, 20);
    EXPECT_TRUE(Sent().empty());
    g_KeyPressed[VK_ESCAPE] = 1;
    Step();
    EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
}

TEST_F(SageRevivalTest, WithoutAZoneRecordTheAnswerOnlyCloses) {
    // No record was parsed for zone 333. The menu closes, but the get-up request that No would
    // otherwise lead to is not sent.
    Enter(333);
    ClickAt(460, 390);
    EXPECT_FALSE(IsMenuOpen(kMenuSageRevive));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
