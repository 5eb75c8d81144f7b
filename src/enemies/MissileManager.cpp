/*
 * Creates, stores and draws the short-lived objects of a fight: enemy missiles, sparks, effects,
 * lava and rising numbers. Each spawn method builds an EnemyMissile with Make, fills in its motion
 * and animation, and moves it into the inherited object list, which owns it from then on.
 * Animations come from a fixed set of templates that Load fills, so Load has to run before a spawn
 * has anything to show. Ending objects early goes through their lifetime, where 1 means finished,
 * and the methods here that look for live objects test for a value above 1.
 */
#include "enemies/MissileManager.h"

#include <string>

#include "core/GameData.h"
#include "core/Hooks.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileDraw.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/User.h"

// The position in this table is the template index, used by the records' ANI_INDEX and by the
// fixed constants such as kHitSparkTemplate (2, Pak.ani). Inserting or removing a row would shift
// every later index; the null row at 9 holds its place for the same reason.
const MissileTemplateFile kMissileTemplateFiles[kMissileTemplateCount] = {
    {"EnemyMissile00.ani", ".\\Data\\Boss\\", "Boss2.ark", 21},
    {"EnemyMissile01.ani", ".\\Data\\Boss\\", "Boss3.ark", 21},
    {"Pak.ani", ".\\Data\\", "Ani0001.ark", 21},
    {"pilsal.ani", ".\\Data\\", "Ani0001.ark", 21},
    {"Effect.ani", ".\\Data\\", "Ani0001.ark", 21},
    {"Lava.ani", ".\\Data\\", "Ani0001.ark", 21},
    {"EnemyMissile02.ani", ".\\Data\\Boss\\", "Boss4.ark", 21},
    {"BacchusMissile.ani", ".\\Data\\Boss\\", "Boss0.ark", 21},
    {"ZeromeBossMissile.ani", ".\\Data\\Boss\\", "Boss0.ark", 21},
    {nullptr, nullptr, nullptr, 0},
    {"KingNookeMissile.ani", ".\\Data\\Boss\\", "Boss11.ark", 21},
    {"KingKoontaMissile.ani", ".\\Data\\Boss\\", "Boss12.ark", 21},
    {"KingMercuryMissile.ani", ".\\Data\\Boss\\", "Boss13.ark", 30},
    {"KingSirookiaMissile.ani", ".\\Data\\Boss\\", "Boss10.ark", 21},
    {"KingEnigmaMissile.ani", ".\\Data\\Boss\\", "Boss20.ark", 60},
    {"KingCycloneMissile.ani", ".\\Data\\Boss\\", "Boss21.ark", 21},
    {"KingLizadMissile.ani", ".\\Data\\Boss\\", "Boss23.ark", 60},
    {"KingHestiaMissile.ani", ".\\Data\\Boss\\", "Boss22.ark", 40},
    {"KingBaquusMissile.ani", ".\\Data\\Boss\\", "Boss30.ark", 21},
    {"KingZeromeMissile.ani", ".\\Data\\Boss\\", "Boss32.ark", 30},
    {"KingBoolkanMissile.ani", ".\\Data\\Boss\\", "Boss31.ark", 21},
    {"KingLetonaMissile.ani", ".\\Data\\Boss\\", "Boss33.ark", 90},
};

namespace {

// A damage number lives 800 ms, and PlanNumberDraw halves its size at 600 ms, so it is small for
// its last 200 ms.
constexpr int kNumberMs = 800, kMissTextMs = 500, kSparkMs = 230, kEffectMs = 10000;
constexpr int kNumberRise = 40;
constexpr int kEffectSound = 297;

bool IsNumberKind(int k) { return k == kMissileEnemyNumber || k == kMissileUserNumber; }
// The lava's kind lies inside the effect range but has its own spawn method, sheet and template,
// so it is excluded here.
bool IsEffectKind(int k) { return k >= kMissileEffectFirst && k <= kMissileEffectLast && k != kMissileLava; }

// Which objects the draw passes walk: every one, in list order.
template <class F>
void ForEachMissile(const std::list<std::unique_ptr<MovingObject>>& objects, F&& f) {
    // The cast is unchecked: only EnemyMissile objects may be put into this manager's list.
    for (const auto& o : objects) f(static_cast<EnemyMissile&>(*o));
}

}  // namespace

// Every template exists as an empty Ani from the start, so Template(i) is valid for 0 to 21 even
// before Load.
EnemyMissileManager::EnemyMissileManager() {
    for (int i = 0; i < kMissileTemplateCount; ++i) templates_.push_back(std::make_unique<Ani>());
}

// Refills the existing Ani objects in place and can be called again. The list is emptied first, so
// no missile made from the old templates lives on. The result is 0 even if a template could not be
// read.
int EnemyMissileManager::Load() {
    Clear();
    for (int i = 0; i < kMissileTemplateCount; ++i) {
        const MissileTemplateFile& f = kMissileTemplateFiles[i];
        Ani& a = Template(i);
        a.Clear();
        if (!f.name) continue;
        const std::string path = std::string(f.folder) + f.name;
        a.Load(path.c_str(), f.name, f.slotsPerMotion, f.folder, f.archive);
    }
    LoadEnemyMissileSheets();
    return 0;
}

