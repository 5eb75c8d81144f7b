// The world-map screen (state 37), the dungeon loading view (state 36) and
// the dungeon gate of the WorldMap object.
#include "world/WorldMap.h"

#include <string>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldMapScreen.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// Holds the picture of the dungeon loading view; ShowDungeonLoading replaces its contents before
// each showing.
Sprite OverlaySheet;
// The value of g_FightEnabled from before EnterDungeonGate switched it on.
int32_t g_FightEnabledSaved = 0;

// The lookup runs once and its result is dereferenced unchecked, so the interface sheet must be
// loaded before the first call and stay at the same address afterwards.
const Sprite& WorldMapSheet() {
    static const Sprite& sheet = *FindInterfaceSheet(kWorldMapSheetPath);
    return sheet;
}

namespace {
constexpr int kStandNoticeFrames = 50;
constexpr int kNoScrollBoxCountdown = 9999;
constexpr int kPartyAwayBoxCountdown = 30;
constexpr uint32_t kLoadingViewMs = 5000;
constexpr int kDungeonGateZoneChangeKind = 1;  // the leader asks for itself

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
// Without options the level is 0, which closes each region and spot that asks for a higher one.
int ServiceLevel() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o ? o->serviceLevel() : 0;
}
bool CrystalPrisonOpen() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o && o->crystalPrisonOpen();
}
bool Spot47Shown() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o && o->worldMapSpot47();
}
// w and h are half extents around the centre: 183, 145, 69, 65 covers x 114..252 and y 80..210.
// Clicked uses the same box.
bool Inside(int cx, int cy, int w, int h) { return IsMouseOver(cx - w, cy - h, cx + w, cy + h); }
bool Clicked(int cx, int cy, int w, int h) { return IsMouseClicked(cx - w, cy - h, cx + w, cy + h); }
void Label(int x, int y, const char* text) { DrawTextFontF(x, y, kWhite, g_FontBold16A, "%s", text); }
void ReadyLabel(int x, int y, const char* text) {
    DrawTextFontF(x, y, kWhite, g_FontBold16A, "%s%s", text, Text("_TEXT_WORLD_MAP_READY__", "(준비중)"));
}
bool WorldMapKeyDown() { return g_pGame && g_pGame->IsKeyDown(g_pGame->keys[kKeyW]); }
bool UiIdle() { return !g_pGame || g_pGame->IsUiIdle(); }

// ---- the overview
struct OverviewRegion {
    // The box is a centre with half extents; below minLevel the region reacts to neither hover nor
    // click.
    int cx, cy, w, h, minLevel;
    int teleportZone;  // -1: opens its region map
    int highlight;     // animation, -1 none (a label instead)
    bool loop;
    // For a highlight that does not loop, the frame it returns to when PlayOnce reports its end,
    // so only the tail repeats.
    int restartFrame;
    const char* labelKey;
    const char* label;
    int labelX, labelY;
    // Offset of the player's marker from the centre of the box.
    int markerDx, markerDy;
};
// The row index is the region number that NAVI_WORLD and WorldMap::region use, so rows cannot be
// reordered freely. DrawOverview takes the first box under the mouse, and the order matters there
// too: the small box of row 5 lies inside the large one of row 6 and would never be reached after
// it.
const OverviewRegion kOverview[kWorldRegionCount] = {
    {183, 145, 69, 65, 0, 428, 2, true, 0, nullptr, nullptr, 0, 0, 0, 20},
    {247, 282, 89, 55, 0, -1, 1, false, 2, nullptr, nullptr, 0, 0, 0, 5},
    {224, 451, 100, 53, 1, -1, 3, false, 2, nullptr, nullptr, 0, 0, 5, 5},
    {360, 458, 30, 30, 1, 527, -1, false, 0, "_TEXT_WORLD_MAP_TOWN_2__", "이라시아마을", 320, 458, 0, 0},
    {511, 478, 101, 40, 2, -1, 4, false, 2, nullptr, nullptr, 0, 0, 5, -5},
    {614, 412, 20, 20, 2, 528, -1, false, 0, "_TEXT_WORLD_MAP_TOWN_3__", "클리프마을", 582, 409, 0, 0},
    {589, 309, 107, 130, 3, -1, 5, false, 5, nullptr, nullptr, 0, 0, 5, 0},
};

