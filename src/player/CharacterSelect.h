// Request 23: the played character's switch (sub 1) and the beast form of
// fighter types 10 and 22 (sub 2, value 1 on, 0 off).
#pragma once

inline constexpr int kCharacterSelectSwitch = 1, kCharacterSelectBeastForm = 2;

// Stores the grade of the local player's current character card as its shown
// card grade, then sends sub, type and, for sub 2, the value. Offline the
// front door drops it.
void SendCharacterSelect(int type, int sub, int value);
