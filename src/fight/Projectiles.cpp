/*
 * Holds the flying projectiles and moves them frame by frame. Spawn copies a kind's row of kKinds
 * into a record, Update runs Step on each live record and drops those that report their end, and
 * Draw paints them with the sheet SheetOf finds. perOwner_ counts the records of each owner and
 * must change together with records_ and with p.owner, since Spawn uses it as a limit. The sheets
 * must be loaded before drawing, and the hit passes on the local player run in the fixed order at
 * the end.
 */
#include "fight/Projectiles.h"

#include "core/Hooks.h"
#include "fight/AttackInput.h"
#include "fight/MapContact.h"
#include "fight/UserUpdate.h"
#include "media/Sprite.h"
#include "media/SoundFrontDoor.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

bool g_BirdHitToggle = false;
bool g_BirdEnemyHitToggle = false;

namespace {

// The values are also indexes: those below kSheetA into kInterfaceSheetPaths, the rest, less
// kSheetA, into kOwnSheets and g_ownSheets. A new sheet must be put at the same place in its
// table.
enum Sheet : uint8_t {
    kSheetCro,
    kSheetHikaru,
    kSheetRaizin,
    kSheetKangHyuk,
    kSheetMarshall,
    kSheetCaribbean,
    kSheetA,
    kSheetB,
    kSheetC,
    kSheetD,
    kSheetE,
    kSheetF,
    kSheetG,
    kSheetCount
};

// The six named sheets are interface sheets loaded at start-up; A..G are ours.
const char* const kInterfaceSheetPaths[kSheetA] = {
    ".\\Data\\0\\CroJang.spr",     ".\\Data\\5\\HikaruJang.spr",   ".\\Data\\11\\RaizinJang.spr",
    ".\\Data\\3\\KangHyukJang.spr", ".\\Data\\1\\Marshalljang.spr", ".\\Data\\2\\Caribbeanjang.spr",
};
const InterfaceSheet kOwnSheets[kSheetCount - kSheetA] = {
    {".\\Data\\7\\RyolJang.spr", "RyolJang.spr", ".\\Data\\7\\", "Ryol.ark"},
    {".\\Data\\8\\TienJang.spr", "TienJang.spr", ".\\Data\\8\\", "Tien.ark"},
    {".\\Data\\10\\Sarb_Bird.spr", "Sarb_Bird.spr", ".\\Data\\10\\", "Sarb.ark"},
    {".\\Data\\6\\Homanjang.spr", "Homanjang.spr", ".\\Data\\6\\", "Goliat.ark"},
    {".\\Data\\8\\Tien_Up01Jang.spr", "Tien_Up01Jang.spr", ".\\Data\\8\\", "Tien.ark"},
    {".\\Data\\10\\Sarb_Jang.spr", "Sarb_Jang.spr", ".\\Data\\10\\", "Sarb.ark"},
    {".\\Data\\12\\ryusaejang.spr", "ryusaejang.spr", ".\\Data\\12\\", "ryusae.ark"},
};
Sprite g_ownSheets[kSheetCount - kSheetA];

// Not an index into the character assets: Spawn checks for it first and takes the animation from
// the owner's birdAni instead.
constexpr int kBirdTemplate = -1;

struct KindSettings {
    int8_t type;  // fighter type whose projectile animation is copied
    int16_t speedX, speedY, framesLeft;
    int16_t up, left, right, down;
    bool mirrored;  // left and right swap when facing left
    int8_t lift;
    uint8_t sheet;
};

// The box defaults to 20 px up and down and 34 px to each side.
constexpr KindSettings Plain(int type, int sx, int sy, int frames, Sheet sheet, int lift = 0) {
    return {int8_t(type), int16_t(sx), int16_t(sy), int16_t(frames), 20, 34, 34, 20, false, int8_t(lift), sheet};
}
constexpr KindSettings Boxed(int type, int sx, int sy, int frames, int up, int left, int right, int down, bool mirrored,
                         Sheet sheet, int lift = 0) {
    return {int8_t(type), int16_t(sx), int16_t(sy), int16_t(frames), int16_t(up), int16_t(left),
            int16_t(right), int16_t(down), mirrored, int8_t(lift), sheet};
}

// The index is the projectile kind, so rows cannot be reordered. Rows with framesLeft 0 belong to
// kinds whose end Step takes from the animation or, for 18, from the return to the owner; under
// the countdown they would end on their first step.
const KindSettings kKinds[kProjectileKindCount] = {
    Plain(0, 10, 0, 75, kSheetCro),                              // 0
    Plain(5, 8, 0, 75, kSheetHikaru),                            // 1
    Plain(7, 8, 0, 55, kSheetA),                                 // 2
    Plain(11, 15, 0, 45, kSheetRaizin),                          // 3
    Plain(7, 8, 0, 15, kSheetA),                                 // 4
    Plain(15, 10, 12, 15, kSheetKangHyuk),                       // 5
    Plain(15, 3, 12, 20, kSheetKangHyuk),                        // 6
    Plain(0, 10, 0, 75, kSheetCro),                              // 7
    Plain(0, 10, 0, 75, kSheetCro),                              // 8
    Plain(0, 10, 0, 75, kSheetCro),                              // 9
    Plain(11, 15, 0, 45, kSheetRaizin),                          // 10
    Plain(11, 4, 4, 9000, kSheetRaizin),                         // 11
    Plain(11, 4, 4, 9000, kSheetRaizin),                         // 12
    Boxed(8, 10, 0, 75, 86, 40, 40, 86, false, kSheetB),         // 13
    Plain(8, 8, 0, 75, kSheetB),                                 // 14
    Boxed(8, 15, 0, 75, 40, 30, 130, 100, true, kSheetB),        // 15
    Plain(5, 8, 0, 75, kSheetHikaru, 5),                         // 16
    Boxed(10, 0, 0, 0, 145, 0, 125, 0, true, kSheetF),           // 17
    Boxed(kBirdTemplate, 25, 0, 0, 50, 25, 25, 25, false, kSheetC),  // 18
    Boxed(6, 7, 0, 30, 55, 75, 65, 10, true, kSheetD),           // 19
    Boxed(13, 5, 0, 0, 200, 60, 130, 200, false, kSheetMarshall),   // 20
    Boxed(14, 7, 0, 0, 125, 50, 50, 125, false, kSheetCaribbean),   // 21
    Boxed(5, 0, 0, 0, 75, 95, 245, 0, true, kSheetHikaru),       // 22
    Boxed(20, 10, 0, 75, 90, 60, 80, 0, true, kSheetE),          // 23
    Plain(20, 8, 0, 75, kSheetE),                                // 24
    Boxed(20, 15, 0, 75, 170, 50, 190, 75, true, kSheetE),       // 25
    Boxed(20, 0, 0, 200, 200, 80, 80, 200, false, kSheetE),      // 26
    Boxed(20, 12, 12, 150, 108, 47, 47, 16, false, kSheetE),     // 27
    Boxed(20, 16, 16, 150, 108, 47, 47, 16, false, kSheetE),     // 28
    Boxed(20, 20, 20, 150, 108, 47, 47, 16, false, kSheetE),     // 29
    Boxed(10, 0, 0, 150, 140, 88, 88, 140, false, kSheetF),      // 30
    Plain(10, 0, 0, 150, kSheetF),                               // 31
    Plain(10, 0, 0, 150, kSheetF),                               // 32
    Plain(10, 0, 0, 150, kSheetF),                               // 33
    Plain(10, 0, 0, 150, kSheetF),                               // 34
    Plain(10, 0, 0, 150, kSheetF),                               // 35
    Plain(10, 0, 0, 150, kSheetF),                               // 36
    Plain(10, 0, 0, 150, kSheetF),                               // 37
    Plain(10, 0, 0, 150, kSheetF),                               // 38
    Boxed(24, 14, 0, 75, 27, 20, 20, 27, false, kSheetG),        // 39
    Boxed(24, 2, 0, 75, 16, 13, 13, 16, false, kSheetG, -13),    // 40
    Plain(24, 0, 0, 150, kSheetG),                               // 41
    Plain(24, 0, 0, 150, kSheetG),                               // 42
    Plain(24, 0, 0, 150, kSheetG),                               // 43
    Boxed(24, 9, 0, 75, 17, 18, 18, 17, false, kSheetG, -12),    // 44
    Boxed(24, 16, 0, 75, 6, 25, 25, 6, false, kSheetG, -11),     // 45
};

constexpr int kMinLift = -20;
constexpr int kBounceLift = 12;
constexpr int kStoneRollSound = 297;

const Sprite* SheetOf(int kind) {
    // The kind is not checked here; Spawn has already refused kinds outside the table. A named
    // sheet is looked up until it is found and then kept.
    const int sheet = kKinds[kind].sheet;
    if (sheet >= kSheetA) return &g_ownSheets[sheet - kSheetA];
    static const Sprite* named[kSheetA] = {};
    if (!named[sheet]) named[sheet] = FindInterfaceSheet(kInterfaceSheetPaths[sheet]);
    return named[sheet];
}

int Forward(const Projectile& p, int n) { return p.facing == kFacingLeft ? -n : n; }

bool FirstTick(const Projectile& p) { return p.ani.Tick() == 0; }

// y moves by lift (positive up); the lift decays by one every second step.
void LiftStep(Projectile& p) {
    // Starting at lift 12 with the counter at 0, the rises are 12, 12, 11, 11 and so on. Below 0
    // the projectile falls, by at most 20 px a step.
    p.y -= p.lift;
    const int old = p.liftCounter++;
    if (old > 0) {
        p.liftCounter = 0;
        if (p.lift > kMinLift) --p.lift;
    }
}

// Tests the map at the bottom edge of the box, not at the projectile's own position.
bool GroundBelow(const Projectile& p) { return GetGroundAttributeAt(p.x, p.y + p.boxDown) != 0; }

// Plays the record's animation once; true at its end. An animation the copy
// does not have (a fighter type whose assets are not loaded, an index from a
// peer) counts as ended, or the kinds that end with it would never go.
bool PlayedOut(Projectile& p) {
    if (p.animation < 0 || p.animation >= p.ani.AnimationCount()) return true;
    return p.ani.PlayOnce(p.animation);
}

// The frame restarts at position n with a fresh tick.
void JumpToFrame(Projectile& p, int n) {
    p.ani.Reset();
    p.ani.SetFrame(n);
}

}  // namespace

