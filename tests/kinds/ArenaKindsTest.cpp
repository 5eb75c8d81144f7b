// The table "## Arenas" of docs/kinds.md against the sample folder and the local
// servers: each row's content read back through the game's own readers (the
// zone table, the map informations, the sheets, the guild marks) and the
// servers' own answers; a row without a check, or a check without a row,
// fails too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "effects/AfterEffectList.h"
#include "media/Ani.h"
#include "media/Sprite.h"
#include "servers/Arenas.h"
#include "servers/Rankings.h"
#include "servers/Wire.h"
#include "servers/tool/LocalServers.h"
#include "support/DocTable.h"
#include "support/TempDir.h"
#include "world/GuildMarks.h"
#include "world/MapInfo.h"
#include "world/ZoneTable.h"

namespace {

const ZoneTable& Zones() {
    static ZoneTable table;
    static const bool loaded = table.Load(kZoneTableFile) == 0;
    EXPECT_TRUE(loaded);
    return table;
}

// The zone's record names this map information, which names the zone back
// and has these start points.
void ExpectArenaZone(int zone, const std::string& project, std::vector<int> starts) {
    const ZoneRecord* record = Zones().Get(zone);
    ASSERT_NE(record, nullptr) << zone;
    EXPECT_EQ(record->PROJECT, project);
    MapInfo info;
    const std::string path = ".\\data\\" + project;
    info.LoadInfo(path.c_str(), project.c_str(), kMapInfoFolder, kMapInfoArchive);
    EXPECT_EQ(info.zone, zone);
    for (int k : starts) EXPECT_TRUE(info.startX[k] != 0 || info.startY[k] != 0) << project << " start " << k;
}

// The main village has a gate into this map information.
bool VillageGateTo(const std::string& project) {
    MapInfo village;
    village.LoadInfo(".\\data\\MainWorldInfo.sm", "MainWorldInfo.sm", kMapInfoFolder, kMapInfoArchive);
    for (int k = 0; k < kGateCount; ++k)
        if (project == village.gateTargets[k]) return true;
    return false;
}

bool SheetLoads(const char* name, const char* archive, int leastFrames) {
    Sprite sheet;
    const std::string path = std::string(".\\Data\\") + name;
    return sheet.LoadIfPresent(path.c_str(), name, ".\\Data\\", archive) && sheet.FrameCount() >= leastFrames;
}

bool OptionParses(const std::string& option) {
    std::string error;
    return wire::ParseLocalServersOptions({option}, error).has_value();
}

// The servers' ranking page of a kind for two players, one in a guild: the ranked rows.
int RankedRows(int8_t kind) {
    wire::Writer request;
    request.U8(14).I8(kind).U32(1);
    const auto page =
        wire::AnswerRanking(request, {{"alpha", "Keep", 900, 3, 1, 7}, {"beta", "", 400, 1, 2, 4}}, "beta");
    if (!page) return -1;
    wire::Reader r(*page);
    r.U8();
    r.I8();
    r.U32();
    int ranked = 0;
    for (int row = 0; row < wire::kRankingPageRows; ++row) {
        const uint32_t rank = r.U32();
        if (kind == wire::kGuildRankingKind) {
            r.Str16();
            r.U32();
            r.Str16();
            r.U32();
            r.U32();
            r.U32();
        } else {
            r.Str16();
            r.Str16();
            r.U64();
            r.U32();
            r.U32();
            r.U8();
        }
        ranked += rank != 0xFFFFFFFF ? 1 : 0;
    }
    return r.failed() ? -1 : ranked;
}

const std::map<std::string, std::function<void()>> kChecks = {
    {"Ranking page, the players' kinds",
     [] {
         EXPECT_TRUE(SheetLoads("Ranking.spr", "Sprite0004.ark", 17));
         EXPECT_EQ(RankedRows(3), 2);
     }},
    {"Ranking page, the guilds' kind",
     [] {
         EXPECT_TRUE(SheetLoads("Ranking.spr", "Sprite0004.ark", 8));
         EXPECT_EQ(RankedRows(wire::kGuildRankingKind), 1);
         EXPECT_TRUE(OptionParses("--guilds"));
     }},
    {"Colosseum (zone 23)",
     [] {
         ExpectArenaZone(23, "ColosseumInfo.sm", {0, 1});
         EXPECT_TRUE(VillageGateTo("ColosseumInfo.sm"));
         EXPECT_TRUE(SheetLoads("Colosseum.spr", "Sprite0014.ark", 72));
         // its item slots come by reward requests, whose panel over the
         // player is frame 119 of the interface sheet: at least as wide as
         // from its left edge to the amounts' end, 113 pixels (a numbered
         // stand-in is 24)
         Sprite interface;
         ASSERT_TRUE(interface.LoadIfPresent(".\\Data\\Interface.spr", "Interface.spr", ".\\Data\\",
                                             "Sprite0005.ark"));
         EXPECT_GE(interface.GetWidth(119), 113);
     }},
    {"Sky arena (zone 22)",
     [] {
         ExpectArenaZone(22, "SkyArenaInfo.sm", {0, 1});
         EXPECT_TRUE(VillageGateTo("SkyArenaInfo.sm"));
         EXPECT_TRUE(SheetLoads("SkyZone.spr", "Sprite0014.ark", 79));
         // every one of the twelve item kinds floats within two battles
         wire::ArenaRun sky(wire::ArenaRun::Kind::kSky);
         std::set<int> floated;
         for (int battle = 0; battle < 2; ++battle) {
             sky.Begin();
             for (bool last = false; !last;) {
                 const wire::ArenaRun::Step step = sky.Next({0});
                 last = step.last;
                 for (const wire::Bytes& m : step.messages)
                     if (m.size() == 12 && m[0] == 122 && m[1] == 1 && m[2] == 12) floated.insert(m.begin() + 3, m.end());
             }
         }
         EXPECT_EQ(floated.size(), 12u);
         EXPECT_EQ(floated.empty() ? -1 : *floated.rbegin(), 11);
         // item 6's falling bombs (after effect 5, the shared animation 2)
         // end with their blast: without its motion they would lie burning
         // for 6,000 steps and follow the player into the next places
         AfterEffectList effects;
         effects.LoadTemplates();
         const AniMotion* blast = effects.Template(2).GetMotion(1);
         ASSERT_NE(blast, nullptr);
         EXPECT_FALSE(blast->frames.empty());
     }},
    {"Tournament (zone 1)",
     [] {
         ExpectArenaZone(1, "TournamentInfo.sm", {0});
         EXPECT_TRUE(SheetLoads("TournamentZone.spr", "Sprite0014.ark", 78));
         EXPECT_TRUE(SheetLoads("TournamentButton.spr", "Sprite0014.ark", 10));
         EXPECT_TRUE(OptionParses("--tournament"));
     }},
    {"Guild marks",
     [] {
         for (int id : {1001, 1002, 1003, 1004, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008}) {
             const std::string path = "GuildMarks/" + std::to_string(id) + ".spr";
             EXPECT_EQ(std::filesystem::file_size(path), 454u) << path;
             GuildMark mark;
             EXPECT_EQ(mark.Load(id, path), 0) << path;
         }
         EXPECT_TRUE(OptionParses("--guilds"));
     }},
    {"The war's end and the castle town (zone 3)",
     [] {
         ExpectArenaZone(3, "CastleTownInfo.sm", {1, 2, 3, 4});
         EXPECT_TRUE(OptionParses("--war"));
     }},
    {"The war's application, its start and its banners",
     [] {
         // the victory banner is frame 17 of the interface sheet, the defeat banner frame 112
         EXPECT_TRUE(SheetLoads("Interface.spr", "Sprite0005.ark", 113));
         EXPECT_TRUE(OptionParses("--war-guilds"));
     }},
};

TEST(ArenaKinds, EveryRowOfTheArenasTableHoldsInTheSampleAndTheServers) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    doc::ExpectEachRowHolds("docs/kinds.md", "## Arenas", kChecks);
}

}  // namespace
