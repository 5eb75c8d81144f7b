// The personal shops on screen: game state 42 that shows one shop in the
// seller view (the player's own: listing goods, caption, collecting) or the
// buyer view, with its buy menu (76); the market's stalls, the price menu (75)
// and the own-stall menu (77) are the shop's own (items/PersonalShop.h), where
// the state is. Every change is a request the server answers.
#pragma once
#include <cstdint>
#include <string>

#include "items/PersonalShop.h"

// Slot i's top-left corner: two columns, seven rows.
inline constexpr int ShopSlotX(int slot) { return 23 + 230 * (slot % 2); }
inline constexpr int ShopSlotY(int slot) { return 181 + 50 * (slot / 2); }

void UpdatePersonalShop();
void DrawPersonalShop();

void ProcessStallBuyMenu(int menuSlot);
void DrawStallBuyMenu(int menuSlot);

// The jewel a card of the grade needs in the buyer's inventory: true when one
// is held (grades 0..3 need none); the message key of the refusal otherwise.
bool HasJewelForCardGrade(int grade, const char** refusalKey);

// " stalls=S:OWNER:STATE,..." of the owned stalls ("-" none) and " shop=VIEWED,OWN,SELLER
// goods=SLOT:ITEM:PRICE,... sold=SLOT,... earnings=E": the script probe's view of the market.
std::string PersonalShopProbeText();

// The screen of state 42 and the three menus.
void InstallPersonalShop();
