/*
 * Draws the mission radar around the local player and handles its three range buttons. Clicks
 * change the stored range first, then a Placer made from the player's position and that range
 * turns map positions into radar offsets for start points, enemies and party members. The range is
 * stored as one of five values, the last of which stands for the whole map and is turned into a
 * real width only when drawing.
 */
#include "world/Radar.h"

#include <cstdlib>

#include "core/Input.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/User.h"
#include "ui/ScreenRect.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"

namespace {
constexpr int kRanges[] = {1600, 2400, 3200, 4600, kRadarWholeMap};
constexpr int kRangeCount = 5;
struct RadarButton {
    ScreenRect rect;
    int frame;
};
constexpr RadarButton kWider = {{634, 159, 651, 175}, 16};
constexpr RadarButton kNarrower = {{655, 159, 672, 175}, 19};
constexpr RadarButton kReset = {{678, 159, 717, 175}, 22};
constexpr int kStartMark = 32, kTrapMark = 31, kMonsterMark = 30, kPartyMark = 25;

// A range that is not in the table counts as the first, 1600.
int RangeIndex(int range) {
    for (int i = 0; i < kRangeCount; ++i)
        if (kRanges[i] == range) return i;
    return 0;
}
void DrawButton(const RadarButton& b) {
    int frame = b.frame;
    // Each button has three frames in a row: for the wider button 16 at rest, 17 under the mouse
    // and 18 while pressed.
    if (IsMouseOver(b.rect)) frame += MouseDown() ? 2 : 1;
    WorldMapSheet().Draw(b.rect.left, b.rect.top, frame, kFacingRight);
}

struct Placer {
    int px, py;
    double scale;
    void Mark(int x, int y, int cx, int cy, int frame) const {
        // At range 1600 the scale is 74 / 1600, so a mark 800 to the right of the player lands 37
        // pixels from the centre, before the picture's own shift cx.
        const int dx = static_cast<int>((x - px) * scale) + cx;
        const int dy = static_cast<int>((y - py) * scale) + cy;
        // a square cut, not a circle
        if (std::abs(dx) > kRadarRadius || std::abs(dy) > kRadarRadius) return;
        WorldMapSheet().Draw(kRadarCentreX + dx, kRadarCentreY + dy, frame, kFacingRight);
    }
};
}  // namespace

int WiderRadarRange(int range) {
    const int i = RangeIndex(range);
    // At the widest range the index stays where it is; there is no wrap to the narrowest.
    return kRanges[i + 1 < kRangeCount ? i + 1 : i];
}
int NarrowerRadarRange(int range) {
    const int i = RangeIndex(range);
    return kRanges[i > 0 ? i - 1 : 0];
}
int EffectiveRadarRange(int range, int mapWidthCells) {
    if (range != kRadarWholeMap) return range;
    // A map 201 cells wide gives 200 * 32 = 6400. One of 101 cells gives 3200 and is raised to
    // 4600, so the whole map setting never shows less than the step before it.
    const int whole = (mapWidthCells - 1) * 32;
    return whole > 4600 ? whole : 4600;
}

int WorldMap::DrawMissionRadar(int zone) {
    if (!FindZone(zone)) return -1;
    if (IsMouseClicked(kWider.rect)) radarRange = WiderRadarRange(radarRange);
    if (IsMouseClicked(kNarrower.rect)) radarRange = NarrowerRadarRange(radarRange);
    if (IsMouseClicked(kReset.rect)) radarRange = 1600;
    DrawButton(kWider);
    DrawButton(kNarrower);
    DrawButton(kReset);
    const User* local = LocalUser();
    if (!local) return -1;
    // Made after the clicks, so a new range already counts in this frame.
    const Placer at{local->x, local->y, 74.0 / EffectiveRadarRange(radarRange, CurrentMap().max_x)};
    if (g_MapInfo)
        for (int i = 0; i < kStartPointCount; ++i)
            if (g_MapInfo->startX[i] != 0 && g_MapInfo->startY[i] != 0)
                at.Mark(g_MapInfo->startX[i], g_MapInfo->startY[i], -1, 2, kStartMark);
    int monsters = 0;
    for (int n = 0; n < kRadarEnemySlots; ++n) {
        RadarBlip blip;
        if (!g_WorldSeams.RadarBlipOf(n, blip)) continue;
        // Counted before Mark cuts off distant positions, so monsters outside the radar are in the
        // total; traps are not.
        if (!blip.trap) ++monsters;
        at.Mark(blip.x, blip.y, -1, 0, blip.trap ? kTrapMark : kMonsterMark);
    }
    for (const UserListEntry& entry : g_PartyList.Entries()) {
        if (entry.key == g_localUserIndex) continue;
        if (const User* u = UserRow(entry.key)) at.Mark(u->x, u->y, -2, -1, kPartyMark);
    }
    DrawTextCenteredF(757, 157, "%s : %d", TextTable::GetInstance()->GetText("_TEXT_REMAIN_MONSTER_NUMBER__", "몬스터"),
                      monsters);
    return monsters;
}