// ---- the region maps of regions 2, 4 and 6
enum SpotAction : int { kNoAction, kTeleport, kOpenRegion };
// A labelled place on a region map. Rows with kNoAction only show their name; where a field point
// has the same coordinates, the click is answered by that field.
struct NamedSpot {
    int x, y;
    const char* key;
    const char* name;
    // value is a zone for kTeleport and a region number for kOpenRegion.
    int action, value, minLevel;  // the click; minLevel also marks the label "being prepared" below it
    int readyDx;                  // label x offset while being prepared (its y is y - 22)
    bool alwaysReady;
};
struct Point {
    int x, y;
};
// What DrawFieldRegion needs to run one region map, so that three maps share the same code.
struct FieldRegion {
    int background;
    const NamedSpot* spots;
    int spotCount;
    const Point* fields;
    int fieldCount;
    // Field k leads to zone firstZone + k, which ties the order of the points to the zone numbers.
    int firstZone;
    const char* fieldKey;
    const char* fieldName;
    int clickHalf;  // the named spots' click half-extent
};

// SpotNotReady picks out index 8 of this table by number, so a row inserted before it would move
// the Crystal Prison check to another spot.
const NamedSpot kDarkwoodSpots[] = {
    {177, 235, "_TEXT_WORLD_MAP_DUNGEON_SIROOKIA__", "시루키아던전", kNoAction, 0, 0, 0, false},
    {271, 285, "_TEXT_WORLD_MAP_DUNGEON_NOOKE__", "누크던전", kNoAction, 0, 0, 0, false},
    {379, 315, "_TEXT_WORLD_MAP_DUNGEON_KOONTA__", "쿤타던전", kNoAction, 0, 0, 0, false},
    {489, 349, "_TEXT_WORLD_MAP_DUNGEON_MERCURY__", "머큐리던전", kNoAction, 0, 0, 0, false},
    {428, 114, "_TEXT_WORLD_MAP_DUNGEON_PERSIS__", "페르시스던전", kNoAction, 0, 0, 0, false},
    {550, 193, "_TEXT_WORLD_MAP_DUNGEON_TYRIAN__", "티리안던전", kNoAction, 0, 0, 0, false},
    {284, 491, "_TEXT_WORLD_MAP_DUNGEON_KARATIN__", "카라틴던전", kNoAction, 0, 0, 0, false},
    {493, 512, "_TEXT_WORLD_MAP_DUNGEON_HELLSTONE__", "헬스톤던전", kNoAction, 0, 0, 0, false},
    {662, 111, "_TEXT_WORLD_MAP_DUNGEON_CRYSTALPRISON__", "크리스탈감옥", kNoAction, 0, 0, 0, false},
    {103, 129, "_TEXT_WORLD_MAP_TOWN_1__", "오리엔탈마을", kOpenRegion, 1, 0, 0, false},
    {606, 478, "_TEXT_WORLD_MAP_TOWN_2__", "이라시아마을", kTeleport, 527, 0, 0, false},
    {714, 527, "_TEXT_WORLD_MAP_VOLCANO__", "볼케이노", kOpenRegion, 4, 2, -44, false},
};
// The index is both the zone offset and the NAVI_LOCAL of the marker. The last nine points repeat
// the coordinates of the first nine named spots, which makes those clickable: point 26 is the
// first of them and leads to zone 444 + 26 = 470.
const Point kDarkwoodFields[] = {
    {110, 195}, {139, 215}, {207, 151}, {301, 115}, {367, 105}, {211, 250}, {198, 309}, {201, 373}, {243, 268},
    {224, 440}, {323, 425}, {355, 369}, {305, 305}, {338, 312}, {416, 319}, {397, 252}, {416, 176}, {383, 503},
    {482, 450}, {528, 379}, {579, 261}, {580, 345}, {562, 416}, {508, 148}, {558, 115}, {447, 328}, {177, 235},
    {271, 285}, {379, 315}, {489, 349}, {428, 114}, {550, 193}, {284, 491}, {493, 512}, {662, 111},
};
const NamedSpot kVolcanoSpots[] = {
    {703, 352, "_TEXT_WORLD_MAP_DUNGEON_BESERKER__", "버서커던전", kNoAction, 0, 0, 0, false},
    {235, 137, "_TEXT_WORLD_MAP_DUNGEON_BIGHEIT__", "빅헤이트던전", kNoAction, 0, 0, 0, false},
    {317, 343, "_TEXT_WORLD_MAP_DUNGEON_CYCLON__", "시클론던전", kNoAction, 0, 0, 0, false},
    {242, 439, "_TEXT_WORLD_MAP_DUNGEON_ENIGMA__", "이리그마던전", kNoAction, 0, 0, 0, false},
    {476, 124, "_TEXT_WORLD_MAP_DUNGEON_GAIA__", "가이아던전", kNoAction, 0, 0, 0, false},
    {410, 247, "_TEXT_WORLD_MAP_DUNGEON_HESTIA__", "헤스티아던전", kNoAction, 0, 0, 0, false},
    {534, 204, "_TEXT_WORLD_MAP_DUNGEON_LIZAD__", "라이자드던전", kNoAction, 0, 0, 0, false},
    {498, 336, "_TEXT_WORLD_MAP_DUNGEON_MAYTAN__", "메이탄던전", kNoAction, 0, 0, 0, false},
    {155, 483, "_TEXT_WORLD_MAP_TOWN_2__", "이라시아마을", kTeleport, 527, 0, 0, false},
    {644, 141, "_TEXT_WORLD_MAP_TOWN_3__", "클리프마을", kTeleport, 528, 0, 0, false},
    {73, 524, "_TEXT_WORLD_MAP_DARKWOOD__", "다크우드", kOpenRegion, 2, 0, 0, false},
    {714, 95, "_TEXT_WORLD_MAP_SILVER__", "실버마운틴", kOpenRegion, 6, 3, -40, false},
};
// Points 29 to 36 repeat the coordinates of the first eight named spots, in the same order; they
// lead to zones 558 to 565.
const Point kVolcanoFields[] = {
    {199, 463}, {266, 412}, {344, 432}, {282, 388}, {201, 406}, {425, 443}, {179, 344}, {96, 339},  {79, 282},
    {98, 219},  {279, 256}, {339, 308}, {358, 286}, {423, 349}, {499, 424}, {333, 195}, {199, 250}, {240, 194},
    {442, 168}, {452, 228}, {502, 257}, {539, 286}, {576, 378}, {626, 320}, {633, 215}, {482, 219}, {382, 125},
    {581, 189}, {605, 175}, {703, 352}, {235, 137}, {317, 343}, {242, 439}, {476, 124}, {410, 247}, {534, 204},
    {498, 336},
};
const NamedSpot kSilverSpots[] = {
    {605, 404, "_TEXT_WORLD_MAP_DUNGEON_BAQUUS__", "바쿠스던전", kNoAction, 0, 0, 0, false},
    {346, 511, "_TEXT_WORLD_MAP_DUNGEON_GARUDA__", "가루다던전", kNoAction, 0, 0, 0, false},
    {298, 314, "_TEXT_WORLD_MAP_DUNGEON_JEROME__", "제롬던전", kNoAction, 0, 0, 0, false},
    {413, 169, "_TEXT_WORLD_MAP_DUNGEON_KAIRON__", "카이론던전", kNoAction, 0, 0, 0, false},
    {512, 144, "_TEXT_WORLD_MAP_DUNGEON_PARAKIEL__", "파라키엘던전", kNoAction, 0, 0, 0, false},
    {199, 221, "_TEXT_WORLD_MAP_DUNGEON_RETONA__", "레토나던전", kNoAction, 0, 0, 0, false},
    {156, 392, "_TEXT_WORLD_MAP_DUNGEON_VALKYRIE__", "발키리던전", kNoAction, 0, 0, 0, false},
    {488, 398, "_TEXT_WORLD_MAP_DUNGEON_VOLKAN__", "불칸던전", kNoAction, 0, 0, 0, false},
    {724, 443, "_TEXT_WORLD_MAP_TOWN_3__", "클리프마을", kTeleport, 528, 0, 0, false},
    {128, 139, "_TEXT_WORLD_MAP_TOWN_4__", "누비크마을", kNoAction, 0, 0, 0, true},
    {94, 77, "_TEXT_WORLD_MAP_MACHINE__", "머신팩토리", kNoAction, 0, 0, 0, true},
    {670, 520, "_TEXT_WORLD_MAP_VOLCANO__", "볼케이노", kOpenRegion, 4, 0, 0, false},
};
// Built like the two tables above: points 29 to 36 lie on the first eight named spots and lead to
// zones 635 to 642.
const Point kSilverFields[] = {
    {669, 424}, {537, 286}, {559, 459}, {507, 441}, {598, 345}, {594, 306}, {589, 270}, {570, 224}, {467, 353},
    {477, 300}, {167, 190}, {500, 499}, {450, 460}, {361, 438}, {439, 521}, {309, 392}, {476, 197}, {354, 332},
    {233, 255}, {409, 331}, {257, 283}, {261, 440}, {357, 132}, {405, 124}, {249, 371}, {382, 233}, {317, 165},
    {304, 231}, {446, 252}, {605, 404}, {346, 511}, {298, 314}, {413, 169}, {512, 144}, {199, 221}, {156, 392},
    {488, 398},
};
constexpr int Count(const auto& a) { return static_cast<int>(std::size(a)); }
// The named spots answer clicks within 20 pixels here, against 10 on the other two maps.
const FieldRegion kDarkwood = {7,  kDarkwoodSpots, Count(kDarkwoodSpots), kDarkwoodFields, Count(kDarkwoodFields),
                               444, "_TEXT_WORLD_MAP_DARKWOOD_FIELD__", "다크우드필드", 20};
