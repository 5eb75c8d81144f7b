// The one cash-shop object: besides the shop itself it holds the item-opening
// reveal (cards turning, a box rolling its prize), the values message 108
// leaves for the shop and the state a cash purchase returns to. Kept below the
// screens so the server messages can start a reveal directly.
#pragma once
#include <cstdint>

#include "items/Card.h"
#include "media/Sprite.h"

class RandomItemReuse;

inline constexpr int kRevealCardCount = 10;
inline constexpr int kLimitedSaleCount = 10;
inline constexpr int kCashShopQuantities = 200;  // one per goods entry
// A card's step interval once it lies face up.
inline constexpr int32_t kRevealedStep = 300;

enum RevealKind : int8_t {
    kRevealNone = 0,
    kRevealFiveCards = 1,   // five cards, or one in the middle place
    kRevealTenCards = 2,
    kRevealMagicBox = 3,    // a card grade 1..5, an item or money
    kRevealGiftBoxA = 4,    // the second box series: an item
    kRevealGiftBoxB = 5,
    kRevealMoneyBox = 6,    // an item or 2,000,000 money
    kRevealFourthBox = 7,   // an item; nothing starts it
};

enum RevealGlowDirection : int8_t {
    kGlowRising = 1,
    kGlowFalling = 2,
};

struct CashShop {
    int8_t revealKind = kRevealNone;
    // Per card. A box reveal uses element 0 only: steps[0] is the roll
    // interval, stopRequested[0] marks it done and glowFrames[0] holds the
    // candidate shown.
    int32_t steps[kRevealCardCount] = {};
    int8_t flipFrames[kRevealCardCount] = {};  // 0..11
    int8_t stopRequested[kRevealCardCount] = {};
    int8_t active[kRevealCardCount] = {};
    uint32_t stepTimes[kRevealCardCount] = {};
    uint32_t revealStart = 0;
    int8_t glowOn[kRevealCardCount] = {};
    int8_t glowDirection[kRevealCardCount] = {};
    int32_t glowFrames[kRevealCardCount] = {};  // 20..23
    uint32_t glowTimes[kRevealCardCount] = {};
    Card cards[kRevealCardCount];
    uint32_t prize = 0;  // the prize of a box reveal
    // The box glint, shared by the box kinds: on, its frame 0..22, and one
    // 50 ms timer per drawing branch (kinds 3 / 4, 5 / 6, 7).
    int8_t glintOn = 0;
    int32_t glintFrame = 0;
    uint32_t glintTimes[3] = {};
    // Space presses of the card kinds 1 and 2, taken once per press.
    int8_t spaceLatch[2] = {};

    // Message 108 sub-kind 11; cleared when the shop opens, read by nothing.
    int32_t limitedSaleCounts[kLimitedSaleCount] = {};
    // The game state a cash purchase returns to (-1 runs while it waits).
    int16_t returnState = 0;
    // The box-opening glint, loaded when a box reveal starts.
    Sprite effectSheet;
    // A purchase quantity per goods entry and the chosen one; building the
    // goods list sets them to 1, nothing else reads them.
    int32_t quantities[kCashShopQuantities] = {};
    int32_t chosenQuantity = 0;
    // The reveals' reuse prompt (menu 98), owned; the screens that ask it make
    // it on the first search (MakeReuseFinder) and keep it for the run.
    RandomItemReuse* reuseFinder = nullptr;

    void ResetQuantities();
    // The panel menu 98 runs on, or null.
    RandomItemReuse* GetPanel() const { return reuseFinder; }

    // Closes the popup menus and starts kind 1 on cards 0..4.
    void StartFiveCardReveal();
    // The same on cards 0..9 as kind 2.
    void StartTenCardReveal();
    // Every inactive card lies face up at once (a single card in kind 1).
    void FlipOpenCards();
    void SettleInactiveCards() { FlipOpenCards(); }
    // A box kind 3..7: from the skill window (state 18) the field comes back
    // first; the roll starts at a 10 ms interval on candidate 0.
    void StartPrizeReveal(int kind);
    // The box kinds the server's item-use results open (3..6).
    void StartBoxOpening3() { StartPrizeReveal(kRevealMagicBox); }
    void StartBoxOpening4() { StartPrizeReveal(kRevealGiftBoxA); }
    void StartBoxOpening5() { StartPrizeReveal(kRevealGiftBoxB); }
    void StartBoxOpening6() { StartPrizeReveal(kRevealMoneyBox); }
    void StartGlow(int card);
    // The glint sheet is read again for every box ("MagicBoxOpenEffect.spr").
    void ReloadEffectSheet();
    bool RevealRunning() const { return revealKind != kRevealNone; }
    // The reveal over whatever screen shows, each acting only on its own kinds:
    // panel 1 the five cards and the boxes (1, 3..7), panel 2 the ten cards.
    void UpdatePanel1();
    void UpdatePanel2();
    void DrawPanel1();
    void DrawPanel2();
    void UpdateReveal() { UpdatePanel1(); }
    void UpdateTenCardReveal() { UpdatePanel2(); }
    void DrawReveal() { DrawPanel1(); }
    void DrawTenCardReveal() { DrawPanel2(); }
    // Opens the shop screen (state 26) on its first tab; nothing when it
    // already shows, the "readying" message while the options switch it off.
    static void Open();
    // A click on a tab rectangle chooses that tab and builds its goods again.
    static void UpdateTabs();
    // Request 100 sub 1: the cash balance again.
    static bool SendRefreshRequest();
    // The publisher's refill page (items/CashRefillPage.h): false, with the
    // error box, when the sign-on browser cannot start; the closing asks for
    // the balance again.
    static bool OpenRefillPage();
    static void CloseRefillPage();
    // The shop screen's refill button: a click opens the page; a blinking
    // picture with a pulsing outline.
    static void UpdateRefillButton();
    static void DrawRefillButton();
    // The reuse finder's prompt (menu 98) is up: the reveal leaves it open.
    static bool IsReusePromptOpen();
    // Request 100 sub 2 when the shop opens, its sale counts cleared first.
    bool SendOpenRequest();
};
extern CashShop g_CashShop;

// The shop screen's tabs: the goods-list tab each selects, its rectangle's
// left and right (y 73..107), its hover frame and its chosen frame.
struct CashShopTab {
    int value, left, right, hoverFrame, chosenFrame;
};
inline constexpr int kCashShopTabTop = 73, kCashShopTabBottom = 107;
inline constexpr CashShopTab kCashShopTabs[] = {{9, 17, 83, 208, 209},  {10, 84, 150, 5, 6},   {19, 151, 217, 45, 46},
                                               {12, 218, 284, 23, 24}, {11, 285, 351, 8, 9},  {17, 352, 418, 17, 18},
                                               {13, 419, 485, 20, 21}};

