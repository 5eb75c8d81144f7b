// The enemies of the arcade dungeon in place: a placement file for each stage,
// Tantaloose's and the room matches' one (in "Data/ZoneData.ark"), and each
// sample enemy's sheet, animation and hit boxes (in "Data/Boss/Boss1.ark",
// the lancer's in "Data/Boss/Boss99.ark"), with the king's
// missile sheet that every spawn in these zones asks for (in
// "Data/Boss/Boss14.ark"). The bosses' files are the boss step's
// (sample_bosses.cpp).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BossPlan.h"
#include "EnemyFaces.h"
#include "EnemyPlan.h"
#include "FieldPlan.h"
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

using namespace enemy_plan;
using paint::Rgb;

constexpr int kGround = 639;  // the dungeon's floor (row 20)
constexpr int kAir = 600;     // where the bats fly

// Frames of every enemy sheet: the golem's heave, throw and pound and the
// chief's charge are drawn for every type, but only theirs play them.
enum Frame {
    kStand0, kStand1, kWalk0, kWalk1, kWalk2, kWalk3, kSwing, kStrike, kHurt, kDown, kLift, kThrow, kPound, kCharge,
    kFrameCount
};
// The animations the move states play.
constexpr int kAnimationCount = 17;

// Each stage holds its kinds and no more, so that one player clears all four
// within the dungeon's one clock.
// The bat flies over the flat floor before the hill, on which a bat, which
// never falls, would fly into the bricks.
std::vector<EnemySpawn> StagePlacement(int stage) {
    auto at = [](int type, int x, int y = kGround, bool king = false) { return EnemySpawn{type, x, y, 1, king}; };
    switch (stage) {
    case 1: return {at(kSlime, 480), at(kGoblin, 760), at(kBat, 900, kAir)};
    // the spear goblin and the dizzy giant before the pit; the shaman and
    // the golem beyond the hill
    case 2:
        return {at(kSpearGoblin, 780), at(boss_plan::kDizzyType, boss_plan::kDizzyX), at(kShaman, 1880),
                at(kGolem, 1800)};
    // the storm witch in the hall behind the entrance (the enemy barrier at
    // its end keeps her in it), the thunder giant before the pit and the
    // goblin chief as the room's king at its end; the witch is placed last,
    // so the HP gauge shows her
    case 3:
        return {at(kChief, 1900, kGround, true), at(boss_plan::kThunderType, boss_plan::kThunderX),
                at(boss_plan::kWitchType, boss_plan::kWitchX)};
    // the last room: the bomb giant and the hunter giant before the pit,
    // either side of the room's middle, and the charge giant past the hill
    // as its king
    default:
        return {at(boss_plan::kBomberType, boss_plan::kBomberX), at(boss_plan::kHunterType, boss_plan::kHunterX),
                at(boss_plan::kBossType, boss_plan::kBossX, kGround, true)};
    }
}

// The room matches' monsters ("ZizovuzAdador.dat"), on the monster maps'
// ground (feet at y 479): a slime and a goblin on either side of where the
// two teams start, a spear goblin further on and a bat above.
constexpr int kRoomGround = 479, kRoomAir = 440;

std::vector<EnemySpawn> RoomPlacement() {
    auto at = [](int type, int x, int y = kRoomGround) { return EnemySpawn{type, x, y, 1, 0}; };
    return {at(kSlime, 300), at(kBat, 500, kRoomAir), at(kGoblin, 900), at(kSpearGoblin, 1100)};
}

// Tantaloose's monsters on its path's ground (row 20, feet at y 639).
std::vector<EnemySpawn> FieldPlacement() {
    namespace fp = field_plan;
    return {EnemySpawn{kSlime, fp::kFieldSlimeX, fp::kTantalooseY, 1, 0},
            EnemySpawn{kGoblin, fp::kFieldGoblinX, fp::kTantalooseY, 1, 0},
            EnemySpawn{kChief, fp::kFieldKingX, fp::kTantalooseY, 1, 1}};
}

