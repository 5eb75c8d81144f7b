// The sample folder's maps: every arcade zone is entered without a box, the
// gates lead to places that exist, start points stand over ground, the
// dungeon entrances lead to their maps, the practice map loads, and on every
// war field a fighter walks from either base to each flag and back and never
// around the standing gate.
#include <algorithm>
#include <cstdlib>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "player/CastleHolders.h"
#include "world/CastleSiege.h"
#include "world/DungeonWorld.h"
#include "world/GuildWar.h"
#include "world/MapInfo.h"
#include "world/QuizZone.h"
#include "ui/UiResources.h"
#include "world/Zone.h"

namespace {

class SampleMaps : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        const char* game = std::getenv("TB_GAME_DIR");
        ASSERT_NE(game, nullptr);
        folder_ = std::make_unique<InGameFolder>(game);
        ASSERT_TRUE(folder_->ok());
        LendZoneTable(nullptr);
        ASSERT_EQ(sample_.Load(kZoneTableFile), 0);
        LendZoneTable(&sample_);
    }
    void TearDown() override {
        WorldTest::TearDown();
        folder_.reset();
    }

    static bool Ground(int code) { return code >= 1 && code <= 49 && code != 21 && code != 34; }
    // The first ground under a point lies within a cell of it.
    static bool StandsOverGround(int x, int y) {
        for (int d = 0; d <= 40; ++d)
            if (Ground(g_FieldMap.GetAttribute(x, y + 6 + d))) return true;
        return false;
    }

    std::unique_ptr<InGameFolder> folder_;
    ZoneTable sample_;
};

TEST_F(SampleMaps, EveryArcadeZoneIsEnteredWithoutABox) {
    for (int zone : {0, 15, 429, 430, 431, 432, 323, 427, 428}) {
        g_MapInfo->ChangeZone(zone, 0);
        EXPECT_TRUE(boxes_.calls.empty()) << zone << ": " << (boxes_.calls.empty() ? "" : boxes_.calls[0].text);
        EXPECT_FALSE(g_MessageBox.open) << zone;
        EXPECT_FALSE(g_bGameExit) << zone;
        EXPECT_EQ(g_MapInfo->zone, zone);
        EXPECT_EQ(GAME_SUN, kStateZone);
        EXPECT_GT(g_FieldMap.max_x, 27) << zone;
        EXPECT_NE(g_FieldMap.GetTileImage(0), nullptr) << zone;
        EXPECT_TRUE(ZoneBackground.GetFrame(0)->HasPixels()) << zone;
        EXPECT_TRUE(RecentMapProblems().empty()) << zone << ": " << RecentMapProblems().front();
        for (int k = 0; k < kStartPointCount; ++k) {
            if (g_MapInfo->startX[k] == 0 && g_MapInfo->startY[k] == 0) continue;
            EXPECT_TRUE(StandsOverGround(g_MapInfo->startX[k], g_MapInfo->startY[k])) << zone << " start " << k;
        }
        const bool mission = FindZoneBase(zone)->MISSIONZONE != 0;
        int gates = 0;
        for (int k = 0; k < kGateCount; ++k) {
            if (!g_MapInfo->gateTargets[k][0]) continue;
            ++gates;
            const std::string path = std::string(".\\data\\") + g_MapInfo->gateTargets[k];
            const int target =
                MapInfo::ReadZoneId(path.c_str(), g_MapInfo->gateTargets[k], kMapInfoFolder, kMapInfoArchive);
            EXPECT_NE(FindZone(target), nullptr) << zone << " gate " << k;
            // the gate's cell is where a player stands in front of it
            bool found = false;
            for (int c = 0; c < kMapGridSize && !found; ++c)
                for (int r = 0; r < kMapGridSize && !found; ++r) found = g_FieldMap.AttributeAt(c, r) == g_MapInfo->gateCodes[k];
            EXPECT_TRUE(found) << zone << " gate " << k;
        }
        // the tutorial's course ends by its script, through no gate
        EXPECT_EQ(gates > 0, !mission && zone != kTutorialZone) << zone;
    }
    EXPECT_TRUE(ZoneSky.GetFrame(0)->HasPixels());
}