bool IsValidProjectileKind(int kind) { return kind >= 0 && kind < kProjectileKindCount; }
bool IsValidProjectileOwner(int owner) { return owner >= 0 && owner < kProjectileOwnerRows; }

// These kinds stay after hitting a body, cannot be cut or turned back, and are passed over by
// FindClashingProjectile.
bool IsUnbreakableProjectileKind(int kind) {
    switch (kind) {
    case 11: case 12: case 15: case 17: case 18: case 19: case 20: case 22: case 41: case 42: case 43: return true;
    default: return kind >= 24 && kind <= 38;
    }
}

// Kind 14 does no damage yet is breakable, so it can still clash with another projectile.
bool IsNonDamagingProjectileKind(int kind) {
    switch (kind) {
    case 14: case 24: case 41: case 42: case 43: return true;
    default: return kind >= 31 && kind <= 38;
    }
}

ProjectileManager& ProjectileManager::Instance() {
    static ProjectileManager manager;
    return manager;
}

ProjectileManager& GetProjectileManager() { return ProjectileManager::Instance(); }

// The refusals come before the record is made, so a false result leaves the count and the next id
// untouched. A missing owner row does not stop the spawn: the team is then 0.
bool ProjectileManager::Spawn(int owner, int kind, int x, int y, int facing, int power, int animation) {
    if (!IsValidProjectileKind(kind) || !IsValidProjectileOwner(owner)) return false;
    if (perOwner_[owner] >= kMaxProjectilesPerOwner) return false;
    const KindSettings& settings = kKinds[kind];
    const User* ownerRow = UserRow(owner);
    Projectile& p = records_.emplace_back();
    ++perOwner_[owner];
    p.id = nextId_++;
    p.owner = owner;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.facing = facing == kFacingLeft ? kFacingLeft : kFacingRight;
    p.state = ProjectileState::Flying;
    p.power = power;
    p.animation = animation;
    p.ownerTeam = ownerRow ? uint8_t(ownerRow->team) : 0;
    p.speedX = settings.speedX;
    p.speedY = settings.speedY;
    p.framesLeft = settings.framesLeft;
    p.lift = settings.lift;
    p.boxUp = settings.up;
    p.boxDown = settings.down;
    p.boxLeft = settings.left;
    p.boxRight = settings.right;
    // Kind 15 reaches 30 px left and 130 px right; facing left it becomes 130 and 30, so the long
    // side stays ahead.
    if (settings.mirrored && p.facing == kFacingLeft) {
        p.boxLeft = settings.right;
        p.boxRight = settings.left;
    }
    // The owner's height at this moment is the level where these kinds land, even if the owner
    // moves afterwards.
    if (kind >= 27 && kind <= 29 && ownerRow) p.landingY = ownerRow->y;
    if (settings.type == kBirdTemplate) {
        if (ownerRow) p.ani.Assign(ownerRow->birdAni);
    } else {
        p.ani.Assign(g_CharacterAssetSets[settings.type].jang);
    }
    return true;
}

