// The served guild marks "GuildMarks/<id>.spr" (GuildMarkPlan.h): 15 x 15
// pixels of RGB565 (0x07FF transparent), then the name's text and outline
// colours, 454 bytes each. Each guild's mark is a shield in a colour of its
// own with a band that tells the guilds of one colour apart.
#include <string>
#include <vector>

#include "GuildMarkPlan.h"
#include "SampleMaker.h"
#include "writers/Painter.h"

namespace {

using paint::Rgb;

constexpr uint16_t kTransparent = 0x07FF;
constexpr int kSide = 15;

void Put(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> MarkFile(int id) {
    const uint16_t body = paint::ColourFor(id % 97);
    const uint16_t rim = Rgb(250, 220, 90);
    std::vector<uint8_t> b;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // a shield: square above, narrowing to a point below
            const int inset = y < 9 ? 0 : (y - 8);
            const bool inside = x >= 1 + inset && x <= kSide - 2 - inset && y >= 1 && y <= kSide - 1;
            const bool edge = inside && (x == 1 + inset || x == kSide - 2 - inset || y == 1);
            const bool band = inside && y == 3 + (id % 7);
            Put(b, !inside ? kTransparent : edge || band ? rim : body);
        }
    Put(b, Rgb(255, 255, 255));     // the name written white
    Put(b, paint::Shade(body, 40));  // outlined in the mark's own dark colour
    return b;
}

bool WriteGuildMarks(const SampleContext&) {
    for (int id : guild_mark_plan::ServedGuilds())
        if (!WriteGameFile(std::string(guild_mark_plan::kFolder) + "/" + std::to_string(id) + ".spr", MarkFile(id)))
            return false;
    return true;
}

SampleStep step("guild marks", 90, &WriteGuildMarks);

}  // namespace
