/*
 * Tests one attacker's thrown objects, vehicle shot and ram against the local player's body and
 * applies the result there: damage, ailments, stun or a guard reaction, then the messages to the
 * peers. The two object entry points wrap the local row and its body size in Local and hand it to
 * one handler per slot, while the ram entry points work on the rows directly. The handlers share
 * file-wide guard counters, and several clear the attacker's slot or ram flag so that one contact
 * hurts once. Damage goes in before messages that depend on the remaining HP.
 */
#include "fight/ThrownObjectHits.h"

#include "core/Game.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "fight/LocalHit.h"
#include "fight/ThrownObjects.h"
#include "fight/UserUpdate.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
constexpr int kEffectBlast = 137;
constexpr int kEffectRam = 141;
constexpr int kRamEffectPlayIndex = 4;
constexpr int kRamSound = 313;
constexpr int kBlastFrame = 14;
constexpr int kNoticeBlast = 2;
constexpr int kNoticeStun = 3;
constexpr int kNoticeThrownEnd = 4;
constexpr int kNoticeVehicleShot = 5;
constexpr int kNoticeRamDown = 7;
constexpr int kNoticeRamHit = 8;
constexpr int kArenaRamImmune = 11;
constexpr int kArenaRamHalved = 13;

// Guarded contact counters: the three 19 slots share one.
struct GuardCounters {
    // File-wide rather than per attacker, so guarded contact with the same action's objects from
    // different rows adds to one count. Breaking contact does not clear it.
    int action19 = 0, action21 = 0, action27 = 0, action20 = 0;
};
GuardCounters g_guard;

int RandomBelow(int n) { return GameRand() * n / 32768; }
bool Transformed(const User& u) { return u.monsterChange.IsActive(); }
int DamageOf(const User& local, int normal, int transformed) { return Transformed(local) ? transformed : normal; }

struct Local {
    User& u;
    int kx, ky;
};

// The hit reaction is read again on each call, so once one object has put the local player in a
// reaction, the remaining slots are rejected in the same step.
bool SlotTouches(const ThrowSlot& s, int w, int h, const Local& l) {
    if (!s.active || l.u.hitReaction != kReactNone) return false;
    const HitBox box{s.x, s.y, s.x + w, s.y + h};
    return BoxOverlapsBody(box, l.u.x, l.u.y, l.kx, l.ky);
}

// The slot keeps the facing its thrower had at launch, so an object thrown to the right is blocked
// only by a player facing left.
bool Guards(const User& local, const ThrowSlot& s) { return local.guarding && local.facing != s.facing; }

// Kind 2 in the air or at no HP, else 1.
void ReportLightOrDown(const Local& l, int attackerRow) {
    // HP is read here, so the damage must already be taken off; otherwise a finishing hit on the
    // ground would go out as kind 1.
    const int kind = IsInAir(l.u) || l.u.hp <= 0 ? 2 : 1;
    SendUdpBeingHit(kind, l.u.facing, attackerRow, 0);
}

void GuardReaction(const Local& l, int attackerRow) {
    l.u.SpawnHitSpark(kGuardSpark);
    PlaySoundEffect(kGuardSound);
    if (l.u.hp <= 0) SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
    else SendUdpAttackHit(l.u.facing, 0, attackerRow);
}

// Counts one step of guarded contact; true on every sixth.
bool GuardStepFires(int& counter) {
    // The old value is compared: from 0, five calls see 0 to 4 and return false, the sixth sees 5,
    // clears the counter and returns true. Without the count, an object resting on a guard would
    // spark and send on each step.
    if (counter++ > 4) {
        counter = 0;
        return true;
    }
    return false;
}

void Infect(const char* key, const char* fallback) {
    g_FightSeams.AddFieldChatLine(TextTable::GetInstance()->GetText(key, fallback));
}

void StartCold(User& u) {
    // Changes local state only. A caller that wants the status sent does it itself, as Object27
    // does; StartPoison below sends its own.
    u.cold = 1;
    u.coldStart = timeGetTime();
}

void StartPoison(User& u) {
    u.poisoned = 1;
    u.poisonTicks = 0;
    u.poisonLastTick = timeGetTime();
    SendUdpStatusEffect(kStatusPoison);
}

void Object22(const Local& l, User& a) {
    const int attackerRow = a.Row();
    ThrowSlot& s = a.throwSlots.action22;
    if (!SlotTouches(s, 29, 28, l)) return;
    if (Guards(l.u, s)) {
        GuardReaction(l, attackerRow);
    } else {
        l.u.AddHp(-DamageOf(l.u, 1500, 500), l.u.Row());
        ReportLightOrDown(l, attackerRow);
        PlayHurtSet(l.u);
    }
    l.u.SpawnEffectAt(kEffectThrownEnd, s.x, s.y);
    SendUdpCombatNotice(attackerRow, -1, kNoticeThrownEnd, -1);
    s.active = 0;
}