// Returns true while the projectile lives. f and first are read before the animation advances, so
// movement follows the frame the last step left.
bool ProjectileManager::Step(Projectile& p) {
    Ani& ani = p.ani;
    const int f = ani.GetFrame();
    const bool first = FirstTick(p);
    switch (p.kind) {
    case 11:
    case 12:
        if (first && f <= 1) p.x += Forward(p, 2);
        else if (first && f == 2) p.x += Forward(p, 3);
        else if (first && f == 3) p.x += Forward(p, 6);
        else if (f >= 4 && f <= 7) {
            p.x += Forward(p, p.speedX);
            // With the counter at 0, the speed lasts four steps before it drops by 1: four steps
            // of 4 px, four of 3, and so on while frames 4 to 7 last.
            if (p.speedDecay++ > 2) {
                p.speedDecay = 0;
                if (p.speedX > 0) --p.speedX;
            }
        }
        p.y += p.speedY;
        // Sinks 4 px a step until the map is solid at its position, then stays at that height for
        // good.
        if (GetMapAttribute(p.x, p.y) != 0) p.speedY = 0;
        if (first && f == 23) PlaySoundEffect(kStoneRollSound);
        return !PlayedOut(p);
    case 15:
        if (f < 10) p.x += Forward(p, 3);
        else if (f <= 13) {
            // Drops 18 px on the first tick of each of frames 10 to 13, 72 px in total, then rests
            // until frame 20. framesLeft goes down but does not end this kind; its animation does.
            if (first) {
                p.x += Forward(p, 8);
                p.y += 18;
            }
        } else if (f > 19) p.x += Forward(p, p.speedX);
        --p.framesLeft;
        return !PlayedOut(p);
    case 25:
        if (f >= 2 && f <= 14) p.x += Forward(p, 3);
        else if (f > 14) p.x += Forward(p, 10);
        --p.framesLeft;
        return !PlayedOut(p);
    case 18: {
        ani.PlayOnce(p.animation);
        const User* owner = UserRow(p.owner);
        if (p.state == ProjectileState::Flying) {
            p.x += Forward(p, p.speedX);
            p.y += 8;
            // The speed falls by 1 each step: from 25 that is 26 steps, 325 px forward and 208 px
            // down, before the return begins.
            if (--p.speedX < 0) {
                p.speedX = 0;
                p.state = ProjectileState::Returning;
            }
            return true;
        }
        p.x -= Forward(p, 10);
        if (!owner) return true;
        const int head = owner->y - owner->bodyHeight;
        // On the way back it drifts to a height 50 to 90 px above the owner's head.
        if (p.y > head - 50) p.y -= 6;
        else if (p.y < head - 90) p.y += 6;
        // It ends within 9 px of the owner's x. That window is 19 px wide, so steps of 10 px
        // cannot jump over an owner who stands still.
        return !(p.x > owner->x - 10 && p.x < owner->x + 10);
    }
    case 16:
        ani.Play(p.animation, true);
        p.x += Forward(p, p.speedX);
        LiftStep(p);
        // Each touch of the ground restarts the lift at 12, so it keeps bouncing until its 75
        // steps are over.
        if (GroundBelow(p)) {
            p.lift = kBounceLift;
            p.liftCounter = 0;
        }
        return --p.framesLeft >= 1;
    case 19:
        // Three phases, each with its own animation: 30 steps of flight at 7 px, 210 px in all,
        // then 30 steps in place, then animation 3 once. ProjectileHitsBody lets this kind hit
        // just in the last phase.
        if (p.animation == 1) {
            ani.Play(p.animation, true);
            p.x += Forward(p, p.speedX);
            if (--p.framesLeft < 1) {
                p.framesLeft = 30;
                p.animation = 2;
                ani.Reset();
            }
            return true;
        }
        if (p.animation == 2) {
            ani.Play(p.animation, true);
            if (--p.framesLeft < 1) {
                p.framesLeft = 0;
                p.animation = 3;
                ani.Reset();
            }
            return true;
        }
        return !PlayedOut(p);
    case 20:
        // Moves during these frames only, though the animation runs on.
        if (f >= 3 && f <= 7) p.x += Forward(p, p.speedX);
        return !PlayedOut(p);
    case 21:
        p.x += Forward(p, p.speedX);
        return !PlayedOut(p);
    case 17:
    case 22:
    case 26:
    case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38:
    case 41: case 42: case 43:
        // These stand still where they were spawned and last as long as their animation.
        return !PlayedOut(p);
    case 27:
    case 28:
    case 29:
        if (PlayedOut(p)) return false;
        if (ani.GetFrame() <= 3) {
            // Frame 3 is restarted again and again while in the air, so the landing frames from 4
            // on wait for the ground. The frame is read afresh here because PlayedOut has just
            // advanced it.
            if (ani.GetFrame() == 3 && ani.Tick() > 3) JumpToFrame(p, 3);
            p.x += Forward(p, p.speedX);
            p.y += p.speedY;
            // Kind 28 sinks 16 px a step, so spawned 100 px above landingY it lands on the 7th
            // step, 112 px further on. Beyond frame 3 it no longer moves.
            if (p.y >= p.landingY) {
                JumpToFrame(p, 4);
                p.speedY = 0;
            }
        }
        return true;
    case 40:
    case 44:
    case 45:
        ani.Play(p.animation, true);
        p.x += Forward(p, p.speedX);
        // Their lift starts below 0, so they fall from the first step: kind 40 by 13, 13, 14, 14
        // px. The ground or the step count ends them.
        LiftStep(p);
        if (GroundBelow(p)) return false;
        return --p.framesLeft >= 1;
    default:
        ani.Play(p.animation, true);
        // Straight flight until framesLeft runs out: kind 0 covers 75 steps of 10 px, 750 px. Kind
        // 5 also sinks 12 px a step, 180 px over its 15 steps.
        p.x += Forward(p, p.speedX);
        p.y += p.speedY;
        return --p.framesLeft >= 1;
    }
}

