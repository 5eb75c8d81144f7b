/*
 * Referees one trade at a time between two connections, from the first request to the exchange of
 * goods. Answer is the entry point for requests: it locks the mutex, finds the caller's side,
 * changes the offer and mirrors the change to both. Start takes a snapshot of what each side
 * holds, and the later checks and the exchange work on that snapshot. Once both sides have
 * confirmed, Complete asks Changes for the outcome and either reports it or cancels. The private
 * methods take no lock themselves and count on Answer holding it.
 */
#include "servers/Trade.h"

#include <set>

namespace wire {

namespace {
constexpr uint8_t kTradeRequest = 71, kTradeMessage = 74;
constexpr int kPages = 5, kSlots = 30, kCardSlots = 30;

// The low half comes first on the wire: the halves 1 and 2 make 2 * 2^32 + 1 = 8589934593. Reading
// low in its own statement fixes the order of the two reads, and the cast has to come before the
// shift, since a 32-bit value cannot be shifted by 32.
uint64_t U64(Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}
}  // namespace

int TradeReferee::SideOf(int connection) const {
    // Connection 0 marks an empty seat, so it must never match; otherwise it would find a side
    // while no trade runs.
    for (int side = 0; side < 2; ++side)
        if (connections_[side] == connection && connection != 0) return side;
    return -1;
}

std::vector<Bytes> TradeReferee::Start(int connection, const std::string& asker) {
    const int other = hooks_.connectionOf(asker);
    const std::string me = hooks_.nameOf(connection);
    // A finished trade whose screen is still open does not block a new one, but a running trade
    // does. Each of these cases gives an empty reply and leaves the state alone.
    if (other == 0 || other == connection || me.empty() || (connections_[0] != 0 && !completed_)) return {};
    // The order decides the side numbers for the whole trade: the asker is 0, the one who agreed
    // is 1.
    connections_ = {other, connection};
    for (int side = 0; side < 2; ++side) held_[side] = hooks_.holdings(connections_[side]);
    offer_ = finalMoney_ = {};
    confirmed_ = {};
    cells_ = {};
    completed_ = false;
    const Bytes start = Writer().U8(kTradeMessage).U8(2).Str16(asker).Str16(me);
    hooks_.pushTo(other, {start});
    return {start};
}

bool TradeReferee::Offered(int side, const Cell& cell) const {
    // The tests for a set value keep two empty optionals from comparing equal; without them an
    // item would clash with any cell that has no place.
    for (const Cell& c : cells_[side])
        if ((cell.place && c.place == cell.place) || (cell.cardSlot && c.cardSlot == cell.cardSlot)) return true;
    return false;
}

// Works out the exchange without touching any state, which lets Complete cancel when this returns
// nothing. The maps keep one entry per place, so a place that is given away and then filled again
// yields a single change with the new item.
std::optional<std::array<std::vector<TradeReferee::Change>, 2>> TradeReferee::Changes() const {
    std::array<std::vector<Change>, 2> out;
    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        std::map<Place, std::optional<ItemRecord>> places;
        std::map<uint16_t, std::optional<CardRecord>> cards;
        std::set<Place> taken;
        std::set<uint16_t> takenCards;
        for (const auto& [place, item] : held_[side].items) taken.insert(place);
        for (const auto& [slot, card] : held_[side].cards) takenCards.insert(slot);
        // what it gives away leaves its place free
        for (const Cell& c : cells_[side]) {
            if (c.place) {
                places[*c.place] = std::nullopt;
                taken.erase(*c.place);
            }
            if (c.cardSlot) {
                cards[*c.cardSlot] = std::nullopt;
                takenCards.erase(*c.cardSlot);
            }
        }
        // Runs after the side's own gifts have been freed. A side with all 150 places full that
        // gives away page 0, slot 3 can therefore still receive one item, which lands in that very
        // place. Received items are not merged into stacks; each needs a place of its own.
        for (const Cell& c : cells_[other]) {
            if (c.place) {
                std::optional<Place> free;
                for (uint16_t p = 0; p < kPages && !free; ++p)
                    for (uint16_t s = 0; s < kSlots && !free; ++s)
                        if (!taken.count({p, s})) free = Place{p, s};
                if (!free) return std::nullopt;
                taken.insert(*free);
                // at finds the item because Answer accepts only places present in the same
                // snapshot.
                places[*free] = held_[other].items.at(*c.place);
            }
            if (c.cardSlot) {
                std::optional<uint16_t> free;
                for (uint16_t s = 0; s < kCardSlots && !free; ++s)
                    if (!takenCards.count(s)) free = s;
                if (!free) return std::nullopt;
                takenCards.insert(*free);
                cards[*free] = held_[other].cards.at(*c.cardSlot);
            }
        }
        for (const auto& [place, item] : places) out[side].push_back({place.first, place.second, item, {}, {}});
        // For a card the page and slot are just filler zeros; readers must look at cardSlot first,
        // as Complete does.
        for (const auto& [slot, card] : cards) out[side].push_back({0, 0, std::nullopt, slot, card});
    }
    return out;
}

