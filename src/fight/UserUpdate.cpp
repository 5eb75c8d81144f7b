/*
 * Runs one update step for the listed fighters and tests what each of them does to the local
 * player. UpdateUsers moves a row first, by fishing, vehicle routine or on foot, then sets the
 * hostility flags for the local zone, and only then runs the hit checks that read them. A player's
 * attack passes the rules on who may hit whom, then the gate on whether the local player can be
 * hit now; projectiles and thrown objects follow, and the attack box comes last.
 */
#include "fight/UserUpdate.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/AfterEffects.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "player/Fishing.h"
#include "fight/Invincibility.h"
#include "fight/MobileMoves.h"
#include "fight/MobileRoutines.h"
#include "fight/LocalHit.h"
#include "fight/Projectiles.h"
#include "fight/ThrownObjectHits.h"
#include "items/ItemAniTables.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
constexpr int kHurtVisibleAfter = 50;

bool Transformed(const User& u) { return u.monsterChange.IsActive(); }

bool TeamBattleRules(int localZone) {
    return (g_GuildWarPhase != 0 && localZone >= kCastleTownZone && localZone <= kLastCastleZone) || localZone == kNoInterfaceZone;
}

int MobileKindOf(const User& u) { return u.GetMobileId() >= 0 ? GetMobileAniIndex(u.GetMobileId()) : -1; }

// The attack box of a fighter this frame, mirrored by its facing.
// A bot always attacks with its body.
HitBox AttackBoxOf(const User& a, bool bodyOnly) {
    HitBox box;
    const CollisionSet* set = &a.bodyCollision;
    int animation = a.motion;
    int kindAnimation = a.bodyAni.CurrentAnimation();
    int frame = a.bodyAni.GetFrame();
    if (!bodyOnly && a.GetMobileId() >= 0) {
        const int kind = MobileKindOf(a);
        // Among the vehicles only these four kinds attack with a box of their own; the others
        // return the default box.
        if (kind != 15 && kind != 16 && kind != 25 && kind != 27) return box;
        set = &a.mobileCollision;
        animation = kindAnimation = a.mobileAni.CurrentAnimation();
        frame = a.mobileAni.GetFrame();
    }
    // The offsets are mirrored by swapping and negating them: with x = 100, l = 10 and r = 40 the
    // box is 110..140 facing right and 60..90 facing left.
    const int l = set->GetLeft(animation, frame), r = set->GetRight(animation, frame);
    if (a.facing == kFacingRight) {
        box.left = a.x + l;
        box.right = a.x + r;
    } else {
        box.left = a.x - r;
        box.right = a.x - l;
    }
    box.top = a.y + set->GetTop(animation, frame);
    box.bottom = a.y + set->GetBottom(animation, frame);
    box.kind = kindAnimation >= 0 && frame >= 0 ? set->GetKind(kindAnimation, frame) : kHitNone;
    if (Transformed(a) && box.kind > kHitNone) box.kind = kReactKnockBack;
    return box;
}
// The gates on the local player: visible, not fishing, nobody in the hit
// stop, and not in an invincible frame.
bool CanBeHitNow(const User& l, const User& a) {
    if (!l.visible || l.fishingState != 0 || l.actionState == kActHitStop || a.actionState == kActHitStop) return false;
    if (IsLocalPlayerInvincible()) return false;
    // During this action frames 0 to 48 cannot be hit; from frame 49 on this rule no longer
    // applies.
    return !(l.characterType == kFighterRaizinUp01 && l.actionState == kActAction && l.actionId == kActionSuperSpecial &&
             l.bodyAni.GetFrame() < 49);
}

// The kind of an attack box that lands on the local body this step, 0 when none.
int LandedKind(const User& l, const User& a, int kx, int ky, bool fromBot) {
    if (l.facing != kFacingRight && l.facing != kFacingLeft) return 0;
    const HitBox box = AttackBoxOf(a, fromBot);
    if (!BoxOverlapsBody(box, l.x, l.y, kx, ky)) return 0;
    if (!g_pGame || g_pGame->hitLock || g_pGame->downGuard) return 0;
    if (!ReactionAdmitsHit(l.hitReaction, fromBot)) return 0;
    return box.kind > kHitNone ? box.kind : kHitNone;
}
}  // namespace

int MobileStepRoutine(int kind) {
    switch (kind) {
    case 0: case 3: return 0;
    case 4: case 5: case 6: case 11: case 12: case 13: case 14: return 4;
    case 1: case 2: case 7: case 8: case 9: case 10: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
        return kind;
    default: break;
    }
    if (kind < 0) return -1;
    // Tested before the 24..27 range below, so a growth pet kind inside that range gets 22 or 23
    // and not its own number.
    if (IsGrowthPetMobileAni(kind, 1)) return 23;
    if (IsGrowthPetMobileAni(kind, 0)) return 22;
    if (kind >= 24 && kind <= 27) return kind;
    return -1;
}

