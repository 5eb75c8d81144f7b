// Whether two item definitions hold the same fields, for the round trips of
// the definition file through its writer and reader.
#pragma once
#include <vector>

#include "items/ItemInfo.h"

inline bool SameDefinition(const ItemInfo& a, const ItemInfo& b) {
    std::vector<ItemOptionRange> rangesA, rangesB;
    a.GetOptionRanges(rangesA);
    b.GetOptionRanges(rangesB);
    return a.Base() == b.Base() && a.name == b.name && a.description == b.description &&
           a.useDescription == b.useDescription && a.spriteIndex == b.spriteIndex &&
           a.spriteIndex2 == b.spriteIndex2 && a.kvMenuId == b.kvMenuId && rangesA == rangesB;
}
