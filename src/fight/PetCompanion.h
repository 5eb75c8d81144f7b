// The pet that follows a user wearing one: its animation by grade and motion,
// its delayed trail, its action's shots, and its drawing with its name.
#pragma once

struct User;

struct PetBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Pet and mount sounds play only in a place with a record that is a mission
// or field-monster zone, outside the training screen, while the local player
// is not changed into a monster.
bool PetSoundAllowed();
// The user stands, crouches or guards, or runs one of the standing actions.
bool IsUserStillForPet(const User& u);
// Offsets from the pet's position (the last trail point).
PetBox GetPetBox(const User& u);
// The pet step of a row; nothing without a pet.
void UpdatePet(int row);
// The pet and its name (by the row's trail) and then the row's pet missiles.
void DrawPet(int row);
