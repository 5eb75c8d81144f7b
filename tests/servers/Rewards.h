// The result screen's other rewards (type 58), beside the money of Rooms.h:
// sub 1 experience (u64 total, i16 amount), sub 2 a card (u8 success; i16
// box slot and the card record), sub 3 the plain prize, sub 4 an item (u8
// success; i16 value), subs 5 and 6 an item (i16 value); the item itself
// comes into the inventory by type 73 sub 11 (i16 page, i16 slot, the item),
// whose chat line names it.
#pragma once
#include <cstdint>

#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

Bytes RewardExperience(uint64_t total, int16_t amount);
Bytes RewardCard(int16_t boxSlot, const CardRecord& card);
Bytes RewardNone();
Bytes RewardItem(uint8_t kind, int16_t item);  // kinds 4, 5, 6
Bytes RewardItemStored(int16_t page, int16_t slot, const ItemRecord& item);

}  // namespace wire
