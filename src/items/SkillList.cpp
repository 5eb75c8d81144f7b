#include "items/SkillList.h"

uint8_t g_SkillRequestPending = 0;

const SkillPointEntry* SkillList::Find(int characterType, int kind) const {
    for (const SkillPointEntry& e : entries_)
        if (e.characterType == characterType && e.kind == kind) return &e;
    return nullptr;
}

int32_t SkillList::GetLevel(int characterType, int kind) const {
    const SkillPointEntry* e = Find(characterType, kind);
    return e ? e->points : 0;
}

SkillPointEntry& SkillList::SetLevel(int characterType, int kind, int points) {
    for (SkillPointEntry& e : entries_)
        if (e.characterType == characterType && e.kind == kind) {
            e.points = points;
            return e;
        }
    entries_.push_back({characterType, kind, points});
    return entries_.back();
}
