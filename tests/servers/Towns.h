// Travel between the villages and Pago's work, as a game server answers them,
// built field by field from the message tables: the zone-change request (106)
// and its result (111), a user's move to another zone (42 sub 1), the use of
// an inventory item (36 sub 1) with the silent slot update (73 sub 13) that
// tells what is left, and the item mix, enchant and unbind requests (74 subs
// 5 to 8) with their results (77).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "servers/Items.h"
#include "servers/Village.h"

namespace wire {

inline constexpr int32_t kReturnScroll = 270, kReturnScrollB = 20034;

// Type 111: the zone change's result (1: enter the target).
Bytes ZoneChangeResult(uint8_t code);
// Type 42 sub 1: a user left one zone for another.
Bytes UserMoved(int16_t user, int16_t from, int16_t to);
// Type 73 sub 13: what an inventory place holds now (an empty record: nothing).
Bytes ItemSlotUpdate(int16_t page, int16_t slot, const ItemRecord& item);

// The requests as a client sends them (type byte first).
Bytes ZoneChangeRequest(uint8_t kind, int32_t zone);             // 106
Bytes InventoryItemUseRequest(uint16_t page, uint16_t slot);     // 36 sub 1
// 74 sub 5: five places (page, slot): the three items, the mix stone and the
// 100% item (0xFFFF, 0xFFFF: none).
Bytes ItemMixRequest(const std::vector<std::pair<uint16_t, uint16_t>>& places);
// 74 subs 7 (enchant an item) and 8 (unbind): the item's place, the stone's or token's.
Bytes ItemWorkRequest(uint8_t sub, uint16_t page, uint16_t slot, uint16_t page1, uint16_t slot1);

struct ZoneChange {
    uint8_t kind = 0;
    int32_t zone = -1;
};
// Request 106's fields; nothing when it is not one.
std::optional<ZoneChange> ReadZoneChange(const Bytes& request);
// Request 36 sub 1's place; nothing when it is not one.
std::optional<std::pair<uint16_t, uint16_t>> ReadInventoryItemUse(const Bytes& request);

// The answer to a return scroll's use (request 36 sub 1 on a place holding
// item 270 or 20034): one is used up and the place's update tells what is
// left. Nothing for any other request or item.
std::optional<std::vector<Bytes>> UseReturnScroll(ItemKeeper& keeper, const Bytes& request);

// Pago's answers to requests 74 subs 5 to 8, on the keeper's inventory and
// money: the item mix (three equal mixable items and a fitting mix stone), the
// enchant of an item (a striking stone or a magic powder, while the item has
// enchants left) and the unbind (a token); each uses up its stone or token,
// whose place's update comes before the result (an update after it would
// empty the result's box). A card enchant (sub 6) and any request whose
// inputs do not hold are refused (77 code 2), too little money is code 3.
// Nothing for any other request.
std::optional<std::vector<Bytes>> PagoAnswer(ItemKeeper& keeper, const Bytes& request);

// What these servers know of mixable goods: the Dark Wood glove, grade 1.
inline constexpr int32_t kDarkWoodGlove = 9001;
inline constexpr uint32_t kGradeOneMixFee = 600, kGradeOneEnchantFee = 600;

}  // namespace wire
