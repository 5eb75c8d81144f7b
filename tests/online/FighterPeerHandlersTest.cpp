// What the puppet messages do to the sender's row: action state (5), move
// state (7), action, attack and skill starts (8, 9, 10), HP (14, 19), stats
// (16, 37), the heal request on the local fighter (20), rides (34, 40) and
// the fight flag (51).
#include <gtest/gtest.h>

#include "PeerFixture.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "online/peer/FighterPeerHandlers.h"
#include "player/FighterStates.h"
#include "world/Room.h"

namespace {

// Each test sends one or more messages and then reads the row they changed, mostly peer A's. The
// helpers send from peer A's own address. Tests that need another sender or the relay's address
// build the body themselves.
class PuppetMessages : public PeerTest {
protected:
    // Builds message 5 with the fields in wire order: a leading zero, kind, sender, x, y, state,
    // facing. The kind decides how much of the rest the row takes, so a test can send the same
    // position and state and see different results.
    static void ActionState(int kind, int sender, int x, int y, int state, int facing) {
        DispatchPeerMessage(5, Body().I16(0).I8(kind).I16(sender).I16(x).I16(y).I8(state).I8(facing), kPeerAAddress, 1);
    }
    // Builds message 7 from peer A with y fixed at 40, so a test that checks the height expects
    // 40. Speed and impulse go as one byte each, and a negative impulse such as -3 must come back
    // with its sign.
    static void MoveState(int x, int direction, int state, int grounded, int speed, int impulse) {
        DispatchPeerMessage(7, Body().I16(0).I16(kPeerA).I16(x).I16(40).I8(direction).I8(state).I8(grounded).I8(speed).I8(impulse),
                            kPeerAAddress, 1);
    }
    static User& A() { return Row(kPeerA); }
};

// Sends x 100 and facing left with every kind and checks which fields the kind lets through.
// Position and facing arrive with all four kinds; the state is taken from the message only with
// kind 1, and kind 4 puts the row in the hurt state whatever state was sent.
TEST_F(PuppetMessages, ActionStateKinds) {
    struct Case {
        int kind, state;
        int x, actionState, reaction;
    };
    // Columns are the kind and state sent, then the x, action state and reaction expected. For a
    // nudge the sent state is only a direction: kind 2 with walk left turns the sent 100 into 99,
    // while the row goes on standing.
    const Case cases[] = {
        {1, kActGuard, 100, kActGuard, 0},     // full state
        {2, kActWalkLeft, 99, kActStand, 0},   // walk nudge: one pixel, state kept
        {2, kActWalkRight, 101, kActStand, 0},
        {2, kActGuard, 100, kActStand, 0},
        {3, kActGuard, 100, kActStand, 0},     // facing only
        {4, kActGuard, 100, kActHurt, 4},      // forced hurt
    };
    for (const Case& c : cases) {
        // The row is set back before each case, because kinds 2 and 3 keep the old state and would
        // otherwise show what the case before left. Facing starts opposite to the one sent, so a
        // kind that ignored it would fail.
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

// Entering a state with kind 1 also resets the flags that belong to that state. Each flag is first
// given a value the handler must change, so a handler that did nothing would fail.
TEST_F(PuppetMessages, ActionStatePerStateFlags) {
    A().actionFlag = 1;  // crouching
    A().dashing = 1;
    ActionState(1, kPeerA, 0, 0, kActDashForward, kFacingRight);
    EXPECT_EQ(A().dashing, 0);
    EXPECT_EQ(A().actionFlag, 0);

    A().falling = 1;
    // A fall starts over from a fixed impulse: the old -7 becomes 1 and the counter goes from 3 to
    // 0, so nothing of an earlier jump carries into it.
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

    // Emptied first, since the earlier messages may have added rows. After that a single stand
    // must add peer A's row exactly once.
    platformRows_.clear();
    ActionState(1, kPeerA, 0, 0, kActStand, kFacingRight);
    EXPECT_EQ(platformRows_, std::vector<int>{kPeerA});
}

// Two kinds of bad sender are told apart. Peer B's index is inside the table but its row is not in
// use, so the handler itself must drop the message; the other three indexes are outside and are
// refused before a handler runs. Three senders with two messages each give the 6 refusals.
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
    // The local row starts at zero and the messages carry 55 and 66, so a handler that wrote to it
    // would show at once.
    DispatchPeerMessage(7, Body().I16(0).I16(0).I16(55).I16(66).I8(1).I8(2).I8(1).I8(3).I8(0), kUdpServer, 1);
    EXPECT_EQ(Row(0).x, 0);
    EXPECT_EQ(Row(0).actionState, 0);
}

// A peer's stun must be taken from the wire like other states, or this screen would go on showing
// the peer in its old one.
TEST_F(PuppetMessages, AStunnedPeerIsHeard) {
    ActionState(1, kPeerA, 0, 0, kActStunned, kFacingRight);
    EXPECT_EQ(A().actionState, kActStunned);
}

// Direction 1 faces the row left, 2 right, and 0 leaves the facing alone, but the drift takes the
// direction in each case. The grounded byte ends a jump when it is 1 and leaves the jumping flag
// as it was when it is 0.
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

// A dash target lies 400 pixels from the sent x: from 500, direction 2 aims at 900 and direction 1
// at 100. Direction 3 also aims at 100 but restarts the animation. Both effects need a row that
// had no drift before the message.
TEST_F(PuppetMessages, ADashFromAStandKeepsTheAnimationAndAimsAhead) {
    const struct {
        int direction, frame, target;
    } cases[] = {{2, 3, 900}, {1, 3, 100}, {3, 0, 100}};  // only 1 and 2 keep the animation
    for (const auto& c : cases) {
        // The move message stores its direction as the drift, so without this reset the second
        // case would already count as moving and get no new target.
        A().jumpDrift = 0;
        A().dashTargetX = 0;
        A().bodyAni.SetFrame(3);
        MoveState(500, c.direction, kActRunRight, 1, 10, 0);
        EXPECT_EQ(A().bodyAni.GetFrame(), c.frame) << c.direction;
        EXPECT_EQ(A().dashTargetX, c.target) << c.direction;
    }
    // already moving: the animation restarts and the target stays
    A().jumpDrift = 2;
    A().bodyAni.SetFrame(3);
    // From x 700 a fresh dash to the right would aim at 1100. The target still being 100, left by
    // the last case, shows that it was not computed again.
    MoveState(700, 2, kActRunRight, 1, 10, 0);
    EXPECT_EQ(A().bodyAni.GetFrame(), 0);
    EXPECT_EQ(A().dashTargetX, 100);
}

// Adds a game object and an empty room to the peer fixture, because some of these messages reach
// beyond the sender's row: a heal changes the game's KI and a stats update may write the room's
// seat table.
class RowMessages : public PeerTest {
protected:
    // The old game pointer is kept for TearDown. The room is global, so it is emptied here and
    // again afterwards to keep seats from passing between tests.
    void SetUp() override {
        PeerTest::SetUp();
        savedGame_ = g_pGame;
        g_pGame = &game_;
        g_Room = Room();
    }
    // The global pointer must leave game_ before the fixture is destroyed, or later code would
    // reach a dead object through it.
    void TearDown() override {
        g_pGame = savedGame_;
        g_Room = Room();
        PeerTest::TearDown();
    }
    // Sends from the relay's address with 1 as the receive time, which is the value a row then
    // shows as its last receive time.
    static void Send(int number, const Body& body) { DispatchPeerMessage(static_cast<uint16_t>(number), body, kUdpServer, 1); }
    static User& A() { return Row(kPeerA); }
    static User& Me() { return Row(0); }

    Game game_;
    Game* savedGame_ = nullptr;
};

// The three start messages share one effect: the row's hit stop is cleared, so the new action can
// land its own hit. Leftovers of an earlier action are planted before each message to make the
// clearing visible.
TEST_F(RowMessages, StartsRestartTheActionFromItsFirstFrame) {
    A().hitStopTaken = 1;
    A().stateEntered = 1;
    A().bodyAni.SetFrame(4);
    Send(8, Body().I16(0).I16(kPeerA).I16(11).I16(22).I8(kActionRunningKick).I8(kActAction));
    EXPECT_EQ(A().x, 11);
    EXPECT_EQ(A().y, 22);
    EXPECT_EQ(A().actionId, kActionRunningKick);
    EXPECT_EQ(A().actionState, kActAction);
    EXPECT_EQ(A().hitStopTaken, 0);
    EXPECT_EQ(A().stateEntered, 0);
    EXPECT_EQ(A().bodyAni.GetFrame(), 0);
    EXPECT_EQ(A().lastReceiveTime, 1u);

    A().hitStopTaken = 1;
    // The attack power is not in message 9. The handler copies it from the row's own hand attack,
    // so the 345 set here must turn up there.
    A().handAttack = 345;
    A().bodyAni.SetFrame(4);
    Send(9, Body().I16(0).I16(kPeerA).I16(-30).I16(40).I8(6).I8(kFacingLeft).I8(7).I8(-9));
    EXPECT_EQ(A().x, -30);
    EXPECT_EQ(A().y, 40);
    EXPECT_EQ(A().motion, 6);
    EXPECT_EQ(A().facing, kFacingLeft);
    EXPECT_EQ(A().moveSpeed, 7);
    EXPECT_EQ(A().verticalImpulse, -9);
    EXPECT_EQ(A().attackPower, 345);  // its own punch power
    EXPECT_EQ(A().hitStopTaken, 0);
    EXPECT_EQ(A().bodyAni.GetFrame(), 0);

    A().hitStopTaken = 1;
    A().stateEntered = 1;
    Send(10, Body().I16(0).I16(kPeerA).I16(70).I16(80).I8(kActionSpecial).I8(kFacingRight).I8(kActAction));
    EXPECT_EQ(A().x, 70);
    EXPECT_EQ(A().actionId, kActionSpecial);
    EXPECT_EQ(A().facing, kFacingRight);
    EXPECT_EQ(A().actionState, kActAction);
    EXPECT_EQ(A().hitStopTaken, 0);
    EXPECT_EQ(A().stateEntered, 0);
}

// The air form depends on what the fighter did just before, so the handler must look at the old
// action state before it stores the sent one. Action 8 after a jump gives attack type 1, after a
// stand 0.
TEST_F(RowMessages, ARyusaeSkillTakesItsAirFormFromThePreviousState) {
    struct Case {
        int type, actionId, before, attackType;
    };
    const Case cases[] = {
        {kFighterRyusae, 8, kActJump, 1},      {kFighterRyusae, 8, kActHighJump, 1},
        {kFighterRyusae, 8, kActLeapAttack, 1}, {kFighterRyusae, 8, kActStand, 0},
        {kFighterRyusae, 9, kActJump, 7},      {kFighterCro, 8, kActJump, 7},  // left alone
    };
    for (const Case& c : cases) {
        A().characterType = static_cast<int8_t>(c.type);
        A().actionState = static_cast<uint8_t>(c.before);
        // 7 is neither of the two values the handler writes, so a 7 afterwards means the field was
        // not touched.
        A().attackType = 7;
        Send(10, Body().I16(0).I16(kPeerA).I16(0).I16(0).I8(c.actionId).I8(kFacingRight).I8(kActAction));
        EXPECT_EQ(A().attackType, c.attackType) << c.type << "/" << c.actionId << "/" << c.before;
    }
}

// Both messages set the HP to the value sent rather than adding it. In message 19 the byte before
// the sender chooses the effect: with 0 only the HP changes, with 1 the heal effect starts as
// well.
TEST_F(RowMessages, HpMessagesSetTheSendersHp) {
    Send(14, Body().I16(0).I16(kPeerA).I32(432));
    EXPECT_EQ(A().hp, 432);
    Send(19, Body().I16(0).I8(0).I16(kPeerA).I32(321));
    EXPECT_EQ(A().hp, 321);
    EXPECT_EQ(A().healEffect.active, 0);
    Send(19, Body().I16(0).I8(1).I16(kPeerA).I32(654));
    EXPECT_EQ(A().hp, 654);
    EXPECT_EQ(A().healEffect.active, 1);
    // 19 needs no row in use; 14 does
    Row(kPeerB).present = 0;
    Send(14, Body().I16(0).I16(kPeerB).I32(5));
    EXPECT_EQ(Row(kPeerB).hp, 0);
    Send(19, Body().I16(0).I8(0).I16(kPeerB).I32(5));
    EXPECT_EQ(Row(kPeerB).hp, 5);
    // never the local fighter's
    Me().hp = 900;
    Send(14, Body().I16(0).I16(0).I32(1));
    Send(19, Body().I16(0).I8(1).I16(0).I32(1));
    EXPECT_EQ(Me().hp, 900);
}

// A room number of -1 means the sender is in no room. The type then goes to the row alone, and
// seat 3, though named in the message, keeps its 0 in the room's table.
TEST_F(RowMessages, StatsUpdateOutsideARoomSetsTheType) {
    A().roomNumber = -1;
    Send(16, Body().I16(0).I8(3).I16(kPeerA).I16(15).I16(25).I8(kFighterTienUp01).I32(1200).I16(11).I16(12).I16(13).I16(14).I16(15));
    EXPECT_EQ(A().x, 15);
    EXPECT_EQ(A().y, 25);
    EXPECT_EQ(A().hp, 1200);
    EXPECT_EQ(A().characterType, kFighterTienUp01);
    EXPECT_EQ(A().baseHp, 11);
    EXPECT_EQ(A().baseKi, 12);
    EXPECT_EQ(A().basePunch, 13);
    EXPECT_EQ(A().baseKick, 14);
    EXPECT_EQ(A().baseDefence, 15);
    EXPECT_EQ(g_Room.firstCharacters[3], 0);
}

// In a room the type goes to both the row and the seat's entry. Seat 19 is the last one accepted,
// so it is used here beside the refused 20 and -1.
TEST_F(RowMessages, StatsUpdateInARoomSetsTheSeatsFirstCharacter) {
    A().roomNumber = 2;
    A().characterType = kFighterCro;
    Send(16, Body().I16(0).I8(19).I16(kPeerA).I16(1).I16(2).I8(kFighterKyle).I32(100).I16(1).I16(2).I16(3).I16(4).I16(5));
    EXPECT_EQ(g_Room.firstCharacters[19], kFighterKyle);
    EXPECT_EQ(A().characterType, kFighterKyle);
    EXPECT_EQ(A().baseDefence, 5);

    // a seat or type outside the tables drops the message
    for (auto [seat, type] : {std::pair{20, 1}, std::pair{-1, 1}, std::pair{0, 26}, std::pair{0, 255}}) {
        // The whole message must be dropped before anything is stored: x was 1 from the good
        // message, and a 9 would mean that half of it was applied.
        Send(16, Body().I16(0).I8(seat).I16(kPeerA).I16(9).I16(9).I8(type).I32(9).I16(9).I16(9).I16(9).I16(9).I16(9));
        EXPECT_EQ(A().x, 1) << seat << "/" << type;
        EXPECT_EQ(A().characterType, kFighterKyle);
    }
    // Outside a room the seat table is not written, but the type is still checked: 26 is refused
    // here too.
    A().roomNumber = -1;
    Send(16, Body().I16(0).I8(0).I16(kPeerA).I16(9).I16(9).I8(26).I32(9).I16(9).I16(9).I16(9).I16(9).I16(9));
    EXPECT_EQ(A().characterType, kFighterKyle);
}

// Message 37 may come for a player whose row is not in use yet, so the handler must not ask for
// that. The local fighter's row is still protected. The -25 checks that the stats are read as
// signed numbers.
TEST_F(RowMessages, BaseStatsNeedNoRowInUse) {
    A().present = 0;
    Send(37, Body().I16(0).I16(kPeerA).I16(21).I16(22).I16(23).I16(24).I16(-25));
    EXPECT_EQ(A().baseHp, 21);
    EXPECT_EQ(A().baseKi, 22);
    EXPECT_EQ(A().basePunch, 23);
    EXPECT_EQ(A().baseKick, 24);
    EXPECT_EQ(A().baseDefence, -25);
    Send(37, Body().I16(0).I16(0).I16(21).I16(22).I16(23).I16(24).I16(25));
    EXPECT_EQ(Me().baseHp, 0);
}

// Kind 0 heals HP, 1 and 3 heal KI, 2 heals both and 4 neither. A fighter at 0 HP gets no HP back
// and sends nothing, yet kind 2 still raises its KI from 10 to 50.
TEST_F(RowMessages, HealRequestsHealTheLocalFighterAndTellThePlace) {
    struct Case {
        int kind, hpBefore;
        int hp, ki;
        size_t sent;
    };
    // Each request offers 300 HP and 40 KI, so a heal takes 500 to 800 and 10 to 50. The last
    // column counts the messages sent: two when the HP changed, one for each peer, otherwise none.
    const Case cases[] = {
        {0, 500, 800, 10, 2},   // HP, told to A and B
        {1, 500, 500, 50, 0},   // KI
        {2, 500, 800, 50, 2},   // both
        {3, 500, 500, 50, 0},   // KI
        {0, 0, 0, 10, 0},       // down: nothing, nothing sent
        {2, 0, 0, 50, 0},
        {4, 500, 500, 10, 0},
    };
    for (const Case& c : cases) {
        SendRecorder recorder;  // this case's sends only
        Me().hp = c.hpBefore;
        game_.ki = 10;
        Send(20, Body().I16(0).I8(c.kind).I32(300).I32(40));
        EXPECT_EQ(Me().hp, c.hp) << c.kind << "/" << c.hpBefore;
        EXPECT_EQ(game_.ki, c.ki) << c.kind;
        const auto sent = recorder.PeerMessages();
        ASSERT_EQ(sent.size(), c.sent) << c.kind << "/" << c.hpBefore;
        // Peers are told the new total, not the amount healed, in a message 19 with the effect
        // byte set and the local index 0 as the sender. Each copy starts with the index of the
        // user it goes to.
        for (const SentPeerMessage& m : sent) {
            EXPECT_EQ(m.opcode, 19);
            EXPECT_EQ(m.body, Body().I16(m.userIndex).I8(1).I16(0).I32(c.hp).Bytes());
        }
    }
    // the training robot's HP never changes
    Me().characterType = kFighterRobot;
    Me().hp = 500;
    Send(20, Body().I16(0).I8(0).I32(300).I32(0));
    EXPECT_EQ(Me().hp, 500);
}

// For message 34 the kind says where the one speed goes: 1 horizontal, 2 vertical. Kind 4 stores
// itself as the hit reaction and leaves both speeds, so the 9 sent with it appears nowhere.
TEST_F(RowMessages, RideVelocityAndState) {
    Send(34, Body().I16(0).I8(1).I16(kPeerA).I16(5).I16(6).I16(-7));
    EXPECT_EQ(A().x, 5);
    EXPECT_EQ(A().y, 6);
    EXPECT_EQ(A().mobileSpeedX, -7);
    Send(34, Body().I16(0).I8(2).I16(kPeerA).I16(5).I16(6).I16(8));
    EXPECT_EQ(A().mobileSpeedY, 8);
    Send(34, Body().I16(0).I8(4).I16(kPeerA).I16(5).I16(6).I16(9));
    EXPECT_EQ(A().hitReaction, 4);
    EXPECT_EQ(A().mobileSpeedX, -7);
    EXPECT_EQ(A().mobileSpeedY, 8);

    Send(40, Body().I16(0).I8(1).I16(kPeerA).I16(100).I16(200).I16(3).I16(4).I8(kActWalkLeft).I8(kFacingLeft));
    EXPECT_EQ(A().x, 100);
    EXPECT_EQ(A().y, 200);
    EXPECT_EQ(A().mobileSpeedX, 3);
    EXPECT_EQ(A().mobileSpeedY, 4);
    EXPECT_EQ(A().actionState, kActWalkLeft);
    EXPECT_EQ(A().facing, kFacingLeft);
    Send(40, Body().I16(0).I8(2).I16(kPeerA).I16(101).I16(201).I16(30).I16(40).I8(kActStand).I8(kFacingRight));
    EXPECT_EQ(A().mobileSpeedX, 3);  // kind 2: only the vertical one
    EXPECT_EQ(A().mobileSpeedY, 40);
    // Kind 3 has no speed fields: state and facing follow the position directly. A handler that
    // read two speeds first would take the wrong bytes, and the vertical speed would not stay 40.
    Send(40, Body().I16(0).I8(3).I16(kPeerA).I16(102).I16(202).I8(kActWalkRight).I8(kFacingLeft));
    EXPECT_EQ(A().x, 102);
    EXPECT_EQ(A().y, 202);
    EXPECT_EQ(A().actionState, kActWalkRight);
    EXPECT_EQ(A().facing, kFacingLeft);
    EXPECT_EQ(A().mobileSpeedY, 40);
    Send(40, Body().I16(0).I8(4).I16(kPeerA).I16(1).I16(1).I8(1).I8(1));  // no such kind
    EXPECT_EQ(A().x, 102);
}

// The flag is set to the value sent, not switched over, so a repeated message does no harm. A
// message naming the local index leaves the local fighter's flag alone.
TEST_F(RowMessages, TheFightFlagKeepsTheValueSent) {
    Send(51, Body().I16(0).I16(kPeerA).I16(1));
    EXPECT_EQ(A().hostile, 1);
    Send(51, Body().I16(0).I16(kPeerA).I16(0));
    EXPECT_EQ(A().hostile, 0);
    Send(51, Body().I16(0).I16(0).I16(1));
    EXPECT_EQ(Me().hostile, 0);
}

// Covers the messages that need a row in use and a sender other than the local user. The fields
// carry values other than zero, so a write to either row would show.
TEST_F(RowMessages, BadSendersChangeNoRow) {
    Row(kPeerB).present = 0;
    for (int sender : {kPeerB, 0}) {
        Send(8, Body().I16(0).I16(sender).I16(9).I16(9).I8(1).I8(14));
        Send(9, Body().I16(0).I16(sender).I16(9).I16(9).I8(1).I8(1).I8(1).I8(1));
        Send(10, Body().I16(0).I16(sender).I16(9).I16(9).I8(1).I8(1).I8(14));
        Send(16, Body().I16(0).I8(0).I16(sender).I16(9).I16(9).I8(1).I32(9).I16(9).I16(9).I16(9).I16(9).I16(9));
        Send(34, Body().I16(0).I8(1).I16(sender).I16(9).I16(9).I16(9));
        Send(40, Body().I16(0).I8(3).I16(sender).I16(9).I16(9).I8(1).I8(1));
        Send(51, Body().I16(0).I16(sender).I16(1));
    }
    for (int row : {0, int(kPeerB)}) {
        EXPECT_EQ(Row(row).x, 0) << row;
        EXPECT_EQ(Row(row).actionState, 0) << row;
        EXPECT_EQ(Row(row).hostile, 0) << row;
        EXPECT_EQ(Row(row).mobileSpeedX, 0) << row;
    }
    // Seven messages for each of two senders make 14. They count as applied although no row
    // changed, because the count tells that a handler was reached, not that it accepted the
    // sender.
    EXPECT_EQ(GetPeerDispatchCounts().applied, 14u);
    // 400 never reaches a handler
    Send(8, Body().I16(0).I16(400).I16(9).I16(9).I8(1).I8(14));
    EXPECT_EQ(GetPeerDispatchCounts().refused, 1u);
}

}  // namespace
