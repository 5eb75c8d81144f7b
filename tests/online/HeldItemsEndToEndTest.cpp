// The local servers that `scripts/run --online` starts (the same code) and one
// real program, headless, beside the item shop's NPC (`--items`): the player
// buys what opens screens of its own and uses it in the village:
// - the guide book opens its topics, whose first topic opens the book; the
//   shout horn asks for a line that every ticker shows; a stack of potions
//   dropped on an empty cell asks how many to move;
// - the power scroll's buff shows on the buff bar, whose click asks whether to
//   cancel it; the gold tiger put on follows the player, and a click on it
//   opens its menu, whose first row shows the pet, where it is named;
// - the card sets, the conversion stone and the new-skill book go through
//   Miu's four mixes; in the field a card is equipped and another thrown away.
// A dungeon stage, which the local servers leave to the dungeon's own road,
// is played against a game server of the test's: knocked out with life
// potions the player is offered the revival, whose OK uses one.
// Every screen on the way is photographed and scanned for placeholder tiles.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "make_sample/HeldGoodsPlan.h"
#include "make_sample/ItemPlan.h"
#include "make_sample/ZonePlan.h"
#include "servers/Belongings.h"
#include "servers/CashDesk.h"
#include "servers/Dungeon.h"
#include "servers/PortLease.h"
#include "servers/Wire.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using local_play::ExpectClean;
using local_play::LocalRun;
using local_play::OfType;
using local_play::PlayLocal;
using one_client::Click;
using one_client::DoubleClick;
using one_client::ExpectRoad;
using one_client::Find;
using one_client::Shown;
using two_clients::Until;
using wire::Bytes;
using wire::Writer;
using Want = std::map<std::string, std::string>;

LocalRun PlayBesideTheItemShop(const std::string& script) {
    wire::LocalServersOptions options;
    options.items = true;
    return PlayLocal(options, script);
}

std::vector<Bytes> Padded(const std::vector<Bytes>& requests) {
    std::vector<Bytes> out;
    for (const Bytes& b : requests) out.push_back(wire::Padded(b));
    return out;
}

const std::string kProbe = "probe\n";
const std::string kEnter = "key 13\nwait 300\n";
const std::string kInventoryKey = "key 73\nwait 1000\n";  // I: the field inventory slides in or out

// --items: the player stands at 5600 in the lower town, the view at (5168, 1632).
constexpr int kToraX = 552, kToraY = 370;          // the item shop's NPC
constexpr int kPanelRowX = 400, kPanelRowY = 263;  // the NPC panel's first row: the shop
constexpr int kUseTabX = 133, kPetTabX = 291, kSpecialTabX = 449, kTabY = 91;
constexpr int kBuyMenuX = 354, kBuyMenuY = 447;  // BUY of the purchase menu
constexpr int kBoxOkX = 485, kBoxOkY = 398;      // OK of the message box
constexpr int kYesX = 380, kYesY = 395;          // Yes (OK) of a question

// The buy button of the n-th article shown.
std::string BuyButton(int n) { return Click(n % 2 ? 451 : 214, 203 + 113 * (n / 2)); }
// The n-th inventory cell, in the shop and in the field inventory alike.
int CellX(int n) { return 543 + 42 * (n % 6); }
int CellY(int n) { return 105 + 41 * (n / 6); }

const std::string kIntoTheShop = kProbe + Click(kToraX, kToraY) + Until("menu", "31") + Click(kPanelRowX, kPanelRowY) +
                                 Until("state", "14");
// The article bought: the purchase menu, its BUY, the box that tells of it
// once the money is down to `moneyAfter`, and the box closed.
std::string Buy(int n, int moneyAfter) {
    return BuyButton(n) + Until("menu", "25") + Click(kBuyMenuX, kBuyMenuY) +
           Until("money", std::to_string(moneyAfter)) + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0");
}

// The guide book's first topic (its cell at 161, 257), its close rectangle.
constexpr int kFirstTopicX = 200, kFirstTopicY = 270, kGuideCloseX = 610, kGuideCloseY = 477;

