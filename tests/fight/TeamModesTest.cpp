// The one-at-a-time team modes: the tag request and its gates, the per-step
// bookkeeping (replacement of a fighter who left, entering and leaving
// fighters, bench heal, tag countdown) and the camera.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LocalFight.h"
#include "core/InputLatches.h"
#include "fight/FightSeams.h"
#include "fight/TeamModes.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "support/WorldResets.h"

namespace {

constexpr int kMateRow = 7, kRivalRow = 8, kRival2Row = 9;
// The replacement test multiplies this by 32 per cell: 60 * 32 = 1920, and a fighter coming in
// from the right starts 150 beyond that, at 2070.
constexpr int kMapCells = 60;

// Owns its text, because the seam passes a string_view that need not outlive the call.
struct ChatLine {
    std::string text;
    int type;
};
std::vector<ChatLine> g_chat;  // what reached the screen's log

// Seats 0 (local, row 5) and 1 (row 7) play for 'A', seats 10 (row 8) and 11
// (row 9) for 'B'; 0 and 10 are on the field, the match began at clock.now.
struct TeamModes : LocalFightFixture {
    // Held in an optional so that emplace() in SetUp destroys the previous recorder and builds a
    // new one. Every table case therefore counts from an empty list.
    std::optional<SendRecorder> sent;
    SeamOverrides seams;
    std::vector<ChatLine>& chat = g_chat;

