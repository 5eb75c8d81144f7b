// The face-to-face trade with the game server: the trade requests (71 with a
// sub-command) and the server's trade message (74 with a sub-type), which
// carries the incoming request, the start, every change of either side, the
// flags, the final inventory changes and the refusals. Every side, cell,
// page, slot and card slot of a message is checked; a message naming one
// outside is dropped.
#pragma once
#include <cstdint>

class PayloadReader;

inline constexpr int kTradeRequestMenu = 29;
inline constexpr int kTradeQuestEvent = 86;

enum TradeCommand : uint8_t {
    kTradeAsk = 1,
    kTradeAgree = 2,
    kTradePutItem = 3,
    kTradePutCard = 4,
    kTradeMoney = 5,
    kTradeTakeBack = 6,
    kTradeCancel = 7,
    kTradeAccept = 8,
    kTradeConfirm = 9,
    kTradeChangeAfterConfirm = 10,
};

// Each returns whether the request left (offline nothing does).
bool SendTradeRequest(const char* nickname);
// The request menu's yes: the requester's trade is agreed to.
bool SendTradeAgree(const char* requester);
bool SendTradeItemOffer(int cell, int page, int slot, int side);
bool SendTradeCardOffer(int cell, int cardSlot, int side);
bool SendTradeMoneyOffer(int64_t amount, int side);
bool SendTradeSlotRemove(int cell, int side);
// Cancel (7) or a change attempted after a confirmation (10); the UI state's
// pending trade-request flag is cleared first.
bool SendTradeCommand(uint8_t command);
// Accept (8) or confirm (9) of a side.
bool SendTradeStep(uint8_t command, int side);
// The trade window's names for the same requests.
inline bool SendTradePutItem(int cell, int page, int slot, int side) {
    return SendTradeItemOffer(cell, page, slot, side);
}
inline bool SendTradePutCard(int cell, int cardSlot, int side) { return SendTradeCardOffer(cell, cardSlot, side); }
inline bool SendTradeMoney(int64_t amount, int side) { return SendTradeMoneyOffer(amount, side); }
inline bool SendTradeTakeBack(int cell, int side) { return SendTradeSlotRemove(cell, side); }
inline bool SendTradeSideCommand(uint8_t command, int side) { return SendTradeStep(command, side); }

// The start of a trade (after the side names are stored): both sides empty,
// the message box and the menus closed, the typed text cleared, "Trade.spr"
// as the screen sheet, the trade chat emptied, the current state kept for the
// way back, state 25 and the quest event of a trade.
void OpenTradeScreen();
// Every menu closes and request 71/7 goes out, once: a cancel already sent
// waits for the server's answer (false then).
bool CancelTrade();
// A user who logs out: when the nickname is a side of the running trade, it
// is cancelled.
void EndTradeWith(const char* nickname);
// Message 74/7, or a cancel the server left unanswered: the slots cleared,
// the menus closed and back to the state the trade came from.
void LeaveTradeScreen();

// Game message 74.
void HandleTradeMessage(PayloadReader& in);