TEST(HeldItemsEndToEnd, TheGuideBookTheShoutHornAndAStackToDivideOpenTheirScreens) {
    ShotFolder shots;
    constexpr int kGuide = 0, kHorn = 1, kPotions = 2, kEmptyCell = 10;
    const std::string script =
        kIntoTheShop + Click(kSpecialTabX, kTabY) + Buy(0, 9500) + Buy(3, 9200) + Click(kUseTabX, kTabY) +
        Buy(2, 8900) + "key 27\n" + Until("state", "7") + "wait 1200\n" + kInventoryKey + kProbe +
        // the guide book: its topics, the first topic's book, back with its topics still open
        DoubleClick(CellX(kGuide), CellY(kGuide)) + Until("menu", "74") + kProbe + kShotLines +
        Click(kFirstTopicX, kFirstTopicY) + Until("state", "41") + kProbe + kShotLines + "key 27\n" +
        Until("state", "7") + kProbe + Click(kGuideCloseX, kGuideCloseY) + Until("menu", "20") +
        // the horn: a line for everyone
        DoubleClick(CellX(kHorn), CellY(kHorn)) + Until("menu", "78") + "text hello\nwait 300\n" + kProbe +
        kShotLines + kEnter + Until("ticker", "[user0]_hello") + kProbe +
        // two of the five potions onto an empty cell
        Click(CellX(kPotions), CellY(kPotions)) + Click(CellX(kEmptyCell), CellY(kEmptyCell)) + Until("menu", "41") +
        kProbe + kShotLines + "key 8\nwait 200\ntext 2\nwait 300\n" + kEnter + Until("inv", "0:0:1013,0:2:4101,0:10:4101") +
        kProbe + "close\n";
    const LocalRun r = PlayBesideTheItemShop(script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"view", "5168,1632"}}), probes.size())
        << "not where the clicks are aimed";
    ExpectRoad(probes, {
        {"the guide book, the horn and the potions bought",
         {{"state", "7"}, {"menu", "20"}, {"money", "8900"}, {"inv", "0:0:1013,0:1:1634,0:2:4101"}}},
        {"the guide book's topics", {{"state", "7"}, {"menu", "74"}}},
        {"the first topic's book", {{"state", "41"}}},
        {"back, the topics still open", {{"state", "7"}, {"menu", "74"}}},
        {"the shout's line", {{"state", "7"}, {"menu", "78"}}},
        {"the shout on the ticker, the horn used up",
         {{"state", "7"}, {"ticker", "[user0]_hello"}, {"inv", "0:0:1013,0:2:4101"}}},
        {"how many to move", {{"state", "7"}, {"menu", "41"}}},
        {"the stack divided", {{"state", "7"}, {"menu", "20"}, {"inv", "0:0:1013,0:2:4101,0:10:4101"}}},
    });
    EXPECT_EQ(OfType(r.heard, 33), Padded({Writer().U8(33).U8(1).U16(held_goods::kGuideBook),
                                           Writer().U8(33).U8(1).U16(held_goods::kShoutHorn),
                                           Writer().U8(33).U8(1).U16(4101)}));
    EXPECT_EQ(OfType(r.heard, 38), Padded({Writer().U8(38).U16(0).U16(kHorn).Str16("hello")}));
    EXPECT_EQ(OfType(r.heard, 89), Padded({Writer().U8(89).U8(1).U16(0).U16(kPotions).U16(kEmptyCell).U16(2)}));
    shots.ExpectNoPlaceholder({"the guide book's topics", "the guide book", "the shout's line", "how many to move"});
}

// The buff bar's icon (one buff: at 372, 514, risen while pointed at).
constexpr int kBuffIconX = 385, kBuffIconY = 527;
// The tiger settles 60 pixels behind the player (5540, 2047): its box on the screen.
constexpr int kPetX = 372, kPetY = 400;
constexpr int kPetInfoRowX = 400, kPetInfoRowY = 268;  // the pet menu's first row
constexpr int kNamingX = 517, kNamingY = 177;          // the pet panel's naming button

