/*
 * Keeps a hit-point count per castle and lowers it as siege hits come in. Serve parses the request
 * first, then updates and reads the count under one lock, so a reply shows the result of its own
 * blow.
 */
#include "servers/Sieges.h"

#include <algorithm>

namespace wire {

namespace {
constexpr uint8_t kCastleAction = 41, kCastleHp = 46;
constexpr uint8_t kFirstHitCode = 4;  // 1..3 are the war's own sub-codes
}  // namespace

Bytes CastleHp(uint8_t castle, int16_t hp) { return Writer().U8(kCastleHp).U8(castle).I16(hp); }

Sieges::Sieges(int16_t startHp, int16_t leastBlow) : leastBlow_(leastBlow) { hp_.fill(startHp); }

std::optional<std::vector<Bytes>> Sieges::Serve(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kCastleAction) return std::nullopt;
    if (r.U8() < kFirstHitCode) return std::nullopt;
    const uint8_t castle = r.U8();
    const uint16_t power = r.U16();
    if (r.failed() || !r.AtPaddedEnd()) return std::nullopt;
    std::lock_guard lock(mutex_);
    // Counted before the castle check, so a hit on an unknown castle shows in Hits() too.
    ++hits_;
    if (castle >= kSiegeCastles) return std::vector<Bytes>{};
    // Worked in int so a power above 32767 does not wrap. With a least blow of 5000, weak hits
    // take 12181 to 7181, 2181, then 0.
    hp_[castle] = static_cast<int16_t>(std::max(0, hp_[castle] - std::max(int{power}, int{leastBlow_})));
    return std::vector<Bytes>{CastleHp(castle, hp_[castle])};
}

int Sieges::Hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

int16_t Sieges::Hp(int castle) const {
    std::lock_guard lock(mutex_);
    return castle >= 0 && castle < kSiegeCastles ? hp_[castle] : 0;
}

}  // namespace wire
