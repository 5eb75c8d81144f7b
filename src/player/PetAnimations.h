// The animations a user row carries besides its body: its pet, its fishing
// rods and the pet missiles' shared animations and hit boxes.
#pragma once
#include <cstdint>

#include "media/Ani.h"
#include "media/CollisionSet.h"

struct User;

inline constexpr int kPetAniCount = 40;
inline constexpr int kPetAniNameBytes = 51;
inline constexpr int kLateTigerItem = 2009;

struct PetAniEntry {
    char name[kPetAniNameBytes - 1];
    uint8_t actsBySelf;
};
// The pet animation table, by pet animation index 0..39.
const PetAniEntry& PetAniEntryOf(int index);
// True for an index outside 0..39 too (no entry: no action).
bool PetActsBySelf(int index);

// Loads the row's pet animation and fills its trail; nothing without a pet.
void LoadUserPetAnimation(int row);
// The three rod animations, the first one by the row's fishing state.
void LoadUserFishingAnimations(int row);

// The pets' shot animations and hit boxes, shared by every row.
struct PetMissileAnimations {
    Ani pet13, pet14, pet15, pet16, pet18;
    CollisionSet pet13Boxes, pet14Boxes, pet30Boxes, tigerBoxes;
};
void LoadPetMissileAnimations();
// The shot animation of a pet kind (13, 14, 15, 16, 18, 19, 31 and the growth
// lines), null for a kind without one.
const Ani* PetShotAnimation(int petAniIndex);
const CollisionSet& PetShotBoxes(int petAniIndex);
// The boxes the row's pet hits enemies with by its body, looked up at the pet
// animation's number plus animationShift: the tiger line's "MOBILE_TIGER.col"
// (a late tiger of grade 4 ten animations on), the dragon line at grade 4 the
// row's own mobile boxes, pet 30 "Pet30.col"; null for any other pet.
const CollisionSet* PetBodyBoxes(const User& u, int& animationShift);
