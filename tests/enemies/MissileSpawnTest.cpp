/*
 * Checks what a new missile or effect holds right after its spawn call, and which calls are
 * refused. Table missiles combine a published record, a copy of an animation template and, for
 * some kinds, the state of the owner's enemy slot; the fixed spawners bring their own values and
 * need no record. Records therefore have to be added and published before SpawnEnemyMissile, and
 * owner fields set before the call that reads them. The last test follows objects on to their end
 * through FinishKind and UpdateAll.
 */
#include "MissileFixture.h"
#include "core/Hooks.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"

namespace {

class MissileSpawn : public MissileTest {
protected:
    // Marks the slot live without a real enemy spawn, which is enough for an owner. The index must
    // be below 50, and the slots are created anew for every test.
    Enemy& LiveSlot(int n) {
        Enemy& e = *g_Enemies[n];
        e.SetLive(true);
        return e;
    }
};

TEST_F(MissileSpawn, TakesTheRecordAndMirrorsOnlyTheHorizontalMotionForAnyFacingButRight) {
    // The reference points into the fixture's record vector, so another AddKind could leave it
    // dangling; all fields are filled in before that can happen.
    EnemyMissileBase& b = AddKind(7, 1);
    b.SPRITE_INDEX = 12;
    b.PLAYANI_INDEX = 1;
    b.BOSS_ACC_X = 4;
    b.BOSS_ACC_Y = -3;
    b.BOSS_ACC_X2 = 0.5f;
    b.BOSS_ACC_Y2 = 0.25f;
    b.BOSS_GRAVITY = 0.1f;
    b.BOSS_LIFE_TIME = 1500;
    Publish();
    SetTemplate(1, 4, 1);
    for (int facing : {1, 2, 0}) {
        manager_.Clear();
        ASSERT_EQ(manager_.SpawnEnemyMissile(100, 200, facing, 7, 55, 0x101, -1, 0x201), 0);
        const EnemyMissile& m = Only();
        // Facing 1 keeps the record's signs, while 2 and 0 both negate: a BOSS_ACC_X of 4 becomes
        // a vx of -4. Vertical speed, vertical acceleration and gravity stay as they are.
        const float sign = facing == 1 ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(m.vx, 4 * sign);
        EXPECT_FLOAT_EQ(m.ax, 0.5f * sign);
        EXPECT_FLOAT_EQ(m.vy, -3);
        EXPECT_FLOAT_EQ(m.launchVy, -3);
        EXPECT_FLOAT_EQ(m.ay, 0.25f);
        EXPECT_FLOAT_EQ(m.launchAy, 0.25f);
        EXPECT_FLOAT_EQ(m.gravity, 0.1f);
        EXPECT_FLOAT_EQ(m.launchGravity, 0.1f);
        EXPECT_EQ(m.GetLifetime(), 1500u);
        EXPECT_EQ(m.spriteIndex, 12);
        EXPECT_EQ(m.playIndex, 1);
        EXPECT_EQ(m.power, 55);
        EXPECT_EQ(m.hitsEnemies, 1);  // the argument's low byte
        EXPECT_EQ(m.ani.AnimationCount(), 2);
        EXPECT_EQ(m.GetX(), 100);
        EXPECT_EQ(m.GetY(), 200);
    }
}

TEST_F(MissileSpawn, RefusesBadKindsTemplatesAndOwnerSlots) {
    AddKind(1, 21);
    AddKind(2, 22);
    AddKind(3, -1);
    Publish();
    LiveSlot(4);
    struct Case {
        int kind, owner, result;
        size_t made;
    };
    // The result alone does not tell whether a missile was made: kind 9 has no record and returns
    // 0 with an empty list, so the count is checked too. Owner -1 stands for no owner, but -2 is
    // refused.
    const Case cases[] = {
        {-1, -1, -1, 0}, {9, -1, 0, 0},   // negative kind; a kind without a record
        {2, -1, -1, 0},  {3, -1, -1, 0},  // template index 22, -1
        {1, -1, 0, 1},   {1, 4, 0, 1},    // template 21; a live owner
        {1, 5, 0, 1},    {1, 50, -1, 0},  // a slot not live (a dying enemy's last shot); beyond the slots
        {1, -2, -1, 0},
    };
    for (const Case& c : cases) {
        manager_.Clear();
        EXPECT_EQ(manager_.SpawnEnemyMissile(0, 0, 1, c.kind, 0, 0, c.owner, 0), c.result) << c.kind << " " << c.owner;
        EXPECT_EQ(manager_.Count(), c.made) << c.kind << " " << c.owner;
    }
}

TEST_F(MissileSpawn, Kind97TakesItsSpeedFromTheOwnersStepAndCount) {
    AddKind(97).BOSS_ACC_X = 2.5f;
    AddKind(58).BOSS_ACC_X = 2.5f;
    Publish();
    Enemy& owner = LiveSlot(3);
    struct Case {
        int step, count;
        float vx;
    };
    // For step 0 the speed is 5 * count - 30, so counts 0 and 6 give -30 and 0; step 3 with count
    // 12 fits the same rule with 30. For step 1 it is 4 * count - 28, so count 11 gives 16. Count
    // 13 in step 0, count 12 in step 1, a negative count and step 2 fall back to the record's 2.5.
    const Case cases[] = {{0, 0, -30}, {3, 12, 30}, {0, 6, 0}, {0, 13, 2.5f}, {1, 0, -28},
                          {1, 7, 0},   {1, 11, 16}, {1, 12, 2.5f}, {2, 5, 2.5f}, {0, -1, 2.5f}};
    for (const Case& c : cases) {
        owner.actionStep = c.step;
        owner.actionCount = c.count;
        manager_.Clear();
        ASSERT_EQ(manager_.SpawnEnemyMissile(0, 0, 1, 97, 0, 0, 3, 0), 0);
        EXPECT_FLOAT_EQ(Only().vx, c.vx) << c.step << " " << c.count;
    }
    owner.actionChoice = 6;
    manager_.Clear();
    manager_.SpawnEnemyMissile(0, 0, 1, 58, 0, 0, 3, 0);
    // Kind 58 takes its speed from the owner's actionChoice instead of the record's 2.5: a choice
    // of 6 gives -6 at facing 1.
    EXPECT_FLOAT_EQ(Only().vx, -6);
}

TEST_F(MissileSpawn, StartFramesGoToTheNewMissileNotTheTemplate) {
    AddKind(38);
    AddKind(41);
    AddKind(67);
    Publish();
    manager_.SpawnEnemyMissile(0, 0, 1, 38, 0, 0, -1, 0);
    EXPECT_EQ(Last().ani.GetFrame(), 2);
    // The missile animates its own copy. If the start frame were set on the template, later
    // missiles sharing it would begin there as well.
    EXPECT_EQ(manager_.Template(0).GetFrame(), 0);
    for (int i = 0; i < 20; ++i) {
        manager_.SpawnEnemyMissile(0, 0, 1, 41, 0, 0, -1, 0);
        EXPECT_LT(Last().ani.GetFrame(), 3);
        manager_.SpawnEnemyMissile(0, 0, 1, 67, 0, 0, -1, 0);
        EXPECT_LT(Last().ani.GetFrame(), 3);
    }
    EXPECT_EQ(manager_.Template(0).GetFrame(), 0);
}

TEST_F(MissileSpawn, FixedSpawnsPlaceTheirObjects) {
    // the sound bank keeps an entry for every effect asked for
    const SoundBank& bank = GetFrontDoorSoundBank();
    // The bank is shared beyond this test, so effect 297 may already have an entry. The slot count
    // may grow by one only if it had none.
    const size_t slotsBefore = bank.EffectSlotCount();
    const bool askedBefore = bank.FindEffect(297) != nullptr;

    manager_.SpawnFloatingNumber(100, 200, 77, kMissileEnemyNumber, 900);
    // Numbers start 40 above the given point, 200 - 40 = 160, and the special move flash below
    // starts 45 above it, at 155.
    EXPECT_EQ(Last().GetY(), 160);
    EXPECT_EQ(Last().GetLifetime(), 900u);
    EXPECT_EQ(Last().value, 77);
    EXPECT_FLOAT_EQ(Last().launchVy, -0.5f);
    EXPECT_FLOAT_EQ(Last().launchAy, -0.01f);
    manager_.SpawnDamageNumber(100, 200, 5, kMissileUserNumber);
    EXPECT_EQ(Last().GetLifetime(), 800u);
    manager_.SpawnSpecialMoveFlash(100, 200, 7);
    EXPECT_EQ(Last().GetY(), 155);
    EXPECT_EQ(Last().GetTargetUser(), 7);
    manager_.SpawnMissText(1, 2);
    EXPECT_FLOAT_EQ(Last().vy, -1.5f);
    EXPECT_EQ(Last().GetLifetime(), 500u);
    manager_.SpawnLava(10, 20);
    EXPECT_EQ(Last().spriteIndex, 16);
    EXPECT_FLOAT_EQ(Last().ay, -0.1f);
    manager_.SpawnHitSpark(1, 2, 133, 1);
    EXPECT_EQ(Last().playIndex, 1);
    EXPECT_EQ(Last().GetLifetime(), 230u);
    for (int kind : {136, 137, 138, 139, 141, 142}) EXPECT_EQ(manager_.SpawnEffect(0, 0, kind, kind - 136), 0);
    EXPECT_NE(bank.FindEffect(297), nullptr);
    EXPECT_EQ(bank.EffectSlotCount(), slotsBefore + (askedBefore ? 0 : 1));  // and no other sound
    // Six single spawns and six effects make 12. The refused calls that follow must leave this
    // count unchanged.
    EXPECT_EQ(manager_.Count(), 12u);

    // kinds from peers outside each spawner's own
    EXPECT_EQ(manager_.SpawnEffect(0, 0, 140, 0), -1);
    EXPECT_EQ(manager_.SpawnEffect(0, 0, 75, 0), -1);
    EXPECT_EQ(manager_.SpawnFloatingNumber(0, 0, 1, 63, 900), -1);
    EXPECT_EQ(manager_.SpawnHitSpark(0, 0, 135, 0), -1);
    EXPECT_EQ(manager_.Count(), 12u);
}

TEST_F(MissileSpawn, CountAliveAndTheLocalFlashIgnoreEndedAndUnlimitedObjects) {
    AddKind(5);  // lifetime 0: unlimited
    AddKind(6).BOSS_LIFE_TIME = 3000;
    Publish();
    manager_.SpawnEnemyMissile(0, 0, 1, 5, 0, 0, -1, 0);
    manager_.SpawnEnemyMissile(0, 0, 1, 6, 0, 0, -1, 0);
    manager_.SpawnEnemyMissile(0, 0, 1, 6, 0, 0, -1, 0);
    // The kind 5 missile is in the list, yet it is not counted, because a lifetime of 0 has no end
    // to compare with the clock.
    EXPECT_EQ(manager_.CountAlive(5), 0);
    EXPECT_EQ(manager_.CountAlive(6), 2);
    manager_.FinishKind(6);
    EXPECT_EQ(manager_.CountAlive(6), 0);

    manager_.SpawnSpecialMoveFlash(0, 0, 1);
    EXPECT_FALSE(manager_.IsLocalUserCaught()) << "another user's flash";
    // User 0 is the local player, set by the fixture, so only this second flash counts as a catch.
    manager_.SpawnSpecialMoveFlash(0, 0, 0);
    EXPECT_TRUE(manager_.IsLocalUserCaught());
    manager_.FinishKind(kMissileSpecialFlash);
    EXPECT_FALSE(manager_.IsLocalUserCaught());
    clock_.Advance(5);
    manager_.UpdateAll();
    // Five objects were made. The two of kind 6 and both flashes were finished, and after the
    // update none of those four is left in the list.
    EXPECT_EQ(manager_.Count(), 1u) << "only the unlimited missile stays";
}

}  // namespace
