/*
 * Hands out the item table, buff table and cooldowns, preferring a lent pointer to the registry's
 * own. Lending null ends the loan. Only the pointer is stored and nothing here frees it, so a lent
 * object must outlive its loan.
 */
#include "items/ItemTables.h"

#include "core/GameData.h"
#include "items/BuffInfo.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"

namespace {
const ItemInfoTable* g_lentItems = nullptr;
const BuffInfoTable* g_lentBuffs = nullptr;
CooldownManager* g_lentCooldowns = nullptr;
}  // namespace

const ItemInfoTable* GameItemTable() {
    return g_lentItems ? g_lentItems : GetItemInfoTable();
}
void LendItemTable(const ItemInfoTable* table) { g_lentItems = table; }

const BuffInfoTable* GameBuffTable() {
    return g_lentBuffs ? g_lentBuffs : GetBuffDefineTable();
}
void LendBuffTable(const BuffInfoTable* table) { g_lentBuffs = table; }

CooldownManager* GameCooldowns() {
    return g_lentCooldowns ? g_lentCooldowns : GetCooldownManager();
}
void LendCooldowns(CooldownManager* cooldowns) { g_lentCooldowns = cooldowns; }
