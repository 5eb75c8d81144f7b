/*
 * Holds the table of moving boards and moves the ones that belong to the entered map. A zone
 * change empties the list and sets g_mapPending; the next step, draw, landing test, turn or
 * received state goes through EnteredPlatforms, which fills the list once g_MapInfo exists. Move
 * only advances boards and stops them at their bounds. Reversal is separate: UpdateTurns flips the
 * state and sends it to the other users of the zone, whose ApplyState takes over position and
 * direction.
 */
#include "enemies/MovingPlatforms.h"

#include "core/GameData.h"
#include "enemies/EnemyLoop.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

// The platform sheet (a plain file); frames 2, 5, 6 and 7 are the boards.
const char* const kPlatformSheetPath = ".\\Data\\MovingPlatform.spr";

constexpr int H = kPlatformHorizontal, V = kPlatformVertical;

// One row of the fixed platform table.
struct PlatformRow {
    // low limits the left or top edge and high the right or bottom edge, so the board's own size
    // is part of the range. speed is in pixels a step.
    int map, x, y, axis, low, high, frame, speed;
};

// map, x, y, axis, low, high, frame, speed
constexpr PlatformRow kTable[] = {
    {643, 6689, 674, V, 674, 1173, 2, 2},       {643, 6689, 1174, V, 1174, 1685, 2, 3},
    {643, 6689, 1686, V, 1686, 2265, 2, 2},     {654, 5600, 5552, H, 5600, 6302, 5, 3},
    {654, 4640, 5552, H, 4640, 5344, 5, 3},     {658, 11565, 2633, V, 2633, 2880, 6, 2},
    {660, 3421, 5882, V, 5882, 6134, 6, 2},     {660, 4160, 5533, V, 5533, 5777, 6, 2},
    {660, 5598, 4891, V, 4891, 5241, 6, 2},     {660, 7743, 4794, V, 4794, 5111, 6, 2},
    {660, 7971, 4891, V, 4891, 5192, 6, 3},     {660, 8255, 4891, V, 4891, 5192, 6, 2},
    {660, 8832, 4794, V, 4794, 5111, 6, 3},     {660, 12772, 4574, V, 4396, 4818, 6, 2},
    {660, 12545, 4271, V, 4271, 4573, 6, 3},    {660, 12545, 3900, V, 3900, 4270, 6, 2},
    {660, 12545, 3518, V, 3518, 3899, 6, 3},    {660, 12772, 3201, V, 3201, 3697, 6, 2},
    {661, 3526, 5972, V, 5972, 6427, 6, 2},     {661, 3811, 5850, V, 5850, 6289, 6, 3},
    {661, 4071, 5687, V, 5687, 6126, 6, 2},     {661, 4290, 5687, V, 5338, 5777, 6, 3},
    {661, 5476, 5687, V, 4794, 5330, 6, 2},     {661, 8068, 4599, H, 8068, 8515, 6, 3},
    {661, 8515, 4794, H, 8068, 8515, 6, 3},     {661, 11367, 4282, V, 4282, 4818, 6, 2},
    {661, 11489, 4111, V, 3575, 4111, 6, 2},    {664, 3364, 4249, V, 4249, 4501, 6, 2},
    {664, 4387, 3770, V, 3770, 4087, 6, 2},     {664, 5379, 3227, V, 3227, 3616, 6, 2},
    {664, 6914, 3161, V, 3161, 3697, 6, 2},     {664, 7873, 3835, V, 3835, 4274, 6, 2},
    {664, 11944, 4509, V, 4509, 4851, 6, 2},    {664, 12074, 3932, V, 3932, 4314, 6, 2},
    {665, 1446, 4542, V, 4542, 4753, 6, 2},     {665, 2023, 4152, V, 4152, 4404, 6, 2},
    {665, 4257, 3551, V, 3551, 3729, 6, 2},     {665, 6565, 3323, V, 3323, 3510, 6, 2},
    {665, 8929, 3867, V, 3867, 4119, 6, 2},     {665, 9799, 4030, V, 4030, 4412, 6, 2},
    {665, 10627, 3315, V, 3315, 3859, 6, 2},    {665, 10432, 3006, V, 3006, 3510, 6, 3},
    {665, 10627, 2681, V, 2681, 3177, 6, 2},    {665, 10944, 2121, V, 2121, 2608, 6, 2},
    {665, 10757, 1747, V, 1747, 2316, 6, 3},    {665, 10944, 1471, V, 1471, 1942, 6, 2},
    {665, 11489, 1081, V, 1081, 1365, 6, 2},    {665, 9319, 4160, V, 4160, 4452, 6, 3},
    {666, 2196, 4503, H, 2196, 2810, 6, 3},     {666, 4955, 4341, H, 4955, 5704, 6, 3},
    {666, 2196, 4341, H, 6053, 6583, 6, 3},     {666, 9826, 3708, V, 3708, 3986, 6, 2},
    {666, 7203, 3224, H, 7203, 7720, 6, 2},     {666, 6944, 3068, H, 6944, 7455, 6, 3},
    {666, 4483, 2875, H, 4483, 4987, 6, 2},     {666, 4354, 2519, V, 2519, 2804, 6, 2},
    {668, 5157, 1276, V, 1276, 1714, 7, 2},     {668, 6537, 1536, V, 1536, 2033, 7, 2},
    {669, 1089, 1149, H, 1089, 5631, 6, 4},     {669, 1886, 1561, H, 1886, 2363, 6, 2},
    {669, 2369, 1312, V, 1312, 1626, 6, 2},     {669, 7041, 699, V, 699, 1003, 6, 2},
    {669, 6645, 439, V, 439, 683, 6, 2},        {671, 3109, 3254, V, 3254, 3848, 7, 2},
    {671, 3109, 3856, V, 3856, 4442, 7, 3},     {671, 3459, 3802, H, 3459, 5692, 7, 4},
    {671, 7239, 2842, V, 2842, 3444, 6, 3},
};

