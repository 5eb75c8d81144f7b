/*
 * Steps the enemy slots and paints them. UpdateEnemies advances effects, hits, actions and drops;
 * DrawEnemies then walks the same slots, and DrawState paints both a slot and its mirrored clone.
 * Painting also changes state: the passage from dying through fading to free, the fade and the hit
 * flash all advance in DrawState, so they move at the pace of the drawing. The two DyingDraw
 * records are shared by all slots, not kept per enemy.
 */
#include "enemies/EnemyLoop.h"

#include <cstdlib>

#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySlots.h"
#include "enemies/MovingPlatforms.h"
#include "enemies/SlowMotion.h"
#include "media/Draw16.h"
#include "media/DustEffect.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/GameRandom.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

namespace {

constexpr int kDeathSoundKind = 18;
constexpr int kStunMarkFrame = 9;
constexpr int kInvincibleSteps = 40;

// The dying flash counter and the king's once-only death sound; the mirrored
// clone keeps a pair of its own.
struct DyingDraw {
    // Counts draws spent on frame 0 of a dying motion, whichever slot they belong to.
    int flash = 0;
    bool kingSoundPlayed = false;
};
DyingDraw g_dying, g_cloneDying;

bool LocalUserInTeamBattle() {
    const User* local = LocalUser();
    return local && local->zone == kTeamBattleZone;
}

void DeathSound(const Enemy& e, const EnemyBase& b) {
    if (e.IsNearLocalUser()) GetFrontDoorSoundBank().PlayMonsterSound(b.SOUND_INDEX, kDeathSoundKind);
}

// Without a motion the answer is false, which holds back the alpha fade in DrawState.
bool OnLastFrame(const Ani& a) {
    const AniMotion* m = a.GetMotion(a.CurrentAnimation());
    return m && a.GetFrame() >= m->lastFrame;
}

void DrawBody(const Enemy& e, int sx, int sy, const Sprite* sheet, bool plain) {
    // This type is pinned to its spawn height, so a change of its y doesn't show in the body.
    if (e.type == 142) {
        e.ani.Draw(sx, e.spawnY - GetMapViewY(), e.facing, sheet);
        return;
    }
    e.ani.Draw(sx, sy, e.facing, sheet);
    if (!plain && e.type == 163) e.ani.DrawPalette10(sx, sy, e.facing, sheet, e.actionStep);
}

void Outline(const Enemy& e, int sx, int sy, const Sprite* sheet, uint16_t near, uint16_t far) {
    // Four silhouettes one pixel off, then four at two pixels. The body has to be drawn
    // afterwards, or they would cover it.
    const int d1[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : d1) e.ani.DrawSilhouette(sx + d[0], sy + d[1], e.facing, sheet, near);
    for (const auto& d : d1) e.ani.DrawSilhouette(sx + 2 * d[0], sy + 2 * d[1], e.facing, sheet, far);
}

// Steps 3 to 11 of the drawing, at screen point (sx, sy).
void DrawState(Enemy& e, const EnemyRecord& r, int sx, int sy, const Sprite* sheet, DyingDraw& dying) {
    const EnemyBase& b = r.base;
    const User* local = LocalUser();
    const bool teamZone = local && local->zone == kTeamBattleZone;
    if (e.lifeState == kEnemyAlive && teamZone) {
        // The colour is rolled anew at each draw, so the outline flickers: blue for team 1, red
        // for the rest.
        const uint16_t c = e.team != 1 ? MakeColor16(EnemyRoll(250), EnemyRoll(10), EnemyRoll(10))
                                       : MakeColor16(EnemyRoll(10), EnemyRoll(10), EnemyRoll(250));
        Outline(e, sx, sy, sheet, c, c);
    }
    if (e.lifeState == kEnemyAlive && e.enraged) {
        const uint16_t near = MakeColor16(EnemyRoll(250), EnemyRoll(10), EnemyRoll(10));
        const uint16_t far = MakeColor16(EnemyRoll(250), EnemyRoll(20), EnemyRoll(20));
        Outline(e, sx, sy, sheet, near, far);
    }
    if (e.lifeState == kEnemyAlive) DrawBody(e, sx, sy, sheet, false);
    if (e.lifeState == kEnemyDying) {
        DrawBody(e, sx, sy, sheet, true);
        if (e.ani.GetFrame() == 0) {
            // The old count is tested: from 0, the eighth draw reads 7, flashes white and starts
            // again at 0.
            if (dying.flash++ > 6) {
                dying.flash = 0;
                e.ani.DrawSilhouette(sx, sy, e.facing, sheet, MakeColor16(255, 255, 255));
            }
            // A king sounds on frame 0, where many draws may pass, so the flag holds it to one
            // play. Others sound below, on the single draw that leaves frame 0.
            if (e.king && !dying.kingSoundPlayed) {
                DeathSound(e, b);
                dying.kingSoundPlayed = true;
            }
        } else {
            if (!e.king) DeathSound(e, b);
            dying.kingSoundPlayed = false;
            e.lifeState = kEnemyFading;
        }
    } else if (e.lifeState == kEnemyFading) {
        if (e.king || !OnLastFrame(e.ani)) {
            // drawn as alive (only the dying frame is plain): a dead king stays in place
            DrawBody(e, sx, sy, sheet, false);
        } else {
            e.ani.DrawAlpha(sx, sy, e.facing, sheet, e.fadeAlpha);
            // From 0 the fade needs 51 draws to reach 255 and free the slot. With ENABLE_NOKILL
            // the alpha stands still, so the slot isn't freed by fading.
            if (!b.ENABLE_NOKILL) e.fadeAlpha = static_cast<int16_t>(e.fadeAlpha + 5);
            if (e.fadeAlpha > 254) {
                e.lifeState = kEnemyFree;
                e.live = false;
            }
        }
    }
    if (e.hitFlash) {
        // Counted from 0, the tint shows for three draws; the count isn't set back here.
        ++e.hitFlashSteps;
        e.ani.DrawTinted(sx, sy, e.facing, sheet, 100, MakeColor16(0, 0, 0));
        if (e.hitFlashSteps > 2) e.hitFlash = 0;
    }
    for (DustEffect& d : e.effects) g_EnemiesSeams.DrawEnemyDust(d);
    if (e.moveState == kMoveStunned)
        if (const Sprite* marks = g_EnemiesSeams.EffectMarkSheet())
            marks->DrawAlpha(sx - 62, sy - e.height / 2 - 62, kStunMarkFrame, 1, 120);
    if (teamZone && e.hp > 0 && e.hpMax > 0) {
        // Integer steps: 500 of 2000 hp is 25 percent, and 25 * 59 / 100 gives 14 pixels. At 1
        // percent the width is already 0.
        const int w = (e.hp * 100 / e.hpMax) * 59 / 100;
        const Sprite& bar = InterfaceBarSheet();
        bar.Draw(sx - 30, sy - e.height, kGaugeFrame, 1);
        if (e.team == 0 || e.team == 1) bar.DrawLeftPart(sx - 29, sy - e.height + 1, e.team == 0 ? 1 : 2, w);
    }
}

}  // namespace

