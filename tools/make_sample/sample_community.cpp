// The community panel's art on "World.spr": the panel (13), drawn from
// (490, 92) by the quick menu's community row and from (247, 84) by the
// pickers, the chosen tab's face (0 users here, 1 friends, 2 users announced),
// and the strip under the tabs: the column captions (18), the friends' strip
// with its two halves (15), the second list's half hovered (16) and chosen
// (17), and the friends' half hovered while the second list shows (14).
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

constexpr uint16_t kPanel = Rgb(36, 44, 70), kGold = Rgb(250, 200, 60);
constexpr uint16_t kTab = Rgb(50, 66, 110), kLit = Rgb(90, 140, 220), kDim = Rgb(44, 56, 90);
constexpr uint16_t kWell = Rgb(18, 22, 38), kEdge = Rgb(90, 110, 170);

// Offsets from the panel's top-left, the same for the panel and the pickers.
constexpr int kTabX[3] = {37, 116, 195}, kTabY = 20, kTabW = 76, kTabH = 33;
constexpr int kStripX = 31, kStripY = 62, kStripW = 245, kStripH = 24, kHalfW = 120;
constexpr int kWidth = 290, kHeight = 455;
const char* const kTabLabels[3] = {"HERE", "FRIENDS", "ANNOUNCED"};

SpriteImage Half(const char* label, uint16_t fill) { return LabelledBox(kHalfW, kStripH, fill, label); }

SpriteImage Panel() {
    Canvas c(kWidth, kHeight, kPanel);
    c.Outline(0, 0, kWidth, kHeight, kGold, 2);
    c.OutlinedText(10, 6, "COMMUNITY", kGold, 1);
    // the tabs not chosen; the game draws the chosen one over its place
    for (int t = 0; t < 3; ++t) c.Paste(LabelledBox(kTabW, kTabH, kDim, kTabLabels[t]), kTabX[t], kTabY);
    // the strip's friends half as it looks while the second name list shows
    c.FillRect(kStripX, kStripY, kStripW, kStripH, kDim);
    c.Paste(Half("FRIEND LIST", kTab), kStripX, kStripY);
    // the list's ten rows of 24, from screen (521, 207)
    c.FillRect(kStripX, 111, kStripW + 1, 244, kWell);
    c.Outline(kStripX, 111, kStripW + 1, 244, kEdge);
    // the search field at screen (522, 452)
    c.FillRect(32, 360, 94, 20, kWell);
    c.Outline(32, 360, 94, 20, kEdge);
    return c.Image();
}

// The captions of the user rows: name, level and where the user is.
SpriteImage Captions() {
    Canvas c(kStripW, kStripH, kTab);
    c.Outline(0, 0, kStripW, kStripH, kEdge);
    const struct {
        int cx;
        const char* text;
    } captions[] = {{57, "NAME"}, {146, "LEVEL"}, {206, "PLACE"}};
    for (const auto& k : captions) c.OutlinedText(k.cx - Canvas::TextWidth(k.text) / 2, 8, k.text, kGold, 1);
    return c.Image();
}

// The friends' strip: the friend list chosen, the second name list to switch to.
SpriteImage FriendStrip() {
    Canvas c(kStripW, kStripH, kPanel);
    c.Paste(Half("FRIEND LIST", kLit), 0, 0);
    c.Paste(Half("NAME LIST", kTab), kStripW - kHalfW, 0);
    return c.Image();
}

bool WriteCommunityPanel(const SampleContext&) {
    SheetFrames frames = {
        {13, Panel()},
        {14, Half("FRIEND LIST", paint::Shade(kTab, 140))},
        {15, FriendStrip()},
        {16, Half("NAME LIST", paint::Shade(kTab, 140))},
        {17, Half("NAME LIST", kLit)},
        {18, Captions()},
    };
    for (int t = 0; t < 3; ++t) frames.push_back({t, LabelledBox(kTabW, kTabH, kLit, kTabLabels[t])});
    return AddLooseSheetFrames("Data/World.spr", "World.spr", frames);
}

// after the interface step writes the sheet
SampleStep step("community panel", 33, &WriteCommunityPanel);

}  // namespace
