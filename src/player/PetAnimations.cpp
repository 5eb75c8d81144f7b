/*
 * Loads the animations and hit boxes of pets and fishing rods, and tells which shot animation or
 * boxes belong to a pet index. A user's own animations go into the user's row, while the shots and
 * most boxes sit in one shared set filled by LoadPetMissileAnimations. The lookups return pointers
 * and references into that set or into the row and do not check that anything was loaded, so the
 * loading calls must come first.
 */
#include "player/PetAnimations.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "items/ItemAniTables.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"

static PetMissileAnimations g_PetMissileAnimations;

namespace {

// Some indexes reuse another's file: 21..23 take file 9, 32..35 file 17 and those from 36 up file
// 16. Index 33 thus gets "Pet17.Ani", and actsBySelf 1 because it lies in 30..39; the flag follows
// the index, not the file.
std::array<PetAniEntry, kPetAniCount> MakePetTable() {
    std::array<PetAniEntry, kPetAniCount> t{};
    for (int i = 0; i < kPetAniCount; ++i) {
        int file = i;
        if (i >= 21 && i <= 23) file = 9;
        else if (i >= 32 && i <= 35) file = 17;
        else if (i >= 36) file = 16;
        std::snprintf(t[i].name, sizeof t[i].name, "Pet%02d.Ani", file);
        t[i].actsBySelf = (i >= 11 && i <= 19) || (i >= 30 && i <= 39) ? 1 : 0;
    }
    return t;
}
// Filled by a function during static initialisation, so a static initialiser in another file must
// not count on it being ready.
const std::array<PetAniEntry, kPetAniCount> kPetTable = MakePetTable();

constexpr int kGrowthSlots = 30;
constexpr int kPlainSlots = 21;
}  // namespace

// An index outside the table yields a shared default entry, so callers always get a valid
// reference.
const PetAniEntry& PetAniEntryOf(int index) {
    static const PetAniEntry kNone{};
    return index >= 0 && index < kPetAniCount ? kPetTable[static_cast<size_t>(index)] : kNone;
}

bool PetActsBySelf(int index) { return PetAniEntryOf(index).actsBySelf != 0; }

void LoadUserPetAnimation(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    const int item = u->GetPetItemId();
    if (item < 0) return;
    u->petAni.Reset();
    const int p = GetPetAniIndex(item);
    // All ten trail points and their previous copies start at the user's position, so a new pet
    // does not trail in from old places.
    for (int i = 0; i < 10; ++i) {
        u->petTrailX[i] = u->petTrailPrevX[i] = u->x;
        u->petTrailY[i] = u->petTrailPrevY[i] = u->y;
    }
    const int slots = IsGrowthPetAni(p, 2) ? kGrowthSlots : kPlainSlots;
    if (p >= 0 && p < kPetAniCount) {
        const std::string name = PetAniEntryOf(p).name;
        const std::string path = ".\\Data\\" + name;
        u->petAni.Load(path.c_str(), name.c_str(), slots, ".\\Data\\", "PetAni.ark");
    }
    // Must follow the general load, because it replaces that animation in the same member. Grade 4
    // means level 30 or above, so the pet's level has to be set before this function runs.
    if (u->pet.GetItemId() == kLateTigerItem && IsGrowthPetAni(p, 1) && u->pet.GetGrade() >= 4)
        u->petAni.Load(".\\data\\Pet35.ani", "pet35.ani", slots, ".\\Data\\", "PetAni.ark");
    // These boxes share the row's mobileCollision with the ridden mobile, so the last load decides
    // its contents. PetBodyBoxes reads them from there.
    if (IsGrowthPetAni(p, 0))
        u->mobileCollision.Load(".\\Data\\Mobile_Dragon.col", "Mobile_Dragon.col", kGrowthSlots, ".\\Data\\",
                                "MobileAni.ark");
    u->petActing = 0;
    u->petShotCount = 0;
    u->petActionTime = timeGetTime();
}

