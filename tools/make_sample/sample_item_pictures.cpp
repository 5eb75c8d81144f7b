// The item and card pictures in "ItemPicture.ark": the item picture sheet
// (one frame per SPRITE_INDEX of the sample items), the special cards' small
// and large pictures, the small card sheet (faces 0..11, grade numbers 12..23,
// badges 24..29, the card edge 30, the upgraded overlays 31..34 and the face of
// type 24 in 35), the upgraded faces, nine base and eight upgraded portrait
// sheets, the letters and the grade marks. Also the five stat icons of the
// item tooltips in "World.spr" (frames 20..24: HP, MP, hand, foot, defence).
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "ItemArt.h"
#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

using namespace item_art;

// Each picture is placed by its frame number rather than by call order, so the numbers may leave
// gaps and the calls may come out of order (2 is placed before 1). A number changed here must
// change in the item's SPRITE_INDEX too, or the item shows another picture.
std::vector<SpriteImage> ItemSheet() {
    std::vector<SpriteImage> sheet;
    PlaceFrame(sheet, 0, Bottle(Rgb(220, 40, 40), "HP"));
    PlaceFrame(sheet, 2, Bottle(Rgb(40, 90, 230), "KI"));
    PlaceFrame(sheet, 1, Bottle(Rgb(240, 110, 60), "PH"));
    PlaceFrame(sheet, 3, Bottle(Rgb(40, 180, 230), "PK"));
    PlaceFrame(sheet, 4, Bottle(Rgb(170, 60, 200), "HK"));
    PlaceFrame(sheet, 5, Bottle(Rgb(230, 90, 180), "PHK"));
    PlaceFrame(sheet, 40, Bottle(Rgb(60, 210, 90), "L"));
    PlaceFrame(sheet, 41, Bottle(Rgb(250, 220, 60), "S"));
    PlaceFrame(sheet, 60, Scroll());
    PlaceFrame(sheet, 61, TravelScroll(Rgb(150, 210, 250), "GO"));
    PlaceFrame(sheet, 62, TravelScroll(Rgb(250, 220, 150), "HOME"));
    PlaceFrame(sheet, 63, NameCard());
    PlaceFrame(sheet, 64, Permit());
    PlaceFrame(sheet, 100, Glove());
    PlaceFrame(sheet, 101, DarkGlove());
    PlaceFrame(sheet, 102, Shoe());
    PlaceFrame(sheet, 110, Ring());
    PlaceFrame(sheet, 120, Costume());
    PlaceFrame(sheet, 130, Broom());
    PlaceFrame(sheet, 140, GoldBar());
    PlaceFrame(sheet, 160, BambooRod());
    PlaceFrame(sheet, 170, MixStone());
    PlaceFrame(sheet, 171, StrikingStone());
    PlaceFrame(sheet, 172, UnbindToken());
    return sheet;
}

// Indexed by fighter, not by type: entry 12 belongs to type 24, so passing 24 itself would read
// past the end. FighterColour makes the same step from 12 to 24 for the colour.
const char* const kFighterTags[13] = {"CRO", "MAR", "CAR", "KAN", "CHR", "HIK", "GOL",
                                      "RYO", "TIE", "KYL", "SAR", "RAI", "RYU"};

// The fighter's own colour, as on the field (fighter 12 is type 24).
uint16_t FighterColour(int fighter) { return fighter_plan::TypeColour565(fighter == 12 ? 24 : fighter); }

// A face of a fighter (0..11, 12 for type 24) on a card's 40 x 40.
SpriteImage Face(int fighter, bool upgraded) {
    Canvas c(40, 40, paint::Shade(FighterColour(fighter), 60));
    // The head covers y 6 to 30. The coloured band and the eyes must be painted after it to show,
    // and the tag starts just below it at y 31.
    c.FillEllipse(20, 18, 11, 12, Rgb(245, 205, 170));
    c.FillRect(9, 6, 22, 6, FighterColour(fighter));
    c.FillRect(15, 17, 3, 3, kInk);
    c.FillRect(23, 17, 3, 3, kInk);
    c.OutlinedText(20 - Canvas::TextWidth(kFighterTags[fighter]) / 2, 31, kFighterTags[fighter],
                   upgraded ? Rgb(255, 210, 60) : Rgb(255, 255, 255));
    return c.Image();
}

