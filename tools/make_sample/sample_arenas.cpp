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

// A fighter's portrait: a figure on a coloured card with its name. The right
// fighter's frame is drawn mirrored, so it carries the figure only.
SpriteImage Portrait(int type, bool mirrored) {
    Canvas c(260, 190, Rgb(20, 24, 40));
    c.Outline(0, 0, 260, 190, kGold, 3);
    const SpriteImage figure = paint::FigureFrame(110, 170, fighter_plan::TypeColour565(type), 0);
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x) c.Put(10 + x, 10 + y, figure.pixels[y * figure.width + x]);
    if (!mirrored) c.OutlinedText(126, 85, FighterName(type), kInk, 2);
    return c.Image();
}

// An entry's box: the fighter on top, room below for the player's name.
SpriteImage EntryBox(int type) {
    Canvas c(110, 42, Rgb(24, 30, 54));
    c.Outline(0, 0, 110, 42, kGold, 1);
    c.FillRect(2, 2, 106, 16, fighter_plan::TypeColour565(type));
    c.OutlinedText(6, 6, FighterName(type), kInk, 1);
    return c.Image();
}

// The bracket's backdrop: the lines that join each pair to its next box.
SpriteImage BracketBackdrop() {
    Canvas c(800, 600, Rgb(14, 18, 34));
    const uint16_t line = Rgb(120, 110, 70);
    for (int k = 0; k < 8; ++k) {
        const int y = 13 + 59 * k + 24;
        c.Line(122, y, 139, y, line, 2);
        c.Line(661, y, 678, y, line, 2);
    }
    for (int k = 0; k < 4; ++k) {
        const int y = 44 + 117 * k + 24;
        c.Line(249, y, 270, y, line, 2);
        c.Line(530, y, 551, y, line, 2);
    }
    // the last four into the final: down from the upper left box to the first
    // finalist's left side, up from the lower right box to the second's right
    c.Line(325, 147, 325, 208, line, 2);
    c.Line(325, 208, 343, 208, line, 2);
    c.Line(476, 336, 476, 275, line, 2);
    c.Line(453, 275, 476, 275, line, 2);
    c.OutlinedText(330, 560, "TOURNAMENT", kGold, 2);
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

// The hall's notice: drawn at (163, 56) over the board at (138, 38), 513 x 400,
// it covers all of the board's face but a rim.
constexpr int kHallNoticeFrame = 74, kHallNoticeWidth = 463, kHallNoticeHeight = 364;

SpriteImage HallNotice() {
    Canvas c(kHallNoticeWidth, kHallNoticeHeight, Rgb(36, 30, 56));
    c.Outline(0, 0, kHallNoticeWidth, kHallNoticeHeight, kGold, 3);
    const auto centred = [&c](int y, const std::string& text, uint16_t colour, int scale) {
        c.OutlinedText((kHallNoticeWidth - Canvas::TextWidth(text, scale)) / 2, y, text, colour, scale);
    };
    centred(28, "TOURNAMENT HALL", kGold, 3);
    const char* const lines[] = {"SIXTEEN FIGHTERS, ONE BOUT AT A TIME", "THE HOST DRAWS THE BRACKET",
                                 "WHEN ENOUGH HAVE GATHERED", "", "HOLD TAB TO SEE THE BRACKET",
                                 "ESCAPE LEAVES THE HALL"};
    int y = 110;
    for (const char* line : lines) {
        centred(y, line, kInk, 2);
        y += 34;
    }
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
