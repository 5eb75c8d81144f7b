// Two real programs, headless, walk the online road into the village of the
// loopback servers; the game server then makes them a party and takes them
// into a dungeon stage with the messages a server sends for it (the party,
// the dungeon entry, the users of the zone, the enemies that are alive).
// The party's leader, user 0, is the zone host: its enemies move on both
// screens, and when the guest walks up to an enemy and punches it, the
// enemy's HP drops on both; looking at the same moment, both show the same
// enemies. The server's word ends an enemy on both screens (a party member's
// kill) and closes the stage with the result board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "enemies/EnemyPlacement.h"
#include "make_sample/ZonePlan.h"
#include "player/LevelTable.h"
#include "servers/Dungeon.h"
#include "writers/game/EnemyPlacementWriter.h"
#include "writers/game/ZoneTableWriter.h"

namespace {

using two_clients::kClients;
using two_clients::Repeat;

constexpr int16_t kMainVillage = 0;
constexpr int16_t kParty = 7;
// A party dungeon stage of its own, laid out on the arcade dungeon's first
// room, with enemies of its own: three golems (the guest's punches cannot
// kill one), the first a step ahead of where the guest comes in, the others
// at the far end, a few seconds' walk away. More of them about the guest, or
// slimes' rushes, knock it into the wall and down before it lands a punch.
constexpr int16_t kDungeon = 180;
constexpr uint8_t kDungeonEntry = 3;
constexpr int kGolem = 27;
constexpr int kGround = 639;
const std::vector<EnemySpawn> kPlaced = {
    {kGolem, 200, kGround, 1, 0}, {kGolem, 760, kGround, 1, 0}, {kGolem, 900, kGround, 1, 0}};
const int kPlacedEnemies = static_cast<int>(kPlaced.size());

// The sample zones and the dungeon stage, written over the linked zone table,
// and the stage's placement.
bool WriteZonesWithTheDungeon(const std::string& folder) {
    std::vector<ZoneRecord> zones = zone_plan::SampleZones();
    ZoneRecord stage;
    ZoneBase& b = *stage.GetBase();
    b.INDEX = kDungeon;
    stage.PROJECT = "ArcadeDungeon1.sm";
    stage.ZONENAME = "Party stage";
    stage.BACKGROUNDNAME = "DungeonBack.spr";
    stage.ZONE_DATFILE = "PartyStage.dat";
    b.MISSIONZONE = 1;
    b.MISSION_TYPE = 4;  // a party dungeon
    b.ENABLE_PARTY = 1;
    b.DUNGEON_ZONE = 1;
    b.GROUP_MISSION = 11;
    b.NAVI_X = 0;
    b.NAVI_Y = 0;
    zones.push_back(stage);
    const std::string path = folder + "/Data/ZoneInfo.dat";
    std::filesystem::remove(path);
    // the placement lies beside the archive, which does not hold it
    std::vector<uint8_t> placement;
    if (!BuildEnemySpawnFile("PartyStage.dat", kPlaced, placement)) return false;
    std::ofstream(folder + "/Data/PartyStage.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(placement.data()), static_cast<std::streamsize>(placement.size()));
    return WriteZoneTableFile(path.c_str(), zones);
}

// The enemies in play on one probe: slot -> (x, hp).
using Enemies = std::map<int, std::pair<int, int>>;
Enemies EnemiesOf(const std::string& probe) {
    Enemies out;
    std::istringstream in(ProbeValue(probe, "enemies"));
    std::string one;
    while (std::getline(in, one, ',')) {
        int slot = -1, x = 0, hp = 0;
        if (std::sscanf(one.c_str(), "%d:%d:%d", &slot, &x, &hp) == 3) out[slot] = {x, hp};
    }
    return out;
}

// The probes of a run that show it in the dungeon with enemies in play.
std::vector<Enemies> InTheDungeon(const GameRun& run) {
    std::vector<Enemies> seen;
    for (const std::string& probe : run.probes)
        if (ProbeValue(probe, "zone") == std::to_string(kDungeon) && !EnemiesOf(probe).empty())
            seen.push_back(EnemiesOf(probe));
    return seen;
}

// Whether some probe shows the slot away from where the first one showed it.
bool Moved(const std::vector<Enemies>& seen, int slot) {
    const auto first = seen.front().find(slot);
    if (first == seen.front().end()) return false;
    return std::any_of(seen.begin(), seen.end(), [&](const Enemies& e) {
        const auto at = e.find(slot);
        return at != e.end() && at->second.first != first->second.first;
    });
}

// The lowest HP a run saw the slot at; INT_MAX when never.
int LowestHp(const std::vector<Enemies>& seen, int slot) {
    int lowest = INT_MAX;
    for (const Enemies& e : seen)
        if (const auto at = e.find(slot); at != e.end()) lowest = std::min(lowest, at->second.second);
    return lowest;
}

// Each client's script to the stage: a probe in the village, and one a
// second into the stage (its row on the ground), after which it holds for
// the server's word.
std::string IntoTheStage(const std::string& word) {
    return "probe\n" + two_clients::Until("zone", std::to_string(kDungeon)) + "wait 1000\nprobe\n" +
           two_clients::Heard(word);
}

// Once both have shown the village: the party (user 0 leads), the dungeon
// entry for both; once both show the stage, who else stands in it and which
// placed enemies live, and then the word to go on.
bool LeadThePartyIntoTheDungeon(two_clients::Loopback& net, const std::string& word) {
    wire::GameServer& game = *net.game;
    if (!net.WaitForProbeCount(0, 1) || !net.WaitForProbeCount(1, 1)) return false;
    game.PushTo(1, {wire::PartyCreated(kParty), wire::PartyJoined(kParty, 1)});
    game.PushTo(2, {wire::PartyMembers(kParty, {0, 1, -1, -1, -1, -1})});
    for (int16_t index = 0; index < kClients; ++index)
        game.PushTo(index + 1, {wire::DungeonMove(kDungeonEntry, kDungeon, static_cast<uint16_t>(index))});
    if (!net.WaitForProbeCount(0, 2) || !net.WaitForProbeCount(1, 2)) return false;
    std::array<uint8_t, wire::kEnemySlots> alive{};
    for (int slot = 0; slot < kPlacedEnemies; ++slot) alive[slot] = 1;
    std::array<wire::VillageUser, kClients> users;
    {
        std::lock_guard lock(net.mutex);
        for (const auto& [connection, user] : net.inside) users[connection - 1] = user;
    }
    for (int16_t index = 0; index < kClients; ++index) {
        wire::VillageUser other = users[1 - index];
        other.record.zone = kDungeon;
        std::vector<wire::Bytes> entry = wire::ZoneEntry(index, {other});
        entry.push_back(wire::DungeonEnemyStates(alive));
        game.PushTo(index + 1, entry);
        net.Say(index, word);
    }
    return true;
}

TEST(DungeonEndToEnd, TheHostsEnemiesMoveOnBothScreensAndTheGuestsHitLowersTheHpOnBoth) {
    // Both go into the stage; then the guest steps and punches across the
    // stage while the host stands. Once both have probed through the quiet
    // after the punches, the server's word has them look at the enemies
    // together, twice; the host stays a second longer, deciding for the
    // enemies while the guest looks.
    constexpr int kPunches = 20, kAfterProbes = 10, kLooks = 2;
    const std::string after = Repeat("wait 300\nprobe\n", kAfterProbes);
    const std::string looks = two_clients::Heard("look") + "probe\n" + Repeat("wait 300\nprobe\n", kLooks - 1);
    const std::string host =
        IntoTheStage("go") + "probe\n" + Repeat("wait 1000\nprobe\n", kPunches) + after + looks + "wait 1000\nclose\n";
    // toward the nearest enemy (aim: its distance, left below 0) and a punch
    // its way, until the guest's screen shows an enemy hurt: the golems walk,
    // dash and knock the guest about, so no count of punches is sure to land
    // one; then it probes on beside the host
    const std::string guest =
        IntoTheStage("go") + "probe\n" + "loop hurt>=1 60000\n" + two_clients::StepAndPunch("aim") + "probe\nend\n" +
        Repeat("wait 1000\nprobe\n", kPunches) +
        after + looks + "close\n";
    two_clients::Setup setup;
    setup.zone = kMainVillage;
    setup.afterRoad = {host, guest};
    setup.prepareFolder = [](const std::string& folder) { ASSERT_TRUE(WriteZonesWithTheDungeon(folder)); };
    setup.alsoUnscripted = {85};  // the enemies fight back: a fighter they knock down gets up
    // level 30, so that the golems' blows take a while to knock a fighter out
    setup.dressUser = [](int, wire::VillageUser& user) {
        constexpr int kLevel = 30;
        LevelTable levels;
        levels.Append(kLevel);
        user.record.level = kLevel;
        user.record.experience = static_cast<uint64_t>(levels.GetThreshold(kLevel - 1));
    };
    two_clients::Loopback net;
    // once both are in the village the server takes them into the stage; once
    // both have probed the village, the stage, the punches and the quiet, the
    // word to look
    setup.onceInside = [&] {
        constexpr size_t kBeforeTheLooks = 3 + kPunches + kAfterProbes;
        if (!LeadThePartyIntoTheDungeon(net, "go") || !net.WaitForProbeCount(0, kBeforeTheLooks) ||
            !net.WaitForProbeCount(1, kBeforeTheLooks))
            return;
        for (int client = 0; client < kClients; ++client) net.Say(client, "look");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));

    std::vector<std::vector<Enemies>> seen;
    for (const GameRun& run : runs) seen.push_back(InTheDungeon(run));
    const char* who[kClients] = {"host", "guest"};
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(runs[i].status, 0);
        std::string shown;
        for (const std::string& probe : runs[i].probes)
            if (ProbeValue(probe, "zone") == std::to_string(kDungeon))
                shown += " [x=" + ProbeValue(probe, "x") + " hp=" + ProbeValue(probe, "hp") +
                         " action=" + ProbeValue(probe, "action") + "] " + ProbeValue(probe, "enemies");
        std::printf("%s saw the enemies:%s\n", who[i], shown.c_str());
        ASSERT_FALSE(seen[i].empty()) << who[i] << " never stood in the dungeon with enemies";
        // the placed ones, where they were placed
        ASSERT_EQ(seen[i].front().size(), static_cast<size_t>(kPlacedEnemies)) << who[i];
        ASSERT_GE(runs[i].probes.size(), static_cast<size_t>(kLooks)) << who[i];
    }
    // they move on both screens: the guest decides nothing, so what it shows came from the host
    int movedOnBoth = 0;
    for (int slot = 0; slot < kPlacedEnemies; ++slot) movedOnBoth += Moved(seen[0], slot) && Moved(seen[1], slot);
    EXPECT_GT(movedOnBoth, 0);
    // an enemy the guest's punches hurt is hurt on the host's screen too; a
    // punch may land before either first shows the enemy, so a hurt one is
    // below the highest HP either ever showed it at (its full HP)
    const auto highestHp = [&](int slot) {
        int highest = 0;
        for (const std::vector<Enemies>& run : seen)
            for (const Enemies& e : run)
                if (const auto at = e.find(slot); at != e.end()) highest = std::max(highest, at->second.second);
        return highest;
    };
    int hurt = -1;
    for (int slot = 0; slot < kPlacedEnemies && hurt < 0; ++slot)
        if (LowestHp(seen[1], slot) < highestHp(slot)) hurt = slot;
    ASSERT_GE(hurt, 0) << "the guest hurt no enemy";
    EXPECT_LT(LowestHp(seen[0], hurt), highestHp(hurt)) << "slot " << hurt;
    // Once the punches have stopped, both show the same enemies in play with
    // the same HP when they look together. The enemies live on meanwhile: one
    // that wanders into the stage's pit dies there on the host, whose word
    // reaches the guest a step later, so one look may catch that word on its
    // way; a death the guest never hears of spoils both.
    const auto looksOf = [&](const GameRun& run) {
        std::vector<std::map<int, int>> hpBySlot;
        for (auto probe = run.probes.end() - kLooks; probe != run.probes.end(); ++probe) {
            std::map<int, int>& look = hpBySlot.emplace_back();
            for (const auto& [slot, at] : EnemiesOf(*probe)) look[slot] = at.second;
        }
        return hpBySlot;
    };
    const std::vector<std::map<int, int>> hostLooks = looksOf(runs[0]), guestLooks = looksOf(runs[1]);
    bool agreed = false;
    for (int look = 0; look < kLooks; ++look) agreed = agreed || hostLooks[look] == guestLooks[look];
    EXPECT_TRUE(agreed) << "host " << testing::PrintToString(hostLooks) << "\nguest "
                        << testing::PrintToString(guestLooks);
}

