/*
 * Builds and sends the bank's requests and guards the one that asks for its contents. A request
 * starts with the message type and the sub-command, one byte each; the move requests then append
 * their positions as 16-bit values. Clear empties the slots and reopens the guard.
 */
#include "items/BankState.h"

#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"

Bank g_BankStore;

namespace {
PayloadWriter Request(int sub) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kBank));
    PutU8(w, static_cast<uint8_t>(sub));
    return w;
}
}  // namespace

void Bank::Clear() {
    requested = 0;
    for (Item& it : items) it.Reset();
    for (Card& c : cards) c.Reset();
}

bool Bank::HasItem(int32_t itemIndex) const {
    for (const Item& it : items)
        if (it.GetIndex() == itemIndex) return true;
    return false;
}

void Bank::RequestContentsOnce() {
    // A held call returns before the flag is set, so a later call can still ask once the hold is
    // lifted.
    if (requested || holdContentsRequest) return;
    requested = 1;
    SendRequest(kBankContents);
}

bool IsBankKey(int32_t itemIndex) {
    switch (itemIndex) {
    case 8295:
    case 8296:
    case 8297:
    case 8298:
    case 20011:
    case 20228:
    case 20229: return true;
    default: return false;
    }
}

bool Bank::SendRequest(int sub) { return SendToGameServer(Request(sub)); }

bool Bank::RequestItemMove(int sub, int pageA, int slotA, int pageB, int slotB) {
    PayloadWriter w = Request(sub);
    for (int v : {pageA, slotA, pageB, slotB}) PutU16(w, static_cast<uint16_t>(v));
    return SendToGameServer(w);
}

bool Bank::RequestCardMove(int sub, int indexA, int indexB) {
    PayloadWriter w = Request(sub);
    PutU16(w, static_cast<uint16_t>(indexA));
    PutU16(w, static_cast<uint16_t>(indexB));
    return SendToGameServer(w);
}
