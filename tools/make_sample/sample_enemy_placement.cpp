// The enemies of the arcade dungeon in place: a placement file for each stage
// and the room matches' one (in "Data/ZoneData.ark"), and each sample enemy's
// sheet, animation and hit boxes (in "Data/Boss/Boss1.ark"), with the king's
// missile sheet that every spawn in these zones asks for (in
// "Data/Boss/Boss14.ark").
#include <algorithm>
#include <string>
#include <vector>

#include "BossPlan.h"
#include "EnemyFaces.h"
#include "EnemyPlan.h"
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "enemies/EnemyPlacement.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

using namespace enemy_plan;
using paint::Rgb;

constexpr int kGround = 639;  // the dungeon's floor (row 20)
constexpr int kAir = 600;     // where the bats fly
constexpr int kSlotsPerAnimation = 21;

// Frames of every enemy sheet.
enum Frame { kStand0, kStand1, kWalk0, kWalk1, kWalk2, kWalk3, kSwing, kStrike, kHurt, kDown, kFrameCount };
// The animations the move states play.
constexpr int kAnimationCount = 17;

std::vector<EnemySpawn> StagePlacement(int stage) {
    auto at = [](int type, int x, int y = kGround, bool king = false) { return EnemySpawn{type, x, y, 1, king}; };
    switch (stage) {
    case 1: return {at(kSlime, 480), at(kSlime, 760), at(kGoblin, 1900), at(kBat, 2050, kAir)};
    case 2: return {at(kGoblin, 500), at(kSpearGoblin, 780), at(kSlime, 1850), at(kGoblin, 2000)};
    case 3: return {at(kSpearGoblin, 480), at(kBat, 760, kAir), at(kGoblin, 1850), at(kSpearGoblin, 2050)};
    default:  // the last room: the sample boss as its king
        return {at(kGoblin, 500), at(kSpearGoblin, 780), at(kBat, 2050, kAir),
                at(boss_plan::kBossType, boss_plan::kBossX, kGround, true)};
    }
}

// The room matches' monsters ("ZizovuzAdador.dat"), on the monster maps'
// ground (feet at y 479): a slime and a goblin on either side of where the
// two teams start, a spear goblin further on and a bat above.
std::vector<EnemySpawn> RoomPlacement() {
    constexpr int kRoomGround = 479, kRoomAir = 440;
    auto at = [](int type, int x, int y = kRoomGround) { return EnemySpawn{type, x, y, 1, 0}; };
    return {at(kSlime, 300), at(kBat, 500, kRoomAir), at(kGoblin, 900), at(kSpearGoblin, 1100)};
}

// What each frame shows: the pose and, for a walk, its step.
struct Pose {
    int frame;
    bool attack() const { return frame == kSwing || frame == kStrike; }
    int step() const { return frame >= kWalk0 && frame <= kWalk3 ? frame - kWalk0 : frame == kStand1 ? 1 : 0; }
};

void FillTriangle(paint::Canvas& c, int x0, int y0, int x1, int y1, int x2, int y2, uint16_t colour) {
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto side = [](int ax, int ay, int bx, int by, int px, int py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const int d0 = side(x0, y0, x1, y1, x, y), d1 = side(x1, y1, x2, y2, x, y), d2 = side(x2, y2, x0, y0, x, y);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) c.Put(x, y, colour);
        }
}

// A green blob with eyes to the right: it squashes and stretches as it
// hops, rears up to strike and lunges flat.
void Slime(paint::Canvas& c, Pose p) {
    const int w = c.Width(), h = c.Height();
    const uint16_t green = Rgb(90, 200, 80), dark = Rgb(50, 130, 50), light = Rgb(190, 250, 170);
    int rx = 24, ry = 16, cx = w / 2;
    if (p.frame >= kWalk0 && p.frame <= kWalk3) {
        const int squash[4] = {0, 3, 0, -3};
        rx += squash[p.step()];
        ry -= squash[p.step()];
    } else if (p.frame == kStand1) {
        rx += 1, ry -= 1;
    } else if (p.frame == kSwing) {
        rx = 18, ry = 22;
    } else if (p.frame == kStrike) {
        rx = 30, ry = 12, cx += 4;
    }
    const int cy = h - 1 - ry;
    c.FillEllipse(cx, cy, rx, ry, dark);
    c.FillEllipse(cx, cy - 1, rx - 2, ry - 2, green);
    c.FillRect(cx - rx + 2, h - 3, 2 * rx - 4, 2, dark);  // its flat bottom
    c.FillEllipse(cx - rx / 2, cy - ry / 2, rx / 5 + 1, ry / 5 + 1, light);
    for (int eye : {cx + rx / 5, cx + rx / 2}) {
        c.FillEllipse(eye, cy - ry / 4, 3, 4, Rgb(250, 250, 250));
        c.FillRect(eye + 1, cy - ry / 4 - 1, 2, 3, Rgb(20, 20, 20));
    }
}

