/*
 * Runs the item and skill cooldowns against a clock moved by hand, so a delay can be checked to
 * the millisecond without waiting. The fixture lends item records whose USE_DELAY sets how long a
 * use blocks the next one. StartItem answers 0 when the use is accepted and -1 when it is refused,
 * and the percent calls tell how much of the delay is left. Items 0 and 1 share a group, while
 * items 40 and 41 belong to none.
 */
#include <gtest/gtest.h>

#include "items/Cooldown.h"
#include "items/Item.h"
#include "items/ItemFixture.h"
#include "support/ManualClock.h"

namespace {
class Cooldowns : public ::testing::Test {
protected:
    ManualClock clock;
    LentTables tables{ItemRecord(0, "*USE_DELAY 10000\n") + ItemRecord(1, "*USE_DELAY 10000\n") +
                      ItemRecord(2, "*USE_DELAY 10000\n") + ItemRecord(40, "*USE_DELAY 3000\n") +
                      ItemRecord(41) + ItemRecord(2101, "*USE_DELAY 5000\n")};
    CooldownManager& cd = tables.cooldowns;

    static Item Bound(int32_t index) {
        Item it;
        it.Bind(index);
        return it;
    }
};
}  // namespace

TEST_F(Cooldowns, OnePotionBlocksItsWholeGroupForItsDelay) {
    const Item first = Bound(0), second = Bound(1), ki = Bound(2);
    EXPECT_EQ(cd.StartItem(&first), 0);
    // One millisecond short of the 10000 delay the group still refuses. The refusal does not
    // restart it, because one more millisecond is enough for the second potion.
    clock.Advance(9999);
    EXPECT_EQ(cd.StartItem(&second), -1);
    EXPECT_EQ(cd.StartItem(&ki), 0);  // group 2
    clock.Advance(1);
    EXPECT_EQ(cd.StartItem(&second), 0);
    EXPECT_EQ(cd.StartItem(nullptr), -1);
}

TEST_F(Cooldowns, AnItemRefusedByItsOwnTimerHasStillRestartedItsGroup) {
    cd.ClearAll();  // no groups: item 0 runs its own timer only
    const Item first = Bound(0), second = Bound(1);
    EXPECT_EQ(cd.StartItem(&first), 0);
    // Init brings the groups back but leaves item 0's own timer running. The next use passes the
    // idle group, starts it, and is then refused by that timer. Item 1 has no timer of its own
    // running, so its refusal can only come from the group.
    cd.Init();
    EXPECT_EQ(cd.StartItem(&first), -1);
    EXPECT_EQ(cd.StartItem(&second), -1);  // the refused use started the group
}

TEST_F(Cooldowns, ItemsOutsideTheGroupsHaveTheirOwnTimerOnly) {
    const Item own = Bound(40), other = Bound(41);
    EXPECT_EQ(cd.StartItem(&own), 0);
    EXPECT_EQ(cd.StartItem(&other), 0);
    EXPECT_EQ(cd.StartItem(&own), -1);
    // a delay of 0 is always ready
    EXPECT_EQ(cd.StartItem(&other), 0);
    EXPECT_EQ(cd.GetItemPercent(41), 0);
}

TEST_F(Cooldowns, PercentRemaining) {
    const Item potion = Bound(1);
    EXPECT_EQ(cd.GetItemPercent(1), 0);
    cd.StartItem(&potion);
    EXPECT_EQ(cd.GetItemPercent(1), 100);
    EXPECT_EQ(cd.GetItemPercent(0), 100);  // the group's shade
    clock.Advance(5000);
    EXPECT_EQ(cd.GetItemPercent(1), 50);
    clock.Advance(4999);
    // 1 ms of 10000 is far below one percent but still reads 1: the percentage is rounded up, and
    // 0 means ready.
    EXPECT_EQ(cd.GetItemPercent(1), 1);
    clock.Advance(1);
    EXPECT_EQ(cd.GetItemPercent(1), 0);
}

TEST_F(Cooldowns, ATimerAcrossTheClocksWrapStillRunsOut) {
    const Item own = Bound(40);
    // This is 1024 ms before the 32-bit clock wraps, so a 3000 ms delay ends at 1976. Ten
    // milliseconds later that end is a smaller number than the clock, and a plain comparison would
    // call the item ready.
    clock.now = 0xFFFFFC00u;
    EXPECT_EQ(cd.StartItem(&own), 0);
    clock.Advance(10);  // its end has wrapped past 0, the clock not yet
    EXPECT_EQ(cd.StartItem(&own), -1);
    clock.Advance(2038);  // 2,048 ms in, the clock wrapped
    // 3000 - 2048 leaves 952 ms, or 31.7 percent, rounded up to 32.
    EXPECT_EQ(cd.GetItemPercent(40), 32);
    EXPECT_EQ(cd.StartItem(&own), -1);
    clock.Advance(952);
    EXPECT_EQ(cd.StartItem(&own), 0);
}

TEST_F(Cooldowns, TablesAndSkills) {
    CooldownTable t;
    EXPECT_TRUE(t.IsReady(7));  // never started
    EXPECT_EQ(t.Start(7, 100), 0);
    EXPECT_FALSE(t.IsReady(7));
    EXPECT_EQ(t.Start(7, 100), -1);
    t.Clear();
    EXPECT_TRUE(t.IsReady(7));
    // the skill timers have no duration
    EXPECT_EQ(cd.StartSkill(3, 2), 0);
    EXPECT_EQ(cd.StartSkill(3, 2), 0);
    EXPECT_EQ(cd.GetSkillPercent(3, 2), 0);
}
