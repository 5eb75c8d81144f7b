/*
 * Turns item indexes into animation set numbers through two fixed tables, and sorts those numbers
 * into growth lines and flying mobiles. The tests take the result of a lookup, not an item index,
 * so the lookup comes first. Pets and mobiles are numbered separately: item 2000 is 16 as a pet
 * but 22 as a mobile, so each number must go to the test of its own kind.
 */
#include "items/ItemAniTables.h"

#include <cstddef>
#include <initializer_list>

namespace {
struct Entry {
    int32_t item;
    int ani;
};

// Scans in order and returns the first match, so rows need no sorting.
template <size_t N>
int Lookup(const Entry (&table)[N], int32_t itemIndex) {
    for (const Entry& e : table)
        if (e.item == itemIndex) return e.ani;
    return -1;
}

// Items may share a set, as 5118 and 5120 do. The numbers of items 2000 to 2009 are repeated as
// constants in IsGrowthPetAni, so both places must change together.
constexpr Entry kPetAnis[] = {
    {6, 0},       {7, 1},       {8, 2},       {21, 3},      {22, 4},      {23, 5},      {24, 6},
    {37, 7},      {264, 8},     {269, 9},     {283, 10},    {1507, 11},   {5104, 12},   {5118, 13},
    {5120, 13},   {5127, 14},   {5129, 14},   {20175, 14},  {5136, 15},   {2000, 16},   {2005, 17},
    {5155, 18},   {5156, 19},   {5157, 20},   {5158, 21},   {5159, 22},   {5160, 23},   {5161, 24},
    {5167, 25},   {5173, 26},   {5179, 27},   {8302, 28},   {8308, 29},   {8332, 30},   {8333, 31},
    {2006, 32},   {2007, 33},   {2008, 34},   {2009, 35},   {2001, 36},   {2002, 37},   {2003, 38},
    {2004, 39},
};

constexpr Entry kMobileAnis[] = {
    {9, 0},       {10, 1},      {25, 2},      {26, 3},      {27, 4},      {28, 5},      {29, 6},
    {30, 7},      {1500, 8},    {1501, 9},    {1502, 10},   {1503, 11},   {1504, 12},   {1505, 13},
    {1506, 14},   {5110, 15},   {5117, 16},   {5119, 16},   {5150, 16},   {5126, 17},   {5128, 18},
    {5130, 18},   {20026, 18},  {20176, 18},  {5142, 19},   {5143, 20},   {20177, 20},  {5149, 21},
    {2000, 22},   {2005, 23},   {8314, 24},   {8320, 25},   {8326, 26},   {20029, 26},  {20178, 26},
    {8327, 27},   {2006, 28},   {2007, 29},   {2008, 30},   {2009, 31},   {2001, 32},   {2002, 33},
    {2003, 34},   {2004, 35},
};

bool InRange(int v, int first, int last) { return v >= first && v <= last; }

// The growth-pet test of either table: each line is one single index and a
// run of four.
bool IsGrowthLine(int index, int group, int single0, int first0, int single1, int first1) {
    const bool line0 = index == single0 || InRange(index, first0, first0 + 3);
    const bool line1 = index == single1 || InRange(index, first1, first1 + 3);
    switch (group) {
        case 0: return line0;
        case 1: return line1;
        case 2: return line0 || line1;
        // Also true for -1, so an item that failed the lookup counts as outside both lines.
        case 3: return !line0 && !line1;
        default: return false;
    }
}
}  // namespace

int GetPetAniIndex(int32_t itemIndex) { return Lookup(kPetAnis, itemIndex); }
int GetMobileAniIndex(int32_t itemIndex) { return Lookup(kMobileAnis, itemIndex); }

// The first line is 16 and 36 to 39 (items 2000 and 2001 to 2004), the second 17 and 32 to 35
// (items 2005 and 2006 to 2009).
bool IsGrowthPetAni(int petAniIndex, int group) { return IsGrowthLine(petAniIndex, group, 16, 36, 17, 32); }
bool IsGrowthPetMobileAni(int mobileAniIndex, int group) {
    return IsGrowthLine(mobileAniIndex, group, 22, 32, 23, 28);
}

bool IsAirMobileAni(int mobileAniIndex) {
    // These are results of GetMobileAniIndex; 17, for example, is item 5126. A renumbered row in
    // the mobile table must be followed here.
    for (int kind : {17, 18, 19, 20, 21, 24, 26})
        if (kind == mobileAniIndex) return true;
    return false;
}
