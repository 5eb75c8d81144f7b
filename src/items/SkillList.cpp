#include "items/SkillList.h"

#include <charconv>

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

namespace {

bool ReadNumber(std::string_view& text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, out);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<size_t>(next - text.data()));
    return true;
}

bool ReadTriple(std::string_view part, SkillPointEntry& e) {
    if (!ReadNumber(part, e.characterType) || part.empty() || part.front() != ':') return false;
    part.remove_prefix(1);
    if (!ReadNumber(part, e.kind) || part.empty() || part.front() != ':') return false;
    part.remove_prefix(1);
    return ReadNumber(part, e.points) && part.empty();
}

}  // namespace

void SkillList::Parse(std::string_view text) {
    entries_.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        SkillPointEntry e;
        if (ReadTriple(part, e)) SetLevel(e.characterType, e.kind, e.points);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}
