// The guild window's sheet "Guild.spr" in "Sprite0002.ark": the five
// section backgrounds (0 list, 1 create with its three palettes, 2 members,
// 3 join requests, 4 my guild), the tabs (normal, hover, active from 5), the
// buttons from 20 and the guild card (62).
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using namespace paint;

constexpr uint16_t kWall = Rgb(52, 40, 30), kPaper = Rgb(230, 214, 180), kInk = Rgb(90, 60, 40),
                   kGold = Rgb(230, 190, 90), kWhite = Rgb(255, 255, 255), kField = Rgb(40, 34, 30);

// The title goes on last and sits above the panel, which starts at y 62. Callers receive the
// canvas by value and paint over it, so whatever they draw inside the panel must come after this
// call.
Canvas Base(const char* title) {
    Canvas c(800, 600, kWall);
    c.FillRect(10, 62, 780, 530, Shade(kWall, 130));
    c.Outline(10, 62, 780, 530, kGold, 2);
    c.OutlinedText(560, 28, title, kGold, 2);
    return c;
}

// The fill comes before the outline, as the other order would paint over the gold border.
void Field(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x, y, w, h, kField);
    c.Outline(x, y, w, h, kGold);
}

SpriteImage ListBackground() {
    Canvas c = Base("GUILDS");
    for (int i = 0; i < 6; ++i) {
        // Two columns by three rows: i % 2 picks the column and i / 2 the row. Card 3 lands at x
        // 262, y 243. Steps of 235 and 153 leave gaps of 10 and 11 pixels between cards of 225 by
        // 142.
        const int x = 27 + 235 * (i % 2), y = 90 + 153 * (i / 2);
        c.FillRect(x, y, 225, 142, kPaper);
        c.Outline(x, y, 225, 142, kInk, 2);
        c.Outline(x + 19, y + 40, 34, 34, kInk);
        // the guild's number and its points, centred at x + 129 under the master and the name
        c.OutlinedText(x + 62, y + 64, "NO.", kInk);
        c.OutlinedText(x + 62, y + 83, "POINTS", kInk);
    }
    c.OutlinedText(560, 470, "GUILD NUMBER", kWhite);
    Field(c, 610, 508, 70, 24);
    return c.Image();
}

// Six columns of 17 cells from x: a hue per row, lighter to darker per column.
void Palette(Canvas& c, int left, int size) {
    // Cells step by 18 pixels both ways whatever their size, so size must stay under 18 or
    // neighbours overlap. The top is fixed at y 226, and the last row starts at 514.
    for (int r = 0; r < 17; ++r)
        for (int col = 0; col < 6; ++col) {
            // The hue circle is six segments of 256 steps, spread over 17 rows; multiplying before
            // dividing keeps the fraction. Row 5 gives h 451, so segment 1 with f 195: red 60,
            // green 255. As r stays below 17, h stays below 1536 and the default case only ever
            // means segment 5.
            const int h = r * 6 * 256 / 17, seg = h / 256, f = h % 256;
            int red = 0, green = 0, blue = 0;
            switch (seg) {
            case 0: red = 255, green = f; break;
            case 1: red = 255 - f, green = 255; break;
            case 2: green = 255, blue = f; break;
            case 3: green = 255 - f, blue = 255; break;
            case 4: red = f, blue = 255; break;
            default: red = 255, blue = 255 - f; break;
            }
            // This must follow the switch, whose colour for the row it replaces.
            if (r == 16) red = green = blue = 255;  // greys on the last row
            // Columns run 100, 84, 68, 52, 36 and 20 percent, so even the darkest cell is not
            // black: white ends at 51 per channel.
            const int scale = 100 - col * 16;
            c.FillRect(left + 18 * col, 226 + 18 * r, size, size, Rgb(red * scale / 100, green * scale / 100,
                                                                      blue * scale / 100));
        }
}

SpriteImage CreateBackground() {
    Canvas c = Base("NEW GUILD");
    c.FillRect(20, 80, 470, 500, kPaper);
    c.OutlinedText(40, 96, "MARK", kInk);
    c.Outline(74, 118, 92, 92, kInk);
    c.Outline(55, 118, 17, 17, kInk);
    c.OutlinedText(230, 96, "GUILD NAME", kInk);
    Field(c, 288, 142, 180, 22);
    c.OutlinedText(40, 214, "MARK COLOUR", kInk);
    c.OutlinedText(220, 214, "NAME", kInk);
    c.OutlinedText(360, 214, "OUTLINE", kInk);
    // The palettes take 102, 102 and 104 pixels across, ending at x 163, 331 and 467, so they stay
    // apart and inside the paper, which ends at 490.
    Palette(c, 61, 12);
    Palette(c, 229, 12);
    Palette(c, 363, 14);
    return c.Image();
}

