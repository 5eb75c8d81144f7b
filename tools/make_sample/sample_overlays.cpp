// The overlay art: the banner picture, the marker, the quick menu and the
// status bar's button animations on the interface sheet; the information
// panels and the popups on the world sheet; the page buttons on the public
// interface sheet. The interface step writes those sheets first; this step
// reads them back, puts its frames in and writes them again.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SampleMaker.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "ui/UiOverlays.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kPanel = Rgb(36, 44, 70);
const uint16_t kGold = Rgb(250, 200, 60);
const uint16_t kButton = Rgb(60, 90, 150);
const uint16_t kLit = Rgb(90, 140, 220);
const uint16_t kPressed = Rgb(30, 45, 80);

constexpr int kBannerFrame = 19;
constexpr int kFirstButtonAniFrame = 200;  // 110 and 111 are the sort buttons of the inventory panel

void Label(Canvas& c, int cx, int y, const std::string& text, uint16_t colour, int scale = 1) {
    c.OutlinedText(cx - Canvas::TextWidth(text, scale) / 2, y, text, colour, scale);
}

// A framed panel with a heading.
Canvas Panel(int w, int h, const std::string& heading) {
    Canvas c(w, h, kPanel);
    c.Outline(0, 0, w, h, kGold, 2);
    Label(c, w / 2, 10, heading, kGold, 2);
    return c;
}

SpriteImage Face(int w, int h, const std::string& label, uint16_t fill) {
    Canvas c(w, h, fill);
    c.Outline(0, 0, w, h, kInk);
    Label(c, w / 2, (h - Canvas::TextHeight()) / 2, label, kInk);
    return c.Image();
}

SpriteImage Face(const ScreenRect& r, const std::string& label, uint16_t fill) {
    return Face(r.Width(), r.Height(), label, fill);
}

// Paints a button's normal face where a screen rectangle falls on a panel drawn at (x0, y0).
void ButtonOn(Canvas& c, int x0, int y0, const ScreenRect& r, const std::string& label) {
    const SpriteImage face = Face(r, label, kButton);
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) c.Put(r.left - x0 + x, r.top - y0 + y, face.pixels[y * face.width + x]);
}

// Puts frames into a sheet; a sheet that grows gets numbered w x h
// placeholders in the frames nothing paints.
void PutFrames(std::vector<SpriteImage>& f, std::vector<std::pair<int, SpriteImage>>& frames, int w, int h,
               const std::string& label) {
    for (auto& [frame, image] : frames) {
        while (static_cast<int>(f.size()) <= frame) {
            const int n = static_cast<int>(f.size());
            f.push_back(paint::NumberedFrame(w, h, n, paint::ColourFor(n), label));
        }
        f[static_cast<size_t>(frame)] = std::move(image);
    }
}

// ---- the interface sheet

const char* const kQuickMenuLabels[kQuickMenuRows] = {"MENU",    "QUEST",   "SKILL", "COMMUNITY", "GUILD",
                                                       "RANKING", "OPTIONS", "KEYS",  "SYSTEM"};

SpriteImage QuickMenuPanel() {
    const int w = kQuickMenuRowRight - kQuickMenuPanelX;
    const int h = QuickMenuRowTop(kQuickMenuRows) - kQuickMenuPanelY + 2;
    Canvas c(w, h, kPanel);
    c.Outline(0, 0, w, h, kGold);
    for (int row = 0; row < kQuickMenuRows; ++row)
        Label(c, kQuickMenuRowLeft - kQuickMenuPanelX + (kQuickMenuRowRight - kQuickMenuRowLeft) / 2,
              QuickMenuRowTop(row) - kQuickMenuPanelY + 7, kQuickMenuLabels[row], kInk);
    return c.Image();
}

// Centred over the screen at (231, 200).
SpriteImage BannerPicture() {
    Canvas c = Panel(338, 100, "EVENT");
    Label(c, 169, 50, "SOMETHING HAPPENS!", kInk, 2);
    return c.Image();
}

SpriteImage Marker(int step) {
    Canvas c(20, 22);
    const int dy = step < 3 ? step : 5 - step;  // bobs down and up again
    for (int y = 0; y < 10; ++y) c.Line(y, dy + y, 19 - y, dy + y, kGold);
    c.Line(0, dy, 19, dy, Rgb(140, 90, 10));
    return c.Image();
}

