// The arcade's ways in and out: the world-map sheet "WorldMap.spr" (in
// "Data/Sprite0016.ark", the shared one, and "Data/Sprite0004.ark"), its
// animations "WorldMap.ani" (in "Data/Ani0001.ark"), the dungeon loading
// pictures "DungeonLoading.spr" (in "Data/Sprite0015.ark", frames 0..4), and
// the menu art the options, system and Yes/No menus draw: the options panel
// and check mark (Interface.spr frames 0 and 1), the system menu's panel and
// row highlights (World.spr frames 4..7) and its close button (Button.spr
// frames 48..50), and the practice screen's grid panel (Practice.spr frame 0,
// in "Data/Sprite0004.ark"). Runs after the steps that first write those sheets.
#include <array>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kEdge = Rgb(250, 200, 60);

SpriteImage Dot(int size, uint16_t colour) {
    Canvas c(size, size);
    c.FillEllipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, colour);
    return c.Image();
}

struct Town {
    int x, y;
    const char* name;
};

// A spot's name stands under its ring: the game writes its own hover label
// above and right of the spot, and the overview's highlight over it.
void SpotRing(Canvas& c, int x, int y, const char* name) {
    c.FillEllipse(x, y, 9, 9, Rgb(90, 60, 30));
    c.Outline(x - 10, y - 10, 20, 20, kEdge, 1);
    c.OutlinedText(x - Canvas::TextWidth(name) / 2, y + 13, name, kEdge);
}

// A full-screen map: a sea, a land mass, the spots as named rings and the
// villages as little houses with their names.
SpriteImage MapPicture(const std::string& title, uint16_t land, const std::vector<Town>& spots,
                       const std::vector<Town>& towns = {}) {
    Canvas c(800, 600, Rgb(30, 60, 110));
    c.FillEllipse(400, 310, 360, 250, land);
    for (const Town& s : spots) SpotRing(c, s.x, s.y, s.name);
    // the names above the roofs: the player's marker and the game's hover
    // labels stand on and beside the houses
    for (const Town& t : towns) {
        c.FillRect(t.x - 7, t.y - 3, 14, 10, Rgb(240, 230, 200));
        for (int i = 0; i < 7; ++i) c.FillRect(t.x - 9 + i, t.y - 4 - i, 18 - 2 * i, 1, Rgb(200, 60, 50));
        c.FillRect(t.x - 2, t.y + 2, 4, 5, Rgb(110, 70, 40));
        c.OutlinedText(t.x - Canvas::TextWidth(t.name) / 2, t.y - 24, t.name, kInk);
    }
    c.OutlinedText(20, 560, title, kInk, 3);
    return c.Image();
}

// The way to the Dark Wood on the oriental map: a wood round the spot whose
// click opens its map, the way in as a ring at its top; the game's hover label
// lies across the trees.
SpriteImage WithForest(const SpriteImage& map, int x, int y) {
    Canvas c(map.width, map.height);
    c.Paste(map, 0, 0);
    for (int i = 0; i < 9; ++i) c.FillEllipse(x - 32 + (i % 3) * 32, y - 22 + (i / 3) * 18, 15, 12, Rgb(30, 70, 40));
    SpotRing(c, x, y - 26, "DARKWOOD");
    return c.Image();
}

