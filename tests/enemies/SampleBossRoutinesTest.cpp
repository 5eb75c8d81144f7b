// Every boss routine the sample places, as a player meets it: the boss is
// loaded from the sample's enemy table into its stage, its slot is made due
// and the fighter stands in the slot's band, so the zone host's own choice
// starts the attack with the record's set-up; the attack (and the barrage or
// ultimate it leads into) then plays on, and the missiles the boss spawns
// are noted. A slot the sample gives no routine, or a kind its files cannot
// play, fails its row.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "../../tools/make_sample/BossPlan.h"
#include "SampleStageFixture.h"
#include "enemies/BossDecisions.h"
#include "enemies/EnemyPlacement.h"

namespace {

using namespace boss_plan;

struct Routine {
    const char* what;
    int type, zone, slot;
    std::set<int> kinds;  // the missile kinds the boss must spawn
    int steps;            // how long the attack and what it starts may run
    // what else the row asks, judged on the boss after the run
    std::function<bool(const struct Seen&)> more;
};

// What a run saw of the boss.
struct Seen {
    std::set<int> kinds, states;
    int highestActionStep = 0, highestPhase = 0, highestCount = 0, lowestY = 1 << 30, farthest = 0;
    bool leftSlotState = false;
};

class BossHallTest : public SampleStageTest {
protected:
    // Into a stage; a boss hall's enemies come in as the servers' word of
    // the living slots brings them (the game spawns only the arcade stages').
    static void EnterPlace(int zone) {
        if (zone >= 429 && zone <= 432) {
            EnterStage(zone);
            return;
        }
        // the player comes in as a party of one, as the servers tell it
        EnterAsPartyOfOne(zone);
    }
};

class SampleBossRoutinesTest : public BossHallTest, public testing::WithParamInterface<Routine> {
protected:
    static int SlotIndex(const Enemy* e) {
        for (int n = 0; n < kEnemySlots; ++n)
            if (g_Enemies[n] == e) return n;
        return -1;
    }
};

const Routine kRoutines[] = {
    // the trap giants' further slots
    {"dizzy stomp barrage", kDizzyType, 430, 3, {kFootMark, kFallingFoot}, 700,
     [](const Seen& s) { return s.highestActionStep > 0; }},
    {"dizzy double stomp", kDizzyType, 430, 4, {kShockRing}, 400, nullptr},
    {"thunder cloak", kThunderType, 431, 4, {kThunderCloak}, 300, nullptr},
    {"hunter column barrage", kHunterType, 432, 2, {kColumn}, 400,
     [](const Seen& s) { return s.highestActionStep > 0; }},
    {"hunter healers", kHunterType, 432, 4, {kHealer}, 1500, [](const Seen& s) { return s.highestPhase == 1; }},
    {"bomber run", kBomberType, 432, 3, {}, 600, [](const Seen& s) { return s.highestPhase == 1; }},
    // the first hall
    {"bounding swing", kBoundType, kFirstHall, 1, {}, 300, [](const Seen& s) { return s.highestCount == 1; }},
    {"bounding ball", kBoundType, kFirstHall, 2, {kBounce}, 300, nullptr},
    {"bounding leap", kBoundType, kFirstHall, 3, {}, 300, [](const Seen& s) { return s.lowestY < 639 - 20; }},
    {"bounding stomps", kBoundType, kFirstHall, 4, {kQuakeRing}, 800, nullptr},
    {"cannon shells", kCannonType, kFirstHall, 1, {kShell}, 300, nullptr},
    {"cannon bolts", kCannonType, kFirstHall, 2, {kBolt}, 300, nullptr},
    {"cannon pillars", kCannonType, kFirstHall, 3, {kPillarMark, kPillar}, 400, nullptr},
    {"cannon ball", kCannonType, kFirstHall, 4, {kCannonBall}, 400, nullptr},
    // the second hall
    {"spike balls", kSpikeType, kSecondHall, 2, {kSpikeBall}, 300, nullptr},
    {"spikes", kSpikeType, kSecondHall, 3, {kFirstSpike, kSpike}, 700,
     [](const Seen& s) { return s.highestActionStep > 0; }},
    {"spike target and snare", kSpikeType, kSecondHall, 4, {kTargetRing, kTargetMark, kSnare}, 600, nullptr},
    {"earth meteors", kEarthType, kSecondHall, 1, {kMeteorMark, kMeteor}, 600, nullptr},
    {"earth rock wave", kEarthType, kSecondHall, 2, {kRockWave}, 300, nullptr},
    {"earth boomerangs", kEarthType, kSecondHall, 3, {kBoomerang}, 300, nullptr},
    {"earth grab and crush", kEarthType, kSecondHall, 4, {kGrabRing, kGrabHold, kCrush}, 1500,
     [](const Seen& s) { return s.states.count(kMoveUltimate) > 0; }},
    {"earth splitter", kEarthType, kSecondHall, 5, {kSplitUp, kSplitDown}, 600, nullptr},
    // the whirlwind hall
    {"whirl swing", kWhirlType, kWhirlHall, 1, {}, 200, nullptr},
    {"whirl rush", kWhirlType, kWhirlHall, 2, {}, 200, [](const Seen& s) { return s.farthest >= 40; }},
    {"whirl leap and stars", kWhirlType, kWhirlHall, 3, {kStar1, kStar2, kStar3}, 400, nullptr},
    {"whirlwind", kWhirlType, kWhirlHall, 4, {kWhirlPillar, kWhirlWisp}, 600, nullptr},
    {"soar fan", kSoarType, kWhirlHall, 2, {kFan}, 400, nullptr},
    {"soar grab", kSoarType, kWhirlHall, 3, {kGrabMark, kCaught}, 200, nullptr},
    {"soar ring", kSoarType, kWhirlHall, 4, {kRingFlame, kRingSpark, kRingStone, kRingDust}, 200, nullptr},
    {"soar leap and charge", kSoarType, kWhirlHall, 5, {kLeapMark, kLeapBurst, kLeapStar, kCharge}, 900, nullptr},
    {"barrier dash", kBarrierType, kWhirlHall, 3, {}, 200, [](const Seen& s) { return s.farthest >= 40; }},
    {"barrier and sweep", kBarrierType, kWhirlHall, 4, {kSweep, kBarrier}, 300, nullptr},
    {"smashing column barrage", kSmashType, kWhirlHall, 2, {kColumn}, 400,
     [](const Seen& s) { return s.highestActionStep > 0; }},
    {"smashing healers", kSmashType, kWhirlHall, 4, {kHealer}, 1500,
     [](const Seen& s) { return s.highestPhase == 1; }},
    {"smashing blow", kSmashType, kWhirlHall, 5, {}, 600, [](const Seen& s) { return s.highestPhase == 1; }},
    // the volcano hall
    {"rush lunge", kRushType, kVolcanoHall, 1, {}, 200, [](const Seen& s) { return s.farthest >= 20; }},
    {"rush rush", kRushType, kVolcanoHall, 2, {}, 200, [](const Seen& s) { return s.farthest >= 40; }},
    {"rush leap", kRushType, kVolcanoHall, 3, {}, 300, [](const Seen& s) { return s.lowestY < 639 - 20; }},
    {"pillar twin shells", kPillarType, kVolcanoHall, 2, {kTwinShell}, 200, nullptr},
    {"pillar bolts", kPillarType, kVolcanoHall, 3, {kBolt}, 200, nullptr},
    {"pillar pillars", kPillarType, kVolcanoHall, 4, {kPillarMark, kPillar}, 300, nullptr},
    {"grab wave", kGrabType, kVolcanoHall, 2, {kGrabWave}, 200, nullptr},
    {"grab boomerangs", kGrabType, kVolcanoHall, 3, {kGrabBoomerang}, 200, nullptr},
    {"spirit stomp barrage", kSpiritType, kVolcanoHall, 3, {kFootMark, kFallingFoot}, 700,
     [](const Seen& s) { return s.highestActionStep > 0; }},
    {"six spirits", kSpiritType, kVolcanoHall, 5, {enemy_plan::kWisp, kSpirit2, kSpirit3, kSpirit4, kSpirit5, kSpirit6},
     300, nullptr},
    // the last hall
    {"dash charge", kDashType, kLastHall, 1, {}, 200, [](const Seen& s) { return s.farthest >= 20; }},
    {"march charge", kMarchType, kLastHall, 1, {}, 200, [](const Seen& s) { return s.farthest >= 20; }},
    {"hop", kHopType, kLastHall, 3, {}, 300, [](const Seen& s) { return s.lowestY < 639 - 20; }},
    {"shove", kShoveType, kLastHall, 3, {}, 200, [](const Seen& s) { return s.farthest >= 20; }},
    {"lunge", kLungeType, kLastHall, 3, {}, 200, [](const Seen& s) { return s.farthest >= 20; }},
};

TEST_P(SampleBossRoutinesTest, TheSlotStartsFromItsRecordAndPlaysItsRoutine) {
    const Routine& r = GetParam();
    EnterPlace(r.zone);
    Enemy* boss = Slot(r.type);
    ASSERT_NE(boss, nullptr) << r.type << " is not placed in " << r.zone;
    const int slot = SlotIndex(boss);
    const EnemyRecord* record = boss->Record();
    ASSERT_NE(record, nullptr);
    const EnemyAttack& attack = record->base.ATTACK[r.slot - 1];
    ASSERT_TRUE(attack.ENABLE) << "slot " << r.slot;

    // only this slot is due; the fighter stands in its band, on the side the boss faces
    for (int k = 0; k < 5; ++k) boss->attackTime[k] = clock_.now;
    boss->attackTime[r.slot - 1] = clock_.now - static_cast<uint32_t>(attack.CYCLE) - 1;
    const int reach = attack.RANGE_X1 || attack.RANGE_X2 ? (attack.RANGE_X1 + attack.RANGE_X2) / 2 : 150;
    const int side = r.type == kCannonType ? -1 : 1;
    const int state = kMoveAttack1 + r.slot - 1;
    const int startX = boss->x;
    Seen seen;
    bool started = false;
    for (int step = 0; step < r.steps + 40; ++step) {
        if (!started || boss->moveState == state) {
            Row(0).x = static_cast<int16_t>(boss->x + side * reach);
            Row(0).y = boss->y;
        }
        Step();
        started = started || boss->moveState == state;
        if (!started) {
            ASSERT_LT(step, 40) << "slot " << r.slot << " never started";
            continue;
        }
        seen.states.insert(boss->moveState);
        seen.leftSlotState = seen.leftSlotState || boss->moveState != state;
        seen.highestActionStep = std::max<int>(seen.highestActionStep, boss->actionStep);
        if (boss->moveState == state) {
            seen.highestPhase = std::max<int>(seen.highestPhase, boss->actionPhase);
            seen.highestCount = std::max<int>(seen.highestCount, boss->actionCount);
        }
        seen.lowestY = std::min<int>(seen.lowestY, boss->y);
        seen.farthest = std::max(seen.farthest, std::abs(boss->x - startX));
        for (const auto& o : GetEnemyMissileManager().Objects()) {
            const auto& m = static_cast<const EnemyMissile&>(*o);
            if (m.ownerSlot == slot) seen.kinds.insert(m.kind);
        }
        if (step > r.steps) break;
    }
    for (int kind : r.kinds) EXPECT_TRUE(seen.kinds.count(kind)) << r.what << ": no missile " << kind;
    if (r.more) {
        EXPECT_TRUE(r.more(seen)) << r.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, SampleBossRoutinesTest, testing::ValuesIn(kRoutines),
                         [](const testing::TestParamInfo<Routine>& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The last stage's floor lets the hunter giant's healers come: from where it
// stands the giant walks to the room's middle, raises a healer 340 px either
// side there, and the healers walk up to it over the level floor and mend it
// while a fighter keeps it busy beside them.
TEST_F(BossHallTest, TheHuntersHealersWalkUpToItAtTheLastStagesMiddleAndMendIt) {
    EnterPlace(432);
    Enemy* hunter = Slot(kHunterType);
    ASSERT_NE(hunter, nullptr);
    const EnemyAttack& walls = hunter->Record()->base.ATTACK[3];
    ASSERT_TRUE(walls.ENABLE);
    // only its healers are due; the fighter stands by it all along
    for (int k = 0; k < 5; ++k) hunter->attackTime[k] = clock_.now;
    hunter->attackTime[3] = clock_.now - static_cast<uint32_t>(walls.CYCLE) - 1;
    const int middle = MapCentreX();
    bool atTheMiddle = false, hurt = false, mended = false;
    int nearest = 1 << 30;
    for (int step = 0; step < 2500 && !mended; ++step) {
        for (int k : {0, 1, 2, 4}) hunter->attackTime[k] = clock_.now;
        Row(0).x = static_cast<int16_t>(hunter->x + 60);
        Row(0).y = hunter->y;
        Step();
        atTheMiddle = atTheMiddle || (hunter->moveState == kMoveAttack4 && hunter->actionPhase == 1 &&
                                      std::abs(hunter->x - middle) <= 10);
        const std::vector<const EnemyMissile*> healers = MissilesOf(kHealer);
        for (const EnemyMissile* h : healers) nearest = std::min(nearest, std::abs(h->GetX() - hunter->x));
        mended = hurt && hunter->hp > 1;
        if (!hurt && healers.size() == 2) hunter->hp = 1;  // hurt once both stand
        hurt = hurt || healers.size() == 2;
    }
    EXPECT_TRUE(atTheMiddle);
    EXPECT_TRUE(mended) << "the healers came within " << nearest << " px of the giant";
}

// The spike giant's presence drains the fighter 200 HP every 100 steps, and
// once 210 s have passed since it came its rage falls on the hall.
TEST_F(BossHallTest, TheSpikeGiantDrainsAndRagesAfterItsTime) {
    EnterPlace(kSecondHall);
    Enemy* spike = Slot(kSpikeType);
    ASSERT_NE(spike, nullptr);
    Row(0).x = 1400;
    Row(0).y = 639;
    Row(0).hp = 1000;
    for (int step = 0; step < 101; ++step) Step(false);
    EXPECT_LE(Row(0).hp, 800);

    clock_.Advance(210000);
    bool rage = false, ultimate = false;
    for (int step = 0; step < 400 && !rage; ++step) {
        Row(0).x = 1400;
        Step();
        ultimate = ultimate || spike->moveState == kMoveUltimate;
        for (const EnemyMissile* m : MissilesOf(kRage)) rage = rage || m->ownerSlot >= 0;
    }
    EXPECT_TRUE(ultimate);
    EXPECT_TRUE(rage);
}

// Seven minutes after the doom giant came, its doom swings and its blow
// leaves every player of the hall knocked out.
TEST_F(BossHallTest, TheDoomGiantsDoomFallsAfterSevenMinutes) {
    EnterPlace(kVolcanoHall);
    Enemy* doom = Slot(kDoomType);
    ASSERT_NE(doom, nullptr);
    clock_.Advance(420000);
    std::set<int> kinds;
    bool ultimate = false;
    Row(0).hp = 1000;
    for (int step = 0; step < 600 && Row(0).hp > 0; ++step) {
        Row(0).x = 100;
        Row(0).y = 639;
        Step(false);
        if (Row(0).hp < 1000 && Row(0).hp > 0 && !ultimate) Row(0).hp = 1000;  // others' blows before the doom
        ultimate = ultimate || doom->moveState == kMoveUltimate;
        for (int kind : {kDoomSwing, kDoomBlow})
            if (!MissilesOf(kind).empty()) kinds.insert(kind);
    }
    EXPECT_TRUE(ultimate);
    EXPECT_EQ(kinds, (std::set<int>{kDoomSwing, kDoomBlow}));
    EXPECT_LE(Row(0).hp, 0);
}

}  // namespace