const FieldRegion kVolcano = {8,  kVolcanoSpots, Count(kVolcanoSpots), kVolcanoFields, Count(kVolcanoFields),
                              529, "_TEXT_WORLD_MAP_VOLCANO_FIELD__", "볼케이노필드", 10};
const FieldRegion kSilver = {9,  kSilverSpots, Count(kSilverSpots), kSilverFields, Count(kSilverFields),
                             606, "_TEXT_WORLD_MAP_SILVER_FIELD__", "실버마운틴필드", 10};
constexpr int kFieldHalf = 10;
// Larger than the half extent of a field, so a name already appears a little outside the area that
// takes a field click.
constexpr int kSpotHoverHalf = 20;

// Whether the named spot's label shows the "being prepared" mark.
bool SpotNotReady(const NamedSpot& s, int index, const FieldRegion& r) {
    // Despite its name, alwaysReady puts the mark on the label at any service level.
    if (s.alwaysReady) return true;
    // The table is recognised by its address, so the test holds only for kDarkwood itself and not
    // for a copy. This spot follows its own option instead of the service level.
    if (&r == &kDarkwood && index == 8) return !CrystalPrisonOpen();
    // A minLevel of 0 means no condition; a spot with 2 shows the mark at levels 0 and 1.
    return s.minLevel > 0 && ServiceLevel() < s.minLevel;
}

