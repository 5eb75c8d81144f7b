#include "player/LevelTable.h"

#include "core/Singleton.h"

namespace {
constexpr int kMaxLevel = 65;
}

void LevelTable::Append(int levels) {
    thresholds_.push_back(0);
    int64_t total = 0;
    double step = 800.0;
    for (int i = 1; i <= levels; ++i) {
        if (i == 2) step = 1000.0;
        total += static_cast<int64_t>(step);
        // the growth falls by 0.003 a level and jumps at level 50; the order
        // of the double operations is kept so the totals stay exact
        const double c = i < 50 ? 0.2 : 0.4;
        const double fall = (i - 1) * 0.003;
        const double factor = c - fall;
        step = step + step * factor;
        thresholds_.push_back(total);
    }
}

int LevelTable::FindLevel(int64_t exp) const {
    if (thresholds_.empty()) return 0;
    int index = Count() - 1;
    for (int i = 0; i < Count(); ++i) {
        if (thresholds_[i] > exp) {
            index = i;
            break;
        }
    }
    return index > kMaxLevel ? kMaxLevel : index;
}

int64_t LevelTable::GetThreshold(int index) const {
    if (thresholds_.empty()) return 0;
    if (index < 0) index = 0;
    // callers pass at most level 66; anything past the table reads its end
    if (index >= Count()) index = Count() - 1;
    return thresholds_[index];
}

LevelTable& LevelTable::Global() { return Singleton<LevelTable>::Get(); }

void LevelTable::Build(int levels) { Global().Append(levels); }

int GetLevelForExp(int64_t exp) { return LevelTable::Global().FindLevel(exp); }

int64_t GetExpForLevel(int level) { return LevelTable::Global().GetThreshold(level - 1); }