TEST(HeldItemsEndToEnd, APowerScrollsBuffAsksToBeCancelledAndAGrowthPetShowsItselfAndIsNamed) {
    ShotFolder shots;
    constexpr int kScroll = 0, kTiger = 1;
    const std::string script =
        kIntoTheShop + Click(kUseTabX, kTabY) + Buy(1, 8500) + Click(kPetTabX, kTabY) + Buy(0, 5500) + "key 27\n" +
        Until("state", "7") + "wait 1200\n" + kInventoryKey + kProbe +
        // the scroll's buff on the bar, its cancel question, the buff gone
        DoubleClick(CellX(kScroll), CellY(kScroll)) + Until("buffs", "1") + kProbe + kInventoryKey +
        "move " + std::to_string(kBuffIconX) + " " + std::to_string(kBuffIconY) + "\nwait 400\n" +
        Click(kBuffIconX, kBuffIconY) + Until("menu", "71") + kProbe + kShotLines + Click(kYesX, kYesY) +
        Until("buffs", "-") + kProbe +
        // the tiger put on follows the player; its menu, its panel, its name
        kInventoryKey + DoubleClick(CellX(kTiger), CellY(kTiger)) + Until("pet", "2005,1,1") + kInventoryKey +
        "wait 600\n" + kProbe + Click(kPetX, kPetY) + Until("menu", "81") + kProbe + kShotLines +
        Click(kPetInfoRowX, kPetInfoRowY) + Until("menu", "82") + kProbe + kShotLines + Click(kNamingX, kNamingY) +
        "text tigy\nwait 300\n" + kEnter + Until("petname", "tigy") + kProbe + "close\n";
    const LocalRun r = PlayBesideTheItemShop(script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"view", "5168,1632"}}), probes.size())
        << "not where the clicks are aimed";
    ExpectRoad(probes, {
        {"the scroll and the tiger bought", {{"state", "7"}, {"money", "5500"}, {"inv", "0:0:2101,0:1:2005"}}},
        {"the scroll's buff, the scroll used up", {{"state", "7"}, {"buffs", "1"}, {"inv", "0:1:2005"}}},
        {"the question to cancel it", {{"state", "7"}, {"menu", "71"}}},
        {"the buff cancelled", {{"state", "7"}, {"menu", "0"}, {"buffs", "-"}}},
        {"the tiger behind the player", {{"state", "7"}, {"menu", "0"}, {"inv", "-"}, {"worn", "7:2005"},
                                          {"petat", "5540,2047"}}},
        {"the pet's menu", {{"state", "7"}, {"menu", "81"}}},
        {"the pet's panel", {{"state", "7"}, {"menu", "82"}}},
        {"the pet named", {{"state", "7"}, {"menu", "0"}, {"petname", "tigy"}}},
    });
    EXPECT_EQ(OfType(r.heard, 36), Padded({Writer().U8(36).U8(1).U16(0).U16(kScroll)}));
    EXPECT_EQ(OfType(r.heard, 110), Padded({Writer().U8(110).U8(1).U32(item_plan::kPowerBuff)}));
    EXPECT_EQ(OfType(r.heard, 116), Padded({Writer().U8(116).U8(1).Str16("tigy")}));
    shots.ExpectNoPlaceholder({"the buff's cancel question", "the pet's menu", "the pet's panel"});
}

