/*
 * Tracks which connections are fishing and answers requests of type 66 with (connection, message)
 * pairs. A nonzero mode starts fishing, or counts as a catch if the connection already fishes, and
 * mode 0 stops it. The place hears starts and stops; the money goes to the catcher alone.
 */
#include "servers/Fishing.h"

namespace wire {

namespace {
constexpr uint8_t kFishingState = 66, kFishingResult = 70;
constexpr uint8_t kUserFishes = 1, kCurrencyCaught = 2, kMoneyKind = 0;
}  // namespace

Bytes UserFishes(int16_t user, uint8_t fishingByte) {
    return Writer().U8(kFishingResult).U8(kUserFishes).I16(user).U8(fishingByte);
}

Bytes MoneyCaught(uint64_t money, uint16_t amount) {
    return Writer().U8(kFishingResult).U8(kCurrencyCaught).U8(kMoneyKind).U64(money).U16(amount);
}

std::optional<FishingPond::Out> FishingPond::Answer(int connection, int16_t user, const Bytes& request,
                                                    const std::vector<int>& place, ItemKeeper* keeper) {
    Reader r(request);
    if (r.U8() != kFishingState) return std::nullopt;
    const uint8_t mode = r.U8();
    // A request of this type with no mode is handled with an empty list, not passed on as nullopt.
    if (r.failed()) return Out{};
    Out out;
    std::lock_guard lock(mutex_);
    const auto it = fishing_.find(connection);
    if (mode != 0 && it != fishing_.end()) {
        ++catches_;
        // The catch is already counted, even when there is no keeper to pay it.
        if (!keeper) return out;
        keeper->Settle(keeper->Money() + catchMoney_, -1, -1, std::nullopt);
        out.push_back({connection, MoneyCaught(keeper->Money(), catchMoney_)});
        return out;
    }
    // Stopping without having started tells nobody, and this return keeps the erase below from
    // getting end().
    if (mode == 0 && it == fishing_.end()) return out;
    if (mode == 0) fishing_.erase(it);
    else fishing_[connection] = mode;
    for (int c : place) out.push_back({c, UserFishes(user, mode)});
    return out;
}

void FishingPond::Left(int connection) {
    std::lock_guard lock(mutex_);
    fishing_.erase(connection);
}

int FishingPond::Catches() const {
    std::lock_guard lock(mutex_);
    return catches_;
}

}  // namespace wire
