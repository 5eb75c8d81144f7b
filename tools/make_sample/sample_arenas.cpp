// The field arenas' zone sheets in "Data/Sprite0014.ark": "TournamentZone.spr"
// (the bracket's entry boxes 1..24 and 75, the versus picture 25, the
// portraits 26 + 2 x type and their mirrored partners, 76/77 for type 24),
// "Colosseum.spr" and "SkyZone.spr" (the boards' HUD panels, gauges, digits,
// item pictures, result board, winner marks, faces and timed pictures),
// "TournamentButton.spr" (the villages' entry button, frames 7..9); the
// bracket's backdrop "TournamentBack.spr" in "Data/BackArgSpr0002.ark"; and
// the tournament hall's notice, frame 74 of the field sheet "MainWorld.spr",
// which the hall draws over the sheet's board (frame 0, the guild war's
// application board). Runs after the steps that first write that archive and
// that board.
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kGold = Rgb(250, 200, 60);

SpriteImage Box(int w, int h, uint16_t fill, const std::string& label, int scale = 1) {
    return paint::LabelledBox(w, h, fill, label, scale);
}

// The fighter a picture shows, by its type: an upgraded form carries a "+".
std::string FighterName(int type) {
    static const char* const kNames[12] = {"CRO",  "MARSHALL", "CARIBBEAN", "KANGHYUK", "CHRIS", "HIKARU",
                                           "GOLIAT", "RYOL",   "TIEN",      "KYLE",     "SARB",  "RAIZIN"};
    if (type >= 0 && type < 12) return kNames[type];
    if (type >= 12 && type < 24) return std::string(kNames[type - 12]) + "+";
    return type == 24 ? "RYUSAE" : "ROBOT";
}

// A fighter's name short enough for a face of the boards' rosters.
std::string FighterTag(int type) {
    const std::string name = FighterName(type);
    return name.substr(0, 3) + (name.back() == '+' ? "+" : "");
}

// What an item of a board does when used, as its picture says: in the sky
// arena kind 0 fires three shots, 6 drops bombs, 7 fires ice, the others only
// sound; in the colosseum kinds 7 to 10 boost the fighter, 11 charges it.
std::string ItemWord(bool sky, int kind) {
    if (sky) return kind == 0 ? "SHOT" : kind == 6 ? "BOMB" : kind == 7 ? "ICE" : "DUD";
    return kind == 11 ? "CHRG" : kind >= 7 ? "BOOST" : "ITEM";
}

// The same picture turned left for right.
SpriteImage Flipped(const SpriteImage& image) {
    SpriteImage out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.pixels[y * image.width + x] = image.pixels[y * image.width + (image.width - 1 - x)];
    return out;
}

// A fighter's portrait: a banner across the screen (the intro draws both at
// x 0, the left fighter's over the right one's, the versus picture where
// they meet) with the figure at its outer end and its name. The right
// fighter's banner shows the figure at its right end, turned toward the
// left one; the intro draws that frame mirrored, so the frame holds it
// turned left for right and the name reads as it should on the screen.
SpriteImage Portrait(int type, bool mirrored) {
    constexpr int kWidth = 800, kHeight = 200, kFigureWidth = 110, kFigureLeft = 60;
    const uint16_t colour = fighter_plan::TypeColour565(type);
    Canvas c(kWidth, kHeight, Rgb(20, 24, 40));
    c.FillRect(0, 0, kWidth, 12, colour);
    c.FillRect(0, kHeight - 12, kWidth, 12, colour);
    c.Outline(0, 0, kWidth, kHeight, kGold, 3);
    SpriteImage figure = paint::FigureFrame(kFigureWidth, 170, colour, 0);
    if (mirrored) figure = Flipped(figure);
    c.Paste(figure, mirrored ? kWidth - kFigureLeft - kFigureWidth : kFigureLeft, 16);
    const std::string name = FighterName(type);
    constexpr int kNameScale = 5;
    const int nameWidth = Canvas::TextWidth(name, kNameScale);
    // clear of the versus picture where the banners meet (y 215 to 315 on the screen)
    const int nameX = mirrored ? kWidth - kFigureLeft - kFigureWidth - 40 - nameWidth : kFigureLeft + kFigureWidth + 40;
    c.OutlinedText(nameX, mirrored ? kHeight - 40 - Canvas::TextHeight(kNameScale) : 40, name, kInk, kNameScale);
    return mirrored ? Flipped(c.Image()) : c.Image();
}

