// Every sample map walked: from every place a player arrives in a zone (its
// start points, which the gates, the world map and the town list land on,
// and the local servers' entries), a fighter reaches every NPC the zone
// steps, every gate and every war flag by walking, running and jumping with
// the game's own moves, without harm it could have walked around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "media/Sprite.h"
#include "player/User.h"
#include "servers/tool/EntryPoints.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "walk/FighterWalk.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"
#include "world/MapInfo.h"
#include "world/Npc.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

using fighter_walk::Spot;

constexpr int kFirstWarField = 4, kLastWarField = 7;

struct Target {
    std::string what;
    Spot at;
    int gateCode = -1;  // a gate: entered with Up
};

// An NPC is reached by standing beside it, its feet about level with the fighter's.
bool Beside(const Spot& s, const Spot& npc) { return std::abs(s.x - npc.x) <= 64 && std::abs(s.y - npc.y) <= 40; }

// A flag is reached where crouching takes it (the war's capture reach).
bool AtFlag(const Spot& s, const Spot& flag, const User& u) {
    const int kx = u.bodyWidth, ky = u.bodyHeight;
    return s.x - kx < flag.x + 30 && flag.x - 30 < s.x + kx && s.y - ky - 30 < flag.y && flag.y - 140 < s.y;
}

std::string Where(const Spot& s) { return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")"; }

class SampleWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const char* game = std::getenv("TB_GAME_DIR");
        ASSERT_NE(game, nullptr);
        folder_ = std::make_unique<InGameFolder>(game);
        ASSERT_TRUE(folder_->ok());
        savedGame_ = g_pGame;
        g_pGame = &game_;
        savedState_ = GAME_SUN;
        GAME_SUN = kStateZone;
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        savedLocal_ = g_localUserIndex;
        g_localUserIndex = 0;
        SetMapProblemsQuiet(true);
        ASSERT_EQ(zones_.Load(kZoneTableFile), 0);
        LendZoneTable(&zones_);
    }
    void TearDown() override {
        ResetTownNpcs();
        LendZoneTable(nullptr);
        SetMapProblemsQuiet(false);
        ClearAllUserLists();
        g_localUserIndex = savedLocal_;
        GAME_SUN = savedState_;
        g_pGame = savedGame_;
        folder_.reset();
    }

    // The zone's map and map information; false when it has none.
    bool Enter(int zone, MapInfo& info) {
        const ZoneRecord* record = zones_.Get(zone);
        if (!record || record->PROJECT.empty()) return false;
        const std::string path = std::string(".\\data\\") + record->PROJECT;
        g_FieldMap.Reset();
        info.Load(path.c_str(), record->PROJECT.c_str(), kMapInfoFolder, kMapInfoArchive);
        return info.zone == zone && g_FieldMap.max_x > 0 && info.mapFileName[0];
    }

    // The NPC slots the zone's step runs: their animations move.
    static std::vector<Target> SteppedNpcs(int zone) {
        SetUpZoneNpcs(zone);
        auto state = [](const Npc& n) {
            return std::make_tuple(n.animation.Tick(), n.animation.GetFrame(), n.animation.CurrentAnimation());
        };
        std::vector<decltype(state(NpcSlots[0]))> before;
        for (const Npc& n : NpcSlots) before.push_back(state(n));
        const Sprite none;
        UpdateZoneNpcs(zone, none);
        std::vector<Target> out;
        for (int k = 0; k < kNpcSlotCount; ++k)
            if (NpcSlots[k].type != kNpcEmpty && state(NpcSlots[k]) != before[size_t(k)])
                out.push_back({"NPC slot " + std::to_string(k) + " (type " + std::to_string(NpcSlots[k].type) + ")",
                               {NpcSlots[k].x, NpcSlots[k].y}});
        return out;
    }

    static std::vector<Target> Gates(const MapInfo& info, bool mission) {
        std::vector<Target> out;
        if (mission) return out;  // a stage's gates open by its clearing, not by a walk
        for (int k = 0; k < kGateCount; ++k)
            if (info.gateCodes[k] >= 0 && info.gateTargets[k][0])
                out.push_back({"gate " + std::to_string(k) + " (code " + std::to_string(info.gateCodes[k]) + ", to " +
                                   info.gateTargets[k] + ")",
                               {}, info.gateCodes[k]});
        return out;
    }

    static std::vector<Target> Flags(int zone) {
        std::vector<Target> out;
        if (zone < kFirstWarField || zone > kLastWarField) return out;
        for (int k = 0; k < kWarFlagCount; ++k) out.push_back({"flag " + std::to_string(k), {kFlagStartX[k], kFlagStartY[k]}});
        return out;
    }

    static std::vector<Spot> Arrivals(int zone, const MapInfo& info) {
        std::vector<Spot> out;
        for (int k = 0; k < kStartPointCount; ++k)
            if (info.startX[k] != 0 || info.startY[k] != 0) out.push_back({info.startX[k], info.startY[k]});
        for (const local_entries::Entry& e : local_entries::kEntries)
            if (e.zone == zone) out.push_back({e.x, e.y});
        return out;
    }

    // What a fighter misses in the zone, one line each; empty when it reaches everything.
    std::vector<std::string> WalkZone(int zone) {
        MapInfo info;
        if (!Enter(zone, info)) return {};
        const ZoneBase* base = zones_.Get(zone)->GetBase();
        std::vector<Target> targets = Gates(info, base->MISSIONZONE != 0);
        for (Target& t : SteppedNpcs(zone)) targets.push_back(std::move(t));
        for (Target& t : Flags(zone)) targets.push_back(std::move(t));
        if (targets.empty()) return {};

        std::vector<int> codes;
        if (!base->MISSIONZONE)
            for (const Target& t : targets)
                if (t.gateCode >= 0) codes.push_back(t.gateCode);
        fighter_walk::Walk walk(zone, codes);
        ++walkedZones_;
        std::vector<std::string> problems;
        std::vector<std::pair<Spot, Spot>> arrivals;  // the point, where it stands
        for (const Spot& a : Arrivals(zone, info)) {
            const int inside = PeekMapAttribute(a.x, a.y - 8);
            if (inside == kAttrBlock || inside == kAttrWall) {
                problems.push_back("arriving at " + Where(a) + " the fighter stands inside the ground");
                continue;
            }
            const auto stands = walk.Settle(a);
            if (!stands) {
                problems.push_back("arriving at " + Where(a) + " the fighter never stands");
                continue;
            }
            arrivals.push_back({a, *stands});
        }
        std::vector<Spot> seeds;
        for (const auto& a : arrivals) seeds.push_back(a.second);
        walk.Explore(seeds);
        const User& me = *FighterRow(g_localUserIndex);

        for (const auto& [point, stands] : arrivals) {
            const std::set<Spot> safe = walk.Reach(stands, false);
            std::set<Spot> harmed;
            bool harmedKnown = false;
            for (const Target& t : targets) {
                auto reached = [&](const std::set<Spot>& spots) {
                    if (t.gateCode >= 0) {
                        for (const auto& g : walk.GatesFrom(spots))
                            if (g.code == t.gateCode) return true;
                        return false;
                    }
                    return std::any_of(spots.begin(), spots.end(), [&](const Spot& s) {
                        return t.what.rfind("flag", 0) == 0 ? AtFlag(s, t.at, me) : Beside(s, t.at);
                    });
                };
                if (reached(safe)) continue;
                if (!harmedKnown) {
                    harmed = walk.Reach(stands, true);
                    harmedKnown = true;
                }
                std::string line = "from " + Where(point) + " " + t.what;
                if (t.gateCode < 0) line += " at " + Where(t.at);
                if (reached(harmed)) {
                    line += " is reached only through harm:";
                    const auto harm = walk.HarmFrom(safe);
                    for (size_t i = 0; i < harm.size() && i < 3; ++i)
                        line += " code " + std::to_string(harm[i].code) + " at " + Where(harm[i].at);
                } else {
                    line += " is not reached";
                }
                problems.push_back(line);
            }
        }
        return problems;
    }

    ZoneTable zones_;
    Game game_;
    int walkedZones_ = 0;  // zones with something to reach
    ManualClock clock_;

private:
    std::unique_ptr<InGameFolder> folder_;
    Game* savedGame_ = nullptr;
    int savedState_ = 0;
    int16_t savedLocal_ = 0;
};

TEST_F(SampleWalk, EveryNpcGateAndFlagIsWalkedToFromEveryArrival) {
    for (const auto& [zone, record] : zones_.GetRecords()) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        const std::vector<std::string> problems = WalkZone(zone);
        if (problems.empty()) continue;
        std::ostringstream report;
        report << "zone " << zone << " (" << record->PROJECT << "): " << problems.size() << " finding(s)";
        for (size_t i = 0; i < problems.size() && i < 40; ++i) report << "\n  " << problems[i];
        ADD_FAILURE() << report.str();
    }
    EXPECT_GE(walkedZones_, 12);  // the villages, the fields, the entrances, the war fields
}

