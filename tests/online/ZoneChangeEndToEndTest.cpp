// Two real programs, headless, walk the online road into the village of the
// loopback servers. There the first goes through the village's dungeon gate,
// which here leads to a stage of the dungeon world map: the map opens on its
// page; Escape asks the game server to leave for the page's hub (request 106),
// and the server's answer 111 code 1 takes the player there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "make_sample/ZonePlan.h"
#include "world/ZoneTableWriter.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"

namespace {


constexpr int16_t kMainVillage = 0;
constexpr int16_t kStage = 19;  // the first stage of the map's first page
constexpr int16_t kHub = 95;    // where the first page leaves to, at start point 3
constexpr int kStandY = 639;
constexpr int kGateX = 58 * 32 + 16;  // the village's dungeon gate

// The village's map information with its dungeon gate led to the stage's
// instead of the arcade dungeon's, the stage's own, and the zone table with
// the stage and the hub on the village's map.
bool PrepareFolder(const std::string& folder) {
    auto info = [](int zone) {
        MapInfoImage image;
        image.zone = zone;
        image.musicTrack = 0;
        image.gridName = "MainWorld.sm";
        const std::pair<int, int> starts[] = {{96, kStandY}, {1700, kStandY}, {400, kStandY}, {600, kStandY}};
        for (size_t k = 0; k < std::size(starts); ++k) {
            image.gates[k].startX = starts[k].first;
            image.gates[k].startY = starts[k].second;
        }
        return image;
    };
    MapInfoImage village = info(kMainVillage);
    village.gates[1].target = "Stage19Info.sm";
    village.gates[1].code = 70;
    std::vector<uint8_t> villageBytes, stageBytes;
    if (!BuildMapInfoFile("MainWorldInfo.sm", village, villageBytes) ||
        !BuildMapInfoFile("Stage19Info.sm", info(kStage), stageBytes))
        return false;
    const std::string ark = folder + "/Data/TubData.ark";
    std::filesystem::remove(ark);  // a link to the sample's: replaced, never written through
    ArkWriter writer;
    if (!writer.Create(ark.c_str()) || !writer.Add("MainWorldInfo.sm", villageBytes.data(), villageBytes.size()) ||
        !writer.Add("Stage19Info.sm", stageBytes.data(), stageBytes.size()) || !writer.Close())
        return false;

    std::vector<ZoneRecord> zones = zone_plan::SampleZones();
    for (int16_t zone : {kStage, kHub}) {
        ZoneRecord added = zones.front();
        added.GetBase()->INDEX = zone;
        added.GetBase()->NAVI_WORLD = -1;
        added.GetBase()->NAVI_LOCAL = -1;
        added.PROJECT = zone == kStage ? "Stage19Info.sm" : "MainWorldInfo.sm";
        added.ZONENAME = zone == kStage ? "Stage 19" : "Hub";
        // the stage is the first of its dungeon group: open from the start
        if (zone == kStage) added.GetBase()->GROUP_MISSION = 10;
        zones.push_back(added);
    }
    const std::string table = folder + "/Data/ZoneInfo.dat";
    std::filesystem::remove(table);
    return WriteZoneTableFile(table.c_str(), zones);
}

TEST(ZoneChangeEndToEnd, AGateToAStageOpensTheMapAndTheServersAnswerTakesThePlayerOn) {
    using two_clients::Until;
    // the first, once it sees the second beside it, stands on the gate,
    // presses Up, looks at the map, leaves it with Escape and waits for the
    // answer; the second stands by until the first has gone
    const std::string walker = two_clients::Sees(1, 450, kStandY) + "probe\nkeydown 38\nwait 300\nkeyup 38\n" +
                               Until("state", "35") + "probe\nkey 27\n" + Until("zone", std::to_string(kHub)) +
                               "probe\nclose\n";
    const std::string bystander = "probe\n" + two_clients::Heard("bye") + "probe\nclose\n";
    two_clients::Setup setup;
    setup.zone = kMainVillage;
    setup.x = {kGateX, 450};
    setup.y = kStandY;
    setup.afterRoad = {walker, bystander};
    setup.prepareFolder = [](const std::string& folder) { ASSERT_TRUE(PrepareFolder(folder)); };
    // u8 106, u8 kind 1, i32 zone 95; the answer: u8 111, u8 code 1
    setup.afterEntry[0] = {wire::GameStep::Expect({106, 1, kHub, 0, 0, 0}, {{111, 1}})};
    two_clients::Loopback net;
    setup.onceInside = [&net] {
        if (net.WaitForProbes(
                0,
                [](const std::vector<std::string>& probes) {
                    return !probes.empty() && ProbeValue(probes.back(), "zone") == std::to_string(kHub);
                },
                "the hub"))
            net.Say(1, "bye");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& run = runs[0];
    EXPECT_EQ(run.status, 0);
    std::string shown;
    bool onMap = false, inHub = false, onMapBeforeHub = false;
    for (const std::string& probe : run.probes) {
        shown += "\n  " + probe.substr(0, 60);
        if (ProbeValue(probe, "state") == "35" && ProbeValue(probe, "page") == "0") onMap = true;
        if (ProbeValue(probe, "state") == "7" && ProbeValue(probe, "zone") == std::to_string(kHub)) {
            inHub = true;
            onMapBeforeHub = onMap;
        }
    }
    SCOPED_TRACE("the walker's probes:" + shown);
    EXPECT_TRUE(onMap) << "the gate never opened the dungeon world map";
    EXPECT_TRUE(inHub) << "the answer never took the walker to the hub";
    EXPECT_TRUE(onMapBeforeHub);
    EXPECT_EQ(runs[1].status, 0);
}

}  // namespace