void Objects19(const Local& l, User& a) {
    const int attackerRow = a.Row();
    for (ThrowSlot& s : a.throwSlots.action19) {
        if (!SlotTouches(s, 20, 20, l)) continue;
        if (Guards(l.u, s)) {
            // The three slots share this counter, so leaving the loop here keeps two overlapping
            // objects from counting twice in one step.
            if (GuardStepFires(g_guard.action19)) GuardReaction(l, attackerRow);
            return;  // one guarded contact settles the step
        }
        l.u.AddHp(-DamageOf(l.u, 1000, 500), l.u.Row());
        StartCold(l.u);
        ReportLightOrDown(l, attackerRow);
        PlayHurtSet(l.u);
        // An untransformed victim leaves the object flying, and the hit-reaction test in
        // SlotTouches is what holds off a repeat; a transformed one uses the object up.
        if (Transformed(l.u)) s.active = 0;
    }
}

// Contact poisons instead of taking HP directly. The object flies on after touching, and the
// poisoned flag keeps it from infecting again while the poison lasts.
void Object21(const Local& l, User& a) {
    const int attackerRow = a.Row();
    const ThrowSlot& s = a.throwSlots.action21;
    if (!SlotTouches(s, 30, 30, l)) return;
    if (Guards(l.u, s)) {
        if (!GuardStepFires(g_guard.action21)) return;
        if (l.u.hp > 0) {
            GuardReaction(l, attackerRow);
            return;
        }
        // At no HP the guard fails: the poison starts all the same and the hit goes out as kind 2.
        l.u.SpawnHitSpark(kGuardSpark);
        PlaySoundEffect(kGuardSound);
        StartPoison(l.u);
        SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
        return;
    }
    if (l.u.poisoned) return;
    StartPoison(l.u);
    SendUdpBeingHit(IsInAir(l.u) ? 2 : 1, l.u.facing, attackerRow, 0);
    PlayHurtSet(l.u);
    Infect("_TEXT_MSG_INFECTION_POISON__", "독에 감염되었습니다");
}

void Object27(const Local& l, User& a) {
    const int attackerRow = a.Row();
    const ThrowSlot& s = a.throwSlots.action27;
    if (!SlotTouches(s, 30, 30, l)) return;
    if (Guards(l.u, s)) {
        if (GuardStepFires(g_guard.action27)) GuardReaction(l, attackerRow);
        return;
    }
    // Unlike poison, an existing cold is not checked for, so each unguarded contact restarts its
    // clock.
    StartCold(l.u);
    l.u.timedItemActive = 2;
    SendUdpStatusEffect(kStatusCold);
    SendUdpBeingHit(1, l.u.facing, attackerRow, 0);
    PlayHurtSet(l.u);
    Infect("_TEXT_MSG_INFECTION_COLDWAVE__", "냉기에 감염되었습니다");
}

// Guarding is not tested, so a block does not help. The slot also carries the object of action 24,
// which lands with the same box and damage.
void Object23(const Local& l, User& a) {
    const int attackerRow = a.Row();
    constexpr int kWidth = 70, kHeight = 35;
    ThrowSlot& s = a.throwSlots.action23;
    if (!SlotTouches(s, kWidth, kHeight, l)) return;
    l.u.AddHp(-DamageOf(l.u, 1000, 500), l.u.Row());
    SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
    PlayHurtSet(l.u);
    int frameWidth = 0, frameHeight = 0;
    g_FightSeams.ThrownObjectFrameSize(kBlastFrame, frameWidth, frameHeight);
    l.u.SpawnEffectAt(kEffectBlast, s.x + kWidth / 2, s.y + frameHeight);
    SendUdpCombatNotice(attackerRow, -1, kNoticeBlast, -1);
    s.active = 0;
}

// The bomber's bomb first, then the shots of the other class-1 vehicles.
void VehicleShot(const Local& l, User& a) {
    const int attackerRow = a.Row();
    if (a.GetMobileId() < 0 || !a.mobileRamActive || l.u.hitReaction != kReactNone) return;
    const HitBox box{a.mobileRamX, a.mobileRamY, a.mobileRamX + 14, a.mobileRamY + 15};
    if (!BoxOverlapsBody(box, l.u.x, l.u.y, l.kx, l.ky)) return;
    if (GetMobileAniIndex(a.GetMobileId()) == 8) {
        l.u.AddHp(-500, l.u.Row());
        SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
        PlayHurtSet(l.u);
        l.u.SpawnEffectAt(kEffectBlast, a.mobileRamX + 7, a.mobileRamY + 14);
    } else if (GetMobileClass(a) == 1) {
        l.u.AddHp(-500, l.u.Row());
        SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
        l.u.SpawnHitSpark(RandomBelow(2));
    } else {
        // The flag stays set for other vehicles, because the ram checks below read the same flag
        // and position.
        return;
    }
    SendUdpCombatNotice(attackerRow, -1, kNoticeVehicleShot, -1);
    a.mobileRamActive = 0;
}

