/*
 * Runs the room modes built around two gates, a gem to hold and a race against a countdown. Each
 * client tests its own attack on the enemy gate and sends the resulting HP to the other seats. The
 * gem's motion is stepped on every client, but only the host decides who picks it up or loses it,
 * lowers the countdown and claims the win. Gate, gem, holder and countdown are globals, and the
 * peer messages carry their new values, not differences.
 */
#include "fight/GateJewelModes.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Game.h"
#include "fight/ProjectileHits.h"
#include "media/SoundFrontDoor.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {
constexpr uint16_t kPeerGatekeeperHp = 18, kPeerJewelHolder = 22, kPeerRoomCountdown = 23;
constexpr int kGateHitSound = 13;
constexpr int kBoxKindLimit = 10;  // kinds from 10 up are no attack boxes
constexpr int kGateHitEvery = 2;   // a hit once the contact count was above this
constexpr int kGateShakeMove = 2;
constexpr int kGemHalfWidth = 23, kGemHeight = 70;
constexpr int kGemTopLimit = 10;
constexpr int kGemProbeBelow = 50, kGemLandAbove = 51;
constexpr int16_t kGemFalling = 22, kGemFallSpeedMax = 20;
constexpr int kRaceLeaderSeats = 6;
constexpr int kRaceOutY = 2000;  // members from here down do not count
constexpr uint32_t kSecondMs = 999;

// Also filters out the -1 of an empty seat before a number is used as a receiver.
bool IsPeerRow(int user) { return user >= 0 && user < kPeerUserCount; }

// Every other seated player gets its own copy (the target leads the body).
template <class Send>
void ForEachOtherSeat(Send send) {
    for (int s = 0; s < kRoomSeats; ++s) {
        const int user = g_Room.players[s];
        if (s != g_OwnSlot && IsPeerRow(user)) send(user);
    }
}