void TradeReferee::Complete(std::array<std::vector<Bytes>, 2>& to) {
    const auto changes = Changes();
    if (!changes) {
        // a side has no room for what it would receive: nothing moves
        for (auto& messages : to) {
            messages.push_back(Writer().U8(kTradeMessage).U8(22));
            messages.push_back(Writer().U8(kTradeMessage).U8(7));
        }
        // Frees both seats for the next trade. Answer has already copied the connections, so the
        // cancel messages still reach both sides.
        connections_ = {};
        return;
    }
    for (int side = 0; side < 2; ++side) {
        for (const Change& c : (*changes)[side]) {
            Writer w;
            if (c.cardSlot) {
                w.U8(kTradeMessage).U8(10).U16(*c.cardSlot);
                PutCard(w, c.card.value_or(CardRecord{}));
            } else {
                w.U8(kTradeMessage).U8(9).U16(c.page).U16(c.slot);
                PutItem(w, c.item.value_or(ItemRecord{}));
            }
            to[side].push_back(w);
        }
        // The subtraction cannot go below zero, since Answer rejects an offer above the money
        // held. With 300000 held, 250000 offered and 1000 received, the side ends with 51000.
        finalMoney_[side] = held_[side].money - offer_[side] + offer_[1 - side];
        to[side].push_back(Writer().U8(kTradeMessage).U8(11).U64(finalMoney_[side]));
        to[side].push_back(Writer().U8(kTradeMessage).U8(12));
        // This hook may be left unset; the others are called without such a test and must be set.
        if (hooks_.settled) hooks_.settled(connections_[side], finalMoney_[side], (*changes)[side]);
    }
    // the sides stay until one closes the screen (sub 7)
    completed_ = true;
}

