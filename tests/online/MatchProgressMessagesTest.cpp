/*
 * Checks the messages that move a running match along: knock-outs, goals and fallen enemies, the
 * match end, the result flag and tags. The fixture sets up two teams with a fighting order each,
 * and Arrange brings fighters, orders and countdown back to a known start, so that a test can run
 * several cases in a row. A message goes in through Dispatch and its effects are read from g_Room,
 * the user rows, g_Ball, the enemy slots and the match globals. Expected values depend on the
 * local user sitting in seat 0 of team 'A', since outcome and tag countdown are kept from that
 * side.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "enemies/Bot.h"
#include "enemies/EnemySlots.h"
#include "online/rooms/MatchProgressMessages.h"
#include "player/FighterStates.h"
#include "support/QuestProbe.h"
#include "ui/UiState.h"
#include "world/MapClass.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The expected positions count 32 units per cell, so the right edge lies at 40 * 32 = 1280.
constexpr int kMapCells = 40;
// Team 'A': seats 0 (the local row 0), 3, 7 and 8; team 'B': seats 10 (row 12) and 15.
constexpr int kRowSeat3 = 23, kRowSeat7 = 20, kRowSeat8 = 21, kRowSeat15 = 25;

// A one-at-a-time room (arena category 4, extra 5) on a map 40 cells wide,
// both teams' fighting orders in seat order, seats 0 and 10 on the field.
class MatchProgressTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        savedUi_ = g_pUiState;
        g_pUiState = &ui_;
        // The map width is a global that other tests share, so the old value is kept for TearDown.
        savedMapWidth_ = g_RoomMap.max_x;
        g_RoomMap.max_x = kMapCells;
        Entry().category = 4;
        Entry().extra = kExtraOneAtATime;
        Seat(3, kRowSeat3);
        Seat(7, kRowSeat7);
        Seat(8, kRowSeat8);
        Seat(15, kRowSeat15);
        // Empty seats get a team letter too. A test that finds seat 1 untouched therefore shows
        // that the missing fighter decides, not a missing letter.
        for (int s = 0; s < kRoomSeats; ++s) g_Room.teams[s] = s < kRoomTeamSeats ? kTeamA : kTeamB;
        GAME_SUN = kStateMatch;
        clock_.now = 30000;
        Arrange();
    }
    // Every fighter standing at full HP, seats 0 and 10 on the field, nobody
    // entering or leaving, the tag countdown at 12 s.
    static void Arrange() {
        for (const int row : {0, kOther, kRowSeat3, kRowSeat7, kRowSeat8, kRowSeat15}) {
            User& u = Users()[row];
            u.hp = 1000;
            u.actionState = kActStand;
            u.x = u.y = 0;
            u.visible = 1;
            u.respawnCounter = 0;
            u.verticalImpulse = 0;
            u.moveSpeed = 0;
            u.facing = u.jumpDrift = u.jumping = u.stateEntered = 0;
            u.motion = 0;
        }
        // Seats, not rows, in the order in which the team-mates follow one another. Team 'B' has
        // just two, so its list ends early.
        const std::vector<int> orders[2] = {{0, 3, 7, 8}, {kOtherSeat, 15}};
        for (int team = 0; team < 2; ++team) {
            // The whole list is blanked before the seats go in, so the places behind the last
            // team-mate read as no fighter and not as an old seat.
            for (uint8_t& entry : g_Room.fightOrders[team]) entry = kNoFightOrder;
            for (size_t i = 0; i < orders[team].size(); ++i)
                g_Room.fightOrders[team][i] = static_cast<uint8_t>(orders[team][i]);
            g_Room.enteringSeat[team] = g_Room.leavingSeat[team] = kNoFightOrder;
            g_Room.enteringFlag[team] = g_Room.leavingFlag[team] = 0;
            g_Room.tagRequested[team] = 0;
        }
        for (uint8_t& on : g_Room.onField) on = 0;
        g_Room.currentFighters[0] = 0;
        g_Room.currentFighters[1] = kOtherSeat;
        g_Room.entryHeight = kEntryHeight;
        // The values 12, 500 and 400 match neither a restarted countdown of 60 nor the clock at
        // 30000, so a test can tell a restart from a value left alone.
        g_Room.tagSeconds = 12;
        g_Room.lastTagTick = 500;
        g_Room.matchStartTime = 400;
        g_Room.tagNotice = 0;
    }
    void TearDown() override {
        g_RoomMap.max_x = savedMapWidth_;
        g_pUiState = savedUi_;
        MatchTest::TearDown();
    }

    // What a fighter's jump in or off sets on its row.
    struct Jump {
        // Only what differs between jumps is listed here; the values shared by a jump in and a
        // jump off are fixed in ExpectJump.
        int impulse, speed, facing, drift;
    };
    static void ExpectJump(const User& u, Jump j) {
        EXPECT_EQ(u.verticalImpulse, j.impulse);
        EXPECT_EQ(u.verticalImpulseCounter, 0);
        EXPECT_EQ(u.moveSpeed, j.speed);
        EXPECT_EQ(u.facing, j.facing);
        EXPECT_EQ(u.jumpDrift, j.drift);
        EXPECT_EQ(u.actionState, kActJump);
        EXPECT_EQ(u.motion, 2);
        EXPECT_EQ(u.jumping, 1);
        EXPECT_EQ(u.stateEntered, 1) << "the keys stay locked until it lands";
    }

    UiState ui_;
    UiState* savedUi_ = nullptr;
    int32_t savedMapWidth_ = 0;
};

// --- 100: a fighter knocked out

TEST_F(MatchProgressTest, AKnockedOutFighterIsFollowedByTheNextStandingTeamMateFromTheMapEdge) {
    // The rows in alsoDown are down before the message comes; x is where the next fighter appears,
    // and ownTeam says whether the local team's countdown has to restart.
    struct Case {
        int fallenRow;
        std::vector<int> alsoDown;  // rows already at HP 0
        int team, next, x, facing, drift;
        bool ownTeam;
    };
    // Rows 20 and 21 are seats 7 and 8. In the third case nobody follows seat 8, the search wraps
    // to seat 0, finds row 0 down and ends at seat 3. Entry is 150 beyond the map: -150 on the
    // left, 1280 + 150 = 1430 on the right.
    const Case cases[] = {
        // seat 7 down, seat 8 stands right after it: 8, not the front of the team
        {kRowSeat7, {}, 0, 8, -150, kFacingRight, 2, true},
        // seat 8 down, nobody after it: the search starts again at seat 0
        {kRowSeat8, {}, 0, 0, -150, kFacingRight, 2, true},
        {kRowSeat8, {0}, 0, 3, -150, kFacingRight, 2, true},
        // team 'B' comes in from beyond the right edge
        {kOther, {}, 1, 15, kMapCells * 32 + 150, kFacingLeft, 1, false},
    };
    for (const Case& c : cases) {
        Arrange();
        for (const int row : c.alsoDown) Users()[row].hp = 0;
        // For team 'A' the fallen fighter is not the current one, which Arrange leaves at seat 0.
        // The search has to start from the fallen user's place in the order, otherwise the first
        // case would not end at seat 8.
        Dispatch({100, static_cast<uint8_t>(c.fallenRow), 0});
        SCOPED_TRACE(c.fallenRow);
        EXPECT_EQ(Users()[c.fallenRow].hp, 0);
        EXPECT_EQ(g_Room.currentFighters[c.team], c.next);
        EXPECT_EQ(g_Room.enteringSeat[c.team], c.next);
        EXPECT_EQ(g_Room.enteringFlag[c.team], 1);
        // The room names a seat, so the row is looked up through players before its jump is
        // checked.
        const User& in = Users()[g_Room.players[c.next]];
        ExpectJump(in, {7, 10, c.facing, c.drift});
        EXPECT_EQ(in.x, c.x);
        EXPECT_EQ(in.y, kEntryHeight);
        // The newcomer starts hidden with a negative respawn counter, high above the field,
        // although its jump values are already set.
        EXPECT_EQ(in.visible, 0);
        EXPECT_EQ(in.respawnCounter, -50);
        // the local team's tag countdown starts again
        EXPECT_EQ(g_Room.tagSeconds, c.ownTeam ? 60 : 12);
        EXPECT_EQ(g_Room.lastTagTick, c.ownTeam ? 30000u : 500u);
        // The other team's current fighter must keep its seat: 10 when team 'A' lost one, 0 when
        // team 'B' did.
        EXPECT_EQ(g_Room.currentFighters[1 - c.team], c.team == 0 ? kOtherSeat : 0);
    }
}

TEST_F(MatchProgressTest, TheLastStandingFighterOfATeamOnlyLosesItsHp) {
    // With seats 0, 3 and 8 down, the search from seat 7 goes all the way round and finds nobody.
    for (const int row : {0, kRowSeat3, kRowSeat8}) Users()[row].hp = 0;
    // An odd position as a marker: a fighter sent in by mistake would be moved to the map edge and
    // lose it.
    Users()[kRowSeat7].x = 321;
    Dispatch({100, kRowSeat7, 0});
    EXPECT_EQ(Users()[kRowSeat7].hp, 0);
    EXPECT_EQ(Users()[kRowSeat7].x, 321);
    // The current fighter stays at seat 0 although its row is down; without a successor nothing in
    // the room is rewritten.
    EXPECT_EQ(g_Room.currentFighters[0], 0);
    EXPECT_EQ(g_Room.enteringFlag[0], 0);
    EXPECT_EQ(g_Room.enteringSeat[0], kNoFightOrder);
    for (const int row : {0, kRowSeat3, kRowSeat8}) EXPECT_EQ(Users()[row].actionState, kActStand);
}

TEST_F(MatchProgressTest, AKnockOutOutsideTheOneAtATimeRoomsOrOfAUserPastTheRoomChangesNothing) {
    struct Case {
        int category, extra;
        Bytes message;
    };
    // The first two differ from the valid room in one value each, extra 4 instead of 5 and
    // category 6 instead of 4. The other three have the right room but a user outside the table,
    // or only half of the user field.
    const Case cases[] = {
        {3, 4, {100, kRowSeat7, 0}},    // every fighter on the field
        {6, 5, {100, kRowSeat7, 0}},    // another category
        {4, 5, {100, 0x90, 0x01}},      // user 400
        {4, 5, {100, 0xFF, 0xFF}},      // user -1
        {4, 5, {100, kRowSeat7}},       // cut short
    };
    // No Arrange between the cases: none may change anything, so a case that does also spoils the
    // checks of those after it.
    for (const Case& c : cases) {
        Entry().category = static_cast<int8_t>(c.category);
        Entry().extra = static_cast<int8_t>(c.extra);
        Dispatch(c.message);
        EXPECT_EQ(Users()[kRowSeat7].hp, 1000) << c.category << " " << c.extra;
        EXPECT_EQ(Users()[kRowSeat8].actionState, kActStand);
        EXPECT_EQ(g_Room.currentFighters[0], 0);
        EXPECT_EQ(g_Room.tagSeconds, 12);
    }
}

// --- 27: a goal, or an enemy of the monster modes down

TEST_F(MatchProgressTest, AGoalCountsForItsSideAndPutsTheBallBackOnItsStartPoint) {
    struct Case {
        uint8_t side;
        int scoreA, scoreB;
    };
    // Sides other than 'A' and 'B' score for nobody, yet the ball goes back to its start point all
    // the same.
    for (const Case c : {Case{'A', 4, 2}, Case{'B', 3, 3}, Case{'C', 3, 2}, Case{0, 3, 2}}) {
        g_TeamScoreA = 3;
        g_TeamScoreB = 2;
        // Moves the ball away from rest in each field the goal resets. The last sender is set as
        // well, for the opposite reason: it has to survive.
        g_Ball.x = 900;
        g_Ball.y = 300;
        g_Ball.vx = 5;
        g_Ball.vy = 3;
        g_Ball.bounce = 2;
        g_Ball.kickGate = 0;
        g_Ball.stepCounter = 7;
        g_Ball.motion = 68;
        g_Ball.goalPending = 1;
        g_Ball.lastSender = kOther;
        // sub 1, user 12, side
        Dispatch({27, 1, kOther, 0, c.side});
        EXPECT_EQ(g_TeamScoreA, c.scoreA) << c.side;
        EXPECT_EQ(g_TeamScoreB, c.scoreB) << c.side;
        // over the middle of the map, resting, the kick gate open; the last sender kept
        EXPECT_EQ(g_Ball.x, (kMapCells - 1) * 32 / 2);
        // The x checked above is (40 - 1) * 32 / 2 = 624, half the width without the last cell.
        EXPECT_EQ(g_Ball.y, 50);
        EXPECT_EQ(g_Ball.kickGate, 10);
        EXPECT_EQ(g_Ball.vx + g_Ball.vy + g_Ball.bounce + g_Ball.stepCounter + g_Ball.motion + g_Ball.goalPending, 0);
        EXPECT_EQ(g_Ball.lastSender, kOther);
    }
}

TEST_F(MatchProgressTest, AnEnemyDownTakesTheServersScoresCountsTheKoAndKnocksOutALiveSlot) {
    // The slots have to exist before EnemySlot can hand one out. They outlive the test body unless
    // released, which its last line does; the checks in between do not return early, so that line
    // is reached even when one fails.
    CreateEnemySlots();
    Enemy& alive = *EnemySlot(3);
    alive.lifeState = kEnemyAlive;
    alive.live = true;
    alive.hp = 500;
    alive.moveState = kMoveWalk;
    Enemy& fading = *EnemySlot(4);
    fading.lifeState = kEnemyFading;
    fading.live = true;
    fading.moveState = kMoveStand;
    // Two knock-outs beforehand, so a counter that is set to 1 instead of raised would be noticed.
    Users()[kOther].resultCount1 = 2;
    g_TeamScoreA = 1;

    // sub 2, user 12, side 'B', enemy slot 3, scores 5 and 0x0102
    Dispatch({27, 2, kOther, 0, 'B', 3, 0, 5, 0, 2, 1});
    // Scores are taken over, not added: 1 becomes 5 and not 6. The second arrives as 2, 1, low
    // byte first, which is 0x0102 = 258.
    EXPECT_EQ(g_TeamScoreA, 5);
    EXPECT_EQ(g_TeamScoreB, 0x0102);
    EXPECT_EQ(Users()[kOther].resultCount1, 3);
    EXPECT_EQ(alive.hp, 0);
    EXPECT_EQ(alive.moveState, kMoveDying);
    EXPECT_EQ(alive.lifeState, kEnemyDying);
    EXPECT_EQ(alive.deathStarted, 1);

    // Slot 4 is already fading. Score and knock-out count still follow the message, and only the
    // change to the enemy itself is left out.
    Dispatch({27, 2, kOther, 0, 'B', 4, 0, 6, 0, 2, 1});
    EXPECT_EQ(g_TeamScoreA, 6);
    EXPECT_EQ(Users()[kOther].resultCount1, 4);
    EXPECT_EQ(fading.moveState, kMoveStand) << "only a live slot is knocked out";
    EXPECT_EQ(fading.lifeState, kEnemyFading);

    // a user or an enemy slot past the tables drops the whole message
    const Bytes bads[] = {{27, 2, 0x90, 0x01, 'A', 3, 0, 9, 0, 9, 0},    // user 400
                          {27, 2, kOther, 0, 'A', 50, 0, 9, 0, 9, 0},     // enemy slot 50
                          {27, 2, kOther, 0, 'A', 0xFF, 0xFF, 9, 0, 9, 0},
                          {27, 2, kOther, 0, 'A', 3, 0, 9, 0}};           // cut short
    // Each bad message carries 9 as the score, so a team score still at 6 shows that user, slot
    // and length are checked before the first value is stored.
    for (const Bytes& bad : bads) {
        Dispatch(bad);
        EXPECT_EQ(g_TeamScoreA, 6);
        EXPECT_EQ(Users()[kOther].resultCount1, 4);
    }
    ReleaseEnemySlots();
}

// --- 11: the match ends

TEST_F(MatchProgressTest, TheMatchEndShowsTheBannerWithTheOutcomeAndFlagsTheWinners) {
    struct Case {
        int gameState;
        uint8_t winner;
        int outcome;
    };
    // The outcome is seen from the local user in team 'A': 1 when that team wins, 2 when 'B' does.
    // Both the fade and the running match lead to the match end.
    for (const Case c : {Case{kStateFade, 'A', 1}, Case{kStateMatch, 'B', 2}}) {
        GAME_SUN = c.gameState;
        g_MatchEnded = 0;
        g_Room.requestPending = 1;
        // Starts at 5 because the handler must write both ways, 1 for a seat of the winning team
        // and 0 for one of the losing team.
        g_Room.wins[0] = g_Room.wins[kOtherSeat] = 5;
        game_.knockoutCounter = 4;
        // the typing mode's line, open through the match
        game_.inputDisabled = 1;
        Users()[0].actionState = kActJump;
        // Moves on per case, so the end time of the first case cannot pass for that of the second.
        clock_.now += 1000;
        Dispatch({11, c.winner});
        EXPECT_EQ(GAME_SUN, kStateMatchEnd);
        EXPECT_EQ(g_WinningTeam, static_cast<char>(c.winner));
        EXPECT_EQ(g_MatchOutcome, c.outcome);
        EXPECT_EQ(g_MatchEnded, 1);
        EXPECT_EQ(g_MatchEndTime, clock_.now);
        EXPECT_EQ(g_Room.wins[0], c.winner == 'A' ? 1 : 0);
        EXPECT_EQ(g_Room.wins[kOtherSeat], c.winner == 'B' ? 1 : 0);
        // Seat 1 has the letter of team 'A' but no fighter, so it gets no win even when 'A' wins.
        EXPECT_EQ(g_Room.wins[1], 0) << "an empty seat";
        EXPECT_EQ(g_Room.requestPending, 0);
        EXPECT_EQ(game_.knockoutCounter, 0);
        EXPECT_EQ(game_.inputDisabled, 0) << "the waiting room after it would read it as chat typing";
        EXPECT_EQ(Users()[0].actionState, kActStand);
    }
    // a fallen local fighter stays down
    GAME_SUN = kStateMatch;
    // HP 0 is what separates this from the loop above, where the local fighter was put back to
    // standing.
    Users()[0].hp = 0;
    Users()[0].actionState = kActHurt;
    Dispatch({11, 'B'});
    EXPECT_EQ(Users()[0].actionState, kActHurt);
}

TEST_F(MatchProgressTest, TheMatchEndOutsideARoomOnlyNamesTheWinner) {
    // Either sign of being outside is enough: first the global room number is -1, then the local
    // user's own one. The other still names the room in each round.
    for (const bool roomForgotten : {true, false}) {
        g_RoomNumber = roomForgotten ? -1 : kRoom;
        Users()[0].roomNumber = roomForgotten ? kRoom : -1;
        // Cleared in each round, as the 'B' of the first would otherwise satisfy the check in the
        // second.
        g_WinningTeam = 0;
        Dispatch({11, 'B'});
        EXPECT_EQ(g_WinningTeam, 'B');
        EXPECT_EQ(GAME_SUN, kStateMatch);
        EXPECT_EQ(g_MatchEnded, 0);
        EXPECT_EQ(g_MatchOutcome, 0);
    }
}

TEST_F(MatchProgressTest, AWinInThePracticeArenaRaisesTheQuestEventOfTheBotsType) {
    struct Case {
        int category;
        int botType;
        uint8_t winner;
        std::vector<int> events;
    };
    // Types 15 and 3 share event 36, type 22 raises 52 and type 9 raises 46, while type 0 has
    // none. A win of 'B' is a loss for the local user and raises nothing, nor does a win over type
    // 15 in category 4.
    const Case cases[] = {
        {kCategoryPractice, 15, 'A', {36}},
        {kCategoryPractice, 15, 'B', {}},
        {kCategoryPractice, 3, 'A', {36}},
        {kCategoryPractice, 22, 'A', {52}},
        {kCategoryPractice, 9, 'A', {46}},
        {kCategoryPractice, 0, 'A', {}},
        {4, 15, 'A', {}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the events compared are those of one match end only.
        QuestProbe quests(recorder_);
        // Drops the bot of the case before; otherwise two types would be present and the event
        // could come from the wrong one.
        GetBotManager().Clear();
        AddBot(0, kPlaceUserCount, c.botType, 574, 141, 0);
        Entry().category = static_cast<int8_t>(c.category);
        // The end message of the case before moved the state on, so it is set back to one in which
        // a match can end.
        GAME_SUN = kStateFade;
        Dispatch({11, c.winner});
        EXPECT_EQ(quests.Events(), c.events) << c.category << " type " << c.botType << " " << c.winner;
    }
    // The bot manager is shared beyond this test, so the last case's bot must not stay behind.
    GetBotManager().Clear();
}

// --- 48: the win flag of the six-seat modes

TEST_F(MatchProgressTest, TheResultFlagMarksTheFirstSixSeatsDuringTheMatchOnly) {
    // Seats 5 and 6 lie on the two sides of the limit: 5 is the last of the six, 6 the first
    // beyond. Both need a fighter, or they would be passed over as empty.
    Seat(5, kRowSeat3);
    Seat(6, kRowSeat7);
    struct Case {
        int gameState;
        uint8_t result;
        int win, outcome, stateAfter;
    };
    // Result 1 is a win with outcome 1; both 2 and 0 count as a loss with outcome 2. A fade goes
    // back to the running match. In the waiting room and at the match end nothing changes, shown
    // by the 9 and the outcome 0.
    for (const Case c : {Case{kStateMatch, 1, 1, 1, kStateMatch}, Case{kStateFade, 2, 0, 2, kStateMatch},
                         Case{kStateFade, 0, 0, 2, kStateMatch}, Case{kStateWaitingRoom, 1, 9, 0, kStateWaitingRoom},
                         Case{kStateMatchEnd, 1, 9, 0, kStateMatchEnd}}) {
        GAME_SUN = c.gameState;
        g_MatchOutcome = 0;
        // The handler writes 0 or 1, so a 9 marks a seat it did not touch.
        for (uint8_t& w : g_Room.wins) w = 9;
        Dispatch({48, c.result});
        EXPECT_EQ(GAME_SUN, c.stateAfter);
        EXPECT_EQ(g_MatchOutcome, c.outcome) << int(c.result) << " in " << c.gameState;
        EXPECT_EQ(g_Room.wins[0], c.win);
        EXPECT_EQ(g_Room.wins[5], c.win);
        EXPECT_EQ(g_Room.wins[1], 9) << "an empty seat";
        EXPECT_EQ(g_Room.wins[6], 9) << "past the six seats";
        EXPECT_EQ(g_Room.wins[kOtherSeat], 9);
    }
    // Without a room the flag is ignored even in a running match. The 9s are still there, because
    // the last case of the loop changed nothing.
    g_RoomNumber = -1;
    GAME_SUN = kStateMatch;
    Dispatch({48, 1});
    EXPECT_EQ(g_Room.wins[0], 9);
}

// --- 88: a tag

TEST_F(MatchProgressTest, ATagSendsTheLeavingFighterOffAndTheEnteringOneInFromTheSideTheFlagNames) {
    // The side flag decides where the newcomer appears and which way both fighters face; in and
    // out are the jump values of each.
    struct Case {
        uint8_t side;
        int enteringX;
        Jump in, out;
    };
    // Flag 1 brings the newcomer in at 1280 + 800 = 2080, facing left, while the leaving fighter
    // faces right with a higher and faster jump. Flag 0 mirrors the facings and starts at x 0, not
    // beyond the edge.
    const Case cases[] = {
        {1, kMapCells * 32 + 800, {8, 8, kFacingLeft, 1}, {12, 30, kFacingRight, 2}},
        {0, 0, {8, 8, kFacingRight, 2}, {12, 30, kFacingLeft, 1}},
    };
    for (const Case& c : cases) {
        Arrange();
        // An open request, so that its clearing by the tag can be seen.
        g_Room.tagRequested[0] = 1;
        // leaving seat 0, entering seat 7, the side flag, x 300 (unused)
        Dispatch({88, 0, 0, 7, 0, c.side, 0x2C, 0x01});
        SCOPED_TRACE(int(c.side));
        EXPECT_EQ(g_Room.currentFighters[0], 7);
        // A tag concerns one team, so the other team's fighter stays as Arrange put it.
        EXPECT_EQ(g_Room.currentFighters[1], kOtherSeat);
        EXPECT_EQ(g_Room.enteringSeat[0], 7);
        EXPECT_EQ(g_Room.enteringFlag[0], 1);
        EXPECT_EQ(g_Room.tagRequested[0], 0);
        EXPECT_EQ(g_Room.leavingSeat[0], 0);
        EXPECT_EQ(g_Room.leavingFlag[0], 1);
        EXPECT_EQ(g_Room.onField[0], 1);
        const User& in = Users()[kRowSeat7];
        ExpectJump(in, c.in);
        EXPECT_EQ(in.x, c.enteringX);
        EXPECT_EQ(in.y, kEntryHeight);
        EXPECT_EQ(in.visible, 0);
        EXPECT_EQ(in.respawnCounter, -50);
        // The leaving fighter gets its jump in the same dispatch, so both are in motion at once
        // and the keys of both are locked.
        ExpectJump(Users()[0], c.out);
        // the local team: the countdown and the five seconds start again, the notice shows
        EXPECT_EQ(g_Room.tagSeconds, 60);
        EXPECT_EQ(g_Room.lastTagTick, 30000u);
        EXPECT_EQ(g_Room.matchStartTime, 30000u);
        EXPECT_EQ(g_Room.tagNotice, 1);
        EXPECT_EQ(g_Room.tagNoticeTime, 30000u);
    }
}

TEST_F(MatchProgressTest, ATagOfTheOtherTeamLeavesTheLocalCountdownAlone) {
    // Seat 10 leaves and seat 15 enters, both of team 'B', with side flag 0.
    Dispatch({88, kOtherSeat, 0, 15, 0, 0, 0, 0});
    EXPECT_EQ(g_Room.currentFighters[1], 15);
    EXPECT_EQ(g_Room.enteringSeat[1], 15);
    EXPECT_EQ(g_Room.leavingSeat[1], kOtherSeat);
    EXPECT_EQ(Users()[kRowSeat15].x, 0);
    // The fighters change, but 12, 500 and 400 are still those of Arrange: countdown, tick and
    // start time follow tags of the local user's team only.
    EXPECT_EQ(g_Room.tagSeconds, 12);
    EXPECT_EQ(g_Room.lastTagTick, 500u);
    EXPECT_EQ(g_Room.matchStartTime, 400u);
    EXPECT_EQ(g_Room.tagNotice, 0);
}

TEST_F(MatchProgressTest, ATagToASeatWithoutATeamLetterOnlySetsTheCurrentFighter) {
    // Seat 8 has a fighter but no team letter now. The room still takes it as the current fighter,
    // while entry, exit and both jumps are left out.
    g_Room.teams[8] = 0;
    // A marker again: flag 1 would otherwise have put the newcomer at x 2080.
    Users()[kRowSeat8].x = 222;
    Dispatch({88, 0, 0, 8, 0, 1, 0, 0});
    EXPECT_EQ(g_Room.currentFighters[0], 8);
    EXPECT_EQ(g_Room.enteringFlag[0] + g_Room.enteringFlag[1] + g_Room.leavingFlag[0] + g_Room.leavingFlag[1], 0);
    EXPECT_EQ(g_Room.onField[0], 0);
    EXPECT_EQ(Users()[kRowSeat8].x, 222);
    EXPECT_EQ(Users()[kRowSeat8].actionState, kActStand);
    EXPECT_EQ(Users()[0].actionState, kActStand);
    EXPECT_EQ(g_Room.tagSeconds, 12);
}

TEST_F(MatchProgressTest, ATagNamingANegativeSeatEndsThereAndOnePastTheRoomIsDropped) {
    // In order: leaving seat -1, entering seat -1, entering seat 20, leaving seat 20, and a
    // message one byte short. None may move the current fighter or start a jump.
    for (const Bytes& m : {Bytes{88, 0xFF, 0xFF, 7, 0, 1, 0, 0}, Bytes{88, 0, 0, 0xFF, 0xFF, 1, 0, 0},
                           Bytes{88, 0, 0, 20, 0, 1, 0, 0}, Bytes{88, 20, 0, 7, 0, 1, 0, 0},
                           Bytes{88, 0, 0, 7, 0, 1, 0}}) {
        Dispatch(m);
        EXPECT_EQ(g_Room.currentFighters[0], 0);
        EXPECT_EQ(g_Room.enteringFlag[0], 0);
        EXPECT_EQ(Users()[kRowSeat7].actionState, kActStand);
        EXPECT_EQ(g_Room.tagSeconds, 12);
    }
    // Three of the five are counted: the two naming seat 20 and the short one. A seat of -1
    // decodes properly and merely ends the handling, so it leaves the count alone.
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 3u);
}

}  // namespace
