// The cash shop, game state 26: seven tabs of goods bought with cash (topped
// up on the publisher's refill page) or with game money, the cash goods grid,
// the inventory panel, a close button and the refill button (the refill page:
// items/CashRefillPage.h). The shop is switched by options byte 42: off, it
// does not open and its screen does nothing.
#pragma once
#include <cstdint>


// The shop opened (CashShop::Open), the article selected (the daily event's offer).
void OpenCashShopOnItem(int32_t itemIndex);
void UpdateCashShop();
void DrawCashShop();

// State 26 and menu 61 (the offer to top up).
void InstallCashShop();
// The refill button's blink and the refill page as at start (tests).
void ResetCashShopScreen();
