// The personal shops on screen: the stalls standing in the market zone with
// their signs, and game state 42 that shows one shop in the seller view (the
// player's own: listing goods, caption, collecting) or the buyer view, with
// its price menu (75), buy menu (76) and own-stall menu (77). The state is
// items/PersonalShop.h; every change is a request the server answers.
#pragma once
#include <cstdint>
#include <string>

enum PersonalShopMenu : int {
    kMenuStallPrice = 75,
    kMenuStallBuy = 76,
    kMenuOwnStall = 77,
};

inline constexpr const char* kStallSheetPath = ".\\Data\\MarketStall.spr";
inline constexpr const char* kStallSheetName = "MarketStall.spr";

// Slot i's top-left corner: two columns, seven rows.
inline constexpr int ShopSlotX(int slot) { return 23 + 230 * (slot % 2); }
inline constexpr int ShopSlotY(int slot) { return 181 + 50 * (slot / 2); }

// Every frame of the zone play screen in the market: clicks on stalls.
void UpdateStalls();
// The stalls and their signs over the market.
void DrawStalls();

void UpdatePersonalShop();
void DrawPersonalShop();

// An inventory item (card flag 0, at page and item slot) or a card (flag 1, at
// the card-box slot given as page) dropped on shop slot `slot`: checks, then
// the price menu.
void BeginPersonalShopRegister(int slot, int cardFlag, int pageOrCardSlot, int itemSlot);

void ProcessStallPriceMenu(int menuSlot);
void DrawStallPriceMenu(int menuSlot);
void ProcessStallBuyMenu(int menuSlot);
void DrawStallBuyMenu(int menuSlot);
void ProcessOwnStallMenu(int menuSlot);
void DrawOwnStallMenu(int menuSlot);

// A typed price: every character a digit (an empty text is 0) that fits 64 bits.
bool ParseStallPrice(const std::string& text, int64_t& price);
// The jewel a card of the grade needs in the buyer's inventory: true when one
// is held (grades 0..3 need none); the message key of the refusal otherwise.
bool HasJewelForCardGrade(int grade, const char** refusalKey);

// " stalls=S:OWNER:STATE,..." of the owned stalls ("-" none) and " shop=VIEWED,OWN,SELLER
// goods=SLOT:ITEM:PRICE,... sold=SLOT,... earnings=E": the script probe's view of the market.
std::string PersonalShopProbeText();

// The screen of state 42 and the three menus.
void InstallPersonalShop();
