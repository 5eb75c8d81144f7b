// The item screens of the mixing window: the item mix (state 44), the enchant
// (45), the unbind (47) and the item exchanges (49, 51), with their menus 86,
// 87, 89 and 91 and the placing operations the inventory input calls. The
// openings, resets and selections are in items/MixState.h.
#pragma once
#include <cstdint>

namespace ItemMix {

// Equipment of EQUIP_TYPE 1..6 above index 8989 (others of it silently
// refused); any other defined item shows the timed refusal.
bool IsMixableItem(int32_t itemIndex);

// position: the box the item was dropped on (0..4), -1 for a double click.
void AddMixItem(int32_t itemIndex, int page, int slot, int position);
void AddEnchantItem(int32_t itemIndex, int page, int slot);
void AddEnchantCard(int cardIndex);
void AddUnbindItem(int32_t itemIndex, int page, int slot);
void AddExchangeItem(int32_t itemIndex, int page, int slot);

void Update();
void Draw();
void UpdateEnchant();
void DrawEnchant();
void UpdateUnbind();
void DrawUnbind();
void UpdateExchange();
void DrawExchange();

void DrawMixSlots();
void DrawEnchantSlots();
void DrawUnbindSlots();
void DrawExchangeSlots();

void ProcessFeeMenu(int slot);
void DrawFeeMenu(int slot);
void ProcessEnchantFeeMenu(int slot);
void DrawEnchantFeeMenu(int slot);
void ProcessUnbindMenu(int slot);
void DrawUnbindMenu(int slot);
void ProcessExchangeMenu(int slot);
void DrawExchangeMenu(int slot);

}  // namespace ItemMix
