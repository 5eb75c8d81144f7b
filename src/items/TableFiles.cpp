/*
 * Loads plain table files into strings and reads chance values from their words.
 */
#include "items/TableFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/TableText.h"
#include "platform/Files.h"

bool ReadPlainTableFile(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!path || !plat::ReadWholeFile(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

double ParseChanceWord(std::string_view text) {
    const std::string word(FirstWord(text));
    const double v = std::strtod(word.c_str(), nullptr);
    // strtod also accepts "inf" and "nan" and overflows on "1e999"; all three become 0.
    return std::isfinite(v) ? v : 0;
}
