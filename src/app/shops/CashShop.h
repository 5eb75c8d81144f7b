// The cash shop, game state 26: seven tabs of goods bought with cash (topped
// up on the publisher's refill page) or with game money, the cash goods grid,
// the inventory panel, a close button and the refill button. The shop is
// switched by options byte 42: off, it does not open and its screen does
// nothing.
//
// The refill page opens in the system browser (no browser is embedded), at
// the https address configured by the settings "CashRefillHost" and the fixed
// path; the system browser tells nothing back, so the page counts as closed
// when the game window gets the focus back, and the closing asks the server
// for the new cash balance.
#pragma once
#include <cstdint>
#include <string>


// The shop opened (CashShop::Open), the article selected (the daily event's offer).
void OpenCashShopOnItem(int32_t itemIndex);
void UpdateCashShop();
void DrawCashShop();

// The refill address ("https://<CashRefillHost>/refill/cashFrameWin.asp");
// empty when the host setting is missing or is not a host name.
std::string RefillPageAddress();
// False, with the error box, when the page cannot be shown.
bool OpenRefillPage();
// The page counts as closed; the balance is asked for.
void CloseRefillPage();
bool RefillPageOpen();
// The window's focus changed: a return after the page was opened closes it.
void NoteRefillPageFocus(bool active);
// The refill page's navigation count starts again (the window was made).
void ResetRefillNavigatedCount();
void UpdateRefillButton();
void DrawRefillButton();

// State 26 and menu 61 (the offer to top up).
void InstallCashShop();
// The refill button's blink and the refill page as at start (tests).
void ResetCashShopScreen();
