// The local servers that `scripts/run --online` starts (the same code), with
// two real programs, headless, beside the item shop's NPC of the main
// village (the servers' --items place). Each buys a return scroll and a
// teleport scroll; the world map (W) takes them in turn from the oriental
// region's map to the Dark Wood's and the Irasia village, whose zone change
// the servers grant; there Pago's panel opens the item mix, the enchant and
// the unbind in turn. The return scroll's town list then brings them back to
// the main village's lower town, and the servers take the scroll.
// And on the game server of the test: a player who arrives in the Cliff
// village beside Pago walks and jumps up to Angre's balcony, where Angre opens
// the clothes shop, which sells a top that the field inventory puts on: the
// fighter takes its colours and its defence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "platform/TextCodec.h"
#include "servers/Items.h"
#include "servers/PortLease.h"
#include "servers/Towns.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using one_client::Click;
using one_client::Find;
using one_client::Shown;
using two_clients::Until;

constexpr const char* kEscape = "key 27\n";
constexpr const char* kBoxOk = "move 485 398\nwait 200\nclick 485 398\nwait 500\n";
// a panel row takes clicks only from a player that has stood still for a second
constexpr const char* kStandStill = "wait 1200\n";
constexpr const char* kInventoryKey = "key 73\nwait 1000\n";  // I: the field inventory slides in
// the game's own double click (300 ms) on the field inventory's first cell,
// both clicks in one turn, within the 300 ms however late the steps run
constexpr const char* kDoubleClickFirstCell = "move 543 105\nwait 200\nclick 543 105\nclick 543 105\n";

// The item shop as the servers' --items place has it (the player at x 5600).
const std::string kIntoTheItemShop = Click(552, 370) + Click(400, 263);
// The ETC tab's second page: the return scroll fourth, the teleport scroll seventh.
const std::string kEtcTab = Click(370, 91) + Click(307, 574);
std::string Buy(int buyX, int buyY, uint64_t moneyAfter) {
    return Click(buyX, buyY) + Click(354, 447) + Until("money", std::to_string(moneyAfter)) + kBoxOk;
}

