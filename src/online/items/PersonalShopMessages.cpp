/*
 * Applies the server's personal-shop messages to the shared shop state and moves the game between
 * the zone and the shop screen. HandlePersonalShopMessage reads a sub byte and picks a handler,
 * which reads its fields first and then writes to ThePersonalShop(), g_PersonalShopListing or the
 * local user. An owner that ReadOwner refuses, or a listed place outside the inventory or card
 * box, throws; an unknown stall or shop slot is merely ignored. Whether the owner is the local
 * user decides what is changed and, in some messages, which fields follow.
 */
#include "online/items/PersonalShopMessages.h"

#include <string>

#include "core/GameState.h"
#include "items/ItemRecords.h"
#include "items/PersonalShop.h"
#include "items/QuestRequests.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "online/items/ItemScreenRequests.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kStallVisitQuestEvent = 34;
constexpr uint8_t kBuyRefused = 255;


void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

void Box(const char* key, const char* utf8) { ShowMessageBox(TextTable::GetInstance()->GetText(key, utf8)); }

PersonalShop& Shop() { return ThePersonalShop(); }

// In StallEntered, ItemListed and CardListed this also decides how many bytes are read, so
// g_localUserIndex has to be right before they are parsed.
bool IsLocal(int user) { return user == g_localUserIndex; }

// An owner or seller read from the message: a user row that can own a stall.
int ReadOwner(PayloadReader& in) {
    const uint16_t owner = GetU16(in);
    Check(owner < kStallOwnerLimit);
    return owner;
}

void StallOpened(PayloadReader& in) {
    const int stall = GetU16(in);
    const int owner = ReadOwner(in);
    std::string name;
    GetStdString(in, name);
    if (!IsStallIndex(stall)) return;
    Stall& s = Shop().stalls[stall];
    s.ownerName = name;
    const User* row = FighterRow(owner);
    // Without a row for the owner the caption is built from an empty nickname, and the stall is
    // still set up.
    s.caption = OpenedStallCaption(row ? row->nickname : std::string());
    Shop().SetStandOwner(stall, owner);
    // The stall stays in preparation until sub 15 marks it open.
    s.state = kStallPreparing;
    if (!IsLocal(owner)) return;
    // Set before Enter, so that a state chosen by Enter is the one that stands.
    GAME_SUN = kStateZone;
    Shop().Enter(stall, true);
}

void StallInfo(PayloadReader& in) {
    const int stall = GetU16(in);
    const int owner = ReadOwner(in);
    std::string caption, name;
    GetStdString(in, caption);
    GetStdString(in, name);
    const uint8_t state = GetU8(in);
    if (!IsStallIndex(stall)) return;
    Stall& s = Shop().stalls[stall];
    s.caption = caption;
    s.ownerName = name;
    // Taken from the message as sent, whereas StallOpened starts a stall as preparing.
    s.state = state;
    Shop().SetStandOwner(stall, owner);
}

void StallEntered(PayloadReader& in) {
    const int stall = GetU16(in);
    const int owner = ReadOwner(in);
    const bool own = IsLocal(owner);
    // The earnings field is sent to the owner alone; reading it for a visitor would run past the
    // message.
    const uint64_t earnings = own ? GetU64(in) : 0;
    // a stall outside the market cannot be shown: the view request's time-out ends the wait
    if (!IsStallIndex(stall)) return;
    // Follows the stall test, so a visit to an unknown stall raises no quest event.
    if (own) {
        Shop().earnings = static_cast<int64_t>(earnings);
    } else {
        OnQuestEvent(kStallVisitQuestEvent);
    }
    Shop().Enter(stall, own);
}

void ItemListed(PayloadReader& in) {
    const int slot = GetU8(in);
    Item item;
    GetItemInstance(in, item);
    const int64_t price = static_cast<int64_t>(GetU64(in));
    const int owner = ReadOwner(in);
    int page = kNoListedSource, place = kNoListedSource;
    // The seller's copy of the message ends with the page and slot the item came from. They are
    // read and checked before anything is stored, so a bad place leaves the shop as it was.
    if (IsLocal(owner)) {
        page = GetU8(in);
        place = GetU8(in);
        Check(page < kInventoryPages && place < kInventoryPageSize);
    }
    if (!IsShopSlot(slot)) return;
    PersonalShop& shop = Shop();
    shop.slotItems[slot].CopyFrom(item);
    shop.slotPrices[slot] = price;
    if (!IsLocal(owner)) return;
    // Ties the shop slot to the seller's own inventory cell. For other viewers the listing table
    // is left alone.
    g_PersonalShopListing.itemPage[slot] = static_cast<int16_t>(page);
    g_PersonalShopListing.itemSlot[slot] = static_cast<int16_t>(place);
}

void CardListed(PayloadReader& in) {
    const int slot = GetU8(in);
    Card card;
    GetCardRecord(in, card);
    const int64_t price = static_cast<int64_t>(GetU64(in));
    const int owner = ReadOwner(in);
    int cardSlot = kNoListedSource;
    if (IsLocal(owner)) {
        // A card's source is one byte, as the card box has no pages.
        cardSlot = GetU8(in);
        Check(cardSlot < kCardSlotCount);
    }
    if (!IsShopSlot(slot)) return;
    PersonalShop& shop = Shop();
    shop.slotCards[slot].CopyFrom(card);
    // Items and cards share slotPrices, so a shop slot has one price whichever kind it holds.
    shop.slotPrices[slot] = price;
    if (IsLocal(owner)) g_PersonalShopListing.card[slot] = static_cast<int16_t>(cardSlot);
}

