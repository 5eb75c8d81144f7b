// The local servers' cash desk and market, driven by bare test clients: what
// one player's request brings it and the others.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BareClients.h"
#include "servers/CashDesk.h"
#include "servers/GameServer.h"
#include "servers/Market.h"
#include "servers/RawClient.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;
using bare_clients::Next;
using bare_clients::Padded;

class ShopRoads : public ::testing::Test {
protected:
    static LocalServersOptions Options(bool market) {
        LocalServersOptions o = bare_clients::Options();
        o.market = market;
        o.cash = o.webItem = o.gift = !market;
        return o;
    }
    // Logs in and enters as the next user (connection n is user n - 1).
    std::unique_ptr<RawClient> Enter(LocalServers& servers, int connection) {
        return bare_clients::Enter(servers, "cookie" + std::to_string(connection), connection);
    }
};

TEST(ShopRoadsOptions, EachOptionSetsItsRoad) {
    std::string error;
    const auto o = ParseLocalServersOptions({"--cash", "--web-item", "--gift", "--market"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->cash && o->webItem && o->gift && o->market);
    const auto none = ParseLocalServersOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->cash || none->webItem || none->gift || none->market);
}

// The glove the servers give a player, as their shops sell it.
ItemRecord Glove() {
    ItemRecord g;
    g.index = 3001;
    g.count = 1;
    g.character = 0xFF;
    g.life = 100;
    g.punch = 10;
    g.defence = 2;
    return g;
}

Bytes Place(uint16_t page, uint16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(73).U8(13).U16(page).U16(slot);
    PutItem(w, item);
    return w;
}

// user0 opens a stall by spot 2 and lists its glove; user1 may not enter it
// while it is prepared; once open, user1 buys the glove: both see the slot
// sold, the glove changes inventories, the price waits in the stall until
// user0 collects it. user0 leaving closes the stall on user1's screen.
TEST_F(ShopRoads, AStallOpensSellsToAnotherPlayerAndClosesWhenItsOwnerLeaves) {
    LocalServers servers(Options(true));
    auto seller = Enter(servers, 1);
    ASSERT_TRUE(seller);
    auto buyer = Enter(servers, 2);
    ASSERT_TRUE(buyer);
    const std::vector<uint8_t> shop{120}, sale{120, 73};
    // the merchant's stall stands open at the entry
    for (RawClient* c : {seller.get(), buyer.get()}) {
        const auto entry = Next(*c, shop, 1);
        ASSERT_EQ(entry.size(), 1u);
        Reader r(entry[0]);
        EXPECT_EQ(r.U8(), 120);
        EXPECT_EQ(r.U8(), 2);
        EXPECT_EQ(r.U16(), kMerchantStall);
        EXPECT_EQ(r.U16(), kMerchantUser);
    }

    seller->SendFrame(113, Writer().U8(113).U8(1).U16(2));
    const Bytes opened = StallOpened(2, 0, "user0");
    EXPECT_EQ(Next(*seller, shop, 1), Padded({opened}));
    EXPECT_EQ(Next(*buyer, shop, 1), Padded({opened}));
    buyer->SendFrame(113, Writer().U8(113).U8(2).U16(2));
    EXPECT_EQ(Next(*buyer, shop, 1), Padded({StallAnswer(8)})) << "not open yet";
    seller->SendFrame(113, Writer().U8(113).U8(4).U16(2).U8(0).U8(0).U16(0).U16(5).U32(250).U32(0));
    EXPECT_EQ(Next(*seller, shop, 1), Padded({StallAnswer(10)})) << "an empty place";
    seller->SendFrame(113, Writer().U8(113).U8(4).U16(2).U8(0).U8(0).U16(0).U16(1).U32(250).U32(0));
    EXPECT_EQ(Next(*seller, shop, 1), Padded({StallAnswer(9)}));
    seller->SendFrame(113, Writer().U8(113).U8(9).U16(2));
    const Bytes business = Writer().U8(120).U8(15).U16(2);
    EXPECT_EQ(Next(*seller, shop, 1), Padded({business}));
    EXPECT_EQ(Next(*buyer, shop, 1), Padded({business}));

    buyer->SendFrame(113, Writer().U8(113).U8(2).U16(2));
    EXPECT_EQ(Next(*buyer, shop, 2), Padded({StallEntered(2, 0, std::nullopt), StallItem(0, Glove(), 250, 0, std::nullopt)}));
    buyer->SendFrame(113, Writer().U8(113).U8(6).U16(2).U8(0).U16(0));
    const Bytes sold = StallSold(2, 0, 0);
    // the buyer's permit and glove hold places 0 and 1: the bought glove comes third
    EXPECT_EQ(Next(*buyer, sale, 4), Padded({Writer().U8(120).U8(12).U8(0), sold,
                                             Writer().U8(120).U8(13).U64(0).U64(9750), Place(0, 2, Glove())}));
    EXPECT_EQ(Next(*seller, sale, 3), Padded({sold, Writer().U8(120).U8(6).U64(250), Place(0, 1, ItemRecord{})}));
    seller->SendFrame(113, Bytes{113, 7});
    EXPECT_EQ(Next(*seller, shop, 1), Padded({Writer().U8(120).U8(13).U64(0).U64(10250)}));

    seller.reset();
    EXPECT_EQ(Next(*buyer, shop, 1), Padded({StallClosed(2, 0)}));
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
}

