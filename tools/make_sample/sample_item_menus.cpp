// The item menus' art: the item panel of the cash item's use question, the
// web cash item's offer and the gift (Interface.spr frame 48, with the two
// answer faces painted where Button.spr frames 0 and 3 go), the
// nickname card's input (Interface.spr frame 49), the reward panel that a
// reward request shows over the player (Interface.spr frame 119), and
// the quantity panel of a split stack (World.spr frame 55). The destroy, sell
// and revive questions use the message box's panel (Interface.spr frame 2)
// and the dialog buttons (Button.spr frames 0..5) that the interface step
// writes. Runs after the sheets are first written and puts its frames in.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kPanel = Rgb(36, 44, 70);
const uint16_t kGold = Rgb(250, 200, 60);
const uint16_t kWell = Rgb(20, 24, 40);

void Label(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale = 1) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

// Drawn at (247, 128); the picture is centred at (316, 201), the name at
// (431, 153), the description from (380, 272), the answers at y 434.
SpriteImage UseQuestionPanel() {
    constexpr int x0 = 247, y0 = 128;
    Canvas c(306, 346, kPanel);
    c.Outline(0, 0, c.Width(), c.Height(), kGold, 2);
    // the question, the offer and the gift draw their own words on it
    Label(c, c.Width() / 2, 6, "ITEM", kGold);
    c.FillRect(316 - x0 - 50, 201 - y0 - 50, 100, 100, kWell);
    c.Outline(316 - x0 - 50, 201 - y0 - 50, 100, 100, kInk);
    c.FillRect(376 - x0, 148 - y0, 120, 22, kWell);
    c.FillRect(376 - x0, 266 - y0, 135, 150, kWell);
    c.Outline(376 - x0, 266 - y0, 135, 150, kInk);
    return c.Image();
}

// Drawn at (148, 93); the nickname now at (435, 259), the new one typed at
// (306, 400), OK and CANCEL at y 468.
SpriteImage NicknamePanel() {
    constexpr int x0 = 148, y0 = 93;
    Canvas c(504, 412, kPanel);
    c.Outline(0, 0, c.Width(), c.Height(), kGold, 2);
    Label(c, c.Width() / 2, 24, "CHANGE NICKNAME", kGold, 2);
    c.OutlinedText(300 - x0, 262 - y0, "NOW", kInk);
    c.FillRect(428 - x0, 252 - y0, 200, 28, kWell);
    c.Outline(428 - x0, 252 - y0, 200, 28, kInk);
    c.OutlinedText(300 - x0, 370 - y0, "NEW NICKNAME", kGold);
    // the typed name is drawn dark: a light field under it
    c.FillRect(300 - x0, 393 - y0, 200, 26, Rgb(235, 235, 225));
    c.Outline(300 - x0, 393 - y0, 200, 26, kGold);
    return c.Image();
}

// Drawn at (247, 220); the typed quantity at (362, 284), OK at (301, 340) and
// CANCEL at (411, 340).
SpriteImage QuantityPanel() {
    constexpr int x0 = 247, y0 = 220;
    Canvas c(306, 160, kPanel);
    c.Outline(0, 0, c.Width(), c.Height(), kGold, 2);
    Label(c, c.Width() / 2, 14, "HOW MANY?", kGold, 2);
    c.FillRect(356 - x0, 278 - y0, 40, 24, kWell);
    c.Outline(356 - x0, 278 - y0, 40, 24, kInk);
    return c.Image();
}

// Drawn at (x - 71, y - 150) over the player's head (x, y): the item's name
// at (x - 50, y - 121), its picture centred at (x - 39, y - 80), the two
// amounts ending at x + 42 on y - 100 and y - 82.
SpriteImage RewardPanel() {
    Canvas c(142, 100, kPanel);
    c.Outline(0, 0, c.Width(), c.Height(), kGold, 2);
    Label(c, c.Width() / 2, 6, "REWARD", kGold, 1);
    c.FillRect(12, 50, 40, 40, kWell);
    c.Outline(12, 50, 40, 40, kInk);
    return c.Image();
}

bool AddUseQuestion() {
    std::vector<ArkMember> members;
    if (!ReadArchiveMembers("Data/Sprite0005.ark", members)) return false;
    for (ArkMember& m : members) {
        if (m.name != "Interface.spr") continue;
        std::vector<SpriteImage> frames = FramesOf(m.name, m.data);
        if (frames.empty()) return false;
        PlaceFrame(frames, 48, UseQuestionPanel());
        PlaceFrame(frames, 49, NicknamePanel());
        PlaceFrame(frames, 119, RewardPanel());
        m.data = BuildSpriteFile(m.name, frames);
        return MergeIntoArchive("Data/Sprite0005.ark", {m});
    }
    return false;
}

bool AddQuantityPanel() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> frames = FramesOf("World.spr", bytes);
    if (frames.empty()) return false;
    PlaceFrame(frames, 55, QuantityPanel());
    bytes = BuildSpriteFile("World.spr", frames);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

bool WriteItemMenus(const SampleContext&) { return AddUseQuestion() && AddQuantityPanel(); }

SampleStep step("item menus", 64, &WriteItemMenus);

}  // namespace
