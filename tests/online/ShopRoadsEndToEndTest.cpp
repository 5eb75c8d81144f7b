// The local servers that `scripts/run --online` starts (the same code), with
// the options that open the screens only a server opens, and one real
// program, headless, on the road into the place the option chooses:
// - --cash: beside Rara the magic shop sells the nickname card for cash; the
//   purchase asks whether to use the card, whose Yes opens the nickname
//   change; the record reset card asks too, and its Yes asks to confirm the
//   use of a cash item; a second nickname card is short of cash, whose offer
//   to top up closes on its button;
// - --web-item and --gift: at the entry a gift and a cash item bought on the
//   web are offered; OK on each delivers it;
// - --trade: Partner comes beside the player and asks for a trade; the
//   request menu's OK opens the trade screen, where Partner offers its goods
//   and is ready; the screen stays open while the player is ready and until
//   it confirms, when Partner confirms too and the goods change hands; the
//   emptied screen says the trade is done and stays until its CLOSE;
// - --market: in the market the player buys at the merchant's stall, opens
//   its own with the permit, lists its glove and names the stall, opens it
//   for business; the merchant buys the glove; from the own-stall menu the
//   player looks at the sold shop, collects the earnings and closes it.
// Every screen on the way is photographed and scanned for placeholder tiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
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

const std::string kProbe = "probe\n";
constexpr int kBoxOkX = 485, kBoxOkY = 398;  // OK of the message box

// --cash: the player stands on Rara's ledge, the view at (3718, 1427).
constexpr int kRaraX = 539, kRaraY = 280;          // Rara (its feet at 539, 323)
constexpr int kPanelRowX = 400, kPanelRowY = 263;  // the NPC panel's first row: the shop
constexpr int kFirstBuyX = 214, kFirstBuyY = 203;  // the first article's buy button: the nickname card
constexpr int kThirdBuyX = 214, kThirdBuyY = 316;  // the third's: the record reset card
constexpr int kUseOkX = 354, kUseOkY = 447;        // OK of the cash item's use question
constexpr int kBuyMenuX = 354, kBuyMenuY = 447;    // BUY of the purchase menu
constexpr int kYesX = 380, kYesY = 395;            // Yes of the question
constexpr int kNicknameOkX = 340, kNicknameOkY = 480;
constexpr int kTopUpX = 480, kTopUpY = 398;        // the one button of the cash shortage

TEST(ShopRoadsEndToEnd, TheMagicShopSellsCashCardsThatAskToBeUsedThenTheCashRunsShort) {
    ShotFolder shots;
    const std::string buy = Click(kFirstBuyX, kFirstBuyY) + Until("menu", "25") + kProbe;
    const std::string script =
        kProbe + Click(kRaraX, kRaraY) + Until("menu", "31") + Click(kPanelRowX, kPanelRowY) + Until("state", "17") +
        kShotLines + buy + kShotLines + Click(kBuyMenuX, kBuyMenuY) + Until("menu", "64") + kProbe + kShotLines +
        Click(kYesX, kYesY) + Until("menu", "63") + "text hero7\nwait 300\n" + kProbe + kShotLines +
        Click(kNicknameOkX, kNicknameOkY) + Until("box", "1") + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0") +
        Click(kThirdBuyX, kThirdBuyY) + Until("menu", "25") + Click(kBuyMenuX, kBuyMenuY) + Until("menu", "64") +
        kProbe + kShotLines + Click(kYesX, kYesY) + Until("menu", "62") + kProbe + kShotLines +
        Click(kUseOkX, kUseOkY) + Until("box", "1") + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0") +
        buy + Click(kBuyMenuX, kBuyMenuY) + Until("menu", "61") + kProbe + kShotLines + Click(kTopUpX, kTopUpY) +
        Until("menu", "0") + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.cash = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"view", "3718,1427"}}), probes.size())
        << "not where the clicks are aimed";
    ExpectRoad(probes, {
        {"the purchase menu of the magic shop, 500 cash", {{"state", "17"}, {"menu", "25"}, {"cash", "500"}}},
        {"the question whether to use the card bought",
         {{"state", "17"}, {"menu", "64"}, {"cash", "200"}, {"inv", "0:0:3001,0:1:304"}}},
        {"the nickname change", {{"state", "17"}, {"menu", "63"}}},
        {"the new nickname told, the card used up", {{"state", "17"}, {"box", "1"}, {"inv", "0:0:3001"}}},
        {"the question whether to use the record reset card",
         {{"state", "17"}, {"menu", "64"}, {"cash", "100"}, {"inv", "0:0:3001,0:1:20196"}}},
        {"the cash item's use question", {{"state", "17"}, {"menu", "62"}}},
        {"the record cleared, the card used up", {{"state", "17"}, {"box", "1"}, {"inv", "0:0:3001"}}},
        {"the second purchase menu", {{"state", "17"}, {"menu", "25"}, {"cash", "100"}}},
        {"the cash shortage", {{"state", "17"}, {"menu", "61"}}},
        {"its button closed it", {{"state", "17"}, {"menu", "0"}}},
    });
    const Bytes card = wire::Padded(Writer().U8(101).U8(1).U16(304));
    const Bytes reset = wire::Padded(Writer().U8(101).U8(1).U16(20196));
    EXPECT_EQ(OfType(r.heard, 101), (std::vector<Bytes>{card, reset, card}));
    EXPECT_EQ(OfType(r.heard, 102), (std::vector<Bytes>{wire::Padded(Writer().U8(102).U16(0).U16(1).Str16("hero7")),
                                                        wire::Padded(Writer().U8(102).U16(0).U16(1))}));
    // the entry's refresh and the ones after the two purchases
    EXPECT_EQ(OfType(r.heard, 100).size(), 3u);
    shots.ExpectNoPlaceholder({"the magic shop", "the cash purchase menu", "the question to use the card",
                               "the nickname change", "the question to use the record reset card",
                               "the cash item's use question", "the cash shortage"});
}

