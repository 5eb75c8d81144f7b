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

// The 16-bit colours shared by the screens: kGold draws frames, titles and labels that stand
// outside a box, kInk the labels inside one.
const uint16_t kPanel = Rgb(52, 40, 70), kPanelDark = Rgb(30, 24, 44), kGold = Rgb(230, 190, 90),
               kInk = Rgb(240, 240, 240), kBox = Rgb(70, 58, 96);

// A rectangle in the pixels of the 800 by 600 screen. Right and bottom lie just past the last
// painted pixel, so right - left is the full width: 197 to 305 is 108 pixels.
struct Box {
    int left, top, right, bottom;
    const char* label;
};

struct Screen {
    // The frame number in the sheet that this background takes. It must not meet a number used by
    // the rings, the bands or the button frames.
    int frame;
    const char* title;
    std::vector<const char*> hint;  // what the screen does, a line each
    std::vector<Box> boxes;
    Box button;
};

// Centres by measuring the text first, so the scale must be the same for measuring and drawing. A
// text 31 wide around 251 starts at 251 - 15 = 236.
void CentredText(Canvas& c, int centreX, int y, const std::string& text, uint16_t colour, int scale = 1) {
    c.OutlinedText(centreX - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

// An input box: its word inside when it fits, else just above it.
void DrawBox(Canvas& c, const Box& b) {
    const int w = b.right - b.left, h = b.bottom - b.top;
    c.FillRect(b.left, b.top, w, h, kBox);
    c.Outline(b.left, b.top, w, h, kGold, 2);
    const int middle = b.left + w / 2;
    // The 6 spare pixels leave 3 on each side, one more than the 2-pixel outline. An item box 40
    // wide thus takes a word of up to 34 pixels, and a longer one moves above the box.
    if (Canvas::TextWidth(b.label) <= w - 6)
        CentredText(c, middle, b.top + (h - Canvas::TextHeight()) / 2, b.label, kInk);
    else
        CentredText(c, middle, b.top - Canvas::TextHeight() - 4, b.label, kGold);
}

// The action button as its hover and pressed frames show it: the word in the middle.
SpriteImage ActionButton(int width, int height, uint16_t fill, const char* label) {
    // The height picks the letter size: the 38-pixel ENCHANT and UNBIND buttons get double
    // letters, the 26-pixel ones single.
    return paint::LabelledBox(width, height, fill, label, height >= 34 ? 2 : 1);
}

SpriteImage Background(const Screen& s) {
    Canvas c(800, 600, kPanelDark);
    c.FillRect(0, 0, 500, 600, kPanel);
    c.Outline(4, 4, 492, 592, kGold, 2);
    c.OutlinedText(16, 14, s.title, kGold, 3);
    // Lines stand 12 pixels apart from y 48, so the longest hint, four lines, starts its last at
    // 84. A fifth would start at 96, close to the highest box at 102.
    for (size_t i = 0; i < s.hint.size(); ++i)
        c.OutlinedText(16, 48 + 12 * static_cast<int>(i), s.hint[i], Rgb(200, 200, 230));
    // Boxes are painted in list order and a later one covers an earlier one. On screen 0 SUPPORT
    // CARD and NEW CARD share row 402, where NEW CARD's outline wins.
    for (const Box& b : s.boxes) DrawBox(c, b);
    const Box& k = s.button;
    // The button is painted into the background in its normal colour, the same as in the separate
    // normal frames. Screens without such a frame show this picture at rest, so the colours must
    // change together.
    c.Paste(ActionButton(k.right - k.left, k.bottom - k.top, Rgb(70, 60, 110), k.label), k.left, k.top);
    // Starts at 501, so column 500 keeps the dark ground as a dividing line, and 501 + 299 fills
    // the width of 800.
    c.FillRect(501, 0, 299, 600, Rgb(40, 40, 60));
    c.OutlinedText(560, 280, "INVENTORY", Rgb(200, 200, 230), 2);
    return c.Image();
}

// Step n of the animation, counted from 0. The radius grows by 4 a step, from 10 to 94 at step 21,
// and the colour turns from orange towards blue-green. From step 23 on the radius would pass 100,
// half the canvas, and the ring would be cut off.
SpriteImage Ring(int n) {
    const int size = 200;
    Canvas c(size, size);
    const int r = 10 + n * 4;
    c.FillEllipse(size / 2, size / 2, r, r, Rgb(255 - n * 6, 200, 60 + n * 6));
    // A dark disc 6 pixels smaller covers the middle and leaves a ring of that thickness.
    if (r > 8) c.FillEllipse(size / 2, size / 2, r - 6, r - 6, Rgb(40, 30, 10));
    return c.Image();
}

std::vector<SpriteImage> MixingSheet() {
    // Each entry gives frame, title, hint lines, input boxes and button. A button's size must
    // match its row in the button table below, or the hover and pressed frames will not cover the
    // one painted here: 213 to 294 by 566 to 592 is 81 by 26.
    const std::vector<Screen> screens = {
        {0, "CARD MIX", {"THREE CARDS OF ONE GRADE", "MAKE A NEW CARD", "A SUPPORT CARD HELPS"},
         {{197, 102, 305, 243, "CARD 1"}, {49, 262, 157, 403, "CARD 2"}, {344, 262, 452, 403, "CARD 3"},
          {208, 402, 322, 549, "SUPPORT CARD"}, {197, 262, 305, 403, "NEW CARD"}},
         {213, 566, 294, 592, "MIX"}},
        {1, "JOB CHANGE", {"THREE UNIQUE CARDS OF", "ONE FIGHTER CHANGE", "ITS JOB"},
         {{197, 123, 305, 264, "CARD 1"}, {49, 283, 157, 424, "CARD 2"}, {344, 283, 452, 424, "CARD 3"},
          {197, 283, 305, 424, "NEW CARD"}},
         {213, 534, 294, 560, "CHANGE"}},
        {2, "CONVERSION", {"A CARD AND A CONVERSION", "STONE CHANGE THE CARD'S", "FIGHTER"},
         {{49, 233, 157, 374, "CARD"}, {230, 285, 271, 326, "STONE"}, {344, 233, 452, 374, "NEW CARD"}},
         {213, 534, 294, 560, "CONVERT"}},
        {35, "NEW SKILL", {"A CARD AND A NEW-SKILL", "BOOK OF ITS FIGHTER", "ADD A SKILL"},
         {{46, 242, 160, 389, "CARD"}, {224, 293, 276, 345, "BOOK"}, {341, 242, 455, 389, "NEW CARD"}},
         {210, 535, 291, 561, "ADD"}},
        {38, "ITEM MIX", {"THREE EQUAL ITEMS AND", "A MIX STONE MAKE ONE", "BETTER ITEM"},
         {{87, 265, 127, 305, "ITEM 1"}, {227, 152, 267, 192, "ITEM 2"}, {366, 265, 406, 305, "ITEM 3"},
          {141, 421, 181, 461, "MIX STONE"}, {319, 421, 359, 461, "100% ITEM"}, {227, 299, 267, 339, "NEW ITEM"}},
         {208, 534, 289, 560, "MIX"}},
        {41, "ENCHANT", {"ABOVE: A CARD AND A BEAD", "OR BOOK. BELOW: AN ITEM", "AND A STRIKING STONE OR", "MAGIC POWDER"},
         {{47, 116, 160, 262, "CARD"}, {225, 173, 276, 224, "BEAD / BOOK"}, {342, 116, 454, 261, "NEW CARD"},
          {72, 380, 123, 431, "ITEM"}, {225, 380, 276, 431, "STONE / POWDER"}, {381, 386, 421, 426, "NEW ITEM"}},
         {191, 535, 315, 573, "ENCHANT"}},
        {52, "UNBIND", {"AN ITEM AND AN UNBIND", "TOKEN FREE THE ITEM", "FROM ITS FIGHTER"},
         {{72, 292, 122, 342, "ITEM"}, {225, 292, 275, 342, "TOKEN"}, {374, 292, 414, 332, "NEW ITEM"}},
         {190, 456, 314, 494, "UNBIND"}},
        {55, "ITEM EXCHANGE", {"AN ITEM FOR", "ANOTHER"},
         {{100, 275, 150, 325, "ITEM"}, {360, 283, 400, 323, "NEW ITEM"}}, {207, 423, 288, 449, "SWAP"}},
        {56, "SKILL 5 ABILITY", {"AN ITEM GAINS THE", "FIFTH SKILL'S ABILITY"},
         {{100, 275, 150, 325, "ITEM"}, {360, 283, 400, 323, "NEW ITEM"}}, {207, 423, 288, 449, "GIVE"}},
    };
    std::vector<SpriteImage> frames;
    for (const Screen& s : screens) PlaceFrame(frames, s.frame, Background(s));
    // Both ends are included, so frames 7 to 28 make 22 rings, steps 0 to 21.
    for (int n = kMixAnimOpenFrame; n <= kMixAnimLastFrame; ++n) PlaceFrame(frames, n, Ring(n - kMixAnimOpenFrame));
    // the overlays of the shop zones: a tinted title band
    for (int z = 0; z < 8; ++z) {
        // Frames 44 to 47 get the violet tint, 48 to 51 the teal one.
        Canvas band(480, 8, z < 4 ? Rgb(120, 60, 160) : Rgb(60, 140, 160));
        PlaceFrame(frames, 44 + z, band.Image());
    }
    // action buttons: normal, hover, pressed
    struct Button {
        // With normal set, first is the normal frame; without it, first is the hover frame.
        int first, width, height;
        const char* label;
        bool normal;
    };
    const Button buttons[] = {{29, 81, 26, "CHANGE", true},  {32, 81, 26, "CONVERT", true}, {36, 81, 26, "ADD", false},
                              {39, 81, 26, "MIX", false},    {42, 124, 38, "ENCHANT", false},
                              {53, 124, 38, "UNBIND", false}, {57, 81, 26, "GIVE", false}};
    for (const Button& b : buttons) {
        // Steps back one so that hover is always first + 1 and pressed first + 2. ADD, with 36,
        // gives 35 here and fills 36 and 37; frame 35 itself is the NEW SKILL background and must
        // stay untouched, which is why the normal frame is written only under the flag.
        const int first = b.normal ? b.first : b.first - 1;
        if (b.normal) PlaceFrame(frames, first, ActionButton(b.width, b.height, Rgb(70, 60, 110), b.label));
        PlaceFrame(frames, first + 1, ActionButton(b.width, b.height, Rgb(110, 100, 170), b.label));
        PlaceFrame(frames, first + 2, ActionButton(b.width, b.height, Rgb(40, 30, 70), b.label));
    }
    return frames;
}

bool WriteMixingSheet(const SampleContext&) {
    // the card mix's action button lies on the shared button sheet (24 normal, 25 hover, 26 pressed)
    const SheetFrames mixButton = {{24, paint::LabelledBox(81, 26, Rgb(70, 60, 110), "MIX")},
                                   {25, paint::LabelledBox(81, 26, Rgb(110, 100, 170), "MIX")},
                                   {26, paint::LabelledBox(81, 26, Rgb(40, 30, 70), "MIX")}};
    // The button sheet is touched only once the mixing sheet has been merged. If the second write
    // fails the step reports failure, though the first archive is already changed.
    return MergeIntoArchive("Data/Sprite0004.ark",
                            {{kCardMixSheetName, BuildSpriteFile(kCardMixSheetName, MixingSheet())}}) &&
           AddSheetFrames("Data/Sprite0006.ark", "Button.spr", mixButton);
}

// after the interface step, which first writes the archive
SampleStep step("mixing window", 77, &WriteMixingSheet);

}  // namespace