std::vector<SpriteImage> WorldMapSheet() {
    std::vector<SpriteImage> f(37);
    for (int i = 0; i < 37; ++i) f[i] = paint::NumberedFrame(24, 24, i, paint::ColourFor(i));
    f[0] = Dot(18, Rgb(250, 60, 60));  // the marker
    f[1] = Dot(22, Rgb(250, 120, 60));
    for (int i = 2; i < 6; ++i) f[i] = LabelledBox(120, 70, paint::Shade(Rgb(240, 220, 80), 60 + 15 * i), "HERE");
    f[6] = MapPicture("WORLD", Rgb(70, 120, 60),
                      {{183, 145, "TANTALOOSE"}, {247, 282, "ORIENTAL"}, {224, 451, "DARKWOOD"},
                       {511, 478, "VOLCANO"}, {589, 309, "SILVER"}},
                      {{360, 458, "IRASIA"}, {614, 412, "CLIFF"}});
    f[7] = MapPicture("DARKWOOD", Rgb(40, 80, 50),
                      {{714, 527, "VOLCANO"}, {177, 235, "SIROOKIA"}, {662, 111, "CRYSTAL PRISON"}},
                      {{103, 129, "ORIENTAL"}, {606, 478, "IRASIA"}});
    f[8] = MapPicture("VOLCANO", Rgb(120, 60, 40), {{73, 524, "DARKWOOD"}, {714, 95, "SILVER"}},
                      {{155, 483, "IRASIA"}, {644, 141, "CLIFF"}});
    f[9] = MapPicture("SILVER", Rgb(150, 150, 160), {{670, 520, "VOLCANO"}, {128, 139, "NUBIK"}},
                      {{724, 443, "CLIFF"}});
    f[33] = MapPicture("ORIENTAL", Rgb(90, 130, 70), {{277, 162, "FIELD"}, {251, 303, "HILLS"}, {107, 90, "TANTALOOSE"}},
                       {{502, 252, "VILLAGE"}});
    f[33] = WithForest(f[33], 592, 517);
    f[34] = LabelledBox(370, 280, Rgb(110, 150, 90), "VILLAGE", 2);
    f[35] = LabelledBox(256, 140, Rgb(110, 150, 90), "FIELD", 2);
    f[36] = LabelledBox(240, 190, Rgb(110, 150, 90), "HILLS", 2);
    const char* buttons[] = {"+", "-", "R"};
    const int widths[] = {17, 17, 39};
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 3; ++s)
            f[16 + 3 * b + s] = LabelledBox(widths[b], 16, paint::Shade(Rgb(60, 90, 150), 80 + 30 * s), buttons[b]);
    f[25] = Dot(5, Rgb(80, 200, 250));
    f[30] = Dot(5, Rgb(250, 60, 60));
    f[31] = Dot(5, Rgb(250, 200, 60));
    f[32] = Dot(5, Rgb(80, 250, 80));
    return f;
}

AniRecord Frames(std::vector<int> frames, int x, int y) {
    AniRecord r;
    r.lastFrame = static_cast<int>(frames.size()) - 1;
    for (int frame : frames) {
        AniSlot s;
        s.spriteFrame = frame;
        s.xOffsetRight = s.xOffsetLeft = x;
        s.yOffset = y;
        s.delay = 4;
        r.slots.push_back(s);
    }
    return r;
}

// 0 the marker, 1..5 the highlights of regions 1, 0, 2, 4 and 6, centred
// (the offsets are taken from the point drawn at).
std::vector<uint8_t> WorldMapAnimations() {
    return BuildAniFile("WorldMap.ani", 21,
                        {Frames({0, 1}, 9, 9), Frames({2, 3, 4, 5, 4, 3}, 60, 35), Frames({2, 3}, 60, 35),
                         Frames({2, 3, 4, 5, 4, 3}, 60, 35), Frames({2, 3, 4, 5, 4, 3}, 60, 35),
                         Frames({2, 3, 4, 5, 4, 3, 2, 3}, 60, 35)});
}

std::vector<SpriteImage> LoadingPictures() {
    const char* names[] = {"DARKWOOD", "VOLCANO", "SILVER", "CRYSTAL PRISON", "DUNGEON"};
    std::vector<SpriteImage> f;
    for (int i = 0; i < 5; ++i) {
        Canvas c(800, 600, paint::Shade(Rgb(30, 30, 50), 100 + 20 * i));
        for (int y = 0; y < 600; y += 6) c.FillRect(0, y, 800, 2, paint::Shade(paint::ColourFor(i), 40));
        c.OutlinedText(60, 250, names[i], kInk, 5);
        c.OutlinedText(60, 520, "LOADING...", kEdge, 3);
        f.push_back(c.Image());
    }
    return f;
}

