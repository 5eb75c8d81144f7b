/*
 * Applies the game server's bank and sort answers to the bank store and to the local user's
 * inventory, cards and money. The first byte of a message selects the reader, and the two list
 * readers for bank items and bank cards serve both handlers. Records are read into temporaries and
 * copied to the stores afterwards, and a slot number beyond the stores raises
 * InvalidPacketException through Check.
 */
#include "online/items/BankMessages.h"

#include <vector>

#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/ItemRecords.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "online/items/ItemScreenRequests.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kEntriesPerList = 11;
constexpr int kLackMoneyFrames = 50;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

// Throws when the local user has no row, so callers can use the result without a null test.
User& Me() {
    User* me = FighterRow(g_localUserIndex);
    Check(me != nullptr);
    return *me;
}

// Reads a whole entry list before anything is stored, so a list cut short
// changes nothing.
template <class Record, int N, class Reader>
void ReadEntries(PayloadReader& in, int count, Record (&store)[N], Reader read) {
    struct Entry {
        int index;
        Record record;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const uint8_t index = GetU8(in);
        // Only the index byte has been consumed here. Reading a record as well would take the
        // bytes of the next entry.
        if (index >= N) continue;
        entries.push_back({index, Record()});
        read(in, entries.back().record);
    }
    // Entries are copied in the order they arrived, so when an index occurs twice the later record
    // stays.
    for (const Entry& e : entries) store[e.index].CopyFrom(e.record);
}

void BankItems(PayloadReader& in) { ReadEntries(in, kEntriesPerList, g_BankStore.items, GetItemInstance); }
void BankCards(PayloadReader& in) { ReadEntries(in, kEntriesPerList, g_BankStore.cards, GetCardRecord); }

// Code 3: both records always travel; they are stored when every number is 0
// or more and names a slot of the stores.
void ItemMoved(PayloadReader& in) {
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    const int16_t bankPage = GetI16(in);
    const int16_t bankSlot = GetI16(in);
    Item inventoryItem, bankItem;
    GetItemInstance(in, inventoryItem);
    GetItemInstance(in, bankItem);
    // Both records have been read by now, so a negative number drops the move but still consumes
    // the whole message.
    if (page < 0 || slot < 0 || bankPage < 0 || bankSlot < 0) return;
    // The combined index must stay below kBankItemSlots, so only bank page 0 passes: page 1, slot
    // 0 already equals the limit and is refused.
    const int bankIndex = bankPage * kBankItemSlots + bankSlot;
    Check(page < kInventoryPages && slot < kInventoryPageSize && bankIndex < kBankItemSlots);
    Me().inventory[page][slot].CopyFrom(inventoryItem);
    g_BankStore.items[bankIndex].CopyFrom(bankItem);
}

void StoreCard(Card& slot, const Card& card) {
    slot.CopyFrom(card);
    // A card of the empty kind may still carry other values; the reset clears them from the slot.
    if (slot.GetKind() == kCardEmpty) slot.Reset();
}

// Code 4: a negative number ends the message before the records.
void CardMoved(PayloadReader& in) {
    const int16_t cardSlot = GetI16(in);
    const int16_t bankSlot = GetI16(in);
    if (cardSlot < 0 || bankSlot < 0) return;
    // Checked before the records are read, so a refused move touches neither the card box nor the
    // bank.
    Check(cardSlot < kCardSlotCount && bankSlot < kBankCardSlots);
    Card boxCard, bankCard;
    GetCardRecord(in, boxCard);
    GetCardRecord(in, bankCard);
    StoreCard(Me().cards[cardSlot], boxCard);
    StoreCard(g_BankStore.cards[bankSlot], bankCard);
}

void SortedPage(PayloadReader& in) {
    // Kept unsigned, so a page sent as -1 becomes a huge number and fails the single upper limit
    // below.
    const uint32_t page = GetU32(in);
    // the server sends pages 0..4 only; any other would write past the inventory
    Check(page < static_cast<uint32_t>(kInventoryPages));
    User& me = Me();
    ReadEntries(in, kInventoryPageSize, me.inventory[page], GetItemInstance);
    me.money = static_cast<int64_t>(GetU64(in));
    g_QuickSlotBar.Clear();
}

void SortedCards(PayloadReader& in) {
    Card cards[kCardSlotCount];
    // No index bytes here: the cards arrive for all slots in order, and they and the money are
    // read before the user is changed.
    for (Card& c : cards) GetCardRecord(in, c);
    const uint64_t money = GetU64(in);
    User& me = Me();
    for (int i = 0; i < kCardSlotCount; ++i) me.cards[i].CopyFrom(cards[i]);
    me.money = static_cast<int64_t>(money);
}

}  // namespace

void HandleBankMessage(PayloadReader& in) {
    switch (GetU8(in)) {
    case 1: BankItems(in); break;
    case 2: BankCards(in); break;
    case 3: ItemMoved(in); break;
    case 4: CardMoved(in); break;
    case 5: g_BankStore.contentsReady = 1; break;
    default: break;
    }
}

void HandleSortResult(PayloadReader& in) {
    // even a sort answer cut short gives the screen back
    EndItemRequestWait();
    switch (GetU8(in)) {
    case 0:
        ShowSystemMessage(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_LACK_TUBO__", "투보가 부족합니다"),
                          kLackMoneyFrames);
        break;
    case 1: SortedPage(in); break;
    case 2: SortedCards(in); break;
    case 3: BankItems(in); break;
    case 4: BankCards(in); break;
    default: break;
    }
}
