// The trade window, game state 25: the two sides' cells and money, the local
// side's accept button, the shared confirm button, the money entry, the trade
// chat line and the inventory panel. The window only asks; the server's
// trade messages change what it shows.
#pragma once
#include <cstdint>
#include <string>

#include "app/items/EquipmentSlots.h"  // LocalTradeSide

// Screen places of a side's elements.
struct TradeSideLook {
    int panelLeft, panelTop, panelRight, panelBottom;
    int nameX, nameY;
    int cellY;  // cell i at x = 225 + 42 i
    int moneyX, moneyY;
    int moneyLeft, moneyTop, moneyRight, moneyBottom;
    int acceptLeft, acceptTop, acceptRight, acceptBottom;            // drawn
    int acceptHitLeft, acceptHitTop, acceptHitRight, acceptHitBottom;  // clicked
};
extern const TradeSideLook kTradeSideLooks[2];
inline constexpr int TradeCellX(int cell) { return 225 + 42 * cell; }
inline constexpr int kTradeConfirmLeft = 375, kTradeConfirmTop = 381, kTradeConfirmRight = 456,
                     kTradeConfirmBottom = 407;
inline constexpr int kTradeChatX = 25, kTradeChatY = 565, kTradeChatWidth = 55;
inline constexpr int kTradeMoneyWidth = 10;  // characters the money field holds
inline constexpr int kSplitMenu = 41;
// How long a sent cancel waits for the server before the window leaves by itself.
inline constexpr uint32_t kTradeCancelWaitMs = 5000;

// One of the user rows 0..399 has the nickname and stands in the local player's zone.
bool IsPlayerInMyZone(const char* nickname);

// Dropping an inventory item or a card-box card on a cell of the local side.
void OfferItemInTrade(int cell, int page, int slot);
void PutCardIntoTrade(int cell, int cardSlot);

// The typed money as an amount: false for a text that is not all digits. An
// empty text is 0; a text longer than the field gives an amount above the
// field's largest, which the entry rewrites to what the player holds.
bool ParseTradeMoney(const std::string& text, int64_t& amount);

// " side=S offers=M0,M1 goods=side:cell:item,... flags=A0A1C0C1": the script
// probe's view of the trade (both money offers, the items put up, accepted
// and confirmed).
std::string TradeProbeText();

void UpdateTradeScreen();
void DrawTradeScreen();

// The screen of state 25 and the trade request menu (29).
void InstallTradeWindow();