// Miu stands on her ledge at (4847, 1899): seen from 4948, where the walk
// left stops, the view at (4516, 1632).
constexpr int kMiuX = 330, kMiuY = 220;
// Miu's rows: the card mix, the job change, the conversion, the new skill.
std::string MiuRow(int row, const char* state) {
    return Click(kMiuX, kMiuY) + Until("menu", "31") + Click(400, 263 + 22 * row) + Until("state", state);
}
// The n-th cell of the card box, in the item screens and the field inventory alike.
int CardX(int n) { return 543 + 42 * (n % 6); }
int CardY(int n) { return 344 + 41 * (n / 6); }
std::string DoubleClickCard(int n) { return DoubleClick(CardX(n), CardY(n)); }
// The message box told of a mix: its OK.
std::string BoxClosed() { return Until("box", "1") + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0"); }
const std::string kLeave = "key 27\n" + Until("state", "7") + "wait 600\n";

TEST(HeldItemsEndToEnd, BoughtCardsGoThroughMiusFourMixesAndAreEquippedAndDiscarded) {
    ShotFolder shots;
    constexpr int kStone = 0, kBook = 1;
    const std::string script =
        kIntoTheShop + Click(kSpecialTabX, kTabY) + Buy(1, 9100) + Buy(1, 8200) + Buy(2, 5200) + Buy(5, 4700) +
        Buy(6, 3700) + "key 27\n" + Until("state", "7") + kProbe + "keydown 37\n" +
        two_clients::UntilAtMost("x", 4950) + "keyup 37\nwait 1200\n" + kProbe +
        // three basic cards mixed into one of the next grade
        MiuRow(0, "22") + DoubleClickCard(0) + DoubleClickCard(1) + DoubleClickCard(2) + Click(253, 579) +
        Until("menu", "35") + kProbe + kShotLines + kEnter + BoxClosed() + kLeave +
        // three unique ones asked to change their job, which costs more than the player has
        MiuRow(1, "23") + DoubleClickCard(6) + DoubleClickCard(7) + DoubleClickCard(8) + Click(253, 547) +
        Until("menu", "36") + kProbe + kEnter + BoxClosed() + kLeave +
        // a basic card converted into a Marshall card with the stone
        MiuRow(2, "24") + DoubleClickCard(3) + DoubleClick(CellX(kStone), CellY(kStone)) + Click(253, 547) +
        Until("menu", "37") + kProbe + kShotLines + kEnter + BoxClosed() + kLeave +
        // another given the first new skill with the book
        MiuRow(3, "43") + DoubleClickCard(4) + DoubleClick(CellX(kBook), CellY(kBook)) + Click(250, 548) +
        Until("menu", "85") + kProbe + kShotLines + kEnter + BoxClosed() + kLeave +
        // in the field the Marshall card equipped, a basic card thrown away
        kInventoryKey + DoubleClickCard(3) + Until("menu", "21") + kProbe + kEnter +
        Until("cards", "0:0:1,4:0:0:7,5:0:0,6:0:4,7:0:4,8:0:4") + kProbe + "move " + std::to_string(CardX(5)) + " " + std::to_string(CardY(5)) +
        "\nwait 200\nrclick " + std::to_string(CardX(5)) + " " + std::to_string(CardY(5)) + "\nwait 300\n" +
        Until("menu", "22") + kProbe + kEnter + Until("cards", "0:0:1,4:0:0:7,6:0:4,7:0:4,8:0:4") +
        kProbe + "close\n";
    const LocalRun r = PlayBesideTheItemShop(script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"x", "4948"}, {"view", "4516,1632"}}), probes.size())
        << "not where the clicks at Miu are aimed";
    const std::string bought = "0:0:0,1:0:0,2:0:0,3:0:0,4:0:0,5:0:0,6:0:4,7:0:4,8:0:4";
    ExpectRoad(probes, {
        {"the card sets, the stone and the book bought",
         {{"state", "7"}, {"money", "3700"}, {"cards", bought}, {"inv", "0:0:11061,0:1:20047"}}},
        {"the card mix's fee question", {{"state", "22"}, {"menu", "35"}}},
        {"three basic cards mixed into one of grade 1",
         {{"state", "22"}, {"money", "3400"}, {"cards", "0:0:1,3:0:0,4:0:0,5:0:0,6:0:4,7:0:4,8:0:4"}}},
        {"the job change's fee question", {{"state", "23"}, {"menu", "36"}}},
        {"too little money for it", {{"state", "23"}, {"box", "1"}, {"money", "3400"}}},
        {"the conversion's fee question", {{"state", "24"}, {"menu", "37"}}},
        {"a Marshall card, the stone used up",
         {{"state", "24"}, {"money", "2400"}, {"cards", "0:0:1,3:1:0,4:0:0,5:0:0,6:0:4,7:0:4,8:0:4"},
          {"inv", "0:1:20047"}}},
        {"the new skill's question", {{"state", "43"}, {"menu", "85"}}},
        {"the first new skill on the card, the book used up",
         {{"state", "43"}, {"cards", "0:0:1,3:1:0,4:0:0:7,5:0:0,6:0:4,7:0:4,8:0:4"}, {"inv", "-"}}},
        {"the question to equip the Marshall card", {{"state", "7"}, {"menu", "21"}}},
        // the account held the six fighters' cards: Marshall's slot takes the new one
        {"Marshall a character of the account", {{"state", "7"}, {"characters", "0:0:0,1:1:0,2:2:0,3:3:0,4:4:0,5:5:0"},
                                                 {"cards", "0:0:1,4:0:0:7,5:0:0,6:0:4,7:0:4,8:0:4"}}},
        {"the question to throw a card away", {{"state", "7"}, {"menu", "22"}}},
        {"the card thrown away", {{"state", "7"}, {"cards", "0:0:1,4:0:0:7,6:0:4,7:0:4,8:0:4"}}},
    });
    EXPECT_EQ(OfType(r.heard, 74), Padded({Writer().U8(74).U8(1).U16(0).U16(1).U16(2).U16(0xFFFF),
                                           Writer().U8(74).U8(3).U16(3).U16(0).U16(kStone),
                                           Writer().U8(74).U8(4).U16(4).U16(0).U16(kBook)}));
    EXPECT_EQ(OfType(r.heard, 55), Padded({Writer().U8(55).U8(1).U8(3), Writer().U8(55).U8(0).U8(5)}));
    shots.ExpectNoPlaceholder({"the card mix's fee", "the conversion's fee", "the new skill's question"});
}

