// The mixing window's request (74) and the game server's answer to it (77):
// the new card or item of a card mix, job change, conversion, new-skill mix,
// item mix, enchant, unbind or exchange, the fee taken, the refusals, and the
// announcements of other players' great successes. Every card slot, page and
// slot of an answer is checked against the local card box and inventory; an
// answer naming one outside is dropped before anything changes.
#pragma once
#include <cstdint>

class PayloadReader;

enum class MixRequest : uint8_t {
    kCardMix = 1,
    kJobChange = 2,
    kConversion = 3,
    kNewSkill = 4,
    kItemMix = 5,
    kCardEnchant = 6,
    kItemEnchant = 7,
    kUnbind = 8,
    kExchange = 9,
};

// Message 74 with the sub-kind and the values of the mixing state it names;
// true when it left (offline nothing leaves).
bool SendCardMix(MixRequest kind);

void HandleMixResult(PayloadReader& in);
