#include "items/ItemRequests.h"

#include <initializer_list>

#include "core/Hooks.h"
#include "items/ItemUseState.h"
#include "net/RequestType.h"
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
}  // namespace

bool SendUseItemRequest(int page, int slot, int32_t itemIndex) {
    if (IsAnyOf(itemIndex, {358, 282, 360, 20024})) CloseAllMenus();
    PayloadWriter w = Request(ToByte(RequestType::kItemUse));
    PutU8(w, 1);
    PutU16(w, static_cast<uint16_t>(page));
    PutU16(w, static_cast<uint16_t>(slot));
    return SendToGameServer(w);
}

bool SendUseItemRequest2(int page, int slot, int32_t itemIndex) {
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
