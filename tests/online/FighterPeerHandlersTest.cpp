// What the action-state (5) and move-state (7) messages do to the sender's
// puppet row.
#include <gtest/gtest.h>

#include "PeerFixture.h"
#include "online/FighterPeerHandlers.h"
#include "player/FighterStates.h"

namespace {

class PuppetMessages : public PeerTest {
protected:
    static void ActionState(int kind, int sender, int x, int y, int state, int facing) {
        DispatchPeerMessage(5, Body().I16(0).I8(kind).I16(sender).I16(x).I16(y).I8(state).I8(facing), kPeerAAddress, 1);
    }
    static void MoveState(int x, int direction, int state, int grounded, int speed, int impulse) {
        DispatchPeerMessage(7, Body().I16(0).I16(kPeerA).I16(x).I16(40).I8(direction).I8(state).I8(grounded).I8(speed).I8(impulse),
                            kPeerAAddress, 1);
    }
    static User& A() { return Row(kPeerA); }
};

TEST_F(PuppetMessages, ActionStateKinds) {
    struct Case {
        int kind, state;
        int x, actionState, reaction;
    };
    const Case cases[] = {
        {1, kActGuard, 100, kActGuard, 0},     // full state
        {2, kActWalkLeft, 99, kActStand, 0},   // walk nudge: one pixel, state kept
        {2, kActWalkRight, 101, kActStand, 0},
        {2, kActGuard, 100, kActStand, 0},
        {3, kActGuard, 100, kActStand, 0},     // facing only
        {4, kActGuard, 100, kActHurt, 4},      // forced hurt
    };
    for (const Case& c : cases) {
        A().actionState = kActStand;
        A().hitReaction = 0;
        A().facing = kFacingRight;
        ActionState(c.kind, kPeerA, 100, 200, c.state, kFacingLeft);
        EXPECT_EQ(A().x, c.x) << c.kind << "/" << c.state;
        EXPECT_EQ(A().y, 200);
        EXPECT_EQ(A().actionState, c.actionState) << c.kind << "/" << c.state;
        EXPECT_EQ(A().hitReaction, c.reaction) << c.kind;
        EXPECT_EQ(A().facing, kFacingLeft) << c.kind;
    }
}

TEST_F(PuppetMessages, ActionStatePerStateFlags) {
    A().actionFlag = 1;  // crouching
    A().dashing = 1;
    ActionState(1, kPeerA, 0, 0, kActDashForward, kFacingRight);
    EXPECT_EQ(A().dashing, 0);
    EXPECT_EQ(A().actionFlag, 0);

    A().falling = 1;
    A().verticalImpulse = -7;
    A().verticalImpulseCounter = 3;
    ActionState(1, kPeerA, 0, 0, kActFall, kFacingRight);
    EXPECT_EQ(A().verticalImpulse, 1);
    EXPECT_EQ(A().verticalImpulseCounter, 0);
    EXPECT_EQ(A().falling, 0);
    EXPECT_EQ(A().stateEntered, 1);

    A().launched = 1;
    ActionState(1, kPeerA, 0, 0, kActLaunchRight, kFacingRight);
    EXPECT_EQ(A().launched, 0);

    platformRows_.clear();
    ActionState(1, kPeerA, 0, 0, kActStand, kFacingRight);
    EXPECT_EQ(platformRows_, std::vector<int>{kPeerA});
}

TEST_F(PuppetMessages, BadSendersChangeNoRow) {
    Row(kPeerB).present = 0;
    for (int sender : {kPeerB, 400, -1, 0x7FFF}) {
        DispatchPeerMessage(5, Body().I16(0).I8(1).I16(sender).I16(55).I16(66).I8(kActGuard).I8(2), kUdpServer, 1);
        DispatchPeerMessage(7, Body().I16(0).I16(sender).I16(55).I16(66).I8(1).I8(2).I8(1).I8(3).I8(0), kUdpServer, 1);
    }
    EXPECT_EQ(Row(kPeerB).x, 0);
    EXPECT_EQ(Row(kPeerB).actionState, 0);
    EXPECT_EQ(GetPeerDispatchCounts().refused, 6u);  // 400, -1 and 32767 never reach a handler

    // the local user's own index, forwarded by the relay, leaves the local fighter alone
    DispatchPeerMessage(5, Body().I16(0).I8(1).I16(0).I16(55).I16(66).I8(kActGuard).I8(2), kUdpServer, 1);
    DispatchPeerMessage(7, Body().I16(0).I16(0).I16(55).I16(66).I8(1).I8(2).I8(1).I8(3).I8(0), kUdpServer, 1);
    EXPECT_EQ(Row(0).x, 0);
    EXPECT_EQ(Row(0).actionState, 0);
}

TEST_F(PuppetMessages, AStunnedPeerIsHeard) {
    ActionState(1, kPeerA, 0, 0, kActStunned, kFacingRight);
    EXPECT_EQ(A().actionState, kActStunned);
}

TEST_F(PuppetMessages, MoveStateTakesPositionDirectionAndState) {
    A().jumping = 1;
    MoveState(300, 1, kActRunLeft, 1, 6, -3);
    EXPECT_EQ(A().x, 300);
    EXPECT_EQ(A().y, 40);
    EXPECT_EQ(A().moveSpeed, 6);
    EXPECT_EQ(A().verticalImpulse, -3);
    EXPECT_EQ(A().jumpDrift, 1);
    EXPECT_EQ(A().facing, kFacingLeft);
    EXPECT_EQ(A().actionState, kActRunLeft);
    EXPECT_EQ(A().jumping, 0);

    A().jumping = 1;
    MoveState(310, 2, kActJump, 0, 6, 9);
    EXPECT_EQ(A().facing, kFacingRight);
    EXPECT_EQ(A().jumping, 1);  // still airborne

    MoveState(320, 0, kActFall, 0, 6, 0);  // no drift leaves the facing
    EXPECT_EQ(A().facing, kFacingRight);
    EXPECT_EQ(A().jumpDrift, 0);
}

TEST_F(PuppetMessages, ADashFromAStandSetsItsTargetAndKeepsTheAnimation) {
    struct Case {
        int direction, target;
    };
    for (const Case c : {Case{2, 500 + 400}, Case{1, 500 - 400}}) {
        A().jumpDrift = 0;
        A().dashTargetX = 0;
        A().bodyAni.SetFrame(3);
        MoveState(500, c.direction, kActRunRight, 1, 10, 0);
        EXPECT_EQ(A().dashTargetX, c.target) << c.direction;
        EXPECT_EQ(A().bodyAni.GetFrame(), 3) << c.direction;  // not restarted
    }
    // already moving: no dash target, the animation restarts
    A().jumpDrift = 2;
    A().dashTargetX = 0;
    MoveState(500, 2, kActRunRight, 1, 10, 0);
    EXPECT_EQ(A().dashTargetX, 0);
    EXPECT_EQ(A().bodyAni.GetFrame(), 0);
}

}  // namespace
