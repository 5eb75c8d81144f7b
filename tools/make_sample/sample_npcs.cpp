// The town NPCs: the two tip sheets "NpcTipA.spr" and "NpcTipB.spr" (the
// same pictures in both: each NPC's three standing poses and three special
// poses, its hover frame sized like its picture, and the floating sign of
// the magic shop, frame 55), the name plates "NpcName.spr", and each NPC
// type's animation file (plain files in "Data", read when the archives lack
// them): animation 0 the standing loop, animation 1 the special. Also the
// NPC panel's pieces in "World.spr": its top (49), one bar per row (50) and
// its bottom (51).
#include <iterator>
#include <string>
#include <vector>

#include "FaceLetters.h"
#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kSlots = 21;
// An NPC's name plate stands 67 pixels over its hover frame: at this height
// the plate of an NPC on the player's floor sits below the server caption
// (y 170) and the mini-map over it, wherever it stands across the screen.
constexpr int kWidth = 56, kHeight = 80;
// type t: frames 240 + 6 t .. 240 + 6 t + 5
constexpr int kFirstPicture = 240;
constexpr int kSignFrame = 55;

struct NpcLook {
    int type;
    uint16_t robe;
    uint16_t hat;
};

const NpcLook kLooks[] = {
    {0, Rgb(120, 60, 160), Rgb(240, 220, 80)},
    {1, Rgb(230, 120, 40), Rgb(90, 60, 30)},
    {2, Rgb(120, 120, 140), Rgb(60, 60, 80)},
    {3, Rgb(200, 60, 120), Rgb(250, 250, 250)},
    {4, Rgb(200, 170, 40), Rgb(150, 30, 30)},
    {5, Rgb(40, 110, 60), Rgb(230, 200, 60)},
    {6, Rgb(80, 120, 230), Rgb(250, 130, 200)},
    {7, Rgb(160, 40, 200), Rgb(40, 40, 60)},
    {8, Rgb(60, 140, 200), Rgb(200, 180, 120)},
    {9, Rgb(240, 200, 60), Rgb(60, 160, 60)},
    {10, Rgb(90, 90, 90), Rgb(230, 80, 40)},
    {11, Rgb(235, 235, 235), Rgb(80, 160, 200)},
    {12, Rgb(110, 40, 170), Rgb(40, 30, 60)},
    {13, Rgb(200, 100, 30), Rgb(60, 40, 20)},
    {14, Rgb(120, 80, 40), Rgb(200, 200, 200)},
    {15, Rgb(140, 100, 60), Rgb(200, 200, 200)},
    {16, Rgb(60, 100, 220), Rgb(240, 120, 180)},
    {17, Rgb(60, 180, 220), Rgb(250, 250, 250)},
    {18, Rgb(230, 190, 30), Rgb(140, 40, 40)},
};

