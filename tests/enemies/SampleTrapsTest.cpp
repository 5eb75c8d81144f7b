// The sample's trap giants lay their booby traps on a fighter in their own
// stages: the dizzy giant's stomp leaves it reeling, the thunder giant's
// stars may confuse it and its hammer stuns it, the hunter giant marks it and
// strikes it twice, and the bomb giant's bombs, still walking when its field
// ends, blow up on it. Each giant is left alone with the fighter in its stage.
#include <algorithm>

#include "../../tools/make_sample/BossPlan.h"
#include "SampleStageFixture.h"
#include "core/Game.h"
#include "platform/WinTypes.h"

namespace {

using namespace enemy_plan;

struct TrapCase {
    const char* name;
    int zone, type;
    int offset;  // where the fighter stands, from the giant's x
    int trap;
};

const TrapCase kTrapCases[] = {
    {"DizzyStomp", 430, boss_plan::kDizzyType, -90, kTrapShortConfusion},
    {"DizzyStars", 431, boss_plan::kThunderType, 250, kTrapConfusion},
    {"StunningHammer", 431, boss_plan::kThunderType, 80, kTrapStun},
    {"HuntersMark", 432, boss_plan::kHunterType, 200, kTrapTargetMark},
    {"BombField", 432, boss_plan::kBomberType, -150, kTrapExplosion},
};

class SampleTrapsTest : public SampleStageTest, public ::testing::WithParamInterface<TrapCase> {
protected:
    // Into the case's stage with only its giant left in it.
    Enemy* AloneWithTheGiant() {
        const TrapCase& c = GetParam();
        EnterStage(c.zone);
        Enemy* giant = Slot(c.type);
        if (!giant) return nullptr;
        for (Enemy* e : g_Enemies)
            if (e && e != giant) e->live = false;
        return giant;
    }
    // Steps with the fighter standing by the giant, back on its feet after
    // every blow, until the trap is on it.
    bool UntilTrapped(Enemy& giant, int limit) {
        const TrapCase& c = GetParam();
        for (int step = 0; step < limit; ++step) {
            Row(0).x = static_cast<int16_t>(giant.x + c.offset);
            Row(0).y = 639;
            Row(0).guarding = 0;
            Row(0).hitReaction = 0;
            game_.hitLock = 0;
            Step();
            if (GetBoobyTrapManager().GetTrapTypeOn(0) == c.trap) return true;
        }
        return false;
    }
    // Only the traps' own upkeep, as the fighter's steps run it.
    void TrapSteps(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            GetBoobyTrapManager().UpdateAll();
            clock_.Advance(20);
        }
    }
};

TEST_P(SampleTrapsTest, TheGiantLaysItsTrapOnTheFighter) {
    const TrapCase& c = GetParam();
    Enemy* giant = AloneWithTheGiant();
    ASSERT_NE(giant, nullptr);
    EXPECT_FALSE(giant->king);
    ForgetBeingHits();
    ASSERT_TRUE(UntilTrapped(*giant, 12000)) << "no trap " << c.trap;
    User& me = Row(0);
    ASSERT_NE(g_pGame, nullptr);
    const uint8_t* keys = g_pGame->keys;
    switch (c.trap) {
    case kTrapConfusion:
    case kTrapShortConfusion: {
        // the keys swap while it lasts and come back when it ends
        EXPECT_FALSE(IsLocalUserTrapped());
        EXPECT_EQ(keys[kKeyLeft], VK_RIGHT);
        EXPECT_EQ(keys[kKeyRight], VK_LEFT);
        const uint32_t lasts = c.trap == kTrapConfusion ? 10000 : 4000;
        TrapSteps(lasts - 200);
        EXPECT_EQ(keys[kKeyLeft], VK_RIGHT) << "still confused";
        TrapSteps(400);
        EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(0), -1);
        EXPECT_EQ(keys[kKeyLeft], VK_LEFT);
        EXPECT_EQ(keys[kKeyRight], VK_RIGHT);
        break;
    }
    case kTrapStun: {
        // held where it stood, whatever moves it, then back on its feet
        EXPECT_TRUE(IsLocalUserTrapped());
        const int heldX = me.x;
        me.x = static_cast<int16_t>(heldX + 40);
        me.actionState = kActWalkRight;
        TrapSteps(20);
        EXPECT_EQ(me.x, heldX);
        EXPECT_EQ(me.actionState, kActStand);
        TrapSteps(5000);
        EXPECT_FALSE(IsLocalUserTrapped());
        break;
    }
    case kTrapTargetMark: {
        // no hold; the two blows fall on the marked fighter where it stands
        EXPECT_FALSE(IsLocalUserTrapped());
        int lowest = me.hp;
        for (int step = 0; step < 300 && giant->moveState == kMoveAttack3; ++step) {
            Step();
            lowest = std::min<int>(lowest, Row(0).hp);
        }
        EXPECT_LT(lowest, 1000);
        EXPECT_TRUE(kinds_.count(kBlowMark));
        const auto hits = BeingHits();
        EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [](const BeingHit& h) { return h.kind == 7; }), 2);
        TrapSteps(1200);
        EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(0), -1) << "the mark is gone after 1.2 s";
        break;
    }
    case kTrapExplosion: {
        // the bombs still walk: the blast leaves the fighter 500 HP and
        // knocks it down; it stays where it went off
        EXPECT_TRUE(kinds_.count(kBomb));
        EXPECT_EQ(me.hp, 500);
        const auto hits = BeingHits();
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.back().kind, 2);
        const BoobyTrap& blast = *GetBoobyTrapManager().Traps().front();
        const int x = blast.GetX();
        me.x = static_cast<int16_t>(me.x + 100);
        TrapSteps(20);
        EXPECT_EQ(blast.GetX(), x);
        break;
    }
    default: FAIL();
    }
}

INSTANTIATE_TEST_SUITE_P(Giants, SampleTrapsTest, ::testing::ValuesIn(kTrapCases),
                         [](const ::testing::TestParamInfo<TrapCase>& info) { return info.param.name; });

}  // namespace
