// The two menus of item use: the life-potion revive offer (59) with its
// 20-second countdown, opened by the knock-out handling, and the question
// before a cash item is used (62), opened by the inventory. The cash items
// that skip the question are IsDirectUseCashItem (items/ItemUseTables.h).
#pragma once

// How long after the stack opened or closed a menu the use question ignores its answers.
inline constexpr unsigned kUseConfirmGuardMs = 300;
// Frames of the message box's countdown when a revival item is refused.
inline constexpr int kCannotUseBoxCountdown = 30;

void ProcessRevivalPotionMenu(int slot);
void DrawRevivalPotionMenu(int slot);
void ProcessItemUseConfirmMenu(int slot);
void DrawItemUseConfirmMenu(int slot);

// The revival items that a boss mission refuses once its boss is down.
bool IsRevivalItem(int itemIndex);

void RegisterRevivalMenus();
