// The real program, headless, walks the online road into the castle town
// (zone 3, on the village's map) while the guild war takes applications: its
// own record names the castles' holders and the war's phase, the game server
// lists two applications, and the player, master of a guild, applies at the
// board; the server's answer lists the guild. On a war field the player beats
// on the castle's gate and the game server's siege lowers its hit points.
// Against the local servers (--war-guilds), two masters apply at the board,
// a second application is refused, the war's start moves both onto their
// field and its end brings them back under the victory and the defeat banner.
// F12 saves a picture when XDG_DESKTOP_DIR names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/Sieges.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"
#include "support/WireFields.h"

namespace {

constexpr int16_t kCastleTown = 3;
using one_client::Played;
using two_clients::Until;
constexpr int16_t kStandX = 600, kStandY = 2047;
// on war field 1 (zone 5): the ground under castle 1's gate, just clear of its front
constexpr int16_t kField1X = 510, kField1Y = 575;
constexpr uint32_t kMyGuild = 77, kOtherGuild = 91;
constexpr int16_t kPunch = 40;  // the hand attack a siege hit carries

wire::Bytes Application(uint32_t guild, const std::string& name, uint32_t number) {
    return WireFields().U8(45).U8(4).U32(guild).Str(name).U32(number).b;
}

std::string ProbeField(const std::string& probe, const std::string& name) {
    const std::string key = " " + name + "=";
    const size_t at = probe.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return probe.substr(from, probe.find(' ', from) - from);
}

// One client of guild kMyGuild (its master) into a zone of the sample, the own
// record as given, then the game server's further steps and the script.
one_client::Played PlayIn(int16_t zone, const wire::MyInfo& info, std::vector<wire::GameStep> afterEntry,
                          const std::string& script, int16_t x = kStandX, int16_t y = kStandY,
                          wire::Sieges* siege = nullptr) {
    one_client::Setup setup;
    setup.x = x;
    setup.y = y;
    setup.zone = zone;
    if (siege) setup.serve = [siege](const wire::Bytes& request) { return siege->Serve(request); };
    setup.dressUser = [](wire::VillageUser& me) {
        me.record.guild = kMyGuild;
        me.record.guildName = "Keep";
        me.record.guildPosition = 3;  // master
    };
    setup.dressInfo = [info](wire::MyInfo& own) { own = info; };
    setup.afterEntry = std::move(afterEntry);
    return one_client::Play(script, std::move(setup));
}

TEST(CastleEndToEnd, AMasterAppliesAtTheCastleTownsWarBoard) {
    wire::MyInfo info;
    info.castleOwners = {kMyGuild, 0, kOtherGuild, 0};
    info.guildWar = 1;  // applications open
    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({Application(kOtherGuild, "Rivals", 12), Application(55, "Wanderers", 3)}));
    steps.push_back(wire::GameStep::Expect({41, 1}, {Application(kMyGuild, "Keep", 20)}));
    const Played p = PlayIn(kCastleTown, info, std::move(steps),
                            Until("war", "1,2,77,0,91,0") + "probe\nkey 123\nwait 300\nmove 400 470\nwait 200\n" +
                                "click 400 470\n" + Until("war", "1,3,77,0,91,0") +
                                "probe\nkey 123\nwait 300\nclose\n");
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    ASSERT_GE(p.run.probes.size(), 2u);
    const std::string& before = p.run.probes[p.run.probes.size() - 2];
    const std::string& after = p.run.probes.back();
    SCOPED_TRACE(before + "\n" + after);
    EXPECT_EQ(ProbeField(before, "zone"), "3");
    // phase 1, two applications, the castles' holders from the own record
    EXPECT_EQ(ProbeField(before, "war"), "1,2,77,0,91,0");
    EXPECT_EQ(ProbeField(after, "war"), "1,3,77,0,91,0");
}

TEST(CastleEndToEnd, TheBattleOnAWarFieldShowsItsTableFlagsAndScores) {
    wire::MyInfo info;
    info.guildWar = 2;  // the war has begun
    WireFields table;
    table.U8(45).U8(5).U32(1).U32(2).U32(kMyGuild).U32(kOtherGuild).U32(5).U32(6).U32(7).U32(8);
    WireFields flags;
    flags.U8(45).U8(6);
    for (int k = 0; k < 5; ++k) flags.U32(k < 2 ? kMyGuild : k == 4 ? kOtherGuild : 0xFFFFFFFF).U8(0).U32(0xFFFFFFFF);
    flags.U32(120).U32(45);
    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({table.b, {45, 3}, flags.b}));
    const Played p = PlayIn(5, info, std::move(steps),
                            Until("war", "3,0,0,0,0,0") + "probe\nkey 123\nwait 300\nclose\n", kField1X, kField1Y);
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    ASSERT_GE(p.run.probes.size(), 1u);
    const std::string& probe = p.run.probes.back();
    SCOPED_TRACE(probe);
    EXPECT_EQ(ProbeField(probe, "zone"), "5");
    EXPECT_EQ(ProbeField(probe, "war"), "3,0,0,0,0,0");
}

