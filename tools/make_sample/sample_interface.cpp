// The shared interface sheets, the cursor and the front-end sheet, drawn as
// clear placeholders at the sizes the screens' rectangles and hit boxes need.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "writers/Painter.h"
#include "EnemyFaces.h"
#include "FighterPlan.h"
#include "SampleMaker.h"
#include "app/arcade/FrontEndLayout.h"
#include "app/kit/KeyConfig.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "platform/Files.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kPanel = Rgb(40, 48, 72);
const uint16_t kGold = Rgb(250, 200, 60);

struct Fighter {
    int type;
    const char* name;
};
// The six cards, left to right.
const Fighter kCards[6] = {{0, "CRO"}, {1, "MARSHALL"}, {4, "CHRIS"}, {5, "HIKARU"}, {2, "CARIBBEAN"}, {3, "KANGHYUK"}};
const char* kModes[3] = {"PRACTICE", "AI BATTLE", "DUNGEON"};

void CentredText(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

// A button face: filled, outlined, its label centred.
void ButtonFace(Canvas& c, int x, int y, int w, int h, const std::string& label, uint16_t fill) {
    c.FillRect(x, y, w, h, fill);
    c.Outline(x, y, w, h, kInk, 2);
    CentredText(c, x + w / 2, y + h / 2 - 7, label, kInk, 2);
}

void ButtonFace(Canvas& c, const ScreenRect& r, const std::string& label, uint16_t fill) {
    ButtonFace(c, r.left, r.top, r.Width(), r.Height(), label, fill);
}

SpriteImage Button(int w, int h, const std::string& label, uint16_t fill) {
    Canvas c(w, h);
    ButtonFace(c, 0, 0, w, h, label, fill);
    return c.Image();
}

// A highlight frame the size of the screen's button.
SpriteImage Button(const ScreenRect& r, const std::string& label, uint16_t fill) {
    return Button(r.Width(), r.Height(), label, fill);
}

SpriteImage Backdrop(const std::string& heading) {
    Canvas c(800, 600, Rgb(16, 24, 48));
    for (int y = 0; y < 600; y += 40) c.FillRect(0, y, 800, 20, Rgb(22, 32, 60));
    CentredText(c, 400, 40, "TUMBLEBRAWL ONLINE", kGold, 5);
    CentredText(c, 400, 90, heading, kInk, 2);
    return c.Image();
}

uint16_t CardColour(int i) { return fighter_plan::TypeColour565(kCards[i].type); }

SpriteImage Card(int i, int shadePercent) {
    const int w = FighterCardRect(0).Width(), h = FighterCardRect(0).Height();
    Canvas c(w, h);
    uint16_t colour = paint::Shade(CardColour(i), shadePercent);
    c.FillRect(0, 0, w, h, colour);
    c.Outline(0, 0, w, h, kInk);
    c.FillEllipse(39, 28, 14, 14, paint::Shade(colour, 160));
    CentredText(c, 39, 58, kCards[i].name, kInk, 1);
    return c.Image();
}

SpriteImage Portrait(int type) {
    int card = 0;
    for (int i = 0; i < 6; ++i)
        if (kCards[i].type == type) card = i;
    Canvas c(400, 225, kPanel);
    c.Outline(0, 0, 400, 225, kInk, 2);
    c.Paste(paint::FigureFrame(120, 180, CardColour(card), 0), 20, 30);
    CentredText(c, 270, 90, kCards[card].name, CardColour(card), 3);
    // the cancel mark at the portrait's top right, where the screen takes its click
    const int mx = kPortraitCancel.left - kPortraitX, my = kPortraitCancel.top - kPortraitY;
    c.FillRect(mx, my, kPortraitCancel.Width(), kPortraitCancel.Height(), Rgb(200, 40, 40));
    c.Line(mx + 3, my + 2, mx + 14, my + 12, kInk);
    c.Line(mx + 14, my + 2, mx + 3, my + 12, kInk);
    return c.Image();
}

// The band across a mode card where its not-cleared mark lies.
constexpr int kModeBandTop = 170, kModeBandHeight = 24;

void ModeBand(Canvas& c, const std::string& label, uint16_t fill) {
    c.FillRect(0, kModeBandTop, ArcadeModeCardRect(0).Width(), kModeBandHeight, fill);
    CentredText(c, 75, kModeBandTop + 5, label, kInk, 1);
}

// The screen draws the selected card and the card under the mouse over the
// mark, so their faces leave the band see-through: the mark, or the backdrop's
// CLEARED band once it is not drawn, shows through.
SpriteImage ModeCard(int i, int shadePercent, bool openBand) {
    const int w = ArcadeModeCardRect(0).Width(), h = ArcadeModeCardRect(0).Height();
    Canvas c(w, h);
    uint16_t colour = paint::Shade(paint::ColourFor(10 + i), shadePercent);
    c.FillRect(0, 0, w, h, colour);
    c.Outline(0, 0, w, h, kInk, 2);
    CentredText(c, 75, 90, kModes[i], kInk, 2);
    if (!openBand) {
        ModeBand(c, "CLEARED", Rgb(30, 120, 50));
        return c.Image();
    }
    SpriteImage face = c.Image();
    for (int y = kModeBandTop; y < kModeBandTop + kModeBandHeight; ++y)
        std::fill_n(face.pixels.begin() + y * w, w, paint::kClear);
    return face;
}

SpriteImage NotClearedMark() {
    Canvas c(ArcadeModeCardRect(0).Width(), ArcadeModeCardRect(0).Height());
    ModeBand(c, "NOT CLEARED", Rgb(160, 30, 30));
    return c.Image();
}

std::vector<SpriteImage> SingleModeFrames() {
    std::vector<SpriteImage> f(42);
    // the title, with the normal faces of its two buttons
    {
        Canvas c(800, 600);
        c.Paste(Backdrop("ARCADE EDITION"), 0, 0);
        ButtonFace(c, kTitleStartButton, "START", Rgb(40, 120, 60));
        ButtonFace(c, kTitleHomeButton, "HOME PAGE", Rgb(60, 60, 140));
        f[kTitleBackgroundFrame] = c.Image();
    }
    // the fighter choice with six distinct cards and its two buttons
    {
        Canvas c(800, 600);
        c.Paste(Backdrop("CHOOSE YOUR FIGHTER"), 0, 0);
        for (int i = 0; i < 6; ++i) c.Paste(Card(i, 80), FighterCardRect(i).left, FighterCardRect(i).top);
        ButtonFace(c, kFighterStartButton, "START", Rgb(40, 120, 60));
        ButtonFace(c, kFighterHomeButton, "HOME", Rgb(60, 60, 140));
        f[kFighterSelectBackgroundFrame] = c.Image();
    }
    // the arcade menu with three mode cards and three buttons
    {
        Canvas c(800, 600);
        c.Paste(Backdrop("CHOOSE A MODE"), 0, 0);
        for (int i = 0; i < 3; ++i) c.Paste(ModeCard(i, 70, false), ArcadeModeCardRect(i).left, ArcadeModeCardRect(i).top);
        ButtonFace(c, kArcadeStartButton, "START", Rgb(40, 120, 60));
        ButtonFace(c, kArcadeBackButton, "BACK", Rgb(120, 90, 40));
        ButtonFace(c, kArcadeHomeButton, "HOME", Rgb(60, 60, 140));
        f[kArcadeMenuBackgroundFrame] = c.Image();
    }
    for (int i = 0; i < 6; ++i) {
        f[kFirstFighterCardFrame + 2 * i] = Card(i, 130);      // hover
        f[kFirstFighterCardFrame + 2 * i + 1] = Card(i, 100);  // pressed
    }
    f[kTitleStartHoverFrame] = Button(kTitleStartButton, "START", Rgb(70, 170, 90));
    f[kTitleStartHoverFrame + 1] = Button(kTitleStartButton, "START", Rgb(30, 90, 45));
    f[kTitleHomeHoverFrame] = Button(kTitleHomeButton, "HOME PAGE", Rgb(90, 90, 190));
    f[kTitleHomeHoverFrame + 1] = Button(kTitleHomeButton, "HOME PAGE", Rgb(40, 40, 100));
    // the start and home highlights serve both screens, sized to the arcade menu's buttons
    f[kStartHoverFrame] = Button(kArcadeStartButton, "START", Rgb(70, 170, 90));
    f[kStartHoverFrame + 1] = Button(kArcadeStartButton, "START", Rgb(30, 90, 45));
    f[kHomeHoverFrame] = Button(kArcadeHomeButton, "HOME", Rgb(90, 90, 190));
    f[kHomeHoverFrame + 1] = Button(kArcadeHomeButton, "HOME", Rgb(40, 40, 100));
    f[23] = paint::NumberedFrame(32, 32, 23, paint::ColourFor(23));
    f[24] = paint::NumberedFrame(32, 32, 24, paint::ColourFor(24));
    f[kBackHoverFrame] = Button(kArcadeBackButton, "BACK", Rgb(170, 130, 60));
    f[kBackHoverFrame + 1] = Button(kArcadeBackButton, "BACK", Rgb(90, 70, 30));
    for (int i = 0; i < 3; ++i) {
        f[kFirstModeCardFrame + 2 * i] = ModeCard(i, 130, true);
        f[kFirstModeCardFrame + 2 * i + 1] = ModeCard(i, 100, true);
        f[kFirstNotClearedFrame + i] = NotClearedMark();
    }
    for (int type = 0; type < 6; ++type) f[kFirstPortraitFrame + type] = Portrait(type);
    return f;
}

std::vector<SpriteImage> CursorFrames() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < 9; ++i) {
        Canvas c(24, 24);
        uint16_t fill = i == 1 ? kGold : kInk;
        for (int y = 0; y < 16; ++y) c.Line(0, y, y * 10 / 16, y, fill);
        c.Line(0, 0, 0, 16, Rgb(0, 0, 0));
        c.Line(0, 0, 10, 10, Rgb(0, 0, 0));
        if (i >= 7) CentredText(c, 12, 16, "..", Rgb(255, 80, 80), 1);
        f.push_back(c.Image());
    }
    return f;
}

