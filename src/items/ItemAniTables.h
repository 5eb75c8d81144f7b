// Which animation set draws a pet or a ridden mobile item, and the two lines
// of growth pets (items 2000..2004 and 2005..2009) among them.
#pragma once
#include <cstdint>

// 0..39; -1 for an item that is no pet.
int GetPetAniIndex(int32_t itemIndex);
// 0..35; -1 for an item that is no mobile.
int GetMobileAniIndex(int32_t itemIndex);
// Group 0 the first line, 1 the second, 2 either, 3 neither; any other group false.
bool IsGrowthPetAni(int petAniIndex, int group);
bool IsGrowthPetMobileAni(int mobileAniIndex, int group);
// The flying mobiles, which dungeons refuse.
bool IsAirMobileAni(int mobileAniIndex);
