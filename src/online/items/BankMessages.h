// The game server's answers about the bank (124), the inventory, card and
// bank sorts (125).
// Entry lists are a fixed number of (u8 index, record when the index is in
// range): an index out of range stands alone and the entry is skipped.
#pragma once

class PayloadReader;

void HandleBankMessage(PayloadReader& in);
// Every answer ends the sort's wait and gives the screen back.
void HandleSortResult(PayloadReader& in);