// Two players side by side at the item shop both buy the scrolls. user0 goes
// by the world map to the Irasia village, where Pago's panel opens the item
// mix, the enchant and the unbind in turn; user1 sees it go and follows it
// the same way. user1 comes home first by the return scroll to the main
// village's lower town, and user0, which sees it go, follows it. At each end
// the one that came first stands still while the other comes and then beside
// it, and the two see each other stand and move.
TEST(VillagesEndToEnd, TwoPlayersTravelByTheWorldMapToPagoAndHomeByTheReturnScrollAndMeetAtEachEnd) {
    using local_play::Duet;
    using local_play::EachSeesTheOtherMove;
    constexpr int kIrasiaX = 2530, kIrasiaY = 1695, kLowerTownX = 3200, kLowerTownY = 2047;
    const std::string probe = "probe\n";
    // the view stands at (2098, 1363) beside the forge; Pago's feet at (546, 313)
    const std::string pago = Click(546, 270);
    auto openRow = [&](int row, int state) {
        return kStandStill + pago + Click(400, 263 + 22 * row) + Until("state", std::to_string(state)) + probe +
               kShotLines + kEscape + Until("state", "7");
    };
    // W: the oriental region's map; its Dark Wood spot, then the Dark Wood's Irasia village
    const std::string worldMap = "keydown 87\nwait 100\nkeyup 87\n" + Until("worldmap", "1,1");
    const std::string toIrasia = Click(606, 478) + Until("zone", "527");
    // the return scroll from the field inventory: its town list's first town
    const std::string townList =
        std::string(kStandStill) + kInventoryKey + kDoubleClickFirstCell + Until("menu", "72");
    const std::string home = Click(400, 270) + Until("zone", "0");
    Duet d;
    std::vector<local_play::Seen> seen;
    // user1 stands 40 pixels right of user0: the shop's NPC 40 pixels further left on its screen
    d.Lines(0, kIntoTheItemShop + kEtcTab + Buy(451, 316, 9500) + Buy(214, 542, 8500) + Click(735, 551) +
                   Until("state", "7") + kStandStill);
    d.Lines(1, Click(512, 370) + Click(400, 263) + kEtcTab + Buy(451, 316, 9500) + Buy(214, 542, 8500) +
                   Click(735, 551) + Until("state", "7") + kStandStill);
    const size_t bought = d.Probe(0);
    d.Probe(1);
    d.Await(0, 1);

    // the world map: user0, then user1
    d.Lines(0, worldMap);
    const size_t regionMap = d.Probe(0);
    d.Lines(0, Click(592, 517) + Until("worldmap", "1,2"));
    const size_t darkWoodMap = d.Probe(0);
    d.Lines(0, kShotLines + toIrasia + "wait 1500\n");
    const size_t atPago = d.Probe(0);
    d.Lines(0, kShotLines);
    d.Lines(1, Until("peer", "-1"));
    const size_t sawItTravel = d.Probe(1);
    d.Lines(1, worldMap + Click(592, 517) + Until("worldmap", "1,2") + toIrasia +
                   two_clients::Sees(0, kIrasiaX, kIrasiaY));
    d.Probe(1);
    d.Lines(0, two_clients::Sees(1, kIrasiaX, kIrasiaY));
    d.Probe(0);
    local_play::BothStandStill(d, seen, "by the world map");
    // Pago's work, user0 standing where the clicks are aimed
    const size_t mix = d.probes[0];
    d.Lines(0, openRow(0, 44) + openRow(1, 45) + openRow(2, 47));
    d.probes[0] += 3;
    EachSeesTheOtherMove(d, seen, "by the world map", 0, kIrasiaX + 24, true, 1, kIrasiaX - 24, false);

    // the return scroll: user1, then user0
    d.Await(1, 0);
    d.Lines(1, townList);
    const size_t towns = d.Probe(1);
    d.Lines(1, home + "wait 1500\n");
    const size_t atHome = d.Probe(1);
    d.Lines(0, Until("peer", "-1"));
    const size_t sawItReturn = d.Probe(0);
    // the screenshot's line goes into the chat before user1's word can come
    d.Lines(0, townList + kShotLines + home + "wait 1500\n" + kShotLines + two_clients::Sees(1, kLowerTownX, kLowerTownY));
    d.Probe(0);
    d.Lines(1, two_clients::Sees(0, kLowerTownX, kLowerTownY));
    d.Probe(1);
    local_play::BothStandStill(d, seen, "by the return scroll");
    EachSeesTheOtherMove(d, seen, "by the return scroll", 0, kLowerTownX + 64, true, 1, kLowerTownX - 64, false);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");

    wire::LocalServersOptions options;
    options.items = true;
    const ShotFolder shots;
    const local_play::Played played = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& user0 = played.runs[0].probes;
    const std::vector<std::string>& user1 = played.runs[1].probes;
    ASSERT_EQ(user0.size(), d.probes[0]) << Shown(user0);
    ASSERT_EQ(user1.size(), d.probes[1]) << Shown(user1);
    SCOPED_TRACE("user0:" + Shown(user0) + "user1:" + Shown(user1));
    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<size_t, Want>> road = {
        {bought, {{"state", "7"}, {"zone", "0"}, {"inv", "0:0:270,0:1:8292"}, {"money", "8500"}}},
        {regionMap, {{"worldmap", "1,1"}}},
        {darkWoodMap, {{"worldmap", "1,2"}}},
        {atPago, {{"state", "7"}, {"zone", "527"}, {"view", "2098,1363"}}},
        {mix, {{"state", "44"}}},
        {mix + 1, {{"state", "45"}}},
        {mix + 2, {{"state", "47"}}},
    };
    for (const auto& [at, want] : road)
        for (const auto& [field, value] : want) EXPECT_EQ(ProbeValue(user0[at], field), value) << user0[at];
    const std::vector<std::pair<size_t, Want>> byScroll = {
        {towns, {{"state", "7"}, {"zone", "527"}, {"menu", "72"}}},
        {atHome, {{"state", "7"}, {"zone", "0"}, {"x", std::to_string(kLowerTownX)}, {"inv", "0:1:8292"}}},
    };
    for (const auto& [at, want] : byScroll)
        for (const auto& [field, value] : want) EXPECT_EQ(ProbeValue(user1[at], field), value) << user1[at];
    EXPECT_EQ(ProbeValue(user1[sawItTravel], "zone"), "0") << "user1 saw user0 leave by the world map";
    EXPECT_EQ(ProbeValue(user0[sawItReturn], "zone"), "527") << "user0 saw user1 leave by the return scroll";
    local_play::ExpectSeen(played.runs, seen);
    shots.ExpectNoPlaceholder({"the Dark Wood's map", "the Irasia village", "the item mix", "the enchant", "the unbind",
                               "the town list", "the main village's lower town"});
}

