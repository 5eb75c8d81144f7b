/*
 * Keeps the client's copy of a two-sided trade in g_Trade, with the functions that change and
 * query it. Changes to a cell or to the money end in Changed, which withdraws the flags of both
 * sides, so both have to accept the new offer again. The queries check the side they are given,
 * while the changing functions index with it directly.
 */
#include "items/TradeState.h"

#include <cstring>

#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"

TradeWindow g_Trade;

void TradeSide::EmptyCell(int cell) {
    items[cell].Reset();
    cards[cell].SetKind(kCardEmpty);
    itemPages[cell] = itemSlots[cell] = cardSlots[cell] = -1;
}

// The constructor relies on this for the page and slot arrays, which have no initial values of
// their own.
void TradeSide::Empty() {
    for (int cell = 0; cell < kTradeCells; ++cell) EmptyCell(cell);
    money = 0;
    accepted = confirmed = false;
}

int TradeSideOf(const char* nickname) {
    // an empty name is no side: both names are empty outside a trade
    if (!nickname || !*nickname) return -1;
    for (int side = 0; side < kTradeSides; ++side)
        if (std::strcmp(g_Trade.sideNames[side], nickname) == 0) return side;
    return -1;
}

void EmptyTradeSides() {
    for (TradeSide& s : g_Trade.sides) s.Empty();
    g_Trade.moneyEntry = false;
}

// The names, lastSentMoney and the cancel fields of g_Trade keep their values.
void ClearTradeSlots() {
    EmptyTradeSides();
    if (g_pUiState) g_pUiState->tradeCommandReady = 1;
    CloseAllMenus();
    ClearTextInput();
}

void ResetTradeConfirmFlags() {
    for (TradeSide& s : g_Trade.sides) s.accepted = s.confirmed = false;
}

bool IsOfferedByTradeSide(int side, int page, int slot) {
    if (!IsTradeSide(side)) return false;
    const TradeSide& s = g_Trade.sides[side];
    // Empty cells hold -1 for page and slot, so without the tests for 0 or more a query for -1, -1
    // would match them.
    for (int cell = 0; cell < kTradeCells; ++cell)
        if (s.itemPages[cell] == page && s.itemSlots[cell] == slot && page >= 0 && slot >= 0) return true;
    return false;
}

bool IsCardOfferedByTradeSide(int side, int cardSlot) {
    if (!IsTradeSide(side) || cardSlot < 0) return false;
    for (int16_t c : g_Trade.sides[side].cardSlots)
        if (c == cardSlot) return true;
    return false;
}

bool HasTradeCard(int side) {
    if (!IsTradeSide(side)) return false;
    for (const Card& c : g_Trade.sides[side].cards)
        if (!c.IsEmpty()) return true;
    return false;
}

namespace {
void Changed(uint32_t now) {
    ResetTradeConfirmFlags();
    g_Trade.lastChangeTime = now;
}
}  // namespace

void PutTradeItem(int side, int cell, int16_t page, int16_t slot, const Item& item, uint32_t now) {
    TradeSide& s = g_Trade.sides[side];
    s.items[cell].CopyFrom(item);
    s.itemPages[cell] = page;
    s.itemSlots[cell] = slot;
    // A cell holds an item or a card, not both, so the card half is emptied along with its slot.
    // PutTradeCard does the reverse.
    s.cardSlots[cell] = -1;
    s.cards[cell].SetKind(kCardEmpty);
    Changed(now);
}

void PutTradeCard(int side, int cell, int16_t cardSlot, const Card& card, uint32_t now) {
    TradeSide& s = g_Trade.sides[side];
    s.cards[cell].CopyFrom(card);
    s.cardSlots[cell] = cardSlot;
    s.itemPages[cell] = s.itemSlots[cell] = -1;
    s.items[cell].Reset();
    Changed(now);
}

// Setting the amount already stored still clears the flags and stamps the time.
void SetTradeMoney(int side, int64_t amount, uint32_t now) {
    g_Trade.sides[side].money = amount;
    Changed(now);
}

void TakeBackTradeCell(int side, int cell, uint32_t now) {
    g_Trade.sides[side].EmptyCell(cell);
    Changed(now);
}

// The flag is set before the test, so the call for the second side to accept returns true. The
// confirmed flags and lastChangeTime stay untouched.
bool AcceptTradeSide(int side) {
    g_Trade.sides[side].accepted = true;
    return g_Trade.sides[0].accepted && g_Trade.sides[1].accepted;
}

void ConfirmTradeSide(int side) { g_Trade.sides[side].confirmed = true; }

bool AnyTradeSideConfirmed() { return g_Trade.sides[0].confirmed || g_Trade.sides[1].confirmed; }