// ---- region 1
struct OrientalSpot {
    int cx, cy, w, h;
    // With a picture frame the hover draws that picture at its own position, and key and name stay
    // unused.
    int pictureFrame, pictureX, pictureY;  // -1: a label instead
    const char* key;
    const char* name;
    int labelX, labelY;
    int zone;  // -1: opens region 2
};
// The order is fixed by two users: OrientalSpotShown tests indices 1 and 4, and the player's
// marker takes rows 0 to 2 by NAVI_LOCAL.
const OrientalSpot kOriental[] = {
    {502, 252, 136, 50, 34, 317, 111, nullptr, nullptr, 0, 0, 0},
    {277, 162, 100, 32, 35, 149, 93, nullptr, nullptr, 0, 0, 47},
    {251, 303, 70, 70, 36, 132, 209, nullptr, nullptr, 0, 0, 323},
    {107, 90, 65, 40, -1, 0, 0, "_TEXT_WORLD_MAP_TANTALOOSE__", "탄탈루스", 75, 87, 428},
    {592, 517, 170, 40, -1, 0, 0, "_TEXT_WORLD_MAP_DARKWOOD__", "다크우드", 560, 514, -1},
};
// A spot that is not shown gives neither hover nor click.
bool OrientalSpotShown(int i) {
    if (i == 1) return Spot47Shown();
    if (i == 4) return ServiceLevel() >= 1;
    return true;
}

// Opens on the player's region map, or on the overview.
void OpenFor(WorldMap& map, const ZoneBase& base, bool regionMap);

// Mode and game state have to change together: OpenFor does nothing while mode is not 0, so a mode
// left behind would keep the map from opening again.
void CloseWorldMap(WorldMap& map) {
    map.mode = 0;
    GAME_SUN = kStateZone;
}
}  // namespace

// Opens the map on the key or the map button while the player is in a zone. keyLatch is shared
// with Update: the press that opens the map is still latched there and does not switch the view at
// once, and a press that closes it does not reopen it here.
void WorldMap::HandleOpenInput() {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base) return;
    if (IsMenuOpen(kMenuInventorySlide)) return;
    if (!WorldMapKeyDown() && !IsMouseClicked(kWorldMapButton.left, kWorldMapButton.top, kWorldMapButton.right,
                                              kWorldMapButton.bottom)) {
        // Only an update with neither key nor click releases the latch.
        keyLatch = 0;
        return;
    }
    if (keyLatch) return;
    // Set before the checks below, so a press that is refused shows its notice once and needs a
    // release before the next try.
    keyLatch = 1;
    if (!UiIdle()) return;
    if (!IsLocalUserStandingStill(true)) {
        ShowSystemMessage(Text("_TEXT_CHECK_STAND_NOT__", "서있을때만 사용이 가능합니다."), kStandNoticeFrames);
        return;
    }
    // A zone with a place on its region map opens that map; one with a negative NAVI_LOCAL opens
    // the overview.
    OpenFor(*this, *base, base->NAVI_LOCAL >= 0);
}