std::vector<SpriteImage> ButtonFrames() {
    std::vector<SpriteImage> f(40);
    // OK (the message box's) and CANCEL, three frames each
    const char* labels[] = {"OK", "CANCEL"};
    for (int b = 0; b < 2; ++b) {
        const size_t first = kOkButtonFrame + 3 * b;
        f[first] = Button(80, 28, labels[b], Rgb(60, 80, 130));
        f[first + 1] = Button(80, 28, labels[b], Rgb(90, 120, 190));
        f[first + 2] = Button(80, 28, labels[b], Rgb(30, 40, 70));
    }
    for (int i = 6; i < 40; ++i) f[i] = paint::NumberedFrame(32, 24, i, paint::ColourFor(i));
    f[kCloseButtonFrame] = Button(32, 24, "X", Rgb(150, 40, 40));
    f[kCloseButtonFrame + 1] = Button(32, 24, "X", Rgb(200, 70, 70));
    f[kCloseButtonFrame + 2] = Button(32, 24, "X", Rgb(90, 20, 20));
    return f;
}

std::vector<SpriteImage> InterfaceFrames() {
    std::vector<SpriteImage> f(40);
    for (int i = 0; i < 40; ++i) f[i] = paint::NumberedFrame(24, 24, i, paint::ColourFor(i));
    // the message box panel; it holds the box's OK button
    Canvas box(314, 240, kPanel);
    box.Outline(0, 0, 314, 240, kGold, 3);
    f[kMessageBoxPanelFrame] = box.Image();
    return f;
}

