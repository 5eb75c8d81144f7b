// The game server's side of a trade between two of its users, from the trade
// tables: a request (71 sub 1) goes to the named user as type 74 sub 1; its
// agreement (71 sub 2) starts the trade on both (74 sub 2, the asker side 0);
// each offer of an item held in the first slot of the first page, of money,
// each take-back, ready and confirmation is mirrored to both as type 74; once
// both have confirmed each gets its changed places (the item received goes
// into the first slot when that is free or given away, else into the free
// place its holdings name), its final money and the completion (74 subs 9,
// 11, 12); a cancel (71 sub 7) closes it on both.
// One trade at a time.
#pragma once
#include <array>
#include <functional>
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
    struct Holdings {
        uint64_t money = 0;
        std::optional<ItemRecord> firstSlot;  // page 0, slot 0
        // where an item received goes when the first slot is taken and stays
        std::optional<std::pair<uint16_t, uint16_t>> freePlace;
    };
    struct Change {
        uint16_t page = 0, slot = 0;
        std::optional<ItemRecord> item;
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
    std::vector<Bytes> Start(int connection, const std::string& asker);
    void Complete(std::array<std::vector<Bytes>, 2>& to);
    int SideOf(int connection) const;

    Hooks hooks_;
    mutable std::mutex mutex_;
    std::array<int, 2> connections_{};  // 0: no trade
    std::array<Holdings, 2> held_{};
    std::array<uint64_t, 2> offer_{}, finalMoney_{};
    std::array<bool, 2> confirmed_{};
    std::array<int, 2> offeredCell_{-1, -1};
    bool completed_ = false;
};

}  // namespace wire