void ProjectileManager::Update() {
    for (auto it = records_.begin(); it != records_.end();) {
        // Records that are not alive are neither stepped nor removed here.
        if (!it->Alive() || Step(*it)) {
            ++it;
            continue;
        }
        // The finished record goes by its owner and kind, which takes the first
        // such record from the head: itself, unless a peer has two out.
        const auto next = std::next(it);
        // The record removed is this one or an earlier one, so the saved next position stays
        // valid.
        Remove(it->owner, it->kind);
        it = next;
    }
}

void ProjectileManager::Draw() const {
    const int viewX = GetMapViewX(), viewY = GetMapViewY();
    for (const Projectile& p : records_)
        if (p.Alive()) p.ani.Draw(p.x - viewX, p.y - viewY, p.facing, SheetOf(p.kind));
}

bool ProjectileManager::Remove(int owner, int kind) {
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->owner != owner || it->kind != kind) continue;
        // The count is lowered first because the owner cannot be read from an erased record.
        --perOwner_[it->owner];
        records_.erase(it);
        return true;
    }
    return false;
}

// Compares addresses, so exactly this record goes even when its owner has several of the same
// kind. The caller's pointer is dead afterwards.
bool ProjectileManager::RemoveRecord(const Projectile* record) {
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (&*it != record) continue;
        --perOwner_[it->owner];
        records_.erase(it);
        return true;
    }
    return false;
}