std::optional<std::vector<Bytes>> TradeReferee::Answer(int connection, const Bytes& request) {
    // Held to the end, also while the hooks run. The mutex is not recursive, so a hook must not
    // call Answer, Completed or FinalMoney on this referee from the same thread.
    std::lock_guard lock(mutex_);
    Reader r(request);
    if (r.U8() != kTradeRequest) return std::nullopt;
    const uint8_t sub = r.U8();
    if (sub == 1) {
        // the asked user hears who asks
        const int asked = hooks_.connectionOf(r.Str16());
        const std::string me = hooks_.nameOf(connection);
        if (asked != 0 && asked != connection && !me.empty())
            hooks_.pushTo(asked, {Writer().U8(kTradeMessage).U8(1).Str16(me)});
        return std::vector<Bytes>{};
    }
    // Handled before the side is looked up, because the caller normally has no side until Start
    // gives it one.
    if (sub == 2) return Start(connection, r.Str16());
    const int side = SideOf(connection);
    if (side < 0) return std::vector<Bytes>{};
    std::vector<Bytes> both;
    // After completion only the closing request gets through, so the offer behind the settled
    // goods stays as it was.
    if (completed_ && sub != 7) return std::vector<Bytes>{};
    if (sub == 3) {
        // cell, page, slot, side: only what that side holds
        const uint8_t cell = r.U8(), page = r.U8(), slot = r.U8(), claimed = r.U8();
        const auto item = held_[side].items.find({page, slot});
        // The list is still empty here, so a request that fails these tests gets no message and
        // the other side hears nothing.
        if (claimed != side || cell >= kCells || item == held_[side].items.end()) return both;
        Cell put{Place{page, slot}, std::nullopt};
        // Putting a place into the cell that already has it is allowed; having it in a second cell
        // is not, as the item would be given twice. Only the sender hears this refusal.
        if (Offered(side, put) && cells_[side][cell].place != put.place)
            return std::vector<Bytes>{Writer().U8(kTradeMessage).U8(15)};
        cells_[side][cell] = put;
        // Any accepted change of the offer clears both confirmations, so a trade completes only on
        // terms that both sides confirmed after the last change.
        confirmed_ = {};
        Writer w;
        w.U8(kTradeMessage).U8(3).U8(cell).U8(side).U16(page).U16(slot);
        PutItem(w, item->second);
        both.push_back(w);
    } else if (sub == 4) {
        // cell, card slot, side
        const uint8_t cell = r.U8(), cardSlot = r.U8(), claimed = r.U8();
        const auto card = held_[side].cards.find(cardSlot);
        if (claimed != side || cell >= kCells || card == held_[side].cards.end()) return both;
        Cell put{std::nullopt, cardSlot};
        if (Offered(side, put) && cells_[side][cell].cardSlot != put.cardSlot)
            return std::vector<Bytes>{Writer().U8(kTradeMessage).U8(15)};
        cells_[side][cell] = put;
        confirmed_ = {};
        Writer w;
        w.U8(kTradeMessage).U8(4).U8(cell).U8(side).U16(cardSlot);
        PutCard(w, card->second);
        both.push_back(w);
    } else if (sub == 5) {
        const uint64_t amount = U64(r);
        if (r.U8() != side || amount > held_[side].money) return both;
        // The new amount replaces the earlier one and is not added to it.
        offer_[side] = amount;
        confirmed_ = {};
        both.push_back(Writer().U8(kTradeMessage).U8(5).U8(side).U64(amount));
    } else if (sub == 6) {
        // the cell, then whether it held an item or a card: the cell says which
        const uint8_t cell = r.U8();
        if (cell >= kCells || (!cells_[side][cell].place && !cells_[side][cell].cardSlot)) return both;
        cells_[side][cell] = {};
        confirmed_ = {};
        both.push_back(Writer().U8(kTradeMessage).U8(6).U8(cell).U8(side));
    } else if (sub == 8 || sub == 9) {
        if (r.U8() != side) return both;
        // Only sub 9 changes state; ready, sub 8, is just mirrored to both.
        if (sub == 9) confirmed_[side] = true;
        both.push_back(Writer().U8(kTradeMessage).U8(sub == 8 ? 8 : 21).U8(side));
    } else if (sub == 7) {
        both.push_back(Writer().U8(kTradeMessage).U8(7));
    }
    std::array<std::vector<Bytes>, 2> to{both, both};
    // The copy is needed because a cancelled Complete and the closing request both clear
    // connections_ before the push below.
    const std::array<int, 2> sides = connections_;
    if (sub == 9 && confirmed_[0] && confirmed_[1]) Complete(to);
    if (sub == 7) connections_ = {};
    // Each list opens with the mirrored message, followed by whatever Complete appended for that
    // side. An unknown sub reaches this point too, with both lists empty.
    hooks_.pushTo(sides[1 - side], to[1 - side]);
    return to[side];
}

bool TradeReferee::Completed() const {
    std::lock_guard lock(mutex_);
    // Stays true after the screen is closed, until the next Start resets it.
    return completed_;
}

uint64_t TradeReferee::FinalMoney(int side) const {
    std::lock_guard lock(mutex_);
    // The side must be 0 or 1. The value is 0 from Start until the trade completes.
    return finalMoney_[side];
}

}  // namespace wire
