#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "fight/AttackInput.h"
#include "fight/FightRow.h"
#include "fight/FightSeams.h"
#include "fight/Projectiles.h"
#include "fight/SkillActionMessage.h"
#include "fight/KeyChords.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "support/SendRecorder.h"
#include "player/UserStats.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"

namespace {

std::vector<std::string> g_chatLines;

struct AttackInput : FightRowFixture {
    ZoneTable zones;
    Game game;
    Game* savedGame = g_pGame;
    const int savedScheme = g_KeyScheme;

    SeamOverrides seams;
    void SetUp() override {
        FightRowFixture::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n*ZONE_INFO\n{\n*INDEX 23\n}\n");
        LendZoneTable(&zones);
        BuildAsciiMap(kFloor);
        g_pGame = &game;
        g_localUserIndex = kRow;
        g_chatLines.clear();
        seams.Put(g_FightSeams.ShowFighterChatLine, [](std::string_view text) { g_chatLines.emplace_back(text); });
        ResetSkillRefusalNotice();
    }
    // The key chords are read (scheme 1) in an active window.
    static void UseChordKeys() {
        g_KeyScheme = 1;
        g_AppActive = 1;
    }
    // No chord half made, and the row standing with no action.
    User& StandingWithoutChord() {
        ResetChordState();
        User& u = Row();
        u.actionState = kActStand;
        u.actionId = 255;
        return u;
    }
    void TearDown() override {
        g_KeyScheme = savedScheme;
        g_pGame = savedGame;
        LendZoneTable(nullptr);
        FightRowFixture::TearDown();
    }
};

TEST_F(AttackInput, SpecialPaysByPlaceOrBecomesAPunch) {
    const int maxKi = Row().GetMaxKi();
    ASSERT_LT(maxKi, 200);
    struct Case {
        const char* name;
        int gameState;
        int zone;
        int type;
        int ki;
        int action;  // started
        int kiAfter;
    } cases[] = {
        {"field, 119: punch, KI kept", kStateZone, 2, 0, 119, 0, 119},
        {"field, 120: special", kStateZone, 2, 0, 120, 13, 0},
        {"field, base type full", kStateZone, 2, 0, maxKi, 13, maxKi - 120},
        {"field, upgraded full below 200: all KI once", kStateZone, 2, 12, maxKi, 14, 0},
        {"field, upgraded 130: plain special", kStateZone, 2, 12, 130, 13, 10},
        {"room, upgraded full", kStateMatch, 2, 12, maxKi, 14, 0},
        {"room, base full pays half", kStateMatch, 2, 0, maxKi, 13, maxKi - maxKi / 2},
        {"room, half", kStateMatch, 2, 12, maxKi / 2, 13, 0},
        {"room, below half: punch", kStateMatch, 2, 12, maxKi / 2 - 1, 0, maxKi / 2 - 1},
        {"zone 23, half", kStateZone, 23, 12, maxKi, 13, maxKi - maxKi / 2},
        {"zone 23, below half: punch", kStateZone, 23, 0, maxKi / 2 - 1, 0, maxKi / 2 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User& u = Row();
        u.ResetAction();
        u.actionState = 0;
        u.actionId = 255;
        u.zone = static_cast<int16_t>(c.zone);
        u.characterType = static_cast<int8_t>(c.type);
        GAME_SUN = c.gameState;
        game.SetKi(c.ki);
        UseSkill(kActionSpecial);
        EXPECT_EQ(u.actionState, kActAction);
        EXPECT_EQ(u.actionId, c.action);
        EXPECT_EQ(game.GetKi(), c.kiAfter);
        EXPECT_EQ(u.stateEntered, c.action == kActionPunch ? 0 : 1);  // the punch fallback does not block input
    }
}

TEST_F(AttackInput, SuperSpecialIsPaidOnce) {
    User& u = Row();
    u.baseKi = 400;  // maxKi 551: KI enough to pay 200 twice
    u.characterType = 12;
    game.SetKi(u.GetMaxKi());
    UseSkill(kActionSpecial);
    EXPECT_EQ(u.actionId, kActionSuperSpecial);
    EXPECT_EQ(game.GetKi(), u.GetMaxKi() - 200);
}

TEST_F(AttackInput, CommandMovesGainKiAndTellThePeers) {
    SendRecorder sent;
    ZoneUserList(kZone)->AddUser("peer", "peer", 7);
    User& u = Row();
    u.x = 100;
    u.y = kStandY;
    u.running = 1;
    game.SetKi(0);
    clock.Advance(1234);
    UseSkill(kActionCommandZX);
    EXPECT_EQ(game.GetKi(), 10);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.actionId, kActionCommandZX);
    EXPECT_EQ(u.running, 0);
    EXPECT_EQ(u.hitStopDuration, 120);
    EXPECT_EQ(game.lastActionTime, clock.now);
    ExpectOneSkillAction(sent, 8);

    UseSkill(kActionKick);  // a plain kick gains nothing
    EXPECT_EQ(game.GetKi(), 10);

    GAME_SUN = kStateMatch;
    UseSkill(kActionCommandCV);
    EXPECT_EQ(game.GetKi(), 10 + u.GetMaxKi() / 14);

    GAME_SUN = kStateZone;
    u.characterType = 10;  // Sarb in beast form with the form timer running
    u.beastForm = 1;
    u.SetFormTimer(100);
    const int before = game.GetKi();
    UseSkill(kActionCommandXC);
    EXPECT_EQ(u.actionId, kActionCommandXC);
    EXPECT_EQ(game.GetKi(), before);
}

// KI comes from the command moves, never from the plain blows, however many
// start (and land: a landed hit only counts the combo).
TEST_F(AttackInput, OnlyTheCommandMovesFillKi) {
    SendRecorder sent;
    struct Case {
        const char* name;
        int action;
        int gain;
    } cases[] = {
        {"punch", kActionPunch, 0},
        {"kick", kActionKick, 0},
        {"forward punch", kActionForwardPunch, 0},
        {"forward kick", kActionForwardKick, 0},
        {"crouch punch", kActionCrouchPunch, 0},
        {"crouch kick", kActionCrouchKick, 0},
        {"grab", kActionGrab, 0},
        {"Z+X", kActionCommandZX, 10},
        {"C+V", kActionCommandCV, 10},
        {"X+C", kActionCommandXC, 10},
        {"Z+C", kActionCommandZC, 10},
        {"X+V", kActionCommandXV, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandingWithoutChord();
        game.SetKi(0);
        for (int blow = 0; blow < 10; ++blow) UseSkill(c.action);
        EXPECT_EQ(game.GetKi(), 10 * c.gain);
    }
    for (int running : {kActionRunningPunch, kActionRunningKick}) {
        game.SetKi(0);
        StartRunningAttack(running);
        EXPECT_EQ(game.GetKi(), 0) << running;
    }
}

TEST_F(AttackInput, RefusedPlacesStartNothing) {
    User& u = Row();
    struct Case {
        const char* name;
        void (*prepare)(User&);
    } cases[] = {
        {"fishing", [](User& r) { r.fishingState = 1; }},
        {"input disabled", [](User&) { g_pGame->inputDisabled = 1; }},
        {"zone without a record", [](User& r) { r.zone = 99; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u.fishingState = 0;
        u.zone = kZone;
        game.inputDisabled = 0;
        u.actionState = 0;
        game.SetKi(0);
        c.prepare(u);
        UseSkill(kActionCommandZX);
        StartRunningAttack(kActionRunningPunch);
        EXPECT_EQ(u.actionState, kActStand);
        EXPECT_EQ(game.GetKi(), 0);
    }
}

TEST_F(AttackInput, NewSkillWithoutItsItemIsRefusedWithALineOncePer5s) {
    User& u = Row();
    u.actionState = 0;
    game.SetKi(0);
    UseSkill(kActionSkillSD);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(game.GetKi(), 0);
    ASSERT_EQ(g_chatLines.size(), 1u);
    clock.Advance(5000);
    UseSkill(kActionSkillSD);
    EXPECT_EQ(g_chatLines.size(), 1u);
    clock.Advance(1);
    UseSkill(kActionSkillAD);
    EXPECT_EQ(g_chatLines.size(), 2u);

    u.premiumGrade = 1;  // the server's privilege byte waives the item
    UseSkill(kActionSkillSD);
    EXPECT_EQ(u.actionId, kActionSkillSD);
    EXPECT_EQ(game.GetKi(), 10);
}

// Tien, Sarb and their upgraded forms have no new skills at all: not even a
// privileged player starts one (Tien's crouch could ask for 42 with 777 S).
TEST_F(AttackInput, NewSkillsAreRefusedForTheTypesWithoutThem) {
    User& u = Row();
    u.premiumGrade = 1;
    struct Case {
        int type;
        bool starts;
    } cases[] = {{8, false}, {10, false}, {20, false}, {22, false}, {0, true}, {18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        u.ResetAction();
        u.characterType = static_cast<int8_t>(c.type);
        game.SetKi(0);
        UseSkill(kActionSkillDF);
        EXPECT_EQ(u.actionState, c.starts ? kActAction : kActStand);
        EXPECT_EQ(game.GetKi(), c.starts ? 10 : 0);
    }
    EXPECT_TRUE(g_chatLines.empty());
}

TEST_F(AttackInput, RunningAttackNeitherPaysNorGains) {
    SendRecorder sent;
    ZoneUserList(kZone)->AddUser("peer", "peer", 7);
    User& u = Row();
    u.running = 1;
    game.SetKi(50);
    StartRunningAttack(kActionRunningKick);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(u.actionId, kActionRunningKick);
    EXPECT_EQ(u.running, 0);
    EXPECT_EQ(game.GetKi(), 50);
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].opcode, 8);
}

// Chord mode, keys pressed at the given ms and held, read every `period` ms:
// the first chord result or started action and when it came.
struct ChordRun {
    int result = -1;
    int action = -1;
    uint32_t at = 0;
};

TEST_F(AttackInput, ChordOfZAndXDependsOnTheGapBetweenThePresses) {
    struct Case {
        const char* name;
        uint32_t xAt;
        uint32_t period;
        int result;  // chord returned, else -1
        int action;  // action started inside, else -1
        uint32_t at;
    } cases[] = {
        {"20 ms apart: move 8 once 50 ms after X", 20, 20, 8, -1, 80},
        {"60 ms apart: the punch started at 50 ms", 60, 10, -1, 0, 50},
    };
    UseChordKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User& u = StandingWithoutChord();
        const uint32_t start = clock.now;
        ChordRun run;
        for (uint32_t t = 0; t <= 200 && run.result < 0 && run.action < 0; t += c.period) {
            clock.now = start + t;
            g_KeyHeld[game.keys[kKeyZ]] = 1;
            g_KeyHeld[game.keys[kKeyX]] = t >= c.xAt;
            run.result = ReadKeyChord(0);
            if (u.actionState == kActAction) run.action = u.actionId;
            run.at = t;
        }
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.action, c.action);
        EXPECT_EQ(run.at, c.at);
        g_KeyHeld[game.keys[kKeyZ]] = g_KeyHeld[game.keys[kKeyX]] = 0;
    }
    // a focus change forgets a half-made chord
    ResetChordState();
    g_KeyHeld[game.keys[kKeyZ]] = 1;
    EXPECT_EQ(ReadKeyChord(0), -1);
    ResetChordState();
    clock.Advance(60);
    EXPECT_EQ(ReadKeyChord(0), -1);  // Z's flag was armed again just now
    g_KeyHeld[game.keys[kKeyZ]] = 0;
}

// A held Z starts its punch on the first step 50 ms after it was last armed.
// A press no step decided within 100 ms is dropped and the held Z armed
// again, so a step that comes late waits its 50 ms anew; so does the first
// step after a punch, since the punch's own step armed Z again (the key
// handlers read the chords twice a step).
TEST_F(AttackInput, AHeldZPunches50MsAfterItWasLastArmed) {
    struct Case {
        const char* name;
        std::vector<uint32_t> steps;  // ms after the press, Z held through all of them
        std::vector<uint32_t> punches;  // the steps that started a punch
    } cases[] = {
        {"steps 20 ms apart", {0, 20, 40, 60}, {60}},
        {"a late step after a catch-up run", {0, 1, 2, 10, 31, 116, 117, 132, 152, 166}, {166}},
        {"the punch ran until a step 840 ms later", {0, 20, 40, 60, 900, 920, 940, 960}, {60, 960}},
    };
    UseChordKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User& u = StandingWithoutChord();
        const uint32_t start = clock.now;
        std::vector<uint32_t> punches;
        g_KeyHeld[game.keys[kKeyZ]] = 1;
        for (const uint32_t t : c.steps) {
            clock.now = start + t;
            EXPECT_EQ(ReadKeyChord(0), -1);
            EXPECT_EQ(ReadKeyChord(0), -1);
            if (u.actionState != kActAction) continue;
            EXPECT_EQ(u.actionId, 0);
            punches.push_back(t);
            // the punch ends before the next step
            u.actionState = kActStand;
            u.actionId = 255;
        }
        EXPECT_EQ(punches, c.punches);
        g_KeyHeld[game.keys[kKeyZ]] = 0;
        clock.now = start + 2000;
    }
}