constexpr int16_t kCliffVillage = 528;
constexpr int32_t kTop = 3601;  // the clothes shop's first top: Cro's, whom the player plays
constexpr uint32_t kHp = 1559;  // the local HP the equipment requests carry

wire::GameStep Served(wire::ItemKeeper& keeper, wire::Bytes request) {
    wire::GameStep step = wire::GameStep::Expect(std::move(request));
    step.answer = [&keeper](const wire::Bytes& received) { return keeper.Answer(received); };
    return step;
}

// The player arrives beside Pago, walks west under the balcony to the foot of
// the ladder up the cliff's face and jumps straight up from ledge to ledge
// (the ledges share columns 58 and 59, x 1856 to 1919), then walks east on the
// balcony to Angre.
constexpr int kArrivalX = 2290, kRoadY = 1855;  // start point 0
constexpr int kBalconyY = 1471;
std::string JumpOnto(int standY) {
    return "keydown 38\nwait 100\nkeyup 38\n" + Until("y", std::to_string(standY)) + "wait 300\n";
}

TEST(VillagesEndToEnd, AngreOnTheCliffBalconySellsATopThatThePlayerPutsOn) {
    const std::string probe = "probe\n";
    // on the balcony at x 2200 to 2205 the view stands at (1768..1773, 1139): Angre's feet at about (466, 320)
    const std::string script =
        two_clients::UntilAtLeast("loggedIn", 1) + "wait 600\n" + probe + kShotLines + "keydown 37\n" +
        two_clients::UntilAtMost("x", 1895) + "keyup 37\nwait 500\n" + probe + JumpOnto(1759) + JumpOnto(1663) +
        JumpOnto(1567) + JumpOnto(kBalconyY) + probe + "keydown 39\n" + two_clients::UntilAtLeast("x", 2200) +
        "keyup 39\nwait 500\n" + probe + kShotLines + kStandStill + Click(466, 280) + probe + Click(400, 263) +
        Until("state", "15") + probe + kShotLines + Buy(214, 304, 7000) + probe + Click(735, 551) +
        Until("state", "7") + probe + kStandStill + kInventoryKey + kDoubleClickFirstCell + "wait 600\nkey 13\nwait 500\n" +
        Until("worn", "11:3601") + probe + kShotLines + "close\n";
    wire::ItemKeeper keeper(one_client::kUser, 5, 10000, one_client::SampleShopGoods());
    one_client::Setup setup;
    setup.zone = kCliffVillage;
    setup.x = kArrivalX;
    setup.y = kRoadY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.dressInfo = [](wire::MyInfo& info) { info.currency = 10000; };
    setup.afterEntry = {Served(keeper, wire::ShopBuyRequest(kTop)),
                        Served(keeper, wire::ItemUseRequest(11, 0, 0, 0, kHp))};
    const ShotFolder shots;
    const one_client::Played p = one_client::Play(script, std::move(setup));
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(keeper.Failures(), std::vector<std::string>{});
    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<const char*, Want>> road = {
        {"arrived beside Pago", {{"state", "7"}, {"zone", "528"}, {"x", std::to_string(kArrivalX)}, {"y", std::to_string(kRoadY)}}},
        {"at the foot of the ladder", {{"state", "7"}, {"y", std::to_string(kRoadY)}}},
        {"up on the balcony", {{"state", "7"}, {"y", std::to_string(kBalconyY)}}},
        {"Angre's panel", {{"state", "7"}, {"menu", "31"}}},
        {"the clothes shop", {{"state", "15"}}},
        {"the top bought", {{"state", "15"}, {"money", "7000"}, {"inv", "0:0:3601"}}},
        // the fighter in the top's colours, its defence 10 and the top's 6
        {"the top bought, not yet worn", {{"state", "7"}, {"dress", "-1"}, {"defence", "10"}}},
        {"the top worn", {{"state", "7"}, {"inv", "-"}, {"worn", "11:3601"}, {"dress", "0"}, {"defence", "16"}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
    ASSERT_TRUE(keeper.Worn(0, 11));
    EXPECT_EQ(keeper.Worn(0, 11)->index, kTop);
    shots.ExpectNoPlaceholder({"the Cliff village beside Pago", "the Cliff village's balcony", "the clothes shop",
                               "the top worn"});
}


// The Cliff village's shops and Pago, on a game server that answers as the
// local servers do: the player buys three Dark Wood gloves from Nakoochi's
// item shop, walks up to Marin's magic shop on the upper terrace for a mix
// stone, a striking stone and an unbind token, and comes back down to Pago,
// whose item mix makes one stronger glove of the three, whose enchant
// strengthens it and whose unbind frees it; each fee question answered with
// its OK. The game server hears each purchase and each of Pago's requests as
// the message tables give them.
// a newcomer's 10,000 Tubo less the return scroll (500) that brought it here
constexpr uint64_t kAfterTheScroll = 9500;
constexpr int kMixButtonX = 248, kMixButtonY = 547;        // the item mix's MIX
constexpr int kEnchantButtonX = 253, kEnchantButtonY = 554;
constexpr int kUnbindButtonX = 252, kUnbindButtonY = 475;
constexpr int kQuestionOkX = 400, kQuestionOkY = 397;      // the fee questions' OK

// A double click (the game's own, within 300 ms) on cell i of the item screens' inventory's first row.
std::string LayIn(int cell) {
    const std::string at = std::to_string(543 + 42 * cell) + " 105";
    return "move " + at + "\nwait 200\nclick " + at + "\nwait 100\nclick " + at + "\nwait 300\n";
}

TEST(VillagesEndToEnd, PagoMixesEnchantsAndUnbindsTheGlovesThatThePlayerBuysInTheCliffVillage) {
    const std::string probe = "probe\n";
    auto box = [](const char* utf8) { return plat::Utf8ToCp949(utf8); };
    // Pago's panel from beside his terrace (his feet at (279, 363) on the screen), row by row
    auto pagoRow = [&](int row, int state) {
        return kStandStill + Click(279, 320) + Click(400, 263 + 22 * row) + Until("state", std::to_string(state));
    };
    auto answerOk = [&](const std::string& resultLine) {
        return Click(kQuestionOkX, kQuestionOkY) + Until("boxline", resultLine) + probe + kShotLines + kBoxOk +
               kEscape + Until("state", "7");
    };
    const std::string script =
        two_clients::UntilAtLeast("loggedIn", 1) + "wait 600\n" + probe +
        // Nakoochi's item shop (his feet at (329, 392)): three gloves on the EQUIP tab
        kStandStill + Click(329, 350) + Click(400, 263) + Until("state", "14") + Click(212, 91) +
        Buy(214, 316, 7700) + Buy(214, 316, 5900) + Buy(214, 316, 4100) + Click(735, 551) + Until("state", "7") +
        // under the balcony and over Pago's terrace, up to Marin on the upper terrace
        "keydown 39\n" + two_clients::UntilAtLeast("x", 3100) + "keyup 39\nwait 1000\n" + probe + kStandStill +
        Click(510, 285) + Click(400, 263) + Until("state", "17") + Click(136, 91) + "wait 300\n" + kShotLines +
        Buy(451, 316, 3300) + Buy(214, 316, 2500) + Buy(214, 429, 1300) + Click(735, 551) + Until("state", "7") +
        // back down beside Pago's terrace
        "keydown 37\n" + two_clients::UntilAtMost("x", 2560) + "keyup 37\nwait 1000\n" + probe +
        // the item mix: the three gloves and the mix stone
        pagoRow(0, 44) + LayIn(0) + LayIn(1) + LayIn(2) + LayIn(3) + Click(kMixButtonX, kMixButtonY) +
        Until("menu", "86") + probe + kShotLines + answerOk(box("아이템조합을_성공하셨습니다.")) +
        // the enchant: the glove and the striking stone
        pagoRow(1, 45) + LayIn(0) + LayIn(4) + Click(kEnchantButtonX, kEnchantButtonY) + Until("menu", "87") +
        probe + kShotLines + answerOk(box("인챈트를_성공하셨습니다.")) +
        // the unbind: the glove and the token
        pagoRow(2, 47) + LayIn(0) + LayIn(5) + Click(kUnbindButtonX, kUnbindButtonY) + Until("menu", "89") + probe +
        kShotLines + answerOk(box("귀속해제를_하였습니다.")) + probe + "close\n";
    std::map<int32_t, wire::Goods> goods = one_client::SampleShopGoods();
    goods[wire::kDarkWoodGlove].record.options = "19:3";  // three enchants, as the local servers sell it
    wire::ItemKeeper keeper(one_client::kUser, 5, kAfterTheScroll, goods);
    auto pago = [&keeper](wire::Bytes request) {
        wire::GameStep step = wire::GameStep::Expect(std::move(request));
        step.answer = [&keeper](const wire::Bytes& received) {
            return wire::PagoAnswer(keeper, received).value_or(std::vector<wire::Bytes>{});
        };
        return step;
    };
    one_client::Setup setup;
    setup.zone = kCliffVillage;
    setup.x = 1450;  // beside Nakoochi
    setup.y = 1800;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.dressInfo = [](wire::MyInfo& info) { info.currency = kAfterTheScroll; };
    for (int32_t item : {wire::kDarkWoodGlove, wire::kDarkWoodGlove, wire::kDarkWoodGlove, 8209, 8197, 8529})
        setup.afterEntry.push_back(Served(keeper, wire::ShopBuyRequest(static_cast<uint16_t>(item))));
    // the gloves at (0, 0) .. (0, 2), the mix stone, the striking stone and the token at (0, 3) .. (0, 5)
    setup.afterEntry.push_back(pago(wire::ItemMixRequest({{0, 0}, {0, 1}, {0, 2}, {0, 3}})));
    setup.afterEntry.push_back(pago(wire::ItemWorkRequest(7, 0, 0, 0, 4)));
    setup.afterEntry.push_back(pago(wire::ItemWorkRequest(8, 0, 0, 0, 5)));
    const ShotFolder shots;
    const one_client::Played p = one_client::Play(script, std::move(setup));
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(keeper.Failures(), std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    using Want = std::map<std::string, std::string>;
    const std::string all = "0:0:9001,0:1:9001,0:2:9001,0:3:8209,0:4:8197,0:5:8529";
    const std::vector<std::pair<const char*, Want>> road = {
        {"up beside Marin with the gloves", {{"state", "7"}, {"money", "4100"}}},
        {"beside Pago with all six", {{"state", "7"}, {"money", "1300"}, {"inv", all}}},
        {"the item mix's fee question", {{"state", "44"}, {"menu", "86"}, {"money", "1300"}}},
        {"one stronger glove", {{"state", "44"}, {"money", "700"}, {"inv", "0:0:9001,0:4:8197,0:5:8529"},
                                {"result", "9001:10:3:255"}}},
        {"the enchant's fee question", {{"state", "45"}, {"menu", "87"}}},
        {"the enchanted glove", {{"state", "45"}, {"money", "100"}, {"inv", "0:0:9001,0:5:8529"},
                                 {"result", "9001:13:2:255"}}},
        {"the unbind's question", {{"state", "47"}, {"menu", "89"}}},
        {"the unbound glove", {{"state", "47"}, {"money", "100"}, {"inv", "0:0:9001"}, {"result", "9001:13:2:255"}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
    const auto glove = keeper.At(0, 0);
    ASSERT_TRUE(glove);
    EXPECT_EQ(glove->punch, 13);
    EXPECT_EQ(glove->options, "19:2");
    EXPECT_EQ(keeper.Money(), 100u);
    shots.ExpectNoPlaceholder({"the magic shop's BOOK tab", "the item mix's fee question", "the mixed glove",
                               "the enchant's fee question", "the enchanted glove", "the unbind's question",
                               "the unbound glove"});
}

}  // namespace