// The first stage of the arcade dungeon (a mission zone), the player on the
// first slime's ground with 1 HP and three life potions: the stage's enemies
// knock it out.
constexpr int16_t kStageX = 420, kStageY = 400;
constexpr uint32_t kLifePotions = 3;

TEST(HeldItemsEndToEnd, KnockedOutInADungeonStageWithLifePotionsThePlayerRevivesWithOne) {
    ShotFolder shots;
    one_client::Setup setup;
    setup.zone = static_cast<int16_t>(zone_plan::kDungeonFirst);
    setup.x = kStageX;
    setup.y = kStageY;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.dressInfo = [](wire::MyInfo& info) {
        wire::ItemRecord potions;
        potions.index = item_plan::kLifePotion;
        potions.count = kLifePotions;
        potions.character = 0xFF;
        info.pages[0][0] = {0, potions};
    };
    std::array<uint8_t, wire::kEnemySlots> alive{};
    alive.fill(1);
    // the enemies alive, and the HP the equipment look carries: 1
    setup.atEntry = {wire::DungeonEnemyStates(alive),
                     wire::Writer().U8(75).U8(1).I16(one_client::kUser).I16(0).I16(-1).I16(-1).U32(1)};
    const wire::Bytes use = wire::Writer().U8(36).U8(1).U16(0).U16(0);
    setup.afterEntry = {wire::GameStep::Expect(use, {wire::Revived(1, one_client::kUser),
                                                     wire::StackCount(0, 0, kLifePotions - 1)}),
                        wire::GameStep::ExpectType(85)};
    // its buttons come with its first input pass, after the knock-out's step
    const std::string script = kProbe + Until("menu", "59") + "wait 300\n" + kProbe + kShotLines + kEnter +
                               Until("down", "0") +
                               "wait 500\n" + kProbe + "close\n";
    const one_client::Played p = one_client::Play(script, std::move(setup));
    const std::vector<std::string>& probes = p.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    ExpectRoad(probes, {
        {"in the stage with 1 HP", {{"state", "7"}, {"zone", "429"}, {"hp", "1"}, {"inv", "0:0:193"}}},
        {"knocked out, asked to revive", {{"state", "7"}, {"down", "1"}, {"menu", "59"}}},
        {"revived at full HP", {{"state", "7"}, {"down", "0"}, {"menu", "0"}, {"hp", "1559"}}},
    });
    shots.ExpectNoPlaceholder({"the revival with a life potion"});
}

