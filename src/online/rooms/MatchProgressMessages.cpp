/*
 * Applies what the server decides during a match, such as knockouts, scores, tag switches and the
 * result, to g_Room, the fighters and the game state. Seats are the common key: g_Room.players
 * maps a seat to a user row, and g_Room.teams gives its letter, which TeamOfLetter turns into the
 * index of the per-team fields. A knockout and a tag switch both bring the next fighter in through
 * StartEntryJump and note it in enteringSeat and enteringFlag. HandleMatchEnd and
 * HandleMatchResultFlag both write the wins and the outcome, but only the first moves on to the
 * match-end state.
 */
#include "online/rooms/MatchProgressMessages.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/Bot.h"
#include "enemies/EnemySlots.h"
#include "items/QuestRequests.h"
#include "media/SoundFrontDoor.h"
#include "net/Packet.h"
#include "online/rooms/MatchMessages.h"
#include "platform/Clock.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/WorldRows.h"

namespace {

constexpr int kJumpMotion = 2;
constexpr int kTagSecondsFull = 60;
constexpr int kSixSeats = 6;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

bool IsSeat(int seat) { return seat >= 0 && seat < kRoomSeats; }
bool IsPlaceUser(int row) { return row >= 0 && row < kPlaceUserCount; }

User* SeatRow(int seat) { return FighterRow(g_Room.players[seat]); }

// The seat test comes first so that an own seat out of range is never used as an index; such a
// player belongs to no team.
bool OwnSeatOnTeam(uint8_t letter) { return IsSeat(g_OwnSlot) && g_Room.teams[g_OwnSlot] == letter; }

// 'A' is team 0; the server knows only two teams, so any other letter is 1.
int TeamOfLetter(uint8_t letter) { return letter == kTeamA ? 0 : 1; }

// A fighter that jumps in (or off) from outside the field: the jump starts
// with its own impulse and speed, its entry already made, the keys locked
// until it lands.
void StartEntryJump(User& u, int impulse, int speed, int facing, int drift) {
    // Position and visibility are left to the caller. In the calls below, drift 2 goes with facing
    // right and drift 1 with facing left.
    u.verticalImpulse = static_cast<int16_t>(impulse);
    u.verticalImpulseCounter = 0;
    u.actionState = kActJump;
    u.stateEntered = 1;
    u.jumping = 1;
    u.bodyAni.Reset();
    u.motion = kJumpMotion;
    u.facing = static_cast<uint8_t>(facing);
    u.jumpDrift = static_cast<uint8_t>(drift);
    u.moveSpeed = static_cast<uint8_t>(speed);
}

// The first seat in [from, to] of that letter whose player still has HP.
int FirstStanding(uint8_t letter, int from, int to) {
    for (int s = from; s <= to; ++s) {
        const User* u = SeatRow(s);
        if (u && g_Room.teams[s] == letter && u->hp > 0) return s;
    }
    // Also the answer for an empty range, where from lies beyond to.
    return -1;
}

// Quest events of a win in the practice arena, by the bot's character type
// (base and upgraded form).
struct BotQuest {
    int type, upgraded, event;
};
// With the first entry, a bot of type 3 or 15 raises event 36. If both forms are present the event
// is still raised once, because the two tests are joined by an or.
constexpr BotQuest kBotQuests[] = {{3, 15, 36}, {4, 16, 38}, {5, 17, 40}, {6, 18, 42}, {7, 19, 44},
                                   {9, 21, 46}, {11, 23, 48}, {8, 20, 50}, {10, 22, 52}};

void RaiseBotQuestEvents() {
    const BotManager& bots = GetBotManager();
    for (const BotQuest& q : kBotQuests)
        if (bots.HasCharacterType(q.type) || bots.HasCharacterType(q.upgraded)) OnQuestEvent(q.event);
}

}  // namespace