// The war begins while the player stands in the castle town: its guild holds
// side 0 of field 1, so it asks to go to zone 5 at start point 0 and the
// server's answer (111 code 9) brings it there with the war's sheet. There it
// walks left to castle 1's gate, which holds it off, and punches; the siege
// answers every hit with the gate's hit points.
one_client::Played BeatTheGate(wire::Sieges& siege, const std::string& script,
                               std::vector<wire::GameStep> more = {}) {
    wire::MyInfo info;
    info.guildWar = 1;
    info.castleOwners = {0, 0, kMyGuild, 0};  // the guild holds castle 2: its members carry the marker
    WireFields start;
    start.U8(45).U8(2).U32(1).U32(2).U32(kMyGuild).U32(kOtherGuild).U32(5).U32(6).U32(7).U32(8);
    WireFields powers;  // type 31 sub 3: the row, then hand, foot, defence, five skills, special
    powers.U8(31).U8(3).U16(one_client::kUser).U32(kPunch);
    for (int i = 0; i < 8; ++i) powers.U32(0);
    std::vector<wire::GameStep> steps;
    steps.push_back(wire::GameStep::Push({start.b}));
    steps.push_back(wire::GameStep::Expect({106, 1, 5, 0, 0, 0}, {{111, 9, 0}, {45, 3}, powers.b}));
    for (wire::GameStep& step : more) steps.push_back(std::move(step));
    std::string punches;
    for (int i = 0; i < 8; ++i) punches += "keydown 90\nwait 250\nkeyup 90\nwait 250\nprobe\n";
    return PlayIn(kCastleTown, info, std::move(steps),
                  Until("zone", "5") + "probe\nkeydown 37\nwait 1500\nkeyup 37\nwait 200\nprobe\n" + punches + script,
                  kStandX, kStandY, &siege);
}

std::vector<std::string> OnField(const std::vector<std::string>& probes) {
    std::vector<std::string> out;
    for (const std::string& p : probes)
        if (ProbeField(p, "zone") == "5") out.push_back(p);
    return out;
}

TEST(CastleEndToEnd, BlowsOnAWarFieldsGateComeBackAsItsLowerHitPoints) {
    wire::Sieges siege;
    // the last blow's answer comes from the siege's thread, which a loaded
    // machine may run late: the probe waits well past it
    const Played p = BeatTheGate(siege, "wait 2500\nprobe\nkey 123\nwait 300\nclose\n");
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);
    SCOPED_TRACE(one_client::Shown(p.run.probes));
    const std::vector<std::string> field = OnField(p.run.probes);
    ASSERT_GE(field.size(), 3u);
    EXPECT_EQ(ProbeField(field.front(), "gate").substr(0, 6), "12181,");
    EXPECT_EQ(ProbeField(field[1], "x"), "490");  // held off at the gate's front
    ASSERT_GE(siege.Hits(), 1);
    const int hp = std::stoi(ProbeField(field.back(), "gate"));
    EXPECT_EQ(hp, 12181 - kPunch * siege.Hits());
    EXPECT_EQ(hp, siege.Hp(1));  // the server's last word on castle 1
}

TEST(CastleEndToEnd, AGateBeatenToNothingLetsThePlayerThroughToOccupyTheCastle) {
    wire::Sieges siege(kPunch);  // one blow breaks it
    // past the gate, beside the occupation cells, the player asks for castle 1; the server gives it
    std::vector<wire::GameStep> occupy;
    occupy.push_back(wire::GameStep::Expect({42, 1}, {WireFields().U8(44).U8(1).U32(kMyGuild).Str("Keep").b}));
    const Played p = BeatTheGate(siege,
                                 "key 123\nwait 300\nkeydown 37\nwait 1000\nkeyup 37\n" +
                                     Until("war", "3,0,0,77,77,0") + "probe\nclose\n",
                                 std::move(occupy));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps);  // the ask came: the player got past the gate
    SCOPED_TRACE(one_client::Shown(p.run.probes));
    const std::vector<std::string> field = OnField(p.run.probes);
    ASSERT_GE(field.size(), 2u);
    EXPECT_EQ(ProbeField(field[field.size() - 2], "gate").substr(0, 2), "0,");
    // the fall of the castle names its holder and raises the gate again
    EXPECT_EQ(ProbeField(field.back(), "war"), "3,0,0,77,77,0");
    EXPECT_EQ(ProbeField(field.back(), "gate").substr(0, 6), "12181,");
}