// The frame number picks the kind: 0..3 are LUCK, 4..7 SAFE and 8 up MIX, so frame 5 reads SAFE
// with a 5 under it. A width over 40 means the large picture, with a thicker edge and doubled
// letters.
SpriteImage SpecialCard(int frame, int w, int h) {
    static const uint16_t kKinds[4] = {Rgb(40, 190, 70), Rgb(40, 190, 200), Rgb(230, 230, 230), Rgb(230, 160, 40)};
    static const char* const kTags[4] = {"LUCK", "SAFE", "MIX", "MIX"};
    const int k = frame < 4 ? 0 : frame < 8 ? 1 : 2;
    Canvas c(w, h, paint::Shade(kKinds[k], 70));
    c.Outline(0, 0, w, h, kKinds[k], w > 40 ? 3 : 2);
    const int scale = w > 40 ? 2 : 1;
    // The tag sits above the middle by 8 pixels per scale step: y 12 on the 40 x 40 card, y 59 on
    // the 120 x 150 one. The number starts 2 pixels below the middle on both.
    c.OutlinedText(w / 2 - Canvas::TextWidth(kTags[k], scale) / 2, h / 2 - 8 * scale, kTags[k], kKinds[k], scale);
    c.OutlinedText(w / 2 - Canvas::TextWidth(std::to_string(frame), scale) / 2, h / 2 + 2, std::to_string(frame),
                   Rgb(255, 255, 255), scale);
    return c.Image();
}

// Both sizes come from this one loop, so a card has the same frame number in the small sheet and
// the large one.
std::vector<SpriteImage> SpecialCards(int w, int h) {
    std::vector<SpriteImage> sheet;
    for (int f = 0; f < 13; ++f) sheet.push_back(SpecialCard(f, w, h));
    return sheet;
}

// A frame's number here is just its place in the push order: 12 + 12 + 6 + 1 + 1 + 3 + 1 = 36
// frames. Adding or dropping one in the middle shifts every frame after it.
std::vector<SpriteImage> SmallCards() {
    std::vector<SpriteImage> sheet;
    for (int f = 0; f < 12; ++f) sheet.push_back(Face(f, false));
    for (int g = 0; g < 12; ++g) {  // grade numbers
        const std::string t = std::to_string(g);
        // The canvas is cut to the number's width plus a pixel on each side for the outline, so 10
        // and 11 make wider frames than single digits.
        Canvas c(Canvas::TextWidth(t) + 2, 9);
        c.OutlinedText(1, 1, t, Rgb(255, 255, 255));
        sheet.push_back(c.Image());
    }
    static const uint16_t kBadges[6] = {Rgb(145, 145, 145), Rgb(255, 180, 0),  Rgb(198, 112, 255),
                                        Rgb(13, 215, 0),    Rgb(62, 192, 255), Rgb(240, 50, 15)};
    for (uint16_t b : kBadges) {
        Canvas c(7, 7);
        c.FillEllipse(3, 3, 3, 3, b);
        sheet.push_back(c.Image());
    }
    Canvas edge(8, 3, Rgb(250, 250, 250));  // 30: the tab on the card's edge
    sheet.push_back(edge.Image());
    // This and the three outlines after it have no ground colour and the face's full 40 x 40 size,
    // so laid at the card's own corner they leave the face visible.
    Canvas up(40, 40);  // 31: the upgraded types' corner
    up.Line(30, 2, 37, 9, Rgb(255, 210, 60), 2);
    sheet.push_back(up.Image());
    for (uint16_t s : {Rgb(0, 255, 12), Rgb(58, 179, 255), Rgb(255, 0, 0)}) {  // 32..34
        Canvas c(40, 40);
        c.Outline(3, 3, 34, 34, s);
        sheet.push_back(c.Image());
    }
    // Type 24 comes last because 12..34 are taken. The argument is fighter 12, not 24.
    sheet.push_back(Face(12, false));  // 35: type 24
    return sheet;
}

// Frame f is the same fighter as frame f of the small cards. Type 24 has no upgraded face.
std::vector<SpriteImage> UpgradedFaces() {
    std::vector<SpriteImage> sheet;
    for (int f = 0; f < 12; ++f) sheet.push_back(Face(f, true));
    return sheet;
}