// A small fighter in a tunic with green skin, pointed ears and yellow eyes,
// carrying a club or, for the spear goblin, a spear.
void Goblin(paint::Canvas& c, Pose p, uint16_t tunic, bool spear) {
    const int w = c.Width(), h = c.Height();
    const uint16_t skin = Rgb(240, 200, 160), green = Rgb(100, 170, 70), wood = Rgb(120, 80, 40);
    const SpriteImage body = paint::FigureFrame(w, h, tunic, p.step());
    c.Paste(body, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.Get(x, y) == skin) c.Put(x, y, green);
    // the figure's own measures: its unit, head and neck
    const int unit = std::max(1, std::min(w, h * 2 / 3) / 12), headR = unit * 2, headY = headR + 1, cx = w / 2;
    const int neck = headY + headR;
    FillTriangle(c, cx - headR + 2, headY - 2, cx - headR + 2, headY + 3, cx - headR - 6, headY - 7, green);  // the ear
    c.FillRect(cx + headR / 2 - 1, headY - 2, 3, 3, Rgb(250, 220, 40));
    c.Put(cx + headR / 2, headY - 1, Rgb(20, 20, 20));
    const int hx = cx + unit * 3, hy = neck + unit * 3;  // the front hand
    if (spear) {
        const int reach = p.frame == kStrike ? 14 : p.frame == kSwing ? -6 : 0;
        c.Line(hx - 24 + reach, hy + 8, hx + 20 + reach, hy - 6, wood, 2);
        FillTriangle(c, hx + 18 + reach, hy - 9, hx + 20 + reach, hy - 3, hx + 30 + reach, hy - 9, Rgb(210, 210, 220));
    } else {
        int tx = hx + 6, ty = hy + 16;  // hanging at its side
        if (p.frame == kSwing) tx = hx - 6, ty = hy - 22;  // raised
        if (p.frame == kStrike) tx = hx + 22, ty = hy + 4;  // brought down in front
        c.Line(hx, hy, tx, ty, wood, 3);
        c.FillEllipse(tx, ty, 4, 4, paint::Shade(wood, 80));
    }
}

// A heavy body of stone blocks with glowing eyes and fists like boulders.
void Golem(paint::Canvas& c, Pose p) {
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    const uint16_t stone = Rgb(140, 130, 115), dark = Rgb(95, 88, 78), light = Rgb(175, 165, 150);
    const int lift = p.frame >= kWalk0 && p.frame <= kWalk3 ? (p.step() % 2) * 6 : 0;
    c.FillRect(cx - 28, h - 36 - (p.step() < 2 ? lift : 0), 20, 36, dark);
    c.FillRect(cx + 8, h - 36 - (p.step() >= 2 ? lift : 0), 20, 36, dark);
    c.FillEllipse(cx, h - 66, 40, 34, stone);
    c.Line(cx - 30, h - 74, cx + 4, h - 70, dark, 2);
    c.Line(cx - 10, h - 50, cx + 26, h - 56, dark, 2);
    c.Line(cx + 2, h - 98, cx - 6, h - 72, dark, 2);
    c.FillEllipse(cx - 14, h - 84, 8, 5, light);
    c.FillRect(cx - 10, h - 124, 28, 26, stone);  // the head
    c.Outline(cx - 10, h - 124, 28, 26, dark, 2);
    c.FillRect(cx + 8, h - 115, 6, 4, Rgb(255, 200, 60));
    int ax = cx + 40, ay = h - 62;  // the front fist
    if (p.frame == kSwing) ax = cx + 30, ay = h - 104;
    if (p.frame == kStrike) ax = cx + 48, ay = h - 40;
    c.FillEllipse(cx - 42, h - 60, 11, 24, dark);  // the arm behind
    c.Line(cx + 28, h - 84, ax, ay, stone, 14);
    c.FillEllipse(ax, ay, 12, 12, light);
    c.FillEllipse(ax, ay, 10, 10, stone);
}

