/*
 * Checks the rules that block changes to worn equipment and registered character cards, and then
 * the drawing of the equipment cells. A test writes state straight into the player's records and
 * the global panel and trade objects, calls a rule, and reads its result together with the text of
 * the message box. The fixture enters the refusal texts as their own keys, so the box tells which
 * refusal was given. Trade state and registered cards are cleared before and after a test, so one
 * test's cards cannot decide another's result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/items/EquipmentSlots.h"
#include "items/InventoryPanelState.h"
#include "items/ItemPictures.h"
#include "items/PlayFixture.h"
#include "items/TradeState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "support/ItemStateReset.h"
#include "support/SeamOverride.h"

namespace {

constexpr int32_t kCostume = 300;  // worn in slot 1
constexpr int32_t kColour = 301;   // worn in slot 11
constexpr int32_t kRing = 302;     // picture 2
constexpr int32_t kMobile = 303;   // picture 3

const char* const kKeys[] = {
    "_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM1__",
    "_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM2__",
    "_TEXT_MSGBOX_NO_CANCEL_BEING_MIX__",
    "_TEXT_MSGBOX_NO_CANCEL_BEING_TRADING__",
    "_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__",
    "_TEXT_MSGBOX_NO_CANCEL_CURRENT_SELECTED_CHARACTER__",
    "_TEXT_MSGBOX_NO_EQUIP_BEING_TRADING_ITEM__",
};

// The local player is side `side` of a trade whose first cell offers (page, slot).
void OfferInTrade(User& me, int side, int page, int slot) {
    // The reset comes before the early return, so a negative side leaves no trade at all; a test
    // ends a trade that way.
    ResetTradeState();
    if (side < 0) return;
    me.nickname = "Ann";
    // The nickname written here is the only thing that marks the side as the local player's.
    std::snprintf(g_Trade.sideNames[side], kTradeNameSize, "%s", me.nickname.c_str());
    g_Trade.sides[side].itemPages[0] = static_cast<int16_t>(page);
    g_Trade.sides[side].itemSlots[0] = static_cast<int16_t>(slot);
}

class EquipmentRules : public PlayFixture {
protected:
    // Only the ring and the mobile get a SPRITE_INDEX, because they are the only two items a test
    // draws.
    EquipmentRules()
        : PlayFixture(ItemRecord(kCostume, "*EQUIP_TYPE 1\n") + ItemRecord(kColour, "*EQUIP_TYPE 11\n") +
                      ItemRecord(kRing, "*EQUIP_TYPE 6\n*SPRITE_INDEX 2\n") +
                      ItemRecord(kMobile, "*EQUIP_TYPE 8\n*SPRITE_INDEX 3\n")) {}
    void SetUp() override {
        PlayFixture::SetUp();
        std::u16string entries;
        for (const char* key : kKeys) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            // The keys are plain ASCII, so widening them one char at a time gives the right UTF-16
            // text.
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        ResetTradeState();
        for (Card& c : me->characters) c.Reset();
    }
    void TearDown() override {
        ResetTradeState();
        for (Card& c : me->characters) c.Reset();
        PlayFixture::TearDown();
    }
    void Register(int record, int type) {
        Card& c = me->characters[record];
        c.SetKind(kCardNormal);
        c.SetCharacter(type);
    }
    // Selects the slot as well, since CanRegisterCharacterCard takes no argument and the tests
    // name the card through the panel's selection.
    void BoxCard(int slot, int type) {
        me->cards[slot].SetKind(kCardNormal);
        me->cards[slot].SetCharacter(type);
        g_InventoryPanel.selection = slot;
    }
    // Gives an empty string while the box is closed, so lines left from an earlier message cannot
    // pass for a new one.
    static std::string Line(int i) { return g_MessageBox.open ? g_MessageBox.lines[i] : ""; }

    SeamOverrides seams;
};

TEST_F(EquipmentRules, RegisteringTheOtherFormWaitsForSlot11OfItsSet) {
    Register(0, 0);
    BoxCard(3, 12);
    me->equipment[0][1].Bind(kCostume);
    EXPECT_TRUE(CanRegisterCharacterCard());  // other slots filled: allowed
    me->equipment[0][11].Bind(kColour);
    // Set beforehand, so that the check below sees the refusal give the pending removal up.
    g_InventoryPanel.characterRemovePending = true;
    EXPECT_FALSE(CanRegisterCharacterCard());
    EXPECT_EQ(Line(0), "_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM1__");
    EXPECT_EQ(Line(1), "_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM2__");
    EXPECT_FALSE(g_InventoryPanel.characterRemovePending);
    // a second card of a fighter already registered always goes
    g_MessageBox = MessageBoxState{};
    // Slot 11 is still filled here, so only the card's type, 0 instead of 12, lets it through.
    BoxCard(4, 0);
    EXPECT_TRUE(CanRegisterCharacterCard());
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(EquipmentRules, RemovingACharacterCard) {
    struct Case {
        const char* name;
        int state;
        int registered;  // fighters 0, 1, ... in the first records
        int selected;
        // The one-card rows play fighter 5, who is not registered, so the rule about the fighter
        // in play cannot be what refuses them.
        int played;
        bool equipped;   // the selected fighter's set holds an item
        std::string box;
        int countdown;
    };
    // The two one-card rows differ only in the state, and during a trade the trade text wins over
    // the one about the last card.
    const Case cases[] = {
        {"card mixing", kStateCardMix, 2, 1, 0, false, "_TEXT_MSGBOX_NO_CANCEL_BEING_MIX__", 140},
        {"the only card, in a trade", kStateTrade, 1, 0, 5, false, "_TEXT_MSGBOX_NO_CANCEL_BEING_TRADING__", 140},
        {"the only card", kStateZone, 1, 0, 5, false, "_TEXT_MSGBOX_NO_CANCEL_LESSTHAN_1CARD__", 40},
        {"the fighter played", kStateZone, 2, 1, 1, false, "_TEXT_MSGBOX_NO_CANCEL_CURRENT_SELECTED_CHARACTER__", 40},
        {"still equipped", kStateZone, 2, 1, 0, true, "_TEXT_MSGBOX_REMOVE_ALL_EQUIP_BECAUSE_EXIST_EQUIP_ITEM1__", 140},
        {"allowed", kStateZone, 2, 1, 0, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Card& card : me->characters) card.Reset();
        me->equipment[1][1].Reset();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = c.state;
        // Record i gets fighter i, so the selected number names both the record and the equipment
        // set of that fighter.
        for (int i = 0; i < c.registered; ++i) Register(i, i);
        me->characterType = static_cast<int8_t>(c.played);
        if (c.equipped) me->equipment[1][1].Bind(kCostume);
        g_InventoryPanel.selection = c.selected;
        g_InventoryPanel.characterRemovePending = true;
        EXPECT_EQ(CanRemoveCharacterCard(), c.box.empty());
        EXPECT_EQ(Line(0).substr(0, 40), c.box.substr(0, 40));  // long keys wrap onto a second line
        if (!c.box.empty()) {
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.countdown);
            EXPECT_FALSE(g_InventoryPanel.characterRemovePending);
        }
    }
}

TEST_F(EquipmentRules, AnItemOfferedByTheLocalSideCannotBeWorn) {
    // Page 2, slot 5 is offered from side 1; slot 6 of the same page stays free, so page and slot
    // must both match.
    OfferInTrade(*me, 1, 2, 5);
    EXPECT_TRUE(RefuseIfOfferedInTrade(2, 5));
    EXPECT_EQ(Line(0), "_TEXT_MSGBOX_NO_EQUIP_BEING_TRADING_ITEM__");
    g_MessageBox = MessageBoxState{};
    EXPECT_FALSE(RefuseIfOfferedInTrade(2, 6));
    OfferInTrade(*me, -1, 0, 0);  // the trade ended
    EXPECT_FALSE(RefuseIfOfferedInTrade(2, 5));
    EXPECT_FALSE(g_MessageBox.open);
}

// Frame 0 gives 0x1001 and frame 3 gives 0x1004, so no picture has the 0 that a cleared page
// holds.
uint16_t Colour(int frame) { return static_cast<uint16_t>(0x1000 + frame + 1); }

TEST_F(EquipmentRules, TheCellsDrawTheWornItemsAndTheRiddenMobile) {
    g_Rgb565 = 1;
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ClearPage(1, 0);
    for (int f = 0; f < 4; ++f) {
        const std::vector<uint16_t> px(16, Colour(f));
        // A 4 by 4 picture drawn at a cell's corner would miss the pixel read 20 right and 20
        // down, so the reads also check its placing inside the cell.
        ItemPictureSheet().SetFrame(f, 4, 4, px.data());
    }
    me->equipment[0][6].Bind(kRing);
    me->equipment[0][8].Bind(kRing);  // slot 8 shows the ridden mobile, not its item
    me->mobileId = kMobile;
    DrawEquipmentSlots(1);
    EXPECT_EQ(ReadPixel(248 + 20, 185 + 20), Colour(2));  // slot 6: the right cell of the fourth row
    EXPECT_EQ(ReadPixel(248 + 20, 227 + 20), Colour(3));
    ClearPage(1, 0);
    // The other layout has the same cell at x 749. The page was cleared again, so the 0 at the old
    // place shows that only one layout is drawn.
    DrawEquipmentSlots(0);
    EXPECT_EQ(ReadPixel(749 + 20, 185 + 20), Colour(2));
    EXPECT_EQ(ReadPixel(248 + 20, 185 + 20), 0);
    // The sheet is shared, so the frames set here are released before other tests run.
    ReleaseItemPictures();
}

}  // namespace