std::vector<SpriteImage> Numbered(int count, int w, int h, const std::string& label) {
    std::vector<SpriteImage> f;
    for (int i = 0; i < count; ++i) f.push_back(paint::NumberedFrame(w, h, i, paint::ColourFor(i), label));
    return f;
}

// The number sheet: the combo digits at 0..9 with the combo label at 10,
// the mode countdown's separator at 11 and its digits at 12..21, the damage
// digits of enemies (22..31) and of players (32..41), then the critical and
// miss texts (42, 43).
std::vector<SpriteImage> DigitFrames() {
    std::vector<SpriteImage> f = Numbered(44, 16, 20, "");
    auto digits = [&f](int first, int w, int h, uint16_t colour, int scale) {
        for (int d = 0; d < 10; ++d) {
            Canvas c(w, h);
            c.OutlinedText((w - Canvas::TextWidth("0", scale)) / 2, (h - Canvas::TextHeight(scale)) / 2,
                           std::string(1, char('0' + d)), colour, scale);
            f[first + d] = c.Image();
        }
    };
    digits(0, 48, 56, Rgb(255, 180, 40), 6);
    digits(12, 26, 30, kGold, 3);
    digits(22, 24, 24, Rgb(250, 250, 250), 3);
    digits(32, 24, 24, Rgb(255, 90, 70), 3);
    Canvas combo(120, 56);
    combo.OutlinedText(4, 14, "COMBO", Rgb(255, 180, 40), 4);
    f[10] = combo.Image();
    Canvas separator(8, 12);
    separator.FillRect(2, 2, 4, 4, kGold);
    separator.FillRect(2, 8, 4, 4, kGold);
    f[11] = separator.Image();
    Canvas critical(162, 28);
    critical.OutlinedText(2, 4, "CRITICAL", Rgb(255, 220, 60), 3);
    f[42] = critical.Image();
    Canvas miss(118, 28);
    miss.OutlinedText(2, 4, "MISS", Rgb(200, 200, 255), 3);
    f[43] = miss.Image();
    return f;
}