// Replaces or adds members of an archive, keeping the rest; with an edit,
// a sheet member already there is read back and edited instead.
bool UpdateArchive(const char* path, std::vector<ArkMember> members,
                   bool (*edit)(const std::string&, std::vector<SpriteImage>&) = nullptr) {
    return MergeIntoArchive(path, std::move(members), MergeOrder::AddedLast, [edit](ArkMember& m) {
        if (!edit || m.name.size() <= 4 || m.name.compare(m.name.size() - 4, 4, ".spr") != 0) return;
        std::vector<SpriteImage> frames = FramesOf(m.name, m.data);
        if (!frames.empty() && edit(m.name, frames)) m.data = BuildSpriteFile(m.name, frames);
    });
}

bool EditMenuArt(const std::string& name, std::vector<SpriteImage>& f) {
    if (name == "Interface.spr") {
        Canvas panel(600, 440, Rgb(36, 44, 70));
        panel.Outline(0, 0, 600, 440, kEdge, 3);
        panel.OutlinedText(20, 14, "OPTIONS", kInk, 2);
        // rows 9 and 12 are kept in the options file and do nothing else: they say so
        const char* rows[] = {"MUSIC", "SOUND", "ZONE INVITES", "REFUSE ROOMS", "REFUSE WHISPERS", "REFUSE PARTY",
                              "REFUSE TRADE", "MINIMAP", "(NOT IN USE)", "EFFECTS", "KEY SCHEME", "(NOT IN USE)"};
        panel.OutlinedText(88, 40, "CHAT MACROS", kInk, 1);
        for (int r = 0; r < 12; ++r) {
            const int y = r == 0 ? 55 : 81 + 26 * (r - 1) + 4;
            panel.OutlinedText(300, y, rows[r], kInk, 1);
            // each box says what it sets
            if (r == 0) {
                const char* music[] = {"1", "2", "3", "OFF"};
                for (int k = 0; k < 4; ++k) {
                    const int x = std::array<int, 4>{422, 463, 504, 552}[k];
                    panel.Outline(x, 55, 20, 20, kInk, 1);
                    panel.OutlinedText(x + 23, 60, music[k], kInk, 1);
                }
            } else {
                panel.Outline(428, y - 4, 20, 20, kInk, 1);
                panel.OutlinedText(451, y + 1, "ON", kInk, 1);
                if (r < 10) {
                    panel.Outline(497, y - 4, 20, 20, kInk, 1);
                    panel.OutlinedText(520, y + 1, "OFF", kInk, 1);
                }
            }
        }
        for (int k = 0; k < 10; ++k) panel.Outline(88, 61 + 30 * k, 188, 23, Rgb(120, 120, 160), 1);
        PlaceFrame(f, 0, panel.Image());
        // the mark stands 6 pixels above its box
        Canvas check(20, 26);
        check.Line(3, 15, 8, 22, Rgb(80, 220, 80), 3);
        check.Line(8, 22, 17, 8, Rgb(80, 220, 80), 3);
        PlaceFrame(f, 1, check.Image());
    } else if (name == "Practice.spr") {
        // the partner grid's panel holds all three rows of cells
        Canvas grid(400, 285, Rgb(36, 44, 70));
        grid.Outline(0, 0, 400, 285, kEdge, 2);
        grid.OutlinedText(110, 20, "CHOOSE A PARTNER", kInk, 2);
        PlaceFrame(f, 0, grid.Image());
    } else if (name == "Button.spr") {
        PlaceFrame(f, 48, LabelledBox(80, 28, Rgb(60, 80, 130), "CLOSE"));
        PlaceFrame(f, 49, LabelledBox(80, 28, Rgb(90, 120, 190), "CLOSE"));
        PlaceFrame(f, 50, LabelledBox(80, 28, Rgb(30, 40, 70), "CLOSE"));
    } else {
        return false;
    }
    return true;
}

