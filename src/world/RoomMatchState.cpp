/*
 * Places the objects of a room match at their start points and runs the stars that fly through it.
 * HostStep picks a free record, lets Spawn aim it and announces it to the other seats; SharedStep
 * and MissileModeStep both pass through MoveAndTest, which moves the records and hurts only the
 * local player. MissileModeStep also shortens g_Room.starInterval, the wait that HostStep reads.
 * HostStep does not check for the host itself, so its caller must.
 */
#include "world/RoomMatchState.h"

#include <algorithm>
#include <cstdlib>

#include "core/Game.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "net/Packet.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"

BallState g_Ball;
Gatekeeper g_Gatekeepers[kGatekeeperCount];
GemState g_Gem;
int16_t g_GemHolder = -1;
int16_t g_ModeCountdown = 0;
uint8_t g_CountdownReported = 0;
ThrowingStars g_ThrowingStars;
uint32_t g_LastFallingSpawn = 0;
RoomItemSlot g_RoomItemSlots[kRoomItemSlotCount];

int16_t g_MatchMapIndex = 0;
uint8_t g_MatchInPlay = 0;
int32_t g_DownFrames = 0;
int8_t g_LoadingPhase = 0;
uint32_t g_LoadingTime = 0;
uint8_t g_MatchEnded = 0;
uint32_t g_MatchEndTime = 0;
uint8_t g_MatchOutcome = 0;
char g_WinningTeam = 0;
int16_t g_TeamScoreA = 0, g_TeamScoreB = 0;

void PlaceBallAtStart(int mapWidthCells) {
    // The reset below would put lastSender back to -1, so the last toucher is carried across it.
    const int16_t lastSender = g_Ball.lastSender;
    g_Ball = BallState();
    // Halfway between the left edges of the first and last cells: 100 cells give 99 * 32 / 2 =
    // 1584.
    g_Ball.x = static_cast<int16_t>((mapWidthCells - 1) * 32 / 2);
    g_Ball.y = 50;
    g_Ball.kickGate = 10;
    g_Ball.lastSender = lastSender;
}

void PlaceGatekeepersAtStart() {
    constexpr int16_t kLeftX[kGatekeeperCount] = {416, 2560};
    for (int i = 0; i < kGatekeeperCount; ++i) {
        g_Gatekeepers[i] = Gatekeeper();
        g_Gatekeepers[i].x = kLeftX[i];
        g_Gatekeepers[i].hp = kGatekeeperFullHp;
        g_Gatekeepers[i].alive = 1;
    }
}

void PlaceGemAtStart() {
    g_Gem = GemState();
    g_Gem.x = 395;
    g_Gem.y = 142;
    g_Gem.visible = 1;
    g_GemHolder = -1;
}

namespace {
constexpr uint16_t kPeerFallingObject = 33;
constexpr int kObjectSize = 20;
constexpr int kSuddenDeathDamage = 500, kMissileDamage = 250;
constexpr uint8_t kLastObjectFrame = 11;
constexpr int kMissilePeriodStep = 50;

// Scales a draw of 0..32767 to 0..n-1: 16384 with n 4 gives 2. The product is taken in 64 bits so
// that a large n cannot overflow it.
int RandBelow(int n) { return static_cast<int>(static_cast<int64_t>(GameRand()) * n / 32768); }
int MapW() { return g_RoomMap.max_x; }
int MapH() { return g_RoomMap.max_y; }

bool HitsWall(int x, int y) {
    const int a = GetMapAttribute(x, y);
    return a == kAttrWall || a == kAttrBlock;
}

int SpawnLimit() {
    const RoomListEntry& e = CurrentRoomEntry();
    return FindBattleMap(e.category, g_MatchMapIndex).mode == kModeMissile ? 20 : 10;
}

void HurtLocal(User& u, int damage) {
    const int row = g_localUserIndex;
    u.SetHp(u.hp - damage, row);
    g_WorldSeams.ShowLocalStarHit(row);
    // a star's hit knocks down: the hold count starts again, as after any knock-down
    if (g_pGame) g_pGame->comboSteps = 0;
    PlaySoundEffect(4 + RandBelow(4));
    g_WorldSeams.PlayHurtVoice(row, u.characterType);
}

// Moves every star and hurts the local player on contact.
void MoveAndTest(FallingObject (&records)[kFallingObjectCount], int damage, bool missile) {
    User* u = LocalUser();
    for (FallingObject& o : records) {
        if (!o.active) continue;
        o.Move();
        if (!u || !o.active) continue;
        const int half = u->bodyWidth;  // already the half width
        // The star is a 20 pixel square from its top left corner, the player a box standing on y.
        // With x 100 and half width 15, a star touches sideways for o.x from 66 to 114.
        const bool contact = u->x - half < o.x + kObjectSize && o.x < u->x + half && u->y - u->bodyHeight < o.y + kObjectSize &&
                             o.y < u->y;
        // hp is read anew for each star, so once a hit takes it to 0 the rest of the pass does no
        // damage. A hit leaves the star active.
        if (!contact || u->jumping || u->hp <= 0 || !u->visible) continue;
        // the state the others last heard of, not the one a hit stop saved
        if (missile && u->previousActionState == kActDashForward) continue;
        HurtLocal(*u, damage);
    }
}
}  // namespace