// The bar sheet: the gauge over a fighter or an enemy (5, its frame; 0 the
// plain bar, 1 team A red, 2 team B blue, 59 pixels inside it), the KO
// gauge of the room boards (4 its groove, 3 its fill, up to 34 pixels) and
// the gauge of a fighter changed into a monster (6 its plate, 7 the bar of 96
// pixels, drawn 28 right and 23 down of the plate). The plate is drawn 76 px
// left of the fighter: only its slim frame round the bar shows, so that it
// stays over its own fighter, names nothing (the changed player's name tag is
// not drawn) and covers no neighbour.
std::vector<SpriteImage> BarFrames() {
    std::vector<SpriteImage> f(8);
    f[0] = Canvas(59, 6, Rgb(60, 200, 80)).Image();
    f[1] = Canvas(59, 6, Rgb(220, 50, 40)).Image();
    f[2] = Canvas(59, 6, Rgb(50, 90, 230)).Image();
    f[3] = Canvas(34, 6, Rgb(250, 170, 40)).Image();
    Canvas groove(36, 8, Rgb(16, 16, 24));
    groove.Outline(0, 0, 36, 8, kInk);
    f[4] = groove.Image();
    Canvas gauge(61, 8, Rgb(16, 16, 24));
    gauge.Outline(0, 0, 61, 8, kInk);
    f[5] = gauge.Image();
    Canvas plate(126, 32);
    plate.FillRect(26, 21, 100, 10, Rgb(16, 16, 24));
    plate.Outline(26, 21, 100, 10, kGold);
    f[6] = plate.Image();
    f[7] = Canvas(96, 6, Rgb(180, 60, 220)).Image();
    return f;
}

