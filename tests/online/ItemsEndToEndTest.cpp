// The real program, headless, walks the online road into the village of the
// loopback servers next to the item-shop NPC, whose game server keeps an
// inventory, equipment and money for it: a click on the NPC and on its
// panel's first row opens the item shop; the equipment tab, an article's buy
// button and the purchase menu's BUY ask the server for the article, whose
// answer puts it into the inventory and takes its price from the money. The
// field inventory puts it on, which the punch and defence totals show, and
// the shop buys it back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "make_sample/ItemPlan.h"
#include "servers/GameServer.h"
#include "servers/Items.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using one_client::Click;
using one_client::DoubleClick;
using one_client::Find;
using one_client::Played;
using one_client::Shown;
using one_client::kUser;
using two_clients::Repeat;
using two_clients::Until;

constexpr int kLevel = 5;
constexpr uint64_t kMoney = 10000;
// next to the item-shop NPC of the lower town (it stands at 5720, 2031)
constexpr int16_t kStandX = 5600, kStandY = 2047;

// Standing where the test says, with its own level and money; then the game
// server takes `afterEntry`.
Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = kLevel; };
    setup.dressInfo = [](wire::MyInfo& info) { info.currency = kMoney; };
    setup.afterEntry = std::move(afterEntry);
    return one_client::Play(script, std::move(setup));
}

// Two quick clicks on one place: the game's own double click (300 ms).
constexpr const char* kEnter = "key 13\nwait 500\n";
constexpr const char* kInventoryKey = "key 73\nwait 1000\n";  // I: the field inventory slides in or out

// Where the script clicks: the village view stands at (5168, 1632) with the
// player at kStandX.
constexpr int kNpcX = 552, kNpcY = 370;             // the item-shop NPC (its feet at 552, 399)
constexpr int kPanelRowX = 400, kPanelRowY = 263;   // the NPC panel's first row: the shop
constexpr int kEquipTabX = 212, kEquipTabY = 91;    // the shop's equipment tab
constexpr int kFirstBuyX = 214, kFirstBuyY = 203;   // the first article's buy button
constexpr int kBuyMenuX = 354, kBuyMenuY = 447;     // BUY of the purchase menu
constexpr int kBoxOkX = 485, kBoxOkY = 398;         // OK of the message box
constexpr int kShopCloseX = 735, kShopCloseY = 551;  // the shop's close button
// the first two inventory cells, in the shop and in the field inventory alike
constexpr int kCell0X = 543, kCell1X = 585, kCellY = 105;

const std::string kIntoTheShop = Click(kNpcX, kNpcY) + "probe\n" + Click(kPanelRowX, kPanelRowY) + "probe\n";
// the purchase, the box that tells of it once the server's answer leaves
// this much money, and the box closed
std::string BuyTheFirstArticle(uint64_t moneyAfter) {
    return Click(kFirstBuyX, kFirstBuyY) + "probe\n" + Click(kBuyMenuX, kBuyMenuY) +
           Until("money", std::to_string(moneyAfter)) + "probe\n" + Click(kBoxOkX, kBoxOkY);
}
// The equipment article of the sample shops: a glove that adds 10 punch and
// 2 defence to whoever wears it.
constexpr int32_t kGlove = item_plan::kTrainingGlove;
constexpr uint32_t kHp = 1559;  // the local HP the equipment requests carry

wire::GameStep Served(wire::ItemKeeper& keeper, wire::Bytes request) {
    wire::GameStep step = wire::GameStep::Expect(std::move(request));
    step.answer = [&keeper](const wire::Bytes& received) { return keeper.Answer(received); };
    return step;
}

TEST(ItemsEndToEnd, BuysAnArticleInTheItemShopAndSeesItInTheInventory) {
    const std::string script = Repeat("wait 300\nprobe\n", 3) + kIntoTheShop + Click(kEquipTabX, kEquipTabY) +
                               BuyTheFirstArticle(7000) + "probe\nclose\n";
    wire::ItemKeeper keeper(kUser, kLevel, kMoney, one_client::SampleShopGoods());
    const Played p = PlayOne(script, {Served(keeper, wire::ShopBuyRequest(kGlove))});
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.udpFailures, std::vector<std::string>{});
    EXPECT_EQ(keeper.Failures(), std::vector<std::string>{});
    const size_t inVillage = Find(probes, 0, {{"state", "7"}, {"x", std::to_string(kStandX)}, {"view", "5168,1632"}});
    ASSERT_LT(inVillage, probes.size()) << "not in the village where the clicks are aimed";
    const size_t panel = Find(probes, inVillage, {{"state", "7"}, {"menu", "31"}});
    ASSERT_LT(panel, probes.size()) << "the NPC's panel never opened";
    const size_t asked = Find(probes, panel, {{"state", "14"}, {"menu", "25"}, {"money", "10000"}, {"inv", "-"}});
    ASSERT_LT(asked, probes.size()) << "the purchase menu never opened in the item shop";
    // the box that tells of the purchase, then closed by its OK
    const size_t told = Find(probes, asked, {{"state", "14"}, {"money", "7000"}, {"inv", "0:0:3001"}, {"box", "1"}});
    ASSERT_LT(told, probes.size()) << "the server's answer never reached the inventory and the money";
    EXPECT_LT(Find(probes, told, {{"state", "14"}, {"inv", "0:0:3001"}, {"box", "0"}}), probes.size());
    EXPECT_EQ(keeper.Money(), 7000u);
    ASSERT_TRUE(keeper.At(0, 0));
    EXPECT_EQ(keeper.At(0, 0)->index, kGlove);
}