// The cash articles, the nickname card, the web item and the gift of one
// account: each offer once, then none.
TEST_F(ShopRoads, TheCashDeskSellsRenamesAndDeliversWhatWaitsOnce) {
    LocalServers servers(Options(false));
    auto a = Enter(servers, 1);
    ASSERT_TRUE(a);
    auto b = Enter(servers, 2);
    ASSERT_TRUE(b);
    const std::vector<uint8_t> cash{108, 39, 49, 110, 116, 73};
    a->SendFrame(100, Bytes{100, 1});
    EXPECT_EQ(Next(*a, cash, 1), Padded({CashBalance(500)}));

    ItemRecord card;
    card.index = 304;
    card.count = 1;
    card.character = 0xFF;
    const Bytes buyCard = Writer().U8(101).U8(1).U16(304);
    a->SendFrame(101, buyCard);
    EXPECT_EQ(Next(*a, cash, 2), Padded({CashPurchaseAnswered(false), ShopBought(10000, 200, 0, 1, card)}));
    a->SendFrame(101, buyCard);
    EXPECT_EQ(Next(*a, cash, 2), Padded({CashPurchaseAnswered(false), ShopRefused(4)})) << "200 cash left";

    a->SendFrame(102, Writer().U8(102).U16(0).U16(1).Str16("user1"));
    EXPECT_EQ(Next(*a, cash, 1), Padded({NicknameTaken()}));
    a->SendFrame(102, Writer().U8(102).U16(0).U16(1).Str16("hero7"));
    EXPECT_EQ(Next(*a, cash, 2), Padded({NicknameChanged(0, "hero7"), StackCount(0, 1, 0)}));
    EXPECT_EQ(Next(*b, cash, 1), Padded({NicknameChanged(0, "hero7")}));

    a->SendFrame(105, Bytes{105, 1});
    EXPECT_EQ(Next(*a, cash, 1), Padded({WebCashItemOffer(9)}));
    a->SendFrame(105, Writer().U8(105).U8(2).U32(9));
    ItemRecord broom;
    broom.index = 9;
    broom.count = 1;
    broom.character = 0xFF;
    // it runs for its seven days from the delivery, so its tooltip names a date to come
    const auto bought = Next(*a, cash, 1);
    ASSERT_EQ(bought.size(), 1u);
    Reader period(bought[0]);
    for (int i = 0; i < 41; ++i) period.U8();  // the answer and the record up to its period
    broom.startTime = period.U64();
    broom.endTime = period.U64();
    EXPECT_NEAR(static_cast<double>(broom.startTime), static_cast<double>(std::time(nullptr)), 3600.0);
    EXPECT_EQ(broom.endTime - broom.startTime, 7u * 24 * 3600);
    EXPECT_EQ(bought, Padded({ShopBought(10000, 200, 0, 1, broom, 7)}));
    a->SendFrame(105, Bytes{105, 1});
    EXPECT_EQ(Next(*a, cash, 1), Padded({WebCashItemOffer(std::nullopt)}));

    a->SendFrame(109, Bytes{109, 1});
    const auto offer = Next(*a, cash, 1);
    ASSERT_EQ(offer.size(), 1u);
    Reader r(offer[0]);
    EXPECT_EQ(r.U8(), 116);
    EXPECT_EQ(r.U8(), 1);
    const uint32_t id = r.U32(), kind = r.U32(), item = r.U32();
    EXPECT_EQ(kind, 0u) << "an item";
    EXPECT_EQ(item, 2101u);
    a->SendFrame(109, Writer().U8(109).U8(2).U32(kind).U32(id));
    const auto delivered = Next(*a, cash, 1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(Bytes(delivered[0].begin(), delivered[0].begin() + 10),
              (Writer().U8(73).U8(8).I16(0).I16(2).I32(2101).bytes()));
    a->SendFrame(109, Bytes{109, 1});
    EXPECT_EQ(Next(*a, cash, 1), Padded({GiftOffer(std::nullopt)}));
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
}

}  // namespace
