// The movie house and the guide book of the sample game folder: the movie
// house sheet "MovieHouse.spr" (in "Data/BackArgSpr0002.ark"), every page of
// the eight comics as JPEG ".cin" files under "visual/<name>/", the guide book
// sheet "GuideBook.spr" (in "Data/Sprite0012.ark"), the nine topics' picture
// sheets under "visual/Guide/" and the topic menu's frames 124..142 of
// "World.spr".
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "app/arcade/ComicViewer.h"
#include "app/arcade/GuideBook.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "writers/Painter.h"

namespace {

using namespace paint;

constexpr uint16_t kInk = Rgb(250, 240, 210), kGold = Rgb(230, 190, 90), kNight = Rgb(24, 24, 40);
// Indexed by topic number, in step with kGuideTopics: entry t labels frame t + 1 of the book, the
// pictures of topic t and menu frames 125 + 2t and 126 + 2t. Reordering one table alone puts names
// on the wrong topics.
const char* const kTopicNames[kGuideTopicCount] = {"MATCH ROOM", "DUNGEON", "CHARACTER", "CARDS", "SHOP",
                                                   "ITEMS",      "TRADE",   "GUILD",     "SKILLS"};

SpriteImage Box(int w, int h, uint16_t fill, const std::string& label) { return LabelledBox(w, h, fill, label); }

// A comic's hero in the fighter's own colour, as the creation and the field show it.
uint16_t HeroColour(const std::string& comic) {
    // The position in this list is the fighter type handed to TypeColour565, so the order matters.
    // The spelling must match the comic's name exactly.
    static const char* const kFighters[] = {"Cro", "Marshall", "Caribbean", "KangHyuk", "Chris", "Hikaru", "Goliat", "Ryol"};
    for (int type = 0; type < 8; ++type)
        if (comic == kFighters[type]) return fighter_plan::TypeColour565(type);
    // A name that matches no fighter gets a light grey instead of failing.
    return Rgb(200, 200, 200);
}

// The choice screen and the viewer's panel and buttons.
std::vector<SpriteImage> MovieHouseSheet() {
    // Buttons that have only two frames of their own have their resting face painted into the
    // background, while those with three bring it along. Sizes and places must therefore agree
    // between the background and the frames.
    std::vector<SpriteImage> f;
    Canvas back(800, 600, kNight);
    back.OutlinedText(20, 24, "MOVIE HOUSE", kGold, 4);
    for (int i = 0; i < kComicTileCount; ++i) {
        const ComicTile& t = kComicTiles[i];
        // The fill stops 4 pixels inside the tile on each side, which leaves room for the 4 pixel
        // border of the tile's hover frame.
        back.FillRect(t.left + 4, t.top + 4, t.right - t.left - 8, t.bottom - t.top - 8, Shade(HeroColour(t.name), 60));
        back.FillEllipse((t.left + t.right) / 2, t.top + 60, 28, 34, HeroColour(t.name));
        back.OutlinedText(t.left + 10, t.bottom - 30, t.name, kInk, 2);
    }
    // LEAVE at rest, 132 by 51 like frames 1 (lighter) and 2 (darker), so that either covers it
    // fully.
    back.FillRect(641, 511, 132, 51, Rgb(70, 50, 90));
    back.OutlinedText(668, 530, "LEAVE", kInk, 2);
    PlaceFrame(f, 0, back.Image());
    PlaceFrame(f, 1, Box(132, 51, Rgb(120, 90, 160), "LEAVE"));
    PlaceFrame(f, 2, Box(132, 51, Rgb(50, 30, 70), "LEAVE"));
    // The frame number comes from the tile table, not from the loop, and the picture has the
    // tile's full size with just its border painted.
    for (int i = 0; i < kComicTileCount; ++i) {
        const ComicTile& t = kComicTiles[i];
        Canvas hover(t.right - t.left, t.bottom - t.top);
        hover.Outline(0, 0, hover.Width(), hover.Height(), kGold, 4);
        PlaceFrame(f, t.hoverFrame, hover.Image());
    }
    Canvas panel(148, 40, Rgb(10, 10, 20));
    panel.Outline(0, 0, 148, 40, kGold);
    PlaceFrame(f, 13, panel.Image());
    const char* labels[] = {"<", ">", "CLOSE"};
    const int widths[] = {26, 26, 48}, heights[] = {26, 26, 12};
    // Three frames per button in the order plain, lighter, darker: "<" takes 14 to 16, ">" 17 to
    // 19 and CLOSE 20 to 22.
    for (int b = 0; b < 3; ++b) {
        PlaceFrame(f, 14 + 3 * b, Box(widths[b], heights[b], Rgb(60, 80, 130), labels[b]));
        PlaceFrame(f, 15 + 3 * b, Box(widths[b], heights[b], Rgb(90, 120, 190), labels[b]));
        PlaceFrame(f, 16 + 3 * b, Box(widths[b], heights[b], Rgb(30, 40, 70), labels[b]));
    }
    return f;
}

// One page of a comic: a sky, a ground, the hero and a speech balloon.
plat::JpegPicture ComicPage(int comic, const std::string& name, int page) {
    // The sky changes with each page while the ground below keeps the comic's colour. Since the
    // two numbers are added, page 1 of comic 0 has the same sky as the cover of comic 1.
    Canvas c(800, 600, Shade(ColourFor(comic + page), 50));
    c.FillRect(0, 420, 800, 180, Shade(ColourFor(comic), 35));
    // The hero moves 47 pixels right per page and wraps within 120 to 679, so the body, 60 to
    // either side, stays on the page: page 11 puts it at 637, page 12 (564 % 560 = 4) at 124.
    c.FillEllipse(120 + (page * 47) % 560, 330, 60, 90, HeroColour(name));
    c.FillEllipse(120 + (page * 47) % 560, 220, 40, 40, Rgb(240, 210, 180));
    c.FillRect(360, 60, 400, 120, kInk);
    c.Outline(360, 60, 400, 120, Rgb(20, 20, 20), 3);
    c.Text(380, 90, name, Rgb(20, 20, 20), 3);
    c.Text(380, 130, page == 0 ? "COVER" : "PAGE " + std::to_string(page), Rgb(20, 20, 20), 3);
    plat::JpegPicture picture;
    picture.width = c.Width();
    picture.height = c.Height();
    // Three bytes per pixel, rows packed without padding: 800 * 600 * 3 = 1,440,000 bytes.
    picture.bgr.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint16_t p = c.Get(x, y);
            uint8_t* out = picture.bgr.data() + (static_cast<size_t>(y) * picture.width + x) * 3;
            // Unpacks 5-6-5 colour into blue, green, red order. The shifts leave the low bits
            // zero, so full white comes out as 248, 252, 248.
            out[0] = static_cast<uint8_t>((p & 0x1F) << 3);
            out[1] = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
            out[2] = static_cast<uint8_t>((p >> 11) << 3);
        }
    return picture;
}

