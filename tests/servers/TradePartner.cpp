#include "servers/TradePartner.h"

namespace wire {

namespace {
constexpr uint8_t kTradeRequest = 71, kTradeMessage = 74;
constexpr uint16_t kGlovePage = 0, kGloveSlot = 3, kPotionSlot = 4, kCardSlot = 2;
// the trade's slots Partner puts them into: the two items, then the card beside them
constexpr uint8_t kGloveCell = 0, kPotionCell = 1, kCardCell = 2;
constexpr uint64_t kMoney = 300000, kOfferedMoney = 250000;

}  // namespace

TradeReferee::Holdings TradePartner::Goods() {
    TradeReferee::Holdings held;
    held.money = kMoney;
    ItemRecord glove = UnownedItem(3001, 1);  // the training glove
    glove.life = 100;
    glove.punch = 10;
    glove.defence = 2;
    held.items[{kGlovePage, kGloveSlot}] = glove;
    held.items[{kGlovePage, kPotionSlot}] = UnownedItem(0, 25);  // HP potions
    CardRecord card;
    card.kind = 1;
    card.grade = 3;
    card.character = 2;
    card.letter = 'C';
    card.name = "Card";
    card.hand = 30;
    held.cards[kCardSlot] = card;
    return held;
}

Bytes TradePartner::Ask(const std::string& player) { return Writer().U8(kTradeRequest).U8(1).Str16(player); }

std::vector<Bytes> TradePartner::Hear(const Bytes& message) {
    Reader r(message);
    if (r.U8() != kTradeMessage) return {};
    const uint8_t sub = r.U8();
    std::lock_guard lock(mutex_);
    const auto ready = [this] { return Writer().U8(kTradeRequest).U8(8).U8(static_cast<uint8_t>(side_)); };
    switch (sub) {
    case 1:  // a player asks: agreed
        return {Writer().U8(kTradeRequest).U8(2).Str16(r.Str16())};
    case 2: {  // the trade starts: everything up, and ready
        const std::string first = r.Str16();
        side_ = first == name_ ? 0 : 1;
        const auto side = static_cast<uint8_t>(side_);
        return {Writer().U8(kTradeRequest).U8(3).U8(kGloveCell).U8(kGlovePage).U8(kGloveSlot).U8(side),
                Writer().U8(kTradeRequest).U8(3).U8(kPotionCell).U8(kGlovePage).U8(kPotionSlot).U8(side),
                Writer().U8(kTradeRequest).U8(4).U8(kCardCell).U8(kCardSlot).U8(side),
                Writer().U8(kTradeRequest).U8(5).U64(kOfferedMoney).U8(side), ready()};
    }
    case 3: case 4: case 6: {  // cell, side: the other side changed its offer, which cleared the ready
        r.U8();
        if (side_ >= 0 && r.U8() != side_) return {ready()};
        return {};
    }
    case 5:  // side, amount
        if (side_ >= 0 && r.U8() != side_) return {ready()};
        return {};
    case 21:  // the other side confirmed
        if (side_ >= 0 && r.U8() != side_)
            return {Writer().U8(kTradeRequest).U8(9).U8(static_cast<uint8_t>(side_))};
        return {};
    case 7: case 12: case 22:
        side_ = -1;
        return {};
    default:
        return {};
    }
}

}  // namespace wire
