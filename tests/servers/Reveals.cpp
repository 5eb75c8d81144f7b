/*
 * Answers the use of a card pack or a box. AnswerRevealUse checks the request, looks up the item
 * lying in the named place, finds its reveal in the table and builds the result message, then
 * counts the stack down. Money and items change through the keeper, and the replies are sent in
 * the order they are pushed: the reveal, a gift if there is one, then the new count.
 */
#include "servers/Reveals.h"

#include "platform/TextCodec.h"
#include "servers/CashDesk.h"

namespace wire {
namespace {
constexpr uint8_t kUseResult = 108, kUseItem = 36, kItemGiven = 7, kGiftBoxA = 52, kGiftBoxB = 53;
}  // namespace

std::vector<CardRecord> RevealCards(size_t count) {
    static const char* const kNames[] = {"크로", "마샬", "캐리비안", "강혁", "크리스", "히카루"};
    std::vector<CardRecord> cards;
    for (size_t i = 0; i < count; ++i) {
        CardRecord c;
        c.kind = 0;
        // The grades go round in fives and the characters in sixes: the sixth card, i = 5, has
        // grade 1 and character 5. The values below grow with the grade, so grade 3 gives hand 30
        // and hp 300.
        c.grade = static_cast<int8_t>(1 + i % 5);
        c.character = static_cast<int8_t>(i % 6);
        c.letter = static_cast<uint8_t>('A' + i);
        c.name = plat::Utf8ToCp949(kNames[i % 6]);
        c.hand = c.foot = c.defence = static_cast<int16_t>(10 * c.grade);
        c.hp = static_cast<int16_t>(100 * c.grade);
        c.mp = static_cast<int16_t>(50 * c.grade);
        cards.push_back(c);
    }
    return cards;
}

Bytes CardsRevealed(uint8_t code, const std::vector<CardRecord>& cards) {
    Writer w;
    w.U8(kUseResult).U8(code);
    for (const CardRecord& c : cards) PutCard(w, c);
    return w;
}

Bytes BoxOpened(uint8_t code, uint32_t prize, std::optional<uint64_t> money) {
    Writer w;
    w.U8(kUseResult).U8(code).U32(prize);
    if (money) w.U64(*money);
    return w;
}

std::optional<std::vector<Bytes>> AnswerRevealUse(ItemKeeper& k, const Bytes& request) {
    if (request.empty() || request[0] != kUseItem) return std::nullopt;
    Reader r(request);
    r.U8();
    const uint8_t sub = r.U8();
    const uint16_t page = r.U16(), slot = r.U16();
    // Other subs and requests with bytes left over are declined here, before the keeper is asked
    // for anything.
    if (sub != 1 || !r.AtPaddedEnd()) return std::nullopt;
    std::optional<ItemRecord> item = k.At(page, slot);
    if (!item || item->count == 0) return std::nullopt;
    const RevealItem* reveal = nullptr;
    for (const RevealItem& ri : kRevealItems)
        if (ri.item == item->index) reveal = &ri;
    if (!reveal) return std::nullopt;
    std::vector<Bytes> out;
    switch (reveal->code) {
    case 6: out.push_back(CardsRevealed(6, RevealCards(5))); break;
    case 13: out.push_back(CardsRevealed(13, RevealCards(1))); break;
    case 14: out.push_back(CardsRevealed(14, RevealCards(10))); break;
    default: {
        const bool withMoney = reveal->code == 50 || reveal->code == 54;
        uint64_t money = k.Money();
        // The prize field holds a grade, an item or money, told apart by size: 2000000 is paid,
        // while 3 and 8197 leave the money as it is.
        if (reveal->prize >= 300000) money += reveal->prize;  // a money prize is paid at once
        out.push_back(BoxOpened(reveal->code, reveal->prize, withMoney ? std::optional<uint64_t>(money) : std::nullopt));
        // Stores the new money with the stack still at its old count; the countdown follows below
        // for the packs and boxes alike.
        k.Settle(money, page, slot, item);
        // a gift box gives the item it shows into a free place (its use asks for one)
        if (reveal->code == kGiftBoxA || reveal->code == kGiftBoxB)
            if (const auto place = k.FirstFreePlace()) {
                ItemRecord prize;
                prize.index = static_cast<int32_t>(reveal->prize);
                prize.count = 1;
                prize.character = 0xFF;
                // The gift goes into the keeper before the message is built, and without a free
                // place neither happens while the box is still used up.
                k.Settle(k.Money(), place->first, place->second, prize);
                out.push_back(ShopBought(k.Money(), 0, static_cast<int16_t>(place->first),
                                         static_cast<int16_t>(place->second), prize, kItemGiven));
            }
        break;
    }
    }
    // Cannot go below zero, since a count of 0 was declined above.
    const uint32_t left = item->count - 1;
    // The last one empties the place instead of leaving a stack of 0; the message still reports
    // the count 0.
    if (left == 0) {
        k.Settle(k.Money(), page, slot, std::nullopt);
    } else {
        item->count = left;
        k.Settle(k.Money(), page, slot, item);
    }
    out.push_back(StackCount(static_cast<int16_t>(page), static_cast<int16_t>(slot), static_cast<int16_t>(left)));
    return out;
}

}  // namespace wire
