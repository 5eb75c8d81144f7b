// Game-server message 123: the pet records of the local player and of other
// users, a pet's level-up and its experience. A user outside 0..399 ends the
// message; a pet of item 2009 from grade 4 on shows its grown animation.
#pragma once

class PayloadReader;

inline constexpr int kGrownPetItem = 2009;
inline constexpr int kPetMessageUsers = 400;

void HandlePetMessage(PayloadReader& in);
// The grown pet's animation ("Pet35.ani") for a row whose pet is item 2009 of grade 4.
void LoadGrownPetAnimation(int row);
