// The online road's screens: the server list "ServerList.spr" and the channel
// list "ChannelSelect.spr" (in "Data/BackArgSpr0001.ark"), the creation sheet
// "Create.spr" (in "Data/Sprite0001.ark") and its key-colour picture
// "Data/Create.arg". Buttons and places are painted where the screens test them.
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/road/ServerScreens.h"
#include "writers/BitmapWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kPanel = Rgb(40, 48, 72);
const uint16_t kGold = Rgb(250, 200, 60);

// The place of a button in screen pixels with its look. One Face feeds both the picture the button
// is painted on and its hover and pressed frames, so their sizes and labels can't drift apart.
struct Face {
    int x, y, w, h;
    const char* label;
    uint16_t fill;
};

void CentredText(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

void PaintFace(Canvas& c, int x, int y, int w, int h, const std::string& label, uint16_t fill) {
    c.FillRect(x, y, w, h, fill);
    c.Outline(x, y, w, h, kInk, 2);
    CentredText(c, x + w / 2, y + h / 2 - 7, label, kInk, 2);
}

// The image has the button's own size and starts at (0, 0), so drawn at the face's x and y it
// covers the painted button exactly. The gold outline is as thick as the ink one from PaintFace
// and replaces it. Callers pass 150 for hover and 70 for pressed.
SpriteImage Highlight(const Face& f, int percent) {
    Canvas c(f.w, f.h);
    PaintFace(c, 0, 0, f.w, f.h, f.label, paint::Shade(f.fill, percent));
    c.Outline(0, 0, f.w, f.h, kGold, 2);
    return c.Image();
}

// A row highlight: a gold frame that leaves the row's texts readable.
SpriteImage RowHighlight(int w, int h, uint16_t colour) {
    Canvas c(w, h);
    c.Outline(0, 0, w, h, colour, 3);
    return c.Image();
}

Canvas Backdrop(const std::string& heading) {
    Canvas c(800, 600, Rgb(16, 24, 48));
    // Stripes 20 high at every 40th row: 0, 40 and so on to 560, the last ending at row 579.
    for (int y = 0; y < 600; y += 40) c.FillRect(0, y, 800, 20, Rgb(22, 32, 60));
    CentredText(c, 400, 40, "TUMBLEBRAWL ONLINE", kGold, 5);
    CentredText(c, 400, 100, heading, kInk, 2);
    return c;
}

// Each button's face on the picture; its hover and pressed frames follow.
void AddButtons(Canvas& back, std::vector<SpriteImage>& frames, const std::vector<std::pair<Face, int>>& buttons) {
    // A button's pressed frame comes right after its hover frame, so each entry fills two slots.
    // The indexing is unchecked: frames must already be sized past hoverFrame + 1.
    for (const auto& [face, hoverFrame] : buttons) {
        PaintFace(back, face.x, face.y, face.w, face.h, face.label, face.fill);
        frames[static_cast<size_t>(hoverFrame)] = Highlight(face, 150);
        frames[static_cast<size_t>(hoverFrame + 1)] = Highlight(face, 70);
    }
}

std::vector<SpriteImage> ServerListFrames() {
    // Eight slots: the background, the row highlight and a hover and pressed pair for each of
    // three buttons.
    std::vector<SpriteImage> f(8);
    Canvas back = Backdrop("CHOOSE A SERVER");
    const int rowsHeight = 9 * kServerRowStep;
    // The panel starts 30 above the first row to make room for the column captions. The height
    // adds 36, which leaves 6 below the last row step, matching the margin of 6 at the left and
    // right.
    back.FillRect(kServerRowLeft - 6, kBeginnerRowsTop - 30, kServerRowRight - kServerRowLeft + 12, rowsHeight + 36, kPanel);
    back.Outline(kServerRowLeft - 6, kBeginnerRowsTop - 30, kServerRowRight - kServerRowLeft + 12, rowsHeight + 36, kGold, 2);
    // These three column centres are fixed screen positions. They don't follow kServerRowLeft, so
    // moving the rows means changing them too.
    CentredText(back, 427, kBeginnerRowsTop - 22, "NO", kGold, 1);
    CentredText(back, 575, kBeginnerRowsTop - 22, "SERVER", kGold, 1);
    CentredText(back, 694, kBeginnerRowsTop - 22, "STATE", kGold, 1);
    for (int i = 0; i < 9; ++i)
        back.Outline(kServerRowLeft, kBeginnerRowsTop + i * kServerRowStep, kServerRowRight - kServerRowLeft,
                     kServerRowHeight, Rgb(70, 80, 110));
    // the first row holds the beginners' servers ("초보 전용 서버") alone, the others follow from the second
    const uint16_t kCaption = Rgb(170, 180, 210);
    // Subtracting the text's width aligns both captions to the right: each ends 12 pixels before
    // the rows, whatever its length.
    back.OutlinedText(kServerRowLeft - 12 - Canvas::TextWidth("BEGINNERS ONLY"), kBeginnerRowsTop + 13,
                      "BEGINNERS ONLY", kCaption);
    back.OutlinedText(kServerRowLeft - 12 - Canvas::TextWidth("ALL SERVERS"), kBeginnerRowsTop + kServerRowStep + 13,
                      "ALL SERVERS", kCaption);
    CentredText(back, 200, 320, "PICK A SERVER", kInk, 2);
    CentredText(back, 200, 350, "ON THE RIGHT", kInk, 2);
    AddButtons(back, f,
               {{{kServerRefreshX, kServerRefreshY, 100, 30, "REFRESH", Rgb(40, 120, 60)}, kServerRefreshHoverFrame},
                {{kServerInactiveX, kServerInactiveY, 130, 40, "SERVERS", Rgb(60, 60, 90)}, kServerInactiveHoverFrame},
                {{kServerLeaveX, kServerLeaveY, 100, 30, "EXIT", Rgb(140, 50, 50)}, kServerLeaveHoverFrame}});
    // The picture is taken only now because AddButtons still paints on the canvas; anything drawn
    // on back after this line would be absent from the frame.
    f[kServerListBackgroundFrame] = back.Image();
    f[kServerRowHighlightFrame] = RowHighlight(kServerRowRight - kServerRowLeft, kServerRowHeight, kGold);
    return f;
}

std::vector<SpriteImage> ChannelListFrames() {
    // Fifteen slots: the background, four row highlights and two frames for each of five buttons.
    std::vector<SpriteImage> f(15);
    Canvas back = Backdrop("CHOOSE A CHANNEL");
    back.FillRect(kChannelRowsLeft - 8, kChannelRowsTop - 30, 746, 5 * kChannelRowStep + 36, kPanel);
    back.Outline(kChannelRowsLeft - 8, kChannelRowsTop - 30, 746, 5 * kChannelRowStep + 36, kGold, 2);
    // Two columns of five rows, ten places in all. The captions and outlines are offset from the
    // column's left edge, so both columns look alike.
    for (int column = 0; column < 2; ++column) {
        const int x = kChannelRowsLeft + column * kChannelColumnStep;
        CentredText(back, x + 190, kChannelRowsTop - 22, "CHANNEL", kGold, 1);
        CentredText(back, x + 315, kChannelRowsTop - 22, "STATE", kGold, 1);
        for (int i = 0; i < 5; ++i)
            back.Outline(x, kChannelRowsTop + i * kChannelRowStep, kChannelRowWidth, kChannelRowHeight, Rgb(70, 80, 110));
    }
    AddButtons(back, f,
               {{{kChannelRefreshX, kChannelButtonsY, 100, 30, "REFRESH", Rgb(40, 120, 60)}, kChannelRefreshHoverFrame},
                {{kChannelBackX, kChannelButtonsY, 100, 30, "BACK", Rgb(120, 90, 40)}, kChannelBackHoverFrame},
                {{kChannelInactiveX, kChannelInactiveY, 130, 40, "CHANNELS", Rgb(60, 60, 90)}, kChannelInactiveHoverFrame},
                {{kChannelDeleteX, kChannelButtonsY, 100, 30, "DELETE", Rgb(110, 40, 110)}, kChannelDeleteHoverFrame},
                {{kChannelLeaveX, kChannelButtonsY, 100, 30, "EXIT", Rgb(140, 50, 50)}, kChannelLeaveHoverFrame}});
    f[kChannelBackgroundFrame] = back.Image();
    // Four highlights of the same size in different colours, stored in consecutive frames; the
    // order here decides which frame gets which colour.
    const uint16_t rowColours[4] = {kGold, Rgb(120, 220, 120), Rgb(120, 180, 250), Rgb(250, 140, 200)};
    for (int i = 0; i < 4; ++i)
        f[static_cast<size_t>(kChannelRowHighlightFrame + i)] = RowHighlight(kChannelRowWidth, kChannelRowHeight, rowColours[i]);
    return f;
}

// The fighters' places on the creation picture: at their highlight points,
// narrow enough on the left to leave the portrait free.
const char* kFighterNames[kCreateFighterCount] = {"CRO",    "MARSHALL", "CARIBBEAN", "KANGHYUK", "CHRIS", "HIKARU",
                                                  "GOLIAT", "RYOL",     "TIEN",      "KYLE",     "SARB",  "RAIZIN"};
// The size of a fighter's place; its position comes from kCreateFighters.
struct Place {
    int w, h;
};
// Indexed by the same character number as kFighterNames and kCreateFighters, so the three tables
// must keep one order. The normal place, its highlight and its key-colour area all take their size
// from here and change together.
const Place kPlaces[kCreateFighterCount] = {
    {125, 94}, {262, 59}, {125, 75}, {268, 114}, {125, 92}, {255, 92},
    {257, 63}, {125, 48}, {230, 100}, {125, 58}, {125, 100}, {237, 46},
};

// the creation screen lists the fighters in type order
uint16_t PlaceColour(int character) { return fighter_plan::TypeColour565(character); }

SpriteImage PlaceImage(int character, int percent, bool framed) {
    const Place& p = kPlaces[character];
    Canvas c(p.w, p.h);
    c.FillRect(0, 0, p.w, p.h, paint::Shade(PlaceColour(character), percent));
    c.Outline(0, 0, p.w, p.h, framed ? kGold : kInk, framed ? 3 : 1);
    CentredText(c, p.w / 2, p.h / 2 - 4, kFighterNames[character], kInk, 1);
    return c.Image();
}

SpriteImage Portrait(int character) {
    Canvas c(380, 330, kPanel);
    c.Outline(0, 0, 380, 330, kGold, 2);
    c.Paste(paint::FigureFrame(150, 230, PlaceColour(character), 0), 20, 60);
    CentredText(c, 270, 120, kFighterNames[character], PlaceColour(character), 3);
    return c.Image();
}

std::vector<SpriteImage> CreateFrames() {
    // Thirty-two slots: the background, twelve highlights, twelve portraits, two OK faces, the
    // nickname panel and the two faces of each of its two buttons.
    std::vector<SpriteImage> f(32);
    Canvas back(800, 600, Rgb(16, 24, 48));
    for (int y = 0; y < 600; y += 40) back.FillRect(0, y, 800, 20, Rgb(22, 32, 60));
    CentredText(back, 330, 20, "CREATE YOUR CHARACTER", kGold, 2);
    for (int character = 0; character < kCreateFighterCount; ++character) {
        const CreateFighter& k = kCreateFighters[character];
        // The darker, thinly outlined look goes into the background. The bright gold-framed one
        // below has the same size, so at the same highlight point it covers this one completely.
        const SpriteImage place = PlaceImage(character, 70, false);
        for (int y = 0; y < place.height; ++y)
            for (int x = 0; x < place.width; ++x) back.Put(k.highlightX + x, k.highlightY + y, place.pixels[static_cast<size_t>(y * place.width + x)]);
        f[static_cast<size_t>(k.highlightFrame)] = PlaceImage(character, 140, true);
        f[static_cast<size_t>(kCreatePortraitFrame + character)] = Portrait(character);
    }
    CentredText(back, 330, 300, "PICK A FIGHTER AT THE SIDES", kInk, 1);
    const Face ok{kCreateOkX, kCreateOkY, 90, 30, "OK", Rgb(40, 120, 60)};
    PaintFace(back, ok.x, ok.y, ok.w, ok.h, ok.label, ok.fill);
    f[kCreateBackgroundFrame] = back.Image();
    f[kCreateOkHoverFrame] = Highlight(ok, 150);
    f[kCreateOkHoverFrame + 1] = Highlight(ok, 70);
    // the nickname popup with its two buttons' faces
    const int px = 400 - kNickNamePanelWidth / 2, py = 300 - kNickNamePanelHeight / 2;
    Canvas panel(kNickNamePanelWidth, kNickNamePanelHeight, kPanel);
    panel.Outline(0, 0, kNickNamePanelWidth, kNickNamePanelHeight, kGold, 3);
    CentredText(panel, kNickNamePanelWidth / 2, 24, "YOUR NICKNAME", kGold, 2);
    panel.Text(20, kNickNameFieldY - py + 4, "NAME:", kInk, 2);
    // The dark well begins 4 pixels left of and above the nickname field's point, which leaves a
    // margin around the typed text.
    panel.FillRect(kNickNameFieldX - px - 4, kNickNameFieldY - py - 4, 120, 24, Rgb(20, 20, 30));
    const Face okFace{kNickNameOkX, kNickNameButtonsY, 80, 26, "OK", Rgb(40, 120, 60)};
    const Face cancelFace{kNickNameCancelX, kNickNameButtonsY, 80, 26, "CANCEL", Rgb(140, 50, 50)};
    // The faces hold screen positions, while the panel is painted from its own corner, so that
    // corner (px, py) is taken off. With a panel 300 wide, px is 400 - 150 = 250, and a button at
    // screen x 290 lands at 40.
    for (const Face& b : {okFace, cancelFace}) PaintFace(panel, b.x - px, b.y - py, b.w, b.h, b.label, b.fill);
    f[kNickNamePanelFrame] = panel.Image();
    f[kNickNameOkHoverFrame] = Highlight(okFace, 150);
    f[kNickNameOkHoverFrame + 1] = Highlight(okFace, 70);
    f[kNickNameCancelHoverFrame] = Highlight(cancelFace, 150);
    f[kNickNameCancelHoverFrame + 1] = Highlight(cancelFace, 70);
    return f;
}

// Black, with each fighter's place in its key colour.
std::vector<uint8_t> CreateKeyPicture() {
    std::vector<uint32_t> pixels(800 * 600, 0);
    for (int character = 0; character < kCreateFighterCount; ++character) {
        const CreateFighter& k = kCreateFighters[character];
        // Packed as 0xRRGGBB, not in the 16-bit form the sprite canvases use: red 255, green 128,
        // blue 0 gives 0xFF8000.
        const uint32_t colour = uint32_t{k.red} << 16 | uint32_t{k.green} << 8 | k.blue;
        for (int y = 0; y < kPlaces[character].h; ++y)
            for (int x = 0; x < kPlaces[character].w; ++x) {
                // Uses the same point and size as the painted place, so the key area matches what
                // the player sees. Where two places overlap, the later fighter's colour wins.
                const int px = k.highlightX + x, py = k.highlightY + y;
                // Without the test on px, a place reaching past the right edge would run into the
                // next row: px 800 at py 10 gives index 8800, the first pixel of row 11. Without
                // the one on py, the write would go beyond the vector.
                if (px < 800 && py < 600) pixels[static_cast<size_t>(py * 800 + px)] = colour;
            }
    }
    return BuildBitmapFile(800, 600, pixels);
}

// Writes the two list sheets, then the creation sheet, then the key picture, which is a bitmap
// despite its .arg name. The first failure ends the step, and nothing here undoes files already
// written. The creation sheet and the key picture share their tables, so they should be made again
// together.
bool WriteOnlineScreens(const SampleContext&) {
    if (!MergeIntoArchive("Data/BackArgSpr0001.ark",
                          {{"ServerList.spr", BuildSpriteFile("ServerList.spr", ServerListFrames())},
                           {"ChannelSelect.spr", BuildSpriteFile("ChannelSelect.spr", ChannelListFrames())}}))
        return false;
    if (!MergeIntoArchive("Data/Sprite0001.ark", {{"Create.spr", BuildSpriteFile("Create.spr", CreateFrames())}}))
        return false;
    return WriteGameFile("Data/Create.arg", CreateKeyPicture());
}

// Hands the function over through a namespace-scope object; nothing in this file calls it
// directly.
SampleStep step("online screens", 50, &WriteOnlineScreens);

}  // namespace