constexpr int kOfferOkX = 354, kOfferOkY = 447;  // OK of the offers

TEST(ShopRoadsEndToEnd, AGiftAndACashItemBoughtOnTheWebAreOfferedAtTheEntryAndDeliveredOnOk) {
    ShotFolder shots;
    const std::string script = Until("menu", "69") + kProbe + kShotLines + Click(kOfferOkX, kOfferOkY) +
                               Until("box", "1") + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0") +
                               Until("menu", "65") + kProbe + kShotLines + Click(kOfferOkX, kOfferOkY) +
                               Until("box", "1") + kProbe + Click(kBoxOkX, kBoxOkY) + Until("box", "0") +
                               "wait 1000\n" + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.webItem = options.gift = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"the gift on top of the web item's offer", {{"state", "7"}, {"menu", "69"}, {"inv", "0:0:3001"}}},
        {"the gift delivered, its box shown", {{"menu", "65"}, {"box", "1"}, {"inv", "0:0:3001,0:1:2101"}}},
        {"the web item's offer", {{"menu", "65"}, {"box", "0"}}},
        {"the web item delivered", {{"menu", "0"}, {"box", "1"}, {"inv", "0:0:3001,0:1:2101,0:2:9"}}},
        {"both boxes closed", {{"menu", "0"}, {"box", "0"}}},
    });
    const Bytes asked105 = wire::Padded(Writer().U8(105).U8(1)), asked109 = wire::Padded(Writer().U8(109).U8(1));
    // each asked at the entry and again when its delivery's box closed
    EXPECT_EQ(OfType(r.heard, 109), (std::vector<Bytes>{asked109, wire::Padded(Writer().U8(109).U8(2).U32(0).U32(7001)),
                                                         asked109}));
    EXPECT_EQ(OfType(r.heard, 105),
              (std::vector<Bytes>{asked105, wire::Padded(Writer().U8(105).U8(2).U32(9)), asked105}));
    shots.ExpectNoPlaceholder({"the gift", "the web cash item"});
}

// --market: the player stands by spot 2 (846, 708), the view at (414, 371).
constexpr int kMerchantStallX = 112, kMerchantStallY = 220;  // stall 0 at (526, 708)
constexpr int kOwnStallX = 432, kOwnStallY = 170;            // stall 2, above the player's head
constexpr int kCell0X = 543, kCell1X = 585, kCellY = 105;    // inventory cells: the permit, the glove
constexpr int kSlot0X = 110, kSlot0Y = 200, kSlot0BuyX = 218, kSlot0BuyY = 203;
constexpr int kBuyOkX = 350, kBuyOkY = 372;
constexpr int kCaptionX = 150, kCaptionY = 100, kCollectX = 455, kCollectY = 555;
constexpr int kRowX = 400, kViewRowY = 269, kCloseRowY = 292;  // rows of the own-stall menu

