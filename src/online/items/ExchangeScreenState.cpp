/*
 * Turns the local player's inventory into the number of exchanges each offer allows, and sends the
 * exchange requests. CountFor picks a count routine by game state; each routine sums stacks
 * through CountExchangeItem, fills its own fields and zeroes g_ExchangeRequestPending. The two
 * senders leave that flag alone, so a caller that wants the screen held must set it.
 */
#include "online/items/ExchangeScreenState.h"

#include <algorithm>

#include "core/GameState.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"

ExchangeScreenState g_ExchangeScreen;
uint8_t g_ExchangeRequestPending = 0;

void ExchangeScreen::LoadEventMessages() {
    static const char* const kKeys[3] = {"_TEXT_EVENT_MSG1__", "_TEXT_EVENT_MSG2__", "_TEXT_EVENT_MSG3__"};
    for (int i = 0; i < 3; ++i) g_ExchangeScreen.eventMessages[i] = TextTable::GetInstance()->GetText(kKeys[i], "");
}

namespace {

constexpr int kCharacterCardKind = 73;
constexpr int32_t kKey = 1002, kTrophy = 295, kSoulStone = 1005, kGiftBag = 5116;

// The gem offers; the last two add two item indexes each.
constexpr int32_t kGemItems[kGemOffers][2] = {{1800, -1}, {1803, -1}, {1804, -1}, {1805, -1},
                                               {265, -1},  {266, 1801}, {1802, 1806}};
// The position is the offer number and must stay in step with gemSets.
constexpr int32_t kGemSetItems[kGemOffers] = {225, 226, 230, 229, 231, 227, 228};
struct FishOffer {
    int32_t item, cost;
};
// Item 1618 backs two offers at different costs: 25 held give two exchanges at 10 and one at 20.
constexpr FishOffer kFishOffersTable[kFishOffers] = {{1614, 50}, {1615, 40}, {1616, 30},
                                                     {1617, 20}, {1618, 10}, {1618, 20}};

// Keys and trophies share one result array, so the last count made is the one it holds. With 23
// main items and 3 stones: one twenty, four fives, three pairs, no stones left. Each offer is
// worked out from the full total, as alternatives and not as a running remainder.
void CountPairs(int32_t (&offers)[kKeyOfferCount], int32_t mainItem) {
    const int32_t total = CountExchangeItem(mainItem);
    const int32_t stones = CountExchangeItem(kSoulStone);
    offers[kKeyTotal] = total;
    offers[kKeyTwenties] = total / 20;
    offers[kKeyFives] = total / 5;
    offers[kKeyPairs] = std::min(offers[kKeyFives], stones);
    offers[kKeyStonesLeft] = stones - offers[kKeyPairs];
    g_ExchangeRequestPending = 0;
}

}  // namespace

int32_t CountExchangeItem(int32_t itemIndex) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return 0;
    // The user's page count is capped at the array size, so the loop stays inside the inventory.
    const int pages = std::min<int>(me->inventoryPages, kInventoryPages);
    int32_t total = 0;
    for (int p = 0; p < pages; ++p)
        for (const Item& it : me->inventory[p])
            if (it.GetIndex() == itemIndex) total += it.GetCount();
    return total;
}

void ExchangeScreenState::CountGems() {
    for (int i = 0; i < kGemOffers; ++i) {
        gems[i] = CountExchangeItem(kGemItems[i][0]);
        // A second index of -1 means that the offer takes one item only.
        if (kGemItems[i][1] >= 0) gems[i] += CountExchangeItem(kGemItems[i][1]);
    }
    g_ExchangeRequestPending = 0;
}

void ExchangeScreenState::CountGemSets() {
    // A set costs ten pieces, and integer division drops the rest: 29 held give 2.
    for (int i = 0; i < kGemOffers; ++i) gemSets[i] = CountExchangeItem(kGemSetItems[i]) / 10;
    g_ExchangeRequestPending = 0;
}

void ExchangeScreenState::CountKeys() { CountPairs(keyOffers, kKey); }

void ExchangeScreenState::CountTrophies() { CountPairs(keyOffers, kTrophy); }

void ExchangeScreenState::CountGiftBags() {
    giftBags = CountExchangeItem(kGiftBag) / 20;
    g_ExchangeRequestPending = 0;
}

void ExchangeScreenState::CountFish() {
    for (int i = 0; i < kFishOffers; ++i) fish[i] = CountExchangeItem(kFishOffersTable[i].item) / kFishOffersTable[i].cost;
    g_ExchangeRequestPending = 0;
}

void ExchangeScreenState::CountFor(int gameState) {
    switch (gameState) {
    case kStateGemExchange: CountGems(); break;
    case kStateGemSetExchange: CountGemSets(); break;
    case kStateKeyExchange: CountKeys(); break;
    case kStateTrophyExchange: CountTrophies(); break;
    case kStateGiftBagExchange: CountGiftBags(); break;
    case kStateFishExchange: CountFish(); break;
    // Any other state counts nothing and leaves the pending flag as it was.
    default: break;
    }
}

bool SendExchangeRequest(int kind) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kExchange));
    PutU8(w, static_cast<uint8_t>(kind));
    return SendToGameServer(w);
}

bool SendCharacterCardExchange(int cardSlot) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kExchange));
    PutU8(w, kCharacterCardKind);
    PutU16(w, static_cast<uint16_t>(cardSlot));
    return SendToGameServer(w);
}
