// The real program, headless, walks the online road into the village of the
// loopback servers next to the item-shop NPC, whose game server keeps an
// inventory, equipment and money for it: a click on the NPC and on its
// panel's first row opens the item shop; the equipment tab, an article's buy
// button and the purchase menu's BUY ask the server for the article, whose
// answer puts it into the inventory and takes its price from the money.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "make_sample/ItemPlan.h"
#include "make_sample/ShopPlan.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/Items.h"
#include "servers/RawUdpClient.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Repeat;

constexpr int16_t kMainVillage = 0;
constexpr int16_t kUser = 0;
constexpr int kLevel = 5;
constexpr uint64_t kMoney = 10000;
// next to the item-shop NPC of the lower town (it stands at 5720, 2031)
constexpr int16_t kStandX = 5600, kStandY = 2047;

// The goods of the sample shops as the game server sells them, at the prices
// and levels of the sample item table; equipment comes with its least rolled stats.
std::map<int32_t, wire::Goods> SampleGoods() {
    std::vector<ItemInfo> all = item_plan::Items();
    for (const ItemInfo& g : shop_plan::Goods()) all.push_back(g);
    std::map<int32_t, wire::Goods> goods;
    for (const ItemInfo& info : all) {
        const ItemBase& b = info.Base();
        if (b.shopTab == 0 || b.cashPrice > 0) continue;
        wire::Goods g;
        g.price = static_cast<uint64_t>(b.price);
        g.level = b.requestLevel;
        g.equipType = b.equipType;
        g.record.index = b.index;
        g.record.count = 1;
        g.record.character = static_cast<uint8_t>(b.character);
        g.record.life = static_cast<uint16_t>(b.maxLife);
        g.record.punch = static_cast<uint16_t>(b.statMin[kStatPunch]);
        g.record.kick = static_cast<uint16_t>(b.statMin[kStatKick]);
        g.record.defence = static_cast<uint16_t>(b.statMin[kStatDefence]);
        g.record.hp = static_cast<uint16_t>(b.statMin[kStatHp]);
        g.record.mp = static_cast<uint16_t>(b.statMin[kStatMp]);
        goods[b.index] = g;
    }
    return goods;
}

struct Played {
    GameRun run;
    std::vector<std::string> gameFailures, udpFailures;
};

// One client on the online road into the village, standing where the test
// says, with its own level and money; then the game server takes `afterEntry`.
Played PlayOne(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    wire::UdpServer udp;
    uint16_t port = 0;
    do port = wire::RawUdpClient().Port();  // bound and let go
    while (port >= udp.BasePort() && port < udp.BasePort() + wire::udp::kPorts);
    wire::MyInfo info;
    info.currency = kMoney;
    wire::GameStep enter = wire::GameStep::ExpectType(1);
    enter.later = [&udp, info] {
        wire::VillageUser me = wire::SampleUser(kUser, kStandX, kStandY, kMainVillage, 0);
        me.record.level = kLevel;
        udp.WaitFor([&] { return udp.Registration(kUser).has_value(); }, 3000);
        if (const auto at = udp.Registration(kUser)) me.record.lan.port = me.record.publicAddress.port = at->port;
        return wire::VillageEntry(me, info);
    };
    wire::GameServerConfig gameConfig;
    gameConfig.port = udp.ChannelPort();
    gameConfig.unscripted = {9, 39, 40, 87, 96, 100, 104, 105, 109, 117};
    std::vector<wire::GameStep> steps{
        wire::GameStep::ExpectType(0, {wire::LoginAccepted(kUser), wire::LoginEnterVillage()}), std::move(enter)};
    for (wire::GameStep& s : afterEntry) steps.push_back(std::move(s));
    gameConfig.script = std::move(steps);
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    Played played;
    const std::string folder = LinkSampleGameFolder();
    EXPECT_FALSE(folder.empty());
    if (folder.empty()) return played;
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\n";
    played.run = RunGame(folder, "clock 20\nudpport " + std::to_string(port) + "\n" + two_clients::kRoad + script);
    std::filesystem::remove_all(folder);
    played.gameFailures = game.Failures();
    played.udpFailures = udp.Failures();
    return played;
}

