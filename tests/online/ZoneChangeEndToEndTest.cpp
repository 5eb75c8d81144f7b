// Two real programs, headless, walk the online road into the village of the
// loopback servers. There the first goes through the village's dungeon gate,
// which here leads to a stage of the dungeon world map: as every dungeon gate
// it shows the dungeon loading view, which then asks the game server for the
// arcade mode's dungeon (zone 429, request 106), and the server's answer 111
// code 1 takes the player there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"

namespace {


constexpr int16_t kMainVillage = 0;
constexpr int16_t kStage = 19;  // the first stage of the map's first page
constexpr int16_t kDungeon = 429;  // where the loading view always leads
constexpr int kStandY = 639;
constexpr int kGateX = 58 * 32 + 16;  // the village's dungeon gate

// The village's map information with its dungeon gate led to the stage's
// instead of the arcade dungeon's, and the stage's own on the village's map.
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
    // the sample's zone table holds the stage
    return true;
}

TEST(ZoneChangeEndToEnd, AGateToAStageShowsTheDungeonLoadingAndTheServersAnswerTakesThePlayerOn) {
    using two_clients::Until;
    // the first, once it sees the second beside it, stands on the gate,
    // presses Up, watches the loading view and waits for the answer; the
    // second stands by until the first has gone
    const std::string walker = two_clients::Sees(1, 450, kStandY) + "probe\nkeydown 38\nwait 300\nkeyup 38\n" +
                               Until("state", "36") + "probe\n" + Until("zone", std::to_string(kDungeon)) +
                               "probe\nclose\n";
    const std::string bystander = "probe\n" + two_clients::Heard("bye") + "probe\nclose\n";
    two_clients::Setup setup;
    setup.zone = kMainVillage;
    setup.x = {kGateX, 450};
    setup.y = kStandY;
    setup.afterRoad = {walker, bystander};
    setup.prepareFolder = [](const std::string& folder) { ASSERT_TRUE(PrepareFolder(folder)); };
    // u8 106, u8 kind 1, i32 zone 429; the answer: u8 111, u8 code 1
    setup.afterEntry[0] = {wire::GameStep::Expect({106, 1, kDungeon & 0xFF, kDungeon >> 8, 0, 0}, {{111, 1}})};
    two_clients::Loopback net;
    setup.onceInside = [&net] {
        if (net.WaitForProbes(
                0,
                [](const std::vector<std::string>& probes) {
                    return !probes.empty() && ProbeValue(probes.back(), "zone") == std::to_string(kDungeon);
                },
                "the dungeon"))
            net.Say(1, "bye");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    const GameRun& run = runs[0];
    EXPECT_EQ(run.status, 0);
    std::string shown;
    bool loading = false, onMap = false, inDungeon = false, loadingBeforeDungeon = false;
    for (const std::string& probe : run.probes) {
        shown += "\n  " + probe.substr(0, 60);
        if (ProbeValue(probe, "state") == "36") loading = true;
        if (ProbeValue(probe, "state") == "35") onMap = true;
        if (ProbeValue(probe, "state") == "7" && ProbeValue(probe, "zone") == std::to_string(kDungeon)) {
            inDungeon = true;
            loadingBeforeDungeon = loading;
        }
    }
    SCOPED_TRACE("the walker's probes:" + shown);
    EXPECT_TRUE(loading) << "the gate never showed the dungeon loading view";
    EXPECT_FALSE(onMap) << "the gate opened the dungeon world map";
    EXPECT_TRUE(inDungeon) << "the answer never took the walker to the dungeon";
    EXPECT_TRUE(loadingBeforeDungeon);
    EXPECT_EQ(runs[1].status, 0);
}

}  // namespace
