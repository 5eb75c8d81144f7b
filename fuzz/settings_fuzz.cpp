// The settings file's text: names and values come out trimmed and on one
// line, written back they parse to the same list, and every value goes
// through the key reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Settings.h"

namespace {
bool Trimmed(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    return s.empty() || (!blank(s.front()) && !blank(s.back()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = plat::ParseSettings(text);
    // a byte-order mark counts only before the first line, so none is written first
    std::string written = "\n";
    for (const auto& [name, value] : settings) {
        if (name.empty() || name.find('=') != std::string::npos) __builtin_trap();
        if (name.find('\n') != std::string::npos || value.find('\n') != std::string::npos) __builtin_trap();
        if (!Trimmed(name) || !Trimmed(value)) __builtin_trap();
        unsigned char key[16] = {};
        if (plat::ParseKeyHex(value, key) && value.size() != 32) __builtin_trap();
        written += name + " = " + value + "\n";
    }
    if (plat::ParseSettings(written) != settings) __builtin_trap();
    return 0;
}
