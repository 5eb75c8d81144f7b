// The castle gates, the jewel and the host's countdowns on a small room:
// seat 0 the local player (row 5, team 'A', the host), seat 1 its mate
// (row 7), seat 10 the rival (row 12, team 'B'), with a manual clock and the
// front doors recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "fight/GateJewelModes.h"
#include "support/SendRecorder.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

// User rows and room seats are numbered apart: messages to peers name rows, while the countdown's
// report to the server names a seat.
constexpr int kLocal = 5, kMate = 7, kRival = 12;
constexpr int kLocalSeat = 0, kMateSeat = 1, kRivalSeat = 10;
constexpr uint16_t kGateMessage = 18, kHolderMessage = 22, kCountdownMessage = 23;
// Aim stores the collision box under this motion, and GateHits sets the local row to the same one;
// the two must agree for the box to count.
constexpr int kAttackMotion = 3;

using Bytes = std::vector<uint8_t>;

// The saved globals are taken once, when the fixture is built. A case may therefore call TearDown
// and SetUp again for every table entry without saving its own test values over the real ones.
struct GateJewel : ::testing::Test {
    ManualClock clock;
    std::unique_ptr<SendRecorder> sends;  // fresh for each case
    Game game;
    Game* const savedGame = g_pGame;
    const int savedState = GAME_SUN;
    const int16_t savedLocal = g_localUserIndex;

    void SetUp() override {
        sends = std::make_unique<SendRecorder>();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ResetRoomState();
        ResetRoomLobbyShared();
        g_Room.ResetSlots();
        Seat(kLocalSeat, kLocal, kTeamA);
        Seat(kMateSeat, kMate, kTeamA);
        Seat(kRivalSeat, kRival, kTeamB);
        g_OwnSlot = g_HostSlot = kLocalSeat;
        g_localUserIndex = kLocal;
        g_pGame = &game;
        // The clock is not set back between table entries, so the countdown's start is taken anew
        // here; the first tick is then a full 1000 ms away.
        game.gemGameTime[0] = game.gemGameTime[1] = clock.now;
        SetGameServerLoggedIn(true);
        GAME_SUN = kStateMatch;
        g_RoomMap.Reset();
        g_RoomMap.SetSize(kMapMinWidth, kMapMinHeight);
        // Clears the whole grid, so the only ground is what a case lays with Floor.
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_RoomMap.SetAttributeAt(c, r, 0);
    }
    void TearDown() override {
        ResetRoomState();
        ResetRoomLobbyShared();
        SetGameServerLoggedIn(false);
        g_RoomMap.Reset();
        g_pGame = savedGame;
        GAME_SUN = savedState;
        g_localUserIndex = savedLocal;
        // Dropped here so that the next SetUp does not build its new recorder while the old one is
        // still alive.
        sends.reset();
    }

    // SetUp replaces the user array, so in a loop that calls SetUp a reference must be taken after
    // that call.
    static User& Row(int row) { return *FighterRow(row); }
    // Puts a row in a seat in both player lists and gives it a body 20 wide and 80 tall. It stands
    // at x 2000, between the two gates and far from the jewel, so a row that a case does not move
    // touches nothing.
    static void Seat(int seat, int row, uint8_t team) {
        g_Room.players[seat] = static_cast<int16_t>(row);
        g_Room.confirmedPlayers[seat] = static_cast<int16_t>(row);
        g_Room.teams[seat] = team;
        User& u = Row(row);
        u.present = 1;
        u.visible = 1;
        u.x = 2000;
        u.y = 300;
        u.bodyWidth = 20;
        u.bodyHeight = 80;
    }
    // A floor across the map whose top is row * 32.
    static void Floor(int row) {
        // The attribute grid starts two rows above y 0: Floor(15) marks grid row 17, whose top is
        // at 480.
        for (int c = 0; c < kMapGridSize; ++c) g_RoomMap.SetAttributeAt(c, row + 2, 1);
    }
    // Keeps the sending order, on which ExpectToOthers relies.
    std::vector<SentPeerMessage> Sent(uint16_t opcode) const {
        std::vector<SentPeerMessage> out;
        for (const SentPeerMessage& m : sends->PeerMessages())
            if (m.opcode == opcode) out.push_back(m);
        return out;
    }
    // Requests go to the server, apart from the peer messages that Sent returns.
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sends->Requests()) out.push_back(r.body);
        return out;
    }
    // Each message went directly to the mate and the rival, never the local row.
    static void ExpectToOthers(const std::vector<SentPeerMessage>& sent, const std::vector<Bytes>& bodies) {
        // Ends the helper on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(sent.size(), bodies.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            // An announcement goes out in seat order, so even entries are the mate's and odd ones
            // the rival's, also when several announcements follow each other.
            EXPECT_EQ(sent[i].userIndex, i % 2 == 0 ? kMate : kRival) << i;
            EXPECT_TRUE(sent[i].direct) << i;
            EXPECT_EQ(sent[i].body, bodies[i]) << i;
        }
    }
};