void Object25(const Local& l, User& a) {
    const int attackerRow = a.Row();
    ThrowSlot& s = a.throwSlots.action25;
    // Takes no HP and ignores guarding. A transformed player is immune, and the object flies on.
    if (Transformed(l.u) || !SlotTouches(s, 26, 26, l)) return;
    l.u.ResetAction();
    l.u.actionState = kActStunned;
    SendUdpActionState(1);
    g_localStunStart = timeGetTime();
    l.u.stateEntered = 1;
    PlayHurtSet(l.u);
    SendUdpCombatNotice(attackerRow, -1, kNoticeStun, -1);
    s.active = 0;
}

// The area object hurts once, then keeps the lock counting while it stays on the player.
void Object26(const Local& l, User& a) {
    const int attackerRow = a.Row();
    if (!g_pGame || !SlotTouches(a.throwSlots.action26, 76, 76, l)) return;
    // Held by the game, not by the attacker, so the area objects of two rows share one lock.
    uint8_t& lock = g_pGame->areaHitLock;
    if (lock == 0) {
        lock = 1;
        l.u.AddHp(-DamageOf(l.u, 1000, 500), l.u.Row());
        SendUdpBeingHit(2, l.u.facing, attackerRow, 0);
        PlayHurtSet(l.u);
    }
    // Counts touching steps, the hurting one included. With limit 5 the lock goes 2, 3, 4, 5, then
    // 6 exceeds the limit and becomes 0, so the sixth contact hurts again. Steps without contact
    // return above and leave the count standing.
    const int limit = l.u.GetMobileId() == 0 ? 5 : 15;
    if (lock > 0 && ++lock > limit) lock = 0;
}

void Object20(const Local& l, User& a) {
    const int attackerRow = a.Row();
    ThrowSlot& s = a.throwSlots.action20;
    if (!SlotTouches(s, 33, 24, l)) return;
    if (Guards(l.u, s)) {
        if (GuardStepFires(g_guard.action20)) GuardReaction(l, attackerRow);
        return;
    }
    l.u.AddHp(-DamageOf(l.u, 1200, 600), l.u.Row());
    ReportLightOrDown(l, attackerRow);
    PlayHurtSet(l.u);
    if (Transformed(l.u)) s.active = 0;
}

// Ram sizes of the riding kinds.
void RamSize(int kind, int& w, int& h) {
    // Kinds not listed, including -1 for a row on foot, still get a size; the callers turn them
    // away afterwards with IsRamMobile.
    switch (kind) {
    case 8: w = 14; h = 15; return;
    case 17: case 18: case 21: w = 57; h = 27; return;
    case 19: w = 55; h = 14; return;
    case 20: w = 81; h = 25; return;
    case 24: case 26: w = 44; h = 21; return;
    default: w = 28; h = 13; return;
    }
}

bool IsRamMobile(int kind) {
    switch (kind) {
    case 8: case 17: case 18: case 19: case 20: case 21: case 24: case 26: return true;
    default: return false;
    }
}

// The light craft (boards, bomber, Helly I, Turex I) take a ram harder.
bool IsLightRamTarget(int kind) { return kind == 8 || kind == 17 || kind == 19 || kind == 21 || kind == 24; }

int MobileKindOf(const User& u) { return u.GetMobileId() >= 0 ? GetMobileAniIndex(u.GetMobileId()) : -1; }

void HurtSetAndRamEnd(User& l, User& rammer) {
    PlayHurtSet(l);
    rammer.mobileRamActive = 0;
}

// The ram's effect at the local player and the notice of whether it went down.
void RamNotice(const User& l, int rammerRow) {
    if (l.hp <= 0) {
        g_FightSeams.SpawnMissileEffect(l.x, l.y, kEffectRam, kRamEffectPlayIndex);
        SendUdpCombatNotice(rammerRow, -1, kNoticeRamDown, g_localUserIndex);
    } else {
        SendUdpCombatNotice(rammerRow, -1, kNoticeRamHit, g_localUserIndex);
    }
}
}  // namespace

// Separate from ApplyHitsOnLocalPlayer because CheckAttacksOnLocalPlayer runs it before its
// hit-stop and invincibility gate, and the other slots after it.
void CheckAction20ObjectOnLocalPlayer(int attackerRow, int kx, int ky) {
    User* l = LocalUser();
    User* a = UserRow(attackerRow);
    if (!l || !a || l == a) return;
    Object20({*l, kx, ky}, *a);
}

