// Menu 82: the local player's growth pet, its picture by grade, experience
// gauge, name and level, and the stats and options of the pet item. A pet
// never named may be named here once; the name goes to the game server.
#pragma once

// The "Interface.spr" frame of the pet's picture, -1 for none; palette52 is
// set when it is drawn with its colours replaced (colour row 3).
int PetInfoPictureFrame(int petAniIndex, int petItemId, int grade, bool& palette52);

void ProcessPetInfoMenu(int slot);
void DrawPetInfoMenu(int slot);
void RegisterPetInfoMenu();