// --- gates

struct GateHits : GateJewel {
    void SetUp() override {
        GateJewel::SetUp();
        PlaceGatekeepersAtStart();
        User& me = Row(kLocal);
        me.motion = kAttackMotion;
        me.attackPower = 259;  // a tenth is 25
        // A box from -50 to 0 then spans 750 to 800, within the gate's height of 704 to 864.
        me.y = 800;
    }
    // Box edges are relative to the row's x and feet, and are mirrored when it faces left.
    // Clearing first leaves the given box as the only one that can touch a gate. The team decides
    // which gate is the enemy's.
    void Aim(uint8_t team, int x, uint8_t facing, const CollisionBox& box) {
        g_Room.teams[kLocalSeat] = team;
        User& me = Row(kLocal);
        me.x = static_cast<int16_t>(x);
        me.facing = facing;
        me.bodyCollision.Clear();
        me.bodyCollision.SetBox(kAttackMotion, box);
    }
};

// Three steps of contact only raise the count to 3; the fourth finds it above two, hits and sets
// it back to 0. So 4 steps give one hit, 8 give two and 12 give three.
TEST_F(GateHits, TheEnemyGateTakesATenthOfTheAttackPowerOnceTheContactCountWasAboveTwo) {
    struct Case {
        const char* name;
        uint8_t team;
        int x;
        uint8_t facing;
        CollisionBox box;  // slot, left, top, right, bottom, kind
        int steps;
        int gate;  // the gate that takes the hits
        int hits;
    };
    // Edges that only meet do not count. Facing right from 2500, a right edge of 61 reaches 2561,
    // one pixel into gate 1, while 60 stops at its edge, 2560. Facing left, a right edge of 30
    // reaches down to 570 from x 600, inside gate 0, but only to 576 from 606.
    const Case cases[] = {
        // gate 1 spans 2560..2720 and 704..864
        {"three steps of contact", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1}, 3, 1, 0},
        {"the fourth step hits", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1}, 4, 1, 1},
        {"then every fourth", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1}, 12, 1, 3},
        {"kind 9 is an attack", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 9}, 4, 1, 1},
        {"kind 10 is none", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 10}, 12, 1, 0},
        {"the body box counts nothing", kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 0}, 12, 1, 0},
        {"touching the gate's left edge", kTeamA, 2500, kFacingRight, {0, 0, -50, 60, 0, 1}, 12, 1, 0},
        {"touching the gate's top", kTeamA, 2500, kFacingRight, {0, 0, -150, 61, -96, 1}, 12, 1, 0},
        // team 'B' hits gate 0 (416..576), mirrored when facing left
        {"team B facing left", kTeamB, 600, kFacingLeft, {0, 0, -50, 30, 0, 1}, 8, 0, 2},
        {"team B out of reach", kTeamB, 606, kFacingLeft, {0, 0, -50, 30, 0, 1}, 8, 0, 0},
        {"team A leaves its own gate alone", kTeamA, 600, kFacingLeft, {0, 0, -50, 30, 0, 1}, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp, so each entry first undoes the previous state and
        // then starts from full gates and an empty recorder.
        TearDown();
        SetUp();
        Aim(c.team, c.x, c.facing, c.box);
        for (int i = 0; i < c.steps; ++i) HitTestGatekeepers(g_Room);
        // Twelve steps make three hits, 75 HP off.
        EXPECT_EQ(g_Gatekeepers[c.gate].hp, kGatekeeperFullHp - 25 * c.hits);
        EXPECT_EQ(g_Gatekeepers[1 - c.gate].hp, kGatekeeperFullHp);
        // One message to the mate and one to the rival for every hit.
        EXPECT_EQ(Sent(kGateMessage).size(), 2u * c.hits);
        // Nothing here steps the shake, so after a hit it still stands at its full length.
        EXPECT_EQ(g_Gatekeepers[c.gate].shake, c.hits ? kGatekeeperShakeSteps : 0);
    }
}

