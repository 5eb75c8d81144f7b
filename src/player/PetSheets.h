// The sprite sheets the pets draw from: one per pet animation index, named
// after the index's animation file ("Pet09.Ani" draws from "Pet09.spr" in
// "PetAni.ark"); indexes sharing a file share the sheet. Read at start-up.
#pragma once

class Sprite;

// Reads every sheet of the pet table; a missing one is the game's missing-sheet box.
void LoadPetSheets();
// Null for an index outside the pet table or before the sheets are read.
const Sprite* PetSheet(int petAniIndex);
// Frees the sheets (tests).
void ReleasePetSheets();
