// The four card screens of the mixing window: the card mix (state 22), the
// job change (23), the conversion (24) and the new-skill mix (43), with their
// confirm menus 35, 36, 37 and 85. The openings and the slots' state are in
// items/MixState.h.
#pragma once
#include <cstdint>

void UpdateCardMix();
void DrawCardMix();
void UpdateJobChangeCardMix();
void DrawJobChangeCardMix();
void UpdateCardConversion();
void DrawCardConversion();
void UpdateNewSkillCardMix();
void DrawNewSkillCardMix();

void ProcessCardMixFeeMenu(int slot);
void DrawCardMixFeeMenu(int slot);
void ProcessJobChangeFeeMenu(int slot);
void DrawJobChangeFeeMenu(int slot);
void ProcessCardConversionFeeMenu(int slot);
void DrawCardConversionFeeMenu(int slot);
void ProcessNewSkillMixMenu(int slot);
void DrawNewSkillMixMenu(int slot);

// A card of the local card box dropped on a slot (0..4) or placed by a double
// click; refusals show their text and answer false.
bool PlaceCardInMixSlot(int slot, int cardIndex);
// An inventory item for the stone box of the conversion: 0 chosen, -1 it does
// not fit the card's grade (not chosen), -2 it fits but the required level is
// above the player's (chosen all the same).
int SelectConversionStone(int32_t itemIndex, int page, int slot, int cardGrade, int requiredLevel);
// An inventory item for the new-skill mix; false for any other item.
bool SelectNewSkillItem(int32_t itemIndex, int page, int slot);

// The card slots, the chosen stone or item and the result animation.
void ShowCardMixResult();
