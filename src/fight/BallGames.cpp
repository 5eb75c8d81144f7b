/*
 * Moves the ball of the soccer and volleyball maps in whole-pixel steps and lets the host start
 * new flights. An update step tests for a goal and then advances the one motion stored in g_Ball;
 * the kick and hit passes compare the fighters with the ball, set a new motion and send the state
 * to the other players. Vertical speed changes its sense with the motion: while falling a positive
 * value goes down, while flying or bouncing it goes up.
 */
#include "fight/BallGames.h"

#include "fight/ProjectileHits.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"

namespace {

constexpr uint16_t kPeerBallState = 17;
constexpr int kBallSound = 15;
constexpr int16_t kRestingKickGate = 10;
constexpr int kGoalLeftAttr = 4, kGoalRightAttr = 6;
constexpr int kScoreA = 'A', kScoreB = 'B';
constexpr int16_t kMaxFallSpeed = 15;
constexpr int16_t kVolleyballTop = 50;

// Soccer: ball radius for walls and edges, probes of the floor.
constexpr int kSoccerSide = 15, kSoccerRestProbe = 16, kSoccerFloorProbe = 15;
constexpr int kSoccerGoalLeft = 45, kSoccerGoalRight = 32;
constexpr int kSoccerBoxHalfWidth = 20, kSoccerBoxHalfHeight = 28;
// Volleyball.
constexpr int kVolleySide = 16, kVolleyFloorProbe = 14, kVolleyGoalProbe = 30;
constexpr int kVolleyBoxHalfWidth = 16, kVolleyBoxHalfHeight = 14;
constexpr int kBodyHalfWidth = 30, kBodyHeight = 60;

// Every client must draw the same numbers from the same state, so the
// speed changes count steps rather than time.
bool EveryNthStep(int above) {
    // The counter is compared before it is raised, so the result is true on every (above + 2)th
    // call: with 1 the calls see 0, 1, 2 and the third is true, with 4 it is the sixth. One
    // counter serves all motions, which is why a new kick, fall or bounce sets it to 0.
    const int before = g_Ball.stepCounter++;
    if (before <= above) return false;
    g_Ball.stepCounter = 0;
    return true;
}

int R(int n) { return GameRand() * n / 32768; }

int Attr(int x, int y) { return GetMapAttribute(x, y); }

int RightEdge(int side) { return GetMapRightColumn() * 32 - side; }

void Add(int16_t& field, int delta) { field = static_cast<int16_t>(field + delta); }

// A landing off the floor keeps one less of vertical speed; at 0 the ball rests.
void Land() {
    g_Ball.stepCounter = 0;
    // A bounce of 6 comes back with 5, then 4, until 1 gives 0 and the ball rests. Sideways speed
    // and a flying motion are kept until then, so a flight hops on along the floor.
    g_Ball.vy = static_cast<int16_t>(g_Ball.bounce - 1);
    if (g_Ball.vy < 1) g_Ball.motion = kBallResting;
    g_Ball.bounce = g_Ball.vy;
    PlaySoundEffect(kBallSound);
}

void StartFalling() {
    g_Ball.motion = kBallFalling;
    g_Ball.vy = 1;
    g_Ball.stepCounter = 0;
}

void StartBouncing() {
    g_Ball.motion = kBallBouncing;
    g_Ball.stepCounter = 0;
    // The speed of the fall becomes the upward speed of the bounce: a ball that hits the floor at
    // 9 first rises at 9, and each landing after that takes one off.
    g_Ball.bounce = g_Ball.vy;
    PlaySoundEffect(kBallSound);
}

// Only a user index of a row, or none, goes to the server.
int CheckedSender(int sender) { return sender >= 0 && sender < kPlaceUserCount ? sender : -1; }

void ReportGoal(int side) {
    // Set before sending and tested by both update steps, so a ball that stays in the goal is not
    // reported again while the flag stands.
    g_Ball.goalPending = 1;
    SendBallScore(CheckedSender(g_Ball.lastSender), side);
}

bool Overlaps(int aLeft, int aRight, int bLeft, int bRight) { return aLeft < bRight && bLeft < aRight; }

void Fly(int16_t motion, int vx, int vy) {
    g_Ball.motion = motion;
    g_Ball.vx = static_cast<int16_t>(vx);
    g_Ball.stepCounter = 0;
    g_Ball.vy = static_cast<int16_t>(vy);
    g_Ball.bounce = g_Ball.vy;
}

void Kick(const User& u, int kind) {
    const bool right = u.facing == kFacingRight;
    const bool onGround =
        g_Ball.motion == kBallResting || g_Ball.motion == kBallRollingLeft || g_Ball.motion == kBallRollingRight;
    if (kind == 1 && onGround) {
        g_Ball.motion = right ? kBallRollingRight : kBallRollingLeft;
        g_Ball.vx = static_cast<int16_t>(8 + R(5));
        g_Ball.stepCounter = 0;
    } else if (kind == 1) {
        // Drawn in a statement of its own, because C++ leaves the order of argument evaluation
        // open and the two draws would otherwise come in no fixed order.
        const int vx = 6 + R(5);
        Fly(right ? kBallFlyingRight : kBallFlyingLeft, vx, 5 + R(5));
    } else if (kind == 2) {
        const int vx = 4 + R(3);
        Fly(right ? kBallFlyingRight : kBallFlyingLeft, vx, 5 + R(8));
    }
}

}  // namespace