TEST_F(GateHits, AHitTellsEveryOtherSeatTheGateNumberAndHp) {
    Aim(kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1});
    // Four steps make exactly one hit. The number sent is the gate's index plus one.
    for (int i = 0; i < 4; ++i) HitTestGatekeepers(g_Room);
    EXPECT_EQ(g_Gatekeepers[1].hitGate, 0);
    // target u16, gate number u8 (2 = team 'B''s), HP 29975 = 0x7517
    ExpectToOthers(Sent(kGateMessage), {{kMate, 0, 2, 0x17, 0x75}, {kRival, 0, 2, 0x17, 0x75}});
}

// A tenth of 100 takes 5 HP to -5. From -32760, 100 less would be -32860, beyond 16 bits, so HP
// stops at -32768 and stays there on the next hit.
TEST_F(GateHits, AFallenGateIsStillHitAndItsHpNeverWrapsRound) {
    Aim(kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1});
    struct Case {
        int16_t hp;
        int32_t power;
        int16_t after;
    };
    for (const Case& c : {Case{5, 100, -5}, Case{-32760, 1000, -32768}, Case{-32768, 300, -32768}}) {
        SCOPED_TRACE(c.hp);
        g_Gatekeepers[1].hp = c.hp;
        // A count already above two makes the single call below a hit.
        g_Gatekeepers[1].hitGate = 3;
        Row(kLocal).attackPower = c.power;
        HitTestGatekeepers(g_Room);
        EXPECT_EQ(g_Gatekeepers[1].hp, c.after);
    }
    // The recorder is not renewed between the three entries: three hits, two messages each.
    EXPECT_EQ(Sent(kGateMessage).size(), 6u);
}

// The alive flag, not HP, makes a gate solid to attacks. Without it even the contact count stays
// at 0, so no hit is stored up for later.
TEST_F(GateHits, AGateWithoutItsFlagIsNotHit) {
    Aim(kTeamA, 2500, kFacingRight, {0, 0, -50, 61, 0, 1});
    g_Gatekeepers[1].alive = 0;
    for (int i = 0; i < 8; ++i) HitTestGatekeepers(g_Room);
    EXPECT_EQ(g_Gatekeepers[1].hp, kGatekeeperFullHp);
    EXPECT_EQ(g_Gatekeepers[1].hitGate, 0);
    EXPECT_TRUE(Sent(kGateMessage).empty());
}

