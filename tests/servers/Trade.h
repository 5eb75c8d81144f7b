// The game server's side of a trade between two of its users, from the trade
// tables: a request (71 sub 1) goes to the named user as type 74 sub 1; its
// agreement (71 sub 2) starts the trade on both (74 sub 2, the asker side 0);
// each item put up from any inventory place (sub 3), each card (sub 4), the
// money (sub 5), each take-back (sub 6), ready and confirmation is mirrored to
// both as type 74; once both have confirmed each gets its changed inventory
// places and card slots (what it gave away emptied, what it received in its
// first free places, counting the given ones as free), its final money and the
// completion (74 subs 9, 10, 11, 12). A side without room for what it would
// receive cancels the trade on both (subs 22 and 7); so does a cancel (71 sub 7).
// One trade at a time.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

class TradeReferee {
public:
    using Place = std::pair<uint16_t, uint16_t>;  // inventory page, slot
    struct Holdings {
        uint64_t money = 0;
        std::map<Place, ItemRecord> items;
        std::map<uint16_t, CardRecord> cards;  // by card slot
    };
    // One changed place after a completed trade: an inventory place, or a
    // card slot (card set); nothing there now when the record is empty.
    struct Change {
        uint16_t page = 0, slot = 0;
        std::optional<ItemRecord> item;
        std::optional<uint16_t> cardSlot;
        std::optional<CardRecord> card;
    };
    struct Hooks {
        std::function<void(int connection, std::vector<Bytes> messages)> pushTo;
        std::function<std::string(int connection)> nameOf;         // empty: not inside
        std::function<int(const std::string& nickname)> connectionOf;  // 0: nobody
        std::function<Holdings(int connection)> holdings;          // when a trade starts
        // what a side holds after a completed trade: its money, its changed places
        std::function<void(int connection, uint64_t money, const std::vector<Change>& changes)> settled;
    };
    explicit TradeReferee(Hooks hooks) : hooks_(std::move(hooks)) {}

    // The replies to connection n's request; nothing when it is no trade
    // request (type 71). What the other side hears goes through pushTo.
    std::optional<std::vector<Bytes>> Answer(int connection, const Bytes& request);
    bool Completed() const;
    uint64_t FinalMoney(int side) const;

private:
    static constexpr int kCells = 5;
    // what one trade cell of a side holds: an inventory place or a card slot
    struct Cell {
        std::optional<Place> place;
        std::optional<uint16_t> cardSlot;
    };
    std::vector<Bytes> Start(int connection, const std::string& asker);
    bool Offered(int side, const Cell& cell) const;
    // each side's changes, or nothing when a side has no room
    std::optional<std::array<std::vector<Change>, 2>> Changes() const;
    void Complete(std::array<std::vector<Bytes>, 2>& to);
    int SideOf(int connection) const;

    Hooks hooks_;
    mutable std::mutex mutex_;
    std::array<int, 2> connections_{};  // 0: no trade
    std::array<Holdings, 2> held_{};
    std::array<uint64_t, 2> offer_{}, finalMoney_{};
    std::array<bool, 2> confirmed_{};
    std::array<std::array<Cell, kCells>, 2> cells_{};
    bool completed_ = false;
};

}  // namespace wire
