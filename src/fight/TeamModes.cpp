/*
 * Runs the matches in which one fighter per team is on the field and the others wait on the bench.
 * UpdateTeamMode recounts the living, finishes jumps in and runs off, replaces a current fighter
 * whose row is gone, heals the local player on the bench and counts the tag seconds down.
 * TakeTagRequest relies on those counts and seconds, and only sends a request; it does not switch
 * fighters itself. The Room holds the state they share: current fighters, entering and leaving
 * flags, and timers.
 */
#include "fight/TeamModes.h"

#include "core/Input.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomRequests.h"

namespace {
constexpr int kTagCountdownSeconds = 60;
// Compared with >, so a second is counted from 1000 ms on.
constexpr uint32_t kTagTickMs = 999;
constexpr int16_t kEntryProtection = -50;  // the counter a fighter jumps in with (about 100 steps unhittable)
constexpr uint8_t kEntrySpeed = 10;
constexpr int16_t kEntryImpulse = 7;
constexpr int16_t kJumpMotion = 2;
constexpr uint8_t kDriftLeft = 1, kDriftRight = 2;
// a leaving fighter is gone once it runs this far into the view's left or right part
constexpr int kLeaveLeftEdge = 100, kLeaveRightEdge = 700;
constexpr int kTeamBSideX = 400;

uint8_t LetterOfTeam(int team) { return team == 0 ? kTeamA : kTeamB; }
bool IsSeat(int seat) { return seat >= 0 && seat < kRoomSeats; }

// Gives nullptr for a number outside the seats, so callers may pass a current fighter slot that
// holds no seat.
User* SeatFighter(const Room& room, int seat) { return IsSeat(seat) ? FighterRow(room.players[seat]) : nullptr; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Done with its jump in once it has landed; done with its run off once it is
// near the view's edge it runs to, or standing.
void FollowEnteringAndLeaving(Room& room, int seat, User& m) {
    for (int team = 0; team < 2; ++team) {
        // JumpIn sets stateEntered together with the entering flag, so finding it cleared here
        // means the jump has ended. Freeing the flag also lets TakeTagRequest accept a tag for
        // this team again.
        if (room.enteringFlag[team] && room.enteringSeat[team] == seat && !m.stateEntered) {
            m.ResetAction();
            room.enteringSeat[team] = kNoFightOrder;
            room.enteringFlag[team] = 0;
        }
        if (room.leavingFlag[team] && room.leavingSeat[team] == seat) {
            // The edges move with the view: with origin_x at 320, a fighter facing left is gone
            // below x 420 and one facing right above x 1020.
            const int left = g_RoomMap.origin_x;
            bool off = m.actionState == kActStand;
            if (m.facing == kFacingLeft && m.x < left + kLeaveLeftEdge) off = true;
            if (m.facing == kFacingRight && m.x > left + kLeaveRightEdge) off = true;
            if (off) {
                room.leavingSeat[team] = kNoFightOrder;
                // Until this is cleared, IsShownInTeamMode keeps showing the leaving fighter
                // although it is no longer a current one.
                room.onField[seat] = 0;
                room.leavingFlag[team] = 0;
            }
        }
    }
}

// The first living member of the team from the seat on to the end of its
// half, else from the half's first seat; -1 none.
int FindReplacement(const Room& room, int team, int from) {
    const int first = team * kRoomTeamSeats, last = first + kRoomTeamSeats - 1;
    auto standing = [&](int s) {
        const User* u = SeatFighter(room, s);
        return u && room.teams[s] == LetterOfTeam(team) && u->hp > 0;
    };
    // A start outside the team's half skips this pass. The second pass covers the whole half
    // again, so seats before the start get their turn, and the starting seat itself can be chosen
    // if it stands.
    if (from >= first && from <= last)
        for (int s = from; s <= last; ++s)
            if (standing(s)) return s;
    for (int s = first; s <= last; ++s)
        if (standing(s)) return s;
    return -1;
}

// The replacement jumps in from outside its team's edge of the map.
void JumpIn(Room& room, int team, int seat, uint32_t now) {
    User* u = SeatFighter(room, seat);
    if (!u) return;
    // Only a jump in on the local player's own team restarts the countdown and the banner; the
    // other team's changes leave them running.
    if (IsSeat(g_OwnSlot) && TeamOfLetter(room.teams[g_OwnSlot]) == team) {
        room.tagSeconds = kTagCountdownSeconds;
        room.lastTagTick = now;
        room.StartTurnBanner();
    }
    room.SetActiveFighter(team, seat);
    // TeamModeCamera does not follow the local fighter while this is 0, so the view does not jump
    // to the start point off the map.
    u->visible = 0;
    u->respawnCounter = kEntryProtection;
    room.enteringSeat[team] = static_cast<uint8_t>(seat);
    room.enteringFlag[team] = 1;
    const bool fromLeft = team == 0;
    u->facing = fromLeft ? kFacingRight : kFacingLeft;
    u->moveSpeed = kEntrySpeed;
    u->motion = kJumpMotion;
    u->verticalImpulse = kEntryImpulse;
    u->verticalImpulseCounter = 0;
    u->bodyAni.Reset();
    u->stateEntered = 1;  // cleared by the landing
    u->jumping = 1;       // the jump runs on with the impulse set here
    u->actionState = kActJump;
    u->jumpDrift = fromLeft ? kDriftRight : kDriftLeft;
    // max_x counts cells of 32 pixels: with max_x 50, team 1 starts at 1600 + kEntryOffMap, while
    // team 0 starts at -kEntryOffMap.
    u->x = static_cast<int16_t>(fromLeft ? -kEntryOffMap : g_RoomMap.max_x * 32 + kEntryOffMap);
    u->y = room.entryHeight;
}

void BenchHeal(Room& room, uint32_t now) {
    const int own = g_OwnSlot;
    if (!IsSeat(own) || IsCurrentFighter(room, own) || room.players[own] < 0) return;
    User* me = FighterRow(g_localUserIndex);
    // The unsigned difference stays right when the millisecond clock wraps round.
    if (!me || me->hp >= kBenchHealCeiling || now - room.benchHealTime <= kBenchHealPeriodMs) return;
    // Stamped before the hp test, so a knocked-out player also uses up the period but gains
    // nothing.
    room.benchHealTime = now;
    if (me->hp <= 0) return;
    me->SetHp(me->hp + kBenchHealHp, g_localUserIndex);
    SendUdpHp(0);
}
}  // namespace

bool IsOneAtATimeRoom(int category, int extra) { return category >= 3 && category <= 5 && extra == 5; }

// Every letter other than kTeamB counts as team 0.
int TeamOfLetter(uint8_t letter) { return letter == kTeamB ? 1 : 0; }

bool IsCurrentFighter(const Room& room, int seat) {
    return IsSeat(seat) && (room.currentFighters[0] == seat || room.currentFighters[1] == seat);
}

bool IsShownInTeamMode(const Room& room, int seat) {
    return IsSeat(seat) && (IsCurrentFighter(room, seat) || room.onField[seat]);
}

void UpdateTeamMode(Room& room) {
    const uint32_t now = timeGetTime();
    // Rebuilt from zero on each call, before any replacement jumps in; TakeTagRequest reads these
    // counts to see whether a teammate is left.
    room.aliveCounts[0] = room.aliveCounts[1] = 0;
    for (int s = 0; s < kRoomSeats; ++s) {
        User* m = SeatFighter(room, s);
        if (!m) continue;
        if (m->hp > 0) ++room.aliveCounts[TeamOfLetter(room.teams[s])];
        FollowEnteringAndLeaving(room, s, *m);
    }
    // a current fighter who left the room is replaced without a word from the server
    for (int team = 0; team < 2; ++team) {
        const int current = room.currentFighters[team];
        // Tests for a missing row, not for hp, so a current fighter at 0 hp who still has a row is
        // not replaced here.
        if (SeatFighter(room, current)) continue;
        const int next = FindReplacement(room, team, current);
        if (next >= 0) JumpIn(room, team, next, now);
    }
    BenchHeal(room, now);
    if (now - room.lastTagTick > kTagTickMs) {
        // Set to now rather than moved on by one second, so a long stall costs one second of the
        // countdown, not several.
        room.lastTagTick = now;
        if (room.tagSeconds > 0) --room.tagSeconds;
    }
}

void TakeTagRequest(Room& room) {
    const int own = g_OwnSlot;
    User* me = FighterRow(g_localUserIndex);
    if (!IsSeat(own) || !me) return;
    const int team = TeamOfLetter(room.teams[own]);
    if (room.currentFighters[team] != own || me->actionState != kActStand || me->hp <= 0) return;
    // While seconds remain the player must press space; at 0 the tag is requested without a key.
    if (!KeyPressed(VK_SPACE) && room.tagSeconds > 0) return;
    // Refuses while a teammate is still jumping in, while a request is already noted, or when the
    // player is the last one living.
    if (room.enteringFlag[team] || room.tagRequested[team] || room.aliveCounts[team] <= 1) return;
    if (timeGetTime() - room.matchStartTime < kTagWaitMs) {
        g_FightSeams.AddScreenChatLine(Text("_TEXT_MSG_CAN_TAG_AFTER_5SECOND__", "5초 뒤에 태그가 가능합니다."), 0);
        return;
    }
    // Noted before sending, so the calls of the following steps stop at the test above instead of
    // repeating the request.
    room.tagRequested[team] = 1;
    ConsumeKeyPress(VK_SPACE);
    const int next = room.FindNextFighter(team, own);
    if (!IsSeat(next) || room.players[next] < 0) return;
    int side = 0;
    // Team 0 compares with the opponent: at x 500 against 300 the side is 1, and 0 if there is no
    // opponent. Team 1 compares with a fixed map position: x 401 gives 1, x 400 gives 0.
    if (team == 0) {
        const User* other = SeatFighter(room, room.currentFighters[1]);
        side = other && other->x < me->x ? 1 : 0;
    } else {
        side = me->x > kTeamBSideX ? 1 : 0;
    }
    Room::SendTagRequest(own, next, side, me->x);
}

void TeamModeCamera(Room& room) {
    const int own = g_OwnSlot;
    if (IsCurrentFighter(room, own)) {
        const User* me = FighterRow(g_localUserIndex);
        // Asks for a view corner 400 left of and 300 above the fighter: from (1000, 700) that is
        // (600, 400).
        if (me && me->visible) g_RoomMap.SetCamera(me->x - 400, me->y - 300);
        // Returns even when the own fighter is hidden, leaving the camera where it was.
        return;
    }
    // A benched player watches its own team's current fighter; a viewer without a seat watches
    // team A's.
    const int team = TeamOfLetter(IsSeat(own) ? room.teams[own] : kTeamA);
    if (const User* f = SeatFighter(room, room.currentFighters[team])) g_RoomMap.SetCamera(f->x - 400, f->y - 300);
}
