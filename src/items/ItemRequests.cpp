/*
 * Builds the request messages for item use, equipment, buffs and personal shops and hands them to
 * the game-server connection. Some requests send and return at once; others go through
 * SendAndWaitForAnswer, which saves the current screen state and sets GAME_SUN to kStateFade.
 * UpdateItemRequestWait must then run regularly to notice an answer or restore the saved screen
 * after the time-out. Viewing a stall also fades the screen, but keeps its wait in the
 * PersonalShop object instead.
 */
#include "items/ItemRequests.h"

#include <initializer_list>

#include "core/GameState.h"
#include "core/Hooks.h"
#include "items/ItemUseState.h"
#include "items/PersonalShop.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "platform/Clock.h"
#include "ui/PopupMenu.h"
#include "net/Send.h"

namespace {
bool IsAnyOf(int32_t item, std::initializer_list<int32_t> items) {
    for (int32_t i : items)
        if (i == item) return true;
    return false;
}

PayloadWriter Request(uint8_t type) {
    PayloadWriter w;
    PutU8(w, type);
    return w;
}

// The personal shop requests share one message type; the second byte says which action is meant.
PayloadWriter StallRequest(uint8_t sub) {
    PayloadWriter w = Request(ToByte(RequestType::kPersonalShop));
    PutU8(w, sub);
    return w;
}

// These three belong together: g_waitState and g_waitStart mean something only while g_waiting is
// true.
bool g_waiting = false;
int g_waitState = 0;
uint32_t g_waitStart = 0;
}  // namespace

bool SendInventoryItemUse(int page, int slot, int32_t itemIndex) {
    // The menus close before the message is built, so they close even when the send then fails.
    // The item index serves this test alone; the server gets the page and slot.
    if (IsAnyOf(itemIndex, {358, 282, 360, 20024})) CloseAllMenus();
    PayloadWriter w = Request(ToByte(RequestType::kItemUse));
    PutU8(w, 1);
    PutU16(w, static_cast<uint16_t>(page));
    PutU16(w, static_cast<uint16_t>(slot));
    return SendToGameServer(w);
}

bool SendConfirmedItemUse(int page, int slot, int32_t itemIndex) {
    // Same list as for the plain use request, plus item 20036.
    if (IsAnyOf(itemIndex, {358, 282, 360, 20024, 20036})) CloseAllMenus();
    PayloadWriter w = Request(ToByte(RequestType::kConfirmedItemUse));
    PutU16(w, static_cast<uint16_t>(page));
    PutU16(w, static_cast<uint16_t>(slot));
    return SendToGameServer(w);
}

bool SendEquipmentRequest(int kind, int page, int slot, int character, int32_t hp) {
    PayloadWriter w = Request(ToByte(RequestType::kEquipment));
    PutU8(w, 1);
    PutU16(w, static_cast<uint16_t>(kind));
    PutU16(w, static_cast<uint16_t>(page));
    PutU16(w, static_cast<uint16_t>(slot));
    PutU8(w, static_cast<uint8_t>(character));
    PutU32(w, static_cast<uint32_t>(hp));
    if (kind == kEquipKindMobile) {
        // Getting off the mobile passes -1, which is sent as 65535 but kept here as -1.
        g_MobileItemPage = static_cast<int16_t>(page);
        g_MobileItemSlot = static_cast<int16_t>(slot);
    }
    return SendToGameServer(w);
}

bool SendTimedItemState(int state) {
    PayloadWriter w = Request(ToByte(RequestType::kTimedItemState));
    PutU8(w, static_cast<uint8_t>(state));
    return SendToGameServer(w);
}

bool SendFishingState(int state) {
    PayloadWriter w = Request(ToByte(RequestType::kFishingState));
    PutU8(w, static_cast<uint8_t>(state));
    return SendToGameServer(w);
}

bool SendBuffRemove(int32_t buffIndex) {
    // Refused here because the cast below would turn -1 into 4294967295.
    if (buffIndex < 0) return false;
    PayloadWriter w = Request(ToByte(RequestType::kBuffRemove));
    PutU8(w, 1);
    PutU32(w, static_cast<uint32_t>(buffIndex));
    return SendToGameServer(w);
}

