// The registry's members that item code reaches: the item and buff definition
// tables that owned items and buffs bind to, and the cooldowns. Tests that run
// without the registry's start-up lend their own in their place.
#pragma once

class ItemInfoTable;
class BuffInfoTable;
class CooldownManager;

const ItemInfoTable* GameItemTable();
// Null gives the registry's table back.
void LendItemTable(const ItemInfoTable* table);

const BuffInfoTable* GameBuffTable();
void LendBuffTable(const BuffInfoTable* table);

CooldownManager* GameCooldowns();
void LendCooldowns(CooldownManager* cooldowns);