    // Runs again for each case of a table.
    void SetUp() override {
        // The base comes first, since everything below is laid over its state and the start stamps
        // are read from its clock.
        LocalFightFixture::SetUp();
        sent.emplace();
        chat.clear();
        GAME_SUN = kStateMatch;
        SetGameServerLoggedIn(true);
        // The lambda captures nothing and so cannot reach the fixture's members. It writes to the
        // file-level g_chat, which the member chat refers to.
        seams.Put(g_FightSeams.AddScreenChatLine,
                  [](std::string_view text, int type) { g_chat.push_back({std::string(text), type}); });
        ResetRoomState();
        Room& r = g_Room;
        r.ResetSlots();
        const std::pair<int, int> seats[] = {{0, kRow}, {1, kMateRow}, {10, kRivalRow}, {11, kRival2Row}};
        // Unused places must hold kNoFightOrder. The seat loop then packs each team's seats from
        // the front, which gives {0, 1} for team 0 and {10, 11} for team 1.
        for (auto& order : r.fightOrders)
            for (uint8_t& e : order) e = kNoFightOrder;
        int count[2] = {};
        for (const auto& [seat, row] : seats) {
            // Both arrays get the same row. A case that moves a player to another seat has to
            // change the two together, as the side-flag table does.
            r.players[seat] = r.confirmedPlayers[seat] = static_cast<int16_t>(row);
            r.teams[seat] = seat < kRoomTeamSeats ? kTeamA : kTeamB;
            const int team = seat < kRoomTeamSeats ? 0 : 1;
            r.fightOrders[team][count[team]++] = static_cast<uint8_t>(seat);
            // Nobody lingers on the field, so at the start seats 0 and 10 are shown because they
            // are the current fighters, not because of this mark.
            r.onField[seat] = 0;
            User& u = *FighterRow(row);
            u.hp = 1000;
            u.visible = 1;
            u.ResetAction();
            u.x = 300;
            u.y = 200;
        }
        r.SetActiveFighter(0, 0);
        r.SetActiveFighter(1, 10);
        for (int team = 0; team < 2; ++team) {
            // kNoFightOrder with flag 0 means that nobody is on the way in or out. Seat and flag
            // belong together, and the update clears both when an entry or exit ends.
            r.enteringSeat[team] = r.leavingSeat[team] = kNoFightOrder;
            r.enteringFlag[team] = r.leavingFlag[team] = 0;
        }
        r.entryHeight = kEntryHeight;
        r.tagSeconds = 60;
        // One instant serves as the start of both the match and the countdown, so a later
        // clock.Advance(n) puts the room exactly n ms after either of them.
        r.lastTagTick = r.matchStartTime = clock.now;
        g_OwnSlot = 0;
        g_RoomMap.max_x = kMapCells;
        g_RoomMap.max_y = 40;
        g_RoomMap.origin_x = 0;
        g_RoomMap.camera_locked = 0;
        g_KeyPressed[VK_SPACE] = 0;
    }
    void TearDown() override {
        // The key latch, the map and the room are globals that outlive the fixture, so they are
        // put back before the base is torn down.
        g_KeyPressed[VK_SPACE] = 0;
        g_RoomMap.Reset();
        ResetRoomState();
        SetGameServerLoggedIn(false);
        LocalFightFixture::TearDown();
    }
    static User& Of(int row) { return *FighterRow(row); }
    // One match step's part of these modes, then the drawing step's tag.
    void Frame() {
        // The order matters: UpdateTeamMode may lower tagSeconds and end an entry, and
        // TakeTagRequest then judges the values of this same step.
        UpdateTeamMode(g_Room);
        TakeTagRequest(g_Room);
    }
    // Picks out opcode 84, so any other request sent during the step does not disturb the counts.
    std::vector<SentRequest> Tags() const {
        std::vector<SentRequest> tags;
        for (const SentRequest& r : sent->Requests())
            if (r.opcode == 84) tags.push_back(r);
        return tags;
    }
};

// Each row changes one thing in a room that could otherwise tag, then runs a single frame. A
// request leaves when space is pressed or the countdown stands at 0, provided that five seconds
// have passed and no other gate is shut. The wait line appears when a tag is wanted too early, and
// not when another gate refuses it.
TEST_F(TeamModes, TheTagWaitsForItsGates) {
    struct Case {
        const char* name;
        std::function<void(TeamModes&)> setup;
        uint32_t elapsed;
        bool space;
        bool sends;
        bool waitLine;
    };
    const Case cases[] = {
        {"space within the first five seconds", [](TeamModes&) {}, 4999, true, false, true},
        {"space after five seconds", [](TeamModes&) {}, 5000, true, true, false},
        {"no space while the countdown runs", [](TeamModes&) {}, 8000, false, false, false},
        {"the countdown at 0 tags by itself", [](TeamModes&) { g_Room.tagSeconds = 0; }, 8000, false, true, false},
        {"the countdown at 0 within five seconds", [](TeamModes&) { g_Room.tagSeconds = 0; }, 1000, false, false,
         true},
        {"a single living member never tags",
         [](TeamModes&) {
             // Space and the expired countdown both ask for a tag here, yet neither gets one,
             // because no second living member is there to take over.
             Of(kMateRow).hp = 0;
             g_Room.tagSeconds = 0;
         },
         8000, true, false, false},
        {"a team mate who left leaves a single member", [](TeamModes&) { g_Room.players[1] = -1; }, 8000, true,
         false, false},
        {"a tag already asked for", [](TeamModes&) { g_Room.tagRequested[0] = 1; }, 8000, true, false, false},
        {"a fighter still jumping in",
         [](TeamModes&) {
             // stateEntered has to be 1 as well. With 0 the update at the start of Frame() would
             // take the mate as landed and clear the entry before the tag is judged.
             g_Room.enteringSeat[0] = 1;
             g_Room.enteringFlag[0] = 1;
             Of(kMateRow).stateEntered = 1;
         },
         8000, true, false, false},
        {"the local fighter is moving", [](TeamModes&) { Of(kRow).actionState = kActJump; }, 8000, true, false,
         false},
        {"the local fighter is down", [](TeamModes&) { Of(kRow).hp = 0; }, 8000, true, false, false},
        {"the local player is on the bench", [](TeamModes&) { g_Room.SetActiveFighter(0, 1); }, 8000, true, false,
         false},
        {"the other team's tag is pending", [](TeamModes&) { g_Room.tagRequested[1] = 1; }, 8000, true, true,
         false},
    };
    // gtest has already run SetUp once before the body and runs TearDown once more after it, so
    // both must bear being repeated.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*this);
        clock.Advance(c.elapsed);
        g_Room.lastTagTick = clock.now;  // the countdown keeps its value this step
        g_KeyPressed[VK_SPACE] = c.space ? 1 : 0;
        // Read before the frame because one case starts with its request already pending. A
        // refused tag must leave the flag as it was, be it 0 or 1, while a sent one sets it to 1.
        const uint8_t pending = g_Room.tagRequested[0];
        Frame();
        EXPECT_EQ(Tags().size(), c.sends ? 1u : 0u);
        EXPECT_EQ(g_Room.tagRequested[0], c.sends ? 1 : pending);
        // Stops the test on a wrong count, since chat[0] is read next.
        ASSERT_EQ(chat.size(), c.waitLine ? 1u : 0u);
        if (c.waitLine) {
            EXPECT_EQ(chat[0].type, 0);
            EXPECT_EQ(chat[0].text, TextTable::GetInstance()->GetText("_TEXT_MSG_CAN_TAG_AFTER_5SECOND__",
                                                                      "5초 뒤에 태그가 가능합니다."));
            EXPECT_EQ(g_KeyPressed[VK_SPACE], c.space ? 1 : 0);  // the wait consumes nothing
        }
        // A sent tag uses up the key press, so holding the latch over cannot ask again on the next
        // frame.
        if (c.sends) {
            EXPECT_EQ(g_KeyPressed[VK_SPACE], 0);
        }
        TearDown();
    }
}

