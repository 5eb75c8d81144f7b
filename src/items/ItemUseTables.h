// Fixed lists of item indexes that the item use asks about.
#pragma once
#include <cstdint>

// The HP and KI a recovery potion gives and whether it reaches the group as
// well; false (all 0) for other items.
bool GetRecoveryItemAmounts(int32_t itemIndex, int32_t& hp, int32_t& ki, bool& group);
// Cash items used at once, without a confirmation.
bool IsDirectUseCashItem(int32_t itemIndex);