void StallClosed(PayloadReader& in) {
    const int stall = GetU16(in);
    // Compared with the local index and not used to reach a row, so it is read without ReadOwner's
    // limit.
    const int owner = GetU16(in);
    if (!IsStallIndex(stall)) return;
    Shop().SetStandOwner(stall, -1);
    if (IsLocal(owner)) Shop().ownStall = -1;
    // Sends back to the zone whoever is viewing this stall, owner or visitor.
    if (stall == Shop().viewedStall) GAME_SUN = kStateZone;
}

// The answer carries no fields: what was registered is taken from the shop's current selection,
// which must be unchanged since the request. The screen is restored first, so it returns even when
// the local row is missing.
void RegistrationAccepted() {
    GAME_SUN = kStatePersonalShop;
    PersonalShop& shop = Shop();
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    const Item* item = nullptr;
    const Card* card = nullptr;
    // A selection outside the inventory leaves item null, and likewise card below;
    // CommitRegistration is given both pointers.
    if (shop.selectedPage >= 0 && shop.selectedPage < kInventoryPages && shop.selectedItemSlot >= 0 &&
        shop.selectedItemSlot < kInventoryPageSize)
        item = &me->inventory[shop.selectedPage][shop.selectedItemSlot];
    if (shop.selectedCardSlot >= 0 && shop.selectedCardSlot < kCardSlotCount) card = &me->cards[shop.selectedCardSlot];
    shop.CommitRegistration(item, card);
}

void SlotSold(PayloadReader& in) {
    const int stall = GetU16(in);
    const int slot = GetU8(in);
    const int seller = ReadOwner(in);
    if (!IsShopSlot(slot)) return;
    PersonalShop& shop = Shop();
    if (IsStallIndex(stall) && stall == shop.viewedStall) {
        shop.MarkSlotSold(slot, seller);
        // Ends the fade only; another screen the player has reached meanwhile is kept.
        if (GAME_SUN == kStateFade) GAME_SUN = kStatePersonalShop;
    }
    // Does not depend on the viewed stall, so the seller's slot is marked while he is elsewhere
    // too.
    if (IsLocal(seller)) shop.MarkSlotSold(slot, seller);
}

void Collected(PayloadReader& in) {
    const uint64_t earnings = GetU64(in);
    const uint64_t money = GetU64(in);
    // Both values are new totals, not amounts to add: if money is 1000 and the message says 1500,
    // it becomes 1500.
    Shop().earnings = static_cast<int64_t>(earnings);
    if (User* me = FighterRow(g_localUserIndex)) me->money = static_cast<int64_t>(money);
    GAME_SUN = kStatePersonalShop;
}

void CaptionChanged(PayloadReader& in) {
    const int stall = GetI16(in);
    std::string caption;
    GetStdString(in, caption);
    if (IsStallIndex(stall)) Shop().stalls[stall].caption = caption;
    // Cleared even when the stall is unknown, so the wait for a title ends with the answer either
    // way.
    Shop().titleWait = false;
}

void StallOpenForBusiness(PayloadReader& in) {
    const int stall = GetU16(in);
    if (!IsStallIndex(stall)) return;
    Shop().stalls[stall].state = kStallOpen;
    // The owner leaves the shop screen once the stall opens; for other players just the stall's
    // state changes.
    if (stall == Shop().ownStall) GAME_SUN = kStateZone;
}

}  // namespace

void HandlePersonalShopMessage(PayloadReader& in) {
    switch (GetU8(in)) {
    case 0:
        GAME_SUN = kStateZone;
        Box("_TEXT_NOT_OPEN_MYSHOP__", "상점을 개설할수 없습니다");
        break;
    case 1: StallOpened(in); break;
    case 2: StallInfo(in); break;
    case 3: StallEntered(in); break;
    case 4: ItemListed(in); break;
    case 5: CardListed(in); break;
    // Updates the earnings without a change of screen, unlike sub 13.
    case 6: Shop().earnings = static_cast<int64_t>(GetU64(in)); break;
    case 7: StallClosed(in); break;
    case 8:
        Box("_TEXT_NO_IN_MYSHOP__", "상점에 입장할수 없습니다");
        GAME_SUN = kStateZone;
        break;
    case 9: RegistrationAccepted(); break;
    case 10:
        GAME_SUN = kStatePersonalShop;
        Box("_TEXT_NO_ADDITEM_MYSHOP__", "등록할수 없는 물품입니다");
        break;
    case 11: SlotSold(in); break;
    case 12:
        // Set before the result is read, so the buyer returns to the shop whether or not the
        // purchase went through; a value other than 255 shows no box.
        GAME_SUN = kStatePersonalShop;
        if (GetU8(in) == kBuyRefused) Box("_TEXT_NO_BUYITEM_MYSHOP__", "구매를 하지 못했습니다");
        break;
    case 13: Collected(in); break;
    case 14: CaptionChanged(in); break;
    case 15: StallOpenForBusiness(in); break;
    default: break;
    }
}

// Ends the wait for a stall whose entry was not answered. It has to be called repeatedly while
// waiting, as no message triggers it.
void UpdatePersonalShopWait() { ThePersonalShop().CheckEnterTimeout(); }
