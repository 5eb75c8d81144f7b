/*
 * Runs the battles of an arena, of the sky or the colosseum kind, as a sequence of steps and
 * builds the messages for its users. Begin starts a battle, and repeated calls of Next carry it
 * through its phases until a step marked last. From step 2 to step 4 running_ is set, and PickUp,
 * Reward, KnockOut and BossReport are refused outside that time. They change the held items,
 * scores and boss places that the other methods send. The state is shared under one mutex, and the
 * users' sides come from Entry.
 */
#include "servers/Arenas.h"

#include <algorithm>

namespace wire {

namespace {
constexpr uint8_t kBoardMessage = 122, kZoneChangeResult = 111, kPickUpRequest = 69;
// request 36 sub 2 (a board item used) and its answer, 49 sub 11 (its effect on the user)
constexpr uint8_t kUseRequest = 36, kBoardItem = 2, kItemNotice = 49, kBoardEffect = 11;
constexpr uint8_t kEmpty = 255;
constexpr uint8_t kColosseumEntry = 4, kSkyEntry = 6;
constexpr uint8_t kCounters = 11, kItemsLaunched = 12, kItemTaken = 13, kSkyRunning = 99;
// a boss at its start (20 + side) or where it stands, with its HP (22 + side)
constexpr uint8_t kBossAtStart = 20, kBossWithHp = 22;
constexpr uint8_t kBossReport = 108;
constexpr uint16_t kBossTag = 11;
// the colosseum's reward notice (122 code 12), the reward request it brings
// (111 sub 2) and its answer (118 code 2), an item of kinds 4..11
constexpr uint8_t kRewardNotice = 12, kRewardRequest = 111, kColosseumReward = 2, kRewardReply = 118,
                  kHeldItem = 2;
constexpr int kFirstColosseumItem = 4, kColosseumItemKinds = 8;
constexpr int kItems = 9, kItemKinds = 12, kRosterRows = 20, kPlaceUsers = 400;
constexpr uint16_t kNobody = 0xFFFF;
// what a knock-out earns on the result board, and the winning side's bonus
constexpr uint16_t kTuboPerKnockOut = 100;
constexpr uint8_t kWinnersBonus = 1;
}  // namespace

Bytes ArenaRun::Entry(int16_t user) {
    std::lock_guard lock(mutex_);
    auto side = sides_.find(user);
    // Newcomers go to sides 0, 1, 0, 1 in order of entry; a user already in sides_ keeps his side
    // when he enters again.
    if (side == sides_.end()) side = sides_.emplace(user, static_cast<uint8_t>(entered_++ % 2)).first;
    Writer w;
    w.U8(kZoneChangeResult).U8(kind_ == Kind::kSky ? kSkyEntry : kColosseumEntry);
    w.U8(side->second).U8(running_).U8(scores_[0]).U8(scores_[1]);
    if (kind_ == Kind::kSky)
        for (uint8_t item : items_) w.U8(item);
    return w;
}

bool ArenaRun::Running() const {
    std::lock_guard lock(mutex_);
    return step_ >= 0;
}

bool ArenaRun::Begin() {
    std::lock_guard lock(mutex_);
    if (step_ >= 0) return false;
    step_ = 0;
    return true;
}

Bytes ArenaRun::Phase(int16_t phase) const { return Writer().U8(kBoardMessage).U8(Board()).U8(0).I16(phase); }

// Phase 4: the winner, two prize players and items (none), then 20 rows of
// both sides: u8 row, and for each side u16 user with its four numbers.
Bytes ArenaRun::Result(const std::vector<int16_t>& users) const {
    // Takes no lock: Next calls it with mutex_ held. A user without a side is listed on side 0.
    std::vector<int16_t> side[2];
    for (int16_t u : users) {
        const auto it = sides_.find(u);
        side[it == sides_.end() ? 0 : it->second].push_back(u);
    }
    const uint8_t winner = scores_[1] > scores_[0] ? 1 : 0;
    // no bonus when neither side made more knock-outs
    const bool decided = scores_[0] != scores_[1];
    Writer w;
    w.U8(kBoardMessage).U8(Board()).U8(0).I16(4);
    w.U8(winner).I16(-1).I16(-1).I16(-1).I16(-1);
    for (int row = 0; row < kRosterRows; ++row) {
        w.U8(static_cast<uint8_t>(row));
        for (int s = 0; s < 2; ++s) {
            const auto at = static_cast<size_t>(row);
            // An unfilled place is just the two bytes of kNobody, while a user takes eight, so
            // rows differ in length and a reader has to look at the user before expecting the
            // numbers.
            if (at >= side[s].size() || side[s][at] < 0 || side[s][at] >= kPlaceUsers) {
                w.U16(kNobody);
                continue;
            }
            // knock-outs, the Tubo they earned, the score, the winners' bonus
            const auto made = knockOuts_.find(side[s][at]);
            const uint16_t kos = made == knockOuts_.end() ? 0 : made->second;
            const uint8_t bonus = decided && s == winner ? kWinnersBonus : 0;
            // Three knock-outs on the winning side give 3, 300, 3 and a bonus of 1. The score is a
            // single byte, so it is capped at 255.
            w.U16(static_cast<uint16_t>(side[s][at])).U16(kos).U16(static_cast<uint16_t>(kos * kTuboPerKnockOut));
            w.U8(static_cast<uint8_t>(std::min<uint16_t>(kos, 255))).U8(bonus);
        }
    }
    return w;
}

ArenaRun::Step ArenaRun::Next(const std::vector<int16_t>& users) {
    std::lock_guard lock(mutex_);
    Step s;
    const auto counters = [this] { return Writer().U8(kBoardMessage).U8(Board()).U8(kCounters).U8(scores_[0]).U8(scores_[1]); };
    switch (step_) {
    case 0:
        s.messages.push_back(Phase(0));
        break;
    case 1:
        s.messages.push_back(Phase(1));
        if (kind_ == Kind::kSky) {
            // With skyBattles_ at 0 the kinds are 0 to 8, with 1 they are 9, 10, 11 and 0 to 5.
            // They are laid out before running_ is set, so none can be taken until step 2.
            Writer items;
            items.U8(kBoardMessage).U8(Board()).U8(kItemsLaunched);
            // nine of the twelve kinds a battle, the next nine the next battle, so that every kind floats
            for (int k = 0; k < kItems; ++k) items.U8(items_[k] = static_cast<uint8_t>((kItems * skyBattles_ + k) % kItemKinds));
            ++skyBattles_;
            s.messages.push_back(items);
        }
        break;
    case 2: {
        // Result still reads knockOuts_ at step 5, so the counts are cleared at the start of the
        // next battle. rewards_ is left as it is, so the colosseum's item kinds go on from one
        // battle to the next.
        running_ = 1;
        held_.clear();
        knockOuts_.clear();
        bossPlaces_[0] = bossPlaces_[1] = BossPlace{};
        scores_[0] = scores_[1] = 0;
        Writer battle;
        battle.U8(kBoardMessage).U8(Board()).U8(0).I16(2);
        if (kind_ == Kind::kColosseum) battle.U16(bosses_[0]).U16(bosses_[1]);
        s.messages.push_back(battle);
        // two items for each fighter, one reward request after the other
        if (kind_ == Kind::kColosseum)
            for (int n = 0; n < 2; ++n) s.messages.push_back(Writer().U8(kBoardMessage).U8(Board()).U8(kRewardNotice));
        break;
    }
    case 3:
        s.messages.push_back(counters());
        break;
    case 4:
        // Cleared before the counters go out, so no knock-out can change the scores between these
        // and the result.
        running_ = 0;
        s.messages.push_back(counters());
        s.messages.push_back(Phase(3));
        if (kind_ == Kind::kSky) s.messages.push_back(Writer().U8(kBoardMessage).U8(Board()).U8(kSkyRunning).U8(0));
        break;
    case 5:
        s.messages.push_back(Result(users));
        break;
    default:
        s.messages.push_back(Phase(5));
        // 255 marks a place without an item, so a user entering between battles is sent nothing to
        // pick up.
        std::fill(std::begin(items_), std::end(items_), uint8_t{255});
        scores_[0] = scores_[1] = 0;
        s.last = true;
        // Returning here skips ++step_, which would turn -1 into 0 and leave a new battle begun.
        step_ = -1;
        return s;
    }
    ++step_;
    return s;
}

std::optional<Bytes> ArenaRun::PickUp(int16_t user, const Bytes& request) {
    if (kind_ != Kind::kSky) return std::nullopt;
    Reader r(request);
    if (r.U8() != kPickUpRequest) return std::nullopt;
    const uint8_t index = r.U8();
    std::lock_guard lock(mutex_);
    if (r.failed() || index >= kItems || items_[index] == 255 || !running_) return std::nullopt;
    Held& held = held_.try_emplace(user, Held{kEmpty, kEmpty}).first->second;
    const auto slot = std::find(held.begin(), held.end(), kEmpty);
    // With both of the user's places full the item is still in items_ and stays there for somebody
    // else. Once taken, its place holds 255 and a second request for it fails.
    if (slot == held.end()) return std::nullopt;
    const uint8_t kind = items_[index];
    items_[index] = 255;
    *slot = kind;
    return Writer().U8(kBoardMessage).U8(Board()).U8(kItemTaken).U16(static_cast<uint16_t>(user)).U8(index).U8(kind).U8(
        static_cast<uint8_t>(slot - held.begin()));
}

std::optional<Bytes> ArenaRun::Reward(int16_t user, const Bytes& request) {
    if (kind_ != Kind::kColosseum) return std::nullopt;
    Reader r(request);
    if (r.U8() != kRewardRequest || r.U8() != kColosseumReward || r.failed()) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (!running_) return std::nullopt;
    Held& held = held_.try_emplace(user, Held{kEmpty, kEmpty}).first->second;
    const auto slot = std::find(held.begin(), held.end(), kEmpty);
    if (slot == held.end()) return std::nullopt;
    // The kinds go round 4 to 11 over all users together: with rewards_ at 7 the kind is 11, at 8
    // it is 4 again. A request refused above does not use up a number.
    const auto kind = static_cast<uint8_t>(kFirstColosseumItem + rewards_++ % kColosseumItemKinds);
    *slot = kind;
    return Writer().U8(kRewardReply).U8(kHeldItem).U16(static_cast<uint16_t>(user)).U8(0).U8(kind).U8(
        static_cast<uint8_t>(slot - held.begin()));
}

std::optional<Bytes> ArenaRun::Use(int16_t user, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kUseRequest || r.U8() != kBoardItem) return std::nullopt;
    const uint8_t slot = r.U8(), kind = r.U8();
    std::lock_guard lock(mutex_);
    const auto it = held_.find(user);
    if (r.failed() || it == held_.end() || slot >= it->second.size() || it->second[slot] != kind) return std::nullopt;
    // Emptying the place makes room for a new item and makes a repeated request for the same one
    // fail the comparison above.
    it->second[slot] = kEmpty;
    return Writer().U8(kItemNotice).U8(kBoardEffect).I16(user).U8(kind);
}

