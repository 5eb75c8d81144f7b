/*
 * Checks how a pet trails its user, chooses a motion and fires shots, by calling UpdatePet on
 * fighter rows and reading their fields back. SetUp gives the local and the peer row the same
 * known state, Wear equips a pet item, and repeated UpdatePet calls then move the trail and the
 * animation on step by step. Shots show up in petShotCount, in petMissiles and in the messages
 * caught by sent, which Syncs reads as the watcher received them. TearDown takes the pet state off
 * both rows before the base fixture cleans up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LocalFight.h"
#include "support/SendRecorder.h"
#include "support/SentPeerEffects.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/PetCompanion.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"

namespace {

constexpr int kOrdinaryPet = 6;   // pet animation 0
constexpr int kShowerPet = 5136;  // pet animation 15: four shots per action

struct PetCompanion : LocalFightFixture {
    // a third player of the zone, who hears the pet effect messages
    static constexpr int kWatcher = 9;
    SendRecorder sent;
    // {kind, effect kind, x, y, value, id} of each 55 sent
    std::vector<std::vector<int>> Syncs() const {
        std::vector<std::vector<int>> out;
        for (const auto& e : sent_effects::EffectSyncs(sent, kWatcher))
            out.push_back({e.kind, e.effectKind, e.x, e.y, e.value, e.id});
        return out;
    }
    static PetCompanion* current;

    SeamOverrides seams;
    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        current = this;
        for (int r : {int(kRow), int(kPeer)}) {
            User& u = *FighterRow(r);
            u.petMissiles.clear();
            u.petMotion = 0;
            u.petActing = 0;
            u.petShotCount = 0;
            u.pet.Clear();
            u.mobileId = -1;
            u.x = 400;
            u.y = kStandY;
            // Current and previous trail points all start on the user, so index 9 keeps reading
            // 400 until the first newly computed point has travelled down to it.
            for (int i = 0; i < 10; ++i) {
                u.petTrailX[i] = u.petTrailPrevX[i] = u.x;
                u.petTrailY[i] = u.petTrailPrevY[i] = u.y;
            }
        }
        // The watcher only joins the zone's user list; its fighter row is not prepared like the
        // other two.
        for (int r : {int(kRow), int(kPeer), kWatcher}) {
            const std::string name = "u" + std::to_string(r);
            ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), r);
        }
    }
    void TearDown() override {
        for (int r : {int(kRow), int(kPeer)}) {
            FighterRow(r)->petMissiles.clear();
            FighterRow(r)->equipment[0][kEquipSlotPet].Reset();
            FighterRow(r)->petAni.Clear();
            FighterRow(r)->pet.Clear();
        }
        LocalFightFixture::TearDown();
    }
    static void Wear(User& u, int item) { u.equipment[0][kEquipSlotPet].SetIndexUnchecked(item); }
    // Motion 2 of eight frames, motions 0 and 1 of one (delay 0: two steps a frame).
    static void LoadPetFrames(User& u) {
        // lastFrame is the index of the last frame, not a count: one slot gives 0, eight slots
        // give 7.
        AniRecord one;
        one.lastFrame = 0;
        one.slots = {AniSlot{0, 0, 0, 0, 0}};
        AniRecord eight;
        eight.lastFrame = 7;
        for (int f = 0; f < 8; ++f) eight.slots.push_back(AniSlot{0, 0, 0, 0, 0});
        // A failed ASSERT leaves only this helper, so the calling test would run on without
        // frames.
        ASSERT_TRUE(u.petAni.LoadFromMemory("p", "Pet15.Ani", 21, BuildAniFile("Pet15.Ani", 21, {one, one, eight})));
    }
};
PetCompanion* PetCompanion::current = nullptr;

TEST_F(PetCompanion, AStandingUsersPetSettlesSixtyBehindAfterTenSteps) {
    Wear(Row(), kOrdinaryPet);
    Row().actionState = kActStand;
    // A new point enters at index 0 and moves one place a step. After nine steps it is at index 8,
    // so index 9 still holds the start value; the tenth step brings 400 - 60 = 340 there.
    for (int i = 0; i < 9; ++i) UpdatePet(kRow);
    EXPECT_EQ(Row().petTrailX[9], 400);
    UpdatePet(kRow);
    EXPECT_EQ(Row().petTrailX[9], 340);
    EXPECT_EQ(Row().petTrailY[9], kStandY);
    // Behind follows the facing: turned left, the pet settles at 400 + 60 = 460, again after ten
    // steps.
    Row().facing = kFacingLeft;
    for (int i = 0; i < 10; ++i) UpdatePet(kRow);
    EXPECT_EQ(Row().petTrailX[9], 460);
}

TEST_F(PetCompanion, AWalkingUsersPetTrailsThirtyBehindTenStepsLate) {
    Wear(Row(), kOrdinaryPet);
    Row().actionState = kActWalkRight;
    std::vector<int> userX;
    for (int i = 0; i < 20; ++i) {
        Row().x = static_cast<int16_t>(400 + 4 * i);
        userX.push_back(Row().x);
        UpdatePet(kRow);
    }
    EXPECT_EQ(Row().petMotion, 1);
    // After the last step (i = 19) index 0 holds that step's point and index 9 the one from i =
    // 10, where the user stood at 440. The pet is therefore at 440 - 30 = 410.
    EXPECT_EQ(Row().petTrailX[9], userX[10] - 30);
}

TEST_F(PetCompanion, NoPetNoStep) {
    Row().petTrailX[9] = 77;
    UpdatePet(kRow);
    EXPECT_EQ(Row().petTrailX[9], 77);
}

TEST_F(PetCompanion, GrowthPetMotionsByGradeAndItem) {
    struct Case {
        int item, level, state;
        bool acting;
        int motion;
    };
    // At level 30 the rows of item 2007 are those of 2009 plus 10, such as 0 and 10 for standing.
    // An ordinary pet gets motion 0 even while its user walks.
    const Case cases[] = {
        {2009, 30, kActStand, false, 0}, {2009, 30, kActWalkRight, false, 1}, {2007, 30, kActStand, false, 10},
        {2007, 30, kActWalkRight, false, 11}, {2007, 30, kActRunRight, false, 12}, {2007, 30, kActJump, false, 16},
        {2009, 30, kActJump, false, 6},  {2009, 30, kActStand, true, 5},      {2007, 30, kActStand, true, 15},
        {2001, 30, kActStand, false, 7}, {2001, 30, kActWalkRight, false, 8}, {2001, 30, kActStand, true, 10},
        {2001, 20, kActStand, true, 6},  {2005, 20, kActLaunchLeft, false, 9}, {2005, 10, kActWalkRight, false, 4},
        {2000, 10, kActStand, false, 2}, {2005, 0, kActJump, false, 2},       {2000, 0, kActJump, false, 1},
        {kOrdinaryPet, 30, kActWalkRight, false, 0},
    };
    for (const Case& c : cases) {
        Wear(Row(), c.item);
        // The item goes into the equipment slot and into the pet record, so both name the same pet
        // for the choice.
        Row().pet.SetItemId(static_cast<int16_t>(c.item));
        Row().pet.SetLevel(static_cast<int8_t>(c.level));
        Row().actionState = static_cast<uint8_t>(c.state);
        EXPECT_EQ(Row().ChoosePetMotion(!IsUserStillForPet(Row()), c.acting), c.motion)
            << c.item << " level " << c.level << " state " << c.state;
    }
}

TEST_F(PetCompanion, StandingActionsCountAsStill) {
    // The action id decides only together with this state, so it stays fixed while the ids vary.
    Row().actionState = kActAction;
    for (int a : {0, 1, 4, 5, 18, 26}) {
        Row().actionId = static_cast<uint8_t>(a);
        EXPECT_TRUE(IsUserStillForPet(Row())) << a;
    }
    for (int a : {2, 8, 27}) {
        Row().actionId = static_cast<uint8_t>(a);
        EXPECT_FALSE(IsUserStillForPet(Row())) << a;
    }
}

TEST_F(PetCompanion, AKindFifteenActionFiresFourShotsAtOddFrames) {
    Wear(Row(), kShowerPet);
    LoadPetFrames(Row());
    Row().petMotion = 2;
    Row().petAni.Reset();
    std::vector<int> shotSteps;
    // Eight frames of two steps take 16 steps, so 20 leaves room. Stopping when motion 2 ends
    // keeps a following action out of the count.
    for (int step = 0; step < 20 && Row().petMotion == 2; ++step) {
        const int before = Row().petShotCount;
        UpdatePet(kRow);
        if (Row().petShotCount != before) shotSteps.push_back(step);
    }
    EXPECT_EQ(Row().petShotCount, 4);
    EXPECT_EQ(Row().petMissiles.size(), 4u);
    ASSERT_EQ(Syncs().size(), 4u);
    EXPECT_EQ(Syncs()[0][0], 2);
    EXPECT_EQ(Syncs()[0][1], 15);
    EXPECT_EQ(Syncs()[3][5], 4);
    EXPECT_EQ(Row().petMotion, 0);  // the action ended
    // frames 1, 3, 5 and 7 of two-step frames: every fourth step
    ASSERT_EQ(shotSteps.size(), 4u);
    EXPECT_EQ(shotSteps, (std::vector<int>{shotSteps[0], shotSteps[0] + 4, shotSteps[0] + 8, shotSteps[0] + 12}));
}

TEST_F(PetCompanion, AnotherPlayersPetShotsAreNeitherAddedNorSent) {
    User& peer = *FighterRow(kPeer);
    Wear(peer, kShowerPet);
    LoadPetFrames(peer);
    peer.petMotion = 2;
    // The peer's shot counter runs through the same four shots, but no missile is stored and no
    // message leaves: those two effects belong to the local player's pet.
    for (int step = 0; step < 20; ++step) UpdatePet(kPeer);
    EXPECT_EQ(peer.petShotCount, 4);
    EXPECT_TRUE(peer.petMissiles.empty());
    EXPECT_TRUE(Syncs().empty());
}

}  // namespace