// An entry's box: the fighter on top, room below for the player's name.
SpriteImage EntryBox(int type) {
    Canvas c(110, 42, Rgb(24, 30, 54));
    c.Outline(0, 0, 110, 42, kGold, 1);
    c.FillRect(2, 2, 106, 16, fighter_plan::TypeColour565(type));
    c.OutlinedText(6, 6, FighterName(type), kInk, 1);
    return c.Image();
}

// The bracket's backdrop: an empty place for every entry of the four stages
// and the lines that join each pair to the place of its winner. The boxes
// stand where the bracket draws its entries (110 x 42 from (x, y + 2)).
struct BracketBox {
    int x, y;
    int Top() const { return y + 2; }
    int Bottom() const { return y + 44; }
    int Middle() const { return y + 23; }
};

BracketBox BracketPlace(int stage, int i) {
    switch (stage) {
    case 0: return {i < 8 ? 12 : 678, 13 + 59 * (i % 8)};
    case 1: return {i < 4 ? 139 : 551, 44 + 117 * (i % 4)};
    case 2: return {i < 2 ? 270 : 421, i % 2 == 0 ? 101 : 336};
    default: return {343, i == 0 ? 186 : 253};
    }
}

SpriteImage BracketBackdrop() {
    constexpr int kSizes[4] = {16, 8, 4, 2};
    constexpr int kBoxWidth = 110;
    Canvas c(800, 600, Rgb(14, 18, 34));
    const uint16_t line = Rgb(150, 135, 80), place = Rgb(60, 66, 96);
    for (int stage = 0; stage < 4; ++stage)
        for (int i = 0; i < kSizes[stage]; ++i) {
            const BracketBox b = BracketPlace(stage, i);
            c.FillRect(b.x, b.Top(), kBoxWidth, 42, Rgb(22, 28, 50));
            c.Outline(b.x, b.Top(), kBoxWidth, 42, place, 1);
        }
    // the first three stages side by side: from each box of a pair to a
    // joint between the columns, down the joint, and on to the next box
    for (int stage = 0; stage < 2; ++stage)
        for (int pair = 0; pair < kSizes[stage] / 2; ++pair) {
            const BracketBox a = BracketPlace(stage, 2 * pair), b = BracketPlace(stage, 2 * pair + 1);
            const BracketBox next = BracketPlace(stage + 1, pair);
            const bool left = a.x < 400;
            const int from = left ? a.x + kBoxWidth : a.x - 1, to = left ? next.x - 1 : next.x + kBoxWidth;
            const int joint = (from + to) / 2;
            c.Line(from, a.Middle(), joint, a.Middle(), line, 2);
            c.Line(from, b.Middle(), joint, b.Middle(), line, 2);
            c.Line(joint, a.Middle(), joint, b.Middle(), line, 2);
            c.Line(joint, next.Middle(), to, next.Middle(), line, 2);
        }
    // the last four stand in two columns over and under the final: each
    // column's pair meets beside the final's box it leads to
    for (int pair = 0; pair < 2; ++pair) {
        const BracketBox a = BracketPlace(2, 2 * pair), b = BracketPlace(2, 2 * pair + 1);
        const BracketBox finalist = BracketPlace(3, pair);
        const int joint = pair == 0 ? a.x + 30 : a.x + kBoxWidth - 30;
        c.Line(joint, a.Bottom() + 1, joint, b.Top() - 1, line, 2);
        const int side = pair == 0 ? finalist.x - 1 : finalist.x + kBoxWidth;
        c.Line(joint, finalist.Middle(), side, finalist.Middle(), line, 2);
    }
    c.OutlinedText((800 - Canvas::TextWidth("TOURNAMENT", 2)) / 2, 560, "TOURNAMENT", kGold, 2);
    return c.Image();
}