// Team A is held at gate 1's left edge, 2560, and team B at gate 0's right edge, 576. One HP is
// enough to hold a row; at 0 or below the way is open. A team's own gate never moves it.
TEST_F(GateJewel, AStandingGateKeepsTheOtherTeamOnItsSide) {
    PlaceGatekeepersAtStart();
    struct Case {
        const char* name;
        int row;
        int gate;
        int16_t hp;
        int16_t x;
        int16_t expected;
    };
    const Case cases[] = {
        {"team A right of gate 1", kMate, 1, 1, 2600, 2560},
        {"team A at gate 1's edge", kMate, 1, 30000, 2560, 2560},
        {"team A past a fallen gate 1", kMate, 1, 0, 2600, 2600},
        {"team A past a gate 1 below 0", kLocal, 1, -40, 2600, 2600},
        {"team A near its own gate", kMate, 0, 30000, 500, 500},
        {"team B left of gate 0", kRival, 0, 30000, 500, 576},
        {"team B past a fallen gate 0", kRival, 0, 0, 500, 500},
        {"team B near its own gate", kRival, 1, 30000, 2600, 2600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceGatekeepersAtStart();
        g_Gatekeepers[c.gate].hp = c.hp;
        Row(c.row).x = c.x;
        KeepGatePassage(g_Room);
        EXPECT_EQ(Row(c.row).x, c.expected);
        // This loop does not run SetUp again, so the row is put back between the gates by hand.
        Row(c.row).x = 2000;
    }
}

// Each step swaps between 416 and 418. Ten is even, so the last one ends at the gate's own x, and
// the eleventh changes nothing.
TEST_F(GateJewel, AHitGateShakesTwoPixelsEachWayForTenSteps) {
    PlaceGatekeepersAtStart();
    g_Gatekeepers[0].shake = kGatekeeperShakeSteps;
    std::vector<int> xs;
    for (int i = 0; i < 11; ++i) {
        StepGatekeeperShake();
        xs.push_back(g_Gatekeepers[0].x);
    }
    EXPECT_EQ(xs, (std::vector<int>{418, 416, 418, 416, 418, 416, 418, 416, 418, 416, 416}));
    EXPECT_EQ(g_Gatekeepers[0].shake, 0);
    EXPECT_EQ(g_Gatekeepers[1].x, 2560);
}

// --- the jewel

struct Jewel : GateJewel {
    void SetUp() override {
        GateJewel::SetUp();
        PlaceGemAtStart();  // (395, 142)
    }
};

// The rival's body is 20 wide, so 42 pixels between the centres overlap by one and 43 only touch.
// With its feet at 200 the body covers 120 to 200 and crosses the jewel's 72 to 142. Feet at 72,
// or at 222 with the head at 142, only meet an edge, which is no touch.
TEST_F(Jewel, AMemberTouchingTheJewelBecomesItsHolderOnTheHost) {
    struct Case {
        const char* name;
        uint8_t visible;  // the spawn protection is over
        int8_t reaction;
        int dx, y;  // the rival's x from the jewel's and its feet
        bool host;
        int16_t gemVisible;
        int16_t holder;
    };
    const Case cases[] = {
        {"in reach", 1, 0, 0, 200, true, 1, kRival},
        {"reaction 1", 1, 1, 0, 200, true, 1, kRival},
        {"knocked back", 1, 2, 0, 200, true, 1, -1},
        {"under spawn protection", 0, 0, 0, 200, true, 1, -1},
        {"one pixel into its right edge", 1, 0, 42, 200, true, 1, kRival},
        {"touching its right edge", 1, 0, 43, 200, true, 1, -1},
        {"touching its left edge", 1, 0, -43, 200, true, 1, -1},
        {"feet level with its top", 1, 0, 0, 72, true, 1, -1},
        {"head level with its foot", 1, 0, 0, 222, true, 1, -1},
        {"not the host", 1, 0, 0, 200, false, 1, -1},
        {"the jewel hidden", 1, 0, 0, 200, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        User& rival = Row(kRival);
        rival.visible = c.visible;
        rival.hitReaction = c.reaction;
        rival.x = static_cast<int16_t>(g_Gem.x + c.dx);
        rival.y = static_cast<int16_t>(c.y);
        // Giving the host's seat to the rival makes the local player a plain member, which neither
        // picks a holder nor sends one.
        g_HostSlot = c.host ? kLocalSeat : kRivalSeat;
        g_Gem.visible = c.gemVisible;
        CheckGemPickUp(g_Room);
        EXPECT_EQ(g_GemHolder, c.holder);
        if (c.holder == -1) {
            // After the two target bytes comes the holder's row, 12, low byte first; it is not the
            // seat.
            EXPECT_TRUE(Sent(kHolderMessage).empty());
        }
        else ExpectToOthers(Sent(kHolderMessage), {{kMate, 0, kRival, 0}, {kRival, 0, kRival, 0}});
    }
}

// All three touch the jewel. Seats are tried in order, so once seat 0 is ruled out the mate in
// seat 1 comes before the rival in seat 10.
TEST_F(Jewel, TheFirstSeatThatMayTakeItGetsIt) {
    for (int row : {kLocal, kMate, kRival}) {
        Row(row).x = g_Gem.x;
        Row(row).y = 200;
    }
    Row(kLocal).visible = 0;  // still protected
    CheckGemPickUp(g_Room);
    EXPECT_EQ(g_GemHolder, kMate);
    EXPECT_EQ(Sent(kHolderMessage).size(), 2u);
}

// Reactions 0 and 1 keep the jewel, 2 and above lose it. Only the host decides this; on a member
// the holder stays as it was.
TEST_F(Jewel, AHolderKnockedBackDropsItAndTheJewelIsThrownUp) {
    struct Case {
        int8_t reaction;
        bool host;
        bool drops;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, true}, Case{4, true, true},
                          Case{4, false, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.reaction) << (c.host ? " host" : " member"));
        TearDown();
        SetUp();
        g_GemHolder = kRival;
        g_Gem.motion = 0;
        // Not zero beforehand, so the check below shows that the throw restarts the counter.
        g_Gem.stepCounter = 2;
        Row(kRival).hitReaction = c.reaction;
        g_HostSlot = c.host ? kLocalSeat : kRivalSeat;
        CheckGemPickUp(g_Room);
        EXPECT_EQ(g_GemHolder, c.drops ? -1 : kRival);
        if (!c.drops) {
            EXPECT_TRUE(Sent(kHolderMessage).empty());
            continue;
        }
        EXPECT_EQ(g_Gem.motion, kGemThrownUp);
        EXPECT_EQ(g_Gem.speed, kGemThrowSpeed);
        EXPECT_EQ(g_Gem.stepCounter, 0);
        // Nobody is sent as -1, the bytes 0xFF 0xFF.
        ExpectToOthers(Sent(kHolderMessage), {{kMate, 0, 0xFF, 0xFF}, {kRival, 0, 0xFF, 0xFF}});
    }
}