void LoadUserFishingAnimations(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    u->fishingRodAni.Load(".\\Data\\Fishing.Ani", "Fishing.Ani", kPlainSlots, ".\\Data\\", "Ani0001.ark");
    u->fishingRodUpAni.Load(".\\Data\\Fishing_Up01.Ani", "Fishing_Up01.Ani", kPlainSlots, ".\\Data\\", "Ani0001.ark");
    u->cashFishingAni.Load(".\\Data\\CashFishing_01.Ani", "CashFishing_01.Ani", kPlainSlots, ".\\Data\\", "Ani0001.ark");
    // The rod's animation is chosen from fishingState at the time of the call: 3 is bamboo, 4
    // magic, and other values the ordinary rod. A change of rod therefore needs another call.
    if (u->fishingState == 3)
        u->fishingRodAni.Load(".\\Data\\BambooFishing.Ani", "BambooFishing.Ani", kPlainSlots, ".\\Data\\", "Ani0002.ark");
    else if (u->fishingState == 4)
        u->fishingRodAni.Load(".\\Data\\MagicFishing.Ani", "MagicFishing.Ani", kPlainSlots, ".\\Data\\", "Ani0002.ark");
    else
        u->fishingRodAni.Load(".\\Data\\Fishing.Ani", "Fishing.Ani", kPlainSlots, ".\\Data\\", "Ani0001.ark");
}

void LoadPetMissileAnimations() {
    PetMissileAnimations& m = g_PetMissileAnimations;
    m.pet13.Load(".\\Data\\Pet13Missile.ani", "Pet13Missile.ani", kPlainSlots, ".\\Data\\", "PetAni.ark");
    m.pet14.Load(".\\Data\\Pet14Missile.ani", "Pet14Missile.ani", kPlainSlots, ".\\Data\\", "PetAni.ark");
    m.pet15.Load(".\\Data\\Pet15Missile.ani", "Pet15Missile.ani", kPlainSlots, ".\\Data\\", "PetAni.ark");
    m.pet16.Load(".\\Data\\Pet16Missile.ani", "Pet16Missile.ani", kPlainSlots, ".\\Data\\", "PetAni.ark");
    m.pet18.Load(".\\Data\\Pet18Missile.ani", "Pet18Missile.ani", kPlainSlots, ".\\Data\\", "PetAni.ark");
    m.pet13Boxes.Load(".\\Data\\Pet13.col", "Pet13.col", kPlainSlots, ".\\Data\\", "Col0001.ark");
    m.pet14Boxes.Load(".\\Data\\Pet14.col", "Pet14.col", kPlainSlots, ".\\Data\\", "Col0001.ark");
    m.pet30Boxes.Load(".\\Data\\Pet30.col", "Pet30.col", kPlainSlots, ".\\Data\\", "Col0001.ark");
    m.tigerBoxes.Load(".\\data\\MOBILE_TIGER.col", "MOBILE_TIGER.col", kGrowthSlots, ".\\Data\\", "Col0002.ark");
}

// Indexes 18 and 19 share one shot. Kind 0 growth pets are recognised by the helper instead of by
// number, and null means the pet has no shot animation.
const Ani* PetShotAnimation(int p) {
    PetMissileAnimations& m = g_PetMissileAnimations;
    switch (p) {
    case 13: return &m.pet13;
    case 14: return &m.pet14;
    case 15: return &m.pet15;
    case 18: case 19: return &m.pet18;
    default: return IsGrowthPetAni(p, 0) ? &m.pet16 : nullptr;
    }
}

// The shift is cleared first, so it is defined on each path, also when null is returned.
const CollisionSet* PetBodyBoxes(const User& u, int& animationShift) {
    animationShift = 0;
    const int p = GetPetAniIndex(u.GetPetItemId());
    const int grade = u.pet.GetGrade();
    if (IsGrowthPetAni(p, 1)) {
        // The same item and grade for which LoadUserPetAnimation swaps in "Pet35.ani", so the two
        // conditions must be changed together.
        if (u.GetPetItemId() == kLateTigerItem && grade == 4) animationShift = 10;
        return &g_PetMissileAnimations.tigerBoxes;
    }
    // The pointer leads into the user's own row, not the shared set, so it is good only as long as
    // that row. Below grade 4 there are no body boxes.
    if (IsGrowthPetAni(p, 0)) return grade == 4 ? &u.mobileCollision : nullptr;
    if (p == 30) return &g_PetMissileAnimations.pet30Boxes;
    return nullptr;
}

// Other indexes get a default set that lives as long as the program, so the reference is valid for
// any index.
const CollisionSet& PetShotBoxes(int p) {
    static const CollisionSet kNone;
    if (p == 13) return g_PetMissileAnimations.pet13Boxes;
    if (p == 14) return g_PetMissileAnimations.pet14Boxes;
    return kNone;
}
