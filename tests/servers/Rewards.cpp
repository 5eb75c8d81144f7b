/*
 * Builds the reward messages field by field, the sub number after the type deciding which fields
 * follow.
 */
#include "servers/Rewards.h"

namespace wire {
namespace {
constexpr uint8_t kRewardPick = 58, kItemAcquired = 73, kItemGained = 11;
}  // namespace

Bytes RewardExperience(uint64_t total, int16_t amount) { return Writer().U8(kRewardPick).U8(1).U64(total).I16(amount); }

Bytes RewardCard(int16_t boxSlot, const CardRecord& card) {
    Writer w;
    w.U8(kRewardPick).U8(2).U8(1).I16(boxSlot);
    PutCard(w, card);
    return w;
}

Bytes RewardNone() { return Writer().U8(kRewardPick).U8(3); }

Bytes RewardItem(uint8_t kind, int16_t item) {
    Writer w;
    w.U8(kRewardPick).U8(kind);
    // Kind 4 alone has a success byte before the value; with the other kinds the item follows the
    // sub number directly.
    if (kind == 4) w.U8(1);
    w.I16(item);
    return w;
}

Bytes RewardItemStored(int16_t page, int16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(kItemAcquired).U8(kItemGained).I16(page).I16(slot);
    PutItem(w, item);
    return w;
}

}  // namespace wire
