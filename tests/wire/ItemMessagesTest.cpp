// The item messages byte for byte from their tables, and the item keeper's
// answers to purchases, sales and equipment requests.
#include <gtest/gtest.h>

#include "servers/Items.h"

namespace {

using namespace wire;

// The sample item of these tests. The fields not set here are zero, as the hex below shows for
// kick, HP, MP, options and the two times.
ItemRecord Glove() {
    ItemRecord r;
    r.index = 3001;
    r.count = 1;
    // 0xFF marks an item bound to no fighter yet; putting it on replaces this with the fighter's
    // number.
    r.character = 0xFF;
    r.life = 100;
    r.punch = 10;
    r.defence = 2;
    return r;
}

// index, count, character, life, punch, kick, defence, HP, MP, options, start, end
constexpr const char* kGloveHex = "b90b0000" "01000000" "ff" "6400" "0a00" "0000" "0200" "0000" "0000" "0000"
                                  "0000000000000000" "0000000000000000";

TEST(ItemMessages, ByteForByte) {
    // Numbers go low byte first: 7000 = 0x1B58 becomes 581b and index 3001 = 0x0BB9 becomes b90b.
    // A place of -1 is written as ffff, and then the item record is left out of the message.
    struct Case {
        const char* what;
        Bytes built;
        std::string hex;
    } cases[] = {
        {"bought", ShopBought(7000, 3, 1, 29, Glove()),
         std::string("2701" "581b000000000000" "03000000" "0100" "1d00") + kGloveHex},
        {"given, no place: the item stays out", ShopBought(5, 0, -1, -1, Glove(), 7),
         "2707" "0500000000000000" "00000000" "ffff" "ffff"},
        {"not enough currency", ShopRefused(0), "2700"},
        {"sold", ItemSold(0, 2, 0x0102030405060708ull), "2801" "0000" "0200" "0807060504030201"},
        {"not for sale", ItemSaleRefused(), "2800"},
        {"look", EquipmentLook(3, 4, 3001, -1, 1559), "4b01" "0300" "0400" "b90b" "ffff" "17060000"},
        {"put on with a swap", EquipmentPutOn(0, 4, 1, 5, 1), "4b02" "0000" "0400" "0100" "0500" "01"},
        {"taken off", EquipmentTakeOff(2, 12, 0, 7), "4b03" "0200" "0c00" "0000" "0700"},
        {"purchase request", ShopBuyRequest(3001), "2101" "b90b"},
        {"sale request", ItemSellRequest(4, 29), "22" "0400" "1d00"},
        {"equip request", ItemUseRequest(4, 0, 3, 1, 1559), "2301" "0400" "0000" "0300" "01" "17060000"},
        {"take-off request", ItemUseRequest(4, kNoPlace, kNoPlace, 0, 9), "2301" "0400" "ffff" "ffff" "00" "09000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(c.built), c.hex) << c.what;
}

// A shop with a single article, keyed by the same index its record carries. Price and level can be
// set so that a test can put a buyer just above or below either limit.
std::map<int32_t, Goods> OneGlove(uint64_t price = 3000, int level = 5) {
    Goods g;
    g.price = price;
    g.level = level;
    // Has to match the slot in an equip request: the tests put the glove on with 4 and are turned
    // away with 6.
    g.equipType = 4;
    g.record = Glove();
    return {{3001, g}};
}

TEST(ItemKeeper, SellsWhatItHasAtItsPriceAndRefusesTheRest) {
    struct Case {
        const char* what;
        uint64_t money;
        int level;
        std::string reply;
    } cases[] = {
        {"bought into the first place", 3000, 5, Hex(ShopBought(0, 0, 0, 0, Glove()))},
        {"short of money", 2999, 5, "2700"},
        {"below the article's level", 9000, 4, "2703"},
    };
    for (const Case& c : cases) {
        // Each case starts with its own money and an empty bag. 3000 is just enough for the glove
        // and leaves 0, which is the money in the expected reply; 2999 is refused.
        ItemKeeper keeper(0, c.level, c.money, OneGlove());
        const auto replies = keeper.Answer(Padded(ShopBuyRequest(3001)));
        ASSERT_EQ(replies.size(), 1u) << c.what;
        EXPECT_EQ(Hex(replies[0]), c.reply) << c.what;
    }
    // At a price of 1 and with a million to spend, room is the only thing that can run out.
    ItemKeeper keeper(0, 5, 1'000'000, OneGlove(1));
    for (int n = 0; n < kItemPages * kItemSlots; ++n) keeper.Answer(Padded(ShopBuyRequest(3001)));
    EXPECT_EQ(Hex(keeper.Answer(Padded(ShopBuyRequest(3001))).at(0)), "2702");  // no room left
    EXPECT_TRUE(keeper.Answer(Padded(ShopBuyRequest(3002))).empty());
    // Only the unknown article 3002 counts as a failure and gets no reply; a purchase refused for
    // lack of room is a normal answer.
    EXPECT_EQ(keeper.Failures().size(), 1u);
}

TEST(ItemKeeper, EquipsSwapsTakesOffAndBuysBackAtATenth) {
    // 6000 pays for exactly two gloves, so the money is 0 until the sale at the end.
    ItemKeeper keeper(7, 5, 6000, OneGlove());
    keeper.Answer(Padded(ShopBuyRequest(3001)));
    keeper.Answer(Padded(ShopBuyRequest(3001)));
    std::vector<Bytes> replies = keeper.Answer(Padded(ItemUseRequest(4, 0, 1, 0, 1559)));
    ASSERT_EQ(replies.size(), 2u);
    // Fighter 0, slot 4, the item from page 0 place 1, and 0 because nothing was worn there
    // before; the swap below has 1.
    EXPECT_EQ(replies[0], EquipmentPutOn(0, 4, 0, 1, 0));
    // The look names user 7, the new item and the old one, with -1 for an empty slot, and repeats
    // the last number of the request.
    EXPECT_EQ(replies[1], EquipmentLook(7, 4, 3001, -1, 1559));
    ASSERT_TRUE(keeper.Worn(0, 4));
    EXPECT_EQ(keeper.Worn(0, 4)->character, 0);  // bound to the fighter of the set
    EXPECT_FALSE(keeper.At(0, 1));

    // the second one in its place: the first comes back where the second was
    replies = keeper.Answer(Padded(ItemUseRequest(4, 0, 0, 0, 1500)));
    EXPECT_EQ(replies.at(0), EquipmentPutOn(0, 4, 0, 0, 1));
    EXPECT_EQ(replies.at(1), EquipmentLook(7, 4, 3001, 3001, 1500));
    ASSERT_TRUE(keeper.At(0, 0));
    // The glove that came back stays bound to fighter 0 after it is taken off.
    EXPECT_EQ(keeper.At(0, 0)->character, 0);

    // taken off: the look while the slot still holds it, then the item back into a free place
    replies = keeper.Answer(Padded(ItemUseRequest(4, kNoPlace, kNoPlace, 0, 1500)));
    EXPECT_EQ(replies.at(0), EquipmentLook(7, 4, -1, 3001, 1500));
    // Place 0 holds the glove from the swap, so the one taken off goes to place 1, the next free
    // one.
    EXPECT_EQ(replies.at(1), EquipmentTakeOff(0, 4, 0, 1));
    EXPECT_FALSE(keeper.Worn(0, 4));

    // A tenth of the price of 3000 is 300, added to a purse that stood at 0.
    EXPECT_EQ(keeper.Answer(Padded(ItemSellRequest(0, 1))), std::vector<Bytes>{ItemSold(0, 1, 300)});
    EXPECT_EQ(keeper.Money(), 300u);
    EXPECT_EQ(keeper.Answer(Padded(ItemSellRequest(0, 1))), std::vector<Bytes>{ItemSaleRefused()});  // now empty
    EXPECT_EQ(keeper.Answer(Padded(ItemSellRequest(5, 0))), std::vector<Bytes>{ItemSaleRefused()});
    // a glove is no ring; a request cut short is no request
    EXPECT_TRUE(keeper.Answer(Padded(ItemUseRequest(6, 0, 0, 0, 1))).empty());
    Bytes cut = ItemSellRequest(0, 0);
    cut.pop_back();
    EXPECT_TRUE(keeper.Answer(cut).empty());
    // The glove in the wrong slot and the cut request are the two; the refused sales are answers,
    // not failures.
    EXPECT_EQ(keeper.Failures().size(), 2u);
}

}  // namespace
