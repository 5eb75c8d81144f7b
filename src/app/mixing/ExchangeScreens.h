// The exchange screens: the player hands in counted inventory items (gems,
// gem sets, keys, trophies, gift bags, fish, attendance sheets, event marks)
// for rewards the server grants. The client counts, shows how many exchanges
// each offer allows, refuses a click it cannot afford and otherwise sends one
// request naming the offer; the server's report makes it count again, which
// releases the screen (the counts are in online/ExchangeScreenState.h).
#pragma once

namespace ExchangeScreen {
// Closes the menus, loads the screens' sheet, keeps the state it leaves as
// the one to come back to, enters the new one and clears the pending
// request, the shop list's first row, the mixing window's card slots, the
// card slot and the result.
void Open(int state);

// While the local player keeps a personal shop stall: says so and answers true.
bool RefuseWhilePersonalShopOpen();

void UpdateGemExchange();
void DrawGemExchange();
void UpdateGemSetExchange();
void DrawGemSetExchange();
void UpdateKeyExchange();
void DrawKeyExchange();
void UpdateTrophyExchange();
void DrawTrophyExchange();
void UpdateGiftBagExchange();
void DrawGiftBagExchange();
void UpdateFishExchange();
void DrawFishExchange();
// States 33, 48, 50 and 54.
void UpdateMarkExchange();
void DrawMarkExchange();
}  // namespace ExchangeScreen

void InstallExchangeScreens();
