/*
 * Splits the text twice with one helper, at commas and then at colons inside each piece; the
 * pieces are views into the caller's text.
 */
#include "items/OptionText.h"

#include "media/TableText.h"

namespace {
// The non-empty pieces of the text between separators.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Runs one step past the last character so that the end closes the final piece: "4:3,5:10"
    // gives "4:3" at i = 3 and "5:10" at i = 8.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator) continue;
        if (i > start) out.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return out;
}

int32_t Number(std::string_view text) {
    int value = 0;
    ScanLeadingInt(text, value);
    return value;
}
}  // namespace

std::string FormatOptionText(const OptionPairs& options) {
    std::string text;
    for (const auto& [id, value] : options) {
        if (!text.empty()) text += ',';
        text += std::to_string(id) + ':' + std::to_string(value);
    }
    return text;
}

OptionPairs ParseOptionText(std::string_view text) {
    OptionPairs pairs;
    for (std::string_view piece : Pieces(text, ',')) {
        const std::vector<std::string_view> parts = Pieces(piece, ':');
        if (parts.empty()) continue;
        // Empty pieces are gone by now, so ":7" becomes (7, 0).
        pairs.emplace_back(Number(parts[0]), parts.size() > 1 ? Number(parts[1]) : 0);
    }
    return pairs;
}