// Each dungeon entrance's portal leads to the place whose entry shows its map's
// page, and the page's way back puts the player on that portal; every stage
// the pages offer is a dungeon stage of the table, drawn with all its
// pictures. The Silver map's hard page is the place its hard tab leads to,
// which opens with the last normal stage, group 4's stage 7.
TEST_F(SampleMaps, TheDungeonEntrancesPortalsShowTheirMapsAndTheWayBackStandsOnThem) {
    struct Case {
        int entrance, backStart, portalTo;
        std::vector<std::pair<int, int>> places;  // zone, the page its entry shows
    } const cases[] = {{95, 3, 96, {{96, 0}}}, {325, 1, 326, {{326, 4}, {327, 5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrance);
        g_MapInfo->ChangeZone(c.entrance, c.backStart);
        ASSERT_EQ(GAME_SUN, kStateZone);
        EXPECT_TRUE(boxes_.calls.empty()) << (boxes_.calls.empty() ? "" : boxes_.calls[0].text);
        EXPECT_TRUE(ZoneBackground.GetFrame(0)->HasPixels());
        const int standing = g_FieldMap.GetAttribute(Local().x, Local().y - 8);
        int portal = -1;
        for (int k = 0; k < kGateCount; ++k) {
            if (!g_MapInfo->gateTargets[k][0]) continue;
            const std::string path = std::string(".\\data\\") + g_MapInfo->gateTargets[k];
            const int target =
                MapInfo::ReadZoneId(path.c_str(), g_MapInfo->gateTargets[k], kMapInfoFolder, kMapInfoArchive);
            EXPECT_NE(FindZone(target), nullptr) << k;
            if (target == c.portalTo) portal = k;
        }
        ASSERT_GE(portal, 0) << "no portal to the map";
        EXPECT_EQ(standing, g_MapInfo->gateCodes[portal]) << "the way back stands off the portal";

        for (const auto& [zone, page] : c.places) {
            SCOPED_TRACE(zone);
            g_MapInfo->ChangeZone(zone, 0);
            EXPECT_EQ(GAME_SUN, kStateDungeonWorldMap);
            EXPECT_EQ(g_DungeonWorld.page, page);
            EXPECT_GT(DungeonPageSheet.GetWidth(0), 0);
            for (const DungeonEntry& e : g_DungeonWorld.entries) {
                if (e.zone < 0) continue;
                const ZoneRecord* stage = FindZone(e.zone);
                ASSERT_NE(stage, nullptr) << e.zone;
                EXPECT_EQ(stage->GetBase()->MISSIONZONE, 1) << e.zone;
                EXPECT_GE(sample_.GetMissionGroup(e.zone), 0) << e.zone;
                for (int frame : {e.highlightFrame, e.pressedFrame, e.openFrame})
                    EXPECT_GT(DungeonPageSheet.GetWidth(frame), 0) << e.zone << " frame " << frame;
            }
            DungeonWorld::ReleaseSheet();
        }
    }
    EXPECT_EQ(sample_.GetMissionGroup(370), 4);
    EXPECT_EQ(sample_.GetMissionStage(370), 7);
}

TEST_F(SampleMaps, ThePracticeMapLoadsWithGroundUnderBothFighters) {
    g_FieldMap.LoadMap(".\\Data\\practice.map", "practice.map", ".\\Data\\", "MapTil.ark");
    g_FieldMap.LoadTiles(".\\Data\\practice.til", "practice.til", ".\\Data\\", "MapTil.ark");
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_EQ(g_FieldMap.max_x, 27);
    EXPECT_EQ(g_FieldMap.max_y, 20);
    EXPECT_TRUE(Ground(g_FieldMap.GetAttribute(50, 479 + 6)));
    EXPECT_TRUE(Ground(g_FieldMap.GetAttribute(712, 479 + 6)));
    EXPECT_EQ(g_FieldMap.GetAttribute(400, 300), 0);
    EXPECT_NE(g_FieldMap.GetTileImage(0), nullptr);
}

}  // namespace

TEST_F(SampleMaps, TheQuizZoneIsEnteredWithItsBoardAndItsFloorFitsTheMap) {
    g_MapInfo->ChangeZone(kQuizZone, 0);
    EXPECT_TRUE(boxes_.calls.empty()) << (boxes_.calls.empty() ? "" : boxes_.calls[0].text);
    EXPECT_FALSE(g_bGameExit);
    EXPECT_EQ(g_MapInfo->zone, kQuizZone);
    EXPECT_TRUE(StandsOverGround(g_MapInfo->startX[0], g_MapInfo->startY[0]));
    for (const int frame : {0, 1, 2, 3, 12, 13, 22, 23, 25, 33}) EXPECT_GT(g_QuizSheet.GetWidth(frame), 0) << frame;
    const int maxX = g_FieldMap.max_x, maxY = g_FieldMap.max_y;
    const int tile = g_FieldMap.TileAt(0, 10, 22);
    Local().roomNumber = -1;
    QuizZone::Arm();
    EXPECT_EQ(g_FieldMap.max_x, maxX);
    EXPECT_EQ(g_FieldMap.max_y, maxY);
    EXPECT_EQ(g_FieldMap.TileAt(0, 10, 22), tile);  // the tiles stay
    EXPECT_TRUE(RecentMapProblems().empty());
    // the five strips stand on ground, the put-back point above them
    for (const int x : {200, 600, 1100, 1550, 1950}) EXPECT_TRUE(StandsOverGround(x, 639)) << x;
}

namespace {

// Where a fighter stands on the field map, as grid cells: the ground cell
// under its feet, open air above it. It walks to the next column on level
// ground, along a slope one row up or down, or off an edge, falling to the
// first ground below; a plain jump (its apex 156 px up) climbs onto ground at
// most three rows higher within two columns. Walls stop it.
class FieldWalker {
public:
    using Cell = std::pair<int, int>;  // grid column, row

    static bool Ground(int code) { return code >= 1 && code <= 49 && code != 21 && code != 34; }
    static bool Slope(int code) { return code == kAttrSlopeRight || code == kAttrSlopeLeft; }
    static int At(const Cell& c) { return g_FieldMap.AttributeAt(c.first, c.second); }
    static bool Stands(const Cell& c) {
        return Ground(At(c)) && At(c) != kAttrWall && !Ground(At({c.first, c.second - 1}));
    }
    // The ground cell under feet at map point (x, y).
    static Cell Under(int x, int y) { return {x / 32 + 2, (y + 6) / 32 + 2}; }

    // Every cell a fighter standing at from reaches, never standing in a
    // cell that barred names.
    template <class Barred>
    static std::set<Cell> Reach(const Cell& from, Barred&& barred) {
        std::set<Cell> seen{from};
        std::queue<Cell> next;
        next.push(from);
        while (!next.empty()) {
            const Cell c = next.front();
            next.pop();
            for (const Cell& to : Steps(c))
                if (!barred(to) && seen.insert(to).second) next.push(to);
        }
        return seen;
    }
    static std::set<Cell> Reach(const Cell& from) {
        return Reach(from, [](const Cell&) { return false; });
    }

    static std::vector<Cell> Steps(const Cell& c) {
        const auto [x, y] = c;
        std::vector<Cell> out;
        for (const int dx : {-1, 1}) {
            const int nx = x + dx;
            if (At({nx, y - 1}) == kAttrWall || At({nx, y}) == kAttrWall) continue;
            for (const int dy : {-1, 0, 1}) {
                const Cell to{nx, y + dy};
                if (Stands(to) && (dy != -1 || Slope(At(to)) || Slope(At(c)))) out.push_back(to);
            }
            if (!Ground(At({nx, y})) && !Ground(At({nx, y - 1})))
                for (int down = y + 1; down < kMapGridSize; ++down)
                    if (Ground(At({nx, down}))) {
                        if (Stands({nx, down})) out.push_back({nx, down});
                        break;
                    }
        }
        for (int up = 1; up <= 3; ++up)
            for (int dx = -2; dx <= 2; ++dx)
                if (Stands({x + dx, y - up})) out.push_back({x + dx, y - up});
        return out;
    }
};

// Each field's five flags stand on ground that a fighter of either side
// reaches from its base by walking, falling and plain jumps, and from which
// it gets back; all of them lie inside the map, so the war's mini-map shows
// them.
TEST_F(SampleMaps, EveryWarFieldsFlagsStandOnGroundEitherSideWalksToAndBackFrom) {
    for (int zone = 4; zone <= 7; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        g_MapInfo->ChangeZone(zone, 0);
        ASSERT_EQ(g_MapInfo->zone, zone);
        ASSERT_TRUE(boxes_.calls.empty());
        const std::pair<int, int> bases[2] = {FieldWalker::Under(g_MapInfo->startX[0], g_MapInfo->startY[0]),
                                              FieldWalker::Under(g_MapInfo->startX[1], g_MapInfo->startY[1])};
        for (int side = 0; side < 2; ++side) {
            ASSERT_TRUE(FieldWalker::Stands(bases[side])) << "side " << side;
            const auto reached = FieldWalker::Reach(bases[side]);
            for (int k = 0; k < kWarFlagCount; ++k) {
                const auto flag = FieldWalker::Under(kFlagStartX[k], kFlagStartY[k]);
                EXPECT_TRUE(FieldWalker::Stands(flag)) << "flag " << k;
                EXPECT_TRUE(reached.count(flag)) << "side " << side << " to flag " << k;
                EXPECT_TRUE(FieldWalker::Reach(flag).count(bases[side])) << "flag " << k << " back to side " << side;
            }
        }
        for (int k = 0; k < kWarFlagCount; ++k) {
            EXPECT_LT(kFlagStartX[k], GetMapRightColumn() * 32) << "flag " << k;
            EXPECT_LT(kFlagStartY[k], GetMapBottomRow() * 32) << "flag " << k;
        }
    }
}

// The field's mini-map (the sample's world sheet) and a flag's capture gauge,
// 170 pixels over the flag, meet on no field: the view holds a fighter
// crouching at any flag where it holds it elsewhere.
TEST_F(SampleMaps, NoFlagsCaptureGaugeMeetsTheWarFieldsMiniMap) {
    Sprite& world = WorldSheet();
    ASSERT_TRUE(world.LoadIfPresent(".\\Data\\World.spr", "World.spr", "", ""));
    GuildWar& war = GetGuildWar();
    war.miniMapShown = 1;
    int mapLeft, mapTop, mapRight, mapBottom;
    ASSERT_TRUE(war.WarMapBox(mapLeft, mapTop, mapRight, mapBottom));
    for (int zone = 4; zone <= 7; ++zone) {
        g_MapInfo->ChangeZone(zone, 0);
        ASSERT_EQ(g_MapInfo->zone, zone);
        for (int k = 0; k < kWarFlagCount; ++k) {
            war.flagX[k] = kFlagStartX[k];
            war.flagY[k] = kFlagStartY[k];
            g_FieldMap.SetCamera(kFlagStartX[k] - 400, kFlagStartY[k] - 300);  // as the zone screen follows the fighter
            int left, top, right, bottom;
            war.CaptureGaugeBox(k, left, top, right, bottom);
            const bool meet = left <= mapRight && right >= mapLeft && top <= mapBottom && bottom >= mapTop;
            EXPECT_FALSE(meet) << "zone " << zone << ", flag " << k << ": gauge (" << left << ", " << top << ")-("
                               << right << ", " << bottom << "), mini-map down to y " << mapBottom;
        }
    }
    world.Release();
}

// While a field's gate stands it holds every fighter on the rows of its reach
// on its front side, the field's width over (a gate facing right keeps them
// right of it, a mirrored one left of it). Nobody walking or climbing from
// either base comes to stand behind it on those rows, where the hold would
// pull it through the gate into the ground: a step there leads only against
// the gate itself. And each side still reaches the other's base.
TEST_F(SampleMaps, NoWarFieldLetsAFighterAroundItsStandingGate) {
    for (int zone = 4; zone <= 7; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        const int castle = zone - 4;
        g_MapInfo->ChangeZone(zone, 0);
        ASSERT_EQ(g_MapInfo->zone, zone);
        const int gateX = kCastleInfo[castle].x * 32, gateY = kCastleInfo[castle].y * 32;
        const bool frontLeft = kCastleInfo[castle].facing == 1;
        // the cell's middle, and the feet standing on it (as Under counts)
        const auto middleX = [](const FieldWalker::Cell& c) { return (c.first - 2) * 32 + 16; };
        const auto feetY = [](const FieldWalker::Cell& c) { return (c.second - 2) * 32 - 1; };
        const auto held = [&](const FieldWalker::Cell& c) {
            const int x = middleX(c), y = feetY(c);
            if (y < gateY - kCastleHoldAbove || y > gateY + kCastleHoldBelow) return false;
            return frontLeft ? x > gateX - 10 : x < gateX + 170;
        };
        const auto againstTheGate = [&](const FieldWalker::Cell& c) {
            const int x = middleX(c);
            return x >= gateX - 32 && x <= gateX + kCastleGateWidth + 32;
        };
        const std::pair<int, int> bases[2] = {FieldWalker::Under(g_MapInfo->startX[0], g_MapInfo->startY[0]),
                                              FieldWalker::Under(g_MapInfo->startX[1], g_MapInfo->startY[1])};
        for (int side = 0; side < 2; ++side) {
            ASSERT_FALSE(held(bases[side])) << "side " << side << "'s start";
            const auto reached = FieldWalker::Reach(bases[side], held);
            EXPECT_TRUE(reached.count(bases[1 - side])) << "side " << side << " to the other base";
            for (const auto& c : reached)
                for (const auto& to : FieldWalker::Steps(c))
                    EXPECT_TRUE(!held(to) || againstTheGate(to))
                        << "side " << side << " steps from x " << middleX(c) << ", feet " << feetY(c) << " to x "
                        << middleX(to) << ", feet " << feetY(to) << ", behind the gate at x " << gateX;
        }
    }
}

}  // namespace