void HandleFighterKo(PayloadReader& in) {
    const int16_t row = GetI16(in);
    Check(IsPlaceUser(row));
    const RoomListEntry& e = CurrentRoomEntry();
    // Only categories 3 to 5 with one fighter at a time bring in a successor here. In other rooms
    // the message changes nothing, not even the HP.
    if (e.category < 3 || e.category > 5 || e.extra != kExtraOneAtATime) return;
    User* fallen = FighterRow(row);
    if (!fallen) return;
    // Must come before the search for a successor: that search begins at the fallen fighter's own
    // seat and passes over it only because its HP is 0.
    fallen->SetHp(0, row);

    Room& room = g_Room;
    int seat = -1;
    for (int s = 0; s < kRoomSeats; ++s)
        if (room.players[s] == row) seat = s;
    if (seat < 0) return;
    const uint8_t letter = room.teams[seat];
    const uint32_t now = timeGetTime();
    // The tag countdown is the local player's view, so a knockout on the other team leaves it
    // running.
    if (OwnSeatOnTeam(letter)) {
        room.tagSeconds = kTagSecondsFull;
        room.lastTagTick = now;
    }
    const int team = TeamOfLetter(letter);
    const int first = team == 0 ? 0 : kRoomTeamSeats;
    const int last = team == 0 ? kRoomTeamSeats - 1 : kRoomSeats - 1;
    // The search goes from the fallen seat to the team's end and then over the whole team. If seat
    // 1 of team 0 falls, seat 2 is preferred to seat 0 when the team has one standing there.
    int next = FirstStanding(letter, seat, last);
    if (next < 0) next = FirstStanding(letter, first, last);
    // nobody left standing: the server ends the match
    if (next < 0) return;

    room.SetActiveFighter(team, next);
    room.enteringSeat[team] = static_cast<uint8_t>(next);
    room.enteringFlag[team] = 1;
    // Cannot be null, because FirstStanding returns only seats that have a user row.
    User& u = *SeatRow(next);
    u.visible = 0;
    u.respawnCounter = kEnteringSpawnCounter;
    if (team == 0) {
        StartEntryJump(u, 7, 10, kFacingRight, 2);
        u.x = -150;
    } else {
        StartEntryJump(u, 7, 10, kFacingLeft, 1);
        // Mirrors the -150 of the other team: with max_x at 40 this is 40 * 32 + 150 = 1430.
        u.x = static_cast<int16_t>(g_RoomMap.max_x * 32 + 150);
    }
    u.y = room.entryHeight;
}

void HandleBallScore(PayloadReader& in) {
    constexpr int kGoal = 1, kEnemyDown = 2;
    const uint8_t sub = GetU8(in);
    // Row and side are read for both kinds to keep the payload in step. A goal does not use the
    // row, which is why it is checked only further down.
    const int16_t row = GetI16(in);
    const uint8_t side = GetU8(in);
    if (sub == kGoal) {
        // A goal adds one to the local count, whereas a downed enemy brings both totals from the
        // server. A side that is neither letter scores nothing, yet the ball still goes back to
        // its start.
        if (side == kTeamA) g_TeamScoreA = static_cast<int16_t>(g_TeamScoreA + 1);
        else if (side == kTeamB) g_TeamScoreB = static_cast<int16_t>(g_TeamScoreB + 1);
        PlaceBallAtStart(g_RoomMap.max_x);
        PlaySoundEffect(kBallScoreSound);
        return;
    }
    if (sub != kEnemyDown) return;
    const int16_t enemySlot = GetI16(in);
    const int16_t scoreA = GetI16(in);
    const int16_t scoreB = GetI16(in);
    // Checked before the scores are stored, so a bad packet changes nothing.
    Check(IsPlaceUser(row) && enemySlot >= 0 && enemySlot < kEnemySlots);
    g_TeamScoreA = scoreA;
    g_TeamScoreB = scoreB;
    if (User* u = FighterRow(row)) ++u->resultCount1;
    Enemy* enemy = EnemySlot(enemySlot);
    // The scores and the player's count are already taken over at this point. An enemy that is
    // missing or already dying only skips the death below, which would otherwise start again.
    if (!enemy || !enemy->IsLive() || enemy->lifeState != kEnemyAlive) return;
    enemy->SetHp(0);
    enemy->SetMoveState(kMoveDying);
    enemy->ani.Reset();
    // the drawing fades a dying slot out and frees it
    enemy->lifeState = kEnemyDying;
    enemy->deathStarted = 1;
}