void ProjectileManager::Clear() {
    // nextId_ is not reset, so ids go on from where they were.
    records_.clear();
    for (int16_t& n : perOwner_) n = 0;
}

Projectile* ProjectileManager::FindLive(int owner, int kind) {
    for (Projectile& p : records_)
        if (p.Alive() && p.owner == owner && p.kind == kind) return &p;
    return nullptr;
}

bool ProjectileManager::HasProjectile(int owner, int kind) const {
    // The cast just lets a const method share FindLive, which changes nothing.
    return const_cast<ProjectileManager*>(this)->FindLive(owner, kind) != nullptr;
}

Projectile* ProjectileManager::FindClashingProjectile(int owner) {
    for (Projectile& p : records_)
        if (p.Alive() && p.owner == owner && !IsUnbreakableProjectileKind(p.kind)) return &p;
    return nullptr;
}

void ProjectileManager::SetProjectileFrame(int owner, int kind, int frame) {
    if (Projectile* p = FindLive(owner, kind)) p->ani.SetFrame(frame);
}

void ProjectileManager::TakeOverProjectile(int owner, int facing, int newOwner, int kind) {
    // newOwner becomes an index into perOwner_, so it is checked before anything changes. An
    // unknown projectile is ignored.
    if (!IsValidProjectileOwner(newOwner)) return;
    Projectile* p = FindLive(owner, kind);
    if (!p) return;
    p->facing = facing == kFacingLeft ? kFacingLeft : kFacingRight;
    ChangeOwner(*p, newOwner);
}

