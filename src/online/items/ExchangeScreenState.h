// What the exchange screens know between frames: how many exchanges each
// offer allows, and the answer to the character-card slot exchange. The
// counts are made again whenever the server reports changed items, which also
// releases the screen for the next click (g_ExchangeRequestPending).
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kGemOffers = 7;
inline constexpr int kFishOffers = 6;
// The key and trophy offers: total held, total / 20, total / 5, soul stones
// left over, pairs of five and one stone.
enum KeyOffer { kKeyTotal, kKeyTwenties, kKeyFives, kKeyStonesLeft, kKeyPairs, kKeyOfferCount };

struct ExchangeScreenState {
    int32_t gems[kGemOffers] = {};
    int32_t gemSets[kGemOffers] = {};
    int32_t keyOffers[kKeyOfferCount] = {};
    int32_t giftBags = 0;
    int32_t fish[kFishOffers] = {};
    // The server's answer to the character-card exchange; its box shows while above 0.
    int32_t resultValue = 0;
    // The three event notices, one of which the log-in shows as the banner.
    std::string eventMessages[3];

    // Each counts the local inventory and releases the screen.
    void CountGems();
    void CountGemSets();
    void CountKeys();
    void CountTrophies();
    void CountGiftBags();
    void CountFish();
    // The count routine of an exchange screen's game state (none for the others).
    void CountFor(int gameState);
};
extern ExchangeScreenState g_ExchangeScreen;

namespace ExchangeScreen {
// Reads the three event notices from the text table into g_ExchangeScreen.
void LoadEventMessages();
}  // namespace ExchangeScreen
// Set by the exchange screens when they send an exchange; a count (after a
// pick-up result) or the server's answer clears it.
extern uint8_t g_ExchangeRequestPending;

// The held count of an item over the local player's pages.
int32_t CountExchangeItem(int32_t itemIndex);

// Message 64 with the offer's kind byte.
bool SendExchangeRequest(int kind);
// Message 64 kind 73 with the card-box slot handed in.
bool SendCharacterCardExchange(int cardSlot);