// --war-guilds: the first client masters guild 1001, the second 1002, both in
// the castle town. The first applies, and its second press is refused by the
// board (its guild is listed); the second applies once it sees the first
// listed, so field 0 is theirs, 1001 on side 0. The war's start moves each
// onto field 0 (zone 4); its end (no flag taken: side 0 wins) brings both
// back beside castle 0's way (start point 1), the first under the victory
// banner, the second under the defeat banner.
constexpr int kApplyX = 400, kApplyY = 470;
bool AllShow(const std::vector<RunningGame*>& clients, const std::string& field, const std::string& value) {
    return std::all_of(clients.begin(), clients.end(), [&](const RunningGame* c) {
        return c->WaitForProbes(
            [&](const std::vector<std::string>& probes) {
                return std::any_of(probes.begin(), probes.end(),
                                   [&](const std::string& p) { return ProbeValue(p, field) == value; });
            },
            two_clients::kEventTimeoutMs);
    });
}

TEST(CastleEndToEnd, TwoMastersApplyTheWarMovesThemOntoTheirFieldAndItsEndShowsEachItsBanner) {
    ShotFolder shots;
    const std::string open = "1,0,0,0,0,0", one = "1,1,0,0,0,0", both = "1,2,0,0,0,0";
    const std::string back = Until("zone", "4") + "probe\n" + Until("zone", "3") + "wait 500\nprobe\n";
    const std::string first = Until("war", open) + "probe\n" + one_client::Click(kApplyX, kApplyY) +
                              Until("war", one) + one_client::Click(kApplyX, kApplyY) + "probe\n" + kShotLines +
                              Until("war", both) + "probe\n" + back + kShotLines + "close\n";
    const std::string second = Until("war", one) + one_client::Click(kApplyX, kApplyY) + Until("war", both) +
                               "probe\n" + back + "close\n";
    wire::LocalServersOptions options;
    options.war = options.warGuilds = true;
    // the war begins once both applied and ends once both stand on the field
    options.warAfterApplicationMs = -1;
    options.warBattleMs = 1000;
    options.warEndMs = -1;
    options.warApplicationsMs = 600000;
    const local_play::Played played =
        local_play::Play(options, {first, second}, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!AllShow(clients, "war", "1,2,0,0,0,0")) return;
            servers.BeginWar();
            if (AllShow(clients, "zone", "4")) servers.EndWar();
        });
    ASSERT_EQ(played.runs.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
        const std::vector<std::string>& probes = played.runs[n].probes;
        SCOPED_TRACE("client " + std::to_string(n) + " probes:" + one_client::Shown(probes));
        EXPECT_EQ(played.runs[n].status, 0);
        one_client::ExpectRoad(probes, {
            {"in the castle town, the board open", {{"zone", "3"}, {"warboard", "1,3"}}},
            {"on field 0", {{"zone", "4"}}},
            {"back beside castle 0's way, the guild holding it", {{"zone", "3"}, {"war", "0,0,1001,2003,2005,2007"}}},
        });
        const int banner = std::stoi(ProbeField(probes.back(), "banner"));
        if (n == 0) {
            EXPECT_TRUE(banner >= 1 && banner <= 3) << "the winners' victory banner: " << banner;
        }
        else EXPECT_TRUE(banner >= 4 && banner <= 6) << "the losers' defeat banner: " << banner;
        // one application each: the first's second press was the board's refusal
        EXPECT_EQ(local_play::Heard(played, static_cast<int>(n), 41).size(), 1u);
    }
    // beside castle 0's way, the later of the two a step further on, so both names read
    const std::string x0 = ProbeField(played.runs[0].probes.back(), "x"), x1 = ProbeField(played.runs[1].probes.back(), "x");
    EXPECT_NE(x0, x1);
    for (const std::string& x : {x0, x1}) EXPECT_TRUE(x == "96" || x == "176") << "back at x " << x;
    shots.ExpectNoPlaceholder({"the refusal over the board", "back in the castle town under the banner"});
}

}  // namespace