// The boss gauge of the enemy last hit: per layout a frame drawn over the
// bars (0 at (3, 3), the king's 7 at (-6, -3)), a groove drawn see-through
// (1, 8) and a bar for each fifth of the HP (2..6, 9..13), all from x 41.
std::vector<SpriteImage> MonsterGaugeFrames() {
    const uint16_t layers[5] = {Rgb(220, 50, 40), Rgb(240, 140, 40), Rgb(230, 210, 60), Rgb(80, 200, 90),
                                Rgb(60, 140, 230)};
    std::vector<SpriteImage> f(14);
    struct Layout {
        int frame, groove, x, y, barY, barH;
    };
    for (const Layout& l : {Layout{0, 1, 3, 3, 21, 8}, Layout{7, 8, -6, -3, 11, 6}}) {
        const int w = 41 + 160 + 4 - l.x;
        Canvas frame(w, l.barY + l.barH + 3 - l.y);
        frame.Outline(41 - 2 - l.x, l.barY - 2 - l.y, 164, l.barH + 4, kGold, 2);
        f[l.frame] = frame.Image();
        f[l.groove] = Canvas(160, l.barH + 2, Rgb(10, 10, 16)).Image();
        for (int i = 0; i < 5; ++i) f[l.groove + 1 + i] = Canvas(160, l.barH, layers[i]).Image();
    }
    return f;
}

// The party sheet: the rings under a party's leader (0) and members (1),
// drawn lightened at the feet, and the mission's cleared notice (2).
std::vector<SpriteImage> PartyFrames() {
    std::vector<SpriteImage> f;
    for (uint16_t colour : {kGold, Rgb(90, 160, 250)}) {
        Canvas ring(84, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 84; ++x) {
                const double dx = (x - 42) / 40.0, dy = (y - 20) / 12.0, ix = (x - 42) / 34.0, iy = (y - 20) / 8.0;
                if (dx * dx + dy * dy <= 1 && ix * ix + iy * iy > 1) ring.Put(x, y, colour);
            }
        f.push_back(ring.Image());
    }
    Canvas cleared(110, 40, Rgb(30, 90, 40));
    cleared.Outline(0, 0, 110, 40, kGold, 2);
    CentredText(cleared, 55, 13, "CLEAR!", kInk, 2);
    f.push_back(cleared.Image());
    return f;
}

// Small faces by fighter type (the robot's last): a head in the fighter's
// colour with its type's first letters.
std::vector<SpriteImage> SmallFaces(int size) {
    static const char* const kTags[26] = {"CR", "MA", "CA", "KA", "CH", "HI", "GO", "RY", "TI", "KY", "SA", "RA", "CR",
                                          "MA", "CA", "KA", "CH", "HI", "GO", "RY", "TI", "KY", "SA", "RA", "RU", "RO"};
    std::vector<SpriteImage> f;
    for (int type = 0; type < 26; ++type) {
        Canvas c(size, size, kPanel);
        c.FillEllipse(size / 2, size / 2, size / 2 - 2, size / 2 - 2, fighter_plan::TypeColour565(type));
        CentredText(c, size / 2, (size - 7) / 2, kTags[type], kInk, 1);
        f.push_back(c.Image());
    }
    return f;
}

// A burst of rays that grows and fades over the count, in the colour.
SpriteImage Burst(int w, int h, int step, int count, uint16_t colour) {
    Canvas c(w, h);
    const int grow = 100 * (step % count + 1) / count;
    const int rx = (w / 2 - 2) * grow / 100, ry = (h / 2 - 2) * grow / 100;
    const uint16_t shade = paint::Shade(colour, 140 - grow / 2);
    for (int a = 0; a < 8; ++a) {
        const int dx = (a % 4 == 0) ? 0 : (a < 4 ? rx : -rx), dy = (a % 4 == 2) ? 0 : (a < 2 || a > 6 ? -ry : ry);
        c.Line(w / 2, h / 2, w / 2 + dx, h / 2 + dy, shade, 2);
    }
    c.FillEllipse(w / 2, h / 2, std::max(2, rx / 3), std::max(2, ry / 3), Rgb(255, 255, 230));
    return c.Image();
}