// The ETC tab's goods that have a use of their own, bought: the first page's
// throwing star (first) and counter item (fourth), the second page's random
// find (third), prize box (fifth) and teleport scroll (seventh). In the
// village the star is thrown, the counter item and the prize box are used
// (a KI potion comes out of the box); the world map takes the player to the
// Irasia village, whose ground the random find searches until the servers
// pay a find.
constexpr int kEtcTabX = 370, kNextPageX = 307, kNextPageY = 574;

TEST(HeldItemsEndToEnd, TheEtcTabsThrowCounterItemPrizeBoxAndRandomFindAreBoughtAndUsed) {
    ShotFolder shots;
    constexpr int kStar = 0, kCounter = 1, kFind = 2, kBox = 3;
    const std::string held = "0:0:11,0:1:14,0:2:31,0:3:282,0:4:8292";
    const std::string script =
        kIntoTheShop + Click(kEtcTabX, kTabY) + kProbe + kShotLines + Buy(0, 9800) + Buy(3, 9600) +
        Click(kNextPageX, kNextPageY) + "wait 300\n" + kProbe + kShotLines + Buy(2, 9400) + Buy(4, 9200) +
        Buy(6, 8200) + "key 27\n" + Until("state", "7") + "wait 1200\n" + kInventoryKey + kProbe +
        DoubleClick(CellX(kCounter), CellY(kCounter)) + "wait 2000\n" + kProbe +
        DoubleClick(CellX(kStar), CellY(kStar)) + "wait 2000\n" + kProbe +
        // the box's use closes the inventory
        DoubleClick(CellX(kBox), CellY(kBox)) + Until("inv", held + ",0:5:2") + Until("menu", "0") + kProbe +
        kShotLines +
        // W: the oriental region's map; its Dark Wood spot, then the Irasia village
        "keydown 87\nwait 100\nkeyup 87\n" + Until("worldmap", "1,1") + Click(592, 517) + Until("worldmap", "1,2") +
        Click(606, 478) + Until("zone", "527") + "wait 3000\n" + kInventoryKey + "wait 1200\n" +
        DoubleClick(CellX(kFind), CellY(kFind)) + Until("fishing", "1") + kProbe + kShotLines +
        // a find comes at the earliest 40 seconds on
        Until("money", "8300", 150000) + kProbe + "close\n";
    const LocalRun r = PlayBesideTheItemShop(script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"the ETC tab", {{"state", "14"}, {"money", "10000"}}},
        {"its second page", {{"state", "14"}, {"money", "9600"}, {"inv", "0:0:11,0:1:14"}}},
        {"all five bought", {{"state", "7"}, {"menu", "20"}, {"money", "8200"}, {"inv", held}}},
        {"the KI potion out of the prize box", {{"state", "7"}, {"inv", held + ",0:5:2"}}},
        {"searching the Irasia village's ground", {{"state", "7"}, {"zone", "527"}, {"fishing", "1"}}},
        {"a find paid", {{"zone", "527"}, {"money", "8300"}}},
    });
    EXPECT_EQ(OfType(r.heard, 33), Padded({Writer().U8(33).U8(1).U16(11), Writer().U8(33).U8(1).U16(14),
                                           Writer().U8(33).U8(1).U16(31), Writer().U8(33).U8(1).U16(282),
                                           Writer().U8(33).U8(1).U16(8292)}));
    // the star, the counter item and the prize box each asked to be used
    EXPECT_EQ(OfType(r.heard, 36), Padded({Writer().U8(36).U8(1).U16(0).U16(kCounter),
                                           Writer().U8(36).U8(1).U16(0).U16(kStar),
                                           Writer().U8(36).U8(1).U16(0).U16(kBox)}));
    const std::vector<Bytes> searches = OfType(r.heard, 66);
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches[0], wire::Padded(Writer().U8(66).U8(1)));
    shots.ExpectNoPlaceholder({"the ETC tab", "its second page", "the prize box opened", "the search"});
}

}  // namespace
