// The quest windows' art in the sample game folder: the window of the offer
// and current-quest windows (World.spr frame 26) and the panel's fold button
// (177); the field quest panel's backing (Interface.spr frames 104 and 105)
// and the daily battle bonus-event box beside it (Interface.spr frame 50);
// the action buttons (Button.spr: give up 15..17, accept 21..23, report
// 27..29); and the notice picture, frame 0 of "Quest.spr".
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

constexpr uint16_t kFrame = Rgb(60, 48, 34), kPaper = Rgb(236, 222, 186), kGold = Rgb(230, 190, 90),
                   kInk = Rgb(255, 255, 255);

// 300 x 530 from (475, 4): title bar, the 13-row text area, the reward and
// objective columns from y 393, the button row at y 483.
SpriteImage QuestWindowArt() {
    Canvas c(300, 530, kFrame);
    c.Outline(0, 0, 300, 530, kGold, 3);
    c.FillRect(12, 14, 276, 30, Rgb(90, 70, 40));
    c.FillRect(12, 50, 276, 266, Shade(kPaper, 40));
    c.Outline(12, 50, 276, 266, kGold);
    c.OutlinedText(20, 367, "REWARD", kGold);
    c.OutlinedText(176, 367, "GOAL", kGold);
    c.Line(12, 382, 288, 382, kGold);
    c.Line(170, 382, 170, 470, kGold);
    return c.Image();
}

SpriteImage PanelBacking() {
    Canvas c(163, 142, Rgb(20, 24, 40));
    c.Outline(0, 0, 163, 142, kGold, 2);
    return c.Image();
}

SpriteImage PanelInner() {
    Canvas c(143, 122, Rgb(36, 44, 70));
    c.Outline(0, 0, 143, 122, Shade(kGold, 60));
    c.Line(0, 34, 142, 34, Shade(kGold, 60));
    c.Outline(0, 40, 40, 40, kGold);  // the reward item's cell at (641, 233)
    return c.Image();
}

// From (5, 190): the game writes the title on y 194 and the count on y 214,
// both centred on x 82; a strip of battle marks says what it counts.
SpriteImage DailyBattlePanel() {
    Canvas c(155, 48, Rgb(70, 30, 30));
    c.Outline(0, 0, 155, 48, kGold, 2);
    for (int i = 0; i < 20; ++i) c.FillRect(8 + 7 * i, 40, 5, 4, Shade(kGold, 70));
    return c.Image();
}

SpriteImage FoldArrow() {
    Canvas c(25, 25, Rgb(60, 80, 130));
    c.Outline(0, 0, 25, 25, kGold);
    c.Line(9, 6, 16, 12, kInk, 2);
    c.Line(16, 12, 9, 18, kInk, 2);
    return c.Image();
}

SpriteImage Notice() {
    Canvas c(340, 70, Rgb(70, 40, 110));
    c.Outline(0, 0, 340, 70, kGold, 3);
    c.OutlinedText(60, 22, "QUEST UPDATED", kGold, 3);
    return c.Image();
}

bool AddWorldFrames() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    if (f.empty()) return false;
    PlaceFrame(f, 26, QuestWindowArt());
    PlaceFrame(f, 177, FoldArrow());
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

std::vector<std::pair<int, SpriteImage>> ButtonFrames() {
    const struct {
        int first;
        const char* label;
        uint16_t fill;
    } buttons[] = {{15, "GIVE UP", Rgb(130, 50, 50)}, {21, "ACCEPT", Rgb(50, 110, 60)}, {27, "REPORT", Rgb(50, 80, 140)}};
    std::vector<std::pair<int, SpriteImage>> frames;
    for (const auto& b : buttons) {
        // lettered as the CANCEL beside them (the gift's and the web item's too), where the word fits
        const int scale = Canvas::TextWidth(b.label, 2) <= 77 ? 2 : 1;
        frames.emplace_back(b.first, LabelledBox(81, 26, b.fill, b.label, scale));
        frames.emplace_back(b.first + 1, LabelledBox(81, 26, Shade(b.fill, 140), b.label, scale));
        frames.emplace_back(b.first + 2, LabelledBox(81, 26, Shade(b.fill, 60), b.label, scale));
    }
    return frames;
}

bool WriteQuestArt(const SampleContext&) {
    const std::vector<uint8_t> notice = BuildSpriteFile("Quest.spr", {Notice()});
    return AddWorldFrames() &&
           AddSheetFrames("Data/Sprite0005.ark", "Interface.spr",
                          {{50, DailyBattlePanel()}, {104, PanelBacking()}, {105, PanelInner()}}) &&
           AddSheetFrames("Data/Sprite0006.ark", "Button.spr", ButtonFrames()) &&
           WriteGameFile("Data/Quest.spr", notice);
}

// after the interface sheets and the other art that edits the same sheets
SampleStep step("quest windows", 70, &WriteQuestArt);

}  // namespace