// The glowing arch over a gate (a marker two rows above the floor) spans the
// opaque columns of its picture's bottom row, its posts; a fighter standing
// anywhere between them stands in the gate: Up takes it through. A sign over
// every gate says where it leads.
TEST_F(SampleWalk, EveryGateIsAsWideAsItsGlowingArchAndSigned) {
    Sprite world;
    ASSERT_TRUE(world.LoadIfPresent(".\\Data\\World.spr", "World.spr", "", ""));
    const SpriteFrame* arch = world.GetFrame(56);  // the first frame of the glow's animation
    ASSERT_TRUE(arch && arch->HasPixels());
    int left = arch->width, right = -1;
    const uint16_t* bottom = arch->pixels.get() + size_t(arch->height - 1) * size_t(arch->width);
    for (int c = 0; c < arch->width; ++c)
        if (bottom[c] != kSpriteKeyColor) {
            left = std::min(left, c);
            right = std::max(right, c);
        }
    ASSERT_LT(left, right);
    constexpr int kArchLeft = -88;  // the picture is drawn from the marker cell's left - 88
    int gates = 0;
    for (const auto& [zone, record] : zones_.GetRecords()) {
        MapInfo info;
        // a place whose entry opens a screen of its own stands on another's grid without its gates
        if (!Enter(zone, info) || Gates(info, false).empty()) continue;
        for (int c = 2; c < g_FieldMap.max_x; ++c)
            for (int r = 2; r < g_FieldMap.max_y; ++r) {
                const int marker = g_FieldMap.AttributeAt(c, r);
                if (marker != kAttrGlowGate && marker != kAttrGlowGateLow) continue;
                const int code = g_FieldMap.AttributeAt(c, r + 1);
                const bool usable = std::any_of(std::begin(info.gateCodes), std::end(info.gateCodes),
                                                [&](int g) { return g == code; });
                const int cellLeft = (c - 2) * 32, feet = (r - 2 + 2) * 32 - 1;
                if (!usable) {
                    ADD_FAILURE() << "zone " << zone << ": the arch over " << Where({cellLeft, feet}) << " has no gate";
                    continue;
                }
                ++gates;
                std::vector<int> outside;
                for (int x = cellLeft + kArchLeft + left; x <= cellLeft + kArchLeft + right; ++x)
                    if (g_FieldMap.GetAttribute(x, feet - 8) != code) outside.push_back(x);
                EXPECT_TRUE(outside.empty()) << "zone " << zone << ": gate code " << code << ", arch over x "
                                             << cellLeft + kArchLeft + left << ".." << cellLeft + kArchLeft + right
                                             << ": a fighter at x " << outside.front() << ".." << outside.back()
                                             << " stands inside the arch but not in the gate";
                // a sign over the gate (a wide one: over any of its arches) says where it leads
                int gateLeft = cellLeft + kArchLeft + (left + right) / 2, gateRight = gateLeft;
                while (g_FieldMap.GetAttribute(gateLeft - 1, feet - 8) == code) --gateLeft;
                while (g_FieldMap.GetAttribute(gateRight + 1, feet - 8) == code) ++gateRight;
                const bool signed_ = std::any_of(std::begin(info.objects), std::end(info.objects), [&](const MapObject& o) {
                    return o.present && o.label[0] && o.x >= gateLeft && o.x <= gateRight && o.y < feet &&
                           o.y > feet - 200;
                });
                EXPECT_TRUE(signed_) << "zone " << zone << ": no sign over the gate of code " << code << " (x "
                                     << gateLeft << ".." << gateRight << ", feet at y " << feet << ")";
            }
    }
    EXPECT_GT(gates, 10);
}