// Two gloves bought in the item shop; in the village the field inventory
// opens, a double click and the question's Yes put the first on (the punch
// and defence totals rise), the same for the second swaps them (the first
// comes back to the second's place); back in the shop a double click on the
// first and the sale question's OK sell it for a tenth of its price.
TEST(ItemsEndToEnd, BuysEquipsAndSellsAnArticleOfTheItemShop) {
    // the second glove's swap shows no change to wait for: the sale after it
    // comes seconds later
    const std::string script = Repeat("wait 300\nprobe\n", 3) + kIntoTheShop + Click(kEquipTabX, kEquipTabY) +
                               BuyTheFirstArticle(7000) + BuyTheFirstArticle(4000) + "probe\n" +
                               Click(kShopCloseX, kShopCloseY) + "wait 1200\nprobe\n" + kInventoryKey + "probe\n" +
                               DoubleClick(kCell0X, kCellY) + "probe\n" + kEnter + Until("worn", "4:3001") +
                               "probe\n" + DoubleClick(kCell1X, kCellY) + kEnter + "wait 300\nprobe\n" +
                               kInventoryKey + "wait 1200\n" + kIntoTheShop + DoubleClick(kCell1X, kCellY) +
                               "probe\n" + "wait 300\n" + kEnter + Until("money", "4300") +
                               Repeat("wait 300\nprobe\n", 3) + "close\n";
    wire::ItemKeeper keeper(kUser, kLevel, kMoney, one_client::SampleShopGoods());
    const wire::Bytes buy = wire::ShopBuyRequest(kGlove);
    const Played p = PlayOne(script, {Served(keeper, buy), Served(keeper, buy),
                                      Served(keeper, wire::ItemUseRequest(4, 0, 0, 0, kHp)),
                                      Served(keeper, wire::ItemUseRequest(4, 0, 1, 0, kHp)),
                                      Served(keeper, wire::ItemSellRequest(0, 1))});
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.udpFailures, std::vector<std::string>{});
    EXPECT_EQ(keeper.Failures(), std::vector<std::string>{});

    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<const char*, Want>> road = {
        {"in the village where the clicks are aimed",
         {{"state", "7"}, {"x", std::to_string(kStandX)}, {"view", "5168,1632"}, {"punch", "215"}, {"defence", "10"}}},
        {"the NPC's panel", {{"state", "7"}, {"menu", "31"}}},
        {"the purchase menu over the shop, nothing bought yet",
         {{"state", "14"}, {"menu", "25"}, {"money", "10000"}, {"inv", "-"}}},
        {"the first glove in the inventory, its price taken", {{"state", "14"}, {"money", "7000"}, {"inv", "0:0:3001"}}},
        {"the second beside it", {{"state", "14"}, {"money", "4000"}, {"inv", "0:0:3001,0:1:3001"}, {"box", "0"}}},
        {"back in the village", {{"state", "7"}, {"worn", "-"}}},
        {"the field inventory", {{"state", "7"}, {"menu", "20"}}},
        {"the question before a glove for every fighter is worn", {{"state", "7"}, {"menu", "84"}}},
        {"the first glove worn: more punch and defence",
         {{"state", "7"}, {"inv", "0:1:3001"}, {"worn", "4:3001"}, {"punch", "225"}, {"defence", "12"}}},
        {"the sale question in the shop", {{"state", "14"}, {"menu", "38"}}},
        {"the first glove sold for a tenth of its price",
         {{"state", "14"}, {"money", "4300"}, {"inv", "-"}, {"worn", "4:3001"}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
    EXPECT_EQ(keeper.Money(), 4300u);
    EXPECT_FALSE(keeper.At(0, 0));
    EXPECT_FALSE(keeper.At(0, 1));
    ASSERT_TRUE(keeper.Worn(0, 4));
    EXPECT_EQ(keeper.Worn(0, 4)->index, kGlove);
}

}  // namespace