// The hit sparks (three kinds of four frames) and the special-move flash.
std::vector<SpriteImage> Bursts(int frames, int w, int h, int perKind) {
    const uint16_t kinds[3] = {Rgb(255, 220, 80), Rgb(255, 140, 60), Rgb(140, 200, 255)};
    std::vector<SpriteImage> f;
    for (int i = 0; i < frames; ++i) f.push_back(Burst(w, h, i, perKind, kinds[i / perKind % 3]));
    return f;
}

// The key configuration screen: the keyboard with its letter cells and two
// buttons on the background, the buttons' highlights, and per action an icon,
// its hover mark and the icon carried under the mouse.
std::vector<SpriteImage> KeyboardFrames() {
    struct Action {
        char letter;
        const char* label;
    };
    static const Action kActions[] = {
        {'Z', "ACT1"}, {'X', "ACT2"}, {'C', "ACT3"}, {'V', "ACT4"}, {'A', "ALT1"}, {'S', "ALT2"}, {'D', "ALT3"},
        {'F', "ALT4"}, {'Q', "QUEST"}, {'O', "OPTN"}, {'K', "SKILL"}, {'M', "GUILD"}, {'W', "WORLD"}, {'U', "HOT"},
        {'I', "HOT"},  {'R', "HOT"},  {'L', "HOT"},  {'P', "HOT"},  {'G', "HOT"},
    };
    std::vector<SpriteImage> f(63);
    Canvas back(800, 600);
    back.Paste(Backdrop("KEY SETTINGS"), 0, 0);
    back.FillRect(kKeyboardLeft - 8, kKeyboardTop - 8, kKeyboardRight - kKeyboardLeft + 16,
                  kKeyboardBottom - kKeyboardTop + 16, kPanel);
    for (int i = 0; i < kKeyCellCount; ++i) {
        const KeyCell& cell = KeyCells()[i];
        back.FillRect(cell.x + 1, cell.y + 1, kKeyCellWidth - 2, kKeyCellHeight - 2, Rgb(70, 76, 96));
        back.Outline(cell.x + 1, cell.y + 1, kKeyCellWidth - 2, kKeyCellHeight - 2, kInk);
        back.Text(cell.x + 5, cell.y + 4, std::string(1, static_cast<char>(cell.key)), kInk, 1);
    }
    CentredText(back, 400, 200, "PICK AN ACTION UP AND DROP IT ON A FREE KEY", kInk, 1);
    auto button = [&](const int (&r)[4], const char* label) {
        ButtonFace(back, r[0], r[1], r[2] - r[0], r[3] - r[1], "", Rgb(60, 90, 150));
        CentredText(back, (r[0] + r[2]) / 2, (r[1] + r[3]) / 2 - 3, label, kInk, 1);
    };
    button(kRestoreButton, "DEFAULT");
    button(kSaveButton, "SAVE");
    f[kKeyboardBackgroundFrame] = back.Image();
    Canvas sheen(kKeyboardRight - kKeyboardSheenX, 3, Rgb(255, 255, 255));
    f[kKeyboardSheenFrame] = sheen.Image();
    for (int b = 0; b < 2; ++b) {
        const int(&r)[4] = b == 0 ? kRestoreButton : kSaveButton;
        const size_t hoverFrame = b == 0 ? kRestoreHoverFrame : kSaveHoverFrame;
        Canvas hover(r[2] - r[0], r[3] - r[1]);
        hover.Outline(0, 0, hover.Width(), hover.Height(), kGold, 2);
        f[hoverFrame] = hover.Image();
        Canvas pressed(r[2] - r[0], r[3] - r[1]);
        pressed.Outline(0, 0, pressed.Width(), pressed.Height(), Rgb(255, 120, 40), 3);
        f[hoverFrame + 1] = pressed.Image();
    }
    for (const Action& a : kActions) {
        const int frame = KeyIconFrame(static_cast<uint8_t>(a.letter));
        const uint16_t colour = paint::ColourFor(frame);
        // the top row stays clear so the key's own letter shows
        Canvas icon(kKeyCellWidth, kKeyCellHeight);
        icon.FillRect(4, 14, kKeyCellWidth - 8, kKeyCellHeight - 18, colour);
        icon.Outline(4, 14, kKeyCellWidth - 8, kKeyCellHeight - 18, kInk);
        CentredText(icon, kKeyCellWidth / 2, 18, std::string(1, a.letter), kInk, 2);
        CentredText(icon, kKeyCellWidth / 2, 38, a.label, kInk, 1);
        f[static_cast<size_t>(frame)] = icon.Image();
        Canvas hover(kKeyCellWidth, kKeyCellHeight);
        hover.Outline(1, 1, kKeyCellWidth - 2, kKeyCellHeight - 2, kGold, 2);
        f[static_cast<size_t>(frame + 1)] = hover.Image();
        f[static_cast<size_t>(frame + 2)] = icon.Image();
    }
    return f;
}

