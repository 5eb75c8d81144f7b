/*
 * Fills a pet from server records and turns its level and experience into a gauge and a growth
 * grade. The experience table is cumulative, so the gauge subtracts the previous level's total
 * before scaling.
 */
#include "player/Pet.h"

const int64_t kPetExpTable[kPetLevelCount] = {
    80,     300,    613,    1055,   1672,   2525,   3693,   5275,   7396,   10210,
    13906,  18708,  24882,  32737,  42623,  54934,  70101,  88584,  110863, 137428,
    168755, 205290, 247429, 295488, 349687, 416008, 519607, 679889, 925479, 1298146,
};

int32_t Pet::GetExpGauge() const {
    const int level = level_;
    if (level >= kPetLevelCount) return kPetGaugeFull;
    if (level < 1) return 0;
    // Level 2 with 190 experience has floor 80 and span 300 - 80 = 220, so the gauge is 110 * 125
    // / 220 = 62, rounded down. Level 1 has no entry below it and starts from 0.
    const int64_t floor = level == 1 ? 0 : kPetExpTable[level - 2];
    const int64_t span = kPetExpTable[level - 1] - floor;
    // experience from the server outside the level's range stays on the bar
    // (and cannot overflow the product)
    if (exp_ <= floor) return 0;
    if (exp_ - floor >= span) return kPetGaugeFull;
    return static_cast<int32_t>((exp_ - floor) * kPetGaugeFull / span);
}

int32_t Pet::GetGrade() const {
    const int level = level_;
    if (level < 0) return 0;
    if (level < 10) return 1;
    if (level < 20) return 2;
    if (level < 30) return 3;
    return 4;
}

void Pet::Assign(const PetRecord& record) {
    // Clear leaves the named flag alone, so the record's own value has to be set below.
    Clear();
    SetItemId(record.itemId);
    SetName(record.name);
    SetLevel(static_cast<int8_t>(record.level));
    SetExperience(static_cast<int64_t>(record.experience));
    SetNamed(record.named);
}

void Pet::AssignSummary(const PetSummary& summary) {
    SetItemId(summary.itemId);
    SetName(summary.name);
    SetLevel(static_cast<int8_t>(summary.level));
}