SpriteImage RowsBackground(const char* title) {
    Canvas c = Base(title);
    c.FillRect(20, 80, 470, 510, kPaper);
    // Fourteen boxes of 27 pixels, 31 apart; the last ends at y 529, inside the paper's bottom at
    // 590.
    for (int i = 0; i < 14; ++i) c.Outline(25, 99 + 31 * i, 455, 27, kInk);
    return c.Image();
}

SpriteImage MineBackground() {
    Canvas c = Base("MY GUILD");
    c.FillRect(20, 80, 470, 510, kPaper);
    c.Outline(61, 134, 34, 34, kInk);
    const char* labels[] = {"NAME", "MASTER", "NUMBER", "POINTS", "MEMBERS", "RANK"};
    // From the third label on the text sits one pixel lower: MASTER is at y 174 and NUMBER at 206,
    // not 205.
    for (int i = 0; i < 6; ++i) c.OutlinedText(120, 143 + 31 * i + (i >= 2 ? 1 : 0), labels[i], kInk);
    c.OutlinedText(40, 330, "NOTICE", kInk);
    Field(c, 128, 349, 269, 26);
    c.OutlinedText(40, 396, "MESSAGE", kInk);
    Field(c, 128, 415, 269, 66);
    return c.Image();
}

// A picture of its own size that doesn't start from Base, so its coordinates count from the card's
// own corner.
SpriteImage GuildCard() {
    Canvas c(384, 470, kPaper);
    c.Outline(0, 0, 384, 470, kGold, 3);
    c.OutlinedText(20, 12, "GUILD", kInk, 2);
    c.Outline(29, 46, 34, 34, kInk);
    const char* labels[] = {"NAME", "MASTER", "NUMBER", "POINTS", "MEMBERS", "RANK"};
    for (int i = 0; i < 6; ++i) c.OutlinedText(100, 45 + 31 * i, labels[i], kInk);
    c.Outline(80, 250, 280, 30, kInk);
    c.Outline(80, 315, 280, 100, kInk);
    return c.Image();
}

std::vector<SpriteImage> GuildSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, ListBackground());
    PlaceFrame(f, 1, CreateBackground());
    PlaceFrame(f, 2, RowsBackground("MEMBERS"));
    PlaceFrame(f, 3, RowsBackground("JOIN REQUESTS"));
    PlaceFrame(f, 4, MineBackground());
    const char* tabs[] = {"LIST", "CREATE", "MEMBERS", "REQUESTS", "MY GUILD"};
    for (int t = 0; t < 5; ++t) {
        // Three frames per tab: tab 4 takes 17 to 19, which ends just before the first button at
        // 20.
        PlaceFrame(f, 5 + 3 * t, LabelledBox(93, 33, Rgb(90, 70, 50), tabs[t]));
        PlaceFrame(f, 6 + 3 * t, LabelledBox(93, 33, Rgb(130, 100, 60), tabs[t]));
        PlaceFrame(f, 7 + 3 * t, LabelledBox(93, 33, Rgb(190, 140, 60), tabs[t]));
    }
    struct Button {
        int frame, w, h;
        const char* label;
    };
    // Each entry holds the first of three frames, so these numbers must stay at least 3 apart. The
    // last entry fills 59 to 61, right up to the card at 62.
    const Button buttons[] = {{20, 82, 27, "INFO"},     {23, 82, 27, "JOIN"},    {26, 81, 26, "SEARCH"},
                              {29, 81, 26, "ACCEPT"},   {32, 81, 26, "REJECT"},  {35, 81, 26, "KICK"},
                              {38, 81, 26, "APPOINT"},  {41, 81, 26, "DISMISS"}, {44, 81, 26, "DELETE ALL"},
                              {47, 81, 26, "CLEAR"},    {50, 81, 26, "CREATE"},  {53, 81, 26, "LEAVE"},
                              {56, 60, 26, "EDIT"},     {59, 60, 26, "EDIT"}};
    for (const Button& b : buttons) {
        PlaceFrame(f, b.frame, LabelledBox(b.w, b.h, Rgb(70, 110, 70), b.label));
        PlaceFrame(f, b.frame + 1, LabelledBox(b.w, b.h, Rgb(100, 150, 90), b.label));
        PlaceFrame(f, b.frame + 2, LabelledBox(b.w, b.h, Rgb(50, 80, 50), b.label));
    }
    PlaceFrame(f, 62, GuildCard());
    return f;
}

bool WriteGuildSheet(const SampleContext&) {
    std::vector<ArkMember> members;
    members.push_back({"Guild.spr", BuildSpriteFile("Guild.spr", GuildSheet())});
    return MergeIntoArchive("Data/Sprite0002.ark", std::move(members));
}

// after the other sheets of the same archive
SampleStep step("guild window", 81, &WriteGuildSheet);

}  // namespace