std::optional<Bytes> ArenaRun::KnockOut(int16_t killer) {
    std::lock_guard lock(mutex_);
    const auto side = sides_.find(killer);
    if (!running_ || side == sides_.end()) return std::nullopt;
    ++knockOuts_[killer];
    // The score travels as one byte, so it stops at 255 and does not wrap to 0; the killer's own
    // count goes on.
    if (scores_[side->second] < 255) ++scores_[side->second];
    return Writer().U8(kBoardMessage).U8(Board()).U8(kCounters).U8(scores_[0]).U8(scores_[1]);
}

bool ArenaRun::BossReport(const Bytes& request) {
    if (kind_ != Kind::kColosseum) return false;
    Reader r(request);
    if (r.U8() != kBossReport) return false;
    const uint16_t slot = r.U16(), tag = r.U16();
    const auto x = static_cast<int16_t>(r.U16()), y = static_cast<int16_t>(r.U16());
    const uint32_t hp = r.U32();
    std::lock_guard lock(mutex_);
    if (r.failed() || slot > 1 || tag != kBossTag || !running_) return false;
    bossPlaces_[slot] = BossPlace{true, x, y, hp};
    return true;
}

std::vector<Bytes> ArenaRun::Bosses() const {
    std::vector<Bytes> out;
    std::lock_guard lock(mutex_);
    if (kind_ != Kind::kColosseum || !running_) return out;
    for (uint8_t side = 0; side < 2; ++side) {
        const BossPlace& b = bossPlaces_[side];
        Writer w;
        w.U8(kBoardMessage).U8(Board());
        // Side 1 is sent as code 21 until its boss has been reported in this battle, then as 23
        // with its place and HP.
        if (b.reported)
            w.U8(static_cast<uint8_t>(kBossWithHp + side)).U16(bosses_[side]).I16(b.x).I16(b.y).U32(b.hp);
        else
            w.U8(static_cast<uint8_t>(kBossAtStart + side)).U16(bosses_[side]);
        out.push_back(w);
    }
    return out;
}

void ArenaRun::Left(int16_t user) {
    std::lock_guard lock(mutex_);
    // A user who comes back gets his side from the entry count again, maybe the other one; his
    // knock-outs stay counted until the next battle starts.
    sides_.erase(user);
    held_.erase(user);
}

}  // namespace wire
