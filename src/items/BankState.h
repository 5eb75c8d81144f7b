// The player's bank as the game server keeps it: 66 items and 44 cards, asked
// for once a login and rewritten by the server's answers. Every change is a
// request (message 117); only moves inside the bank are shown before the
// answer comes.
#pragma once
#include <cstdint>
#include <string>

#include "items/Card.h"
#include "items/Item.h"

inline constexpr int kBankItemSlots = 66;
inline constexpr int kBankCardSlots = 44;

// The sub-commands of message 117.
enum BankRequest : uint8_t {
    kBankContents = 1,
    kBankDepositItem = 2,
    kBankDepositCard = 3,
    kBankWithdrawItem = 4,
    kBankWithdrawCard = 5,
    kBankMoveItem = 6,
    kBankMoveCard = 7,
};

struct Bank {
    uint8_t requested = 0;  // the contents were asked for in this login
    std::string expiryText;  // the end of the latest bank key; empty when none
    Item items[kBankItemSlots];
    Card cards[kBankCardSlots];
    uint8_t itemDrag = 0;
    uint8_t cardDrag = 0;
    uint8_t contentsReady = 0;  // the slots take input only once the transfer ended
    // Keeps RequestContentsOnce from asking while set (the owner of a login
    // step that must not be disturbed sets it).
    bool holdContentsRequest = false;

    // Not requested, every slot empty (a new channel session).
    void Clear();
    bool HasItem(int32_t itemIndex) const;
    // Asks for the contents unless asked already or held back.
    void RequestContentsOnce();

    // Message 117 with the sub-command alone; with four or two 16-bit values.
    static bool SendRequest(int sub);
    static bool RequestItemMove(int sub, int pageA, int slotA, int pageB, int slotB);
    static bool RequestCardMove(int sub, int indexA, int indexB);
};
extern Bank g_BankStore;

// Items 8295..8298, 20011, 20228 and 20229.
bool IsBankKey(int32_t itemIndex);