void WorldMap::Open() {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    // opened without the key, the map always starts on the player's own region
    if (base) OpenFor(*this, *base, true);
}

namespace {
// The single way into the map for both the key and Open. It sets the view and the game state, and
// turns away zones the map cannot show.
void OpenFor(WorldMap& map, const ZoneBase& base, bool regionMap) {
    // NAVI_WORLD later indexes kOverview, so values outside the table stop here, as do dungeon
    // zones. The state is put back to the zone because the caller may already have left it.
    if (base.NAVI_WORLD < 0 || base.NAVI_WORLD >= kWorldRegionCount || base.DUNGEON_ZONE >= 1) {
        map.hoverPrevious = map.hoverCurrent = -1;
        map.highlightAni.Reset();
        map.mode = 0;
        GAME_SUN = kStateZone;
        return;
    }
    // An open map keeps its view and region.
    if (map.mode != 0) return;
    map.hoverPrevious = map.hoverCurrent = -1;
    // Starts the hover animation afresh, as no region counts as hovered yet.
    map.highlightAni.Reset();
    if (regionMap) {
        map.mode = 1;
        map.region = base.NAVI_WORLD;
    } else {
        map.mode = 2;
    }
    GAME_SUN = kStateTeleport;
}
}  // namespace

// Handles the keys and the close button; hover and clicks on the map itself are taken while
// drawing. The map key and the button both step back one level, from a region map to the overview
// and from there to the zone, while Escape closes at once.
void WorldMap::Update() {
    if (mode == 0) return;
    if (TakeKeyPress(VK_ESCAPE)) {
        CloseWorldMap(*this);
        return;
    }
    markerAni.Play(0, true);
    if (WorldMapKeyDown()) {
        // Acts once per press; holding the key would otherwise run through both levels in two
        // updates.
        if (!keyLatch) {
            keyLatch = 1;
            if (!UiIdle()) return;
            if (mode == 1) mode = 2;
            else CloseWorldMap(*this);
        }
    } else {
        keyLatch = 0;
    }
    if (CloseButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        if (mode == 1) mode = 2;
        else CloseWorldMap(*this);
    }
}

// Draws the overview and answers the mouse in the same pass. The result is a zone to teleport to,
// or -1; a click that opens a region map only changes region and mode, which the next Draw picks
// up.
int WorldMap::DrawOverview(const ZoneBase& zone) {
    const Sprite& sheet = WorldMapSheet();
    sheet.Draw(0, 0, kOverviewFrame, kFacingRight);
    int target = -1;
    bool handled = false;
    for (int r = 0; r < kWorldRegionCount && !handled; ++r) {
        const OverviewRegion& o = kOverview[r];
        if (!Inside(o.cx, o.cy, o.w, o.h)) continue;
        // Set before the level check, so a closed region also ends the search and nothing beneath
        // it reacts.
        handled = true;
        if (ServiceLevel() < o.minLevel) {
            hoverPrevious = hoverCurrent = -1;
            break;
        }
        hoverCurrent = r;
        if (o.highlight >= 0) {
            // The animation object is shared by the regions, so it restarts when the mouse comes
            // to another one.
            if (hoverPrevious != hoverCurrent) highlightAni.Reset();
            hoverPrevious = hoverCurrent;
            if (o.loop) {
                highlightAni.Play(o.highlight, true);
            } else if (highlightAni.PlayOnce(o.highlight)) {
                highlightAni.SetFrame(o.restartFrame);
            }
            highlightAni.Draw(o.cx, o.cy, kFacingRight, &sheet);
        } else {
            Label(o.labelX, o.labelY, Text(o.labelKey, o.label));
        }
        if (Clicked(o.cx, o.cy, o.w, o.h)) {
            if (o.teleportZone >= 0) {
                target = o.teleportZone;
            } else {
                region = r;
                mode = 1;
            }
        }
    }
    // Forgetting the region makes its highlight start from the beginning on the next visit.
    if (!handled) hoverPrevious = hoverCurrent = -1;
    // The marker is drawn last and so lies over the highlight.
    if (zone.NAVI_WORLD >= 0 && zone.NAVI_WORLD < kWorldRegionCount) {
        const OverviewRegion& o = kOverview[zone.NAVI_WORLD];
        markerAni.Draw(o.cx + o.markerDx, o.cy + o.markerDy, kFacingRight, &sheet);
    }
    return target;
}

