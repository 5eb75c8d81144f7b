// The mixing window's sheet "CardMix.spr" in "Data/Sprite0004.ark": the
// backgrounds of the nine screens with their input boxes outlined (card
// screens 0, 1, 2, 35; item mix 38; enchant 41; unbind 52; exchanges 55, 56),
// the overlays of zones 527 and 528 (44..51), the result animation (7..28, a
// ring that grows), and the action buttons' normal, hover and pressed frames
// (the card mix's on "Button.spr", 24..26).
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "items/MixState.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kPanel = Rgb(52, 40, 70), kPanelDark = Rgb(30, 24, 44), kGold = Rgb(230, 190, 90),
               kInk = Rgb(240, 240, 240), kBox = Rgb(70, 58, 96);

struct Box {
    int left, top, right, bottom;
    const char* label;
};

struct Screen {
    int frame;
    const char* title;
    std::vector<Box> boxes;
    Box button;
};

void DrawBox(Canvas& c, const Box& b) {
    const int w = b.right - b.left, h = b.bottom - b.top;
    c.FillRect(b.left, b.top, w, h, kBox);
    c.Outline(b.left, b.top, w, h, kGold, 2);
    c.OutlinedText(b.left + 4, b.bottom - 11, b.label, kInk);
}

SpriteImage Background(const Screen& s) {
    Canvas c(800, 600, kPanelDark);
    c.FillRect(0, 0, 500, 600, kPanel);
    c.Outline(4, 4, 492, 592, kGold, 2);
    c.OutlinedText(16, 14, s.title, kGold, 3);
    c.OutlinedText(317, 24, "SHOP", kInk);
    for (const Box& b : s.boxes) DrawBox(c, b);
    DrawBox(c, s.button);
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

SpriteImage Ring(int n) {
    const int size = 200;
    Canvas c(size, size);
    const int r = 10 + n * 4;
    c.FillEllipse(size / 2, size / 2, r, r, Rgb(255 - n * 6, 200, 60 + n * 6));
    if (r > 8) c.FillEllipse(size / 2, size / 2, r - 6, r - 6, Rgb(40, 30, 10));
    return c.Image();
}

std::vector<SpriteImage> MixingSheet() {
    const std::vector<Screen> screens = {
        {0, "CARD MIX",
         {{197, 102, 305, 243, "CARD"}, {49, 262, 157, 403, "CARD"}, {344, 262, 452, 403, "CARD"},
          {208, 402, 322, 549, "SUPPORT"}, {197, 262, 305, 403, "RESULT"}},
         {213, 566, 294, 592, "MIX"}},
        {1, "JOB CHANGE",
         {{197, 123, 305, 264, "CARD"}, {49, 283, 157, 424, "CARD"}, {344, 283, 452, 424, "CARD"},
          {197, 283, 305, 424, "RESULT"}},
         {213, 534, 294, 560, "CHANGE"}},
        {2, "CONVERSION",
         {{49, 233, 157, 374, "CARD"}, {230, 285, 271, 326, "STONE"}, {344, 233, 452, 374, "RESULT"}},
         {213, 534, 294, 560, "CONVERT"}},
        {35, "NEW SKILL",
         {{46, 242, 160, 389, "CARD"}, {224, 293, 276, 345, "ITEM"}, {341, 242, 455, 389, "RESULT"}},
         {210, 535, 291, 561, "ADD"}},
        {38, "ITEM MIX",
         {{87, 265, 127, 305, "1"}, {227, 152, 267, 192, "2"}, {366, 265, 406, 305, "3"}, {141, 421, 181, 461, "ST"},
          {319, 421, 359, 461, "100"}, {227, 299, 267, 339, "NEW"}},
         {208, 534, 289, 560, "MIX"}},
        {41, "ENCHANT",
         {{47, 116, 160, 262, "CARD"}, {225, 173, 276, 224, "BEAD"}, {342, 116, 454, 261, "RESULT"},
          {72, 380, 123, 431, "ITEM"}, {225, 380, 276, 431, "POWDER"}, {381, 386, 421, 426, "NEW"}},
         {191, 535, 315, 573, "ENCHANT"}},
        {52, "UNBIND",
         {{72, 292, 122, 342, "ITEM"}, {225, 292, 275, 342, "TOKEN"}, {374, 292, 414, 332, "NEW"}},
         {190, 456, 314, 494, "UNBIND"}},
        {55, "ITEM EXCHANGE", {{100, 275, 150, 325, "ITEM"}, {360, 283, 400, 323, "NEW"}}, {207, 423, 288, 449, "SWAP"}},
        {56, "SKILL 5 ABILITY", {{100, 275, 150, 325, "ITEM"}, {360, 283, 400, 323, "NEW"}},
         {207, 423, 288, 449, "GIVE"}},
    };
    std::vector<SpriteImage> frames;
    for (const Screen& s : screens) PlaceFrame(frames, s.frame, Background(s));
    for (int n = kMixAnimOpenFrame; n <= kMixAnimLastFrame; ++n) PlaceFrame(frames, n, Ring(n - kMixAnimOpenFrame));
    // the overlays of the shop zones: a tinted title band
    for (int z = 0; z < 8; ++z) {
        Canvas band(480, 8, z < 4 ? Rgb(120, 60, 160) : Rgb(60, 140, 160));
        PlaceFrame(frames, 44 + z, band.Image());
    }
    // action buttons: normal, hover, pressed
    struct Button {
        int first, width, height;
        const char* label;
        bool normal;
    };
    const Button buttons[] = {{29, 81, 26, "CHANGE", true},  {32, 81, 26, "CONVERT", true}, {36, 81, 26, "ADD", false},
                              {39, 81, 26, "MIX", false},    {42, 124, 38, "ENCHANT", false},
                              {53, 124, 38, "UNBIND", false}, {57, 81, 26, "GIVE", false}};
    for (const Button& b : buttons) {
        const int first = b.normal ? b.first : b.first - 1;
        if (b.normal) PlaceFrame(frames, first, paint::LabelledBox(b.width, b.height, Rgb(70, 60, 110), b.label));
        PlaceFrame(frames, first + 1, paint::LabelledBox(b.width, b.height, Rgb(110, 100, 170), b.label));
        PlaceFrame(frames, first + 2, paint::LabelledBox(b.width, b.height, Rgb(40, 30, 70), b.label));
    }
    return frames;
}

bool WriteMixingSheet(const SampleContext&) {
    // the card mix's action button lies on the shared button sheet (24 normal, 25 hover, 26 pressed)
    const SheetFrames mixButton = {{24, paint::LabelledBox(81, 26, Rgb(70, 60, 110), "MIX")},
                                   {25, paint::LabelledBox(81, 26, Rgb(110, 100, 170), "MIX")},
                                   {26, paint::LabelledBox(81, 26, Rgb(40, 30, 70), "MIX")}};
    return MergeIntoArchive("Data/Sprite0004.ark",
                            {{kCardMixSheetName, BuildSpriteFile(kCardMixSheetName, MixingSheet())}}) &&
           AddSheetFrames("Data/Sprite0006.ark", "Button.spr", mixButton);
}

// after the interface step, which first writes the archive
SampleStep step("mixing window", 77, &WriteMixingSheet);

}  // namespace