// A mouse click that rests on its place first, as the screens look at where the mouse is.
std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\nwait 500\n";
}

// Where the script clicks: the village view stands at (5168, 1632) with the
// player at kStandX.
constexpr int kNpcX = 552, kNpcY = 370;             // the item-shop NPC (its feet at 552, 399)
constexpr int kPanelRowX = 400, kPanelRowY = 263;   // the NPC panel's first row: the shop
constexpr int kEquipTabX = 212, kEquipTabY = 91;    // the shop's equipment tab
constexpr int kFirstBuyX = 214, kFirstBuyY = 203;   // the first article's buy button
constexpr int kBuyMenuX = 354, kBuyMenuY = 447;     // BUY of the purchase menu

const std::string kIntoTheShop = Click(kNpcX, kNpcY) + "probe\n" + Click(kPanelRowX, kPanelRowY) + "probe\n";
const std::string kBuyTheFirstArticle =
    Click(kEquipTabX, kEquipTabY) + Click(kFirstBuyX, kFirstBuyY) + "probe\n" + Click(kBuyMenuX, kBuyMenuY);

// The first probe from `from` on whose fields hold all the given values; the end when none.
size_t Find(const std::vector<std::string>& probes, size_t from, const std::map<std::string, std::string>& want) {
    for (size_t i = from; i < probes.size(); ++i) {
        const auto fields = ProbeFields(probes[i]);
        if (std::all_of(want.begin(), want.end(), [&](const auto& kv) {
                const auto it = fields.find(kv.first);
                return it != fields.end() && it->second == kv.second;
            }))
            return i;
    }
    return probes.size();
}

std::string Shown(const std::vector<std::string>& probes) {
    std::string s;
    for (const std::string& p : probes) s += "\n  " + p;
    return s;
}

// The equipment article of the sample shops: a glove that adds 10 punch and
// 2 defence to whoever wears it.
constexpr int32_t kGlove = item_plan::kTrainingGlove;

TEST(ItemsEndToEnd, BuysAnArticleInTheItemShopAndSeesItInTheInventory) {
    const std::string script = Repeat("wait 300\nprobe\n", 4) + kIntoTheShop + kBuyTheFirstArticle +
                               Repeat("wait 300\nprobe\n", 3) + "close\n";
    wire::ItemKeeper keeper(kUser, kLevel, kMoney, SampleGoods());
    wire::GameStep buy = wire::GameStep::Expect(wire::ShopBuyRequest(kGlove));
    buy.answer = [&keeper](const wire::Bytes& request) { return keeper.Answer(request); };
    const Played p = PlayOne(script, {buy});
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(keeper.Failures(), std::vector<std::string>{});

    const size_t inVillage = Find(probes, 0, {{"state", "7"}, {"x", std::to_string(kStandX)}, {"view", "5168,1632"}});
    ASSERT_LT(inVillage, probes.size()) << "not in the village where the clicks are aimed";
    const size_t panel = Find(probes, inVillage, {{"state", "7"}, {"menu", "31"}});
    ASSERT_LT(panel, probes.size()) << "the NPC's panel never opened";
    // the purchase menu over the shop, nothing bought yet
    const size_t asked = Find(probes, panel, {{"state", "14"}, {"menu", "25"}, {"money", "10000"}, {"inv", "-"}});
    ASSERT_LT(asked, probes.size()) << "the purchase menu never opened in the item shop";
    const size_t bought = Find(probes, asked, {{"state", "14"}, {"money", "7000"}, {"inv", "0:0:3001"}});
    EXPECT_LT(bought, probes.size()) << "the server's answer never reached the inventory and the money";
    EXPECT_EQ(keeper.Money(), 7000u);
    ASSERT_TRUE(keeper.At(0, 0));
    EXPECT_EQ(keeper.At(0, 0)->index, kGlove);
}

}  // namespace
