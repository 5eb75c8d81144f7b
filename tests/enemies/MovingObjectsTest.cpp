/*
 * Checks how a moving object steps its position, speeds and age, and how the list that owns such
 * objects steps, hit-tests and removes them. The object tests compare the fields of a bare
 * MovingObject. The list tests fill an ObjectList with logging subclasses, so that the log shows
 * the order of steps, hooks and deletions. In them the log is declared before the list, because
 * destructors still write to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/MovingObjects.h"
#include "support/ManualClock.h"

namespace {

TEST(MovingObject, IntegrateMovesByThePreviousSpeedsAndCapsTheGravityFedAcceleration) {
    struct Case {
        float gravity, ay;
        float ayAfter1, ayAfter2;
    };
    // The first case meets the cap of 0.9, as 0.6 + 0.5 would give 1.1. With zero gravity an ay of
    // 2.0 stays above it, so the cap applies only while gravity feeds the acceleration.
    for (const Case& c : {Case{0.5f, 0.6f, 0.9f, 0.9f}, Case{0.0f, 2.0f, 2.0f, 2.0f}, Case{0.1f, 0.2f, 0.3f, 0.4f}}) {
        MovingObject o;
        o.vx = 3;
        o.vy = -2;
        o.ax = 1;
        o.ay = c.ay;
        o.gravity = c.gravity;
        o.Integrate();
        EXPECT_FLOAT_EQ(o.x, 3);
        EXPECT_FLOAT_EQ(o.y, -2);
        EXPECT_FLOAT_EQ(o.vx, 4);
        // The speed takes ay as it was before gravity raised it: in the first case vy becomes -2 +
        // 0.6 = -1.4, not -1.1.
        EXPECT_FLOAT_EQ(o.vy, -2 + c.ay);
        EXPECT_FLOAT_EQ(o.ay, c.ayAfter1) << c.gravity;
        o.Integrate();
        EXPECT_FLOAT_EQ(o.ay, c.ayAfter2) << c.gravity;
    }
}

TEST(MovingObject, ReboundWeakensTheLaunchSpeedUntilItIsSpent) {
    MovingObject o;
    o.launchVy = -0.25f;
    o.launchAy = 0.3f;
    o.launchGravity = 0.05f;
    // Each rebound takes 0.1 off the launch speed and stops at 0, where a plain addition would go
    // from -0.05 to +0.05.
    for (float want : {-0.15f, -0.05f, 0.0f, 0.0f}) {
        o.vy = 7;
        o.Rebound();
        EXPECT_NEAR(o.vy, want, 1e-6);
        EXPECT_FLOAT_EQ(o.ay, 0.3f);
        EXPECT_FLOAT_EQ(o.gravity, 0.05f);
    }
}

TEST(MovingObject, StopKeepsPositionAndLaunchValues) {
    MovingObject o;
    o.x = 5;
    o.vx = o.vy = o.ax = o.ay = o.gravity = 1;
    o.launchVy = -3;
    o.Stop();
    EXPECT_EQ(o.vx + o.vy + o.ax + o.ay + o.gravity, 0);
    EXPECT_FLOAT_EQ(o.x, 5);
    EXPECT_FLOAT_EQ(o.launchVy, -3);
}

TEST(MovingObject, IsAliveByUnsignedAgeAgainstTheLifetime) {
    ManualClock clock;
    MovingObject o;
    o.launchVy = -1;
    clock.now = 0xFFFFFFF0u;  // the timer wraps during the test
    o.Reset();
    EXPECT_FLOAT_EQ(o.launchVy, -1);  // launch values survive a reset
    EXPECT_TRUE(o.IsAlive());
    clock.Advance(1000000);
    EXPECT_TRUE(o.IsAlive()) << "lifetime 0 never ends";
    o.startTime = clock.now;
    o.SetLifetime(1);
    EXPECT_TRUE(o.IsAlive());
    // The age must exceed the lifetime to end the object: with lifetime 1, ages 0 and 1 are alive
    // and 2 is not.
    clock.Advance(1);
    EXPECT_TRUE(o.IsAlive());
    clock.Advance(1);
    EXPECT_FALSE(o.IsAlive());
    o.SetLifetime(50);
    o.startTime = 0xFFFFFFF0u;
    clock.now = 0x20;  // 48 ms later, across the wrap
    EXPECT_TRUE(o.IsAlive());
    // 0x23 - 0xFFFFFFF0 is 51 in unsigned 32-bit arithmetic, one past the lifetime of 50.
    clock.now = 0x23;
    EXPECT_FALSE(o.IsAlive());
}

// Logs its steps and removal; may spawn a child into the list or end itself.
struct Probe : MovingObject {
    // Each kind of event logs a different number. For id 2 a step gives 2, the hook -2, the
    // destructor -1002 and a hit with slot 7 gives 207.
    Probe(std::vector<int>& log, int id, ObjectList* spawnInto = nullptr) : log(log), id(id), spawnInto(spawnInto) {}
    ~Probe() override { log.push_back(-1000 - id); }
    int Update() override {
        log.push_back(id);
        if (spawnInto) {
            spawnInto->Add(std::make_unique<Probe>(log, id * 10));
            // Cleared so that a probe spawns once; otherwise each later step would append another
            // child.
            spawnInto = nullptr;
        }
        // Ends the probe in this same step if its age is already above 1, since the list tests for
        // the end after Update.
        if (endNow) SetLifetime(1);
        return 0;
    }
    int Hook2() override {
        log.push_back(-id);
        return 0;
    }
    int HitEnemy(int slot) override {
        log.push_back(100 * id + slot);
        return 0;
    }
    std::vector<int>& log;
    int id;
    ObjectList* spawnInto;
    bool endNow = false;
};

TEST(ObjectList, UpdateAllRemovesEndedObjectsAndStepsAppendsInTheSameWalk) {
    ManualClock clock;
    std::vector<int> log;
    ObjectList list;
    auto a = std::make_unique<Probe>(log, 1);
    auto b = std::make_unique<Probe>(log, 2, &list);
    auto c = std::make_unique<Probe>(log, 3);
    a->endNow = true;
    c->endNow = true;
    // Goes through raw pointers and must come before the moves below, which empty a, b and c.
    for (auto* p : {a.get(), b.get(), c.get()}) p->Reset();
    list.Add(std::move(a));
    list.Add(std::move(b));
    list.Add(std::move(c));
    clock.Advance(5);
    list.UpdateAll();
    // 1 ends (hook, then deleted), 2 spawns 20, 3 ends, 20 is stepped in the same walk
    EXPECT_EQ(log, (std::vector<int>{1, -1, -1001, 2, 3, -3, -1003, 20}));
    EXPECT_EQ(list.Count(), 2u);

    log.clear();
    list.Clear();
    // Clearing runs the hook before each deletion too, in list order.
    EXPECT_EQ(log, (std::vector<int>{-2, -1002, -20, -1020}));
    EXPECT_EQ(list.Count(), 0u);
}

// The last object's spawn is stepped too: the walk must not have finished
// when the step appends (the end of the list moves with the append).
TEST(ObjectList, AnAppendByTheLastObjectIsSteppedInTheSameWalk) {
    ManualClock clock;
    std::vector<int> log;
    ObjectList list;
    for (int id : {1, 2}) {
        auto p = std::make_unique<Probe>(log, id, id == 2 ? &list : nullptr);
        p->Reset();
        list.Add(std::move(p));
    }
    list.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 20}));
    EXPECT_EQ(list.Count(), 3u);
    log.clear();
    list.Clear();
}

// The per-enemy hit test offers the slot to every object in list order and
// removes none; a plain object ignores it.
TEST(ObjectList, HitTestAllOffersTheSlotToEveryObject) {
    std::vector<int> log;
    ObjectList list;
    list.Add(std::make_unique<Probe>(log, 1));
    list.Add(std::make_unique<MovingObject>());
    list.Add(std::make_unique<Probe>(log, 2));
    EXPECT_EQ(list.HitTestAll(7), 0);
    EXPECT_EQ(log, (std::vector<int>{107, 207}));
    EXPECT_EQ(list.Count(), 3u);
    log.clear();
    list.Clear();
}

TEST(ObjectList, RemoveRunsHookAndDeletesOnlyThatObject) {
    std::vector<int> log;
    ObjectList list;
    auto a = std::make_unique<Probe>(log, 1);
    // Kept because the move empties a; it dangles once Remove has deleted the object.
    MovingObject* pa = a.get();
    list.Add(std::move(a));
    list.Add(std::make_unique<Probe>(log, 2));
    list.Remove(pa);
    EXPECT_EQ(log, (std::vector<int>{-1, -1001}));
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
