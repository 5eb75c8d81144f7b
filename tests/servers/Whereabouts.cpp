#include "servers/Whereabouts.h"

#include <cstdlib>

namespace wire {

namespace {
constexpr uint8_t kLastMove = 40;
// the first report comes on the first step in the place, before a fall or a
// step can take the player far from the spot
constexpr int kSlackX = 4, kSlackY = 16;
}  // namespace

std::optional<std::pair<int16_t, int16_t>> ReadLastMove(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kLastMove) return std::nullopt;
    const auto x = static_cast<int16_t>(r.U16());
    const auto y = static_cast<int16_t>(r.U16());
    if (r.failed()) return std::nullopt;
    return std::pair{x, y};
}

void Whereabouts::Put(int connection, int16_t x) {
    std::lock_guard lock(mutex_);
    lastX_[connection] = x;
}

void Whereabouts::Returning(int connection) {
    std::lock_guard lock(mutex_);
    returning_.insert(connection);
}

std::optional<int16_t> Whereabouts::Report(int connection, int16_t zone, int16_t x, int16_t y) {
    std::lock_guard lock(mutex_);
    const bool returning = returning_.count(connection) > 0;
    const auto last = lastX_.find(connection);
    const Way* taken = nullptr;
    int nearest = 0;
    for (const Way& w : ways_) {
        if (std::abs(w.x - x) > kSlackX || std::abs(w.y - y) > kSlackY) continue;
        if (w.from == kByReturn ? !returning : w.from != zone) continue;
        // a town of the list before any gate; else the gate nearest the last report
        const int distance = w.from == kByReturn || last == lastX_.end() ? 0 : std::abs(w.gateX - last->second);
        if (!taken || distance < nearest) {
            taken = &w;
            nearest = distance;
        }
    }
    lastX_[connection] = x;
    if (!taken) return std::nullopt;
    if (taken->from == kByReturn) returning_.erase(connection);
    if (taken->to == zone) return std::nullopt;
    return taken->to;
}

void Whereabouts::Left(int connection) {
    std::lock_guard lock(mutex_);
    lastX_.erase(connection);
    returning_.erase(connection);
}

}  // namespace wire
