// Writes the guild-mark fuzz seeds.
#include <string>

#include "seeds/SeedCorpus.h"

namespace {

// 225 pixels and two colours, little-endian, all of one value except the
// pixels the pattern picks.
std::string Mark(uint16_t fill, uint16_t every3rd, uint16_t text, uint16_t outline) {
    std::string b;
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    for (int i = 0; i < 225; ++i) u16(i % 3 == 0 ? every3rd : fill);
    u16(text);
    u16(outline);
    return b;
}

void WriteSeedCorpus() {
    const std::string mark = Mark(0x07FF, 0xF800, 0xFFE0, 0x0000);
    WriteSeed("guild_mark_fuzz", "mark", mark);
    WriteSeed("guild_mark_fuzz", "transparent", Mark(0x07FF, 0x07FF, 0, 0xFFFF));
    WriteSeed("guild_mark_fuzz", "opaque", Mark(0x001F, 0x0000, 0x1234, 0x4321));
    WriteSeed("guild_mark_fuzz", "short", mark.substr(0, 453));
    WriteSeed("guild_mark_fuzz", "long", mark + '\0');
}

const SeedWriter kWriteSeedCorpus("guild_mark", &WriteSeedCorpus);

}  // namespace