// What each frame shows: the pose and, for a walk, its step.
struct Pose {
    int frame;
    bool attack() const { return frame == kSwing || frame == kStrike || frame >= kLift; }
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

// What a goblin carries.
enum class Gear { kClub, kSpear, kFlask, kChiefClub };

// Leans the picture forward from the feet up: row y moves (bottom - y) x
// percent / 100 pixels toward the facing (right).
void LeanForward(paint::Canvas& c, int percent) {
    const int w = c.Width(), h = c.Height();
    paint::Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.Get(x, y) != paint::kClear) out.Put(x + (h - 1 - y) * percent / 100, y, c.Get(x, y));
    c = out;
}

// A small fighter in a tunic with green skin, pointed ears and yellow eyes,
// carrying a club or, for the spear goblin, a spear. The shaman wears a hood
// and a long robe and lobs a flask of green brew; the chief wears a horned
// helmet and a red cape, swings a spiked club and charges with its shoulder.
void Goblin(paint::Canvas& c, Pose p, uint16_t tunic, Gear gear) {
    const int w = c.Width(), h = c.Height();
    const uint16_t skin = Rgb(240, 200, 160), green = Rgb(100, 170, 70), wood = Rgb(120, 80, 40);
    // the figure's own measures: its unit, head and neck
    const int unit = std::max(1, std::min(w, h * 2 / 3) / 12), headR = unit * 2, headY = headR + 1, cx = w / 2;
    const int neck = headY + headR;
    if (gear == Gear::kChiefClub) {  // the cape behind
        const int flutter = p.frame >= kWalk0 && p.frame <= kWalk3 ? (p.step() % 2) * 4 : 0;
        FillTriangle(c, cx - 2, neck, cx - unit * 5 - flutter, h - unit * 3, cx + 2, h - unit * 4, Rgb(170, 30, 30));
    }
    const SpriteImage body = paint::FigureFrame(w, h, tunic, p.step());
    c.Paste(body, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.Get(x, y) == skin) c.Put(x, y, green);
    FillTriangle(c, cx - headR + 2, headY - 2, cx - headR + 2, headY + 3, cx - headR - 6, headY - 7, green);  // the ear
    c.FillRect(cx + headR / 2 - 1, headY - 2, 3, 3, Rgb(250, 220, 40));
    c.Put(cx + headR / 2, headY - 1, Rgb(20, 20, 20));
    const int hx = cx + unit * 3, hy = neck + unit * 3;  // the front hand
    switch (gear) {
    case Gear::kSpear: {
        const int reach = p.frame == kStrike ? 14 : p.frame == kSwing ? -6 : 0;
        c.Line(hx - 24 + reach, hy + 8, hx + 20 + reach, hy - 6, wood, 2);
        FillTriangle(c, hx + 18 + reach, hy - 9, hx + 20 + reach, hy - 3, hx + 30 + reach, hy - 9, Rgb(210, 210, 220));
        break;
    }
    case Gear::kFlask: {
        const uint16_t robe = paint::Shade(tunic, 80);
        // the robe down to the feet, the hood round the head
        for (int y = neck + unit * 2; y < h - 1; ++y) {
            const int half = unit * 2 + (y - neck) / 5;
            c.FillRect(cx - half, y, 2 * half + 1, 1, y > h - 5 ? Rgb(200, 170, 60) : robe);
        }
        c.FillEllipse(cx - 2, headY - 1, headR + 3, headR + 2, robe);
        c.FillEllipse(cx + 1, headY + 1, headR - 1, headR - 1, green);
        c.FillRect(cx + headR / 2 - 1, headY, 3, 2, Rgb(250, 220, 40));
        // the staff in the hand behind, a skull on top
        c.Line(cx - unit * 3, neck + unit * 2, cx - unit * 4, 2 * unit, wood, 2);
        c.FillEllipse(cx - unit * 4, 2 * unit, 4, 4, Rgb(235, 230, 210));
        // the flask: raised to throw, flung (it has left the hand), or at the belt
        int fx = hx + 2, fy = hy + 10;
        if (p.frame == kSwing) fx = hx - 4, fy = hy - 20;
        if (p.frame == kStrike) fx = -100;
        c.Line(cx, neck + unit, p.frame == kStrike ? hx + 12 : fx, p.frame == kStrike ? hy - 6 : fy, green, unit);
        if (fx > 0) {
            c.FillEllipse(fx, fy, 5, 5, Rgb(120, 220, 90));
            c.FillRect(fx - 1, fy - 9, 3, 5, Rgb(200, 220, 230));
            c.FillRect(fx - 2, fy - 10, 5, 2, wood);
        }
        break;
    }
    case Gear::kChiefClub: {
        // the helmet with its horns
        const uint16_t steel = Rgb(170, 170, 185), horn = Rgb(235, 230, 210);
        c.FillRect(cx - headR, headY - headR - 1, 2 * headR + 1, headR, steel);
        c.Line(cx - headR, headY - headR / 2, cx - headR - 6, headY - headR - 8, horn, 3);
        c.Line(cx + headR, headY - headR / 2, cx + headR + 6, headY - headR - 8, horn, 3);
        int tx = hx + 10, ty = hy + 20;  // hanging at its side
        if (p.frame == kSwing) tx = hx - 8, ty = hy - 28;
        if (p.frame == kStrike) tx = hx + 28, ty = hy + 6;
        if (p.frame == kCharge) tx = hx - 14, ty = hy + 14;  // the club held back, the shoulder first
        c.Line(hx, hy, tx, ty, wood, 5);
        c.FillEllipse(tx, ty, 7, 7, paint::Shade(wood, 80));
        for (int k = 0; k < 4; ++k) c.FillRect(tx - 9 + (k % 2) * 16, ty - 9 + (k / 2) * 16, 3, 3, steel);
        if (p.frame == kCharge) LeanForward(c, 25);
        break;
    }
    case Gear::kClub: {
        int tx = hx + 6, ty = hy + 16;  // hanging at its side
        if (p.frame == kSwing) tx = hx - 6, ty = hy - 22;  // raised
        if (p.frame == kStrike) tx = hx + 22, ty = hy + 4;  // brought down in front
        c.Line(hx, hy, tx, ty, wood, 3);
        c.FillEllipse(tx, ty, 4, 4, paint::Shade(wood, 80));
        break;
    }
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
    int bx = cx - 42, by = h - 60;  // the fist behind
    if (p.frame == kSwing) ax = cx + 30, ay = h - 104;
    if (p.frame == kStrike) ax = cx + 48, ay = h - 40;
    if (p.frame == kLift) ax = cx + 46, ay = h - 78, bx = cx + 22, by = h - 74;  // a boulder held before it
    if (p.frame == kThrow) ax = cx + 46, ay = h - 84, bx = cx + 38, by = h - 92;  // flung forward
    if (p.frame == kPound) ax = cx + 44, ay = h - 12, bx = cx - 44, by = h - 12;  // both fists on the floor
    const bool twoArms = p.frame == kLift || p.frame == kThrow || p.frame == kPound;
    if (twoArms) {
        c.Line(cx - 28, h - 84, bx, by, dark, 14);
        c.FillEllipse(bx, by, 12, 12, dark);
    } else {
        c.FillEllipse(cx - 42, h - 60, 11, 24, dark);  // the arm hanging behind
    }
    c.Line(cx + 28, h - 84, ax, ay, stone, 14);
    c.FillEllipse(ax, ay, 12, 12, light);
    c.FillEllipse(ax, ay, 10, 10, stone);
    if (p.frame == kLift) {  // the boulder it will roll, between its fists
        c.FillEllipse(cx + 36, h - 84, 17, 16, Rgb(115, 100, 85));
        c.FillEllipse(cx + 30, h - 90, 6, 5, Rgb(165, 150, 135));
        c.Line(cx + 28, h - 76, cx + 44, h - 80, Rgb(80, 70, 60), 2);
    }
    if (p.frame == kPound)  // the floor cracks under the fists
        for (int side : {-1, 1}) {
            c.Line(cx + side * 44, h - 2, cx + side * 60, h - 8, Rgb(70, 60, 50), 2);
            c.Line(cx + side * 44, h - 2, cx + side * 30, h - 10, Rgb(70, 60, 50), 2);
        }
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
        case kGoblin: Goblin(c, p, Rgb(130, 90, 50), Gear::kClub); break;
        case kSpearGoblin: Goblin(c, p, Rgb(150, 60, 50), Gear::kSpear); break;
        case kShaman: Goblin(c, p, Rgb(90, 60, 130), Gear::kFlask); break;
        case kChief: Goblin(c, p, Rgb(110, 80, 40), Gear::kChiefClub); break;
        case kLancer: Goblin(c, p, Rgb(50, 90, 150), Gear::kSpear); break;
        case kGrenadier: Goblin(c, p, Rgb(120, 120, 60), Gear::kClub); break;
        case kArcher: Goblin(c, p, Rgb(60, 120, 60), Gear::kSpear); break;
        case kLeaper: Goblin(c, p, Rgb(200, 120, 40), Gear::kClub); break;
        case kRaider: Goblin(c, p, Rgb(120, 40, 40), Gear::kSpear); break;
        case kConjurer: Goblin(c, p, Rgb(40, 120, 120), Gear::kFlask); break;
        case kRainmaker: Goblin(c, p, Rgb(50, 80, 170), Gear::kFlask); break;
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

std::vector<AniRecord> Animations(int type, const std::vector<SpriteImage>& frames) {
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
    if (type == kGolem) {
        // the boulder leaves its hands on frame kThrowFrame of the second
        // ranged attack; the pound and the double blow are its special attacks
        std::vector<AniSlot> heave(kThrowFrame, slot(kLift, 4));
        for (const AniSlot& s : {slot(kThrow, 4), slot(kThrow, 6), slot(kStand0, 6)}) heave.push_back(s);
        a[5] = anim(heave);
        a[6] = anim({slot(kSwing, 6), slot(kSwing, 4), slot(kPound, 6), slot(kPound, 8), slot(kStand0, 4)});
        a[7] = anim({slot(kSwing, 4), slot(kStrike, 4), slot(kSwing, 4), slot(kStrike, 4), slot(kStand0, 4)});
    }
    if (type == kLancer) {  // the long lunge and the double thrust
        a[4] = anim({slot(kSwing, 4), slot(kSwing, 4), slot(kStrike, 4), slot(kStrike, 6), slot(kStand0, 4)});
        a[5] = anim({slot(kSwing, 4), slot(kStrike, 3), slot(kStrike, 3), slot(kSwing, 3), slot(kStrike, 4),
                     slot(kStrike, 4)});
    }
    // The den's band: attacks as long as the frames their rules name.
    // `count` frames of `delay` ticks, wind-ups and blows in turn, and on
    // frames first..last a pose of its own.
    auto sequence = [&](int count, int delay, int first = -1, int last = -1, int pose = kCharge) {
        std::vector<AniSlot> slots;
        for (int f = 0; f < count; ++f)
            slots.push_back(slot(f >= first && f <= last ? pose : f + 1 == count ? kStand0 : f % 2 ? kStrike : kSwing,
                                 delay));
        return anim(slots);
    };
    switch (type) {
    case kGrenadier:  // the blast on frame 10, the knives on 13, the bomb on 10
        a[4] = sequence(12, 3);
        a[5] = sequence(15, 3);
        a[6] = sequence(12, 3);
        break;
    case kArcher:  // the volley on frame 7
        a[5] = sequence(9, 4);
        break;
    case kLeaper: {
        // the rush on frames 4 and 5; the leap rises from frame 5 and lands
        // in frame 9, which outlasts the flight; the stones leave on frame 8
        a[3] = sequence(7, 3, 4, 5);
        AniRecord leap = sequence(10, 3, 5, 9, kLift);
        for (int f = 5; f <= 8; ++f) leap.slots[size_t(f)].delay = 10;
        leap.slots[9].delay = 40;
        a[5] = leap;
        break;
    }
    case kRaider:  // the run on frames 15 to 19
        a[5] = sequence(21, 2, 15, 19);
        break;
    case kConjurer:  // the bolts on frames 7 to 9, the stars on 5 to 8
        a[4] = sequence(11, 3);
        a[5] = sequence(10, 3);
        break;
    case kRainmaker:  // the drops on frames 3, 5, 7 and 9
        a[5] = sequence(11, 3);
        break;
    default: break;
    }
    if (type == kChief) {
        // the charge carries it forward on frames 3..8
        std::vector<AniSlot> charge(3, slot(kSwing, 3));
        for (int f = 3; f <= 8; ++f) charge.push_back(slot(kCharge, 2));
        charge.push_back(slot(kStand0, 6));
        a[6] = anim(charge);
    }
    return a;
}

// An attack box in front of the body on the striking frames of the close
// attacks; the ranged attacks strike with their missiles. The golem's pound
// strikes low on both sides and breaks a guard.
std::vector<std::vector<ColRecord>> Boxes(const EnemyRecord& r) {
    const int kx = r.base.BOSS_KX, ky = r.base.BOSS_KY;
    std::vector<std::vector<ColRecord>> anims(kAnimationCount);
    const ColRecord strike{1, 0, -ky * 2 / 3, kx + 30, -10}, none{};
    for (int k = 3; k <= 7; ++k)
        if (k != 4) anims[k] = {none, strike, strike};
    if (r.base.INDEX == kGolem) {
        anims[5] = {};
        anims[6] = {none, none, ColRecord{3, -kx - 50, -40, kx + 50, 0}, ColRecord{3, -kx - 50, -40, kx + 50, 0}, none};
        anims[7] = {none, strike, none, strike, none};
    }
    if (r.base.INDEX == kLancer) {
        const ColRecord lunge{1, 0, -ky * 2 / 3, kx + 70, -10};
        anims[4] = {none, none, lunge, lunge, none};
        anims[5] = {none, strike, strike, none, strike, strike};
    }
    // the den's band strikes with its missiles, the leaper's rush and the
    // raider's run with the body
    if (std::find(std::begin(kDenTypes), std::end(kDenTypes), r.base.INDEX) != std::end(kDenTypes))
        for (int k = 4; k <= 7; ++k) anims[k].clear();
    const ColRecord rush{1, 0, -ky * 2 / 3, kx + 20, -10};
    if (r.base.INDEX == kLeaper) anims[3] = {none, none, none, none, rush, rush, none};
    if (r.base.INDEX == kRaider) {
        anims[5] = std::vector<ColRecord>(21, none);
        for (int f = 15; f <= 19; ++f) anims[5][size_t(f)] = rush;
    }
    if (r.base.INDEX == kChief) {
        anims[6] = std::vector<ColRecord>(3, none);
        for (int f = 3; f <= 8; ++f) anims[6].push_back(ColRecord{1, 0, -ky * 2 / 3, kx + 20, -10});
    }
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
    {
        std::vector<uint8_t> file;
        if (!BuildEnemySpawnFile(field_plan::kTantaloosePlacement, FieldPlacement(), file)) return false;
        placements.push_back({field_plan::kTantaloosePlacement, std::move(file)});
    }
    if (!WriteArk("Data/ZoneData.ark", placements)) return false;

    std::map<int, std::vector<ArkMember>> packs;
    const std::vector<EnemyRecord> enemies = Enemies();
    for (const EnemyLook& look : kLooks) {
        const EnemyRecord* r = nullptr;
        for (const EnemyRecord& e : enemies)
            if (e.base.INDEX == look.type) r = &e;
        if (!r) return false;
        std::vector<ArkMember>& sheets = packs[r->base.PACK_INDEX];
        const std::vector<SpriteImage> frames = Sheet(*r);
        sheets.push_back({r->BOSS_SPR, BuildSpriteFile(r->BOSS_SPR, frames)});
        // the raider's animations hold more slots than the others'
        const int slots = EnemyAnimationSlots(r->base.INDEX);
        sheets.push_back({r->BOSS_ANI, BuildAniFile(r->BOSS_ANI, slots, Animations(r->base.INDEX, frames))});
        sheets.push_back({r->BOSS_COL, BuildColFile(r->BOSS_COL, slots, Boxes(*r))});
    }
    for (const auto& [pack, sheets] : packs)
        if (!WriteArk(("Data/Boss/Boss" + std::to_string(pack) + ".ark").c_str(), sheets)) return false;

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
