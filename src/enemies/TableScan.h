// Scanning helpers shared by the enemy, monster-change and enemy-missile
// tables. The readers keep the quirks of their "%s%d" and "%s%f" scans: a
// line whose number cannot be read stores the last value of its kind read in
// the block.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "media/TableText.h"
#include "media/TableWriterText.h"

namespace enemy_tables {

// "%s%d" into the block's shared integer; the integer is left as it was when
// the line holds no number. Returns the shared integer.
int32_t ReadSharedInt(std::string_view line, int32_t& shared);
// "%s%f" into the block's shared number; a number that is not finite counts
// as unreadable.
float ReadSharedFloat(std::string_view line, float& shared);
// "%s%f" into value; false (value untouched) when no finite number follows.
bool ScanFloat(std::string_view line, float& value);

// A cursor over the rest of a line for multi-value scans ("%s%d%d%s").
class Scanner {
public:
    explicit Scanner(std::string_view rest) : rest_(rest) {}
    // "%d": blanks, a sign, digits (clamped to the int range).
    bool Int(int32_t& value);
    // "%s": blanks, then the next run of non-blanks ("" at the end).
    std::string_view Word();

private:
    std::string_view rest_;
};

// The C library's text-to-number conversion of a word (its first 64 bytes):
// its leading number, 0.0 when it has none or it is not finite.
double WordToDouble(std::string_view word);

}  // namespace enemy_tables