// Moves the count along with the record. The limit is not tested, so the new owner may hold more
// than kMaxProjectilesPerOwner, and Spawn refuses until enough have gone.
void ProjectileManager::ChangeOwner(Projectile& p, int newOwner) {
    --perOwner_[p.owner];
    ++perOwner_[newOwner];
    p.owner = newOwner;
}

int ProjectileManager::LiveCountOf(int owner) const {
    // Counts the owner's records in the list whatever their state; an owner outside the range has
    // 0.
    return IsValidProjectileOwner(owner) ? perOwner_[owner] : 0;
}

void LoadProjectileSheets() {
    for (int i = 0; i < kSheetCount - kSheetA; ++i) {
        const InterfaceSheet& s = kOwnSheets[i];
        g_ownSheets[i].Load(s.path, s.entry, s.folder, s.archive);
    }
}

void InstallProjectileHooks() {
}

bool LocalProjectileAlive(int kind) { return GetProjectileManager().HasProjectile(g_localUserIndex, kind); }

void CheckProjectileHitsOnLocalPlayer() {
    ProjectileManager& m = GetProjectileManager();
    // Body hits come first, so a projectile removed by hitting the player can no longer clash, be
    // cut or be countered in the same call.
    m.ApplyProjectileHitsToLocalPlayer();
    m.CheckProjectileClashes();
    m.CheckLocalAttackOnProjectiles();
    m.CheckCounterMoveOnProjectiles();
}

void InstallProjectiles() {
    LoadProjectileSheets();
    InstallProjectileHooks();
}