// A dark bat seen from the front: wings spread and beating, pointed ears,
// red eyes; it folds its wings when hurt.
void Bat(paint::Canvas& c, Pose p) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2 + 2;
    const uint16_t fur = Rgb(80, 50, 100), wing = Rgb(110, 70, 130), bone = Rgb(60, 35, 75);
    const int tips[4] = {4, 14, 26, 14};  // the wing tips' height over a beat
    int tipY = tips[p.step()];
    if (p.frame == kSwing) tipY = 2;
    if (p.frame == kStrike) tipY = 30;
    if (p.frame != kHurt) {
        for (int side : {-1, 1}) {
            const int tipX = cx + side * (w / 2 - 2);
            FillTriangle(c, cx + side * 6, cy - 6, tipX, tipY, cx + side * 8, cy + 6, wing);
            FillTriangle(c, tipX, tipY, cx + side * (w / 4), cy + 10, cx + side * 8, cy + 6, wing);
            c.Line(cx + side * 6, cy - 6, tipX, tipY, bone, 2);
        }
    } else {
        c.FillEllipse(cx, cy + 2, 12, 12, wing);
    }
    c.FillEllipse(cx, cy, 9, 10, fur);
    c.FillEllipse(cx, cy - 11, 7, 6, fur);
    FillTriangle(c, cx - 6, cy - 14, cx - 2, cy - 15, cx - 6, cy - 21, fur);
    FillTriangle(c, cx + 6, cy - 14, cx + 2, cy - 15, cx + 6, cy - 21, fur);
    c.FillRect(cx - 1, cy - 13, 2, 2, Rgb(240, 40, 40));
    c.FillRect(cx + 3, cy - 13, 2, 2, Rgb(240, 40, 40));
    if (p.attack()) c.FillRect(cx, cy - 8, 4, 3, Rgb(250, 240, 240));  // fangs bared
}

// Lying on the floor: a puddle of slime, a heap of stones, a folded bat, a
// goblin on its back.
SpriteImage Down(const EnemyRecord& r, int w, int h) {
    paint::Canvas c(w, h);
    switch (r.base.INDEX) {
    case kSlime: c.FillEllipse(w / 2, h - 5, w / 2 - 4, 4, Rgb(70, 170, 60)); break;
    case kGolem:
        for (int k = 0; k < 6; ++k) c.FillEllipse(16 + k * (w - 32) / 5, h - 10 - (k % 2) * 6, 12, 10, Rgb(140 - k * 6, 130 - k * 6, 115 - k * 6));
        break;
    case kBat:
        c.FillEllipse(w / 2, h - 7, 16, 6, Rgb(110, 70, 130));
        c.FillEllipse(w / 2 + 12, h - 8, 5, 5, Rgb(80, 50, 100));
        break;
    default: {
        const uint16_t tunic = r.base.INDEX == kSpearGoblin ? Rgb(150, 60, 50) : Rgb(130, 90, 50);
        c.FillEllipse(w / 2 - 4, h - 8, w / 3, 7, tunic);
        c.FillEllipse(w / 2 + w / 3 + 4, h - 9, 8, 8, Rgb(100, 170, 70));
        c.Line(w / 2 - w / 3, h - 6, 6, h - 4, paint::Shade(tunic, 60), 4);
        break;
    }
    }
    return c.Image();
}

// Every sample enemy looks like its name; no words on the frames (the game
// mirrors them when the enemy faces left, and its name plate names it).
std::vector<SpriteImage> Sheet(const EnemyRecord& r) {
    const int w = 2 * r.base.BOSS_KX + 24, h = r.base.BOSS_KY + 8;
    std::vector<SpriteImage> frames;
    for (int f = 0; f < kFrameCount; ++f) {
        if (f == kDown) {
            frames.push_back(Down(r, w + 20, h));
            continue;
        }
        paint::Canvas c(w, h);
        const Pose p{f};
        switch (r.base.INDEX) {
        case kSlime: Slime(c, p); break;
        case kGoblin: Goblin(c, p, Rgb(130, 90, 50), false); break;
        case kSpearGoblin: Goblin(c, p, Rgb(150, 60, 50), true); break;
        case kGolem: Golem(c, p); break;
        case kBat: Bat(c, p); break;
        default: c.Paste(paint::FigureFrame(w, h, paint::ColourFor(r.base.INDEX), f), 0, 0); break;
        }
        if (f == kHurt)  // a hurt enemy darkens
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (c.Get(x, y) != paint::kClear) c.Put(x, y, paint::Shade(c.Get(x, y), 60));
        frames.push_back(c.Image());
    }
    return frames;
}

