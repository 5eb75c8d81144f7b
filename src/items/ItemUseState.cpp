/*
 * Defines the shared item-use state with its start values: indexes and the mobile position begin
 * at -1, the selected and message positions at page 0, slot 0.
 */
#include "items/ItemUseState.h"

#include <algorithm>

int16_t g_SelectedItemPage = 0, g_SelectedItemSlot = 0;
int16_t g_MessageItemPage = 0, g_MessageItemSlot = 0;
int32_t g_PendingItemIndex = -1;
int16_t g_LastUsedItemIndex = -1;
uint8_t MatchSlotAvailable[kMatchUseFlagCount] = {};
int32_t g_CashItemBoxItem = -1;
int32_t g_InteractionLock = 0;
int16_t g_MobileItemPage = -1, g_MobileItemSlot = -1;
uint32_t g_TimedItemStartTime = 0;
uint32_t g_FishingStartTime = 0;
std::string NpcMenuOptions[kMenuChoiceCount];

void SetAllMatchUseFlags() { std::fill(std::begin(MatchSlotAvailable), std::end(MatchSlotAvailable), 1); }
