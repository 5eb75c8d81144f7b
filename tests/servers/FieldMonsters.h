// A field's monsters as the game server keeps them: which of the placement's
// slots it brings in (type 105), where the zone host last reported each
// (request 108), its kill of one with what falls (type 65 sub 3) and the
// pick-up of a fallen item (request 97), which only one can make.
#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

#include "servers/Dungeon.h"

namespace wire {

struct FieldMonster {
    uint16_t slot = 0;
    int16_t x = 0, y = 0;  // the feet, until the zone host reports it
    int16_t drop = 0;      // the item it leaves
};

// Tantaloose's monsters (zone 428) as the server knows them: the slots of its
// placement, their feet, and the item each leaves (an HP potion, a KI potion,
// and the king's training glove, equipment).
std::vector<FieldMonster> TantalooseMonsters();

class FieldMonsters {
public:
    explicit FieldMonsters(std::vector<FieldMonster> monsters);

    // Type 105: the slots of the monsters still standing.
    Bytes Alive() const;
    // Request 108 (u16 slot, u16 tag, u16 x, u16 y, u32 HP): the slot's place.
    void Reported(const Bytes& request);
    // Type 65 sub 3 for the n-th monster: its item thrown up where it stands
    // and lying there from now on; none once it is down.
    std::optional<Bytes> Kill(size_t n, uint16_t user, uint64_t exp, uint16_t gain);
    // Type 114 sub 2 for each item lying on the ground, for one who comes later.
    std::vector<Bytes> Lying() const;
    // Request 97: the item lying at (slot, drop index), taken away; none when
    // nothing lies there (taken already, or never dropped).
    std::optional<int16_t> Take(const PickUp& pickUp);
    size_t Count() const { return monsters_.size(); }

private:
    mutable std::mutex mutex_;
    std::vector<FieldMonster> monsters_;
    std::vector<bool> down_;
    std::vector<std::optional<int16_t>> lying_;  // by monster: its item on the ground
};

}  // namespace wire
