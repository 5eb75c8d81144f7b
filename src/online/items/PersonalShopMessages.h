// The personal shops' exchange with the game server: the requests of message
// 113 (sub-codes 2..9; 1 is the item use's) and the answers of message 120.
#pragma once
#include <cstdint>

class PayloadReader;

// Message 120: the stalls of the market, the shown shop's goods, registrations,
// sales and earnings. A stall outside 0..39 or a slot outside 0..13 changes no
// stall and no slot; an owner outside the user rows drops the message.
void HandlePersonalShopMessage(PayloadReader& in);

// 113/2: view a stall. The screen waits (state -1, the entering flag) until an
// answer comes or PersonalShop::CheckEnterTimeout gives up.
bool SendStallView(int stall);
// 113/3, 113/4, 113/6 and 113/7 hold the screen in state -1 until an answer
// sets a state; without one, the item screens' wait (UpdateItemRequestWait)
// gives the screen that sent it back.
bool SendStallClose(int stall);
// Kind 0 with the item's page and slot, kind 1 with the card-box slot.
bool SendStallRegister(int stall, int slot, int kind, int pageOrCardSlot, int itemSlot, int64_t price);
bool SendStallRemove(int stall, int slot);
bool SendStallBuy(int stall, int slot, int owner);
bool SendStallCollect();
// The caption text is CP949, sent as it is.
bool SendStallCaption(int stall, const char* caption);
bool SendStallOpen(int stall);

// Once per step in every state: the view request's wait.
void UpdatePersonalShopWait();
