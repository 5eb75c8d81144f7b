// The text form in which items and cards carry their random options: pairs of
// decimal option id and value joined by ":", pairs joined by ",", no blanks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using OptionPairs = std::vector<std::pair<int32_t, int32_t>>;

// "4:3,5:10" for (4, 3) and (5, 10); empty for no options.
std::string FormatOptionText(const OptionPairs& options);
// The pairs in text order. Empty pieces are skipped, a piece without a value
// gives 0, pieces after the second are ignored; numbers read as "%d" does
// (no digits give 0, digits past the int range clamp).
OptionPairs ParseOptionText(std::string_view text);
