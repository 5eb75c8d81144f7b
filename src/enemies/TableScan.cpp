/*
 * Reads single numbers and words from table lines. The shared readers return the last good number
 * when a line has none, and Scanner consumes its text from the front.
 */
#include "enemies/TableScan.h"

#include <cmath>

#include "media/TableText.h"

namespace enemy_tables {

int32_t ReadSharedInt(std::string_view line, int32_t& shared) {
    int v = 0;
    if (ScanWordInt(line, v)) shared = v;
    return shared;
}

bool ScanFloat(std::string_view line, float& value) {
    float v = 0;
    // Infinity and NaN are refused, leaving value as it was.
    if (!ScanWordFloat(line, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

float ReadSharedFloat(std::string_view line, float& shared) {
    ScanFloat(line, shared);
    return shared;
}

bool Scanner::Int(int32_t& value) {
    size_t read = ScanLeadingInt(rest_, value);
    if (read == 0) return false;
    rest_ = rest_.substr(read);
    return true;
}

std::string_view Scanner::Word() {
    std::string_view word = FirstWord(rest_);
    // The pointer difference counts whatever precedes the word.
    rest_ = rest_.substr(static_cast<size_t>(word.data() - rest_.data()) + word.size());
    return word;
}

double WordToDouble(std::string_view word) { return LeadingDouble(word.substr(0, 64)); }

}  // namespace enemy_tables