// The status bar's hover animations: per animation set its size and whether it
// also has an idle animation (the cash shop button plays one always).
struct ButtonAni {
    const char* file;
    int width, height;
    const char* label;
    bool idle;
};
const ButtonAni kButtonAnis[] = {
    {"CashShopButton.ani", 54, 46, "CASH", true},   {"NormalControl.ani", 50, 40, "CHORDS", false},
    {"BeginnerControl.ani", 56, 44, "SIMPLE", false}, {"InventoryButton.ani", 46, 40, "ITEM", false},
    {"MenuButton.ani", 41, 40, "MENU", false},
};

// Two alternating frames, drawn upwards from the point the status bar gives.
AniRecord Blink(int firstFrame, int height, int delay) {
    AniRecord a;
    a.lastFrame = 1;
    for (int i = 0; i < 2; ++i) a.slots.push_back({firstFrame + i, 0, 0, height, delay});
    return a;
}

bool AddInterfaceFrames(std::vector<SpriteImage>& f, std::vector<ArkMember>& members) {
    int next = kFirstButtonAniFrame;
    std::vector<std::pair<int, SpriteImage>> frames;
    frames.push_back({kBannerFrame, BannerPicture()});
    for (int i = 0; i < 6; ++i) frames.push_back({kMarkerFirstFrame + i, Marker(i)});
    frames.push_back({kQuickMenuPanelFrame, QuickMenuPanel()});
    for (int row = 0; row < kQuickMenuRows; ++row)
        frames.push_back({kQuickMenuRowFrames[row], Face(kQuickMenuRowRight - kQuickMenuRowLeft, kQuickMenuRowHeight,
                                                         kQuickMenuLabels[row], kLit)});
    for (const ButtonAni& b : kButtonAnis) {
        std::vector<AniRecord> anis;
        const int hover = next;
        frames.push_back({next++, Face(b.width, b.height, b.label, kLit)});
        frames.push_back({next++, Face(b.width, b.height, b.label, Rgb(140, 190, 250))});
        anis.push_back(Blink(hover, b.height, 4));
        if (b.idle) {
            anis.push_back(Blink(next, b.height, 12));
            frames.push_back({next++, Face(b.width, b.height, b.label, kButton)});
            frames.push_back({next++, Face(b.width, b.height, b.label, kPressed)});
        }
        members.push_back({b.file, BuildAniFile(b.file, 21, anis)});
    }
    PutFrames(f, frames, 24, 24, "");
    return true;
}

// ---- the world sheet

SpriteImage InfoPanelA() {
    Canvas c(393, 186, Rgb(20, 20, 30));
    c.Outline(0, 0, 393, 186, kGold, 2);
    return c.Image();
}

SpriteImage InfoPanelAHeading() {
    Canvas c(220, 160);
    Label(c, 110, 4, "INFORMATION", kGold, 2);
    const char* rows[4] = {"NAME", "1", "2", "3"};
    const int ys[4] = {241, 269, 293, 320};  // where the panel's texts stand
    for (int i = 0; i < 4; ++i) c.OutlinedText(150, ys[i] - 176 + 4, rows[i], kInk);
    return c.Image();
}

SpriteImage PopupPanel(int kind, int w, int h, const std::string& heading) {
    Canvas c = Panel(w, h, heading);
    for (const PopupPicture& p : kPopupPictures) {
        if (p.kind != kind) continue;
        for (const PopupCloseButton& b : kPopupCloseButtons)
            if (b.kind == kind) ButtonOn(c, p.x, p.y, b.rect, "CLOSE");
        if (kind == kPopupDailyEvent) {
            Label(c, w / 2, 60, "TODAY'S EVENT", kInk, 2);
            ButtonOn(c, p.x, p.y, kDailyAcceptButton, "YES");
            ButtonOn(c, p.x, p.y, kDailyDeclineButton, "NO");
        }
    }
    return c.Image();
}

// Panel B, the winner card: only the tournament's end shows it. The panel
// writes the winner's name centred near (310, 298) on the screen, the card's
// (107, 92): a plate there, the word of the win beside it.
SpriteImage WinnerCard() {
    constexpr int kWidth = 394, kHeight = 185, kNameX = 107, kNameY = 92;
    Canvas c = Panel(kWidth, kHeight, "TOURNAMENT");
    Label(c, kWidth / 2, 36, "THE CHAMPION", kInk, 2);
    c.FillRect(kNameX - 90, kNameY - 10, 180, 34, Rgb(20, 24, 40));
    c.Outline(kNameX - 90, kNameY - 10, 180, 34, kGold, 1);
    c.OutlinedText(214, kNameY - 3, "WINS!", kGold, 4);
    Label(c, kWidth / 2, 150, "THE TOURNAMENT IS OVER", kInk, 1);
    return c.Image();
}