void UpdateSoccerBall() {
    BallState& b = g_Ball;
    if (IsLocalHost() && !b.goalPending) {
        // A goal needs the ball moving towards it: the tile 45 pixels ahead on the left must carry
        // attribute 4, and then side B scores. A ball that rests, falls straight or bounces
        // upright scores nothing.
        if ((b.motion == kBallRollingLeft || b.motion == kBallFlyingLeft) && Attr(b.x - kSoccerGoalLeft, b.y) == kGoalLeftAttr)
            ReportGoal(kScoreB);
        else if ((b.motion == kBallRollingRight || b.motion == kBallFlyingRight) &&
                 Attr(b.x + kSoccerGoalRight, b.y) == kGoalRightAttr)
            ReportGoal(kScoreA);
    }
    switch (b.motion) {
    case kBallResting:
        b.kickGate = kRestingKickGate;
        if (Attr(b.x, b.y + kSoccerRestProbe) == 0) StartFalling();
        break;
    case kBallRollingLeft:
        Add(b.x, -b.vx);
        // A kick of 8 moves the ball 8 pixels for three steps, then 7 for three, and so on, 108
        // pixels in all on open ground.
        if (EveryNthStep(1)) Add(b.vx, -1);
        if (b.vx < 1) b.motion = kBallResting;
        if (Attr(b.x - kSoccerSide, b.y) != 0) b.motion = kBallRollingRight;
        if (b.x < kSoccerSide) b.motion = kBallRollingRight;
        break;
    case kBallRollingRight:
        Add(b.x, b.vx);
        if (EveryNthStep(1)) Add(b.vx, -1);
        if (b.vx < 1) b.motion = kBallResting;
        if (Attr(b.x + kSoccerSide, b.y) != 0) b.motion = kBallRollingLeft;
        if (b.x > RightEdge(kSoccerSide)) b.motion = kBallRollingLeft;
        break;
    case kBallFalling:
        Add(b.y, b.vy);
        if (EveryNthStep(1)) Add(b.vy, 1);
        if (b.vy > kMaxFallSpeed) b.vy = kMaxFallSpeed;
        if (Attr(b.x, b.y + kSoccerFloorProbe) != 0) StartBouncing();
        break;
    case kBallFlyingLeft:
    case kBallFlyingRight: {
        // Taken once at the start: the wall test below may turn the motion, and the edge tests at
        // the end must still judge the side the ball moved to.
        const bool left = b.motion == kBallFlyingLeft;
        Add(b.x, left ? -b.vx : b.vx);
        if (Attr(left ? b.x - kSoccerSide : b.x + kSoccerSide, b.y) != 0)
            b.motion = left ? kBallFlyingRight : kBallFlyingLeft;
        Add(b.y, -b.vy);
        // An upward speed of 5 gives three steps each of 5, 3 and 1, so the ball climbs 27 pixels
        // before the speed turns negative and it comes down.
        if (EveryNthStep(1)) Add(b.vy, -2);
        if (Attr(b.x, b.y + kSoccerFloorProbe) != 0) Land();
        if (left && b.x < kSoccerSide) b.motion = kBallFlyingRight;
        if (!left && b.x > RightEdge(kSoccerSide)) b.motion = kBallFlyingLeft;
        break;
    }
    case kBallBouncing:
        Add(b.y, -b.vy);
        if (EveryNthStep(1)) Add(b.vy, -1);
        if (Attr(b.x, b.y + kSoccerFloorProbe) != 0) Land();
        break;
    default:
        break;
    }
}

