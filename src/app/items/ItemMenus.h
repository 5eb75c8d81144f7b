// The three small menus over the inventory that act on the selected slot of
// the inventory panel: destroy (30), sell to the shop (38) and the quantity
// of a split stack (41). The inventory input opens them; each sends one
// request and leaves the inventory's change to the server's answer.
#pragma once

// How long after the stack opened or closed a menu the sell menu ignores its buttons.
inline constexpr unsigned kSellMenuGuardMs = 300;

void ProcessDestroyItemMenu(int slot);
void DrawDestroyItemMenu(int slot);
void ProcessSellItemMenu(int slot);
void DrawSellItemMenu(int slot);
void ProcessItemDivideMenu(int slot);
void DrawItemDivideMenu(int slot);

void RegisterItemMenus();