void AddWorldFrames(std::vector<SpriteImage>& f) {
    std::vector<std::pair<int, SpriteImage>> frames = {
        {52, InfoPanelA()},
        {53, InfoPanelAHeading()},
        {54, WinnerCard()},
        {114, PopupPanel(kPopupDailyEvent, 366, 410, "EVENT")},
        {kDailyAcceptHover, Face(kDailyAcceptButton, "YES", kLit)},
        {kDailyAcceptHover + 1, Face(kDailyAcceptButton, "YES", kPressed)},
        {kDailyDeclineHover, Face(kDailyDeclineButton, "NO", kLit)},
        {kDailyDeclineHover + 1, Face(kDailyDeclineButton, "NO", kPressed)},
        {178, PopupPanel(kPopupNotice25, 298, 467, "NOTICE")},
        {181, PopupPanel(kPopupNickname, 317, 451, "PLAYER")},
        {kPopupCloseHover, Face(kPopupCloseButtons[0].rect, "CLOSE", kLit)},
        {kPopupClosePressed, Face(kPopupCloseButtons[0].rect, "CLOSE", kPressed)},
        {193, PopupPanel(kPopupNotice26, 397, 255, "NOTICE")},
    };
    PutFrames(f, frames, 48, 32, "WORLD");
}

// ---- the public interface sheet: the page buttons, an arrow facing right

SpriteImage Arrow(uint16_t fill) {
    Canvas c(kScrollButtonSize, kScrollButtonSize, fill);
    c.Outline(0, 0, kScrollButtonSize, kScrollButtonSize, kInk);
    for (int i = 0; i < 8; ++i) c.Line(8 + i, 4 + i, 8 + i, 19 - i, kInk);
    return c.Image();
}

void AddPublicFrames(std::vector<SpriteImage>& f) {
    if (f.size() < 3) f.resize(3);
    f[0] = Arrow(kButton);
    Canvas ring(kScrollButtonSize, kScrollButtonSize);
    ring.Outline(0, 0, kScrollButtonSize, kScrollButtonSize, kGold, 2);
    f[1] = ring.Image();
    f[2] = Arrow(kPressed);
}

// ---- reading back and writing again

bool ReadSheet(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<SpriteImage>& out) {
    auto sheet = std::make_unique<Sprite>();
    if (!sheet->LoadFromMemory(name.c_str(), name.c_str(), bytes)) return false;
    out.clear();
    for (int i = 0; i < sheet->FrameCount(); ++i) {
        const SpriteFrame* f = sheet->GetFrame(i);
        SpriteImage img{f->width, f->height, {}};
        if (f->HasPixels()) img.pixels.assign(f->pixels.get(), f->pixels.get() + size_t(f->width) * f->height);
        out.push_back(std::move(img));
    }
    return true;
}

// Rewrites one sheet member of an archive through edit; other members (and
// any added ones) go back as they are.
template <class Edit>
bool EditArchiveSheet(const char* archive, const char* member, Edit edit) {
    std::vector<ArkMember> members;
    if (!ReadArchiveMembers(archive, members)) return false;
    std::vector<ArkMember> added;
    bool found = false;
    for (ArkMember& m : members) {
        if (m.name != member) continue;
        std::vector<SpriteImage> frames;
        if (!ReadSheet(member, m.data, frames) || !edit(frames, added)) return false;
        m.data = BuildSpriteFile(member, frames);
        found = true;
    }
    for (ArkMember& a : added) {
        std::erase_if(members, [&](const ArkMember& m) { return m.name == a.name; });
        members.push_back(std::move(a));
    }
    return found && WriteArk(archive, members);
}

bool WriteOverlayArt(const SampleContext&) {
    if (!EditArchiveSheet("Data/Sprite0005.ark", "Interface.spr", AddInterfaceFrames)) return false;
    if (!EditArchiveSheet("Data/Sprite0006.ark", "PublicInterface.spr",
                          [](std::vector<SpriteImage>& f, std::vector<ArkMember>&) {
                              AddPublicFrames(f);
                              return true;
                          }))
        return false;
    std::vector<uint8_t> bytes;
    std::vector<SpriteImage> world;
    if (!plat::ReadWholeFile("Data/World.spr", bytes) || !ReadSheet("World.spr", bytes, world)) return false;
    AddWorldFrames(world);
    bytes = BuildSpriteFile("World.spr", world);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

SampleStep step("overlay art", 35, &WriteOverlayArt);

}  // namespace