// Draws the map of region 1. Unlike the field maps, its areas are large boxes, each with a picture
// or a label while hovered, and only the first shown box under the mouse counts.
int WorldMap::DrawOrientalMap(const ZoneBase& zone) {
    const Sprite& sheet = WorldMapSheet();
    sheet.Draw(0, 0, kOrientalFrame, kFacingRight);
    int target = -1;
    for (int i = 0; i < Count(kOriental); ++i) {
        const OrientalSpot& s = kOriental[i];
        if (!OrientalSpotShown(i) || !Inside(s.cx, s.cy, s.w, s.h)) continue;
        if (s.pictureFrame >= 0) sheet.Draw(s.pictureX, s.pictureY, s.pictureFrame, kFacingRight);
        else Label(s.labelX, s.labelY, Text(s.key, s.name));
        // Zone 0 is a real target in this table, so only a negative value means the way to region
        // 2. That way asks for a click within 40 pixels of the centre, although the label shows in
        // the whole 170 by 40 half-extent box.
        if (s.zone >= 0) {
            if (Clicked(s.cx, s.cy, s.w, s.h)) target = s.zone;
        } else if (Clicked(s.cx, s.cy, 40, 40)) {
            region = 2;
            mode = 1;
        }
        break;
    }
    // The player can look at a region he is not in; the marker belongs only on his own.
    if (region == zone.NAVI_WORLD) {
        int x = 0, y = 0;
        if (zone.NAVI_LOCAL >= 0 && zone.NAVI_LOCAL <= 2) {
            x = kOriental[zone.NAVI_LOCAL].cx;
            y = kOriental[zone.NAVI_LOCAL].cy;
        }
        markerAni.Draw(x, y, kFacingRight, &sheet);
    }
    return target;
}

namespace {
// Shared body of the three field maps. Clicks are settled first, then one label is drawn for the
// hover, then the player's marker. regionNumber is used only to tell whether the player is in the
// region shown.
int DrawFieldRegion(WorldMap& map, const FieldRegion& r, const ZoneBase& zone, int regionNumber) {
    const Sprite& sheet = WorldMapSheet();
    sheet.Draw(0, 0, r.background, kFacingRight);
    int target = -1;
    bool acted = false;
    // Fields come before named spots, and acted lets one click do one thing where the two overlap.
    for (int k = 0; k < r.fieldCount && !acted; ++k)
        if (Clicked(r.fields[k].x, r.fields[k].y, kFieldHalf, kFieldHalf)) {
            target = r.firstZone + k;
            acted = true;
        }
    for (int i = 0; i < r.spotCount && !acted; ++i) {
        const NamedSpot& s = r.spots[i];
        // Spots without an action and those above the service level take no click, though the loop
        // below still shows their names.
        if (s.action == kNoAction || ServiceLevel() < s.minLevel) continue;
        if (!Clicked(s.x, s.y, r.clickHalf, r.clickHalf)) continue;
        acted = true;
        if (s.action == kTeleport) {
            target = s.value;
        } else {
            // Takes effect on the next Draw; the rest of this frame still shows the old map.
            map.region = s.value;
            map.mode = 1;
        }
    }
    bool spotHovered = false;
    // Named spots are looked up before the fields, so a dungeon point shows its name and not a
    // field number.
    for (int i = 0; i < r.spotCount; ++i) {
        const NamedSpot& s = r.spots[i];
        if (!Inside(s.x, s.y, kSpotHoverHalf, kSpotHoverHalf)) continue;
        spotHovered = true;
        const char* text = Text(s.key, s.name);
        if (SpotNotReady(s, i, r)) {
            // The marked label is longer, so spots near the right edge shift it by readyDx: x =
            // 714 with -44 starts at 670. Spots with alwaysReady keep the usual offset of 14.
            const bool moved = !s.alwaysReady;
            ReadyLabel(moved ? s.x + s.readyDx : s.x + 14, s.y - 22, text);
        } else {
            Label(s.x + 14, s.y - 22, text);
        }
        break;
    }
    if (!spotHovered)
        for (int k = 0; k < r.fieldCount; ++k) {
            if (!Inside(r.fields[k].x, r.fields[k].y, kFieldHalf, kFieldHalf)) continue;
            const int n = k + 1;
            // Numbers start at 1 and have at least two digits: index 0 shows 01 and index 9 shows
            // 10.
            DrawTextFontF(r.fields[k].x + 10, r.fields[k].y - 18, kWhite, g_FontBold16A, n < 10 ? "%s0%d" : "%s%d",
                          Text(r.fieldKey, r.fieldName), n);
            break;
        }
    // The range check keeps NAVI_LOCAL from indexing past the points.
    if (regionNumber == zone.NAVI_WORLD && zone.NAVI_LOCAL >= 0 && zone.NAVI_LOCAL < r.fieldCount)
        map.markerAni.Draw(r.fields[zone.NAVI_LOCAL].x, r.fields[zone.NAVI_LOCAL].y, kFacingRight, &sheet);
    return target;
}
}  // namespace

