/*
 * Tracks how long items, item groups and skills must wait before their next use. CooldownManager
 * turns an item or skill into a key and leaves the timing to CooldownTable, which stores a start
 * time and a duration per key. Init fills the item groups and must run again after ClearAll, which
 * empties them; without it, items are timed only singly.
 */
#include "items/Cooldown.h"

#include "items/Item.h"
#include "platform/Clock.h"

// Readiness is the elapsed time against the duration, so a timer that spans
// the wrap of the clock still runs out.
int CooldownTable::Start(int32_t key, uint32_t duration) {
    // A running timer is refused, not restarted, so repeated attempts cannot lengthen the wait.
    if (!IsReady(key)) return -1;
    Entry& e = entries_[key];
    e.start = timeGetTime();
    e.duration = duration;
    return 0;
}

bool CooldownTable::IsReady(int32_t key) {
    const Entry& e = entries_[key];
    // a key never started has no duration
    return timeGetTime() - e.start >= e.duration;
}

int CooldownTable::GetPercentRemaining(int32_t key) {
    const Entry& e = entries_[key];
    const uint32_t elapsed = timeGetTime() - e.start;
    if (e.duration == 0 || elapsed >= e.duration) return 0;
    // The 64-bit product cannot overflow for long waits. With 1000 of 3000 ms elapsed, 100 - 33
    // gives 67; a running timer shows at least 1.
    return static_cast<int>(100 - static_cast<uint64_t>(elapsed) * 100 / e.duration);
}

int CooldownTable::Clear() {
    entries_.clear();
    return 0;
}

int CooldownManager::Init() {
    for (int32_t item : {0, 1, 4, 5, 139, 141, 1006, 1007, 1010, 1011, 5071, 5072, 5075, 5076}) itemGroups_[item] = 1;
    for (int32_t item : {2, 3, 1008, 1009, 5073, 5074}) itemGroups_[item] = 2;
    for (int32_t item : {2101, 2102}) itemGroups_[item] = 3;
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        for (int slot = 0; slot < 5; ++slot) skillDurations_[type * 100 + slot] = 0;
    return 0;
}

int32_t CooldownManager::GroupOf(int32_t itemIndex) const {
    auto it = itemGroups_.find(itemIndex);
    return it == itemGroups_.end() ? 0 : it->second;
}

int CooldownManager::StartItem(const Item* item) {
    if (!item) return -1;
    const int32_t index = item->GetIndex();
    const auto delay = static_cast<uint32_t>(item->GetUseDelay());
    const int32_t group = GroupOf(index);
    // The group is tried first and blocks its other members: starting item 0 makes item 1 wait
    // too, as both are in group 1.
    if (group > 0 && groups_.Start(group, delay) != 0) return -1;
    return items_.Start(index, delay);
}

int CooldownManager::GetItemPercent(int32_t itemIndex) {
    const int32_t group = GroupOf(itemIndex);
    // A grouped item shows the group's wait, even when another member started it.
    return group > 0 ? groups_.GetPercentRemaining(group) : items_.GetPercentRemaining(itemIndex);
}

int CooldownManager::StartSkill(int8_t fighterType, int slot) {
    const int32_t key = slot + fighterType * 100;
    auto it = skillDurations_.find(key);
    // A duration of 0 leaves the skill ready at once.
    return skills_.Start(key, it == skillDurations_.end() ? 0 : it->second);
}

int CooldownManager::GetSkillPercent(int8_t fighterType, int slot) {
    return skills_.GetPercentRemaining(slot + fighterType * 100);
}

int CooldownManager::ClearAll() {
    itemGroups_.clear();
    items_.Clear();
    groups_.Clear();
    skills_.Clear();
    return 0;
}


namespace {
CooldownManager* g_lentCooldowns = nullptr;
}  // namespace

// A lent manager takes precedence until null is lent; it is not owned and must outlive the loan.
CooldownManager* GameCooldowns() { return g_lentCooldowns ? g_lentCooldowns : GameData::Instance()->GetCooldownManager(); }
void LendCooldowns(CooldownManager* cooldowns) { g_lentCooldowns = cooldowns; }