// Nothing here plays the server's answer, so tagRequested[0] stays set after the first frame. It
// must hold back both a second key press and an expired countdown.
TEST_F(TeamModes, OnlyOneTagUntilTheServerAnswers) {
    clock.Advance(6000);
    g_KeyPressed[VK_SPACE] = 1;
    Frame();
    // Pressed anew, because the first request cleared the latch. Otherwise the second frame would
    // pass for want of a key and prove nothing about the pending flag.
    g_KeyPressed[VK_SPACE] = 1;
    Frame();
    g_Room.tagSeconds = 0;
    Frame();
    EXPECT_EQ(Tags().size(), 1u);
}

// Request 84: u16 own seat, u16 next seat, u8 side flag, u16 local x.
TEST_F(TeamModes, TheTagNamesTheNextFighterAndTheSide) {
    struct Case {
        const char* name;
        int ownSeat;
        int localX, rivalX;
        // The whole request with opcode 84 in front and each u16 low byte first, so x 400 (0x0190)
        // appears as 0x90, 0x01.
        std::vector<uint8_t> body;
    };
    // For team A the flag is 1 when the rival's x is strictly smaller: 399 against 400 gives 1,
    // 400 against 400 gives 0. For team B the rival does not count and the flag is 1 when the
    // local x is above 400. A negative x goes out in two's complement, so -2 becomes 0xFE, 0xFF.
    const Case cases[] = {
        {"A, the rival stands left", 0, 0x0190, 0x018F, {84, 0, 0, 1, 0, 1, 0x90, 0x01}},
        {"A, the rival stands on the spot", 0, 0x0190, 0x0190, {84, 0, 0, 1, 0, 0, 0x90, 0x01}},
        {"A, the rival stands right", 0, 0x0190, 0x0191, {84, 0, 0, 1, 0, 0, 0x90, 0x01}},
        {"B, right of 400", 10, 401, 0, {84, 10, 0, 11, 0, 1, 0x91, 0x01}},
        {"B, at 400", 10, 400, 0, {84, 10, 0, 11, 0, 0, 0x90, 0x01}},
        {"a negative x", 0, -2, -3, {84, 0, 0, 1, 0, 1, 0xFE, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int rivalSeat = c.ownSeat == 0 ? 10 : 0;
        if (c.ownSeat == 10) {
            // the local player sits in 10 and team A's fighter is row 8
            std::swap(g_Room.players[0], g_Room.players[10]);
            // Teams stay with the seats and only the rows change places: row 5 now fights for 'B'
            // from seat 10, row 8 for 'A' from seat 0. The next fighter is then seat 11.
            std::swap(g_Room.confirmedPlayers[0], g_Room.confirmedPlayers[10]);
            g_OwnSlot = 10;
        }
        Of(kRow).x = static_cast<int16_t>(c.localX);
        // Looked up through the seat after the swap, so it finds the rival's row in either
        // arrangement.
        Of(g_Room.players[rivalSeat]).x = static_cast<int16_t>(c.rivalX);
        clock.Advance(6000);
        // With the five seconds over, a countdown at 0 sends the tag by itself, so no key is
        // needed.
        g_Room.tagSeconds = 0;
        Frame();
        const auto tags = Tags();
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].body, c.body);
        TearDown();
    }
}

