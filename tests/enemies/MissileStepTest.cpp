/*
 * Spawns enemy missiles of chosen kinds and steps them with UpdateAll, checking where they move,
 * turn, land, write map cells or heal, and when they leave the manager. A kind's record has to be
 * filled in and published before the spawn. Steps and time are separate: UpdateAll is one step and
 * clock_.Advance moves the fake clock, so a loop that leaves the clock alone shows behaviour
 * counted in steps. The references from Only and Last are read just while the manager still counts
 * the missile.
 */
#include <algorithm>

#include "MissileFixture.h"
#include "fight/FighterTables.h"

namespace {

using MissileStep = MissileTest;

TEST_F(MissileStep, BoomerangTurnsOnStep71AndEndsOnStep143) {
    AddKind(90).BOSS_ACC_X = 3;
    Publish();
    manager_.SpawnEnemyMissile(400, 100, 1, 90, 0, 0, -1, 0);
    EnemyMissile& m = Only();
    for (int i = 0; i < 70; ++i) manager_.UpdateAll();
    EXPECT_EQ(m.facing, 1);
    manager_.UpdateAll();
    EXPECT_EQ(m.facing, 2);
    EXPECT_FLOAT_EQ(m.vx, -3);
    clock_.Advance(20);
    // Steps 72 to 142 are 71 updates, so the missile has 142 steps behind it and still lives; the
    // single update after the count check is step 143, which removes it.
    for (int step = 72; step < 143; ++step) manager_.UpdateAll();
    EXPECT_EQ(manager_.Count(), 1u);
    manager_.UpdateAll();
    EXPECT_EQ(manager_.Count(), 0u);
}

TEST_F(MissileStep, Kind51TurnsAtTheRightBoundOfTheZoneAndEndsOnItsFourthTurn) {
    AddKind(51).BOSS_ACC_X = 100;
    Publish();
    for (int zone : {kMainVillageZone, kWideTurnZone}) {
        Me().zone = static_cast<int16_t>(zone);
        // Starting 300 short of the bound at 100 a step puts the missile exactly on it after three
        // moves, 724 to 1024 or 852 to 1152, so the first turn can be compared for equality.
        const int right = zone == kWideTurnZone ? 1152 : 1024;
        manager_.SpawnEnemyMissile(right - 300, 100, 1, 51, 0, 0, -1, 0);
        EnemyMissile& m = Only();
        std::vector<int> turnsAt;
        for (int step = 0; step < 100 && manager_.Count() == 1; ++step) {
            const int before = m.facing;
            manager_.UpdateAll();
            clock_.Advance(20);
            // The count is asked first because the fourth turn removes the missile and m must not
            // be read after that; hence three recorded turns for four made.
            if (manager_.Count() == 1 && m.facing != before) turnsAt.push_back(m.GetX());
        }
        ASSERT_EQ(turnsAt.size(), 3u);
        EXPECT_EQ(turnsAt[0], right);
        // The left turn comes on the first step at or below -32, a window one step wide: 1024 - 11
        // x 100 = -76 and 1152 - 12 x 100 = -48. The same number of steps back then meets the
        // right bound exactly again.
        EXPECT_LE(turnsAt[1], -32);
        EXPECT_GT(turnsAt[1], -132);
        EXPECT_EQ(turnsAt[2], right);
        EXPECT_EQ(manager_.Count(), 0u) << "the fourth turn ends it";
    }
}

TEST_F(MissileStep, RollerDropsStraightDownSixPixelsAStepAndRollsOnGround) {
    AddKind(26).BOSS_ACC_X = 8.5f;
    Publish();
    for (int c = 0; c < 60; ++c) SetCell(c * 32, 320, 1);  // the floor's top at y 320
    manager_.SpawnEnemyMissile(200, 200, 1, 26, 0, 0, -1, 0);
    EnemyMissile& m = Only();
    manager_.UpdateAll();  // moves 8.5, finds air
    const int x = m.GetX();
    std::vector<int> ys;
    for (int i = 0; i < 4; ++i) {
        manager_.UpdateAll();
        EXPECT_EQ(m.GetX(), x);
        ys.push_back(m.GetY());
    }
    EXPECT_EQ(ys, (std::vector<int>{206, 212, 218, 224}));
    for (int i = 0; i < 30 && m.vy != 0; ++i) manager_.UpdateAll();
    // It rests one pixel above the top of the floor cells, at 319 and not 320, and takes up the
    // sideways speed of 8.5 that had no effect on x during the drop.
    EXPECT_EQ(m.GetY(), 319);
    EXPECT_FLOAT_EQ(m.vx, 8.5f);
    EXPECT_FLOAT_EQ(m.vy, 0);
}

TEST_F(MissileStep, BouncerTurnsAwayFromAWallWithoutMoving) {
    AddKind(68);
    records_.back().base.BOSS_ACC_X = 10;
    records_.back().base.BOSS_ACC_Y = 2;
    Publish();
    // From 312 a move of 10 would reach 322, inside the cell that starts at 320. The step that
    // meets the wall only flips vx and moves nothing, y included; the next one moves by -10 and
    // +2.
    SetCell(320, 100, 3);
    manager_.SpawnEnemyMissile(312, 100, 1, 68, 0, 0, -1, 0);
    EnemyMissile& m = Only();
    manager_.UpdateAll();
    EXPECT_EQ(m.GetX(), 312);
    EXPECT_EQ(m.GetY(), 100);
    EXPECT_FLOAT_EQ(m.vx, -10);
    manager_.UpdateAll();
    EXPECT_EQ(m.GetX(), 302);
    EXPECT_EQ(m.GetY(), 102);
}

TEST_F(MissileStep, NumbersHangFor400msThenRiseAndFadeUpTo256) {
    manager_.SpawnFloatingNumber(100, 300, 7, kMissileEnemyNumber, 0);
    EnemyMissile& m = Only();
    // The clock advances after each update, so these twenty run at 0 to 380 ms and the one after
    // the loop is the first to see 400 ms.
    for (int i = 0; i < 20; ++i) {
        manager_.UpdateAll();
        clock_.Advance(20);
    }
    EXPECT_EQ(m.GetY(), 260);
    EXPECT_EQ(m.alpha, 40);
    manager_.UpdateAll();  // 400 ms
    EXPECT_LT(m.GetY(), 260);
    // The clock stands still here, so the fade goes on by steps, and 200 of them show that alpha
    // stops at 256.
    for (int i = 0; i < 200; ++i) manager_.UpdateAll();
    EXPECT_EQ(m.alpha, 256);
}

TEST_F(MissileStep, BarrierWritesItsThreeCellsAndRestoresExactlyThose) {
    SetTemplate(0, 30, 0);
    AddKind(63);
    Publish();
    struct Case {
        int x, y;
        int firstColumn;  // grid column of the left cell
        int written;
    };
    // columns x / 32 - 2 .. x / 32 of the row (y - 90) / 32 - 1; the left edge clips one
    for (const Case& c : {Case{320, 250, 10, 3}, Case{-40, 250, -1, 2}}) {
        FillMap(0);
        // For y 250 this is 160 / 32 - 1 + 2 = 6; the + 2 turns a map cell into a grid index.
        // Columns take the same 2: x 320 gives cells 8 to 10, grid 10 to 12. For x -40 the
        // division rounds toward zero to -1, so the grid columns are -1 to 1 and the first lies
        // off the grid.
        const int gridRow = (c.y - 90) / 32 - 1 + 2;
        g_FieldMap.SetAttributeAt(c.firstColumn + 1, gridRow, 2);  // a block the barrier covers
        manager_.SpawnEnemyMissile(c.x, c.y, 1, 63, 0, 0, -1, 0);
        EnemyMissile& m = Only();
        for (int step = 0; step < 100 && m.ani.GetFrame() < 23; ++step) manager_.UpdateAll();
        EXPECT_EQ(m.ani.GetFrame(), 23);
        EXPECT_EQ(m.ani.Tick(), 0);
        int ones = 0;
        for (int col = c.firstColumn; col < c.firstColumn + 3; ++col) ones += g_FieldMap.AttributeAt(col, gridRow) == 1;
        EXPECT_EQ(ones, c.written) << c.x;
        // 200 pixels shift the column by six, so a clean-up worked out from x would leave the old
        // cells at 1. The middle cell must come back as 2, its value before the barrier, and not
        // as 0.
        m.x += 200;  // moved meanwhile: still clears its own cells
        clock_.Advance(20);
        EXPECT_GT(StepsUntilGone(50), 0);
        EXPECT_EQ(g_FieldMap.AttributeAt(c.firstColumn, gridRow), 0);
        EXPECT_EQ(g_FieldMap.AttributeAt(c.firstColumn + 1, gridRow), 2);
        EXPECT_EQ(g_FieldMap.AttributeAt(c.firstColumn + 2, gridRow), 0);
    }
}

TEST_F(MissileStep, RepeatingFramesRunUntilFinishAndLowMissilesEndOrStopOnContact) {
    SetTemplate(0, 10, 3);  // every frame shows for five steps, ticks 0..4
    AddKind(112);
    AddKind(110).BOSS_ACC_Y = 4;
    AddKind(120).BOSS_ACC_Y = 4;
    Publish();
    for (int c = 0; c < 60; ++c) SetCell(c * 32, 320, 1);
    manager_.SpawnEnemyMissile(100, 100, 1, 112, 0, 0, -1, 0);
    EnemyMissile& held = Last();
    manager_.SpawnEnemyMissile(200, 300, 1, 110, 0, 0, -1, 0);
    manager_.SpawnEnemyMissile(300, 306, 1, 120, 0, 0, -1, 0);  // still on frame 0 when it lands
    EnemyMissile& stopper = Last();
    int maxFrame = 0;
    auto run = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            manager_.UpdateAll();
            clock_.Advance(20);
            maxFrame = std::max(maxFrame, held.ani.GetFrame());
        }
    };
    run(40);
    EXPECT_EQ(manager_.Count(), 2u) << "kind 110 ended on the floor";
    // At 4 pixels a step from 306 the fourth step reaches 322, past the floor's top. Kind 120 is
    // set back to 320 and stops there, while kind 110 ends at the same contact.
    EXPECT_EQ(stopper.GetY(), 320);
    EXPECT_FLOAT_EQ(stopper.vy, 0);
    run(60);
    EXPECT_EQ(manager_.Count(), 1u) << "kind 120 played out; kind 112 holds";
    EXPECT_EQ(maxFrame, 5) << "frames 3..5 repeat";
    manager_.FinishAll();
    manager_.UpdateAll();
    EXPECT_EQ(manager_.Count(), 0u) << "Finish ends kind 112";
}

