// The bank screen, game state 46: the bank's 66 item and 44 card cells over
// the inventory panel. Items and cards move by drag and drop between the bank
// and the inventory or card box, or inside the bank; every move is a request
// (the bank's state is in items/BankState.h).
#pragma once
#include "items/BankState.h"

struct ItemGrid;

// Loads the screen's sheet, asks for the contents the first time, enters state
// 46 and names the end of the latest bank key held.
void OpenBank();
void UpdateBank();
void DrawBank();
// The bank grids' drag and drop, run by UpdateBank once the contents are there.
void HandleBankItemInput();
void HandleBankCardInput();
// The bank cells along the panel's grids (the upper one for items, the lower
// one for cards) with the tooltip of the cell under the mouse.
void DrawBankItems(const ItemGrid& grid);
void DrawBankCards(const ItemGrid& grid);

// One of the bank keys is in the inventory.
bool OwnsBankKey();
// Message 117 after the sub-command's key test: deposits (2, 3) need a key,
// else "_TEXT_NO_BANK_MASTER__"; withdrawals (4, 5) onto an occupied slot
// need one and say nothing without; moves inside the bank (6, 7) need none.
// False when nothing left.
bool RequestBankItemMove(int sub, int pageA, int slotA, int pageB, int slotB);
bool RequestBankCardMove(int sub, int indexA, int indexB);

// The latest end of the bank keys among the local inventory's pages, as the
// screen shows it; empty when none is held.
std::string BankKeyExpiryText();

void InstallBank();