int WorldMap::DrawDarkwoodMap(const ZoneBase& zone) { return DrawFieldRegion(*this, kDarkwood, zone, 2); }
int WorldMap::DrawVolcanoMap(const ZoneBase& zone) { return DrawFieldRegion(*this, kVolcano, zone, 4); }
int WorldMap::DrawSilverMap(const ZoneBase& zone) { return DrawFieldRegion(*this, kSilver, zone, 6); }

// Draws the current view and carries out the teleport that a click on it asked for. The drawing
// functions return only a zone number, so the travel item is checked here in one place for each
// map.
void WorldMap::Draw() {
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base || mode == 0) return;
    int target = -1;
    if (mode == 2) {
        if (base->NAVI_WORLD < 0 || base->NAVI_WORLD >= kWorldRegionCount) return;
        target = DrawOverview(*base);
    } else {
        if (region < 0 || region >= kWorldRegionCount) return;
        // A region above the service level is not drawn and leaves target at -1, while the close
        // button below still works.
        const int level = ServiceLevel();
        if (region == 1) target = DrawOrientalMap(*base);
        else if (region == 2 && level >= 1) target = DrawDarkwoodMap(*base);
        else if (region == 4 && level >= 2) target = DrawVolcanoMap(*base);
        else if (region == 6 && level >= 3) target = DrawSilverMap(*base);
    }
    CloseButton().Process(kMouseClick, g_ButtonSprite);
    if (target < 0) return;
    // Without the item the map stays open behind the box, and another spot can be clicked later.
    if (!HasWorldMapTravelItem()) {
        ShowMessageBox(Text("_TEXT_FREE_MOVE_BOOK_NOTICE0__", "공간이동 주문서가 있어야 순간이동이 가능합니다."));
        // Written after ShowMessageBox, so this value replaces whatever countdown the call may
        // have set.
        g_MessageBox.MessageBoxCountdown = kNoScrollBoxCountdown;
        return;
    }
    StopLocalFishing();
    // Writes GAME_SUN, so it has to come before the zone change; afterwards it could overwrite a
    // state set there.
    CloseWorldMap(*this);
    ChangeZoneOrGo(target, 0, 1);
}

// Takes the player through a dungeon gate. Alone he goes to the loading view, which finishes the
// entry after its wait; as a party leader he asks for the zone change directly, provided the whole
// party is in his zone.
void WorldMap::EnterDungeonGate(int zone, int startPoint) {
    User* local = LocalUser();
    if (!local || local->zone == zone) return;
    if (IsZoneClosedByOption(zone)) {
        ShowMessageBox(Text("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다"));
        return;
    }
    // In a party only role 1 may use the gate; others get no message.
    if (local->partyId >= 0 && local->partyRole != 1) return;
    if (!FindZone(zone)) return;
    // Moving from -1 to -2 makes the entry into the party list happen once: a second try finds -2
    // and does not add the player again. Both values count as being alone below.
    if (local->partyId == -1) {
        local->partyId = -2;
        g_PartyList.AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
    }
    g_FightEnabledSaved = g_FightEnabled;
    g_FightEnabled = 1;
    // DrawDungeonLoading chooses its picture by this zone and draws nothing when it has no record,
    // so it is set before the view opens.
    selectedZone = zone;
    if (local->partyId < 0) {
        if (g_pUiState) g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
        ShowDungeonLoading();
        if (g_pUiState) g_pUiState->StartFade(kFadeToDungeonLoading);
        return;
    }
    if (g_PartyList.AllInLocalZone()) {
        AskOrFadeToZone(zone, startPoint, kDungeonGateZoneChangeKind);
    } else {
        ShowMessageBox(Text("_TEXT_MSGBOX_EXIST_PARTY_USER_IN_ANOTHERPLACE_IN_PARTY_MEMBER__",
                            "파티원중에 다른 장소에 있는 파티원이 있습니다"));
        g_MessageBox.MessageBoxCountdown = kPartyAwayBoxCountdown;
    }
}