SpriteImage Picture(const NpcLook& look, int pose, bool special) {
    SpriteImage body = paint::FigureFrame(kWidth, kHeight, look.robe, pose);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) c.Put(x, y, body.pixels[size_t(y) * kWidth + x]);
    // a hat, and in the special a sparkle over it
    c.FillRect(kWidth / 2 - 9, 0, 18, 4, look.hat);
    c.FillRect(kWidth / 2 - 6, 0, 12, 2, paint::Shade(look.hat, 70));
    // what each trade holds; Ace, who wears no name plate, his name on his chest
    const int hand = kHeight / 3 + 6;
    switch (look.type) {
    case 12:  // the card masters: a fan of cards
        for (int i = 0; i < 3; ++i) c.FillRect(kWidth - 14 + i * 3, hand - 6 + i, 6, 9, Rgb(250, 250, 250));
        c.Outline(kWidth - 8, hand - 4, 6, 9, Rgb(200, 40, 40));
        break;
    case 13:  // the item sellers: a full bag
        c.FillEllipse(kWidth - 9, hand + 4, 7, 8, Rgb(180, 140, 80));
        c.FillRect(kWidth - 11, hand - 5, 4, 3, Rgb(120, 90, 50));
        break;
    case 14:  // Pago: an apron and a hammer
        c.FillRect(kWidth / 2 - 7, kHeight / 3, 14, 22, Rgb(90, 60, 40));
        c.Line(kWidth - 12, hand - 10, kWidth - 6, hand + 6, Rgb(120, 80, 40), 2);
        c.FillRect(kWidth - 16, hand - 14, 12, 6, Rgb(90, 90, 100));
        break;
    case 15:  // the helper: tongs
        c.Line(kWidth - 14, hand, kWidth - 4, hand + 14, Rgb(80, 80, 90), 2);
        break;
    case 16:  // the magic sellers: a wand with a star
        c.Line(kWidth - 10, hand + 6, kWidth - 4, hand - 10, Rgb(120, 80, 40), 2);
        c.FillEllipse(kWidth - 4, hand - 12, 3, 3, Rgb(255, 240, 90));
        break;
    case 17:  // Ace: goggles and a sky cape
        c.FillRect(kWidth / 2 - 7, 8, 14, 3, Rgb(40, 40, 40));
        c.Line(kWidth / 2 - 4, kHeight / 4, 4, kHeight / 2 + 10, Rgb(240, 240, 255), 3);
        {
            // Ace always faces left, drawn mirrored: his name is painted mirrored to read right
            const int w = Canvas::TextWidth("ACE") + 2;
            Canvas name(w, 9);
            name.OutlinedText(1, 1, "ACE", Rgb(255, 230, 90));
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < w; ++x) c.Put(kWidth / 2 + w / 2 - 1 - x, kHeight / 3 + 4 + y, name.Get(x, y));
        }
        break;
    default:
        break;
    }
    if (special) {
        const int r = 3 + pose * 2;
        c.Line(6, 10 - r / 2, 6, 10 + r / 2, Rgb(255, 250, 120), 2);
        c.Line(6 - r / 2, 10, 6 + r / 2, 10, Rgb(255, 250, 120), 2);
        c.Line(kWidth - 7, 14 - r / 2, kWidth - 7, 14 + r / 2, Rgb(255, 250, 120), 2);
        c.Line(kWidth - 7 - r / 2, 14, kWidth - 7 + r / 2, 14, Rgb(255, 250, 120), 2);
    }
    return c.Image();
}

std::vector<SpriteImage> TipSheet() {
    std::vector<SpriteImage> sheet;
    // the hover frames: see-through boxes of the pictures' size
    for (int frame = 0; frame < 80; ++frame) PlaceFrame(sheet, frame, Canvas(kWidth, kHeight).Image());
    Canvas sign(170, 64, Rgb(250, 240, 210));
    sign.Outline(0, 0, 170, 64, Rgb(200, 90, 160), 3);
    sign.OutlinedText(12, 14, "MAGIC SHOP", Rgb(200, 60, 160), 2);
    sign.OutlinedText(34, 40, "SCROLLS  CARDS", Rgb(80, 80, 160), 1);
    PlaceFrame(sheet, kSignFrame, sign.Image());
    for (const NpcLook& look : kLooks)
        for (int i = 0; i < 6; ++i)
            PlaceFrame(sheet, kFirstPicture + 6 * look.type + i, Picture(look, i % 3, i >= 3));
    return sheet;
}

// Frame = the name-plate frame of a type (zone variants 11..16 included),
// each the name the mini-map gives the NPC. The game hangs a plate 67 pixels
// over the hover frame's top (Raon's, frame 6, 47): the plate's box lies at
// the bottom of a see-through frame, a few pixels over the head.
std::vector<SpriteImage> NameSheet() {
    const char* plates[] = {"바바도르", "토라", "세이드박사", "마이다스", "라라", "앙그래", "라온",
                            "미유", "강태공", "철이", "은행", "나쿠치", "군노", "퓨퓨",
                            "햇찌", "라린", "마린", "파고", "카밀라"};
    constexpr int kPlateWidth = 142, kBoxHeight = 20, kGap = 6, kHatRow = 75;  // the feet row's distance to the hat
    const FaceLetters letters;
    std::vector<SpriteImage> sheet;
    for (size_t frame = 0; frame < std::size(plates); ++frame) {
        const int over = frame == 6 ? 47 : 67;
        const int height = kHeight + over - kHatRow - kGap;
        Canvas c(kPlateWidth, height);
        const int top = height - kBoxHeight;
        c.FillRect(0, top, kPlateWidth, kBoxHeight, Rgb(40, 50, 90));
        c.Outline(0, top, kPlateWidth, kBoxHeight, Rgb(230, 190, 70), 1);
        const int w = letters.Width(plates[frame], false);
        letters.Draw(c, (kPlateWidth - w) / 2, top + 2, plates[frame], Rgb(255, 255, 255), false, Rgb(10, 10, 20));
        sheet.push_back(c.Image());
    }
    return sheet;
}

