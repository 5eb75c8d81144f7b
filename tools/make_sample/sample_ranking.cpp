// The ranking screen: "Ranking.spr" in "Data/Sprite0004.ark" (frame 0 the
// players' backdrop, 1 the guilds', then normal, hover and pressed frames of
// the five tabs), the own-rank and sub-ranking buttons (frames 17..20 of
// "Button.spr") and the close button (frames 3..5 of "PublicInterface.spr"),
// both in "Data/Sprite0006.ark". Runs after the steps that first write those
// sheets.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "world/RankingList.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kGold = Rgb(250, 200, 60);
const uint16_t kBlue = Rgb(60, 80, 130);

void Centred(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

struct Column {
    int x;
    const char* title;
};

// The backdrop: title, column heads over the text centres, 17 row bands.
SpriteImage Backdrop(bool guilds) {
    Canvas c(800, 600, guilds ? Rgb(40, 30, 50) : Rgb(24, 34, 58));
    c.FillRect(10, 70, 540, 470, Rgb(16, 22, 40));
    c.Outline(10, 70, 540, 470, kGold, 2);
    const std::vector<Column> players = {{67, "RANK"},   {157, "NAME"},  {228, "LEVEL"},
                                         {307, "GUILD"}, {386, "SCORE"}, {479, "WIN LOSS"}};
    const std::vector<Column> guildCols = {{67, "RANK"},  {157, "GUILD"}, {236, "VALUE"},
                                           {306, "NAME"}, {386, "SCORE"}, {475, "WIN LOSS"}};
    for (const Column& col : guilds ? guildCols : players) Centred(c, col.x, 84, col.title, kGold, 1);
    for (int n = 0; n < kRankingRowsShown; ++n)
        if (n % 2 == 0) c.FillRect(14, 124 + 24 * n, 532, 24, Rgb(30, 40, 66));
    Centred(c, 675, 90, guilds ? "GUILD" : "PLAYER", kInk, 3);
    Centred(c, 675, 130, "RANKING", kInk, 3);
    // under the page arrows (the game draws them), what each does
    Centred(c, 249, 576, "PREV", kInk, 1);
    Centred(c, 353, 576, "NEXT", kInk, 1);
    // the own-rank button's face is a ring: its label lies on the players' backdrop
    if (!guilds) {
        const ScreenRect& r = kRankingOwnRankFace;
        c.FillRect(r.left, r.top, r.Width(), r.Height(), kBlue);
        Centred(c, (r.left + r.right) / 2, r.top + 12, "MY RANK", kInk, 1);
    }
    return c.Image();
}

SpriteImage Tab(const std::string& label, int look) {
    const ScreenRect& r = kRankingTabs[0];
    const uint16_t fills[3] = {Rgb(50, 60, 100), Rgb(80, 100, 170), Rgb(150, 110, 40)};
    return paint::LabelledBox(r.Width(), r.Height(), fills[look], label, 2);
}

std::vector<SpriteImage> RankingSheet() {
    std::vector<SpriteImage> f = {Backdrop(false), Backdrop(true)};
    // tabs 0, 4, 1, 2, 3 in frame order: 2..4, 5..7, 8..10, 11..13, 14..16
    for (const char* label : {"LEVEL", "GUILDS", "BATTLE", "ARCADE", "TOTAL"})
        for (int look = 0; look < 3; ++look) f.push_back(Tab(label, look));
    return f;
}

SpriteImage Ring(const ScreenRect& r, uint16_t colour, int thickness) {
    Canvas c(r.Width(), r.Height());
    c.Outline(0, 0, r.Width(), r.Height(), colour, thickness);
    return c.Image();
}

// Frame 17 the sub-ranking face; 18 the own-rank ring, which is also the
// sub-ranking's hover look; 19 and 20 the hover and pressed rings.
void EditButtons(std::vector<SpriteImage>& f) {
    const ScreenRect& r = kRankingSubRankingFace;
    f[17] = paint::LabelledBox(r.Width(), r.Height(), kBlue, "SUB RANK");
    f[18] = Ring(r, Rgb(120, 160, 240), 2);
    f[19] = Ring(r, kGold, 3);
    f[20] = Ring(r, Rgb(250, 120, 40), 4);
}

// Frames 3..5: the screens' close button, normal, hover and pressed.
void EditPublicInterface(std::vector<SpriteImage>& f) {
    const ScreenRect& r = kRankingClose;
    f[3] = paint::LabelledBox(r.Width(), r.Height(), Rgb(150, 40, 40), "CLOSE");
    f[4] = Ring(r, kGold, 3);
    f[5] = Ring(r, Rgb(250, 120, 40), 4);
}

bool WriteRanking(const SampleContext&) {
    bool edited = true;
    auto edit = [&edited](ArkMember& m) {
        const bool buttons = m.name == "Button.spr", publicSheet = m.name == "PublicInterface.spr";
        if (!buttons && !publicSheet) return;
        std::vector<SpriteImage> frames = FramesOf(m.name, m.data);
        if (frames.size() < (buttons ? 21u : 6u)) {
            edited = false;
            return;
        }
        if (buttons) EditButtons(frames);
        else EditPublicInterface(frames);
        m.data = BuildSpriteFile(m.name, frames);
    };
    if (!MergeIntoArchive("Data/Sprite0006.ark", {}, MergeOrder::AddedLast, edit) || !edited) return false;
    return MergeIntoArchive("Data/Sprite0004.ark",
                            {{kRankingSheetName, BuildSpriteFile(kRankingSheetName, RankingSheet())}});
}

SampleStep step("ranking screen", 76, &WriteRanking);

}  // namespace