TEST(ShopRoadsEndToEnd, AtTheMarketAPlayerBuysOpensAStallThatTheMerchantBuysFromCollectsAndClosesIt) {
    ShotFolder shots;
    const std::string listed = "0:3001:250";
    const std::string script =
        kProbe + Click(kMerchantStallX, kMerchantStallY) + Until("state", "42") + kProbe + kShotLines +
        Click(kSlot0BuyX, kSlot0BuyY) + Until("menu", "76") + kProbe + kShotLines + Click(kBuyOkX, kBuyOkY) +
        Until("goods", "1:0:1000,2:3101:2500") + kProbe + "key 27\n" + Until("state", "7") +
        // the permit used by the free spot
        "key 73\nwait 1000\n" + DoubleClick(kCell0X, kCellY) + Until("state", "42") + kProbe +
        Click(kCell1X, kCellY) + Click(kSlot0X, kSlot0Y) + Until("menu", "75") + "text 250\nwait 300\n" + kProbe +
        kShotLines + "key 13\n" + Until("goods", listed) + Click(kCaptionX, kCaptionY) +
        "text bestshop\nwait 300\n" + Click(kCaptionX, kCaptionY) + kProbe + kShotLines + "key 27\n" +
        Until("state", "7") + kProbe + Until("earnings", "250") + kProbe + Click(kOwnStallX, kOwnStallY) +
        Until("menu", "77") + kProbe + kShotLines + Click(kRowX, kViewRowY) + Until("state", "42") + kProbe +
        kShotLines + Click(kCollectX, kCollectY) + Until("earnings", "0") + kProbe + "key 27\n" +
        Until("state", "7") + Click(kOwnStallX, kOwnStallY) + Until("menu", "77") + Click(kRowX, kCloseRowY) +
        Until("stalls", "0:300:2") + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.market = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"zone", "11"}, {"view", "414,371"}, {"stalls", "0:300:2"}}),
              probes.size())
        << "not in the market where the clicks are aimed";
    ExpectRoad(probes, {
        {"the merchant's stall", {{"state", "42"}, {"shop", "0,-1,0"}, {"goods", "0:2101:800,1:0:1000,2:3101:2500"}}},
        {"its buy menu", {{"state", "42"}, {"menu", "76"}}},
        {"the scroll bought", {{"state", "42"}, {"goods", "1:0:1000,2:3101:2500"}}},
        {"the own stall being prepared", {{"state", "42"}, {"shop", "2,2,1"}, {"stalls", "0:300:2,2:0:1"}}},
        {"the price menu", {{"state", "42"}, {"menu", "75"}}},
        {"the glove listed", {{"state", "42"}, {"goods", listed}}},
        {"open for business", {{"state", "7"}, {"stalls", "0:300:2,2:0:2"}, {"money", "9200"}}},
        {"sold to the merchant", {{"state", "7"}, {"sold", "0"}, {"earnings", "250"}, {"inv", "0:0:1014,0:2:2101"}}},
        {"the own-stall menu", {{"state", "7"}, {"menu", "77"}}},
        {"the own shop with the sale", {{"state", "42"}, {"shop", "2,2,1"}, {"sold", "0"}, {"earnings", "250"}}},
        {"the earnings collected", {{"state", "42"}, {"earnings", "0"}}},
        {"the stall closed", {{"state", "7"}, {"stalls", "0:300:2"}, {"money", "9450"}}},
    });
    const std::vector<Bytes> asked = {
        Writer().U8(113).U8(2).U16(0),                                          // the merchant's stall
        Writer().U8(113).U8(6).U16(0).U8(0).U16(300),                           // its scroll
        Writer().U8(113).U8(1).U16(2),                                          // the permit by spot 2
        Writer().U8(113).U8(4).U16(2).U8(0).U8(0).U16(0).U16(1).U32(250).U32(0),  // the glove at 250
        Writer().U8(113).U8(8).U16(2).Str16("bestshop"),                       // the stall's caption
        Writer().U8(113).U8(9).U16(2),                                          // open for business
        Writer().U8(113).U8(2).U16(2),                                          // the own shop viewed
        Writer().U8(113).U8(7),                                                 // the earnings collected
        Writer().U8(113).U8(3).U16(2),                                          // the shop closed
    };
    std::vector<Bytes> padded;
    for (const Bytes& b : asked) padded.push_back(wire::Padded(b));
    EXPECT_EQ(OfType(r.heard, 113), padded);
    shots.ExpectNoPlaceholder({"the merchant's stall", "its buy menu", "the price menu", "the own stall listed",
                               "the own-stall menu", "the own shop with the sale"});
}