TEST_F(TeamModes, TheTagCountdownTicksOncePerSecondAndStopsAtZero) {
    struct Case {
        int seconds;
        uint32_t advance;
        int after;
    };
    // A tick needs a full 1000 ms. At 0 the value stays at 0 instead of going negative, and a gap
    // of 5000 ms is no exception.
    const Case cases[] = {{60, 999, 60}, {60, 1000, 59}, {1, 1000, 0}, {0, 1000, 0}, {0, 5000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " after " << c.advance);
        SetUp();
        g_Room.tagSeconds = c.seconds;
        clock.Advance(c.advance);
        UpdateTeamMode(g_Room);
        EXPECT_EQ(g_Room.tagSeconds, c.after);
        // A tick stamps the current time, even when the count already stood at 0. At 999 ms there
        // is no tick, and the stamp must still be the start, which is now minus the advance.
        EXPECT_EQ(g_Room.lastTagTick, c.advance > 999 ? clock.now : clock.now - c.advance);
        TearDown();
    }
}

// A step stamps its own time when it ticks, not the exact second. Step 34 is the first at or past
// 1000 ms, at 1020; the next tick needs 2020 and comes at 2040; the third would need 3040, beyond
// the 3000 ms run here. So 60 drops to 58.
TEST_F(TeamModes, TheCountdownTicksFromItsLastTickNotFromEachStep) {
    for (int step = 0; step < 100; ++step) {  // 3 s in 30 ms steps
        clock.Advance(30);
        UpdateTeamMode(g_Room);
    }
    EXPECT_EQ(g_Room.tagSeconds, 58);  // ticks at 1020 and 2040 ms
}