std::vector<SpriteImage> TournamentSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, Box(8, 8, Rgb(0, 0, 0), ""));
    for (int type = 0; type < 24; ++type)
        PlaceFrame(f, type + 1, EntryBox(type));
    PlaceFrame(f, 25, Box(142, 100, Rgb(170, 30, 30), "VS", 5));
    for (int type = 0; type < 24; ++type) {
        PlaceFrame(f, 26 + 2 * type, Portrait(type, false));
        PlaceFrame(f, 27 + 2 * type, Portrait(type, true));
    }
    PlaceFrame(f, 75, EntryBox(24));
    PlaceFrame(f, 76, Portrait(24, false));
    PlaceFrame(f, 77, Portrait(24, true));
    return f;
}

// The hall's notice: drawn at (163, 56) over the board at (138, 38) (the
// board shows half through), whenever the bracket is not shown, the bouts
// too. It is a strip along its top and see-through below, so the ring and
// its fighters under it stay in sight; the fight time (centred at x 400, y
// 80, under the hall's drawing) shows just below the strip.
constexpr int kHallNoticeFrame = 74, kHallNoticeWidth = 463, kHallNoticeHeight = 364, kHallNoticeStrip = 22;

SpriteImage HallNotice() {
    Canvas c(kHallNoticeWidth, kHallNoticeHeight);
    c.FillRect(0, 0, kHallNoticeWidth, kHallNoticeStrip, Rgb(36, 30, 56));
    c.Outline(0, 0, kHallNoticeWidth, kHallNoticeStrip, kGold, 1);
    const std::string title = "TOURNAMENT HALL", help = "TAB: THE BRACKET   ESC: LEAVE";
    c.OutlinedText(8, 4, title, kGold, 2);
    c.OutlinedText(kHallNoticeWidth - 8 - Canvas::TextWidth(help), 8, help, kInk);
    return c.Image();
}

// The boards share a layout; the sky arena's frames lie 7 further on from the
// result board (first) and carry its own item pictures.
struct BoardPlan {
    const char* title;
    int items, result, gauges, digitsA, digitsB, marks, faces;
    std::vector<std::pair<int, std::string>> timed;
    uint16_t colour;
};

SpriteImage Digit(int d, uint16_t colour) {
    Canvas c(16, 22, colour);
    c.OutlinedText(3, 4, std::to_string(d), kInk, 2);
    return c.Image();
}

SpriteImage ResultBoard(const std::string& title, uint16_t colour) {
    Canvas c(800, 600, paint::Shade(colour, 40));
    c.Outline(4, 4, 792, 592, kGold, 3);
    c.OutlinedText(330, 40, title, kGold, 3);
    c.FillRect(14, 68, 384, 508, Rgb(20, 30, 70));
    c.FillRect(400, 68, 384, 508, Rgb(70, 20, 20));
    // column headings over the centres the board writes its rows at
    const char* const headings[] = {"NAME", "LV", "KO", "TUBO", "SCORE", "BONUS"};
    const int columnsA[] = {68, 139, 201, 257, 311, 369}, columnsB[] = {454, 525, 587, 643, 697, 755};
    for (int k = 0; k < 6; ++k)
        for (int x : {columnsA[k], columnsB[k]})
            c.OutlinedText(x - Canvas::TextWidth(headings[k]) / 2, 72, headings[k], kGold);
    return c.Image();
}

// The counter box: the board writes the two team counters at its (17, 12) and
// (93, 12), so the title keeps to the top strip and a colon parts the counters.
SpriteImage CounterBox(const std::string& title, uint16_t colour) {
    Canvas c(154, 40, colour);
    c.Outline(0, 0, 154, 40, kGold, 1);
    c.OutlinedText((154 - Canvas::TextWidth(title)) / 2, 3, title, kInk);
    c.OutlinedText(71, 20, ":", kInk, 2);
    return c.Image();
}

