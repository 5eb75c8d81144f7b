/*
 * Checks a pet record: the experience gauge and the grade derived from its level, the experience
 * table behind the gauge, and how the record is cleared, replaced in full or updated from a
 * summary. Each test builds its own Pet, sets it through the same setters or records and reads it
 * back through the getters.
 */
#include <gtest/gtest.h>

#include "player/Pet.h"

namespace {

Pet MakePet(int level, int64_t exp) {
    Pet p;
    p.SetLevel(static_cast<int8_t>(level));
    p.SetExperience(exp);
    return p;
}

TEST(PetLevels, GaugeWithinTheLevel) {
    struct Case {
        int level;
        int64_t exp;
        int gauge;
    } cases[] = {
        {1, 0, 0},          {1, 40, 62},       {1, 80, 125},
        {2, 80, 0},         {2, 300, 125},     {2, 190, 62},
        // level 29 spans 679889..925479
        {29, 679889, 0},    {29, 925479, 125}, {29, 802684, 62},
        {30, 0, 125},       {30, 5000000, 125}, {31, 0, 125},
        // a cleared record and experience the level cannot hold stay on the bar
        {0, 1000, 0},       {-3, 1000, 0},     {2, 10, 0},
        {5, INT64_MAX, 125}, {5, INT64_MIN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MakePet(c.level, c.exp).GetExpGauge(), c.gauge) << c.level << " " << c.exp;
}

TEST(PetLevels, GradeFromLevel) {
    struct Case {
        int level;
        int grade;
    } cases[] = {{-1, 0}, {0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 4}, {127, 4}};
    for (const Case& c : cases) EXPECT_EQ(MakePet(c.level, 0).GetGrade(), c.grade) << c.level;
}

TEST(PetLevels, TableAndClear) {
    EXPECT_EQ(kPetExpTable[0], 80);
    EXPECT_EQ(kPetExpTable[kPetLevelCount - 1], 1298146);
    // Entries must rise strictly, because two equal neighbours would leave a level with no width
    // to measure the gauge against.
    for (int i = 1; i < kPetLevelCount; ++i) EXPECT_GT(kPetExpTable[i], kPetExpTable[i - 1]) << i;
    Pet p = MakePet(12, 999);
    p.SetItemId(2003);
    p.SetName("pet");
    p.Clear();
    EXPECT_EQ(p.GetItemId(), -1);
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetLevel(), 0);
    EXPECT_EQ(p.GetExp(), 0);
}

}  // namespace

TEST(PetRecordAssign, AFullRecordReplacesThePetAndASummaryKeepsExperienceAndNamedFlag) {
    Pet pet;
    pet.Assign(PetRecord{2004, "dodo", 21, 5000, 1});
    EXPECT_EQ(pet.GetItemId(), 2004);
    EXPECT_EQ(pet.GetName(), "dodo");
    EXPECT_EQ(pet.GetLevel(), 21);
    EXPECT_EQ(pet.GetExp(), 5000);
    EXPECT_EQ(pet.GetNamed(), 1);

    // another player's pet as the summary has it: experience and named flag stay
    pet.AssignSummary(PetSummary{2001, "momo", 3});
    EXPECT_EQ(pet.GetItemId(), 2001);
    EXPECT_EQ(pet.GetName(), "momo");
    EXPECT_EQ(pet.GetLevel(), 3);
    EXPECT_EQ(pet.GetExp(), 5000);
    EXPECT_EQ(pet.GetNamed(), 1);

    // A default record empties the pet, including the experience and named flag that a summary
    // leaves alone.
    pet.Assign(PetRecord{});
    EXPECT_EQ(pet.GetItemId(), -1);
    EXPECT_EQ(pet.GetExp(), 0);
    EXPECT_EQ(pet.GetNamed(), 0);
}