TEST_F(TeamModes, ACurrentFighterWhoLeftIsReplacedOnTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Room&)> setup;
        int leftSeat;
        int enters;
        int x;
        uint8_t facing, drift;
        bool localTeam;
    };
    // Adds or overwrites one seat with its row, team letter and HP. The cases use rows 20 and 21
    // for this, as SetUp seats neither.
    auto seat = [](Room& r, int s, int row, uint8_t letter, int hp) {
        r.players[s] = static_cast<int16_t>(row);
        r.teams[s] = letter;
        Of(row).hp = hp;
    };
    const int rightOutside = kMapCells * 32 + 150;
    const Case cases[] = {
        {"team A's replacement comes from the left", [](Room&) {}, 0, 1, -150, kFacingRight, 2, true},
        {"team B's from the right", [](Room&) {}, 10, 11, rightOutside, kFacingLeft, 1, false},
        {"the search goes on from the seat that left",
         [&](Room& r) {
             // Seat 3 leaves and seat 5 comes in, although seats 0 and 1 are alive too: the search
             // starts behind the empty seat, not at the front of the half.
             seat(r, 3, 20, kTeamA, 500);
             seat(r, 5, 21, kTeamA, 500);
             r.SetActiveFighter(0, 3);
         },
         3, 5, -150, kFacingRight, 2, true},
        {"then from the half's first seat (the local player)",
         [&](Room& r) {
             // Seat 9 behind it is empty, so the search wraps round to seat 0.
             seat(r, 8, 20, kTeamA, 500);
             r.SetActiveFighter(0, 8);
         },
         8, 0, -150, kFacingRight, 2, true},
        {"only living members of its own team",
         [&](Room& r) {
             // Seat 11 is down and seat 12 carries the other team's letter, which leaves 13. The
             // letter decides who belongs to the team, not the half of the room a seat lies in.
             Of(kRival2Row).hp = 0;
             seat(r, 12, 20, kTeamA, 500);
             seat(r, 13, 21, kTeamB, 500);
         },
         10, 13, rightOutside, kFacingLeft, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Room& r = g_Room;
        c.setup(r);
        const int team = c.leftSeat < kRoomTeamSeats ? 0 : 1;
        // Row -1 is how a seat reads once its player has left. It is set after c.setup, which may
        // first have made this seat the current fighter.
        r.players[c.leftSeat] = -1;
        // A value other than 60, so a restarted countdown can be told from one left alone. The 500
        // ms below stay under a second, so no ordinary tick changes it.
        r.tagSeconds = 12;
        clock.Advance(500);
        UpdateTeamMode(r);
        // The replacement is worked out locally: unlike a tag, it sends no request.
        EXPECT_TRUE(sent->Requests().empty());
        ASSERT_EQ(r.GetActiveFighter(team), c.enters);
        const User& u = Of(r.players[c.enters]);
        EXPECT_EQ(u.x, c.x);
        EXPECT_EQ(u.y, 390);
        EXPECT_EQ(u.facing, c.facing);
        EXPECT_EQ(u.jumpDrift, c.drift);
        EXPECT_EQ(u.actionState, kActJump);
        EXPECT_EQ(u.stateEntered, 1);
        EXPECT_EQ(u.jumping, 1);
        EXPECT_EQ(u.moveSpeed, 10);
        EXPECT_EQ(u.verticalImpulse, 7);
        EXPECT_EQ(u.verticalImpulseCounter, 0);
        EXPECT_EQ(u.motion, 2);
        EXPECT_EQ(u.visible, 0);
        EXPECT_EQ(u.respawnCounter, -50);
        EXPECT_EQ(r.enteringSeat[team], c.enters);
        EXPECT_EQ(r.enteringFlag[team], 1);
        // the local team restarts its countdown and sees the notice
        EXPECT_EQ(r.tagSeconds, c.localTeam ? 60 : 12);
        EXPECT_EQ(r.tagNotice, c.localTeam ? 1 : 0);
        // the next step finds the slot taken: nobody else comes in
        UpdateTeamMode(r);
        EXPECT_EQ(r.GetActiveFighter(team), c.enters);
        TearDown();
    }
}

// Seat 10 is empty and its one team mate is down. The empty seat stays the current fighter, and
// row 9 keeps the x of 300 it got in SetUp.
TEST_F(TeamModes, NobodyLeftToComeInChangesNothing) {
    g_Room.players[10] = -1;
    Of(kRival2Row).hp = 0;
    UpdateTeamMode(g_Room);
    EXPECT_EQ(g_Room.GetActiveFighter(1), 10);
    EXPECT_EQ(g_Room.enteringFlag[1], 0);
    EXPECT_EQ(Of(kRival2Row).x, 300);
}

// stateEntered alone tells whether the jump is over. Once it drops to 0, the update itself puts
// the fighter into the standing state and clears jumping along with the entering seat and flag.
TEST_F(TeamModes, AnEnteringFighterIsDoneOnceItLanded) {
    Room& r = g_Room;
    r.enteringSeat[1] = 11;
    r.enteringFlag[1] = 1;
    User& u = Of(kRival2Row);
    u.actionState = kActJump;
    u.stateEntered = 1;
    u.jumping = 1;
    UpdateTeamMode(r);
    EXPECT_EQ(r.enteringFlag[1], 1);
    EXPECT_EQ(u.actionState, kActJump);
    u.stateEntered = 0;  // landed
    UpdateTeamMode(r);
    EXPECT_EQ(r.enteringSeat[1], kNoFightOrder);
    EXPECT_EQ(r.enteringFlag[1], 0);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.jumping, 0);
}

