/*
 * Follows each monster of a field from standing to killed to item taken, in three lists that share
 * one index: the monster, whether it is down, and the item it left. Reported moves a monster, Kill
 * lays its item at the last known feet, and Take hands that item out once. The methods here lock
 * one mutex, so a kill or a take is a single step for other threads. No method sets a monster
 * standing again.
 */
#include "servers/FieldMonsters.h"

namespace wire {
namespace {

constexpr uint8_t kFieldMonsterReport = 108;
constexpr int16_t kItemHeight = 32;   // the item's picture stands on the monster's feet
constexpr int16_t kItemHalfWidth = 16;
constexpr int16_t kThrowUp = 4;       // a little hop before it falls

}  // namespace

std::vector<FieldMonster> TantalooseMonsters() {
    constexpr int16_t kGround = 639;  // the path's ground, row 20
    return {{0, 1500, kGround, 0}, {1, 1650, kGround, 2}, {2, 1800, kGround, 3001}};
}

// monsters_ is declared first and so initialised first, which lets the other two lists take their
// size from it.
FieldMonsters::FieldMonsters(std::vector<FieldMonster> monsters)
    : monsters_(std::move(monsters)), down_(monsters_.size(), false), lying_(monsters_.size()) {}

Bytes FieldMonsters::Alive() const {
    std::lock_guard lock(mutex_);
    std::array<uint8_t, kEnemySlots> alive{};
    // Slots of 50 and up are left out, as they would write past the array.
    for (size_t n = 0; n < monsters_.size(); ++n)
        if (!down_[n] && monsters_[n].slot < kEnemySlots) alive[monsters_[n].slot] = 1;
    return DungeonEnemyStates(alive);
}

void FieldMonsters::Reported(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kFieldMonsterReport) return;
    const uint16_t slot = r.U16();
    r.U16();
    const int16_t x = r.I16(), y = r.I16();
    // Read although unused, so that a report cut short here is refused before it moves anything.
    r.U32();
    if (r.failed()) return;
    std::lock_guard lock(mutex_);
    for (FieldMonster& m : monsters_)
        if (m.slot == slot) {
            m.x = x;
            m.y = y;
        }
}

std::optional<Bytes> FieldMonsters::Kill(size_t n, uint16_t user, uint64_t exp, uint16_t gain) {
    std::lock_guard lock(mutex_);
    // n is an index into the list, not a slot number. A second kill of the same monster gives
    // nothing, so its item falls once.
    if (n >= monsters_.size() || down_[n]) return std::nullopt;
    down_[n] = true;
    const FieldMonster& m = monsters_[n];
    lying_[n] = m.drop;
    // A monster with its feet at 1500, 639 drops its item at 1484, 607: half the width to the left
    // and the full height up.
    const KillDrop drop{static_cast<int16_t>(m.x - kItemHalfWidth), static_cast<int16_t>(m.y - kItemHeight), m.drop, 0,
                        kThrowUp};
    return MissionKill(user, exp, gain, m.slot, {drop});
}

std::vector<Bytes> FieldMonsters::Lying() const {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> out;
    // lying_ is tested for holding a value, so an item numbered 0 would still be listed.
    for (size_t n = 0; n < monsters_.size(); ++n)
        if (lying_[n]) {
            const FieldMonster& m = monsters_[n];
            out.push_back(EnemyDrops(static_cast<int16_t>(m.slot),
                                     {{static_cast<int16_t>(m.x - kItemHalfWidth),
                                       static_cast<int16_t>(m.y - kItemHeight), *lying_[n], 0, 0}}));
        }
    return out;
}

std::optional<int16_t> FieldMonsters::Take(const PickUp& pickUp) {
    std::lock_guard lock(mutex_);
    // each monster leaves one item, in its first drop slot
    if (pickUp.drop != 0) return std::nullopt;
    // The match and the reset happen under one lock, so of two users asking for the same item the
    // second gets nothing.
    for (size_t n = 0; n < monsters_.size(); ++n)
        if (monsters_[n].slot == pickUp.enemySlot && lying_[n] && *lying_[n] == pickUp.item) {
            const int16_t item = *lying_[n];
            lying_[n].reset();
            return item;
        }
    return std::nullopt;
}

}  // namespace wire