SpriteImage Portrait(int fighter, int sheetNumber, bool upgraded) {
    // The sheet number changes the ground's shade and the border: sheet 0 gets 50 and a 2-pixel
    // border, sheet 4 gets 82 and 3, sheet 8 gets 114 and 4.
    Canvas c(120, 150, paint::Shade(FighterColour(fighter), 50 + 8 * sheetNumber));
    c.Outline(0, 0, 120, 150, upgraded ? Rgb(255, 210, 60) : Rgb(220, 220, 220), 2 + sheetNumber / 3);
    c.FillEllipse(60, 50, 28, 32, Rgb(245, 205, 170));
    c.FillRect(32, 18, 56, 14, FighterColour(fighter));
    c.FillRect(48, 46, 6, 6, kInk);
    c.FillRect(66, 46, 6, 6, kInk);
    c.FillRect(36, 86, 48, 18, FighterColour(fighter));
    // The name lands at y 88, on the coloured bar that starts at y 86, so the bar has to be
    // painted first.
    c.OutlinedText(60 - Canvas::TextWidth(kFighterTags[fighter], 2) / 2, 108 - 20, kFighterTags[fighter],
                   Rgb(255, 255, 255), 2);
    return c.Image();
}

std::vector<SpriteImage> Portraits(int sheetNumber, bool upgraded) {
    std::vector<SpriteImage> sheet;
    // The base sheets end with type 24 as frame 12; the upgraded ones stop at frame 11.
    for (int f = 0; f < (upgraded ? 12 : 13); ++f) sheet.push_back(Portrait(f, sheetNumber, upgraded));
    return sheet;
}

std::vector<SpriteImage> Letters() {
    std::vector<SpriteImage> sheet;
    // A letter's frame is its distance from A, so C is frame 2.
    for (char l = 'A'; l <= 'Z'; ++l) {
        Canvas c(16, 16, Rgb(30, 30, 60));
        c.OutlinedText(3, 1, std::string(1, l), Rgb(255, 230, 120), 2);
        sheet.push_back(c.Image());
    }
    return sheet;
}

std::vector<SpriteImage> Marks() {
    std::vector<SpriteImage> sheet;
    for (uint16_t m : {Rgb(200, 200, 255), Rgb(255, 220, 0), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(255, 120, 40)}) {
        Canvas c(10, 10);
        c.FillEllipse(5, 5, 4, 4, m);
        // The small highlight lies up and left of the centre and must follow the disc, which would
        // cover it.
        c.FillEllipse(4, 4, 1, 1, Rgb(255, 255, 255));
        sheet.push_back(c.Image());
    }
    return sheet;
}

// The stat icons of the tooltips: HP (20), MP (21), hand (22), foot (23), defence (24).
bool WriteStatIcons() {
    // The sheet must already exist, since this only replaces five frames in it and writes the rest
    // back as read.
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    const struct {
        int frame;
        uint16_t colour;
        const char* tag;
    } icons[] = {{20, Rgb(220, 40, 40), "H"}, {21, Rgb(40, 90, 230), "M"}, {22, Rgb(230, 150, 40), "P"},
                 {23, Rgb(120, 200, 60), "K"}, {24, Rgb(150, 150, 170), "D"}};
    for (const auto& i : icons) {
        Canvas c(14, 14, i.colour);
        c.Outline(0, 0, 14, 14, kInk);
        c.Text(5, 4, i.tag, Rgb(255, 255, 255));
        PlaceFrame(f, i.frame, c.Image());
    }
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

bool WriteItemPictures(const SampleContext&) {
    // The icons go first: if they fail, no archive is written. If the archive fails afterwards,
    // the icons stay in the sheet.
    if (!WriteStatIcons()) return false;
    std::vector<ArkMember> members;
    // The name is used twice, for the archive member and for building its sprite data, so the two
    // cannot differ.
    auto add = [&](const std::string& name, const std::vector<SpriteImage>& frames) {
        members.push_back({name, BuildSpriteFile(name, frames)});
    };
    add("ItemPicture.spr", ItemSheet());
    add("CardItem.spr", SpecialCards(40, 40));
    add("CardItemBig.spr", SpecialCards(120, 150));
    add("CardSmall.spr", SmallCards());
    add("CardSmallUp.spr", UpgradedFaces());
    for (int i = 0; i < 9; ++i) add("CardBig" + std::to_string(i) + ".spr", Portraits(i, false));
    for (int i = 0; i < 8; ++i) add("CardBigUp" + std::to_string(i) + ".spr", Portraits(i, true));
    add("CardAlphabet.spr", Letters());
    add("CardMark.spr", Marks());
    return WriteArk("Data/ItemPicture.ark", members);
}

// The number sets the step's place in the run: after the map markers (31) and before the item
// menus (64), which also change World.spr. Each reads the sheet afresh and so keeps the others'
// frames.
SampleStep step("item and card pictures", 63, &WriteItemPictures);

}  // namespace