// A jumping fighter is taken off by its distance to the edge it faces: less than 100 from the left
// edge when facing left, more than 700 from it when facing right. A standing fighter is taken off
// wherever it is.
TEST_F(TeamModes, ALeavingFighterGoesOffNearTheViewsEdgeOrStanding) {
    struct Case {
        uint8_t facing;
        int x;
        uint8_t state;
        bool off;
    };
    constexpr int kLeft = 200;  // the view's left edge
    // Both sides of each limit are tried: 99 goes and 100 stays, 701 goes and 700 stays. Facing
    // right at 50 stays, since the edge close by is not the one ahead.
    const Case cases[] = {
        {kFacingLeft, kLeft + 99, kActJump, true},   {kFacingLeft, kLeft + 100, kActJump, false},
        {kFacingLeft, kLeft + 800, kActStand, true}, {kFacingRight, kLeft + 701, kActJump, true},
        {kFacingRight, kLeft + 700, kActJump, false}, {kFacingRight, kLeft + 50, kActJump, false},
        {kFacingRight, kLeft + 300, kActStand, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << int(c.facing) << " x " << c.x << " state " << int(c.state));
        SetUp();
        Room& r = g_Room;
        // A view that does not start at 0 shows that the distance is measured from the view and
        // not from the map.
        g_RoomMap.origin_x = kLeft;
        r.leavingSeat[0] = 1;
        r.leavingFlag[0] = 1;
        // Seat 1 is not the current fighter, so this mark alone keeps it shown. IsShownInTeamMode
        // must turn false once the update clears it.
        r.onField[1] = 1;
        User& u = Of(kMateRow);
        u.facing = c.facing;
        u.x = static_cast<int16_t>(c.x);
        u.actionState = c.state;
        UpdateTeamMode(r);
        EXPECT_EQ(r.leavingFlag[0], c.off ? 0 : 1);
        EXPECT_EQ(r.leavingSeat[0], c.off ? kNoFightOrder : 1);
        EXPECT_EQ(r.onField[1], c.off ? 0 : 1);
        EXPECT_EQ(IsShownInTeamMode(r, 1), !c.off);
        TearDown();
    }
}

// The local player (row 5) on the bench: team A fights with seat 1.
struct BenchHeal : TeamModes {
    void SetUp() override {
        TeamModes::SetUp();
        // Must follow the base SetUp, which makes seat 0 the current fighter.
        g_Room.SetActiveFighter(0, 1);
    }
    // The copies of message 19 that one seat got.
    std::vector<SentPeerMessage> HpMessages(int row = kMateRow) const {
        // One heal sends a copy to each other seat, so counting a single receiver's copies counts
        // the heals.
        std::vector<SentPeerMessage> hp;
        for (const SentPeerMessage& m : sent->PeerMessages())
            if (m.opcode == 19 && m.userIndex == row) hp.push_back(m);
        return hp;
    }
};

TEST_F(BenchHeal, AddsAHundredEveryTenSecondsBelowFourThousand) {
    User& me = Of(kRow);
    me.hp = 1000;
    g_Room.benchHealTime = clock.now;
    // The advances add up: 9999 + 1 brings the first heal at 10000, then 5000 + 4999 + 1 the
    // second, then a full 10000 the third. Each heal starts the next interval.
    const struct {
        uint32_t advance;
        int hp;
    } steps[] = {{9999, 1000}, {1, 1100}, {5000, 1100}, {4999, 1100}, {1, 1200}, {10000, 1300}};
    for (const auto& step : steps) {
        clock.Advance(step.advance);
        UpdateTeamMode(g_Room);
        EXPECT_EQ(me.hp, step.hp) << clock.now;
    }
    EXPECT_EQ(HpMessages().size(), 3u);
}

TEST_F(BenchHeal, SendsTheHpToTheTeamWithKindZero) {
    User& me = Of(kRow);
    me.hp = 0x0400;
    // Twice the interval passes, yet one step adds 100 once: 0x0400 + 100 = 0x0464, sent low byte
    // first as 0x64, 0x04, 0, 0.
    clock.Advance(20000);
    UpdateTeamMode(g_Room);
    EXPECT_EQ(me.hp, 0x0464);
    // every other seat gets one copy: i16 receiver, u8 kind, i16 sender row, u32 HP
    EXPECT_EQ(sent->PeerMessages().size(), 3u);
    for (const int row : {kMateRow, kRivalRow, kRival2Row}) {
        const auto hp = HpMessages(row);
        ASSERT_EQ(hp.size(), 1u) << row;
        const std::vector<uint8_t> body = {uint8_t(row), 0, 0, kRow, 0, 0x64, 0x04, 0, 0};
        EXPECT_EQ(hp[0].body, body);
    }
}

