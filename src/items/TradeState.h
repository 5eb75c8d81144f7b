// The running face-to-face trade: two sides, each with five cells that hold an
// inventory item (a whole stack) or a card-box card, an amount of money and the
// accept and confirm flags. The game server owns the trade; these are the
// client's copy of what it answered, plus the local money entry.
#pragma once
#include <cstddef>
#include <cstdint>

#include "items/Card.h"
#include "items/Item.h"

inline constexpr int kTradeSides = 2;
inline constexpr int kTradeCells = 5;
// The name buffers hold this many bytes with their terminator.
inline constexpr size_t kTradeNameSize = 52;

struct TradeSide {
    Item items[kTradeCells];
    Card cards[kTradeCells];
    int16_t itemPages[kTradeCells];
    int16_t itemSlots[kTradeCells];
    int16_t cardSlots[kTradeCells];
    int64_t money = 0;
    bool accepted = false;
    bool confirmed = false;

    TradeSide() { Empty(); }
    // Items reset, cards kind -1, pages, slots and card slots -1, money 0, flags off.
    void Empty();
    void EmptyCell(int cell);
    bool CellFilled(int cell) const { return !items[cell].IsEmpty() || !cards[cell].IsEmpty(); }
};

struct TradeWindow {
    char sideNames[kTradeSides][kTradeNameSize] = {};
    char requesterName[kTradeNameSize] = {};
    TradeSide sides[kTradeSides];
    uint32_t lastChangeTime = 0;  // of an offer or of the local money entry
    bool moneyEntry = false;
    int64_t lastSentMoney = 0;
    int previousState = 0;  // where the trade screen goes back to
    // the local cancel went out at this time and awaits the server's answer
    bool cancelSent = false;
    uint32_t cancelSentTime = 0;
};
extern TradeWindow g_Trade;

inline bool IsTradeSide(int side) { return side >= 0 && side < kTradeSides; }
inline bool IsTradeCell(int cell) { return cell >= 0 && cell < kTradeCells; }

// 0 or 1 for the side whose name is the nickname, -1 for neither.
int TradeSideOf(const char* nickname);

// Both sides empty, accepted, confirmed and the money entry off.
void EmptyTradeSides();
// The same, with every popup menu closed and the typed text cleared (the
// cancel and the completion: the state, screen sheet and chat stay).
void ClearTradeSlots();
void ResetTradeConfirmFlags();

bool IsOfferedByTradeSide(int side, int page, int slot);
bool IsCardOfferedByTradeSide(int side, int cardSlot);
bool HasTradeCard(int side);

// The server's changes of a cell or of a side's money: each clears every
// accept and confirm flag and stamps the change time. The caller checks side
// and cell.
void PutTradeItem(int side, int cell, int16_t page, int16_t slot, const Item& item, uint32_t now);
void PutTradeCard(int side, int cell, int16_t cardSlot, const Card& card, uint32_t now);
void SetTradeMoney(int side, int64_t amount, uint32_t now);
void TakeBackTradeCell(int side, int cell, uint32_t now);
// Sets the side's accepted flag; true when both sides have accepted now.
bool AcceptTradeSide(int side);
void ConfirmTradeSide(int side);
bool AnyTradeSideConfirmed();

