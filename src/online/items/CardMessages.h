// The game server's answers on the local user's cards (message 57: a box card
// equipped as a character card, discarded, taken off, refused) and the reward
// the local user picked after a match (message 58).
#pragma once
#include <cstdint>

class PayloadReader;

// The result screen's opening animation goes on from this step once the pick is in.
inline constexpr uint8_t kRewardOpeningStep = 7;
inline constexpr int kCardBoxCount = 9999;

void HandleCardSlot(PayloadReader& in);
void HandleCardSelect(PayloadReader& in);