// Zone entry empties the list; the entered map's platforms come with its
// first use, once the map information names the new map.
bool g_mapPending = false;

// Without map information the flag stays set and the list stays empty, so a later call tries
// again. The flag is spent on the first load: g_MapInfo must already name the new map by then, or
// the old map's boards would be loaded and kept.
MovingPlatformList& EnteredPlatforms() {
    MovingPlatformList& list = GetMovingPlatforms();
    if (g_mapPending && g_MapInfo) {
        g_mapPending = false;
        list.LoadForMap(g_MapInfo->zone);
    }
    return list;
}

// A state outside the four directions fits neither axis and is refused as well.
bool StateFitsAxis(int axis, int state) {
    return axis == kPlatformHorizontal ? state == kPlatformRight || state == kPlatformLeft
                                       : state == kPlatformUp || state == kPlatformDown;
}

}  // namespace

bool MovingPlatformList::Add(int id, int x, int y, int axis, int low, int high, int frame, float speedX, float speedY) {
    if (axis != kPlatformHorizontal && axis != kPlatformVertical) return false;
    auto p = std::make_unique<MovingPlatform>();
    p->id = id;
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->speedX = speedX;
    p->speedY = speedY;
    // Both axes get the same range, but only the pair of the board's own axis is ever read,
    // because the state is kept fitting the axis.
    p->minX = p->minY = low;
    p->maxX = p->maxY = high;
    p->axis = static_cast<uint8_t>(axis);
    // A vertical board starts upward even when placed at its low bound. With y 674, bounds 674 to
    // 1173 and speed 2, Move goes to 672 and is set back to 674, and UpdateTurns then turns it
    // down.
    p->state = axis == kPlatformHorizontal ? kPlatformRight : kPlatformUp;
    p->frame = frame;
    // Distance from the top of the picture to the surface fighters stand on; it depends on the
    // frame drawn.
    p->topOffset = frame == 6 || frame == 7 ? 32 : 55;
    platforms_.push_back(std::move(p));
    return true;
}

// Ids count only the rows of this map, in table order, so clients with the same table give a board
// the same id. SendState and ApplyState rely on that: reordering a map's rows changes what its ids
// mean. Loading onto a list that isn't empty would repeat ids, and ApplyState would then reach
// only the first holder.
void MovingPlatformList::LoadForMap(int mapId) {
    int id = 0;
    for (const PlatformRow& r : kTable) {
        if (r.map != mapId) continue;
        const float speed = static_cast<float>(r.speed);
        const bool across = r.axis == kPlatformHorizontal;
        Add(id++, r.x, r.y, r.axis, r.low, r.high, r.frame, across ? speed : 0.0f, across ? 0.0f : speed);
    }
}

void MovingPlatformList::Clear() { platforms_.clear(); }

// The frame size decides where a board stops on its way right or down, so the sheet must be loaded
// or lent before boards move.
int MovingPlatformList::Width(const MovingPlatform& p) const { return Sheet().GetWidth(p.frame); }
int MovingPlatformList::Height(const MovingPlatform& p) const { return Sheet().GetHeight(p.frame); }

// Reaching a bound doesn't change the state. The board is held there, step after step, until
// UpdateTurns or a received state reverses it, so a client that isn't the host waits for the
// message. With high 6302 and a board 100 wide, x stops at 6202.
void MovingPlatformList::Move() {
    for (auto& pp : platforms_) {
        MovingPlatform& p = *pp;
        switch (p.state) {
        case kPlatformRight:
            p.x += p.speedX;
            if (static_cast<float>(p.maxX) < p.x + static_cast<float>(Width(p))) p.x = static_cast<float>(p.maxX - Width(p));
            break;
        case kPlatformLeft:
            p.x -= p.speedX;
            if (p.x < static_cast<float>(p.minX)) p.x = static_cast<float>(p.minX);
            break;
        case kPlatformUp:
            p.y -= p.speedY;
            if (p.y < static_cast<float>(p.minY)) p.y = static_cast<float>(p.minY);
            break;
        case kPlatformDown:
            p.y += p.speedY;
            if (static_cast<float>(p.maxY) < p.y + static_cast<float>(Height(p)))
                p.y = static_cast<float>(p.maxY - Height(p));
            break;
        default:
            break;
        }
    }
}