// Reset comes first because the kind, lifetime and position written after it must survive. The
// caller sets everything else before adding the object.
std::unique_ptr<EnemyMissile> EnemyMissileManager::Make(int kind, int lifetimeMs, int x, int y) {
    auto m = std::make_unique<EnemyMissile>();
    m->Reset();
    m->kind = kind;
    m->SetLifetime(static_cast<uint32_t>(lifetimeMs));
    m->SetPosition(static_cast<float>(x), static_cast<float>(y));
    return m;
}

// Takes ownership of m. It overwrites the sprite index, facing and gravity, so a caller's own
// values for these would be lost; other fields, such as the flash's targetUser, must be set before
// the call because m is gone afterwards.
void EnemyMissileManager::AddAnimated(std::unique_ptr<EnemyMissile> m, int playIndex, int templateIndex) {
    m->spriteIndex = 0;
    m->playIndex = playIndex;
    m->facing = kFacingRight;
    m->SetAni(Template(templateIndex));
    m->gravity = m->launchGravity = 0;
    Add(std::move(m));
}

void EnemyMissileManager::AddRising(std::unique_ptr<EnemyMissile> m, float vy, float ay) {
    m->vy = m->launchVy = vy;
    m->ay = m->launchAy = ay;
    Add(std::move(m));
}

// Builds a missile from the record of its kind. The checks run before anything is created, so a
// refused call leaves the list unchanged. An unknown kind returns 0 just as success does, so a
// caller that needs the new object has to compare Count before and after.
int EnemyMissileManager::SpawnEnemyMissile(int x, int y, int facing, int kind, int power, int king, int ownerSlot,
                                           int hitsEnemies) {
    if (kind < 0) return -1;
    const EnemyMissileRecord* record = FindMissileRecord(kind);
    if (!record) return 0;
    const EnemyMissileBase& b = record->base;
    if (b.ANI_INDEX < 0 || b.ANI_INDEX >= TemplateCount()) return -1;
    // peers name owners too: the slot must exist (a dying one may still fire)
    const Enemy* owner = ownerSlot == -1 ? nullptr : EnemySlot(ownerSlot);
    if (ownerSlot != -1 && !owner) return -1;

    auto m = Make(kind, b.BOSS_LIFE_TIME, x, y);
    m->ownerSlot = ownerSlot;
    m->hitsEnemies = static_cast<uint8_t>(hitsEnemies);
    m->spriteIndex = b.SPRITE_INDEX;
    m->playIndex = b.PLAYANI_INDEX;
    m->facing = facing;
    m->SetAni(Template(b.ANI_INDEX));
    // the start frames belong to the new missile, never to the shared template
    if (kind == 38) m->ani.SetFrame(2);
    // Scales a roll of 0 to 32767 to a start frame of 0 to 2: 20000 * 3 / 32768 is 1. Kind 67 gets
    // the same range by way of 0 to 11: 20000 gives 7, and 7 % 3 is 1.
    if (kind >= 40 && kind <= 42) m->ani.SetFrame(GameRand() * 3 / 32768);
    if (kind == 67) m->ani.SetFrame(GameRand() * 12 / 32768 % 3);
    // the rockets wait for their landing
    if (kind >= 43 && kind <= 50) m->counter = -1;
    m->gravity = m->launchGravity = b.BOSS_GRAVITY;
    m->power = power;
    // The record's horizontal speed and acceleration are written for facing right and are mirrored
    // for the left. The vertical values are the same both ways.
    const float sign = facing == kFacingRight ? 1.0f : -1.0f;
    m->vx = sign * b.BOSS_ACC_X;
    m->ax = sign * b.BOSS_ACC_X2;
    m->vy = m->launchVy = b.BOSS_ACC_Y;
    m->ay = m->launchAy = b.BOSS_ACC_Y2;
    PrepareBreakableMissile(*m);
    // From here the owner's current action replaces the horizontal speed set above, without regard
    // to facing. An ownerless missile keeps the speed of its record.
    if (owner && kind == 58) m->vx = static_cast<float>(-owner->actionChoice);
    if (owner && kind == 97) {
        const int s = owner->actionStep, n = owner->actionCount;
        // Fans the shots out by the owner's action count: counts 0 to 12 give speeds from -30 to
        // 30 in steps of 5, with 6 going straight. Step 1 gives -28 to 16 in steps of 4. Any other
        // step or count keeps the record's speed.
        if ((s == 0 || s == 3) && n >= 0 && n <= 12) m->vx = static_cast<float>((n - 6) * 5);
        else if (s == 1 && n >= 0 && n <= 11) m->vx = static_cast<float>((n - 7) * 4);
    }
    Add(std::move(m));
    return 0;
}

int EnemyMissileManager::SpawnChangedPlayerMissile(int x, int y, int facing, int kind, int power, int row) {
    // The count tells a made missile from an unknown kind, which also returns 0; without it the
    // row would be written to an older missile, or back() would be called on an empty list.
    const size_t before = Count();
    const int result = SpawnEnemyMissile(x, y, facing, kind, power, 0, -1, 0);
    // the new missile is the list's last entry
    if (result == 0 && Count() > before) static_cast<EnemyMissile&>(*objects_.back()).throwerRow = static_cast<int16_t>(row);
    return result;
}

