// The local player's cooldowns: after an item (or its cooldown group) is used
// it cannot be used again until its USE_DELAY has passed. Purely local; times
// are the millisecond clock, compared by unsigned difference.
#pragma once
#include <cstdint>
#include <map>

#include "core/GameData.h"

class Item;

class CooldownTable {
public:
    struct Entry {
        uint32_t start = 0;
        uint32_t duration = 0;
    };

    virtual ~CooldownTable() = default;
    // -1 while the key is not ready; else restarts it for the duration; 0.
    int Start(int32_t key, uint32_t duration);
    bool IsReady(int32_t key);
    // 0..100: how much of the duration is still to run.
    int GetPercentRemaining(int32_t key);
    int Clear();

private:
    std::map<int32_t, Entry> entries_;  // looking a key up creates it
};

class CooldownManager {
public:
    virtual ~CooldownManager() = default;
    // Fills the cooldown groups of the potions and pet items and the skill
    // durations (all 0); 0.
    int Init();
    // Starts the group's timer (when the item has a group), then the item's;
    // -1 when either was still running (a running item timer refuses after
    // the group's was started again). -1 for no item.
    int StartItem(const Item* item);
    // The group's percentage for an item with a group, else the item's own.
    int GetItemPercent(int32_t itemIndex);
    int StartSkill(int8_t fighterType, int slot);
    int GetSkillPercent(int8_t fighterType, int slot);
    // Forgets every timer and the groups (until Init runs again); 0.
    int ClearAll();

    // 0 for an item without a group.
    int32_t GroupOf(int32_t itemIndex) const;

private:
    CooldownTable items_;
    CooldownTable groups_;
    CooldownTable skills_;  // keyed by fighter type x 100 + slot
    std::map<int32_t, int32_t> itemGroups_;
    std::map<int32_t, uint32_t> skillDurations_;
};

// The registry's cooldowns (null until the start-up makes them).

// The cooldowns item code reaches: the registry's, or ones a test lends (null
// gives the registry's back).
CooldownManager* GameCooldowns();
void LendCooldowns(CooldownManager* cooldowns);
