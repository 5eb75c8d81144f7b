// Game-server message 70: a user starts fishing (its rod shows), and the
// local player's catch (currency, experience, a card, an item, or no space).
// A user, card slot, page or slot past its table drops the message.
#pragma once

class PayloadReader;

void HandleFishingResult(PayloadReader& in);
// The rod animation of a fishing byte (3 bamboo, 4 magic, else the ordinary
// rod) into the row's rod animation, and the row's float emptied.
void LoadFishingRod(int row, int fishingByte);