TEST_F(BenchHeal, HealsOnlyABenchedLivingPlayerBelowFourThousand) {
    struct Case {
        const char* name;
        int hp;
        bool current;
        int after;
        bool stamps;
    };
    // Two kinds of refusal are told apart. At 4000 or more, or on the field, the timer is not
    // touched. A fighter who is down or already at his maximum still uses up the interval, and the
    // one at his maximum sends his unchanged HP as well.
    const Case cases[] = {
        {"at 4000", 4000, false, 4000, false},
        {"above 4000", 4100, false, 4100, false},
        {"down: the time is taken, no HP", 0, false, 0, true},
        {"at the fighter's maximum: stays there", 1559, false, 1559, true},
        {"on the field", 1000, true, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.current) g_Room.SetActiveFighter(0, 0);
        User& me = Of(kRow);
        me.hp = c.hp;
        clock.Advance(20000);
        UpdateTeamMode(g_Room);
        EXPECT_EQ(me.hp, c.after);
        // A refused heal leaves the 0 that the room reset put there.
        EXPECT_EQ(g_Room.benchHealTime, c.stamps ? clock.now : 0u);
        EXPECT_EQ(HpMessages().size(), c.stamps && c.hp > 0 ? 1u : 0u);
        TearDown();
    }
}

TEST_F(TeamModes, TheCameraFollowsTheLocalFighterElseItsTeamsFighter) {
    struct Case {
        const char* name;
        int current;
        uint8_t visible;
        int viewX, viewY;
    };
    // local row at (1000, 700), the team mate at (1400, 800); the view starts at (64, 64)
    const Case cases[] = {
        {"the local fighter", 0, 1, 600, 400},
        {"the local fighter still unhittable keeps the view", 0, 0, 64, 64},
        {"on the bench: the team's fighter", 1, 1, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_RoomMap.SetCamera(64, 64);
        g_Room.SetActiveFighter(0, c.current);
        Of(kRow).x = 1000;
        Of(kRow).y = 700;
        Of(kRow).visible = c.visible;
        Of(kMateRow).x = 1400;
        Of(kMateRow).y = 800;
        TeamModeCamera(g_Room);
        EXPECT_EQ(g_RoomMap.view_x, c.viewX);
        EXPECT_EQ(g_RoomMap.view_y, c.viewY);
        TearDown();
    }
}

TEST(TeamModeRoom, TheFieldShowsTheCurrentFightersAndThoseStillOnIt) {
    ResetRoomState();
    Room& r = g_Room;
    r.SetActiveFighter(0, 2);
    r.SetActiveFighter(1, 14);
    r.onField[5] = 1;
    for (int seat : {2, 14, 5}) EXPECT_TRUE(IsShownInTeamMode(r, seat)) << seat;
    // Besides seats that are neither current nor marked, this asks for -1, 20 and 255, which are
    // no seats and must give false.
    for (int seat : {0, 3, 10, 19, -1, 20, 255}) EXPECT_FALSE(IsShownInTeamMode(r, seat)) << seat;
    EXPECT_TRUE(IsCurrentFighter(r, 14));
    EXPECT_FALSE(IsCurrentFighter(r, 5));
    // Both arguments count: 3 and 5 pass together with 5, while 6 with 5 and 4 with 4 do not.
    EXPECT_TRUE(IsOneAtATimeRoom(3, 5));
    EXPECT_TRUE(IsOneAtATimeRoom(5, 5));
    EXPECT_FALSE(IsOneAtATimeRoom(6, 5));
    EXPECT_FALSE(IsOneAtATimeRoom(4, 4));
    ResetRoomState();
}

}  // namespace
