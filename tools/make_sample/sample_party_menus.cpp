// The party and community menus' art on "World.spr": the party list (97) with its row
// highlight (98) and the create button's hover and pressed faces (99, 100),
// the party window (101) with its join and leave faces (102..103, 105..107)
// and member row highlight (108), and the new party's title panel (104).
// The buttons that draw nothing until hovered are painted on their panels.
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
constexpr uint16_t kButton = Rgb(60, 90, 150), kLit = Rgb(90, 140, 220), kPressed = Rgb(30, 45, 80);
constexpr uint16_t kWell = Rgb(18, 22, 38), kEdge = Rgb(90, 110, 170);
constexpr uint16_t kLeave = Rgb(150, 60, 50);
constexpr uint16_t kTab = Rgb(50, 66, 110), kDim = Rgb(44, 56, 90);

constexpr int kLeft = 247, kWidth = 305;

struct Rect {
    int left, top, right, bottom;
};

struct Caption {
    int x, y;
    const char* text;
};
struct Button {
    Rect rect;
    const char* label;
};

// A panel of the menus' width from screen (kLeft, top) with its heading, the
// captions of its columns, the well its rows or its typing go in and the
// normal faces of its two buttons (the game draws only their hover looks).
SpriteImage MenuPanel(int top, int height, const char* heading, const std::vector<Caption>& captions,
                      const Rect& well, const Button (&buttons)[2]) {
    Canvas c(kWidth, height, kPanel);
    c.Outline(0, 0, kWidth, height, kGold, 2);
    c.OutlinedText((kWidth - Canvas::TextWidth(heading, 2)) / 2, 12, heading, kGold, 2);
    for (const Caption& k : captions) c.OutlinedText(k.x - kLeft, k.y - top, k.text, kEdge);
    c.FillRect(well.left - kLeft, well.top - top, well.right - well.left, well.bottom - well.top, kWell);
    c.Outline(well.left - kLeft, well.top - top, well.right - well.left, well.bottom - well.top, kEdge);
    for (const Button& b : buttons)
        c.Paste(LabelledBox(b.rect.right - b.rect.left, b.rect.bottom - b.rect.top, kButton, b.label),
                b.rect.left - kLeft, b.rect.top - top);
    return c.Image();
}

SpriteImage Face(const Rect& r, const std::string& label, uint16_t fill) {
    return LabelledBox(r.right - r.left, r.bottom - r.top, fill, label);
}

constexpr Rect kCreate{253, 477, 462, 503}, kListClose{465, 477, 546, 503};
constexpr Rect kJoin{319, 419, 400, 445}, kWindowCancel{407, 419, 488, 445};
constexpr Rect kTitleOk{311, 341, 392, 367}, kTitleCancel{399, 341, 480, 367};

// Menu 66 from (247, 84): ten rows of 24 from (278, 175), the page arrows at
// y 419, the create and close buttons at y 477.
SpriteImage PartyList() {
    return MenuPanel(84, 428, "PARTIES", {{290, 158, "TITLE"}, {478, 158, "MEMBERS"}, {386, 425, "PAGE"}},
                     {278, 173, 523, 415}, {{kCreate, "CREATE A PARTY"}, {kListClose, "CLOSE"}});
}

// Menu 67 from (247, 141): member rows from y 232, the join (or leave) and cancel buttons.
SpriteImage PartyWindow() {
    return MenuPanel(141, 318, "PARTY", {{282, 216, "LEVEL"}, {390, 216, "NAME"}}, {278, 230, 523, 400},
                     {{kJoin, "JOIN"}, {kWindowCancel, "CANCEL"}});
}

// Menu 68 from (247, 220): the title typed at (300, 282), OK and cancel.
SpriteImage TitlePanel() {
    return MenuPanel(220, 160, "NEW PARTY", {{262, 268, "TITLE"}}, {296, 278, 496, 298},
                     {{kTitleOk, "OK"}, {kTitleCancel, "CANCEL"}});
}

SpriteImage RowHighlight(int h) {
    Canvas c(245, h, Rgb(50, 70, 120));
    c.Outline(0, 0, 245, h, kGold);
    return c.Image();
}

// The community panel (13), drawn from (490, 92) by the quick menu's
// community row and from (247, 84) by the pickers; offsets from its top-left.
constexpr int kTabX[3] = {37, 116, 195}, kTabY = 20, kTabW = 76, kTabH = 33;
constexpr int kStripX = 31, kStripY = 62, kStripW = 245, kStripH = 24, kHalfW = 120;
constexpr int kCommunityWidth = 290, kCommunityHeight = 455;
const char* const kTabLabels[3] = {"HERE", "FRIENDS", "ANNOUNCED"};

SpriteImage Half(const char* label, uint16_t fill) { return LabelledBox(kHalfW, kStripH, fill, label); }

SpriteImage CommunityPanel() {
    Canvas c(kCommunityWidth, kCommunityHeight, kPanel);
    c.Outline(0, 0, kCommunityWidth, kCommunityHeight, kGold, 2);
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

bool WritePartyMenus(const SampleContext&) {
    SheetFrames frames = {
        {97, PartyList()},
        {98, RowHighlight(22)},
        {99, Face(kCreate, "CREATE A PARTY", kLit)},
        {100, Face(kCreate, "CREATE A PARTY", kPressed)},
        {101, PartyWindow()},
        {102, Face(kJoin, "JOIN", kLit)},
        {103, Face(kJoin, "JOIN", kPressed)},
        {104, TitlePanel()},
        {105, Face(kJoin, "LEAVE", kLeave)},
        {106, Face(kJoin, "LEAVE", paint::Shade(kLeave, 150))},
        {107, Face(kJoin, "LEAVE", paint::Shade(kLeave, 60))},
        {108, RowHighlight(23)},
        {13, CommunityPanel()},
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
SampleStep step("party menus", 32, &WritePartyMenus);

}  // namespace