TEST(DungeonEndToEnd, TheServersKillEndsTheEnemyOnBothScreensAndItsClearShowsTheBoard) {
    // Both stand and probe while the server leads them in, reports the
    // guest's kill of slot 1 and then the cleared stage, each its own result.
    constexpr int kKilled = 1;
    const std::string probes = IntoTheStage("look") + "probe\n" + two_clients::Heard("killed") + "probe\n" +
                               two_clients::Until("board", "1") + "probe\n";
    two_clients::Setup setup;
    setup.zone = kMainVillage;
    setup.afterRoad = {probes + Repeat("wait 300\nprobe\n", 10) + "close\n", probes + "close\n"};
    setup.prepareFolder = [](const std::string& folder) { ASSERT_TRUE(WriteZonesWithTheDungeon(folder)); };
    setup.alsoUnscripted = {111};  // the board asks for the mission's reward once it has run
    two_clients::Loopback net;
    setup.onceInside = [&] {
        // the kill once both show the enemy in play, the clear once both show it gone
        if (!LeadThePartyIntoTheDungeon(net, "look") || !net.WaitForProbeCount(0, 3) || !net.WaitForProbeCount(1, 3))
            return;
        for (int connection = 1; connection <= kClients; ++connection) {
            net.game->PushTo(connection, {wire::MissionKill(1, 5000, 120, kKilled)});
            net.Say(connection - 1, "killed");
        }
        if (!net.WaitForProbeCount(0, 4) || !net.WaitForProbeCount(1, 4)) return;
        for (int16_t index = 0; index < kClients; ++index)
            net.game->PushTo(index + 1, {wire::MissionCleared({.user = static_cast<uint16_t>(index),
                                                               .exp = 9000,
                                                               .money = 777,
                                                               .clearExp = 300,
                                                               .timeBonus = 50,
                                                               .clearTubo = 5,
                                                               .bonusTubo = 1})});
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    const char* who[kClients] = {"host", "guest"};
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(runs[i].status, 0) << who[i];
        // in the stage: slot 1 in play, then gone while the others stay, then the board
        int alive = -1, killed = -1, board = -1;
        std::string shown;
        for (int p = 0; p < static_cast<int>(runs[i].probes.size()); ++p) {
            const std::string& probe = runs[i].probes[p];
            if (ProbeValue(probe, "zone") != std::to_string(kDungeon)) continue;
            shown += " " + ProbeValue(probe, "enemies") + "/" + ProbeValue(probe, "board");
            const Enemies enemies = EnemiesOf(probe);
            if (enemies.count(kKilled) && alive < 0) alive = p;
            if (alive >= 0 && killed < 0 && !enemies.count(kKilled) && enemies.count(0)) killed = p;
            if (board < 0 && ProbeValue(probe, "board") == "1") board = p;
        }
        std::printf("%s saw:%s\n", who[i], shown.c_str());
        ASSERT_GE(alive, 0) << who[i] << " never saw the enemy in play";
        EXPECT_GT(killed, alive) << who[i] << " never saw the kill";
        EXPECT_GT(board, killed) << who[i] << " never showed the result board after the kill";
    }
}

}  // namespace