// The name is a borrowed pointer, into the tile table or to a literal, and must outlive the list.
// The page count leaves out the cover, so 28 pages make 29 files, 0.cin to 28.cin.
struct Comic {
    const char* name;
    int pages;
};

// Gathers the comics into one list, whose positions also pick the page colours, then draws,
// encodes and writes one page at a time. The first failure ends it, and pages already written stay
// on disk.
bool WriteComicPages() {
    std::vector<Comic> comics;
    for (const ComicTile& t : kComicTiles) comics.push_back({t.name, t.pages});
    // the two fighters whose comics only open after their creation
    comics.push_back({"Goliat", 28});
    comics.push_back({"Ryol", 23});
    for (size_t i = 0; i < comics.size(); ++i) {
        // page 0 too: turning back from the first page shows it
        for (int page = 0; page <= comics[i].pages; ++page) {
            std::vector<uint8_t> jpeg;
            if (!plat::EncodeJpeg(ComicPage(static_cast<int>(i), comics[i].name, page), 85, jpeg)) return false;
            std::string path = "visual/" + std::string(comics[i].name) + "/" + std::to_string(page) + ".cin";
            if (!WriteGameFile(path, jpeg)) return false;
        }
    }
    return true;
}

// The arrows and EXIT are painted at rest into frame 0, and their frames 16 to 19, 38 and 39 hold
// just the lighter and darker faces in the same sizes. The list rows have no resting face in the
// book, so each brings three frames.
std::vector<SpriteImage> GuideBookSheet() {
    std::vector<SpriteImage> f;
    Canvas book(800, 600, Rgb(90, 60, 40));
    book.FillRect(10, 10, 255, 580, Rgb(225, 215, 190));
    book.FillRect(97, 538, 81, 26, Rgb(120, 80, 50));
    book.Text(112, 547, "EXIT", kInk);
    book.FillRect(25, 38, 51, 37, Rgb(120, 80, 50));
    book.Text(45, 52, "<", kInk);
    book.FillRect(196, 38, 51, 37, Rgb(120, 80, 50));
    book.Text(218, 52, ">", kInk);
    PlaceFrame(f, 0, book.Image());
    for (int t = 0; t < kGuideTopicCount; ++t) PlaceFrame(f, t + 1, Box(119, 37, Rgb(70, 90, 60), kTopicNames[t]));
    PlaceFrame(f, 16, Box(51, 37, Rgb(170, 120, 80), "<"));
    PlaceFrame(f, 17, Box(51, 37, Rgb(80, 50, 30), "<"));
    PlaceFrame(f, 18, Box(51, 37, Rgb(170, 120, 80), ">"));
    PlaceFrame(f, 19, Box(51, 37, Rgb(80, 50, 30), ">"));
    PlaceFrame(f, 38, Box(81, 26, Rgb(170, 120, 80), "EXIT"));
    PlaceFrame(f, 39, Box(81, 26, Rgb(80, 50, 30), "EXIT"));
    for (const GuideTopic& t : kGuideTopics)
        for (int p = 0; p < t.pages; ++p) {
            const std::string label = "PAGE " + std::to_string(p + 1);
            // A topic takes 3 * pages frames in a row from its firstListFrame: its third page (p =
            // 2) has firstListFrame + 6 to + 8. A higher page count in the table needs that many
            // more free frames before the next range.
            const int first = t.firstListFrame + 3 * p;
            PlaceFrame(f, first, Box(213, 30, Rgb(150, 130, 100), label));
            PlaceFrame(f, first + 1, Box(213, 30, Rgb(190, 170, 120), label));
            PlaceFrame(f, first + 2, Box(213, 30, Rgb(200, 120, 60), label));
        }
    return f;
}