TEST_F(MissileStep, RocketLandsSlidesThenPlaysItsClosingAnimationAndEnds) {
    AddKind(45).BOSS_ACC_Y = 4;
    Publish();
    for (int c = 0; c < 60; ++c) SetCell(c * 32, 320, 1);
    manager_.SpawnEnemyMissile(100, 280, 1, 45, 0, 0, -1, 0);
    EnemyMissile& m = Only();
    for (int i = 0; i < 20 && m.vy != 0; ++i) manager_.UpdateAll();
    EXPECT_EQ(m.GetY(), 320 - 14);
    EXPECT_FLOAT_EQ(m.vx, 0.8f);
    const int landedX = m.GetX();
    // At a steady 0.8 these 14 steps would cover only 11.2 pixels, so a way of more than 20 proves
    // that the slide speeds up.
    for (int i = 0; i < 14; ++i) manager_.UpdateAll();
    EXPECT_EQ(m.playIndex, 1);
    EXPECT_EQ(m.state, 1);
    EXPECT_FLOAT_EQ(m.vx, 0);
    EXPECT_GT(m.GetX(), landedX + 20) << "slid right, speeding up";
    clock_.Advance(20);
    EXPECT_GT(StepsUntilGone(100), 0);
}

TEST_F(MissileStep, SlideFieldCarriesThePlayerTheLastWalkWentSlowingAtEachFrameChange) {
    AddKind(122);
    Publish();
    Me().characterType = 0;
    const int walk = GetFighterTypeParams(0).walkSpeed;
    ASSERT_GT(walk, 1);
    manager_.SpawnEnemyMissile(400, 500, 1, 122, 0, 0, -1, 0);
    Me().actionState = 2;  // walking right
    manager_.UpdateAll();
    Me().actionState = 0;  // stops
    std::vector<int> moves;
    // No player step runs here, so each change of x comes from the field alone. It starts at the
    // full walk speed and never grows, and 3 x walk steps are enough to bring it to 0.
    for (int i = 0; i < 3 * walk; ++i) {
        const int before = Me().x;
        manager_.UpdateAll();
        moves.push_back(Me().x - before);
    }
    EXPECT_EQ(moves.front(), walk);
    EXPECT_EQ(moves.back(), 0);
    for (size_t i = 1; i < moves.size(); ++i) {
        EXPECT_TRUE(moves[i] == moves[i - 1] || moves[i] == moves[i - 1] - 1 || moves[i] == 0) << i;
    }
}