// Flags that a decision keeps (an air punch or kick) expire 100 ms after the
// press; a held key does not arm them again unless the keys are linked, so
// landing after that starts no second punch on the ground.
TEST_F(AttackInput, KeptChordFlagsExpireAfter100Ms) {
    auto options = MakeOwned<GameOptions>();
    options->bytes[GameOptions::kAttackKeyLink] = 0;
    GameData::Instance()->SetGameOptions(std::move(options));
    UseChordKeys();
    ResetChordState();
    User& u = Row();
    u.actionState = kActJump;
    u.jumping = 1;
    u.actionId = 255;
    g_KeyHeld[game.keys[kKeyZ]] = 1;
    const uint32_t start = clock.now;
    std::vector<int> results;
    for (uint32_t t = 0; t <= 140; t += 20) {
        clock.now = start + t;
        results.push_back(ReadKeyChord(1));
    }
    EXPECT_EQ(results, (std::vector<int>{-1, -1, -1, 0, 0, -1, -1, -1}));
    u.jumping = 0;
    u.actionState = kActStand;
    clock.now = start + 160;
    EXPECT_EQ(ReadKeyChord(1), -1);
    EXPECT_EQ(u.actionState, kActStand);
    g_KeyHeld[game.keys[kKeyZ]] = 0;
    GameData::Instance()->SetGameOptions(nullptr);
}

}  // namespace

