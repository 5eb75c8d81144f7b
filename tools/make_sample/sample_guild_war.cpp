// What the castles and the guild war draw: the field sheet's war frames
// ("MainWorld.spr": the application board 0, the broken gate 1, the board's
// apply and close buttons 2 and 3, the HUD 5, the capture gauge 147 and its
// fill 148, three digit rows from 149, 159 and 189, the notice box 199 and the
// notices 200..202, the flag pictures 210..215), the war mini-map in
// "World.spr" (76..85), the victory and defeat banners in "Interface.spr"
// (17, 112), the soldier flags in "BackEffect.spr" (12, 13), and in
// "Ani0002.ark" the animations "GuildWarFlag.ani", "GuildSoldierFlag0.ani",
// "GuildSoldierFlag1.ani" and "BackEffect.ani" (the castle town's eight
// effects play its animations 31..34).
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kInk = Rgb(240, 240, 240);
constexpr uint16_t kEdge = Rgb(250, 200, 60);
constexpr uint16_t kBlue = Rgb(60, 110, 230), kRed = Rgb(220, 60, 50), kGrey = Rgb(170, 170, 170);
// Each side's colour, as a player's gauge on a war field shows its side: side 0 red, side 1 blue.
constexpr uint16_t kSide0 = kRed, kSide1 = kBlue;
constexpr int kFirstFlagPicture = 210;

SpriteImage Panel(int w, int h, uint16_t fill, const std::string& label, int scale = 2) {
    Canvas c(w, h, fill);
    c.Outline(0, 0, w, h, kEdge, 2);
    c.OutlinedText((w - Canvas::TextWidth(label, scale)) / 2, (h - Canvas::TextHeight(scale)) / 2, label, kInk, scale);
    return c.Image();
}

SpriteImage Digit(int d, uint16_t colour) {
    Canvas c(14, 18);
    c.OutlinedText(2, 2, std::to_string(d), colour, 2);
    return c.Image();
}

// A pole with a cloth of the given colour; the pole's foot is the picture's bottom.
SpriteImage FlagPicture(uint16_t cloth, bool lowered) {
    Canvas c(60, 130);
    c.FillRect(6, 0, 5, 130, Rgb(120, 90, 50));
    c.FillRect(11, lowered ? 60 : 6, 44, 30, cloth);
    c.Outline(11, lowered ? 60 : 6, 44, 30, kInk, 1);
    return c.Image();
}

SpriteImage SoldierFlag(uint16_t cloth) {
    Canvas c(22, 30);
    c.FillRect(2, 0, 3, 30, Rgb(120, 90, 50));
    c.FillRect(5, 2, 16, 11, cloth);
    return c.Image();
}

bool EditFieldSheet() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/MainWorld.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("MainWorld.spr", bytes);
    if (f.empty()) return false;
    Canvas board(513, 400, Rgb(40, 36, 60));
    board.Outline(0, 0, 513, 400, kEdge, 3);
    board.OutlinedText(150, 18, "GUILD WAR APPLICATIONS", kInk, 2);
    for (int r = 0; r < 7; ++r) board.Outline(124, 57 + 37 * r, 270, 32, Rgb(120, 110, 160), 1);
    PlaceFrame(f, 0, board.Image());
    PlaceFrame(f, 1, Panel(179, 185, Rgb(80, 70, 60), "BROKEN"));
    PlaceFrame(f, 2, Panel(100, 34, Rgb(60, 120, 70), "APPLY"));
    PlaceFrame(f, 3, Panel(81, 26, Rgb(90, 60, 60), "CLOSE", 1));
    Canvas hud(800, 52, Rgb(30, 30, 50));
    hud.FillRect(0, 0, 400, 52, paint::Shade(kSide0, 50));
    hud.FillRect(400, 0, 400, 52, paint::Shade(kSide1, 50));
    hud.Outline(0, 0, 800, 52, kEdge, 2);
    // the sides' guild marks (33 pixels at (6, 15) and (761, 15)) have colours
    // of their own guilds: each stands on a plain plate, not on a side's colour
    for (int x : {4, 759}) {
        hud.FillRect(x, 13, 37, 37, Rgb(225, 215, 190));
        hud.Outline(x, 13, 37, 37, kEdge, 1);
    }
    PlaceFrame(f, 5, hud.Image());
    Canvas gauge(198, 19);
    gauge.Outline(0, 0, 198, 19, kInk, 2);
    PlaceFrame(f, 147, gauge.Image());
    PlaceFrame(f, 148, Canvas(194, 13, Rgb(250, 210, 60)).Image());
    for (int d = 0; d < 10; ++d) {
        PlaceFrame(f, 149 + d, Digit(d, Rgb(255, 150, 140)));
        PlaceFrame(f, 159 + d, Digit(d, Rgb(150, 190, 255)));
        PlaceFrame(f, 189 + d, Digit(d, kInk));
    }
    PlaceFrame(f, 199, Panel(264, 59, Rgb(20, 20, 30), ""));
    PlaceFrame(f, 200, Panel(216, 27, Rgb(120, 40, 40), "WAR BEGUN", 1));
    PlaceFrame(f, 201, Panel(110, 29, Rgb(140, 60, 30), "BATTLE!", 1));
    PlaceFrame(f, 202, Panel(110, 29, Rgb(40, 60, 120), "WAR OVER", 1));
    PlaceFrame(f, kFirstFlagPicture + 0, FlagPicture(kGrey, false));
    PlaceFrame(f, kFirstFlagPicture + 1, FlagPicture(kSide0, false));
    PlaceFrame(f, kFirstFlagPicture + 2, FlagPicture(kSide1, false));
    PlaceFrame(f, kFirstFlagPicture + 3, FlagPicture(kGrey, true));
    PlaceFrame(f, kFirstFlagPicture + 4, FlagPicture(kSide0, true));
    PlaceFrame(f, kFirstFlagPicture + 5, FlagPicture(kSide1, true));
    bytes = BuildSpriteFile("MainWorld.spr", f);
    return plat::WriteFileAtomic("Data/MainWorld.spr", bytes.data(), bytes.size());
}

