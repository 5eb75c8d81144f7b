/*
 * Checks the quick slot bar: its file, its link to the inventory, clicks and drawing. A quick slot
 * holds no item, only the tab and slot of an inventory place, so tests fill the inventory with Put
 * and see how the bar follows it. Save and Load use one small file that begins with the account
 * name, and an item use goes through a seam that records it.
 */
#include <cstring>
#include <string>

#include "HudFixture.h"
#include "hud/HudSeams.h"
#include "platform/Files.h"
#include "support/SeamOverride.h"

namespace {

class QuickSlots : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        plat::MakeDirectories("Data");
    }
    // The result of the read is dropped, so callers check the size before they index the bytes.
    static std::vector<uint8_t> FileBytes() {
        std::vector<uint8_t> bytes;
        plat::ReadWholeFile(kQuickSlotFile, bytes);
        return bytes;
    }
    // Writes a file without touching g_QuickSlotBar. Entries fill the bar from slot 0 on, and the
    // rest stays as in a new bar. A failed write fails the test but returns only from this
    // function.
    static void WriteFile(const char* account, std::initializer_list<std::pair<uint8_t, int16_t>> entries) {
        QuickSlotBar bar;
        int i = 0;
        for (auto [tab, slot] : entries) {
            bar.tabs[i] = tab;
            bar.slots[i++] = slot;
        }
        uint8_t image[kQuickSlotFileSize];
        EncodeQuickSlots(bar, account, image);
        ASSERT_TRUE(plat::WriteFileAtomic(kQuickSlotFile, image, sizeof image));
    }
};

TEST_F(QuickSlots, ResetSelectionForgetsTheDragAndKeepsTheSlots) {
    QuickSlotBar bar;
    bar.tabs[2] = 1;
    bar.slots[2] = 7;
    bar.dragTab = 3;
    bar.dragSlot = 12;
    bar.ResetSelection();
    EXPECT_EQ(bar.dragTab, -1);
    EXPECT_EQ(bar.dragSlot, -1);
    EXPECT_EQ(bar.tabs[2], 1);
    EXPECT_EQ(bar.slots[2], 7);
}

TEST_F(QuickSlots, SavedBarLoadsBackForTheSameAccount) {
    // Both places need an item, because Load drops quick slots that point at an empty record.
    Put(0, 3, 500, 2);
    Put(4, 29, 501);
    g_QuickSlotBar.tabs[0] = 0;
    g_QuickSlotBar.slots[0] = 3;
    g_QuickSlotBar.tabs[7] = 4;
    g_QuickSlotBar.slots[7] = 29;
    ASSERT_TRUE(g_QuickSlotBar.Save());
    const std::vector<uint8_t> bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "me");
    // The account takes 30 bytes, then each quick slot takes three: the tab and the slot number,
    // low byte first. Slot 7 starts at 30 + 3 * 7 = 51, and the file ends after it at 54.
    EXPECT_EQ(bytes[30 + 3 * 7], 4);
    EXPECT_EQ(bytes[31 + 3 * 7], 29);
    EXPECT_EQ(bytes[32 + 3 * 7], 0);
    EXPECT_EQ(bytes[31 + 3], 0xFF);  // an empty slot is -1

    // A new bar, so the values below can only come from the file.
    g_QuickSlotBar = QuickSlotBar();
    g_QuickSlotBar.Load();
    EXPECT_EQ(g_QuickSlotBar.slots[0], 3);
    EXPECT_EQ(g_QuickSlotBar.tabs[7], 4);
    EXPECT_EQ(g_QuickSlotBar.slots[7], 29);
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(g_QuickSlotBar.IsEmpty(i)) << i;
}

TEST_F(QuickSlots, AnotherAccountsFileIsEmptiedAndRewritten) {
    // The place named in the file does hold an item, so the slot is emptied because of the account
    // and not for want of an item.
    Put(0, 3, 500);
    WriteFile("other", {{0, 3}});
    g_QuickSlotBar.tabs[2] = 0;
    g_QuickSlotBar.slots[2] = 3;
    g_QuickSlotBar.Load();
    for (int i = 0; i < kQuickSlotCount; ++i) EXPECT_TRUE(g_QuickSlotBar.IsEmpty(i)) << i;
    const std::vector<uint8_t> bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "me");
    EXPECT_EQ(bytes[31], 0xFF);
}

TEST_F(QuickSlots, AccountFieldIsComparedWithinItsThirtyBytes) {
    // a prefix of the account, and a field without its terminator, are other accounts
    me->accountId = "mentor";
    // The name "me" is the start of "mentor", so a comparison that stopped at the end of the
    // stored name would accept it.
    WriteFile("me", {{0, 3}});
    Put(0, 3, 500);
    g_QuickSlotBar.Load();
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));

    // Thirty letters fill the account field to its end and the bytes after it are letters too, so
    // no zero ends the name.
    std::vector<uint8_t> bytes(54, 'a');
    me->accountId = std::string(30, 'a');
    ASSERT_TRUE(plat::WriteFileAtomic(kQuickSlotFile, bytes.data(), bytes.size()));
    g_QuickSlotBar.Load();
    for (int i = 0; i < kQuickSlotCount; ++i) EXPECT_TRUE(g_QuickSlotBar.IsEmpty(i)) << i;
}