uint32_t EnemyNamePlateColour(int enemyLevel, int userLevel) {
    // Against a level 10 user, an enemy of level 10 is green, 11 to 13 yellow and 14 red. COLORREF
    // keeps red in the low byte.
    if (enemyLevel <= userLevel) return 0x0000FF00;      // green
    if (enemyLevel <= userLevel + 3) return 0x0000FFFF;  // yellow
    return 0x000000FF;                                   // red
}

void ResetEnemyDrawState() {
    g_dying = DyingDraw{};
    g_cloneDying = DyingDraw{};
}

void Enemy::UpdateEffects() {
    if (!Record()) return;
    for (DustEffect& d : effects) g_PlayerSeams.UpdateDustEffect(d);
    // The count is read before it grows: from 0, the flag falls on the 42nd call, which reads 41.
    // The count stays as it is, so a new spell has its full length only if it starts from 0 again.
    if (invincible && invincibleSteps++ > kInvincibleSteps) invincible = 0;
}

void UpdateEnemies() {
    // This skips the dropped items as well; drawing has no such test.
    if (LocalUserInTeamBattle()) return;
    for (int n = 0; n < kEnemySlots; ++n) {
        Enemy* e = EnemySlot(n);
        if (!e) continue;
        e->UpdateEffects();
        Enemy::CheckLocalAttack(n);
        Enemy::CheckLocalAttackStagger(n);
        Enemy::UpdateAction(n);
        Enemy::CheckHitOnLocalPlayer(n);
        // Decisions and their broadcast stay with the host, so that two machines don't decide for
        // the same enemy.
        if (IsLocalZoneHost()) {
            e->Think(n);
            e->BroadcastMoveState(n);
            UpdateMovingPlatformTurns();
        }
    }
    for (int n = 0; n < kEnemySlots; ++n)
        if (EnemySlot(n)) UpdateEnemyDroppedItems(n);
}