// --trade: the player is side 1 (Partner asked); its accept button and the
// shared confirm button, the request menu's OK and the trade screen's CLOSE.
constexpr int kRequestOkX = 379, kRequestOkY = 395;
constexpr int kAcceptX = 400, kAcceptY = 336, kConfirmX = 410, kConfirmY = 394;
constexpr int kTradeCloseX = 735, kTradeCloseY = 550;

TEST(ShopRoadsEndToEnd, PartnerAsksForATradeThatStaysOpenUntilBothConfirmAndTheGoodsChangeHands) {
    ShotFolder shots;
    const std::string script = Until("menu", "29") + kProbe + Click(kRequestOkX, kRequestOkY) +
                               Until("state", "25") + Until("flags", "1000") + "wait 1000\n" + kProbe + kShotLines +
                               Click(kAcceptX, kAcceptY) + Until("flags", "1100") + "wait 1000\n" + kProbe +
                               Click(kConfirmX, kConfirmY) + Until("money", "255000") + kProbe + kShotLines +
                               Click(kBoxOkX, kBoxOkY) + Until("box", "0") + Click(kTradeCloseX, kTradeCloseY) +
                               Until("state", "7") + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.trade = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"Partner's request", {{"state", "7"}, {"menu", "29"}, {"money", "5000"}}},
        {"Partner's goods up and Partner ready, a second on",
         {{"state", "25"}, {"side", "1"}, {"offers", "250000,0"}, {"goods", "0:0:3001,0:1:0"}, {"flags", "1000"}}},
        {"both ready, a second on, nothing moved yet", {{"state", "25"}, {"flags", "1100"}, {"money", "5000"}}},
        {"confirmed: the goods and the money changed hands, the screen stays with the completion box",
         {{"state", "25"}, {"money", "255000"}, {"inv", "0:0:3001,0:1:3001,0:2:0"}, {"cards", "0:2:3"},
          {"offers", "0,0"}, {"box", "1"}}},
        {"the box's OK, then CLOSE: back in the village with the goods",
         {{"state", "7"}, {"money", "255000"}, {"box", "0"}}},
    });
    EXPECT_EQ(OfType(r.heard, 71), (std::vector<Bytes>{wire::Padded(Writer().U8(71).U8(2).Str16("Partner")),
                                                       wire::Padded(Writer().U8(71).U8(8).U8(1)),
                                                       wire::Padded(Writer().U8(71).U8(9).U8(1)),
                                                       wire::Padded(Writer().U8(71).U8(7))}));
    shots.ExpectNoPlaceholder({"Partner's goods in the trade", "the goods received"});
}

// --trade: Partner comes 90 pixels right of where the player came in (it lands
// on the slope there) and says
// where it stands over the peer link, as a player's client does; once its
// trade request is cancelled it stands there to be seen, a click on it opens
// its user action menu, and it is still there twenty seconds on.
TEST(ShopRoadsEndToEnd, PartnerIsSeenBesideThePlayerAndAClickOpensItsUserActionMenu) {
    ShotFolder shots;
    constexpr int kRequestCancelX = 491, kRequestCancelY = 398;
    constexpr int kPartnerX = 390, kPartnerY = 265;  // its body on the screen, the view at (0, 307)
    const std::string script = two_clients::UntilAtLeast("peerx", 0) + Until("menu", "29") +
                               Click(kRequestCancelX, kRequestCancelY) + Until("menu", "0") + "wait 1000\n" + kProbe +
                               kShotLines + Click(kPartnerX, kPartnerY) + Until("menu", "8") + kProbe + kShotLines +
                               "key 27\nwait 20000\n" + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.trade = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"Partner beside the player", {{"state", "7"}, {"view", "0,307"}, {"peer", "300,390,607"}, {"menu", "0"}}},
        {"its user action menu", {{"state", "7"}, {"menu", "8"}}},
        {"still there", {{"state", "7"}, {"peer", "300,390,607"}}},
    });
    shots.ExpectNoPlaceholder({"Partner beside the player", "its user action menu"});
}

}  // namespace
