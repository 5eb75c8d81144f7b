// The game server's results of items used or bought (108), and its offers of
// a cash item bought on the web (110) and of a gift (116). A user index
// outside the user table drops the message.
#pragma once

class PayloadReader;

// The popup menus the offers open.
inline constexpr int kMenuWebCashItem = 65;
inline constexpr int kMenuGift = 69;
// The sound of an item that did its work.
inline constexpr int kItemUsedSound = 293;

void HandleItemUseResult(PayloadReader& in);
void HandleWebCashItemOffer(PayloadReader& in);
void HandleGiftOffer(PayloadReader& in);