void FallingObject::Spawn() {
    int target = -1;
    // Each living fighter gets a coin toss and the first to win it is the target, so lower seats
    // are aimed at more often. When nobody wins, the star flies a random way.
    for (int s = 0; s < 6 && target < 0; ++s) {
        const User* m = FighterRow(g_Room.players[s]);
        if (m && RandBelow(2) == 1 && m->hp > 0) target = s;
    }
    if (target < 0) {
        // The difference of two draws gives -4..4, with small steps more likely; a 0 becomes 1 so
        // that the star moves on both axes.
        dx = static_cast<int16_t>(RandBelow(5) - RandBelow(5));
        dy = static_cast<int16_t>(RandBelow(5) - RandBelow(5));
        if (dx == 0) dx = 1;
        if (dy == 0) dy = 1;
    }
    const int w = MapW(), h = MapH();
    x = static_cast<int16_t>(static_cast<int64_t>(w) * 32 * GameRand() / 32768);
    y = static_cast<int16_t>(static_cast<int64_t>(h - 5) * 32 * GameRand() / 32768 - 50);
    frame = kFirstFallingObjectFrame;
    tick = 0;
    // A star starting below the top edge is pushed to the nearer side edge, so that it flies in
    // instead of appearing in mid-map.
    if (y > 0) {
        if (x < w * 16) x = 0;
        else if (x > w * 16) x = static_cast<int16_t>(w * 32);
    }
    if (target >= 0) {
        const User* m = FighterRow(g_Room.players[target]);
        int ddx = m->x - x, ddy = m->y - y;
        const int d = std::abs(ddx) + std::abs(ddy);
        if (d != 0) {
            // Shares 5 pixels a step between the axes, truncated: an offset of 300 and 100 gives
            // 1500 / 400 = 3 and 500 / 400 = 1.
            ddx = ddx * 5 / d;
            ddy = ddy * 5 / d;
        }
        dx = static_cast<int16_t>(ddx);
        dy = static_cast<int16_t>(ddy);
    }
    active = 1;
}

void FallingObject::Move() {
    x = static_cast<int16_t>(x + dx);
    y = static_cast<int16_t>(y + dy);
    // The margins lie beyond the start points (y from -50, x from 0 to the map's width), so a new
    // star outlives its first step unless it meets a wall.
    if (HitsWall(x, y) || x < -50 || x > MapW() * 32 + 50 || y < -60 || y > MapH() * 32 + 50) active = 0;
}

void FallingObject::Draw(const Sprite& sheet) {
    sheet.Draw(x - GetMapViewX(), y - GetMapViewY(), frame, kFacingRight);
    if (tick++ > 2) {
        tick = 0;
        frame = frame >= kLastObjectFrame ? kFirstFallingObjectFrame : frame + 1;
    }
}

RoomDrops g_RoomDrops;

void RoomDrops::Clear() {
    for (Record& r : records) r.active = 0;
}

void ThrowingStars::Clear() {
    for (FallingObject& o : records) o.active = 0;
}

void ThrowingStars::HostStep() {
    const uint32_t now = timeGetTime();
    if (now - g_LastFallingSpawn < static_cast<uint32_t>(g_Room.starInterval)) return;
    // Stamped before a free record is found: with all of them in flight this throw is lost and the
    // next try comes a full interval later.
    g_LastFallingSpawn = now;
    const int limit = SpawnLimit();
    for (int i = 0; i < limit; ++i) {
        FallingObject& o = records[i];
        if (o.active) continue;
        o.Spawn();
        PayloadWriter w;
        PutU8(w, static_cast<uint8_t>(i));
        PutI16(w, o.x);
        PutI16(w, o.y);
        PutI16(w, o.dx);
        PutI16(w, o.dy);
        g_Room.SendToOthers(kPeerFallingObject, w);
        return;
    }
}

void ThrowingStars::SharedStep() { MoveAndTest(records, kSuddenDeathDamage, false); }

void ThrowingStars::MissileModeStep() {
    MoveAndTest(records, kMissileDamage, true);
    if (!IsLocalHost()) return;
    const uint32_t now = timeGetTime();
    if (now - g_Room.lastSecondTick < 1000) return;
    g_Room.lastSecondTick = now;
    // the mode's clock counts up from the loading's 0 and every member shows the host's
    ++g_ModeCountdown;
    g_WorldSeams.SendRoomCountdown();
    if (++g_Room.starTicks > 30) {
        g_Room.starTicks = 0;
        // HostStep throws by this interval: 1000 becomes 950, and 80 stops at 50.
        g_Room.starInterval = static_cast<int16_t>(std::max(kMissilePeriodStep, g_Room.starInterval - kMissilePeriodStep));
    }
}

void ThrowingStars::Draw(const Sprite& sheet) {
    for (FallingObject& o : records)
        if (o.active) o.Draw(sheet);
}