bool SendOpenPersonalShop(int position) {
    PayloadWriter w = Request(ToByte(RequestType::kPersonalShop));
    PutU8(w, 1);
    PutU16(w, static_cast<uint16_t>(position));
    return SendToGameServer(w);
}

bool SendStallView(int stall) {
    PayloadWriter w = StallRequest(2);
    PutU16(w, static_cast<uint16_t>(stall));
    // The shop and the screen change only after the message has left, so a failed send keeps the
    // player where they are. The entering flag and its time run this wait; g_waiting is not
    // touched.
    if (!SendToGameServer(w)) return false;
    PersonalShop& shop = ThePersonalShop();
    shop.viewedStall = stall;
    shop.ClearSlots(false);
    shop.entering = true;
    shop.enteringTime = timeGetTime();
    GAME_SUN = kStateFade;
    return true;
}

bool SendStallClose(int stall) {
    PayloadWriter w = StallRequest(3);
    PutU16(w, static_cast<uint16_t>(stall));
    return SendAndWaitForAnswer(w);
}

bool SendStallRegister(int stall, int slot, int kind, int pageOrCardSlot, int itemSlot, int64_t price) {
    PayloadWriter w = StallRequest(4);
    PutU16(w, static_cast<uint16_t>(stall));
    PutU8(w, static_cast<uint8_t>(slot));
    PutU8(w, static_cast<uint8_t>(kind));
    PutU16(w, static_cast<uint16_t>(pageOrCardSlot));
    // A card has no second slot number, so its message is two bytes shorter and the price follows
    // directly. The reader has to go by the kind byte.
    if (kind == 0) PutU16(w, static_cast<uint16_t>(itemSlot));
    PutU64(w, static_cast<uint64_t>(price));
    return SendAndWaitForAnswer(w);
}

bool SendStallRemove(int stall, int slot) {
    PayloadWriter w = StallRequest(5);
    PutU16(w, static_cast<uint16_t>(stall));
    PutU8(w, static_cast<uint8_t>(slot));
    return SendToGameServer(w);
}

bool SendStallBuy(int stall, int slot, int owner) {
    PayloadWriter w = StallRequest(6);
    PutU16(w, static_cast<uint16_t>(stall));
    PutU8(w, static_cast<uint8_t>(slot));
    PutU16(w, static_cast<uint16_t>(owner));
    return SendAndWaitForAnswer(w);
}

bool SendStallCollect() { return SendAndWaitForAnswer(StallRequest(7)); }

bool SendStallCaption(int stall, const char* caption) {
    PayloadWriter w = StallRequest(8);
    PutU16(w, static_cast<uint16_t>(stall));
    PutString(w, caption);
    return SendToGameServer(w);
}

bool SendStallOpen(int stall) {
    PayloadWriter w = StallRequest(9);
    PutU16(w, static_cast<uint16_t>(stall));
    return SendToGameServer(w);
}

bool SendAndWaitForAnswer(const PayloadWriter& w) {
    // The state is read before it is replaced with kStateFade, since this is the screen a time-out
    // returns to.
    const int previous = GAME_SUN;
    if (!SendToGameServer(w)) return false;
    g_waiting = true;
    g_waitState = previous;
    g_waitStart = timeGetTime();
    GAME_SUN = kStateFade;
    return true;
}

void UpdateItemRequestWait() {
    if (!g_waiting) return;
    // an answer has set a screen
    if (GAME_SUN != kStateFade) {
        g_waiting = false;
        return;
    }
    // Unsigned subtraction stays right when the clock wraps: a start of 4294967000 and a present
    // time of 9704 give 10000, which ends the wait.
    if (timeGetTime() - g_waitStart < kItemReplyTimeoutMs) return;
    g_waiting = false;
    GAME_SUN = g_waitState;
}

bool ItemRequestWaiting() { return g_waiting; }

// For an answer that brings no screen of its own: the saved state is put back without waiting for
// the time-out.
void EndItemRequestWait() {
    if (!g_waiting) return;
    g_waiting = false;
    GAME_SUN = g_waitState;
}

// Clears the wait but leaves GAME_SUN as it is, so a faded screen is not restored here.
void ResetItemRequestWait() {
    g_waiting = false;
    g_waitState = 0;
    g_waitStart = 0;
}