// An HP that stays below 0 however often a fallen gate is hit: wrapping round
// would stand the gate up again.
int16_t LowerHp(int16_t hp, int32_t damage) {
    // Worked out in 32 bits and then clamped: -32000 less 1000 gives -33000 and is stored as
    // -32768, where a plain 16-bit wrap would give 32536.
    const int32_t left = static_cast<int32_t>(hp) - damage;
    return static_cast<int16_t>(std::clamp<int32_t>(left, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// The host's one-second clock: each tick lowers the countdown and tells the others.
void HostCountdownTick() {
    if (g_ModeCountdown <= 0 || !g_pGame) return;
    const uint32_t now = timeGetTime();
    g_pGame->gemGameTime[0] = now;
    // With 999 and this comparison a tick needs at least 1000 ms. The unsigned difference stays
    // right when the millisecond clock wraps round to 0.
    if (now - g_pGame->gemGameTime[1] <= kSecondMs) return;
    // The next second starts from now, so lateness is not made up: a tick that comes after 1016 ms
    // delays the following ones by 16 ms.
    g_pGame->gemGameTime[0] = g_pGame->gemGameTime[1] = now;
    --g_ModeCountdown;
    SendUdpRoomCountdown();
}

// The host's win report: the match waits for the server's answer like any claim.
void ReportSeat(int seat) {
    BeginRoomAnswerWait();
    SendSeatWinClaim(seat);
    // Latches the report; the mode updates test this flag and would otherwise claim again on each
    // call.
    g_CountdownReported = 1;
}

void LandGem(GemState& g) {
    // GetProbedCellTop is given only an offset and no position, so both callers probe the map
    // under the gem just before landing it.
    g.y = static_cast<int16_t>(GetProbedCellTop(-kGemLandAbove));
    g.motion = 0;
    g.speed = 0;
    g.stepCounter = 0;
}
}  // namespace

// Each team is stopped at the opposing gate while that gate has HP left, and the way opens at 0 or
// below. The clamp covers every seated fighter with a row, remote copies included.
void KeepGatePassage(Room& room) {
    const Gatekeeper& left = g_Gatekeepers[0];
    const Gatekeeper& right = g_Gatekeepers[1];
    for (int s = 0; s < kRoomSeats; ++s) {
        User* m = FighterRow(room.players[s]);
        if (!m) continue;
        if (room.teams[s] == kTeamA && right.hp > 0 && m->x > right.x) m->x = right.x;
        if (room.teams[s] == kTeamB && left.hp > 0 && m->x < left.x + kGatekeeperSize)
            m->x = static_cast<int16_t>(left.x + kGatekeeperSize);
    }
}

void HitTestGatekeepers(Room& room) {
    User* me = LocalUser();
    if (!me) return;
    const HitBox box = LocalAttackBox(*me);
    if (box.kind >= kBoxKindLimit) return;
    // Team A strikes the right gate and everyone else the left one, so a player's own gate is
    // never tested.
    const int gate = room.teams[g_OwnSlot] == kTeamA ? 1 : 0;
    Gatekeeper& g = g_Gatekeepers[gate];
    if (!g.alive) return;
    const bool overlap = box.left < g.x + kGatekeeperSize && g.x < box.right &&
                         box.top < kGatekeeperTop + kGatekeeperSize && kGatekeeperTop < box.bottom;
    if (!overlap || box.kind == 0) return;
    // Contacts that find the count at 0, 1 or 2 only raise it; the fourth finds 3, lands and
    // starts over. The count is not cleared when contact ends, so it carries over between attacks.
    if (g.hitGate++ <= kGateHitEvery) return;
    g.hitGate = 0;
    g.shake = kGatekeeperShakeSteps;
    // Integer division: a power of 255 takes 25 HP, and one below 10 takes none though the gate
    // still shakes and sounds.
    g.hp = LowerHp(g.hp, me->attackPower / 10);
    SendUdpGatekeeperHp(gate);
    PlaySoundEffect(kGateHitSound);
}

void StepGatekeeperShake() {
    for (Gatekeeper& g : g_Gatekeepers) {
        if (g.shake <= 0) continue;
        g.x = static_cast<int16_t>(g.x + (g.shakePhase ? -kGateShakeMove : kGateShakeMove));
        // The steps alternate between +2 and -2. A new hit refills the step count but leaves the
        // phase alone, so a gate struck while shaking does not drift away.
        g.shakePhase = !g.shakePhase;
        --g.shake;
    }
}

void SendUdpGatekeeperHpTo(int gate, int user) {
    if (gate < 0 || gate >= kGatekeeperCount) return;
    PayloadWriter w;
    PutU16(w, static_cast<uint16_t>(user));
    // Gates are numbered from 1 on the wire and from 0 in the array.
    PutU8(w, static_cast<uint8_t>(gate + 1));
    PutI16(w, g_Gatekeepers[gate].hp);
    SendUdpToUserDirect(user, kPeerGatekeeperHp, w);
}

void SendUdpGatekeeperHp(int gate) {
    ForEachOtherSeat([gate](int user) { SendUdpGatekeeperHpTo(gate, user); });
}

void CheckGemPickUp(Room& room) {
    if (!IsLocalHost() || !g_Gem.visible) return;
    GemState& gem = g_Gem;
    if (g_GemHolder == -1) {
        // When several members touch the gem at once, the lowest seat gets it.
        for (int s = 0; s < kRoomSeats; ++s) {
            const int member = room.players[s];
            if (!IsPeerRow(member)) continue;
            const User* m = FighterRow(member);
            if (!m) continue;
            // The width reaches to both sides of x and the height goes up from y, so y is the
            // bottom of the body.
            const int w = m->bodyWidth, h = m->bodyHeight;
            const bool overlap = m->x - w < gem.x + kGemHalfWidth && gem.x - kGemHalfWidth < m->x + w &&
                                 m->y - h < gem.y && gem.y - kGemHeight < m->y;
            // still under spawn protection (visible clear) or knocked back: no pick-up
            if (!overlap || !m->visible || m->hitReaction >= 2) continue;
            SendUdpGemHolder(member);
            g_GemHolder = static_cast<int16_t>(member);
            return;
        }
        return;
    }
    const User* holder = IsPeerRow(g_GemHolder) ? FighterRow(g_GemHolder) : nullptr;
    // A knock-back of 2 or more shakes the gem loose. The pick-up test refuses the same range, so
    // the loser cannot take it again while still reeling.
    if (!holder || holder->hitReaction <= 1) return;
    g_GemHolder = -1;
    gem.motion = kGemThrownUp;
    gem.speed = kGemThrowSpeed;
    gem.stepCounter = 0;
    SendUdpGemHolder(-1);
}

void UpdateGemGame(Room& room) {
    GemState& g = g_Gem;
    if (g.y < kGemTopLimit) g.y = kGemTopLimit;
    switch (g.motion) {
    case 0:
        if (GetMapAttribute(g.x, g.y + kGemProbeBelow) == 0) {
            g.motion = kGemFalling;
            g.speed = 1;
            g.stepCounter = 0;
        }
        break;
    case kGemThrownUp:
        g.y = static_cast<int16_t>(g.y - g.speed);
        // Every third update takes 1 off the speed; once it is negative, the subtraction above
        // moves the gem down.
        if (g.stepCounter++ > 1) {
            --g.speed;
            g.stepCounter = 0;
        }
        // Landing needs a negative speed, so ground met on the way up does not stop the gem.
        if (GetMapAttribute(g.x, g.y + kGemProbeBelow) != 0 && g.speed < 0) LandGem(g);
        break;
    case kGemFalling:
        g.y = static_cast<int16_t>(g.y + g.speed);
        if (g.stepCounter++ > 2) {
            // Every fourth update adds 2: the speed runs 1, 3, 5 up to 19 and then stays at 20.
            g.speed = std::min<int16_t>(static_cast<int16_t>(g.speed + 2), kGemFallSpeedMax);
            g.stepCounter = 0;
        }
        if (GetMapAttribute(g.x, g.y + kGemProbeBelow) != 0) LandGem(g);
        break;
    default: break;
    }
    // The motion above runs on all clients; clock and win claim belong to the host alone.
    if (!IsLocalHost()) return;
    HostCountdownTick();
    // If time runs out with nobody holding the gem, nothing is reported yet, and the next member
    // to pick it up wins.
    if (g_ModeCountdown >= 1 || g_CountdownReported || g_GemHolder == -1) return;
    // a holder who left the room has no seat: nothing to report
    const int seat = room.FindSeatOf(g_GemHolder);
    if (seat >= 0) ReportSeat(seat);
}

void SendUdpGemHolder(int holder) {
    // -1 is a valid message meaning that nobody holds the gem; other numbers outside the peer rows
    // are dropped.
    if (holder != -1 && !IsPeerRow(holder)) return;
    ForEachOtherSeat([holder](int user) {
        PayloadWriter w;
        PutU16(w, static_cast<uint16_t>(user));
        PutI16(w, static_cast<int16_t>(holder));
        SendUdpToUserDirect(user, kPeerJewelHolder, w);
    });
}

void SendUdpRoomCountdownTo(int user) {
    PayloadWriter w;
    PutU16(w, static_cast<uint16_t>(user));
    PutI16(w, g_ModeCountdown);
    SendUdpToUserDirect(user, kPeerRoomCountdown, w);
}

void SendUdpRoomCountdown() { ForEachOtherSeat([](int user) { SendUdpRoomCountdownTo(user); }); }

void UpdateRaceCountdown(Room& room) {
    if (!IsLocalHost()) return;
    HostCountdownTick();
    // Tested after the tick, so the call that lowers the countdown from 1 to 0 also makes the
    // report.
    if (g_ModeCountdown >= 1 || g_CountdownReported) return;
    int seat = 0;
    for (int s = 0; s < kRaceLeaderSeats; ++s) {
        const User* m = FighterRow(room.players[s]);
        if (m && m->y < kRaceOutY) seat = s;
    }
    ReportSeat(seat);
}
