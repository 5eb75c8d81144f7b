// The sample game's goblin den (zone 433) played in memory: its band of
// ordinary types with attack rules of their own, each attack started by the
// zone host's own choice while the fighter stands before it; the missiles
// they throw as they meet the den's floor and the fighter; and the den as a
// mission that its clearing opens.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../tools/make_sample/EnemyPlan.h"
#include "SampleStageFixture.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/MissionState.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldMap.h"

namespace {

using namespace enemy_plan;

class SampleGoblinDenTest : public SampleStageTest {
protected:
    // Into the den as a party of one; its band comes in as the servers'
    // word of the living slots brings it.
    static void EnterDen() { EnterAsPartyOfOne(kDenZone); }
    static int SlotIndex(const Enemy* e) {
        for (int n = 0; n < kEnemySlots; ++n)
            if (g_Enemies[n] == e) return n;
        return -1;
    }
};

// A missile as it first showed: its kind, facing and place against the
// thrower's at that step (dx toward the way the thrower faced).
struct Thrown {
    int kind, facing, dx, dy, owner;
};

// What one attack did.
struct Attack {
    std::vector<Thrown> thrown;
    int farthest = 0, highest = 0;
    bool backOnTheFloor = false;
    // thrown there: it is first seen after its first step of flight
    bool Has(int kind, int dx, int dy) const {
        return std::any_of(thrown.begin(), thrown.end(), [&](const Thrown& t) {
            return t.kind == kind && std::abs(t.dx - dx) <= kFlight && std::abs(t.dy - dy) <= kFlight;
        });
    }
    static constexpr int kFlight = 12;
    int Count(int kind) const {
        return static_cast<int>(
            std::count_if(thrown.begin(), thrown.end(), [&](const Thrown& t) { return t.kind == kind; }));
    }
};

struct Rule {
    const char* what;
    int type, state;
    std::function<bool(const Attack&)> holds;
};

class SampleDenRulesTest : public SampleGoblinDenTest, public testing::WithParamInterface<Rule> {};

const Rule kRules[] = {
    {"grenadier blast", kGrenadier, kMoveAttack2,
     [](const Attack& a) { return a.Has(kBlast, 240, 0) && a.Count(kPebble) == 1; }},
    {"grenadier knives", kGrenadier, kMoveAttack3,
     [](const Attack& a) {
         // one each way, 80 px out, whatever way the grenadier faces
         int right = 0, left = 0;
         for (const Thrown& t : a.thrown)
             if (t.kind == kKnife && std::abs(std::abs(t.dx) - 80) <= Attack::kFlight) (t.facing == 1 ? right : left) += 1;
         return right == 1 && left == 1 && a.Count(kPebble) == 1;
     }},
    {"grenadier bomb", kGrenadier, kMoveAttack4, [](const Attack& a) { return a.Has(kDenBomb, 140, -160); }},
    {"archer volley", kArcher, kMoveAttack3,
     [](const Attack& a) { return a.Has(kVolley, 300, -300) && a.Count(kArrow) == 1; }},
    {"leaper rush", kLeaper, kMoveAttack1, [](const Attack& a) { return a.farthest >= 40; }},
    {"leaper leap and stones", kLeaper, kMoveAttack3,
     [](const Attack& a) {
         for (int kind : {kStone1, kStone2, kStone3, kStone4})
             if (a.Count(kind) != 1) return false;
         return a.highest >= 100 && a.backOnTheFloor && a.Count(kDenRock) == 1;
     }},
    {"raider run", kRaider, kMoveAttack3, [](const Attack& a) { return a.farthest >= 80 && a.Count(kDart) == 1; }},
    {"conjurer bolts", kConjurer, kMoveAttack2,
     [](const Attack& a) {
         return a.Has(kConjurerBolt, 0, 0) && a.Has(kConjurerBolt, 0, 20) && a.Has(kConjurerBolt, 0, -20) &&
                a.Count(kNet) == 1;
     }},
    {"conjurer stars", kConjurer, kMoveAttack3,
     [](const Attack& a) {
         // four, on both sides, with no thrower named
         int unowned = 0;
         for (const Thrown& t : a.thrown) unowned += t.kind == kDizzyStars && t.owner == -1;
         return unowned == 4 && a.Has(kDizzyStars, -250, 0) && a.Has(kDizzyStars, -100, 0) &&
                a.Has(kDizzyStars, 100, 0) && a.Has(kDizzyStars, 250, 0) && a.Count(kNet) == 1;
     }},
    {"rainmaker drops", kRainmaker, kMoveAttack3,
     [](const Attack& a) {
         return a.Has(kDrop, 30, -270) && a.Has(kBigDrop, 60, -270) && a.Has(kDrop, 30, -230) &&
                a.Has(kBigDrop, 60, -230) && a.Count(kIceFlask) == 1;
     }},
};

TEST_P(SampleDenRulesTest, TheAttackStartsByTheHostsChoiceAndFollowsItsTypesRule) {
    const Rule& r = GetParam();
    EnterDen();
    Enemy* goblin = Slot(r.type);
    ASSERT_NE(goblin, nullptr) << r.type << " is not placed in the den";
    const int slot = SlotIndex(goblin);
    std::set<const EnemyMissile*> seen;
    Attack attack;
    bool started = false, ended = false;
    int fromX = 0, frame = 0;
    for (int step = 0; step < 6000 && !ended; ++step) {
        // the fighter stands before it, within the reach of all its attacks
        if (!started) {
            Row(0).x = static_cast<int16_t>(goblin->x + (r.state == kMoveAttack1 ? 30 : 60));
            Row(0).y = goblin->y;
        }
        const int x = goblin->x, y = goblin->y, facing = goblin->facing;
        Step();
        if (!started && goblin->moveState == r.state) {
            started = true;
            fromX = x;
        }
        // the new ones: not in the list after the step before (a freed
        // missile's place may be taken by a new one)
        std::set<const EnemyMissile*> now;
        for (const auto& o : GetEnemyMissileManager().Objects()) {
            const auto* m = static_cast<const EnemyMissile*>(o.get());
            now.insert(m);
            if (seen.count(m) || !started) continue;
            // the conjurer's stars name no thrower
            const bool stars = r.type == kConjurer && m->ownerSlot == -1 && m->kind == kDizzyStars;
            if (m->ownerSlot != slot && !stars) continue;
            const int dx = (m->GetX() - x) * (facing == 1 ? 1 : -1);
            attack.thrown.push_back(Thrown{m->kind, m->facing, dx, m->GetY() - y, m->ownerSlot});
        }
        seen = now;
        if (!started) continue;
        attack.farthest = std::max(attack.farthest, std::abs(goblin->x - fromX));
        attack.highest = std::max(attack.highest, kFeetY - goblin->y);
        // it ends, or its end and the next start fell into one step (the
        // sequence begins again)
        const bool again = goblin->moveState == r.state && goblin->ani.GetFrame() < frame;
        frame = goblin->ani.GetFrame();
        if (goblin->moveState != r.state || again) {
            ended = true;
            attack.backOnTheFloor = goblin->y == kFeetY;
        }
    }
    ASSERT_TRUE(started) << r.what << " never started";
    EXPECT_TRUE(ended) << r.what << " never ended";
    std::string thrown;
    for (const Thrown& t : attack.thrown)
        thrown += " " + std::to_string(t.kind) + "@(" + std::to_string(t.dx) + "," + std::to_string(t.dy) + ")";
    EXPECT_TRUE(r.holds(attack)) << r.what << ": thrown" << thrown << ", moved " << attack.farthest << ", rose "
                                 << attack.highest;
}

INSTANTIATE_TEST_SUITE_P(Den, SampleDenRulesTest, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<Rule>& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The den's missiles meet its floor each by its kind's rule: some end where
// they strike it, the others come to rest on it showing their landing frame.
struct Landing {
    int kind;
    bool ends;      // it ends on the floor
    int frame = 0;  // else the frame it shows resting on it
};

TEST_F(SampleGoblinDenTest, EachMissileMeetsTheFloorByItsKindsRule) {
    const Landing kLandings[] = {
        {kPebble, true},      {kArrow, true},       {kDenRock, false, 1}, {kDart, false, 1}, {kVolley, false, 1},
        {kDrop, false, 5},    {kBigDrop, false, 5}, {kNet, false, 3},     {kStone1, false, 1},
        {kStone2, false, 1},  {kStone3, false, 1},  {kStone4, false, 1},  {kIceFlask, false, 3},
    };
    EnterDen();
    Enemy* owner = Slot(kGrenadier);
    ASSERT_NE(owner, nullptr);
    const int slot = SlotIndex(owner);
    for (const Landing& l : kLandings) {
        GetEnemyMissileManager().Clear();
        Row(0).x = 1500;  // far from where it falls
        // thrown from high over the floor, as its throwers throw it
        ASSERT_EQ(GetEnemyMissileManager().SpawnEnemyMissile(700, kFeetY - 300, 1, l.kind, 10, 0, slot, 0), 0);
        const EnemyMissile* m = MissilesOf(l.kind).empty() ? nullptr : MissilesOf(l.kind).front();
        ASSERT_NE(m, nullptr) << l.kind;
        int lastY = m->GetY(), restingFor = 0;
        bool gone = false;
        for (int step = 0; step < 120 && !gone && restingFor < 5; ++step) {
            Step();
            const std::vector<const EnemyMissile*> now = MissilesOf(l.kind);
            gone = now.empty();
            if (gone) break;
            restingFor = now.front()->GetY() == lastY ? restingFor + 1 : 0;
            lastY = now.front()->GetY();
            m = now.front();
        }
        if (l.ends) {
            EXPECT_TRUE(gone) << l.kind << " still flies at y " << lastY;
            EXPECT_GE(lastY, kFeetY - 60) << l.kind << " ended before it came down";
            continue;
        }
        ASSERT_FALSE(gone) << l.kind << " ended at y " << lastY;
        EXPECT_EQ(lastY, kFeetY) << l.kind;
        EXPECT_EQ(m->ani.GetFrame(), l.frame) << l.kind;
    }
}

// On the fighter: the conjurer's net always takes 1 HP; the rainmaker's ice
// flask takes HP and now and then (four in ten) freezes the fighter in ice.
TEST_F(SampleGoblinDenTest, TheNetTakesOneHpAndTheIceFlaskSometimesFreezes) {
    EnterDen();
    const int slot = SlotIndex(Slot(kRainmaker));
    ASSERT_GE(slot, 0);
    User& me = Row(0);
    me.x = 200;
    me.y = kFeetY;
    auto throwAt = [&](int kind) {
        GetEnemyMissileManager().Clear();
        GetBoobyTrapManager().Clear();
        me.hp = 1000;
        game_.hitLock = 0;
        // falling onto the fighter's head
        GetEnemyMissileManager().SpawnEnemyMissile(me.x - 10, me.y - 90, 1, kind, 40, 0, slot, 0);
        for (int step = 0; step < 40 && me.hp == 1000; ++step) {
            me.x = 200;
            Step(false);
        }
    };
    throwAt(kNet);
    EXPECT_EQ(me.hp, 999);
    int frozen = 0, hits = 0;
    for (int n = 0; n < 40; ++n) {
        throwAt(kIceFlask);
        if (me.hp < 1000) ++hits;
        if (GetBoobyTrapManager().GetTrapTypeOn(g_localUserIndex) == 1) ++frozen;
    }
    EXPECT_EQ(hits, 40);
    EXPECT_GT(frozen, 0);
    EXPECT_LT(frozen, hits);
}

// The den is a mission of the plain kind: once its band is beaten it counts
// as cleared, its cell of the dungeon grid is marked and no board opens (the
// server's word brings that).
TEST_F(SampleGoblinDenTest, BeatingTheBandClearsTheDenAndMarksItsCell) {
    WorldMap map;
    WorldMap* before = g_pWorldMap;
    g_pWorldMap = &map;
    map.dungeonOpen[kDenNaviX][kDenNaviY] = 1;
    EnterDen();
    g_MissionRunning = 1;
    CheckMissionCleared();
    EXPECT_FALSE(g_MissionCleared) << "the band stands";
    for (int type : kDenTypes) {
        Enemy* e = Slot(type);
        ASSERT_NE(e, nullptr) << type;
        e->SetHp(0);
    }
    CheckMissionCleared();
    EXPECT_TRUE(g_MissionCleared);
    EXPECT_EQ(map.dungeonOpen[kDenNaviX][kDenNaviY], 0);
    EXPECT_FALSE(g_MissionBoardOn);
    g_MissionRunning = 0;
    g_pWorldMap = before;
}

}  // namespace
