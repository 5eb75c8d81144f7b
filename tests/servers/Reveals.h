// The item reveals a game server starts (--reveals): the use of a card pack or
// a box (request 36 sub 1, page and slot) is answered with the result message
// 108 of the reveal the item opens, and the stack counted down (49 sub 1):
// - sub 6: five card records (the random card pack, item 279);
// - sub 13: one card record (the single card pack, item 943);
// - sub 14: ten card records (the mix card pack, item 5001);
// - sub 50: u32 prize, u64 new money (the magic box, item 358);
// - sub 52 and 53: u32 prize (the gift boxes, items 282 and 360), the item
//   shown given into a free place (39, result 7): 282, the shop's prize box,
//   holds a KI potion as it does without the reveals;
// - sub 54: u32 prize, u64 new money (the third box, item 20024).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "servers/Items.h"
#include "servers/Village.h"

namespace wire {

struct RevealItem {
    int32_t item;
    uint8_t code;   // the sub-kind of 108 it opens
    uint32_t prize; // the boxes' prize: a card grade 1..5, an item or money
};
inline constexpr RevealItem kRevealItems[] = {
    {279, 6, 0},   {943, 13, 0},   {5001, 14, 0},     {358, 50, 3},
    {282, 52, 2}, {360, 53, 8197}, {20024, 54, 2000000},
};

// The cards the packs reveal: grades 1 to 5 in turn, of the sample's fighters.
std::vector<CardRecord> RevealCards(size_t count);

Bytes CardsRevealed(uint8_t code, const std::vector<CardRecord>& cards);  // 108 sub 6, 13, 14
Bytes BoxOpened(uint8_t code, uint32_t prize, std::optional<uint64_t> money);  // 108 sub 50, 52, 53, 54

// The answer to a request of a reveal item's use: the reveal and the stack
// counted down (a money prize paid into the keeper); nothing for another request.
std::optional<std::vector<Bytes>> AnswerRevealUse(ItemKeeper& k, const Bytes& request);

}  // namespace wire
