/*
 * Builds dungeon messages as plain byte sequences, where the order and width of the writes are the
 * format, so moving or resizing one write shifts what follows it. ReadPickUp goes the other way
 * and parses a request, and the two boss hall functions are fixed look-ups. ZoneEntry puts whole
 * messages in sequence. Nothing here keeps state between calls.
 */
#include "servers/Dungeon.h"

namespace wire {
namespace {

constexpr uint8_t kParty = 59, kMissionResult = 64, kEnemyKill = 65, kEnemyStates = 105, kDungeonMove = 109;
constexpr uint8_t kMissionKillSub = 3, kClearedResult = 1;
constexpr uint8_t kEnemyMessage = 114, kDropsSub = 2, kItemAcquired = 73, kEnemyDropTakenSub = 3, kPickUpRequest = 97;
constexpr uint8_t kDropGoneSub = 99;
constexpr size_t kDropSlots = 3;

}  // namespace

Bytes PartyCreated(int16_t party) { return Writer().U8(kParty).U8(5).I16(party); }

Bytes PartyJoined(int16_t party, int16_t user) { return Writer().U8(kParty).U8(2).I16(party).I16(user); }

Bytes PartyMembers(int16_t party, const std::array<int16_t, 6>& members) {
    Writer w;
    w.U8(kParty).U8(3).I16(party);
    for (int16_t m : members) w.I16(m);
    return w;
}

Bytes DungeonMove(uint8_t code, uint16_t zone, uint16_t startPoint, uint8_t timed, uint32_t timer) {
    return Writer().U8(kDungeonMove).U8(code).U16(zone).U16(startPoint).U8(timed).U32(timer);
}

int BossHallSlots(int zone) {
    switch (zone) {
    case 595: case 605: return 2;
    case 508: return 4;
    case 246: case 247: return 5;
    case 433: return 6;  // the goblin den's band
    default: return 0;
    }
}

int BossHallZone(int hall) {
    constexpr int kHalls[] = {595, 605, 508, 246, 247, 433};
    // Halls count from 1, so the range is checked before the index is lowered: hall 3 reads
    // kHalls[2], zone 508, while 0 and 7 give -1. BossHallSlots answers 0 for that -1.
    return hall >= 1 && hall <= 6 ? kHalls[hall - 1] : -1;
}

Bytes DungeonEnemyStates(const std::array<uint8_t, kEnemySlots>& alive) {
    Writer w;
    w.U8(kEnemyStates);
    // A flag's position is its slot number, so all the slots are written, dead ones too; slot 3 is
    // at byte offset 4, after the type byte.
    for (uint8_t a : alive) w.U8(a);
    return w;
}

Bytes MissionKill(uint16_t user, uint64_t exp, uint16_t gain, uint16_t slot) {
    // The last three zero bytes are the empty drop entries, the same bytes the overload below
    // writes for an empty list.
    return Writer().U8(kEnemyKill).U8(kMissionKillSub).U16(user).U64(exp).U16(gain).U16(slot).U8(0).U8(0).U8(0);
}

Bytes MissionKill(uint16_t user, uint64_t exp, uint16_t gain, uint16_t slot, const std::vector<KillDrop>& drops) {
    Writer w;
    w.U8(kEnemyKill).U8(kMissionKillSub).U16(user).U64(exp).U16(gain).U16(slot);
    // The loop runs over the entries and not the drops, so three are written whatever the list
    // holds, and drops past the third are left out. A present entry takes 11 bytes and an empty
    // one 1: a single drop makes 11 + 1 + 1 = 13.
    for (size_t k = 0; k < kDropSlots; ++k) {
        if (k >= drops.size()) {
            w.U8(0);
            continue;
        }
        const KillDrop& d = drops[k];
        w.U8(1).I16(d.x).I16(d.y).I16(d.item).I16(d.vx).I16(d.vy);
    }
    return w;
}

Bytes EnemyDrops(int16_t slot, const std::vector<KillDrop>& drops) {
    Writer w;
    w.U8(kEnemyMessage).U8(kDropsSub).I16(slot);
    // The same padding without speeds, so a present entry takes 7 bytes: two drops make 7 + 7 + 1
    // = 15.
    for (size_t k = 0; k < kDropSlots; ++k) {
        if (k >= drops.size()) {
            w.U8(0);
            continue;
        }
        w.U8(1).I16(drops[k].x).I16(drops[k].y).I16(drops[k].item);
    }
    return w;
}

Bytes EnemyDropTaken(uint16_t user, uint16_t enemySlot, uint32_t drop, int16_t page, int16_t slot,
                     const ItemRecord& item) {
    Writer w;
    w.U8(kItemAcquired).U8(kEnemyDropTakenSub).U16(user).U16(enemySlot).U32(drop).I16(page).I16(slot);
    PutItem(w, item);
    return w;
}

Bytes EnemyDropGone(uint16_t enemySlot, uint32_t drop) {
    return Writer().U8(kItemAcquired).U8(kDropGoneSub).U16(enemySlot).U32(drop);
}

std::optional<PickUp> ReadPickUp(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kPickUpRequest) return std::nullopt;
    PickUp p;
    p.tag = r.U16();
    p.enemySlot = r.U16();
    p.drop = r.U32();
    p.item = r.I16();
    // One check after the last read covers every field, since none is used before it. Bytes after
    // the item are not looked at.
    if (r.failed()) return std::nullopt;
    return p;
}

Bytes MissionCleared(const MissionClear& c) {
    return Writer()
        .U8(kMissionResult)
        .U8(kClearedResult)
        .U16(c.user)
        .U64(c.exp)
        .U64(c.money)
        .U16(c.clearExp)
        .U16(c.timeBonus)
        .U16(c.clearTubo)
        .U16(c.bonusTubo);
}

// Two others give seven messages: a record and a view for each, then the local user's
// ZoneEntryDone, then two page values. With no others only ZoneEntryDone is left. The local user
// is not filtered out, so others must not contain it.
std::vector<Bytes> ZoneEntry(int16_t local, const std::vector<VillageUser>& others) {
    std::vector<Bytes> m;
    for (const VillageUser& u : others) {
        m.push_back(ZoneRecord(u.record));
        m.push_back(ZoneView(u.view));
    }
    m.push_back(ZoneEntryDone(local));
    for (const VillageUser& u : others) m.push_back(ZonePageValue(u.record.index, u.pageValue));
    return m;
}

}  // namespace wire
