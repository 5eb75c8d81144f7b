/*
 * Checks what is sent when the local player is knocked out, how a tournament bout confines its
 * fighters and spectators, and what the older field step does with keys and timers. The knock-out
 * tests put the local row at zero hp, call the installed fight seams and compare the recorded
 * request bodies byte for byte with ones built here. The deathReported flag in the game record
 * links the calls: a counted knock-out sets it, and while it is set no further report goes out.
 * The bout and field-step fixtures build on the same rows and services, adding the tournament
 * zone's user list or a UI state with a manual clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/GameDataInit.h"
#include "support/app/GameReset.h"
#include "app/arena/KnockOutReports.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "app/frame/seams/UiSeamsInstall.h"
#include "app/social/ChatPanel.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "fight/Damage.h"
#include "world/ArenaBoards.h"
#include "fight/FightSeams.h"
#include "messages/SendPacket.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "online/peer/PeerLink.h"
#include "online/place/OwnInfo.h"
#include "platform/Files.h"
#include "player/LevelTable.h"
#include "support/SendRecorder.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "support/SeamOverride.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/LinkMessages.h"

namespace {

constexpr int kLocal = 3, kKiller = 5, kSecond = 6;
constexpr uint64_t kKillerId = 0x1122334455667788ull;

std::vector<uint8_t> Bytes(const PayloadWriter& w) { return {w.Data(), w.Data() + w.Size()}; }

// The order of the writes is the layout under test: request byte, sub type, then the killer's
// 64-bit id. The sub type differs by zone, 3 for the team battle event and 4 for the castles.
std::vector<uint8_t> ZoneReport(uint8_t sub, uint64_t id) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kDeathReport));
    PutU8(w, sub);
    PutU64(w, id);
    return Bytes(w);
}

// Unlike the zone reports, this one names the killer by account and carries no id.
std::vector<uint8_t> TournamentReport(const char* account) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kDeathReport));
    PutU8(w, kKnockOutTournament);
    PutString(w, account);
    return Bytes(w);
}

// SendKnockOut's request for the killer row (sub 1, its id and position).
std::vector<uint8_t> UserKnockOut() {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kKnockOut));
    PutU8(w, 1);
    PutU64(w, kKillerId);
    PutU16(w, 640);
    PutU16(w, 480);
    return Bytes(w);
}

struct KnockOuts : ::testing::Test {
    SendRecorder sent;
    void SetUp() override {
        ResetGameState();
        CreateRowsAndFilters();
        SetGameServerLoggedIn(true);
        g_localUserIndex = kLocal;
        GAME_SUN = kStateZone;
        User& l = Local();
        // Zero hp and no monster change are both needed for a knock-out to count, so the fixture
        // starts with a player who can be reported at once.
        l.hp = 0;
        l.zone = 2;
        l.monsterChange.SetId(-1);
        User& k = *UserRow(kKiller);
        // The account, serial and position set here are the values the expected bodies are built
        // from; changing one of them means changing UserKnockOut or the tournament case as well.
        k.accountId = "killer5";
        k.serial = kKillerId;
        k.x = 640;
        k.y = 480;
        InstallFieldServices();
        InstallFightSeams();
    }
    void TearDown() override {
        ClearHooks();
        SetGameServerLoggedIn(false);
        Local().monsterChange.SetId(-1);
        ResetGameState();
    }
    static User& Local() { return *UserRow(kLocal); }
    std::vector<std::vector<uint8_t>> Bodies() const {
        std::vector<std::vector<uint8_t>> out;
        for (const SentRequest& r : sent.Requests()) out.push_back(r.body);
        return out;
    }
};

struct FieldCase {
    const char* name;
    int zone;
    uint8_t bracketState;
    uint8_t eventOn;
    int killer;
    std::vector<std::vector<uint8_t>> expected;
};

// The zone and the event states choose the request. A killer who is no player is sent as -10
// widened to 64 bits in the event and castle zones, while the bracket and the open field send
// nothing for one. In zone 1 only bracket state 4 gives the tournament report; state 3 falls back
// to the ordinary knock-out.
TEST_F(KnockOuts, FieldReportByZone) {
    const std::vector<FieldCase> cases = {
        {"tournament bracket", 1, 4, 0, kKiller, {TournamentReport("killer5")}},
        {"tournament by an enemy", 1, 4, 0, kNoPlayerKiller, {}},
        {"zone 1 outside the bracket", 1, 3, 0, kKiller, {UserKnockOut()}},
        {"team battle event", 23, 0, 1, kKiller, {ZoneReport(3, kKillerId)}},
        {"team battle event, enemy", 23, 0, 1, kNoPlayerKiller, {ZoneReport(3, uint64_t(-10))}},
        {"team battle, no event", 23, 0, 0, kKiller, {}},
        {"castle 4", 4, 0, 0, kKiller, {ZoneReport(4, kKillerId)}},
        {"castle 7, enemy", 7, 0, 0, kNoPlayerKiller, {ZoneReport(4, uint64_t(-10))}},
        {"village", 0, 0, 0, kKiller, {UserKnockOut()}},
        {"field, enemy", 2, 0, 0, kNoPlayerKiller, {}},
    };
    for (const FieldCase& c : cases) {
        // A recorder made anew for each case holds that case's requests alone, so the bodies
        // compared below never include those of an earlier row.
        SendRecorder each;
        // Without this the flag left by the case before would suppress the report.
        g_pGame->deathReported = 0;
        Local().zone = static_cast<int16_t>(c.zone);
        g_Tournament.state = c.bracketState;
        g_TeamBattleBoard.running = c.eventOn;
        g_FightSeams.ReportLocalDeath(c.killer);
        std::vector<std::vector<uint8_t>> bodies;
        for (const SentRequest& r : each.Requests()) bodies.push_back(r.body);
        EXPECT_EQ(bodies, c.expected) << c.name;
        // The flag is set even in the cases that send nothing, so a silent knock-out also counts
        // as dealt with.
        EXPECT_EQ(g_pGame->deathReported, 1) << c.name;
    }
}

TEST_F(KnockOuts, NothingIsMarkedWhenTheKnockOutDoesNotCount) {
    struct Case {
        const char* name;
        int state, hp, round;
        bool transformed;
    };
    // Each case breaks one condition and keeps the rest: the zone state, zero hp, round state 2
    // and no transformation. A refused knock-out must leave the flag at 0, or a later one that
    // counts would be lost.
    for (const Case& c : {Case{"still standing", kStateZone, 1, 2, false}, Case{"not the field", kStateMatch, 0, 2, false},
                          Case{"before the round", kStateZone, 0, 1, false},
                          Case{"turned into a monster", kStateZone, 0, 2, true}}) {
        g_pGame->deathReported = 0;
        GAME_SUN = c.state;
        Local().hp = c.hp;
        Local().monsterChange.SetId(c.transformed ? 7 : -1);
        Local().roundState = static_cast<uint8_t>(c.round);
        g_FightSeams.ReportLocalDeath(kKiller);
        EXPECT_TRUE(sent.Requests().empty()) << c.name;
        EXPECT_EQ(g_pGame->deathReported, 0) << c.name;
    }
}

TEST_F(KnockOuts, OnlyOneReportUntilTheDownStateClearsTheFlag) {
    g_FightSeams.ReportLocalDeath(kKiller);
    g_FightSeams.ReportLocalDeath(kKiller);
    EXPECT_EQ(Bodies().size(), 1u);
    // Clearing the flag by hand plays the part of the down state; the next call then sends a
    // second request.
    g_pGame->deathReported = 0;
    g_FightSeams.ReportLocalDeath(kKiller);
    EXPECT_EQ(Bodies().size(), 2u);
}

TEST_F(KnockOuts, TwoHitsToZeroInOneStepSendOneReport) {
    User& l = Local();
    // With 40 hp and no defence, one hit of attack power 500 is enough to reach zero, so the
    // second hit lands on a player who is already down.
    l.hp = 40;
    l.defence = 0;
    for (int row : {kKiller, kSecond}) {
        User& a = *UserRow(row);
        a.attackPower = 500;
        a.facing = kFacingRight;
        // Both attackers get the same serial and position, so the expected body fits either of
        // them and the check rests on there being exactly one.
        a.serial = kKillerId;
        a.x = 640;
        a.y = 480;
    }
    ApplyPlayerHit(l, *UserRow(kKiller), 1);
    ASSERT_EQ(l.hp, 0);
    ApplyPlayerHit(l, *UserRow(kSecond), 1);
    EXPECT_EQ(Bodies(), (std::vector<std::vector<uint8_t>>{UserKnockOut()}));
}

// The room report is the match's counterpart of the field report: it needs kStateMatch and a round
// state of 2, and shares the same flag. Round state 1 sends nothing, and two calls in round state
// 2 send one request.
TEST_F(KnockOuts, RoomReportInTheMatchFromRoundTwo) {
    GAME_SUN = kStateMatch;
    Local().roundState = 1;
    g_FightSeams.ReportRoomDeath(kKiller);
    EXPECT_TRUE(Bodies().empty());
    Local().roundState = 2;
    g_FightSeams.ReportRoomDeath(kKiller);
    g_FightSeams.ReportRoomDeath(kKiller);
    EXPECT_EQ(Bodies(), (std::vector<std::vector<uint8_t>>{UserKnockOut()}));
    // The flag is cleared first so that its staying 0 shows the call in the zone state marked
    // nothing.
    g_pGame->deathReported = 0;
    GAME_SUN = kStateZone;
    g_FightSeams.ReportRoomDeath(kKiller);
    EXPECT_EQ(g_pGame->deathReported, 0);
}

// ---- the tournament bout

struct Tournament : KnockOuts {
    void SetUp() override {
        KnockOuts::SetUp();
        // The rows are entered in the zone's user list as well as given the zone number, so the
        // list and the rows agree on who is there.
        for (int row : {kLocal, kKiller, kSecond}) {
            UserRow(row)->zone = kTournamentZone;
            ZoneUserList(kTournamentZone)->AddUser("u", "u", row);
        }
    }
};

// Fighters are clamped to the ring on both axes: (1200, 950) becomes (1022, 896), while (100, 500)
// moves only in x, to 230. The local player is first a spectator, pushed down from y 700 to 940
// with fighting switched off, and then takes the second fighter's place.
TEST_F(Tournament, FightersStayInTheRingAndTheLocalSpectatorInTheStands) {
    g_Tournament.boutRunning = 1;
    g_Tournament.fighters[0] = kKiller;
    g_Tournament.fighters[1] = kSecond;
    g_FightEnabled = 1;
    UserRow(kKiller)->x = 1200;
    UserRow(kKiller)->y = 950;
    UserRow(kSecond)->x = 100;
    UserRow(kSecond)->y = 500;
    Local().y = 700;
    ConfineTournamentFighters();
    EXPECT_EQ(UserRow(kKiller)->x, 1022);
    EXPECT_EQ(UserRow(kKiller)->y, 896);
    EXPECT_EQ(UserRow(kSecond)->x, 230);
    EXPECT_EQ(UserRow(kSecond)->y, 500);
    EXPECT_EQ(UserRow(kKiller)->hostile, 1);
    EXPECT_EQ(Local().y, 940);
    EXPECT_EQ(g_FightEnabled, 0);
    EXPECT_EQ(g_ZoneEventActive, 0);

    // The local row still stands at y 940 from the first call, so as a fighter it is brought back
    // up to 896 and fighting is switched on again.
    g_Tournament.fighters[1] = kLocal;
    Local().x = 1100;
    ConfineTournamentFighters();
    EXPECT_EQ(g_FightEnabled, 1);
    EXPECT_EQ(g_ZoneEventActive, 1);
    EXPECT_EQ(Local().x, 1022);
    EXPECT_EQ(Local().y, 896);
}

// With no bout running, 940 is a lower limit for y and not a fixed place: 300 and 700 are raised
// to it, while 1000 stays.
TEST_F(Tournament, WithoutABoutEveryoneStandsInTheStands) {
    g_ZoneEventActive = 1;
    UserRow(kKiller)->y = 300;
    UserRow(kSecond)->y = 1000;
    Local().y = 700;
    ConfineTournamentFighters();
    EXPECT_EQ(UserRow(kKiller)->y, 940);
    EXPECT_EQ(UserRow(kSecond)->y, 1000);
    EXPECT_EQ(Local().y, 940);
    EXPECT_EQ(g_ZoneEventActive, 0);
}

// The older field routine, run by hand: nothing in the game calls it.
struct FieldLegacy : KnockOuts {
    ManualClock clock;
    TempGameDir dir;  // the key scheme saves the options file
    void SetUp() override {
        KnockOuts::SetUp();
        dir.Write("data/Readme.txt", "");  // the options file's folder
        InstallUiSeams();
        CreateUiState();
        // The level table is global and may already be filled by an earlier test, so it is built
        // only when empty.
        if (LevelTable::Global().Count() == 0) LevelTable::Build(65);
        ui = g_pUiState;
        // All four timers start at the clock's present time, so the intervals in the tests are
        // measured from here.
        ui->keepAliveTime = ui->udpCheckTime = ui->loginTime = ui->fieldStepTime = clock.now;
        g_UdpAuthPending = 0;
        g_ChatTab = 0;
        g_KeyScheme = 0;
        g_pGame->hudVisible = 1;
    }
    void TearDown() override {
        DestroyUiState();
        g_UdpAuthPending = 0;
        g_ChatTab = 0;
        g_KeyScheme = 0;
        GetOwnInfo().newYearEvent = 0;
        SetQuitFlag(false);
        ResetInputState();
        KnockOuts::TearDown();
    }
    // One step with the keys pressed (and held) and the modifiers held.
    static void Step(std::initializer_list<uint8_t> held, std::initializer_list<uint8_t> pressed) {
        // The reset drops the keys of the step before, so each call describes the whole keyboard.
        // A pressed key is marked held as well, while a modifier in the first list is held without
        // a new press.
        ResetInputState();
        for (uint8_t vk : held) g_KeyHeld[vk] = 1;
        for (uint8_t vk : pressed) g_KeyPressed[vk] = g_KeyHeld[vk] = 1;
        UpdateFieldLegacy();
    }
    UiState* ui = nullptr;
};

TEST_F(FieldLegacy, KeysQuitFlipTheHudCycleTheChatTabAndTheKeyScheme) {
    const uint8_t kF6 = VK_F1 + 5, kF9 = VK_F1 + 8;
    Step({}, {kF6});  // without Alt nothing
    EXPECT_FALSE(g_bGameExit);
    Step({VK_MENU}, {kF6});
    EXPECT_TRUE(g_bGameExit);
    // The flag is cleared so that the next check shows Alt+F10 quitting by itself.
    SetQuitFlag(false);
    Step({VK_MENU}, {VK_F10});
    EXPECT_TRUE(g_bGameExit);

    Step({VK_MENU}, {VK_CONTROL});
    EXPECT_EQ(g_pGame->hudVisible, 0);
    Step({VK_MENU}, {VK_CONTROL});
    EXPECT_EQ(g_pGame->hudVisible, 1);

    // Starting from tab 0, six presses go through 1 to 5 and wrap back to 0.
    for (int tab : {1, 2, 3, 4, 5, 0}) {
        Step({}, {VK_F11});
        EXPECT_EQ(g_ChatTab, tab);
    }

    Step({VK_CONTROL}, {kF9});  // not with Ctrl
    EXPECT_EQ(g_KeyScheme, 0);
    Step({}, {kF9});
    EXPECT_EQ(g_KeyScheme, 1);
    EXPECT_TRUE(plat::FileExists(kOptionsWritePath));
}

TEST_F(FieldLegacy, TimersOfTheRegistrationTheBannerTheKeepAliveAndTheLevel) {
    // the keep-alive goes to every settled peer of the zone as the address notice
    User& peer = *UserRow(kKiller);
    // The peer is present, in the local player's zone, settled and in that zone's user list, which
    // makes it a receiver of the keep-alive.
    peer.present = 1;
    peer.zone = Local().zone;
    peer.peerLinkSettled = 1;
    ZoneUserList(Local().zone)->AddUser("peer", "peer", kKiller);
    auto notices = [&] {
        int n = 0;
        for (const SentPeerMessage& m : sent.PeerMessages()) n += m.opcode == kPeerAddressNotice;
        return n;
    };
    g_UdpAuthPending = 1;
    GetOwnInfo().newYearEvent = 1;
    Local().exp = 1800;  // level 3
    Local().level = 1;

    // One millisecond short of 20 seconds nothing is sent; the single millisecond added below
    // brings the notice and restarts both timers.
    clock.Advance(19999);
    Step({}, {});
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(Local().level, 3);  // the level follows the experience every step
    clock.Advance(1);
    Step({}, {});
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(ui->keepAliveTime, clock.now);
    EXPECT_EQ(ui->udpCheckTime, clock.now);  // re-registered
    EXPECT_FALSE(g_MessageBox.open);

    // three minutes after the login: the box, and the registration stops
    clock.Advance(180000 - 20000);
    Step({}, {});
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_UdpAuthPending, 0);

    // the holiday banner every five minutes
    EXPECT_EQ(ui->topNoticeShown, 0);
    clock.Advance(300000 - 180000);
    Step({}, {});
    EXPECT_EQ(ui->topNoticeShown, 1);
    EXPECT_EQ(ui->fieldStepTime, clock.now);
    ClearAllUserLists();
}

}  // namespace