TEST_F(MissileStep, HealerWalksToItsOwnerAndHealsItOnlyOnTheZoneHost) {
    SetTemplate(0, 45, 3);
    AddKind(75);
    Publish();
    Enemy& owner = *g_Enemies[2];
    owner.SetLive(true);
    owner.x = 600;
    owner.halfWidth = 30;
    for (int host : {0, 1}) {
        // the zone's host is its lowest row in use: row 0 or, when it is not
        // counted, another client's row
        Me().present = static_cast<uint8_t>(host);
        GameData::Instance()->GetUsers()[399].present = 1;
        GameData::Instance()->GetUsers()[399].zone = Me().zone;
        owner.SetHp(0);
        manager_.Clear();
        manager_.SpawnEnemyMissile(400, 300, 2, 75, 0, 0, 2, 0);
        EnemyMissile& m = Only();
        while (m.state == 0) manager_.UpdateAll();
        for (int i = 0; i < 10; ++i) manager_.UpdateAll();
        EXPECT_EQ(m.facing, 1) << "turned toward the owner";
        EXPECT_NEAR(m.x, 400 + 0.3 * 10, 0.01);
        // From 403 to the owner's near edge less 25, at 545, there are 142 pixels; at 0.3 a step
        // that takes about 474 steps, well inside the limit of 1000.
        for (int i = 0; i < 1000 && m.state == 1; ++i) manager_.UpdateAll();
        EXPECT_EQ(m.state, 2);
        EXPECT_GE(m.GetX(), 600 - 30 - 25);
        for (int i = 0; i < 30; ++i) manager_.UpdateAll();
        // Frames 16 to 21 are six changes, so 6000 means 1000 a heal. With host 0 the local client
        // is not the zone's host and the same frames leave the owner at 0.
        EXPECT_EQ(owner.GetHp(), host ? 6000 : 0) << "one heal each frame change: frames 16..21";
        // an owner beaten down, dying or gone from its slot, stays down
        for (const bool live : {true, false}) {
            owner.SetLive(live);
            owner.SetHp(0);
            // HP 0 alone does not stop the healing, as the first check began from 0 too. What
            // stops it is the dying state or a slot that is no longer live.
            owner.moveState = live ? kMoveDying : kMoveStand;
            for (int i = 0; i < 30; ++i) manager_.UpdateAll();
            EXPECT_EQ(owner.GetHp(), 0) << (live ? "dying" : "gone");
        }
        owner.SetLive(true);
        owner.moveState = kMoveStand;
    }
    GameData::Instance()->GetUsers()[399].present = 0;
}

}  // namespace