void HandleMatchEnd(PayloadReader& in) {
    const uint8_t winner = GetU8(in);
    // Stored before the room test, so it is set even when the rest of the message is ignored.
    g_WinningTeam = static_cast<char>(winner);
    User* me = LocalUser();
    if (g_RoomNumber == -1 || !me || me->roomNumber == -1) return;
    Room& room = g_Room;
    const uint32_t now = timeGetTime();
    if (GAME_SUN == kStateMatch || GAME_SUN == kStateFade) {
        GAME_SUN = kStateMatch;
        // Empty seats keep their old win flag.
        for (int s = 0; s < kRoomSeats; ++s)
            if (room.players[s] != -1) room.wins[s] = room.teams[s] == winner ? 1 : 0;
    }
    if (OwnSeatOnTeam(winner)) {
        g_MatchOutcome = 1;
        if (CurrentRoomEntry().category == kCategoryPractice) RaiseBotQuestEvents();
    } else {
        // Everything that is not a win of the own team counts as 2, including a winner byte that
        // matches neither team and an own seat out of range.
        g_MatchOutcome = 2;
    }
    g_MatchEnded = 1;
    g_MatchEndTime = now;
    if (g_pGame) g_pGame->knockoutCounter = 0;
    CloseMatchTypingLine();
    // A fighter with no HP left keeps its present state instead of being stood up.
    if (me->hp > 0) me->actionState = kActStand;
    room.requestPending = 0;
    GAME_SUN = kStateMatchEnd;
}

void HandleMatchResultFlag(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    if (g_RoomNumber == -1 || (GAME_SUN != kStateMatch && GAME_SUN != kStateFade)) return;
    GAME_SUN = kStateMatch;
    // There is one result for all: the occupied seats visited below get the same flag, whatever
    // their team. Any value but 1 is a loss, giving win flag 0 and outcome 2.
    const uint8_t won = result == 1 ? 1 : 0;
    for (int s = 0; s < kSixSeats; ++s)
        if (g_Room.players[s] != -1) g_Room.wins[s] = won;
    g_MatchOutcome = won ? 1 : 2;
}

void HandleTagSwitch(PayloadReader& in) {
    const int16_t leaving = GetI16(in);
    const int16_t entering = GetI16(in);
    const uint8_t sideFlag = GetU8(in);
    GetU16(in);  // the x of the request
    // Negative seats mean there is no switch and are dropped quietly, so the check that follows
    // throws only for seats that are too high.
    if (leaving < 0 || entering < 0) return;
    // the server names only the room's seats: any other is a bad message
    Check(IsSeat(leaving) && IsSeat(entering));

    PlaySoundEffect(kTagSwitchSound, 0);
    Room& room = g_Room;
    room.SetActiveFighter(TeamOfLetter(room.teams[leaving]), entering);
    const uint8_t letter = room.teams[entering];
    const uint32_t now = timeGetTime();
    if (OwnSeatOnTeam(letter)) {
        room.lastTagTick = now;
        room.tagSeconds = kTagSecondsFull;
        room.StartTurnBanner();
        // the next tag request waits five seconds again
        room.matchStartTime = now;
    }
    // TeamOfLetter would count any other letter as team 1, so this keeps such a seat from writing
    // into that team's fields.
    if (letter != kTeamA && letter != kTeamB) return;
    const int team = TeamOfLetter(letter);
    room.enteringSeat[team] = static_cast<uint8_t>(entering);
    room.enteringFlag[team] = 1;
    room.tagRequested[team] = 0;
    if (User* u = SeatRow(entering)) {
        u->visible = 0;
        u->respawnCounter = kEnteringSpawnCounter;
        // The flag picks the side for both fighters. When set, the newcomer starts on the right
        // facing left, with max_x at 40 at 40 * 32 + 800 = 2080; otherwise it starts at 0 facing
        // right.
        if (sideFlag) {
            StartEntryJump(*u, 8, 8, kFacingLeft, 1);
            u->x = static_cast<int16_t>(g_RoomMap.max_x * 32 + 800);
        } else {
            StartEntryJump(*u, 8, 8, kFacingRight, 2);
            u->x = 0;
        }
        u->y = room.entryHeight;
    }
    room.leavingSeat[team] = static_cast<uint8_t>(leaving);
    room.leavingFlag[team] = 1;
    room.onField[leaving] = 1;
    if (User* u = SeatRow(leaving)) {
        // The leaving fighter jumps from where it stands, as its x is not touched, and faces the
        // side from which its partner comes in.
        if (sideFlag) StartEntryJump(*u, 12, 30, kFacingRight, 2);
        else StartEntryJump(*u, 12, 30, kFacingLeft, 1);
    }
}