// The lowest row the standing picture paints: the NPC's feet. The animation
// hangs the picture by it, so the feet touch the floor under the NPC's point
// rather than the empty rows under the figure.
int FeetRow(int type) {
    for (const NpcLook& look : kLooks) {
        if (look.type != type) continue;
        const SpriteImage p = Picture(look, 0, false);
        for (int y = p.height - 1; y >= 0; --y)
            for (int x = 0; x < p.width; ++x)
                if (p.pixels[size_t(y) * size_t(p.width) + size_t(x)] != paint::kClear) return y;
    }
    return kHeight - 1;
}

AniRecord Run(int first, int delay, int feet) {
    AniRecord r;
    r.lastFrame = 2;
    for (int i = 0; i < 3; ++i) {
        AniSlot s;
        s.spriteFrame = first + i;
        s.xOffsetRight = s.xOffsetLeft = kWidth / 2;
        s.yOffset = feet;
        s.delay = delay;
        r.slots.push_back(s);
    }
    return r;
}

bool WriteNpcAnimation(const std::string& name, int type) {
    const int first = kFirstPicture + 6 * type;
    const int feet = FeetRow(type);
    return WriteGameFile("Data/" + name, BuildAniFile(name, kSlots, {Run(first, 12, feet), Run(first + 3, 5, feet)}));
}

bool WritePanelArt() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    const uint16_t body = Rgb(30, 38, 64), edge = Rgb(230, 190, 70);
    for (int frame : {49, 50, 51}) {
        Canvas c(125, 20, body);
        c.FillRect(0, 0, 2, 20, edge);
        c.FillRect(123, 0, 2, 20, edge);
        if (frame == 49) c.FillRect(0, 0, 125, 3, edge);
        if (frame == 51) c.FillRect(0, 17, 125, 3, edge);
        PlaceFrame(f, frame, c.Image());
    }
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

bool WriteNpcs(const SampleContext&) {
    if (!WritePanelArt()) return false;
    const std::vector<SpriteImage> tips = TipSheet();
    if (!WriteGameFile("Data/NpcTipA.spr", BuildSpriteFile("NpcTipA.spr", tips))) return false;
    if (!WriteGameFile("Data/NpcTipB.spr", BuildSpriteFile("NpcTipB.spr", tips))) return false;
    if (!WriteGameFile("Data/NpcName.spr", BuildSpriteFile("NpcName.spr", NameSheet()))) return false;
    const struct {
        const char* file;
        int type;
    } files[] = {
        {"NPC0.ani", 0},  {"NPC1.ani", 1},  {"NPC2.ani", 2},   {"NPC3.ani", 3},  {"NPC4.ani", 4},
        {"NPC12.ani", 5}, {"NPC10.ani", 6}, {"NPC6.ani", 7},   {"NPC11.ani", 8}, {"NPC7.ani", 9},
        {"NPC8.ani", 10}, {"NPC9.ani", 11}, {"NPC_DarkWoodMiyu.ani", 12}, {"NPC_VolcanoMiyu.ani", 12},
        {"NPC_DarkWoodTora.ani", 13}, {"NPC_VolcanoTora.ani", 13}, {"NPC_DarkWoodPago_1.ani", 14},
        {"NPC_DarkWoodPago_2.ani", 15}, {"NPC_DarkWoodRara.ani", 16}, {"NPC_DarkWoodSkyMaster.ani", 17},
        {"NPC_Zuruvu.ani", 18},
    };
    for (const auto& f : files)
        if (!WriteNpcAnimation(f.file, f.type)) return false;
    return true;
}

SampleStep step("town NPCs", 62, &WriteNpcs);

}  // namespace