// The holder's row no longer has a seat to report. Even at zero seconds no request goes out, the
// reported flag stays 0 and the holder is left unchanged.
TEST_F(Jewel, AHolderWhoLeftTheRoomBreaksNothing) {
    g_GemHolder = kRival;
    g_Room.RemovePlayer(kRival);
    g_ModeCountdown = 0;
    for (int i = 0; i < 3; ++i) {
        CheckGemPickUp(g_Room);
        UpdateGemGame(g_Room);
    }
    EXPECT_EQ(g_GemHolder, kRival);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(g_CountdownReported, 0);
}

// Rows 0 to 399 are sent, as is -1 for nobody, which the drop case shows. 399 is 0x018F, low byte
// first.
TEST_F(Jewel, OnlyHoldersInThePeerRangeAreSent) {
    for (int holder : {-2, 400, 32767}) SendUdpGemHolder(holder);
    EXPECT_TRUE(Sent(kHolderMessage).empty());
    SendUdpGemHolder(399);
    ExpectToOthers(Sent(kHolderMessage), {{kMate, 0, 0x8F, 0x01}, {kRival, 0, 0x8F, 0x01}});
}

// Steps the jewel until it rests again (at least once); the highest point and
// the fastest fall on the way.
struct Flight {
    // Starts at the largest value, so the first step's y replaces it. A smaller y is higher up.
    int16_t top = 32767;
    int16_t fastestFall = 0;
    int steps = 0;
};
// A jewel dropped in the air starts with motion 0, which also means at rest, so the loop must step
// once before it tests. The limit of 1000 ends the loop if the jewel never lands.
Flight FlyUntilRest() {
    Flight f;
    do {
        UpdateGemGame(g_Room);
        f.top = std::min(f.top, g_Gem.y);
        // Only steps that end in motion 22 count, which leaves the speed of a throw out; the
        // thrown-up case expects 0.
        if (g_Gem.motion == 22) f.fastestFall = std::max(f.fastestFall, g_Gem.speed);
        ++f.steps;
    } while (g_Gem.motion != 0 && f.steps < 1000);
    return f;
}

