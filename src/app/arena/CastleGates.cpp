/*
 * Runs the castle gate on a war field. The update tests the local fighter's attack box against the
 * gate and then holds the fighter off it; the draw paints the gate, its bar and its shake. Both
 * take the castle from the local player's zone and do nothing outside the castle zones. Drawing
 * also changes state: it counts the shake down and sends the occupation ask, so a second draw in
 * one frame would shorten the shake.
 */
#include "app/arena/CastleGates.h"

#include "app/social/QuestWindowMenus.h"
#include "core/ZoneId.h"
#include "fight/LocalHit.h"
#include "fight/MapContact.h"
#include "items/ItemAniTables.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/CastleHolders.h"
#include "player/User.h"
#include "world/CastleSiege.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

constexpr int kStandingFrame = 0, kBrokenFrame = 1;
constexpr int kBrokenDrop = 22;
constexpr int kBarWidth = 160, kBarHeight = 13;
constexpr int kBarAbove = 20;  // the bar's gap over the gate's top
constexpr int kBarUnderOverlay = 4;  // and under the war's overlays, where they would cover it
constexpr int kWarHudFrame = 5;
constexpr int kShakeStep = 2;
constexpr int kOccupyCell = 21;
constexpr int kLastHitKind = 9;

bool ValidCastle(int castle) { return castle >= 0 && castle < kCastleTableSize; }

int GateFacing(int castle) { return kCastleInfo[castle].facing == 2 ? kFacingRight : kFacingLeft; }

// The guildId test matters: without it a player with guild id 0 would count as the holder of a
// castle whose holder entry is 0.
bool LocalGuildHolds(int castle) {
    const User* me = LocalUser();
    return me && me->guildId > 0 && g_CastleState.holders[castle] == me->guildId;
}

// The ask goes out when the fighter comes to stand beside an occupation cell,
// not again every frame while it stays there.
void AskToOccupy(int castle) {
    CastleSiege& s = GetCastleSiege();
    const User* me = LocalUser();
    const bool beside = me && !LocalGuildHolds(castle) &&
                        (GetAttributeAheadLeft(*me) == kOccupyCell || GetAttributeAheadRight(*me) == kOccupyCell);
    if (beside && !s.occupyAsked[castle]) TryOccupyCastle(castle);
    // Stepping away clears the flag, so coming back asks again. Holding the castle also counts as
    // not beside it, so a guild that loses the castle while its member stands there asks anew.
    s.occupyAsked[castle] = beside ? 1 : 0;
}

}  // namespace

void DrawCastleGate(int castle, const Sprite& field) {
    if (!ValidCastle(castle)) return;
    const CastleSiege& s = GetCastleSiege();
    int x = s.gateX[castle] - GetMapViewX();
    const int y = s.gateY[castle] - GetMapViewY();
    const int facing = GateFacing(castle);
    // A reference, so the countdown below lasts into the next draw. From 4 the gate moves 2 left
    // and flashes as the counter drops to 3, then moves 2 right without a flash as it drops to 2.
    int16_t& shake = g_Castles.flashCounters[castle];
    bool flash = false;
    if (shake > 0) {
        x += shake % 2 ? kShakeStep : -kShakeStep;
        --shake;
        flash = shake % 2 == 1;
    }
    const int hp = g_Castles.values[castle];
    if (hp < 1) {
        field.Draw(x, y + kBrokenDrop, kBrokenFrame, facing);
        if (flash) field.DrawSilhouette(x, y + kBrokenDrop, kBrokenFrame, facing, MakeColor16(255, 255, 255));
    } else {
        field.Draw(x, y, kStandingFrame, facing);
        if (flash) field.DrawSilhouette(x, y, kStandingFrame, facing, MakeColor16(255, 255, 255));
        const int maxHp = kCastleInfo[castle].maxHp;
        // Whole percent first, then pixels: 999 of 3000 points give 33, and 33 * 160 / 100 fills
        // 52 pixels. Below one percent nothing is filled and only the outline shows, though the
        // gate still stands.
        const int filled = hp * 100 / maxHp * kBarWidth / 100;
        const int left = x + (kCastleGateWidth - kBarWidth) / 2;
        const int top = CastleBarTop(left, y - kBarAbove - kBarHeight, field.GetHeight(kWarHudFrame));
        if (filled > 0) FillBox(left, top, left + filled - 1, top + kBarHeight - 1, MakeColor16(255, 255, 0));
        DrawBox(left, top, left + kBarWidth - 1, top + kBarHeight - 1, MakeColor16(255, 255, 255));
    }
    AskToOccupy(castle);
}

