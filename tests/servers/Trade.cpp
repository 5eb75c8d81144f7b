#include "servers/Trade.h"

namespace wire {

namespace {
constexpr uint8_t kTradeRequest = 71, kTradeMessage = 74;
constexpr int kCells = 5;

uint64_t U64(Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}
}  // namespace

int TradeReferee::SideOf(int connection) const {
    for (int side = 0; side < 2; ++side)
        if (connections_[side] == connection && connection != 0) return side;
    return -1;
}

std::vector<Bytes> TradeReferee::Start(int connection, const std::string& asker) {
    const int other = hooks_.connectionOf(asker);
    const std::string me = hooks_.nameOf(connection);
    if (other == 0 || other == connection || me.empty() || (connections_[0] != 0 && !completed_)) return {};
    connections_ = {other, connection};
    for (int side = 0; side < 2; ++side) held_[side] = hooks_.holdings(connections_[side]);
    offer_ = finalMoney_ = {};
    confirmed_ = {};
    offeredCell_ = {-1, -1};
    completed_ = false;
    const Bytes start = Writer().U8(kTradeMessage).U8(2).Str16(asker).Str16(me);
    hooks_.pushTo(other, {start});
    return {start};
}

void TradeReferee::Complete(std::array<std::vector<Bytes>, 2>& to) {
    std::array<std::vector<Change>, 2> changes;
    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        const bool gives = offeredCell_[side] >= 0, takes = offeredCell_[other] >= 0;
        if (gives && !takes) changes[side].push_back({0, 0, std::nullopt});
        if (!takes) continue;
        // the item received: into the first slot when it is free or given away
        std::pair<uint16_t, uint16_t> place{0, 0};
        if (held_[side].firstSlot && !gives) {
            if (!held_[side].freePlace) continue;  // no room: it stays where it was
            place = *held_[side].freePlace;
        }
        changes[side].push_back({place.first, place.second, held_[other].firstSlot});
    }
    for (int side = 0; side < 2; ++side) {
        for (const Change& c : changes[side]) {
            Writer w;
            w.U8(kTradeMessage).U8(9).U16(c.page).U16(c.slot);
            PutItem(w, c.item.value_or(ItemRecord{}));
            to[side].push_back(w);
        }
        finalMoney_[side] = held_[side].money - offer_[side] + offer_[1 - side];
        to[side].push_back(Writer().U8(kTradeMessage).U8(11).U64(finalMoney_[side]));
        to[side].push_back(Writer().U8(kTradeMessage).U8(12));
        if (hooks_.settled) hooks_.settled(connections_[side], finalMoney_[side], changes[side]);
    }
    // the sides stay until one closes the screen (sub 7)
    completed_ = true;
}

std::optional<std::vector<Bytes>> TradeReferee::Answer(int connection, const Bytes& request) {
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
    if (sub == 2) return Start(connection, r.Str16());
    const int side = SideOf(connection);
    if (side < 0) return std::vector<Bytes>{};
    std::vector<Bytes> both;
    if (completed_ && sub != 7) return std::vector<Bytes>{};
    if (sub == 3) {
        // cell, page, slot, side: only what that side holds, in its first slot
        const uint8_t cell = r.U8(), page = r.U8(), slot = r.U8(), claimed = r.U8();
        if (claimed != side || cell >= kCells || page != 0 || slot != 0 || !held_[side].firstSlot) return both;
        offeredCell_[side] = cell;
        confirmed_ = {};
        Writer w;
        w.U8(kTradeMessage).U8(3).U8(cell).U8(side).U16(page).U16(slot);
        PutItem(w, *held_[side].firstSlot);
        both.push_back(w);
    } else if (sub == 5) {
        const uint64_t amount = U64(r);
        if (r.U8() != side || amount > held_[side].money) return both;
        offer_[side] = amount;
        confirmed_ = {};
        both.push_back(Writer().U8(kTradeMessage).U8(5).U8(side).U64(amount));
    } else if (sub == 6) {
        const uint8_t cell = r.U8();
        if (r.U8() != 0 || cell != offeredCell_[side]) return both;
        offeredCell_[side] = -1;
        confirmed_ = {};
        both.push_back(Writer().U8(kTradeMessage).U8(6).U8(cell).U8(side));
    } else if (sub == 8 || sub == 9) {
        if (r.U8() != side) return both;
        if (sub == 9) confirmed_[side] = true;
        both.push_back(Writer().U8(kTradeMessage).U8(sub == 8 ? 8 : 21).U8(side));
    } else if (sub == 7) {
        both.push_back(Writer().U8(kTradeMessage).U8(7));
    }
    std::array<std::vector<Bytes>, 2> to{both, both};
    const std::array<int, 2> sides = connections_;
    if (sub == 9 && confirmed_[0] && confirmed_[1]) Complete(to);
    if (sub == 7) connections_ = {};
    hooks_.pushTo(sides[1 - side], to[1 - side]);
    return to[side];
}

bool TradeReferee::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

uint64_t TradeReferee::FinalMoney(int side) const {
    std::lock_guard lock(mutex_);
    return finalMoney_[side];
}

}  // namespace wire
