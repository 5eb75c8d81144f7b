#include "servers/WarFront.h"

namespace wire {

namespace {
constexpr uint8_t kGuildWar = 45, kZoneChange = 106, kZoneChangeResult = 111;
constexpr uint8_t kBegins = 2, kBattle = 3, kTable = 5, kFlags = 6;
constexpr uint8_t kWarEntry = 9, kCannotEnter = 10;
constexpr int32_t kFirstField = 4, kLastField = 7;
constexpr uint32_t kNobody = 0xFFFFFFFF;
constexpr int kFlagCount = 5;

Bytes WithTable(uint8_t sub, const WarTable& table) {
    Writer w;
    w.U8(kGuildWar).U8(sub);
    for (uint32_t guild : table) w.U32(guild);
    return w;
}
}  // namespace

Bytes WarBegins(const WarTable& table) { return WithTable(kBegins, table); }
Bytes WarTableNow(const WarTable& table) { return WithTable(kTable, table); }
Bytes WarBattle() { return Writer().U8(kGuildWar).U8(kBattle); }

Bytes WarFlagsNeutral() {
    Writer w;
    w.U8(kGuildWar).U8(kFlags);
    for (int k = 0; k < kFlagCount; ++k) w.U32(kNobody).U8(0).U32(kNobody);
    return w.U32(0).U32(0);
}

uint8_t WarFront::Phase() const {
    std::lock_guard lock(mutex_);
    return phase_;
}

std::optional<Bytes> WarFront::Advance() {
    std::lock_guard lock(mutex_);
    if (phase_ == 1) {
        phase_ = 2;
        return WarBegins(table_);
    }
    if (phase_ == 2) {
        phase_ = 3;
        return WarBattle();
    }
    return std::nullopt;
}

std::vector<Bytes> WarFront::AtEntry() const {
    std::lock_guard lock(mutex_);
    if (phase_ < 2) return {};
    return {WarTableNow(table_)};
}

std::optional<std::vector<Bytes>> WarFront::Answer(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    r.U8();  // the kind
    const int32_t zone = r.I32();
    if (r.failed() || zone < kFirstField || zone > kLastField) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (phase_ < 2) return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kCannotEnter)};
    const auto side = static_cast<uint8_t>(entered_++ % 2);
    return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kWarEntry).U8(side), WarFlagsNeutral()};
}

}  // namespace wire