std::vector<SpriteImage> BoardSheet(const BoardPlan& p) {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 0, CounterBox(p.title, p.colour));
    PlaceFrame(f, 1, Box(250, 60, Rgb(30, 50, 120), "TEAM A"));
    PlaceFrame(f, 2, Box(330, 60, Rgb(120, 30, 30), "TEAM B"));
    for (int kind = 0; kind < 12; ++kind)
        PlaceFrame(f, p.items + kind, Box(39, 39, paint::ColourFor(kind + 3), ItemWord(p.items == 10, kind)));
    PlaceFrame(f, p.result, ResultBoard(p.title, p.colour));
    PlaceFrame(f, p.gauges, Box(162, 12, Rgb(40, 200, 60), ""));
    PlaceFrame(f, p.gauges + 1, Box(162, 12, Rgb(40, 200, 60), ""));
    PlaceFrame(f, p.gauges + 2, Box(16, 16, kGold, ""));
    for (int d = 0; d < 10; ++d) {
        PlaceFrame(f, p.digitsA + d, Digit(d, Rgb(30, 50, 120)));
        PlaceFrame(f, p.digitsB + d, Digit(d, Rgb(120, 30, 30)));
    }
    PlaceFrame(f, p.marks, Box(115, 50, Rgb(200, 160, 30), "WIN", 2));
    PlaceFrame(f, p.marks + 1, Box(115, 50, Rgb(90, 90, 90), "LOSE", 2));
    for (const auto& [frame, label] : p.timed) PlaceFrame(f, frame, Box(320, 90, p.colour, label, 4));
    for (int type = 0; type < 26; ++type)
        PlaceFrame(f, p.faces + type, Box(52, 52, fighter_plan::TypeColour565(type), FighterTag(type)));
    return f;
}

// The villages' tournament entry button: frame 7, lit over it (8), pressed (9).
std::vector<SpriteImage> TournamentButtonSheet() {
    std::vector<SpriteImage> f;
    PlaceFrame(f, 7, Box(116, 108, Rgb(120, 40, 40), "TOURNEY", 2));
    PlaceFrame(f, 8, Box(116, 108, Rgb(190, 70, 50), "TOURNEY", 2));
    PlaceFrame(f, 9, Box(116, 108, Rgb(250, 200, 60), "ENTER", 2));
    return f;
}

bool WriteArenas(const SampleContext&) {
    const BoardPlan colosseum = {"COLOSSEUM", 3, 15, 16, 19, 29, 39, 46, {{41, "START"}}, Rgb(130, 80, 30)};
    const BoardPlan sky = {"SKY ARENA", 10, 22, 23, 26, 36, 46, 53, {{48, "FIGHT"}}, Rgb(40, 110, 170)};
    if (!AddLooseSheetFrames("Data/MainWorld.spr", "MainWorld.spr", {{kHallNoticeFrame, HallNotice()}}))
        return false;
    std::vector<SpriteImage> skyFrames = BoardSheet(sky);
    // frame 78 is both the last face and the start picture: the picture wins
    PlaceFrame(skyFrames, 78, Box(320, 90, sky.colour, "READY", 4));
    if (!MergeIntoArchive("Data/BackArgSpr0002.ark",
                          {{"TournamentBack.spr", BuildSpriteFile("TournamentBack.spr", {BracketBackdrop()})}}))
        return false;
    return MergeIntoArchive("Data/Sprite0014.ark",
                            {{"TournamentZone.spr", BuildSpriteFile("TournamentZone.spr", TournamentSheet())},
                             {"Colosseum.spr", BuildSpriteFile("Colosseum.spr", BoardSheet(colosseum))},
                             {"SkyZone.spr", BuildSpriteFile("SkyZone.spr", skyFrames)},
                             {"TournamentButton.spr", BuildSpriteFile("TournamentButton.spr", TournamentButtonSheet())}});
}

SampleStep step("arena sheets", 90, &WriteArenas);

}  // namespace