void ApplyHitsOnLocalPlayer(int attackerRow, int kx, int ky) {
    User* local = LocalUser();
    User* a = UserRow(attackerRow);
    if (!local || !a || local == a) return;
    const Local l{*local, kx, ky};
    Object22(l, *a);
    Objects19(l, *a);
    Object21(l, *a);
    Object27(l, *a);
    Object23(l, *a);
    VehicleShot(l, *a);
    Object25(l, *a);
    Object26(l, *a);
}

void CheckMobileRamOnLocalPlayer(int userRow) {
    User* u = UserRow(userRow);
    User* l = LocalUser();
    if (!u || !l || u == l || l->zone == kSkyArenaZone) return;
    const ZoneBase* zone = FindZoneBase(l->zone);
    if (!zone || zone->FIELD_MOP_ZONE >= 0) return;
    const int uKind = MobileKindOf(*u), lKind = MobileKindOf(*l);
    int w = 0, h = 0;
    RamSize(uKind, w, h);
    const HitBox ram{u->mobileRamX, u->mobileRamY, u->mobileRamX + w, u->mobileRamY + h};
    if (!BoxOverlapsBody(ram, l->x, l->y, l->bodyWidth, l->bodyHeight)) return;
    if (!IsRamMobile(lKind) || !u->mobileRamActive || !IsRamMobile(uKind)) return;
    l->AddHp(-500, l->Row());
    // A light target is reported down whatever HP it has left, a heavier one only when this damage
    // emptied it.
    if (IsLightRamTarget(lKind)) {
        SendUdpBeingHit(2, l->facing, userRow, 0);
        PlayHurtSet(*l);
        g_FightSeams.SpawnMissileEffect(l->x, l->y, kEffectRam, kRamEffectPlayIndex);
        u->mobileRamActive = 0;
        SendUdpCombatNotice(userRow, -1, kNoticeRamDown, g_localUserIndex);
    } else {
        RamNotice(*l, userRow);
        SendUdpBeingHit(2, l->facing, userRow, 0);
        HurtSetAndRamEnd(*l, *u);
    }
    PlaySoundEffect(kRamSound);
}

void CheckArenaMobileRamOnLocalPlayer(int userRow) {
    User* u = UserRow(userRow);
    User* l = LocalUser();
    if (!u || !l || u == l || u->team == l->team) return;
    const int uKind = MobileKindOf(*u), lKind = MobileKindOf(*l);
    int w = 0, h = 0;
    RamSize(uKind, w, h);
    // The local box is the local mobile's: half-width, height and a bottom offset.
    int halfWidth = l->bodyWidth, height = l->bodyHeight, below = 0;
    // Kind 17 covers x - 62 to x + 62, from its body height above y to 21 below it. Kind 24 has
    // below = -5, so its box ends 5 above y.
    switch (lKind) {
    case 8: halfWidth = 35; height = 63; break;
    case 17: case 18: case 21: halfWidth = 62; below = 21; break;
    case 19: case 20: halfWidth = 39; height = 67; break;
    case 24: case 26: halfWidth = 80; height = 55; below = -5; break;
    default: break;
    }
    const int ramX = u->mobileRamX, ramY = u->mobileRamY;
    if (!(l->x - halfWidth < ramX + w && ramX < l->x + halfWidth && l->y - height < ramY + h && ramY < l->y + below))
        return;
    if (!IsRamMobile(lKind) || !u->mobileRamActive || !IsRamMobile(uKind)) return;
    // An immune rider still uses up the ram and answers with the sound and the notice, but loses
    // no HP and sends no hit.
    if (l->arenaItemEffect == kArenaRamImmune) {
        u->mobileRamActive = 0;
        PlaySoundEffect(kRamSound);
        SendUdpCombatNotice(userRow, -1, kNoticeRamHit, g_localUserIndex);
        return;
    }
    // With 3000 maximum HP a light target loses 3000 / 15 + 2 = 202 and a heavier one 152; the
    // halving below makes that 101 and 76. The + 2 keeps even a halved ram at 1 or more.
    int damage = l->GetMaxHp() / (IsLightRamTarget(lKind) ? 15 : 20) + 2;
    if (u->arenaItemEffect == kArenaRamHalved) damage /= 2;
    l->AddHp(-damage, l->Row());
    RamNotice(*l, userRow);
    SendUdpBeingHitByUser(2, l->facing, userRow, 0);
    HurtSetAndRamEnd(*l, *u);
    PlaySoundEffect(kRamSound);
}

void ResetGuardContactCounters() { g_guard = {}; }