int EnemyMissileManager::SpawnFloatingNumber(int x, int y, int number, int kind, int lifetimeMs) {
    if (!IsNumberKind(kind)) return -1;
    // Starts 40 above the given point; AddRising then carries it further up.
    auto m = Make(kind, lifetimeMs, x, y - kNumberRise);
    m->value = number;
    m->alpha = 0;
    AddRising(std::move(m), -0.5f, -0.01f);
    return 0;
}

int EnemyMissileManager::SpawnDamageNumber(int x, int y, int number, int kind) {
    return SpawnFloatingNumber(x, y, number, kind, kNumberMs);
}

int EnemyMissileManager::SpawnCriticalText(int x, int y) {
    AddRising(Make(kMissileCriticalText, kNumberMs, x, y), -0.5f, -0.01f);
    return 0;
}

int EnemyMissileManager::SpawnMissText(int x, int y) {
    AddRising(Make(kMissileMissText, kMissTextMs, x, y), -1.5f, -0.01f);
    return 0;
}

int EnemyMissileManager::SpawnHitSpark(int x, int y, int kind, int variant) {
    if (kind < kMissileHitSparkFirst || kind > kMissileHitSparkLast) return -1;
    AddAnimated(Make(kind, kSparkMs, x, y), variant, kHitSparkTemplate);
    return 0;
}

int EnemyMissileManager::SpawnEffect(int x, int y, int kind, int motion) {
    if (!IsEffectKind(kind)) return -1;
    AddAnimated(Make(kind, kEffectMs, x, y), motion, kEffectTemplate);
    if (kind == kMissileEffectSound) PlaySoundEffect(kEffectSound);
    return 0;
}

// Marks the user as target for the 230 ms of the flash. IsLocalUserCaught reads that mark, so the
// flash is state as well as picture.
int EnemyMissileManager::SpawnSpecialMoveFlash(int x, int y, int user) {
    auto m = Make(kMissileSpecialFlash, kSparkMs, x, y - kFlashRise);
    m->targetUser = user;
    AddAnimated(std::move(m), 0, kFlashTemplate);
    return 0;
}

// Sets its fields itself because AddAnimated would reset the sprite index to 0 and the lava needs
// sheet 16.
int EnemyMissileManager::SpawnLava(int x, int y) {
    auto m = Make(kMissileLava, kEffectMs, x, y);
    m->spriteIndex = kLavaSheetIndex;
    m->vy = m->launchVy = -0.5f;
    m->ay = m->launchAy = -0.1f;
    m->playIndex = 0;
    m->facing = kFacingRight;
    m->SetAni(Template(kLavaTemplate));
    Add(std::move(m));
    return 0;
}

void EnemyMissileManager::DrawAll() { ForEachMissile(objects_, [](EnemyMissile& m) { m.Draw(); }); }
void EnemyMissileManager::DrawPass1() { ForEachMissile(objects_, [](EnemyMissile& m) { m.DrawPass1(); }); }
void EnemyMissileManager::DrawPass2() { ForEachMissile(objects_, [](EnemyMissile& m) { m.DrawPass2(); }); }
void EnemyMissileManager::DrawPass3() { ForEachMissile(objects_, [](EnemyMissile& m) { m.DrawPass3(); }); }
void EnemyMissileManager::DrawPass4() { ForEachMissile(objects_, [](EnemyMissile& m) { m.DrawPass4(); }); }
void EnemyMissileManager::DrawPass5() { ForEachMissile(objects_, [](EnemyMissile& m) { m.DrawPass5(); }); }

int EnemyMissileManager::CountAlive(int kind) const {
    int n = 0;
    for (const auto& o : objects_)
        if (o->GetKind() == kind && o->GetLifetime() > 1) ++n;
    return n;
}

// Only shortens the lifetime and leaves the objects in the list, so CountAlive stops counting them
// at once while iterators stay valid.
void EnemyMissileManager::FinishKind(int kind) {
    for (const auto& o : objects_)
        if (o->GetKind() == kind) o->SetLifetime(1);
}

void EnemyMissileManager::FinishAll() {
    for (const auto& o : objects_) o->Finish();
}

// Offers the change to every object; each one decides by the arguments whether it is meant.
void EnemyMissileManager::ApplyHpChange(int serial, int kind, int user, int delta, int hp) {
    for (const auto& o : objects_) o->ApplyHpChange(serial, kind, user, delta, hp);
}

bool EnemyMissileManager::IsLocalUserCaught() const {
    for (const auto& o : objects_)
        if (o->GetKind() == kMissileSpecialFlash && o->GetTargetUser() >= 0 &&
            o->GetTargetUser() == g_localUserIndex && o->GetLifetime() > 1)
            return true;
    return false;
}

EnemyMissileManager& GetEnemyMissileManager() {
    return HeldOrMade<EnemyMissileManager>(GameData::kEnemyMissileManager);
}