TEST_F(QuickSlots, EntriesOutsideTheInventoryReadAsEmpty) {
    Put(4, 29, 500);
    Put(0, 0, 500);
    // Tabs run from 0 to 4 and slots from 0 to 29. The first four entries each break one limit,
    // while {4, 29} and {0, 0} are the outermost valid places.
    WriteFile("me", {{5, 0}, {0, 30}, {0, -2}, {255, 0}, {4, 29}, {0, 0}});
    g_QuickSlotBar.Load();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(g_QuickSlotBar.IsEmpty(i)) << i;
    EXPECT_EQ(g_QuickSlotBar.slots[4], 29);
    EXPECT_EQ(g_QuickSlotBar.slots[5], 0);
}

TEST_F(QuickSlots, MissingFileKeepsTheBarAndEmptyRecordsAreDropped) {
    g_QuickSlotBar.tabs[1] = 0;
    g_QuickSlotBar.slots[1] = 5;
    g_QuickSlotBar.Load();  // no file: nothing changes, not even the empty record
    EXPECT_EQ(g_QuickSlotBar.slots[1], 5);
    // The entry is within range, but nothing lies in that inventory place, so Load empties the
    // slot.
    WriteFile("me", {{0, 5}});
    g_QuickSlotBar.Load();
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
}

TEST_F(QuickSlots, UsedUpRecordRepointsOnlyTheFirstSlot) {
    Put(0, 3, 500, 1);
    Put(2, 5, 500, 4);
    for (int i : {1, 4}) {
        g_QuickSlotBar.tabs[i] = 0;
        g_QuickSlotBar.slots[i] = 3;
    }
    // Using the last of (0, 3) empties that record, but (2, 5) holds the same item, so the result
    // is false and quick slot 1 moves there. Quick slot 4 still points at the emptied place.
    EXPECT_FALSE(g_QuickSlotBar.RemoveUsedItem(0, 3, 1));
    EXPECT_TRUE(me->inventory[0][3].IsEmpty());
    EXPECT_EQ(g_QuickSlotBar.tabs[1], 2);
    EXPECT_EQ(g_QuickSlotBar.slots[1], 5);
    EXPECT_EQ(g_QuickSlotBar.tabs[4], 0);
    EXPECT_EQ(g_QuickSlotBar.slots[4], 3);
}

TEST_F(QuickSlots, LastOfAnItemEmptiesEverySlotOnIt) {
    Put(1, 7, 500, 1);
    for (int i : {0, 6}) {
        g_QuickSlotBar.tabs[i] = 1;
        g_QuickSlotBar.slots[i] = 7;
    }
    // No other record holds this item, so the result is true and both quick slots are emptied.
    EXPECT_TRUE(g_QuickSlotBar.RemoveUsedItem(1, 7, 1));
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(0));
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(6));
    EXPECT_EQ(g_QuickSlotBar.tabs[0], 1);  // an emptied slot keeps its tab
}

int g_usedPage = -1, g_usedSlot = -1;

TEST_F(QuickSlots, ClickUsesTheItemUnlessADropJustHappened) {
    SeamOverride fakeUseQuickSlotItem(g_HudSeams.UseQuickSlotItem, [](int page, int slot) {
        g_usedPage = page;
        g_usedSlot = slot;
    });
    g_usedPage = g_usedSlot = -1;
    Put(3, 2, 500);
    g_QuickSlotBar.tabs[2] = 3;
    g_QuickSlotBar.slots[2] = 2;
    // Ten pixels inside the third quick slot, two steps from the left.
    const int x = kQuickSlotX + 2 * kQuickSlotStep + 10, y = kQuickSlotY + 10;
    // Swallows one click and is cleared by it, so the same click made again uses the item.
    g_QuickSlotBar.suppressNextClick = 1;
    LeftClickAt(x, y);
    g_QuickSlotBar.HandleInput();
    EXPECT_EQ(g_usedPage, -1);
    EXPECT_EQ(g_QuickSlotBar.suppressNextClick, 0);
    LeftClickAt(x, y);
    g_QuickSlotBar.HandleInput();
    EXPECT_EQ(g_usedPage, 3);
    EXPECT_EQ(g_usedSlot, 2);

    // not in the tutorial, nor on equipment other than mobiles (which empties the slot)
    g_usedPage = -1;
    me->zone = 15;
    LeftClickAt(x, y);
    g_QuickSlotBar.HandleInput();
    EXPECT_EQ(g_usedPage, -1);
    // Back in a normal zone, so the next refusal comes from the item, which has an equip type.
    me->zone = 0;
    Put(3, 2, 600);
    LeftClickAt(x, y);
    g_QuickSlotBar.HandleInput();
    EXPECT_EQ(g_usedPage, -1);
    EXPECT_TRUE(g_QuickSlotBar.IsEmpty(2));
}

TEST_F(QuickSlots, BarIsDarkenedOrHiddenByZone) {
    const uint16_t frame = Solid(g_InterfaceSprite, kQuickBarFrame, 336, 47, MakeColor16(200, 200, 200));
    struct Case {
        int zone;
        bool drawn, dark;
    };
    for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{433, true, true}, Case{15, true, true},
                         Case{22, false, false}, Case{23, false, false}}) {
        ClearPage(1, 0);
        me->zone = static_cast<int16_t>(c.zone);
        g_QuickSlotBar.Draw();
        // One pixel inside the bar's corner. The page was cleared to 0, so 0 means not drawn, the
        // frame's own colour means plain, and another value means darkened.
        const uint16_t p = At(kQuickBarLeft + 1, kQuickBarTop + 1);
        if (!c.drawn)
            EXPECT_EQ(p, 0) << c.zone;
        else if (c.dark)
            EXPECT_NE(p, frame) << c.zone;
        else
            EXPECT_EQ(p, frame) << c.zone;
        if (c.drawn) { EXPECT_NE(p, 0) << c.zone; }
    }
}

}  // namespace