namespace {

TEST_F(AttackInput, CommandMove8IsRefusedWhileTheTypesProjectileLives) {
    struct Case {
        const char* name;
        int type;
        std::vector<int> alive;
        int action;
    } cases[] = {
        {"type 0, none alive", 0, {}, 8},
        {"type 0, kind 7 alive", 0, {7}, 0},
        {"type 17, kind 1 alive", 17, {1}, 0},
        {"type 24, kind 45 alive", 24, {45}, 0},
        {"type 3 has no refusal", 3, {0, 7}, 8},
    };
    g_AppActive = 1;
    ProjectileManager& projectiles = GetProjectileManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        projectiles.Clear();
        for (const int kind : c.alive) ASSERT_TRUE(projectiles.Spawn(g_localUserIndex, kind, 0, 0, kFacingRight, 0, 0));
        User& u = Row();
        u.actionState = 0;
        u.characterType = static_cast<int8_t>(c.type);
        u.attackType = 1;
        CommandInput::Reset();
        CommandInput::history[0] = 2;  // down, left
        CommandInput::history[1] = 4;
        CommandInput::count = 2;
        ASSERT_EQ(CommandInput::Match(), 44);
        g_KeyHeld[game.keys[kKeyZ]] = 1;
        HandleAttackKeys(0);
        g_KeyHeld[game.keys[kKeyZ]] = 0;
        HandleAttackKeys(0);  // releasing clears the latch
        EXPECT_EQ(u.actionId, c.action);
        if (c.type == kFighterRyusae) { EXPECT_EQ(u.attackType, 1); }  // refused: the ground version is not chosen
    }
    projectiles.Clear();
}

}  // namespace