void KickSoccerBall(Room& room) {
    if (!IsLocalHost()) return;
    for (int s = 0; s < kRoomSeats; ++s) {
        if (room.players[s] < 0) continue;
        const User* u = FighterRow(room.players[s]);
        if (!u) continue;
        const HitBox box = LocalAttackBox(*u);
        const BallState& b = g_Ball;
        if (box.kind == 0 || !Overlaps(box.left, box.right, b.x - kSoccerBoxHalfWidth, b.x + kSoccerBoxHalfWidth) ||
            !Overlaps(box.top, box.bottom, b.y - kSoccerBoxHalfHeight, b.y + kSoccerBoxHalfHeight))
            continue;
        // a resting ball (gate 10) goes at the first touch; a fighter standing
        // on it kicks only every few steps
        if (g_Ball.kickGate++ <= 4) continue;
        // From 0 the gate lets five touching checks pass without a kick, counted over all seats
        // together, and the sixth kicks again.
        g_Ball.kickGate = 0;
        Kick(*u, box.kind);
        BroadcastBallState();
        PlaySoundEffect(kBallSound);
    }
}

void UpdateVolleyball() {
    BallState& b = g_Ball;
    if (b.y < kVolleyballTop) b.y = kVolleyballTop;
    if (IsLocalHost() && !b.goalPending) {
        // Unlike in soccer the motion does not matter: the tile 30 pixels under the ball decides,
        // and attribute 4 gives the point to B.
        const int floor = Attr(b.x, b.y + kVolleyGoalProbe);
        if (floor == kGoalLeftAttr) ReportGoal(kScoreB);
        else if (floor == kGoalRightAttr) ReportGoal(kScoreA);
    }
    switch (b.motion) {
    case kBallResting:
        b.kickGate = kRestingKickGate;
        if (Attr(b.x, b.y + kVolleyFloorProbe) == 0) StartFalling();
        break;
    case kBallFalling:
        Add(b.y, b.vy);
        if (EveryNthStep(4)) Add(b.vy, 1);
        if (b.vy > kMaxFallSpeed) b.vy = kMaxFallSpeed;
        if (Attr(b.x, b.y + kVolleyFloorProbe) != 0) StartBouncing();
        break;
    case kBallFlyingLeft:
    case kBallFlyingRight: {
        const bool left = b.motion == kBallFlyingLeft;
        Add(b.x, left ? -b.vx : b.vx);
        if (Attr(left ? b.x - kVolleySide : b.x + kVolleySide, b.y) != 0)
            b.motion = left ? kBallFlyingRight : kBallFlyingLeft;
        Add(b.y, -b.vy);
        if (EveryNthStep(2)) Add(b.vy, -1);
        if (Attr(b.x, b.y + kVolleyFloorProbe) != 0) Land();
        if (left && b.x < kVolleySide) b.motion = kBallFlyingRight;
        if (!left && b.x > RightEdge(kVolleySide)) b.motion = kBallFlyingLeft;
        break;
    }
    case kBallBouncing:
        Add(b.y, -b.vy);
        if (EveryNthStep(4)) Add(b.vy, -1);
        if (Attr(b.x, b.y + kVolleyFloorProbe) != 0) Land();
        break;
    default:
        break;
    }
}

void HitVolleyball(Room& room) {
    if (!IsLocalHost()) return;
    for (int s = 0; s < kRoomSeats; ++s) {
        if (room.players[s] < 0) continue;
        const User* u = FighterRow(room.players[s]);
        if (!u) continue;
        const BallState& b = g_Ball;
        if (!Overlaps(u->x - kBodyHalfWidth, u->x + kBodyHalfWidth, b.x - kVolleyBoxHalfWidth, b.x + kVolleyBoxHalfWidth) ||
            !Overlaps(u->y - kBodyHeight, u->y, b.y - kVolleyBoxHalfHeight, b.y + kVolleyBoxHalfHeight))
            continue;
        if (g_Ball.kickGate++ <= 1) continue;
        // The third touching check after a hit counts, against the sixth in soccer.
        g_Ball.kickGate = 0;
        const int vx = 3 + R(3);
        // The way the fighter faces decides the direction, not the side on which the ball was
        // touched.
        Fly(u->facing == kFacingRight ? kBallFlyingRight : kBallFlyingLeft, vx, 8 + R(4));
        BroadcastBallState();
        PlaySoundEffect(kBallSound);
    }
}

void SendUdpBallStateTo(int user) {
    PayloadWriter w;
    PutI16(w, static_cast<int16_t>(user));  // the relay's target, then the fields
    PutI16(w, g_localUserIndex);
    PutI16(w, g_Ball.x);
    PutI16(w, g_Ball.y);
    PutI16(w, g_Ball.motion);
    PutI16(w, g_Ball.vx);
    PutI16(w, g_Ball.vy);
    SendUdpToUserDirect(user, kPeerBallState, w);
}

void BroadcastBallState() {
    // ReportGoal passes this index on to the server with the goal.
    g_Ball.lastSender = g_localUserIndex;
    for (int s = 0; s < kRoomSeats; ++s) {
        const int user = g_Room.players[s];
        if (s == g_OwnSlot || user < 0 || user >= kPlaceUserCount) continue;
        SendUdpBallStateTo(user);
    }
}
