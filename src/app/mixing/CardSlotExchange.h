// The character-card slot exchange, game state 53: the player drops a card of
// grade 4 on the slot, presses the exchange button and watches a bar fill for
// 229 steps; then the card's card-box slot goes to the server, whose answer
// (a number) shows in a box until dismissed.
#pragma once
#include <cstdint>

#include "media/ImageButton.h"

// The chosen card is the first of the mixing window's card slots (MixCardSlot(0)).
struct CardSlotExchange {
    int32_t progress = 0;   // 0..229, pixels of the bar shown
    uint32_t stepTime = 0;  // ms of the last step
    ImageButton button;
};
extern CardSlotExchange g_CardSlotExchange;

inline constexpr int kCardSlotGrade = 4;
inline constexpr int kCardSlotSteps = 229;

// The drop of a held card on the slot: taken when the slot is empty and the
// card is there and of grade 4.
bool PutCardIntoExchangeSlot(int cardBoxSlot);

void UpdateCharacterCardSlot();
// Also runs the bar and sends the request when it is full.
void DrawCharacterCardSlot();