bool EditWorldSheet() {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/World.spr", bytes)) return false;
    std::vector<SpriteImage> f = FramesOf("World.spr", bytes);
    if (f.empty()) return false;
    // The map (drawn at (537, 80)) keeps the fields' shape, 320 by 120 cells,
    // and the frame (at (528, 62)) ends above y 160: a flag's capture gauge,
    // 170 pixels over a fighter the view holds at y 332, stays clear of it.
    constexpr int kMapWidth = 168, kMapHeight = 63;
    PlaceFrame(f, 76, Canvas(kMapWidth, kMapHeight, Rgb(40, 80, 40)).Image());
    const int borderWidth = kMapWidth + 2 * (537 - 528), borderHeight = 80 - 62 + kMapHeight + 8;
    Canvas border(borderWidth, borderHeight);
    border.Outline(0, 0, borderWidth, borderHeight, kEdge, 2);
    PlaceFrame(f, 77, border.Image());
    PlaceFrame(f, 78, Canvas(kMapWidth, 8, Rgb(20, 20, 20)).Image());
    // a free flag, the sides' flags, the sides' players, the local player on either side
    const uint16_t dots[7] = {kGrey, kSide0, kSide1, kSide0, kSide1, Rgb(255, 170, 160), Rgb(150, 200, 255)};
    for (int i = 0; i < 7; ++i) {
        Canvas d(i < 3 ? 8 : 6, i < 3 ? 10 : 6);
        d.FillRect(0, 0, d.Width(), d.Height(), dots[i]);
        PlaceFrame(f, 79 + i, d.Image());
    }
    bytes = BuildSpriteFile("World.spr", f);
    return plat::WriteFileAtomic("Data/World.spr", bytes.data(), bytes.size());
}

bool EditBanners(const std::string& name, std::vector<SpriteImage>& f) {
    if (name == "Interface.spr") {
        PlaceFrame(f, 17, Panel(352, 90, Rgb(40, 90, 160), "VICTORY", 4));
        PlaceFrame(f, 112, Panel(352, 90, Rgb(120, 40, 40), "DEFEAT", 4));
        return true;
    }
    if (name == "BackEffect.spr") {
        PlaceFrame(f, 12, SoldierFlag(kSide0));
        PlaceFrame(f, 13, SoldierFlag(kSide1));
        return true;
    }
    return false;
}

bool EditSheets(const char* archive) {
    return MergeIntoArchive(archive, {}, MergeOrder::AddedLast, [](ArkMember& m) {
        std::vector<SpriteImage> frames = FramesOf(m.name, m.data);
        if (!frames.empty() && EditBanners(m.name, frames)) m.data = BuildSpriteFile(m.name, frames);
    });
}

// The frames in turn, each drawn with the point it is played at on (ax, ay) of its picture.
AniRecord Loop(std::vector<int> frames, int delay, int ax, int ay) {
    AniRecord r;
    r.lastFrame = static_cast<int32_t>(frames.size()) - 1;
    for (const int frame : frames) {
        AniSlot s;
        s.spriteFrame = frame;
        s.xOffsetRight = s.xOffsetLeft = ax;
        s.yOffset = ay;
        s.delay = delay;
        r.slots.push_back(s);
    }
    return r;
}

// 0 neutral, 1 and 2 the sides' flags, 3..5 being taken (neutral, side 0,
// side 1), 6 and 7 the sides' closing; the flag stands on the foot of its pole.
std::vector<AniRecord> FlagAnimations() {
    const int p = kFirstFlagPicture;
    return {Loop({p}, 10, 8, 130),         Loop({p + 1}, 10, 8, 130),         Loop({p + 2}, 10, 8, 130),
            Loop({p, p + 3}, 6, 8, 130),   Loop({p + 4, p + 1}, 6, 8, 130),   Loop({p + 5, p + 2}, 6, 8, 130),
            Loop({p + 4, p + 1, p + 4, p + 1}, 5, 8, 130), Loop({p + 5, p + 2, p + 5, p + 2}, 5, 8, 130)};
}

// 36 animations over the 12 effect frames, centred; 31..34 the castle town's lights.
std::vector<AniRecord> BackEffectAnimations() {
    std::vector<AniRecord> a;
    for (int i = 0; i < 36; ++i) a.push_back(Loop({i % 12, (i + 1) % 12}, 6, 30, 30));
    return a;
}

bool WriteGuildWar(const SampleContext&) {
    if (!EditFieldSheet() || !EditWorldSheet()) return false;
    if (!EditSheets("Data/Sprite0005.ark") || !EditSheets("Data/HudSprite.ark")) return false;
    return MergeIntoArchive("Data/Ani0002.ark",
                            {{"GuildWarFlag.ani", BuildAniFile("GuildWarFlag.ani", 40, FlagAnimations())},
                             {"GuildSoldierFlag0.ani", BuildAniFile("GuildSoldierFlag0.ani", 21, {Loop({12}, 8, 11, 40)})},
                             {"GuildSoldierFlag1.ani", BuildAniFile("GuildSoldierFlag1.ani", 21, {Loop({13}, 8, 11, 40)})},
                             {"BackEffect.ani", BuildAniFile("BackEffect.ani", 40, BackEffectAnimations())}});
}

SampleStep step("castles and guild war", 85, &WriteGuildWar);

}  // namespace