bool WriteWorldSheetArt() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    Canvas panel(306, 240, Rgb(36, 44, 70));
    panel.Outline(0, 0, 306, 240, kEdge, 3);
    panel.OutlinedText(20, 16, "SYSTEM", kInk, 2);
    const char* rows[] = {"OPTIONS", "CHANGE CHANNEL", "EXIT GAME"};
    for (int r = 0; r < 3; ++r) panel.OutlinedText(50, 60 + 38 * r, rows[r], kInk, 2);
    PlaceFrame(f, 4, panel.Image());
    for (int r = 0; r < 3; ++r) PlaceFrame(f, 5 + r, LabelledBox(245, 27, Rgb(90, 120, 190), rows[r], 2));
    // the user panel of the invitation picker (its frame at 247, 84): the tabs
    // (place users, friends, the announced users), the header over the list,
    // the friends' two halves (friends, the second name list) and the hover
    // over each half
    Canvas users(306, 460, Rgb(36, 44, 70));
    users.Outline(0, 0, 306, 460, kEdge, 3);
    users.OutlinedText(40, 392, "DOUBLE-CLICK A PLAYER TO INVITE", kInk);
    for (int row = 0; row < 10; ++row) users.Outline(31, 115 + 23 * row, 246, 23, Rgb(70, 80, 110), 1);
    // the tabs not chosen show on the panel, the chosen one over it
    const char* tabs[] = {"PLACE", "FRIENDS", "WAITING"};
    for (int t = 0; t < 3; ++t) {
        users.Outline(37 + 79 * t, 20, 76, 33, Rgb(70, 80, 110), 1);
        users.OutlinedText(45 + 79 * t, 32, tabs[t], Rgb(150, 150, 170));
        PlaceFrame(f, t, LabelledBox(76, 33, Rgb(90, 120, 190), tabs[t]));
    }
    PlaceFrame(f, 13, users.Image());
    PlaceFrame(f, 18, LabelledBox(246, 24, Rgb(50, 60, 95), "NAME     LEVEL     PLACE"));
    Canvas halves(246, 24, Rgb(50, 60, 95));
    halves.Outline(0, 0, 246, 24, kEdge, 1);
    halves.OutlinedText(30, 8, "FRIENDS", kInk);
    halves.OutlinedText(160, 8, "NAMES", kInk);
    PlaceFrame(f, 15, halves.Image());
    PlaceFrame(f, 14, LabelledBox(120, 24, Rgb(90, 120, 190), "FRIENDS"));
    PlaceFrame(f, 16, LabelledBox(120, 24, Rgb(90, 120, 190), "NAMES"));
    PlaceFrame(f, 17, LabelledBox(120, 24, Rgb(60, 80, 130), "NAMES"));
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

bool WriteArcadeWays(const SampleContext&) {
    const std::vector<uint8_t> map = BuildSpriteFile("WorldMap.spr", WorldMapSheet());
    if (!UpdateArchive("Data/Sprite0016.ark", {{"WorldMap.spr", map}})) return false;
    if (!UpdateArchive("Data/Sprite0004.ark", {{"WorldMap.spr", map}}, &EditMenuArt)) return false;
    if (!UpdateArchive("Data/Ani0001.ark", {{"WorldMap.ani", WorldMapAnimations()}})) return false;
    if (!UpdateArchive("Data/Sprite0015.ark",
                       {{"DungeonLoading.spr", BuildSpriteFile("DungeonLoading.spr", LoadingPictures())}}))
        return false;
    if (!UpdateArchive("Data/Sprite0005.ark", {}, &EditMenuArt)) return false;
    if (!UpdateArchive("Data/Sprite0006.ark", {}, &EditMenuArt)) return false;
    return WriteWorldSheetArt();
}

SampleStep step("arcade ways: world map, dungeon loading, menus", 70, &WriteArcadeWays);

}  // namespace