std::vector<AniRecord> Animations(const std::vector<SpriteImage>& frames) {
    auto slot = [&](int frame, int delay) {
        AniSlot s;
        s.spriteFrame = frame;
        const int w = frames[frame].width, h = frames[frame].height;
        s.xOffsetRight = w / 2;
        s.xOffsetLeft = w - w / 2;
        s.yOffset = h;
        s.delay = delay;
        return s;
    };
    auto anim = [&](std::vector<AniSlot> slots) { return AniRecord{static_cast<int32_t>(slots.size()) - 1, slots}; };
    const AniRecord stand = anim({slot(kStand0, 10), slot(kStand1, 10)});
    const AniRecord attack = anim({slot(kSwing, 5), slot(kStrike, 6), slot(kStrike, 6)});
    // the ranged attack winds up and throws its missile on its frame kThrowFrame
    std::vector<AniSlot> throwing(kThrowFrame, slot(kSwing, 4));
    for (const AniSlot& s : {slot(kStrike, 4), slot(kStrike, 6), slot(kStand0, 6)}) throwing.push_back(s);
    const AniRecord ranged = anim(throwing);
    std::vector<AniRecord> a(kAnimationCount, stand);
    a[1] = anim({slot(kWalk0, 4), slot(kWalk1, 4), slot(kWalk2, 4), slot(kWalk3, 4)});
    a[2] = anim({slot(kWalk0, 2), slot(kWalk1, 2), slot(kWalk2, 2), slot(kWalk3, 2)});
    for (int k = 3; k <= 7; ++k) a[k] = attack;
    a[4] = ranged;
    // a jump rises from frame 0, holds its frame 3 in the air and lands with
    // what follows (an animation that never reaches frame 3 never lands)
    a[8] = anim({slot(kStand1, 2), slot(kStand1, 2), slot(kStand0, 2), slot(kWalk1, 4), slot(kStand1, 4)});
    a[9] = anim({slot(kStand1, 4)});
    // two slots: a dying enemy fades once its animation has left the first
    // frame, and a hanging bat knocked out stays in this one
    a[10] = a[11] = anim({slot(kHurt, 4), slot(kHurt, 4)});
    a[13] = anim({slot(kDown, 20)});
    a[14] = anim({slot(kDown, 8), slot(kStand0, 8)});
    a[15] = anim({slot(kHurt, 10), slot(kDown, 30)});
    return a;
}

// An attack box in front of the body on the striking frames of the close
// attacks; the ranged attack strikes with its missile.
std::vector<std::vector<ColRecord>> Boxes(const EnemyRecord& r) {
    std::vector<std::vector<ColRecord>> anims(kAnimationCount);
    const ColRecord strike{1, 0, -r.base.BOSS_KY * 2 / 3, r.base.BOSS_KX + 30, -10};
    for (int k = 3; k <= 7; ++k)
        if (k != 4) anims[k] = {ColRecord{}, strike, strike};
    return anims;
}

bool WriteEnemyPlacement(const SampleContext&) {
    std::vector<ArkMember> placements;
    for (int zone = zone_plan::kDungeonFirst; zone <= zone_plan::kDungeonLast; ++zone) {
        const int stage = zone - zone_plan::kDungeonFirst + 1;
        const std::string name = "ArcadeDungeon" + std::to_string(stage) + ".dat";
        std::vector<uint8_t> file;
        if (!BuildEnemySpawnFile(name, StagePlacement(stage), file)) return false;
        placements.push_back({name, std::move(file)});
    }
    {
        std::vector<uint8_t> file;
        if (!BuildEnemySpawnFile(kRoomPlacementName, RoomPlacement(), file)) return false;
        placements.push_back({kRoomPlacementName, std::move(file)});
    }
    if (!WriteArk("Data/ZoneData.ark", placements)) return false;

    std::vector<ArkMember> sheets;
    const std::vector<EnemyRecord> enemies = Enemies();
    for (const EnemyLook& look : kLooks) {
        const EnemyRecord* r = nullptr;
        for (const EnemyRecord& e : enemies)
            if (e.base.INDEX == look.type) r = &e;
        if (!r) return false;
        const std::vector<SpriteImage> frames = Sheet(*r);
        sheets.push_back({r->BOSS_SPR, BuildSpriteFile(r->BOSS_SPR, frames)});
        sheets.push_back({r->BOSS_ANI, BuildAniFile(r->BOSS_ANI, kSlotsPerAnimation, Animations(frames))});
        sheets.push_back({r->BOSS_COL, BuildColFile(r->BOSS_COL, kSlotsPerAnimation, Boxes(*r))});
    }
    if (!WriteArk(("Data/Boss/Boss" + std::to_string(kEnemyPack) + ".ark").c_str(), sheets)) return false;

    std::vector<SpriteImage> missile;
    // a fireball that flickers
    for (int f = 0; f < 4; ++f) {
        paint::Canvas c(32, 32);
        c.FillEllipse(16, 16, 12 + f % 2, 11 + (f + 1) % 2, paint::Rgb(250, 120, 40));
        c.FillEllipse(16 + (f % 3) - 1, 16, 7, 6, paint::Rgb(255, 220, 90));
        missile.push_back(c.Image());
    }
    return WriteArk("Data/Boss/Boss14.ark",
                    {{"KingTantalooseMissile.spr", BuildSpriteFile("KingTantalooseMissile.spr", missile)}});
}

SampleStep step("enemy placement", 35, &WriteEnemyPlacement);

}  // namespace

SpriteImage EnemyStandFrame(const EnemyRecord& r) { return Sheet(r)[kStand0]; }