bool WriteInterface(const SampleContext&) {
    std::map<std::string, std::vector<ArkMember>> archives;
    auto add = [&](const char* archive, const char* entry, const std::vector<SpriteImage>& frames) {
        archives[archive].push_back({entry, BuildSpriteFile(entry, frames)});
    };
    add("Data/Sprite0004.ark", "KeyBoard.spr", KeyboardFrames());
    add("Data/Sprite0005.ark", "cursor.spr", CursorFrames());
    add("Data/Sprite0005.ark", "Interface.spr", InterfaceFrames());
    add("Data/Sprite0005.ark", "pak.spr", Bursts(12, 48, 48, 4));
    add("Data/Sprite0005.ark", "pilsal.spr", Bursts(12, 64, 48, 12));
    add("Data/Sprite0005.ark", "Bar.spr", BarFrames());
    add("Data/Sprite0005.ark", "Number.spr", DigitFrames());
    add("Data/Sprite0005.ark", "SlotKao.spr", SmallFaces(32));
    add("Data/Sprite0005.ark", "PartyKao.spr", SmallFaces(24));
    add("Data/Sprite0006.ark", "BossGageBar.spr", Numbered(6, 200, 16, ""));
    add("Data/Sprite0006.ark", "BossFace.spr", EnemyFaceFrames());
    add("Data/Sprite0006.ark", "Button.spr", ButtonFrames());
    add("Data/Sprite0006.ark", "Party.spr", PartyFrames());
    add("Data/Sprite0006.ark", "Navi.spr", Numbered(12, 32, 32, "NAVI"));
    add("Data/Sprite0006.ark", "PublicInterface.spr", Numbered(24, 48, 32, ""));
    add("Data/Sprite0011.ark", "Tutorial.spr", Numbered(12, 200, 80, "TUTORIAL"));
    add("Data/Sprite0016.ark", "WorldMap.spr", Numbered(24, 64, 48, "MAP"));
    add("Data/Sprite0016.ark", "MonsterGauge.spr", MonsterGaugeFrames());
    add("Data/SingleMode.ark", "SingleMode.spr", SingleModeFrames());
    for (auto& [path, members] : archives) {
        ArkWriter ark;
        if (!ark.Create(path.c_str())) return false;
        for (const ArkMember& m : members)
            if (!ark.Add(m)) return false;
        if (!ark.Close()) return false;
    }
    // the world sheet lies as a plain file
    std::vector<uint8_t> world = BuildSpriteFile("World.spr", Numbered(120, 48, 32, "WORLD"));
    return plat::WriteFileAtomic("Data/World.spr", world.data(), world.size());
}

SampleStep step("interface sheets", 30, &WriteInterface);

}  // namespace
