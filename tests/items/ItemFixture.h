// Small definition tables for the item tests, lent to the item code in place
// of the registry's for the fixture's lifetime.
#pragma once
#include <string>

#include "items/BuffInfo.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"

// One "*ITEM_INFO" block of an index and further key lines ("*TYPE 5\n...").
inline std::string ItemRecord(int index, const std::string& keys = "") {
    return "*ITEM_INFO\n{\n*INDEX " + std::to_string(index) + "\n" + keys + "}\n";
}
inline std::string BuffRecord(int index, const std::string& keys = "") {
    return "*BUFF_INFO\n{\n*INDEX " + std::to_string(index) + "\n" + keys + "}\n";
}

struct LentTables {
    ItemInfoTable items;
    BuffInfoTable buffs;
    CooldownManager cooldowns;
    LentTables(const std::string& itemText, const std::string& buffText = "") {
        items.ReadText(itemText);
        buffs.ReadText(buffText);
        cooldowns.Init();
        LendItemTable(&items);
        LendBuffTable(&buffs);
        LendCooldowns(&cooldowns);
    }
    ~LentTables() {
        LendItemTable(nullptr);
        LendBuffTable(nullptr);
        LendCooldowns(nullptr);
    }
    LentTables(const LentTables&) = delete;
    LentTables& operator=(const LentTables&) = delete;
};