bool RoomRuleAllowsHit(int category, int mode, int localSlot, int activeFighter0, int activeFighter1) {
    if (category == 7) return false;
    if ((category == 3 || category == 4 || category == 5) && mode == 5)
        return localSlot == activeFighter0 || localSlot == activeFighter1;
    return true;
}

void CheckAttacksOnLocalPlayer(int attackerRow, int kx, int ky) {
    User* a = UserRow(attackerRow);
    User* l = LocalUser();
    if (!a || !l || a == l) return;
    if (a->actionState == kActFall) return;
    if (GAME_SUN == kStateMatch) {
        if (!g_FightSeams.RoomAllowsHitOnLocalPlayer()) return;
        // A no-damage match map: the hit is dropped before anything lands.
        if (g_pGame && g_pGame->matchRules[0]) {
            a->attackPower = 0;
            return;
        }
    } else if (l->zone == kTeamBattleZone) {
        if (a->team == l->team) return;
    } else {
        const bool aT = Transformed(*a), lT = Transformed(*l);
        if (aT && lT) return;
        // One transformed side is enough for a hit. Two untransformed players need both flags,
        // which UpdateUsers settles just before it calls this.
        if (!aT && !lT && !(g_FightEnabled == 1 && a->hostile == 1)) return;
        if (l->partyId >= 0 && g_PartyList.ContainsName(a->accountId.c_str())) return;
    }
    // Runs ahead of the gate below, so this object also lands during hit stop and invincible
    // frames; the reaction test in SlotTouches still applies.
    CheckAction20ObjectOnLocalPlayer(attackerRow, kx, ky);
    if (!CanBeHitNow(*l, *a)) return;
    CheckProjectileHitsOnLocalPlayer();
    ApplyHitsOnLocalPlayer(attackerRow, kx, ky);
    if (l->zone == kBossZone) CheckAfterEffectHits(attackerRow);
    // Comes last so that it sees a hit reaction or lock set by the projectile and object hits
    // above, which can turn the blow away.
    const int kind = LandedKind(*l, *a, kx, ky, false);
    if (kind > 0) ApplyPlayerHit(*l, *a, kind);
}

// Applies none of the room, zone, party or hostility rules, so the caller decides whether this bot
// may fight.
void CheckBotAttacksOnLocalPlayer(int botRow, int kx, int ky) {
    User* b = UserRow(botRow);
    User* l = LocalUser();
    if (!b || !l || b == l || b->actionState == kActFall || !CanBeHitNow(*l, *b)) return;
    const int kind = LandedKind(*l, *b, kx, ky, true);
    if (kind > 0) ApplyBotHit(*l, *b, kind);
}

void UpdateUsers(UserList& list) {
    UpdateLocalHitTimers();
    // May be null; the rows then still move, but the hit checks are skipped.
    User* local = LocalUser();
    // By index: a step may add or remove entries.
    for (size_t i = 0; i < list.Entries().size(); ++i) {
        const int u = list.Entries()[i].key;
        User* row = UserRow(u);
        if (!row || !row->present) continue;
        row->UpdateEffects();
        // The old count is compared with 50, so a row hidden with its counter at 0 shows again on
        // the 52nd step.
        if (!row->visible && row->respawnCounter++ > kHurtVisibleAfter) {
            row->respawnCounter = 0;
            row->visible = 1;
        }
        if (row->fishingState != 0) {
            User::UpdateFishing(u);
        } else {
            UpdatePetMissiles(u);
            UpdateAfterEffects(u);
            if (row->GetMobileId() >= 0) {
                const int routine = MobileStepRoutine(MobileKindOf(*row));
                UpdateMobileByRoutine(routine, u);
            } else {
                row->UpdateAilments();
                UpdateUserFighter(*row, row->characterType);
            }
        }
        // Reached after the row's own step, so the checks use its new position and frame.
        if (u == g_localUserIndex || !local) continue;
        const int zone = local->zone;
        if (TeamBattleRules(zone)) {
            g_FightEnabled = 1;
            row->hostile = 1;
            if (row->team != local->team) {
                CheckAttacksOnLocalPlayer(u, local->bodyWidth, local->bodyHeight);
                CheckAfterEffectHits(u);
                ClashAfterEffects(u);
            }
            continue;
        }
        // These three zones keep the flags as they are. Elsewhere both are cleared, so outside a
        // match only a transformed player and an untransformed one can hurt each other.
        if (zone != kTournamentZone && zone != kQuizZone && zone != kTeamBattleZone) {
            g_FightEnabled = 0;
            row->hostile = 0;
        }
        if (zone != kSkyArenaZone) {
            const ZoneBase* base = FindZoneBase(zone);
            if (base && base->MISSIONZONE == 0) CheckAfterEffectHits(u);
        }
        // Goes before the attacks because VehicleShot, which they lead to, can clear the same
        // mobileRamActive flag.
        CheckMobileRamOnLocalPlayer(u);
        CheckAttacksOnLocalPlayer(u, local->bodyWidth, local->bodyHeight);
    }
}
