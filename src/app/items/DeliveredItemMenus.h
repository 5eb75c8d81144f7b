// The two offers of something the game server keeps for the player: menu 65,
// a cash item bought on the web, and menu 69, a gift (an item or a character
// card). OK asks for the delivery (requests 105 and 109, sub 2), cancel just
// closes. Both are opened by the server's offers.
#pragma once

// Clicks and Enter in the first 300 ms after a menu opened are spent.
inline constexpr unsigned kDeliveredMenuGuardMs = 300;

void ProcessWebCashItemMenu(int slot);
void DrawWebCashItemMenu(int slot);
void ProcessGiftMenu(int slot);
void DrawGiftMenu(int slot);

void RegisterDeliveredItemMenus();