int CastleBarTop(int left, int top, int hudHeight) {
    // the war's heads-up display, its mini-map and the server caption under
    // it are drawn over the field after the gate: a bar they would cover goes
    // down to just under them, in that order from the top
    if (top < hudHeight + kBarUnderOverlay) top = hudHeight + kBarUnderOverlay;
    // Box edges are inclusive. A covered bar moves top itself, so the caption is tested against
    // the place the mini-map left it. With a display 60 high a top of 30 becomes 64; a mini-map
    // box ending at 100 that covers it there gives 105.
    const auto under = [&](int boxLeft, int boxTop, int boxRight, int boxBottom) {
        const bool covered = left <= boxRight && left + kBarWidth - 1 >= boxLeft && top <= boxBottom &&
                             top + kBarHeight - 1 >= boxTop;
        if (covered) top = boxBottom + 1 + kBarUnderOverlay;
    };
    int l, t, r, b;
    if (GetGuildWar().WarMapBox(l, t, r, b)) under(l, t, r, b);
    if (ServerCaptionBox(l, t, r, b)) under(l, t, r, b);
    return top;
}

int GateCastleHere() {
    const User* me = LocalUser();
    if (!me || me->zone < kFirstCastleZone || me->zone > kLastCastleZone) return -1;
    return me->zone - kFirstCastleZone;
}

bool CastleAttackBox(const User& u, HitBox& box) {
    const Ani* ani = &u.bodyAni;
    const CollisionSet* set = &u.bodyCollision;
    int animation = u.motion;
    if (u.GetMobileId() >= 0) {
        // A rider strikes with the mobile's own animation and collision set. A mobile outside
        // these four gives no box, even when the rider's body frame would hit.
        const int mob = GetMobileAniIndex(u.GetMobileId());
        if (mob != 15 && mob != 16 && mob != 25 && mob != 27) return false;
        ani = &u.mobileAni;
        set = &u.mobileCollision;
        animation = ani->CurrentAnimation();
    }
    const int frame = ani->GetFrame();
    const int kind = set->GetKind(animation, frame);
    if (kind < 1 || kind > kLastHitKind) return false;
    const int left = set->GetLeft(animation, frame), right = set->GetRight(animation, frame);
    // Facing left mirrors the box around u.x and swaps the edges, so left stays the smaller. With
    // x 500 and edges 10 and 40 the box is 510 to 540 facing right and 460 to 490 facing left.
    box.left = u.facing == kFacingLeft ? u.x - right : u.x + left;
    box.right = u.facing == kFacingLeft ? u.x - left : u.x + right;
    box.top = u.y + set->GetTop(animation, frame);
    box.bottom = u.y + set->GetBottom(animation, frame);
    box.kind = kind;
    return true;
}

void UpdateCastleGates() {
    const int castle = GateCastleHere();
    User* me = LocalUser();
    if (castle < 0 || !me) return;
    HitBox box;
    // The blow comes first, measured from where the fighter stands before the gate holds it off.
    // The box is filled only when CastleAttackBox returns true.
    if (CastleAttackBox(*me, box)) HitCastleGate(castle, box.left, box.top, box.right, box.bottom, me->attackPower);
    // the gate's front faces the attackers: they stay on that side of it
    BlockAtCastleGate(castle, g_localUserIndex, kCastleInfo[castle].facing);
}

void DrawCastleGates(const Sprite& field) {
    const int castle = GateCastleHere();
    if (castle >= 0) DrawCastleGate(castle, field);
}
