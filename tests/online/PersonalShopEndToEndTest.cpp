// Two real programs, headless, in the market zone of the loopback game server,
// which keeps the stalls from the wire tables alone: the seller (user0) uses
// a shop permit by a free spot, the server opens the stall on both; the
// seller lists a glove at a price and leaves the screen, which opens the stall
// for business on both. The buyer (user1) sees it, clicks it, is shown the
// glove and buys it; the sale reaches both, the seller's listing marked sold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "make_sample/ItemPlan.h"
#include "servers/Village.h"
#include "servers/Wire.h"
#include "support/GameProcess.h"

namespace {

using one_client::DoubleClick;
using two_clients::kClients;
using wire::Bytes;
using wire::Writer;

constexpr uint8_t kShopRequest = 113, kShopAnswer = 120;
constexpr int16_t kMarket = 11;
constexpr int kSellerUser = 0, kBuyerUser = 1;
constexpr int32_t kPermit = item_plan::kShopPermit, kGlove = item_plan::kTrainingGlove;
constexpr uint64_t kPrice = 250;
// both stand on the market's floor of spots 0..5 (feet at y 703): the seller by spot 2 (846, 708), the buyer to its left
constexpr int16_t kSellerX = 846, kBuyerX = 760;
constexpr int kStall = 2;

uint64_t U64(wire::Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}

Writer& Glove(Writer& w) {
    wire::ItemRecord glove;
    glove.index = kGlove;
    glove.count = 1;
    glove.character = 0xFF;
    wire::PutItem(w, glove);
    return w;
}

// The server's side of the market: the one stall, its listing and the sale.
class MarketKeeper {
public:
    explicit MarketKeeper(two_clients::Loopback& net) : net_(net) {}

    std::vector<Bytes> Answer(int connection, const Bytes& request) {
        std::lock_guard lock(mutex_);
        wire::Reader r(request);
        if (r.U8() != kShopRequest) return {};
        const int user = connection - 1;
        const uint8_t sub = r.U8();
        std::vector<Bytes> self, both;
        switch (sub) {
        case 1:  // the permit used by a free spot: the stall opens for the seller to prepare
            stall_ = r.U16();
            owner_ = user;
            both.push_back(Writer().U8(kShopAnswer).U8(1).U16(stall_).U16(user).Str16("user" + std::to_string(user)));
            break;
        case 4: {  // a listing: the glove of the seller's inventory
            if (user != owner_ || r.U16() != stall_) return {};
            slot_ = r.U8();
            const uint8_t kind = r.U8();
            page_ = r.U16();
            place_ = r.U16();
            listedPrice_ = U64(r);
            if (kind != 0 || page_ != 0 || place_ != 1) return {Writer().U8(kShopAnswer).U8(10)};
            self.push_back(Writer().U8(kShopAnswer).U8(9));
            break;
        }
        case 9:  // the seller left the screen: open for business
            if (user != owner_ || r.U16() != stall_) return {};
            opened_ = true;
            both.push_back(Writer().U8(kShopAnswer).U8(15).U16(stall_));
            break;
        case 2: {  // a visit: the stall and its goods, the owner's extra fields only for the owner
            if (r.U16() != stall_ || !opened_) return {Writer().U8(kShopAnswer).U8(8)};
            Writer entered;
            entered.U8(kShopAnswer).U8(3).U16(stall_).U16(owner_);
            if (user == owner_) entered.U64(earnings_);
            self.push_back(entered);
            if (!sold_) {
                Writer listed;
                Glove(listed.U8(kShopAnswer).U8(4).U8(slot_)).U64(listedPrice_).U16(owner_);
                if (user == owner_) listed.U8(page_).U8(place_);
                self.push_back(listed);
            }
            break;
        }
        case 6: {  // a purchase
            const uint16_t stall = r.U16();
            const uint8_t slot = r.U8();
            const uint16_t owner = r.U16();
            if (stall != stall_ || slot != slot_ || owner != owner_ || sold_) return {Writer().U8(kShopAnswer).U8(12).U8(255)};
            sold_ = true;
            earnings_ += listedPrice_;
            self.push_back(Writer().U8(kShopAnswer).U8(12).U8(0));
            both.push_back(Writer().U8(kShopAnswer).U8(11).U16(stall_).U8(slot_).U16(owner_));
            net_.game->PushTo(owner_ + 1, {Writer().U8(kShopAnswer).U8(6).U64(earnings_)});
            break;
        }
        default: return {};
        }
        for (const Bytes& b : both) self.push_back(b);
        if (!both.empty()) net_.game->PushTo(3 - connection, both);
        return self;
    }
    bool Sold() const { return sold_; }
    int Stall() const { return stall_; }

private:
    two_clients::Loopback& net_;
    std::mutex mutex_;
    int stall_ = -1, owner_ = -1;
    uint8_t slot_ = 0;
    uint16_t page_ = 0, place_ = 0;
    uint64_t listedPrice_ = 0, earnings_ = 0;
    bool opened_ = false, sold_ = false;
};

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 500\n";
}

// The first probe from `from` whose fields hold every given value; the end when none.
size_t Find(const std::vector<std::string>& probes, size_t from, const std::map<std::string, std::string>& want) {
    for (size_t i = from; i < probes.size(); ++i) {
        const auto fields = ProbeFields(probes[i]);
        bool all = true;
        for (const auto& [k, v] : want) {
            const auto it = fields.find(k);
            all = all && it != fields.end() && it->second == v;
        }
        if (all) return i;
    }
    return probes.size();
}

std::string Shown(const std::vector<std::string>& probes) {
    std::string s;
    for (const std::string& p : probes) s += "\n  " + p;
    return s;
}

