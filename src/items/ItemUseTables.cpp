/*
 * Answers questions about item indexes from number ranges written into the code, without looking
 * up an item or any shared state.
 */
#include "items/ItemUseTables.h"

namespace {
bool InRange(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }
}  // namespace

bool GetRecoveryItemAmounts(int32_t itemIndex, int32_t& hp, int32_t& ki, bool& group) {
    hp = ki = 0;
    group = false;
    if (itemIndex == 139 || itemIndex == 141) {
        hp = 3013;
        return true;
    }
    // three series of six: HP, HP for the group, KI, KI for the group, both, both for the group
    struct Series {
        int32_t first, hp, ki;
    };
    // Each row holds the first index of a series and the amounts shared by its six potions.
    static constexpr Series kSeries[] = {{0, 3000, 100}, {1006, 10000, 200}, {5071, 30000, 300}};
    for (const Series& s : kSeries) {
        if (!InRange(itemIndex, s.first, s.first + 5)) continue;
        // The offset picks the potion: n / 2 chooses HP, KI or both, and an odd n adds the group.
        // Index 1009 gives n = 3, so hp 0, ki 200, group true.
        const int32_t n = itemIndex - s.first;
        hp = n / 2 == 1 ? 0 : s.hp;
        ki = n / 2 == 0 ? 0 : s.ki;
        group = n % 2 == 1;
        return true;
    }
    return false;
}

bool IsDirectUseCashItem(int32_t itemIndex) {
    return InRange(itemIndex, 1014, 1018) || InRange(itemIndex, 1631, 1633) || InRange(itemIndex, 5042, 5067) ||
           InRange(itemIndex, 20007, 20010) || itemIndex == 20015 || InRange(itemIndex, 20020, 20022) ||
           InRange(itemIndex, 20152, 20174) || InRange(itemIndex, 20210, 20212);
}