// Frame p shows page p + 1, so the sheet has exactly as many frames as the topic has pages in
// kGuideTopics.
std::vector<SpriteImage> TopicPictures(int topic) {
    std::vector<SpriteImage> f;
    for (int p = 0; p < kGuideTopics[topic].pages; ++p) {
        Canvas c(529, 600, Rgb(240, 232, 210));
        c.OutlinedText(30, 30, kTopicNames[topic], Rgb(90, 60, 40), 4);
        c.Text(30, 90, "PAGE " + std::to_string(p + 1), Rgb(90, 60, 40), 3);
        // The factor 10 gives each page its own colour number for up to ten pages per topic; an
        // eleventh page of topic 0 would share number 10 with the first page of topic 1.
        c.FillRect(60, 160, 400, 260, Shade(ColourFor(topic * 10 + p), 80));
        c.FillEllipse(260, 290, 70, 90, ColourFor(topic));
        for (int l = 0; l < 5; ++l) c.FillRect(60, 450 + 24 * l, 380 - 40 * (l % 3), 8, Rgb(150, 140, 120));
        PlaceFrame(f, p, c.Image());
    }
    return f;
}

// The book and the topic pictures are written anew, but the menu goes into World.spr, which has to
// exist as a loose file by then.
bool WriteGuideBook() {
    if (!MergeIntoArchive("Data/Sprite0012.ark", {{"GuideBook.spr", BuildSpriteFile("GuideBook.spr", GuideBookSheet())}}))
        return false;
    for (int t = 0; t < kGuideTopicCount; ++t) {
        const char* file = kGuideTopics[t].pictureFile;
        if (!WriteGameFile(std::string("visual/Guide/") + file, BuildSpriteFile(file, TopicPictures(t)))) return false;
    }
    // the topic menu in the world sheet
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    // All frames of the sheet are loaded because the whole file is rebuilt below; those outside
    // 124 to 142 go back as they were read.
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    Canvas menu(540, 405, Rgb(70, 50, 35));
    menu.Outline(0, 0, 540, 405, kGold, 4);
    menu.OutlinedText(150, 40, "GUIDE BOOK", kGold, 4);
    menu.Text(40, 120, "CHOOSE A TOPIC", kInk, 2);
    for (int k = 0; k < kGuideMenuCells; ++k) {
        // Cell places are screen coordinates, and the menu's top-left corner lies at (130, 97),
        // which centres 540 by 405 on an 800 by 600 screen. CLOSE is shifted likewise: (573, 464)
        // becomes (443, 367).
        const int x = GuideCellX(k) - 130, y = GuideCellY(k) - 97;
        // Cells beyond the last topic are drawn duller and without a label, and the same test
        // keeps the index inside kTopicNames.
        menu.FillRect(x, y, 92, 30, k < kGuideTopicCount ? Rgb(120, 90, 60) : Rgb(90, 80, 70));
        if (k < kGuideTopicCount) menu.Text(x + 6, y + 12, kTopicNames[k], kInk);
    }
    menu.FillRect(573 - 130, 464 - 97, 81, 26, Rgb(120, 60, 50));
    menu.Text(573 - 130 + 20, 464 - 97 + 10, "CLOSE", kInk);
    PlaceFrame(f, 124, menu.Image());
    // Two faces per topic, lighter then darker, the size of a menu cell; the last topic, k = 8,
    // ends at frame 142.
    for (int k = 0; k < kGuideTopicCount; ++k) {
        PlaceFrame(f, 125 + 2 * k, Box(92, 30, Rgb(190, 150, 90), kTopicNames[k]));
        PlaceFrame(f, 126 + 2 * k, Box(92, 30, Rgb(90, 60, 30), kTopicNames[k]));
    }
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

// The parts run from left to right and stop at the first that fails, leaving the output of the
// earlier ones in place.
bool WriteComicsAndGuide(const SampleContext&) {
    return MergeIntoArchive("Data/BackArgSpr0002.ark",
                            {{"MovieHouse.spr", BuildSpriteFile("MovieHouse.spr", MovieHouseSheet())}}) &&
           WriteComicPages() && WriteGuideBook();
}

// after the interface sheets and the other World.spr frames
SampleStep step("movie house and guide book", 80, &WriteComicsAndGuide);

}  // namespace
