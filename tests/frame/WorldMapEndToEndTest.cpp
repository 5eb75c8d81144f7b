// The real program, headless, opening the world map. Of the sample's zones
// only the three villages stand on the map, and offline the arcade enters
// none of them: the tutorial and the dungeon stages are rightly off the map. So the run
// plays on a linked copy of the sample whose tutorial ground carries a gate to
// the village; from there the map opens as it does for a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/ArkArchive.h"
#include "support/GameProcess.h"
#include "world/MapClass.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGateCode = 80;  // a plain gate, which Up takes the player through
constexpr int kGroundRow = 20;

// Solid ground under a row of gate cells, the row the feet stand in: wherever
// the course puts the fighter, Up takes it through.
MapGridImage GateGround() {
    MapGridImage grid;
    grid.maxX = 40;
    grid.maxY = 24;
    grid.Fill();
    for (int c = 0; c < grid.Columns(); ++c)
        for (int r = 0; r < grid.Rows(); ++r) {
            const int row = r - 2;
            int code = kAttrEmpty;
            if (row > kGroundRow) code = kAttrBlock;
            else if (row == kGroundRow) code = kGateCode;
            grid.Cell(3, c, r) = code;
            grid.Cell(0, c, r) = row >= kGroundRow ? 0 : -1;
        }
    return grid;
}

bool ReadMembers(const fs::path& archive, std::vector<ArkMember>& out) {
    ArkArchive ark;
    if (!ark.Open(archive.string().c_str())) return false;
    for (bool more = ark.GotoFirstEntry(); more; more = ark.GotoNextEntry()) {
        ArkEntryInfo info;
        ArkMember m;
        if (!ark.GetCurrentEntryInfo(info) || !ark.ReadCurrent(m.data)) return false;
        m.name = info.name;
        out.push_back(std::move(m));
    }
    return !out.empty();
}

// Replaces one member of an archive of the copy (a link into the sample folder:
// the link goes, its target stays).
bool ReplaceMember(const fs::path& archive, const std::string& name, std::vector<uint8_t> bytes) {
    std::vector<ArkMember> members;
    if (!ReadMembers(archive, members)) return false;
    bool found = false;
    for (ArkMember& m : members)
        if (m.name == name) {
            m.data = bytes;
            found = true;
        }
    if (!found) return false;
    std::error_code ec;
    fs::remove(archive, ec);
    const std::vector<uint8_t> out = BuildArkBytes(members);
    std::ofstream file(archive, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return !out.empty() && file.good();
}

class VillageGateCopy {
public:
    VillageGateCopy() : folder_(LinkSampleGameFolder()) {
        const fs::path data = fs::path(folder_) / "Data";
        std::vector<uint8_t> grid, info;
        MapTilePixels ground;
        ground.fill(0x8410);
        MapInfoImage tutorial;
        tutorial.zone = 15;
        tutorial.gridName = "Tutorial.sm";
        tutorial.gates[0] = {"MainWorldInfo.sm", 58, 630, kGateCode, 1};
        ok_ = BuildZoneGridFile("Tutorial.sm", {ground}, GateGround(), grid) &&
              BuildMapInfoFile("TutorialInfo.sm", tutorial, info) &&
              ReplaceMember(data / "SmData" / "SmData2.ark", "Tutorial.sm", grid) &&
              ReplaceMember(data / "TubData.ark", "TutorialInfo.sm", info);
    }
    ~VillageGateCopy() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool ok_ = false;
};

// A key held for a few steps, as a player presses it.
std::string Press(int vk, int thenWait) {
    return "keydown " + std::to_string(vk) + "\nwait 100\nkeyup " + std::to_string(vk) + "\nwait " +
           std::to_string(thenWait) + "\nprobe\n";
}

TEST(WorldMapEndToEnd, TheKeyOpensTheVillagesRegionThenTheOverviewAndEscapeCloses) {
    VillageGateCopy game;
    ASSERT_TRUE(game.ok());
    constexpr int kUp = 38, kW = 'W', kEscape = 27;
    const std::string script = std::string(
                                   "clock 20\nseed 7\n"
                                   "wait 500\nclick 270 520\nwait 500\n"  // title: start
                                   "click 197 210\nwait 500\n"             // the first fighter card
                                   "click 300 420\nwait 2000\nprobe\n") +  // the tutorial
                               Press(kW, 400) +       // off the map: nothing opens
                               Press(kUp, 2500) +     // through the gate into the village, standing
                               Press(kW, 400) +       // the oriental region's map
                               Press(kW, 400) +       // the overview
                               Press(kEscape, 400) +  // closed
                               "close\n";
    const GameRun run = RunGame(game.folder(), script);
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> seen;
    for (const std::string& p : run.probes)
        seen.push_back(ProbeValue(p, "state") + " zone=" + ProbeValue(p, "zone") + " map=" + ProbeValue(p, "worldmap"));
    const std::vector<std::string> expected = {
        "7 zone=15 map=0,-1", "7 zone=15 map=0,-1", "7 zone=0 map=0,-1",
        "37 zone=0 map=1,1",  "37 zone=0 map=2,1",  "7 zone=0 map=0,1",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