void UpdateEnemiesLegacy() {}

void DrawEnemy(int n, int x, int y, const Sprite* sheet) {
    Enemy* e = EnemySlot(n);
    if (!e) return;
    // DrawExtraLayer paints this phase after the players. Its condition must stay the exact
    // opposite of this one, or the enemy is drawn twice or not at all.
    if (e->type == 92 && e->moveState == kMoveAttack5 && e->actionPhase == 1) return;
    const EnemyRecord* r = e->Record();
    if (!r || !e->live) return;
    const int sx = x - GetMapViewX(), sy = y - GetMapViewY();
    const User* local = LocalUser();
    if (e->lifeState == kEnemyAlive && !r->base.KING && local)
        DrawTextCenteredColorF(sx, sy - e->height - 20, EnemyNamePlateColour(e->level, local->level), "%1%",
                               r->BOSSNAME);
    DrawState(*e, *r, sx, sy, sheet, g_dying);
    Enemy::DrawMirrorClone(n, x, y, sheet);
}

void Enemy::DrawExtraLayer(int n, int x, int y, const Sprite* sheet) {
    Enemy* e = EnemySlot(n);
    if (!e || e->type != 92 || e->moveState != kMoveAttack5 || e->actionPhase != 1) return;
    e->ani.Draw(x - GetMapViewX(), y - GetMapViewY(), e->facing, sheet);
}

void Enemy::DrawMirrorClone(int n, int x, int y, const Sprite* sheet) {
    Enemy* e = EnemySlot(n);
    if (!e || e->type != 166 || e->moveState != kMoveAttack5) return;
    if (e->actionPhase != 3 && e->actionPhase != 4) return;
    const EnemyRecord* r = e->Record();
    if (!r || !e->live) return;
    const int width = CurrentMap().max_x * 32;
    // Reflects x about the middle of the map: with 50 columns the width is 1600, so x 200 becomes
    // 1400.
    const int mirroredX = width - x;
    const uint8_t facing = e->facing;
    // DrawState reads the facing from the enemy itself, so it is turned for this one call and must
    // be put back afterwards.
    e->facing = facing == 1 ? 2 : 1;
    DrawState(*e, *r, mirroredX - GetMapViewX(), y - GetMapViewY(), sheet, g_cloneDying);
    e->facing = facing;
}

const Sprite* EnemySheet(int n) {
    const Enemy* e = EnemySlot(n);
    const EnemyRecord* r = e ? e->Record() : nullptr;
    // The index comes from the data file, so it is checked before it reaches the sheet array.
    if (!r || r->base.SPRITE_INDEX < 0 || r->base.SPRITE_INDEX >= kBossSpriteCount) return nullptr;
    return &g_BossSprites[r->base.SPRITE_INDEX];
}

void DrawEnemies() {
    if (g_SlowMotion) g_SlowMotion->UpdateStaged();
    for (int n = 0; n < kEnemySlots; ++n) {
        const Enemy* e = EnemySlot(n);
        if (!e) continue;
        DrawEnemy(n, e->x, e->y, EnemySheet(n));
        // Drops are painted right after their own slot, so a later slot's enemy can cover them.
        DrawEnemyDroppedItems(n);
    }
    if (g_SlowMotion) g_SlowMotion->DrawBossGauge();
}

void DrawEnemiesExtraLayers() {
    for (int n = 0; n < kEnemySlots; ++n)
        if (const Enemy* e = EnemySlot(n)) Enemy::DrawExtraLayer(n, e->x, e->y, EnemySheet(n));
}