// An NPC's feet (its map point) rest on what it stands on: the top of a
// floor, block or slope cell, or the top edge of a step drawn in the cell
// under them (a tile opaque there and see-through just above), not floating
// over it nor sunk into it. Slots whose
// type draws at another point (the village's 10 and 11) are checked there.
TEST_F(SampleWalk, EveryNpcStandsOnItsFloor) {
    auto standable = [](int code) {
        return code == kAttrFloor || code == kAttrBlock || code == kAttrSlopeRight || code == kAttrSlopeLeft ||
               code == kAttrSteepSlopeRight || code == kAttrSteepSlopeLeft || code == kAttrStep;
    };
    // a tile of the cell whose top edge lies at that pixel row of the cell
    auto stepTop = [](int column, int row, int x, int y) {
        for (int layer = 0; layer < kMapTileLayers; ++layer) {
            const TileImage* tile = g_FieldMap.GetTileImage(g_FieldMap.TileAt(layer, column, row));
            if (!tile) continue;
            const uint16_t* p = tile->pixels;
            if (p[y * kTileSide + x] != kTileKeyColor && (y == 0 || p[(y - 1) * kTileSide + x] == kTileKeyColor))
                return true;
        }
        return false;
    };
    int npcs = 0;
    std::vector<std::string> problems;
    for (int zone : {0, 47, 322, 323, 527, 528}) {
        MapInfo info;
        if (!Enter(zone, info)) continue;
        SetUpZoneNpcs(zone);
        for (int k = 0; k < kNpcSlotCount; ++k) {
            const Npc& npc = NpcSlots[k];
            if (npc.type == kNpcEmpty) continue;
            ++npcs;
            // feet at most two pixels into the top of the cell are on it, as the eye sees them
            const int below = npc.y + 1, column = npc.x / 32 + 2, row = below / 32 + 2;
            const bool onCell = below % 32 <= 2 && standable(g_FieldMap.AttributeAt(column, row)) &&
                                !standable(g_FieldMap.AttributeAt(column, row - 1));
            if (onCell || stepTop(column, row, npc.x % 32, below % 32)) continue;
            int floor = below;
            while (floor < npc.y + 200 && !standable(g_FieldMap.GetAttribute(npc.x, floor))) ++floor;
            problems.push_back("zone " + std::to_string(zone) + ": type " + std::to_string(npc.type) + " at " +
                               Where({npc.x, npc.y}) + ", the floor's cell at y " + std::to_string(floor / 32 * 32));
        }
        ResetTownNpcs();
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_GT(npcs, 20);
}

// The name plate of a village NPC stands 67 pixels over its hover frame
// (Raon's 47); its box is the frame's bottom rows, the rest see-through, so
// that it reads just over the head. Seen by a player on the NPC's floor (the view on the player,
// stopped at the map's edges), wherever across the screen the NPC stands, the
// plate keeps clear of the mini-map and of the server caption under it (y 170,
// right aligned at 790).
TEST_F(SampleWalk, NoNamePlateOfAnNpcOnThePlayersFloorLiesUnderTheMiniMapOrTheServerCaption) {
    LoadNpcSheets();
    struct Box {
        int left, top, right, bottom;
        bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    };
    const Box minimap{594, 6, 792, 157}, caption{594, 168, 790, 184};
    Sprite plates;
    plates.Load(".\\Data\\NpcName.spr", kNpcNameSheetName, "", "");
    constexpr int kRaonsPlate = 6, kBoxHeight = 20;
    const int plateW = plates.GetWidth(0);
    ASSERT_GT(plateW, 0);
    std::vector<std::string> problems;
    int plated = 0;
    for (int zone : {0, 323, 527, 528}) {
        MapInfo info;
        if (!Enter(zone, info)) continue;
        SetUpZoneNpcs(zone);
        for (const Npc& npc : NpcSlots) {
            if (npc.type == kNpcEmpty || npc.type == kNpcPagoHelper || npc.type == kNpcAce) continue;
            ++plated;
            const int h = std::max(NpcTipSheetA.GetHeight(npc.hoverFrame), NpcTipSheetB.GetHeight(npc.hoverFrame));
            const int lift = h + (npc.type == kNpcRaon ? 47 : 67);
            for (int player = npc.x - 800; player <= npc.x + 800; player += 8) {
                g_FieldMap.SetCamera(player - 400, npc.y - 300);
                const int sx = npc.x - GetMapViewX(), sy = npc.y - GetMapViewY();
                if (sx < 0 || sx >= 800) continue;
                const int bottom = sy - lift + plates.GetHeight(npc.type == kNpcRaon ? kRaonsPlate : 0);
                const Box plate{sx - 71, bottom - kBoxHeight, sx - 71 + plateW, bottom};
                if (!plate.Meets(minimap) && !plate.Meets(caption)) continue;
                problems.push_back("zone " + std::to_string(zone) + ": type " + std::to_string(npc.type) +
                                   "'s plate at (" + std::to_string(plate.left) + ", " + std::to_string(plate.top) +
                                   ") with the player at x " + std::to_string(player));
                break;
            }
        }
        ResetTownNpcs();
    }
    ReleaseNpcSheets();
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_GT(plated, 20);
}

}  // namespace