TEST_F(Jewel, TheJewelFallsAndLandsOnTheTopOfACell) {
    struct Case {
        const char* name;
        int16_t y;
        int16_t motion;
        int floorRow;
        int16_t restY;
        int16_t top;
        int16_t fastestFall;
    };
    // From 100, four steps each at 1, 3 and so on up to 17 cover 324 pixels, to 424; the next, at
    // 19, meets the floor and the jewel rests at 429. A throw climbs three steps each at 8 down to
    // 1, 3 * 36 = 108 pixels, to 321. Floor row 40 has its top at 1280, so the jewel rests at
    // 1229, again 51 above it.
    const Case cases[] = {
        // falling 1, 1, 1, 1, 3, 3, 3, 3, 5, ... until y + 50 meets the floor's top 480
        {"dropped above a floor", 100, 0, 15, 429, 100, 19},
        {"a long fall is held at 20", 10, 0, 40, 1229, 10, 20},
        // thrown up: 8 for three steps, then 7, ... 0, then falling back
        {"thrown up from the floor", 429, kGemThrownUp, 15, 429, 429 - 3 * 36, 0},
        {"above the map's top it is taken back to 10", -40, 0, 1, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Floor(c.floorRow);
        g_HostSlot = kRivalSeat;  // no countdown in the way
        g_Gem.y = c.y;
        g_Gem.motion = c.motion;
        g_Gem.speed = c.motion == kGemThrownUp ? kGemThrowSpeed : 0;
        const Flight f = FlyUntilRest();
        EXPECT_EQ(g_Gem.y, c.restY);
        EXPECT_EQ(g_Gem.motion, 0);
        EXPECT_EQ(g_Gem.speed, 0);
        EXPECT_EQ(f.top, c.top);
        EXPECT_EQ(f.fastestFall, c.fastestFall);
        EXPECT_EQ(g_Gem.x, 395);
    }
}

// At 429 the point 50 below is 479, just above the floor's top at 480. A step must find that
// ground again without moving the jewel.
TEST_F(Jewel, ARestingJewelStaysOnItsCell) {
    Floor(15);
    g_HostSlot = kRivalSeat;
    g_Gem.y = 429;
    for (int i = 0; i < 10; ++i) {
        UpdateGemGame(g_Room);
        EXPECT_EQ(g_Gem.y, 429) << i;
    }
}

// --- countdowns

using CountdownStep = std::function<void()>;
// Both modes count down the same g_ModeCountdown. Wrapping them in one signature lets a single
// table drive either.
const CountdownStep kJewelStep = [] { UpdateGemGame(g_Room); };
const CountdownStep kRaceStep = [] { UpdateRaceCountdown(g_Room); };

// After the tick at 1000 ms, 500 and 499 add up to only 999, and the last 1 ms brings the second
// tick: 178. A step of 5000 ms still takes off just one second.
TEST_F(GateJewel, TheHostsCountdownTicksOncePerSecondAndTellsTheOthers) {
    struct Case {
        const char* name;
        const CountdownStep* step;
        bool host;
        std::vector<uint32_t> advances;  // ms before each step
        int16_t left;
    };
    const Case cases[] = {
        {"jewel: 999 ms", &kJewelStep, true, {999}, 180},
        {"jewel: 1000 ms", &kJewelStep, true, {1000}, 179},
        {"jewel: a second from the last tick", &kJewelStep, true, {1000, 500, 499, 1}, 178},
        {"jewel: only once in a long step", &kJewelStep, true, {5000}, 179},
        {"jewel: not on a member", &kJewelStep, false, {1000, 1000}, 180},
        {"race: 1000 ms", &kRaceStep, true, {1000, 1000}, 178},
        {"race: not on a member", &kRaceStep, false, {1000}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Floor(15);
        // Already resting on the floor, so the jewel's own movement plays no part in its
        // countdown.
        g_Gem.y = 429;
        g_ModeCountdown = 180;
        g_HostSlot = c.host ? kLocalSeat : kRivalSeat;
        for (uint32_t ms : c.advances) {
            clock.Advance(ms);
            (*c.step)();
        }
        EXPECT_EQ(g_ModeCountdown, c.left);
        // Two messages per tick, so 178 seconds left means four. The server hears nothing before
        // zero.
        EXPECT_EQ(Sent(kCountdownMessage).size(), 2u * (180 - c.left));
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(GateJewel, ACountdownTickSendsTheSecondsLeft) {
    g_ModeCountdown = 180;
    clock.Advance(1000);
    UpdateRaceCountdown(g_Room);
    // target u16, seconds left 179 = 0xB3
    ExpectToOthers(Sent(kCountdownMessage), {{kMate, 0, 0xB3, 0}, {kRival, 0, 0xB3, 0}});
    // A tick moves both stamps to the present, and the next second is measured from there.
    EXPECT_EQ(game.gemGameTime[0], clock.now);
    EXPECT_EQ(game.gemGameTime[1], clock.now);
}

// The report names the seat, not the row: the rival in row 12 is sent as 10. With no holder there
// is nothing to report, so the flag stays 0 and the match state goes on.
TEST_F(Jewel, AtZeroTheHostReportsTheHoldersSeatOnce) {
    struct Case {
        const char* name;
        int16_t holder;
        bool host;
        Bytes report;  // empty: nothing sent
    };
    const Case cases[] = {
        {"the rival holds it", kRival, true, {16, 1, kRivalSeat, 0}},
        {"the mate holds it", kMate, true, {16, 1, kMateSeat, 0}},
        {"nobody holds it", -1, true, {}},
        {"a member does not report", kRival, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Floor(15);
        g_Gem.y = 429;
        g_GemHolder = c.holder;
        g_ModeCountdown = 1;
        g_HostSlot = c.host ? kLocalSeat : kRivalSeat;
        // The first second brings the count from 1 to 0 and sends the report; the other two show
        // that it is not sent again.
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1000);
            UpdateGemGame(g_Room);
        }
        if (c.report.empty()) {
            EXPECT_TRUE(Requests().empty());
            EXPECT_EQ(g_CountdownReported, 0);
            EXPECT_EQ(GAME_SUN, kStateMatch);
            continue;
        }
        EXPECT_EQ(Requests(), std::vector<Bytes>{c.report});
        EXPECT_EQ(g_CountdownReported, 1);
        EXPECT_EQ(GAME_SUN, kStateFade);  // waiting for the server's answer
        EXPECT_EQ(g_ModeCountdown, 0);
    }
}

// The highest seat from 0 to 5 whose row has y below 2000 is reported: 1999 is still on the
// course, 2000 is not. With seats 0 and 3 left the answer is 3. Unlike the jewel, the race sends a
// report even when nobody is left, and it then names seat 0.
TEST_F(GateJewel, AtZeroTheRaceReportsTheLastOfTheFirstSixSeatsStillOnTheCourse) {
    constexpr int kEmpty = -1;
    struct Case {
        const char* name;
        int ys[7];  // seats 0..6; kEmpty: nobody there
        int seat;
    };
    const Case cases[] = {
        {"all on the course", {100, 100, 100, 100, 100, 100, kEmpty}, 5},
        {"seat 5 at 2000", {100, 100, 100, 100, 100, 2000, kEmpty}, 4},
        {"seats 3 to 5 empty", {100, 1999, 100, kEmpty, kEmpty, kEmpty, kEmpty}, 2},
        {"a gap in the middle", {100, 2500, 2500, 100, 2500, kEmpty, kEmpty}, 3},
        {"nobody on the course", {2500, 2500, 2500, 2500, 2500, 2500, kEmpty}, 0},
        {"seat 6 does not count", {2500, 2500, 2500, 2500, 2500, 2500, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int s = 0; s < 7; ++s) {
            // Takes out the players SetUp had seated, so an empty entry really is empty.
            g_Room.players[s] = -1;
            if (c.ys[s] == kEmpty) continue;
            // The local row gives up seat 0 here, yet the local player remains the host, because
            // that goes by g_OwnSlot and g_HostSlot.
            Seat(s, 20 + s, kTeamA);
            Row(20 + s).y = static_cast<int16_t>(c.ys[s]);
        }
        g_ModeCountdown = 1;
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1000);
            UpdateRaceCountdown(g_Room);
        }
        // Comparing the whole list also proves that the two extra seconds send no second report.
        EXPECT_EQ(Requests(), std::vector<Bytes>{Bytes({16, 1, static_cast<uint8_t>(c.seat), 0})});
        EXPECT_EQ(g_CountdownReported, 1);
    }
}

}  // namespace