// where the scripts click: the first inventory cells (field and shop alike),
// shop slot 0 and its buy button, the buy menu's OK
constexpr int kCell0X = 543, kCell1X = 585, kCellY = 105;
constexpr int kSlot0X = 110, kSlot0Y = 200, kBuyButtonX = 218, kBuyButtonY = 203;
constexpr int kBuyOkX = 350, kBuyOkY = 372;
// stall 2 on the buyer's screen (its view stands at 328, 371), left of the seller and below its feet
constexpr int kViewX = 328, kViewY = 371;
constexpr int kStallX = 846 - kViewX - 48, kStallY = 708 - kViewY - 12;

TEST(PersonalShopEndToEnd, ASellersStallAppearsOnTheOtherClientWhichBuysFromIt) {
    two_clients::Loopback net;
    MarketKeeper keeper(net);
    two_clients::Setup setup;
    setup.zone = kMarket;
    setup.x = {kSellerX, kBuyerX};
    setup.dressInfo = [](int index, wire::MyInfo& info) {
        info.currency = 1000;
        if (index != kSellerUser) return;
        info.pages[0][0].slot = 0;
        info.pages[0][0].item.index = kPermit;
        info.pages[0][0].item.count = 1;
        info.pages[0][0].item.character = 0xFF;
        info.pages[0][1].slot = 1;
        info.pages[0][1].item.index = kGlove;
        info.pages[0][1].item.count = 1;
        info.pages[0][1].item.character = 0xFF;
    };
    for (int connection = 1; connection <= kClients; ++connection) {
        std::vector<wire::GameStep> steps;
        for (int i = 0; i < 8; ++i) {
            wire::GameStep step = wire::GameStep::ExpectType(kShopRequest);
            step.answer = [&keeper, connection](const Bytes& request) { return keeper.Answer(connection, request); };
            steps.push_back(step);
        }
        setup.afterEntry[connection - 1] = steps;
    }
    using two_clients::Until;
    const std::string probe = "probe\n";
    const std::string stall = std::to_string(kStall);
    const std::string listed = "0:" + std::to_string(kGlove) + ":" + std::to_string(kPrice);
    // each step waits for the server's answer to the one before
    // the seller starts once the buyer is in the market too, to hear of the stall
    setup.onceInside = [&net] { net.Say(kSellerUser, "open"); };
    setup.afterRoad[kSellerUser] = probe + two_clients::Heard("open") + "key 73\nwait 1000\n" +
                                   DoubleClick(kCell0X, kCellY) + Until("state", "42") + probe +
                                   Click(kCell1X, kCellY) + Click(kSlot0X, kSlot0Y) + "text " + std::to_string(kPrice) +
                                   "\nwait 300\nkey 13\n" + Until("goods", listed) + probe + "key 27\n" +
                                   Until("state", "7") + Until("stalls", stall + ":0:2") + probe +
                                   Until("earnings", std::to_string(kPrice)) + probe + "close\n";
    setup.afterRoad[kBuyerUser] = probe + Until("stalls", stall + ":0:2") + probe + Click(kStallX, kStallY) +
                                  Until("goods", listed) + probe + Click(kBuyButtonX, kBuyButtonY) + probe +
                                  Click(kBuyOkX, kBuyOkY) + Until("goods", "-") + probe + "key 27\nwait 1000\n" +
                                  probe + "close\n";
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    const std::vector<std::string>& seller = runs[kSellerUser].probes;
    const std::vector<std::string>& buyer = runs[kBuyerUser].probes;
    SCOPED_TRACE("seller:" + Shown(seller) + "\nbuyer:" + Shown(buyer));
    EXPECT_EQ(runs[kSellerUser].status, 0);
    EXPECT_EQ(runs[kBuyerUser].status, 0);
    ASSERT_EQ(keeper.Stall(), kStall);

    // the seller: the permit opened the seller view of stall 2; the glove listed; leaving opened the stall
    const size_t preparing =
        Find(seller, 0, {{"state", "42"}, {"shop", stall + "," + stall + ",1"}, {"stalls", stall + ":0:1"}});
    ASSERT_LT(preparing, seller.size()) << "the seller view never opened";
    const size_t listing = Find(seller, preparing, {{"state", "42"}, {"goods", listed}});
    ASSERT_LT(listing, seller.size()) << "the glove was never listed";
    const size_t open = Find(seller, listing, {{"state", "7"}, {"stalls", stall + ":0:2"}});
    ASSERT_LT(open, seller.size()) << "leaving the screen did not open the stall";

    // the buyer: the stall stood open in the market; the click showed the glove; the purchase emptied the slot
    const size_t seen = Find(buyer, 0, {{"state", "7"}, {"stalls", stall + ":0:2"}});
    ASSERT_LT(seen, buyer.size()) << "the stall never appeared on the second client";
    const size_t shown = Find(buyer, seen, {{"state", "42"}, {"shop", stall + ",-1,0"}, {"goods", listed}});
    ASSERT_LT(shown, buyer.size()) << "the stall's goods were never shown";
    const size_t asked = Find(buyer, shown, {{"state", "42"}, {"menu", "76"}});
    ASSERT_LT(asked, buyer.size()) << "the buy menu never opened";
    EXPECT_LT(Find(buyer, asked, {{"state", "42"}, {"goods", "-"}}), buyer.size()) << "the slot was not emptied";
    ASSERT_TRUE(keeper.Sold());

    // the sale reached the seller: its listing sold, the earnings counted
    EXPECT_LT(Find(seller, open, {{"sold", "0"}, {"earnings", std::to_string(kPrice)}}), seller.size());
}

}  // namespace