// The tests include the bound itself, because Move leaves a board exactly on it; a strict
// comparison would never turn it. The else chain allows one turn a call, so a board that touches
// both bounds can't flip back at once.
void MovingPlatformList::UpdateTurns() {
    for (auto& pp : platforms_) {
        MovingPlatform& p = *pp;
        const uint8_t before = p.state;
        if (p.state == kPlatformRight && static_cast<float>(p.maxX) <= p.x + static_cast<float>(Width(p)))
            p.state = kPlatformLeft;
        else if (p.state == kPlatformLeft && p.x <= static_cast<float>(p.minX))
            p.state = kPlatformRight;
        else if (p.state == kPlatformUp && p.y <= static_cast<float>(p.minY))
            p.state = kPlatformDown;
        else if (p.state == kPlatformDown && static_cast<float>(p.maxY) <= p.y + static_cast<float>(Height(p)))
            p.state = kPlatformUp;
        // Only a change of direction is sent; between turns each client moves the board by itself.
        if (p.state != before) SendState(p.id, static_cast<int>(p.x), static_cast<int>(p.y), p.state);
    }
}

// Sends nothing without a local user or a user list for the zone. The payload order is receiver,
// kind, id, x, y, state. Coordinates travel as signed 16-bit values, which the table's largest,
// 12772, fits.
void MovingPlatformList::SendState(int id, int x, int y, int state) const {
    const User* me = LocalUser();
    if (!me) return;
    const UserList* list = ZoneUserList(me->zone);
    if (!list) return;
    for (const UserListEntry& e : list->Entries()) {
        // The local copy was already turned by UpdateTurns.
        if (e.key == g_localUserIndex) continue;
        PayloadWriter w;
        PutI16(w, static_cast<int16_t>(e.key));
        PutU8(w, kFieldObjectPlatform);
        PutI16(w, static_cast<int16_t>(id));
        PutI16(w, static_cast<int16_t>(x));
        PutI16(w, static_cast<int16_t>(y));
        PutU8(w, static_cast<uint8_t>(state));
        SendUdpToUser(e.key, kPeerFieldObject, w);
    }
}

void MovingPlatformList::ApplyState(int id, int x, int y, int state) {
    for (auto& pp : platforms_) {
        MovingPlatform& p = *pp;
        if (p.id != id) continue;
        // a state of the other axis would leave the platform stuck for good
        if (!StateFitsAxis(p.axis, state)) return;
        // The board jumps to the sender's whole-pixel position, which removes any drift before it
        // moves on in the new direction.
        p.x = static_cast<float>(x);
        p.y = static_cast<float>(y);
        p.state = static_cast<uint8_t>(state);
        return;
    }
}

void MovingPlatformList::Draw() const {
    // Board positions are map coordinates; taking off the view origin gives screen coordinates.
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (const auto& p : platforms_)
        Sheet().Draw(static_cast<int>(p->x) - vx, static_cast<int>(p->y) - vy, p->frame, kFacingRight);
}

// All limits are strict. A board at y 674 with topOffset 55 has its surface at 729 and accepts y
// from 715 to 743; a point exactly on the left edge misses, so offset is at least 1. Where boards
// overlap, the earlier in the list wins. On -1 the three outputs are left untouched.
int MovingPlatformList::FindPlatformAt(int x, int y, int& platformX, int& offset, int& top) const {
    for (const auto& pp : platforms_) {
        const MovingPlatform& p = *pp;
        const int px = static_cast<int>(p.x);
        const int surface = static_cast<int>(p.y) + p.topOffset;
        if (!(px < x && x < px + Width(p))) continue;
        if (!(surface - kPlatformReach < y && y < surface + kPlatformReach)) continue;
        platformX = px;
        offset = x - px;
        top = surface;
        return 1;
    }
    return -1;
}

void MovingPlatformList::LoadSheet() {
    sheet_.Release();
    sheet_.Load(kPlatformSheetPath, "MovingPlatform.spr", ".\\Data\\", "");
}

MovingPlatformList& GetMovingPlatforms() { return HeldOrMade<MovingPlatformList>(GameData::kMovingPlatforms); }

// ---- received states

void ApplyPlatformSync(int id, int x, int y, int state) { EnteredPlatforms().ApplyState(id, x, y, state); }

void ResetMovingPlatforms() {
    // Without this the next use would fill the list again.
    g_mapPending = false;
    GetMovingPlatforms().Clear();
}

void ClearMovingPlatformsForNewMap() {
    // Emptying at once keeps the old map's boards from being drawn or stood on while the new map's
    // information is awaited.
    GetMovingPlatforms().Clear();
    g_mapPending = true;
}

int FindEnteredPlatformAt(int x, int y, int& platformX, int& offset, int& top) {
    return EnteredPlatforms().FindPlatformAt(x, y, platformX, offset, top);
}

void UpdateMovingPlatformTurns() {
    EnteredPlatforms().UpdateTurns();
}

void InstallMovingPlatforms() { GetMovingPlatforms().LoadSheet(); }

void StepMovingPlatforms() {
    EnteredPlatforms().Move();
}

void DrawMovingPlatforms() { EnteredPlatforms().Draw(); }