// Switches to the loading view: music off, picture loaded, clock started, state changed.
// DrawDungeonLoading relies on loadingStart being set here.
void WorldMap::ShowDungeonLoading() {
    g_Sound.StopMusic();
    // Both track numbers are cleared with the music, so neither still names a track that has
    // stopped.
    g_CurrentMusicTrack = -1;
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    OverlaySheet.Release();
    OverlaySheet.Load(".\\Data\\DungeonLoading.spr", "DungeonLoading.spr", ".\\Data\\", "Sprite0015.ark");
    loadingStart = timeGetTime();
    GAME_SUN = kStateDungeonLoading;
}

// Maps the region of the dungeon to a frame of the loading picture: region 2 gives 0, or 3 for the
// first Crystal Prison zone, regions 4 and 6 give 1 and 2, and the rest give 4.
int DungeonLoadingFrame(int zone, int naviWorld) {
    switch (naviWorld) {
    case 2: return zone == kFirstCrystalPrisonZone ? 3 : 0;
    case 4: return 1;
    case 6: return 2;
    default: return 4;
    }
}

// Shows the picture and, once 5000 ms have passed, starts the entry itself, so the wait only
// advances while this is being drawn.
void WorldMap::DrawDungeonLoading() {
    const ZoneBase* base = FindZoneBase(selectedZone);
    if (!base) return;
    OverlaySheet.Draw(0, 0, DungeonLoadingFrame(selectedZone, base->NAVI_WORLD), kFacingRight);
    const uint32_t now = timeGetTime();
    if (now - loadingStart < kLoadingViewMs) return;
    if (User* local = LocalUser()) {
        // The lone player becomes the leader of a party of one: id 0, role 1, and a list rebuilt
        // with him as its single entry. This replaces the -2 that EnterDungeonGate left.
        local->partyId = 0;
        local->partyRole = 1;
        g_PartyList.Clear();
        g_PartyList.AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
    }
    // Restarting the clock spaces out the online request: while the view waits for the answer it
    // is sent again every 5000 ms and not on each frame.
    loadingStart = now;
    // online the game server places the player: the view stays until it answers
    if (GameServerOnline()) {
        RequestZoneChange(kArcadeDungeonFirst, 0, 1);
        return;
    }
    // Offline there is no answer to wait for, so the state returns to the zone and the fade
    // carries the zone change.
    GAME_SUN = kStateZone;
    if (g_pUiState) {
        g_pUiState->StartFade(kFadeOut);
        g_pUiState->SetFadeAction(kFadeActionChangeZone, kArcadeDungeonFirst, 0, 1);
    }
}

// Minutes and seconds without padding: 125 gives 2:5.
std::string TimeAttackClock(int seconds) { return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60); }

// The tick starts at the current time, so the first second is taken off a full second later.
void WorldMap::StartTimeAttack(int seconds) {
    timeAttackSeconds = seconds;
    timeAttackTick = timeGetTime();
    timeAttackRunning = 1;
}

// Counts down as well as draws, so the time stands still while this is not called.
void WorldMap::DrawTimeAttack() {
    if (!timeAttackRunning) return;
    const uint32_t now = timeGetTime();
    // At most one second goes per call, and the tick restarts from now; a long gap between frames
    // therefore costs one second, not several.
    if (now - timeAttackTick > 999) {
        timeAttackTick = now;
        --timeAttackSeconds;
    }
    // Stops the clock at zero, but the lines below are still drawn in this last frame.
    if (timeAttackSeconds < 1) timeAttackRunning = 0;
    // COLORREF keeps red in the lowest byte and green in the next, so these two full bytes make
    // yellow.
    const COLORREF yellow = 0x00FFFF;
    DrawTextFontF(20, 130, yellow, g_FontBold16A, "%s %s", Text("_TEXT_TIME_ATTACK__", "타임어택"),
                  TimeAttackClock(timeAttackSeconds));
    DrawTextFontF(20, 145, yellow, g_FontBold16A, "%s", Text("_TEXT_TIME_ATTACK_01__", "제한된 시간안에 클리어하면"));
    DrawTextFontF(20, 160, yellow, g_FontBold16A, "%s", Text("_TEXT_TIME_ATTACK_02__", "경험치가 추가 지급됩니다."));
}
