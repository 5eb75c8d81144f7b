// The cash shop's refill page (CashShop::OpenRefillPage and its button). The
// page opens in the system browser (no browser is embedded), at the https
// address configured by the settings "CashRefillHost" and the fixed path; the
// system browser tells nothing back, so the page counts as closed when the
// game window gets the focus back, and the closing asks the server for the
// new cash balance.
#pragma once
#include <string>

// "https://<CashRefillHost>/refill/cashFrameWin.asp"; empty when the host
// setting is missing or is not a host name.
std::string RefillPageAddress();
bool RefillPageOpen();
// The window's focus changed: a return after the page was opened closes it.
void NoteRefillPageFocus(bool active);
// The refill page's navigation count starts again (the window was made).
void ResetRefillNavigatedCount();
// The button's blink and the page as at start (tests).
void ResetRefillPage();
