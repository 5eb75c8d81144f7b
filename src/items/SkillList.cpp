/*
 * Keeps skill points as a flat vector of (characterType, kind, points) entries beside a count of
 * free points, and turns points into bonuses. Parse replaces the entries from text and ToText
 * writes the same form back, while SetLevel and Raise change one entry at a time. Lookups take the
 * first entry of a pair, so a later duplicate has no effect on them. SkillPointConversion holds no
 * data and works from the kind and points it is given.
 */
#include "items/SkillList.h"

#include <cstdlib>
#include <limits>

uint8_t g_SkillRequestPending = 0;

namespace {

// An optional sign and the leading digits, 0 without any; out-of-range values
// stop at the ends of the 32-bit range.
int32_t LeadingNumber(std::string_view piece) {
    // strtoll needs a terminating NUL, which a string_view does not promise, hence the copy.
    // 3000000000 comes out as 2147483647.
    const std::string s(piece);
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Whitespace is no part of the text form: a piece starting with it reads as 0.
int32_t FieldValue(std::string_view piece) {
    // strtoll would skip leading blanks, so they are refused here: " 5" gives 0, but "5 " gives 5.
    if (piece.empty() || !(piece[0] == '-' || piece[0] == '+' || (piece[0] >= '0' && piece[0] <= '9'))) return 0;
    return LeadingNumber(piece);
}

// Double products truncated towards zero, as 16 bits (negative gives 0).
uint16_t Product(int points, double factor) {
    const double v = points * factor;
    if (v <= 0) return 0;
    return static_cast<uint16_t>(static_cast<int32_t>(v));
}

bool Outside(int kind, int points) { return kind < 0 || kind >= kSkillStatKinds || points < 0 || points > kMaxSkillPoints; }

}  // namespace

const SkillPointEntry* SkillList::Find(int characterType, int kind) const {
    for (const SkillPointEntry& e : entries_)
        if (e.characterType == characterType && e.kind == kind) return &e;
    return nullptr;
}

int32_t SkillList::GetLevel(int characterType, int kind) const {
    const SkillPointEntry* e = Find(characterType, kind);
    return e ? e->points : 0;
}

// The returned reference lasts only until entries_ next grows or is cleared.
SkillPointEntry& SkillList::SetLevel(int characterType, int kind, int points) {
    for (SkillPointEntry& e : entries_)
        if (e.characterType == characterType && e.kind == kind) {
            e.points = points;
            return e;
        }
    entries_.push_back({characterType, kind, points});
    return entries_.back();
}

int SkillList::Parse(std::string_view text) {
    ClearEntries();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Empty pieces add no entry: "1:2:3,,4:5" gives (1, 2, 3) and (4, 5, 0).
        if (piece.empty()) continue;
        SkillPointEntry e;
        int32_t* fields[] = {&e.characterType, &e.kind, &e.points};
        std::string_view rest = piece;
        for (int32_t* field : fields) {
            const size_t colon = rest.find(':');
            *field = FieldValue(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest = rest.substr(colon + 1);
        }
        entries_.push_back(e);
    }
    return 0;
}

std::string SkillList::ToText() const {
    std::string text;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const SkillPointEntry& e = entries_[i];
        if (i) text += ',';
        text += std::to_string(e.characterType) + ':' + std::to_string(e.kind) + ':' + std::to_string(e.points);
    }
    return text;
}

int32_t SkillList::Raise(int characterType, int kind) {
    // Tested before the search, so a call without free points does not append an entry.
    if (freePoints_ <= 0) return -1;
    SkillPointEntry* e = nullptr;
    for (SkillPointEntry& x : entries_)
        if (x.characterType == characterType && x.kind == kind) {
            e = &x;
            break;
        }
    // A missing pair starts at 0 points and is raised below. The limit of 5 applies only here;
    // SetLevel and Parse store larger values.
    if (!e) e = &SetLevel(characterType, kind, 0);
    if (e->points >= 5) return -1;
    ++e->points;
    --freePoints_;
    return e->points;
}

// One point gives 12.857, cut to 12, the same as no points; five give 16.28, cut to 16.
int32_t SkillList::GetScaledLevel(int characterType, int kind) const {
    const int32_t points = GetLevel(characterType, kind);
    if (points <= 0) return 12;
    return static_cast<int32_t>(points * 0.857142857142857 + 12);
}

SkillPointConversion& SkillPointConversion::Instance() {
    static SkillPointConversion* one = new SkillPointConversion;  // lives to the end of the program
    return *one;
}

// Five points give 500 for kind 3, 5 for kind 4 and 50 for the other kinds.
uint16_t SkillPointConversion::GetFieldBonus(int kind, int points) const {
    if (Outside(kind, points)) return 0;
    switch (kind) {
    case 3: return Product(points, 100.0);
    case 4: return Product(points, 1.0);
    default: return Product(points, 10.0);
    }
}

// The fraction is dropped: five points give 1 for kind 2 (from 1.67), 66 for kind 3 (from 66.67)
// and 5 for the others.
uint16_t SkillPointConversion::GetMatchBonus(int kind, int points) const {
    if (Outside(kind, points)) return 0;
    switch (kind) {
    case 2: return Product(points, 0.3333333333333333);
    case 3: return Product(points, 13.333333333333334);
    default: return Product(points, 1.0);
    }
}
