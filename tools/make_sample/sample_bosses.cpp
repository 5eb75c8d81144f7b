// The bosses of the sample dungeon (their records are in the enemy table,
// BossPlan.h): each one's sheet, animation and hit boxes in its own archive,
// "Data/Boss/Boss5.ark" for the charge giant and "Data/Boss/Boss33.ark" for
// the storm witch. Each attack's sequence is long enough for the frames its
// routine acts on. The giant's dash moves on frames 2..5 of sequence 3, its
// rock leaves on frame 2 of sequence 4, its leap flies on frames 4 and 5 of
// sequence 5 and lands on frame 6. The witch's rain falls through frame 20
// of sequence 3, held 200 ticks; her wisp leaves on frame 4 and her shard on
// frame 8 of sequence 4; her sweeping rain starts on frame 20 of sequence 5,
// the frost on frame 6 of sequence 6; the orbs rise on passes 2 and 3 over
// frames 0..5 of sequence 7, and the storm leaves on frame 60 of sequence 16.
#include <string>
#include <vector>

#include "BossPlan.h"
#include "EnemyFaces.h"
#include "MapLayout.h"
#include "SampleMaker.h"
#include "enemies/EnemySlots.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "writers/game/EnemyPlacementWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kAnimations = 18;

// A figure's joints in a frame w x h facing right, as offsets from the
// standing figure: hands and feet, and how far the body sinks.
struct Limbs {
    int frontHandX, frontHandY, backHandX, backHandY;
    int frontFootX, backFootX, frontFootLift = 0, backFootLift = 0, sink = 0;
};

// The anchor points of a figure of height h standing in a frame of width w.
struct Frame {
    int cx, headY, headR, shoulderY, hipY, footY;
    Frame(int w, int h, int sink) : cx(w / 2) {
        headR = h / 11;
        headY = headR + 2 + sink;
        shoulderY = headY + headR + h / 18;
        hipY = shoulderY + h * 3 / 10;
        footY = h - 2;
    }
};

// ---- the charge giant: a huge purple brute with a horned helmet, a fur
// loincloth and a belt, fists like boulders

enum GiantPose { kGiantStand, kGiantStand2, kGiantWalk0, kGiantWalk1, kGiantWalk2, kGiantWalk3, kGiantWindUp,
                 kGiantStrike, kGiantCrouch, kGiantLeap, kGiantHeave, kGiantThrow, kGiantStompUp, kGiantStompDown,
                 kGiantHurt, kGiantDown, kGiantPoses };

Limbs GiantLimbs(GiantPose p, int u) {
    switch (p) {
    case kGiantStand2: return {3 * u, 9 * u, -3 * u, 9 * u, 2 * u, -2 * u, 0, 0, u / 2};
    case kGiantWalk0: return {4 * u, 8 * u, -4 * u, 8 * u, 4 * u, -3 * u};
    case kGiantWalk1: return {2 * u, 9 * u, -2 * u, 9 * u, 1 * u, -1 * u, 2 * u};
    case kGiantWalk2: return {-3 * u, 8 * u, 4 * u, 8 * u, -3 * u, 4 * u};
    case kGiantWalk3: return {-1 * u, 9 * u, 2 * u, 9 * u, -1 * u, 1 * u, 0, 2 * u};
    case kGiantWindUp: return {-2 * u, -5 * u, -5 * u, 4 * u, 3 * u, -3 * u};
    case kGiantStrike: return {9 * u, 3 * u, -4 * u, 6 * u, 5 * u, -4 * u, 0, 0, u};
    case kGiantCrouch: return {4 * u, 6 * u, -4 * u, 6 * u, 4 * u, -4 * u, 0, 0, 4 * u};
    case kGiantLeap: return {3 * u, -4 * u, -3 * u, -4 * u, 3 * u, -3 * u, 3 * u, 3 * u};
    case kGiantHeave: return {1 * u, -7 * u, -1 * u, -7 * u, 3 * u, -3 * u};
    case kGiantThrow: return {8 * u, -2 * u, -3 * u, 5 * u, 5 * u, -4 * u, 0, 0, u};
    case kGiantStompUp: return {4 * u, 2 * u, -4 * u, 2 * u, 4 * u, -2 * u, 7 * u};
    case kGiantStompDown: return {5 * u, 7 * u, -5 * u, 7 * u, 5 * u, -3 * u, 0, 0, 2 * u};
    case kGiantHurt: return {-4 * u, 2 * u, -6 * u, 5 * u, 3 * u, -2 * u, 0, 0, u};
    default: return {3 * u, 9 * u, -3 * u, 9 * u, 2 * u, -2 * u};
    }
}

// The giants' skins: the charge giant purple, the trap giants each their own.
uint16_t GiantSkin(int type) {
    switch (type) {
    case boss_plan::kDizzyType: return Rgb(60, 170, 150);
    case boss_plan::kThunderType: return Rgb(220, 180, 40);
    case boss_plan::kHunterType: return Rgb(190, 70, 50);
    case boss_plan::kBomberType: return Rgb(110, 110, 120);
    case boss_plan::kBoundType: return Rgb(90, 140, 220);
    case boss_plan::kCannonType: return Rgb(150, 120, 80);
    case boss_plan::kSpikeType: return Rgb(200, 90, 160);
    case boss_plan::kEarthType: return Rgb(120, 90, 50);
    case boss_plan::kWhirlType: return Rgb(80, 200, 200);
    case boss_plan::kSoarType: return Rgb(230, 230, 240);
    case boss_plan::kBarrierType: return Rgb(100, 160, 60);
    case boss_plan::kSmashType: return Rgb(160, 40, 40);
    case boss_plan::kRushType: return Rgb(240, 120, 40);
    case boss_plan::kPillarType: return Rgb(140, 140, 100);
    case boss_plan::kGrabType: return Rgb(90, 60, 140);
    case boss_plan::kSpiritType: return Rgb(180, 150, 250);
    case boss_plan::kDoomType: return Rgb(50, 40, 40);
    case boss_plan::kDashType: return Rgb(200, 200, 60);
    case boss_plan::kMarchType: return Rgb(60, 120, 60);
    case boss_plan::kHopType: return Rgb(250, 160, 200);
    case boss_plan::kShoveType: return Rgb(120, 120, 200);
    case boss_plan::kLungeType: return Rgb(200, 100, 100);
    default: return Rgb(150, 60, 200);
    }
}

SpriteImage GiantFrame(const EnemyRecord& r, GiantPose p) {
    const int w = 2 * r.base.BOSS_KX + 40, h = r.base.BOSS_KY + 10;
    const uint16_t skin = GiantSkin(r.base.INDEX), dark = paint::Shade(skin, 65), light = paint::Shade(skin, 135);
    const uint16_t fur = Rgb(120, 80, 40), steel = Rgb(170, 170, 185);
    if (p == kGiantDown) {  // flat on its back
        Canvas c(w, h / 3);
        const int y = h / 3 - h / 8;
        c.FillEllipse(w / 2, y, w / 2 - 10, h / 9, skin);
        c.FillEllipse(w - 18, y - 4, 12, 12, skin);
        c.FillRect(w - 28, y - 18, 20, 8, steel);
        c.FillRect(w / 2 - 16, y - 6, 32, 12, fur);
        return c.Image();
    }
    Canvas c(w, h);
    const int u = h / 26;
    const Limbs l = GiantLimbs(p, u);
    const Frame f(w, h, l.sink);
    const int hip = f.hipY, shoulder = f.shoulderY;
    // the legs, the back one darker
    c.Line(f.cx - u, hip, f.cx + l.backFootX, f.footY - l.backFootLift, dark, 3 * u);
    c.Line(f.cx + u, hip, f.cx + l.frontFootX, f.footY - l.frontFootLift, skin, 3 * u);
    for (int foot : {l.backFootX, l.frontFootX}) {
        const int lift = foot == l.backFootX ? l.backFootLift : l.frontFootLift;
        c.FillEllipse(f.cx + foot + u, f.footY - lift - u, 2 * u, u + 1, dark);
    }
    // the back arm, the chest, the belt and the loincloth
    c.Line(f.cx - 2 * u, shoulder + u, f.cx + l.backHandX, shoulder + l.backHandY, dark, 3 * u);
    c.FillEllipse(f.cx + l.backHandX, shoulder + l.backHandY, 2 * u, 2 * u, dark);
    c.FillEllipse(f.cx, (shoulder + hip) / 2, 5 * u, (hip - shoulder) / 2 + u, skin);
    c.FillEllipse(f.cx + 2 * u, shoulder + 3 * u, 2 * u, 2 * u, light);
    c.FillRect(f.cx - 5 * u, hip - u, 10 * u, u + 1, Rgb(70, 45, 20));
    c.FillRect(f.cx - 4 * u, hip, 8 * u, 3 * u, fur);
    // the head under its horned helmet, looking right
    c.FillEllipse(f.cx + u, f.headY, f.headR, f.headR, skin);
    c.FillRect(f.cx + u - f.headR, f.headY - f.headR, 2 * f.headR, f.headR, steel);
    c.Line(f.cx + u - f.headR, f.headY - f.headR / 2, f.cx - f.headR - 2 * u, f.headY - 2 * f.headR, Rgb(235, 230, 210), u);
    c.Line(f.cx + u + f.headR, f.headY - f.headR / 2, f.cx + f.headR + 3 * u, f.headY - 2 * f.headR, Rgb(235, 230, 210), u);
    c.FillRect(f.cx + u + f.headR / 3, f.headY, u + 1, u, Rgb(250, 230, 60));
    // the front arm over the chest; the heave holds a rock over the head
    c.Line(f.cx + 2 * u, shoulder + u, f.cx + l.frontHandX, shoulder + l.frontHandY, skin, 3 * u);
    c.FillEllipse(f.cx + l.frontHandX, shoulder + l.frontHandY, 2 * u + 1, 2 * u + 1, light);
    if (p == kGiantHeave) c.FillEllipse(f.cx, shoulder - 8 * u, 4 * u, 3 * u, Rgb(130, 120, 110));
    if (p == kGiantHurt)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.Get(x, y) != paint::kClear) c.Put(x, y, paint::Shade(c.Get(x, y), 60));
    return c.Image();
}

std::vector<SpriteImage> GiantFrames(const EnemyRecord& r) {
    std::vector<SpriteImage> frames;
    for (int p = 0; p < kGiantPoses; ++p) frames.push_back(GiantFrame(r, GiantPose(p)));
    return frames;
}

// Sequence of (pose, delay) pairs; the offsets put the feet on the slot's point.
AniRecord Sequence(const std::vector<SpriteImage>& frames, std::vector<std::pair<int, int>> poses) {
    AniRecord a;
    a.lastFrame = static_cast<int32_t>(poses.size()) - 1;
    for (const auto& [pose, delay] : poses) {
        const SpriteImage& f = frames[size_t(pose)];
        a.slots.push_back(AniSlot{pose, f.width / 2, f.width - f.width / 2, f.height, delay});
    }
    return a;
}

std::vector<AniRecord> GiantAnimations(const std::vector<SpriteImage>& frames) {
    std::vector<AniRecord> a(kAnimations, Sequence(frames, {{kGiantStand, 12}, {kGiantStand2, 12}}));
    a[1] = Sequence(frames, {{kGiantWalk0, 5}, {kGiantWalk1, 5}, {kGiantWalk2, 5}, {kGiantWalk3, 5}});
    a[2] = Sequence(frames, {{kGiantWalk0, 2}, {kGiantWalk1, 2}, {kGiantWalk2, 2}, {kGiantWalk3, 2}});
    // the dash: a lowered charge on frames 2..5
    a[3] = Sequence(frames, {{kGiantCrouch, 8}, {kGiantWindUp, 4}, {kGiantStrike, 3}, {kGiantStrike, 3},
                             {kGiantStrike, 3}, {kGiantStrike, 3}, {kGiantStand, 8}});
    // the rock: heaved on frames 0 and 1, thrown on frame 2
    a[4] = Sequence(frames, {{kGiantHeave, 6}, {kGiantHeave, 5}, {kGiantThrow, 8}, {kGiantStand, 4}});
    // the leap: crouch, rise on frames 4 and 5, land on frame 6
    a[5] = Sequence(frames, {{kGiantCrouch, 6}, {kGiantCrouch, 6}, {kGiantLeap, 4}, {kGiantLeap, 4},
                             {kGiantLeap, 2}, {kGiantLeap, 70}, {kGiantCrouch, 10}, {kGiantStand, 8}});
    // slot 4, the swing; slot 5, the double stomp
    a[6] = Sequence(frames, {{kGiantWindUp, 8}, {kGiantWindUp, 4}, {kGiantStrike, 4}, {kGiantStrike, 6},
                             {kGiantStand, 6}});
    a[7] = Sequence(frames, {{kGiantStompUp, 8}, {kGiantStompDown, 5}, {kGiantStand, 4}, {kGiantStompUp, 8},
                             {kGiantStompDown, 5}, {kGiantStand, 8}});
    a[8] = a[9] = Sequence(frames, {{kGiantLeap, 4}});
    a[10] = a[11] = Sequence(frames, {{kGiantHurt, 4}});
    a[13] = Sequence(frames, {{kGiantDown, 20}});
    a[14] = Sequence(frames, {{kGiantDown, 8}, {kGiantCrouch, 8}});
    a[15] = Sequence(frames, {{kGiantHurt, 10}, {kGiantDown, 40}});
    return a;
}

// A box ahead of the body on the frames that strike; the stomps strike low
// and wide on both sides.
std::vector<std::vector<ColRecord>> GiantBoxes(const EnemyRecord& r) {
    const int kx = r.base.BOSS_KX, ky = r.base.BOSS_KY;
    const ColRecord strike{1, 0, -ky * 3 / 4, kx + 40, -8};
    const ColRecord body{1, -kx, -ky, kx, 0};
    const ColRecord stomp{3, -kx - 60, -40, kx + 60, 0};
    const ColRecord none{};
    std::vector<std::vector<ColRecord>> boxes(kAnimations);
    boxes[3] = {none, none, strike, strike, strike, strike, none};
    boxes[4] = {none, none, strike, none};
    boxes[5] = {none, none, none, none, none, none, body, none};
    boxes[6] = {none, none, strike, strike, none};
    boxes[7] = {none, stomp, none, none, stomp, none};
    return boxes;
}

// ---- the trap giants: the giant's figure in their own colours, with the
// attacks their routines act on. The dizzy giant stomps in sequence 4 (the
// quake on frame 3, its feet striking on frames 2 and 3); the thunder giant
// rolls its stars on frame 2 of sequence 4 and swings its hammer on frames 2
// and 3 of sequence 5; the hunter giant marks on frame 24 of sequence 5 and
// strikes on frames 35 and 45; the bomb giant walks over frames 1..8 of
// sequence 6 and drops its bombs over frames 9 and 10, pass after pass.

// `count` frames of `delay` ticks alternating between two poses every
// `every` frames, the frames of `held` held for their own ticks.
std::vector<std::pair<int, int>> Poses(int count, int a, int b, int every, int delay,
                                       std::initializer_list<std::pair<int, int>> held = {}) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i) {
        int d = delay;
        for (const auto& [f, ticks] : held)
            if (f == i) d = ticks;
        out.push_back({(i / every) % 2 ? b : a, d});
    }
    return out;
}

std::vector<AniRecord> TrapGiantAnimations(int type, const std::vector<SpriteImage>& frames) {
    std::vector<AniRecord> a = GiantAnimations(frames);
    auto seq = [&](std::vector<std::pair<int, int>> poses) { return Sequence(frames, std::move(poses)); };
    switch (type) {
    case boss_plan::kDizzyType:
        a[4] = seq({{kGiantStompUp, 6}, {kGiantStompUp, 4}, {kGiantStompDown, 3}, {kGiantStompDown, 8}, {kGiantStand, 6}});
        // the barrage's stomp lands on frame 10; the double stomp's feet fall on frames 3 and 9
        a[5] = seq(Poses(12, kGiantStompUp, kGiantStompDown, 5, 3, {{10, 8}}));
        a[6] = seq(Poses(11, kGiantStompUp, kGiantStompDown, 3, 3));
        break;
    case boss_plan::kThunderType:
        a[4] = seq({{kGiantCrouch, 6}, {kGiantWindUp, 4}, {kGiantThrow, 8}, {kGiantStand, 6}});
        a[5] = seq({{kGiantWindUp, 8}, {kGiantWindUp, 4}, {kGiantStrike, 3}, {kGiantStrike, 6}, {kGiantStand, 6}});
        // the cloak is called on frame 0, tick 5, and shown from frame 1 on
        a[6] = seq(Poses(8, kGiantHeave, kGiantWindUp, 2, 6, {{0, 8}}));
        break;
    case boss_plan::kHunterType: {
        std::vector<std::pair<int, int>> hunt;
        for (int f = 0; f < 24; ++f) hunt.push_back({(f / 3) % 2 ? kGiantHeave : kGiantWindUp, 1});
        hunt.push_back({kGiantThrow, 6});  // the mark
        for (int f = 25; f < 35; ++f) hunt.push_back({kGiantWindUp, 1});
        hunt.push_back({kGiantStrike, 4});  // the first blow
        for (int f = 36; f < 45; ++f) hunt.push_back({kGiantWindUp, 1});
        hunt.push_back({kGiantStrike, 4});  // the second
        hunt.push_back({kGiantStand, 6});
        a[5] = seq(hunt);
        // two swings over frames 3..11, each pass leaving frame 11 at tick 4
        a[4] = seq(Poses(12, kGiantWindUp, kGiantStrike, 4, 3, {{11, 5}}));
        // the walk to the middle over frames 1..4, the healers raised on
        // frame 41 and frames 42..47 looping while they stand
        a[6] = seq(Poses(48, kGiantWalk0, kGiantWalk2, 1, 3, {{4, 5}}));
        for (int f = 5; f < 48; ++f) {
            a[6].slots[size_t(f)].spriteFrame = f >= 41 ? kGiantHeave : kGiantWindUp;
            a[6].slots[size_t(f)].delay = f == 41 ? 6 : f == 47 ? 5 : 1;
        }
        break;
    }
    default: {
        // the run over frames 12..19, turning on frame 20 after 45 ticks
        a[5] = seq(Poses(22, kGiantCrouch, kGiantWalk0, 6, 3, {{20, 50}}));
        std::vector<std::pair<int, int>> field = {{kGiantStand, 2}};
        for (int f = 1; f <= 8; ++f) field.push_back({kGiantWalk0 + (f - 1) % 4, f == 8 ? 5 : 3});
        field.push_back({kGiantHeave, 2});
        field.push_back({kGiantThrow, 6});
        field.push_back({kGiantStand, 4});
        a[6] = seq(field);
        break;
    }
    }
    return a;
}

std::vector<std::vector<ColRecord>> TrapGiantBoxes(const EnemyRecord& r) {
    const int kx = r.base.BOSS_KX, ky = r.base.BOSS_KY;
    const ColRecord strike{1, 0, -ky * 3 / 4, kx + 40, -8};
    const ColRecord stomp{1, -kx - 50, -40, kx + 50, 0};
    const ColRecord none{};
    std::vector<std::vector<ColRecord>> boxes(kAnimations);
    if (r.base.INDEX == boss_plan::kDizzyType) boxes[4] = {none, none, stomp, stomp, none};
    if (r.base.INDEX == boss_plan::kThunderType) boxes[5] = {none, none, strike, strike, none};
    return boxes;
}

// ---- the storm witch: a tall witch in a deep blue robe with a pointed hat
// and a staff crowned by a crystal that glows when she casts

enum WitchPose { kWitchStand, kWitchStand2, kWitchGlide0, kWitchGlide1, kWitchRaise, kWitchPoint, kWitchSpread,
                 kWitchChannel, kWitchKneel, kWitchHurt, kWitchDown, kWitchPoses };

SpriteImage WitchFrame(const EnemyRecord& r, WitchPose p) {
    const int w = 2 * r.base.BOSS_KX + 40, h = r.base.BOSS_KY + 10;
    const uint16_t robe = Rgb(40, 60, 150), trim = Rgb(220, 190, 70), skin = Rgb(235, 215, 200);
    const uint16_t hair = Rgb(215, 220, 235), hat = Rgb(45, 30, 80), wood = Rgb(110, 70, 40);
    const uint16_t glow = Rgb(150, 230, 255), crystal = Rgb(90, 190, 250);
    if (p == kWitchDown) {
        Canvas c(w + 30, h / 3);
        const int y = h / 3 - 10;
        c.FillEllipse((w + 30) / 2, y, (w + 30) / 2 - 8, 9, robe);
        c.FillEllipse(w + 14, y - 3, 8, 8, skin);
        c.Line(10, y - 2, w / 2, y + 4, wood, 3);
        c.FillEllipse(10, y - 2, 4, 4, crystal);
        return c.Image();
    }
    Canvas c(w, h);
    const int cx = w / 2;
    const int sink = p == kWitchKneel ? h / 5 : p == kWitchHurt ? h / 20 : 0;
    const int lean = p == kWitchHurt ? -6 : p == kWitchPoint ? 4 : 0;
    const int headR = h / 12, headY = h / 5 + sink, shoulderY = headY + headR + 4;
    const int hem = h - 2, sway = p == kWitchStand2 ? 3 : p == kWitchGlide0 ? 5 : p == kWitchGlide1 ? -5 : 0;
    const int spread = p == kWitchSpread || p == kWitchChannel ? 8 : 0;
    // the robe: wider at the hem, its hem trimmed in gold
    for (int y = shoulderY; y <= hem; ++y) {
        const int half = 8 + (y - shoulderY) * (w / 2 - 10 + spread) / (hem - shoulderY + 1) * 3 / 4;
        const int mid = cx + lean * (hem - y) / (hem - shoulderY + 1) + sway * (y - shoulderY) / (hem - shoulderY + 1);
        c.FillRect(mid - half, y, 2 * half, 1, y > hem - 5 ? trim : paint::Shade(robe, 90 + (y % 7 == 0) * 20));
    }
    // the hair falling behind the head, the face, the hat
    const int hx = cx + lean + 2;
    c.FillEllipse(hx - headR + 1, headY + 4, headR - 1, headR + 8, hair);  // down her back
    c.FillEllipse(hx, headY, headR, headR, skin);
    c.FillRect(hx + headR / 3, headY - 2, 2, 2, Rgb(40, 20, 80));
    c.FillEllipse(hx, headY - headR + 2, headR + 8, 4, hat);
    for (int k = 0; k < 3 * headR; ++k) {
        const int half = (3 * headR - k) * (headR - 1) / (3 * headR);
        c.FillRect(hx - half - k / 3, headY - headR - k, 2 * half + 1, 1, hat);
    }
    // the arms and the staff: where the hand holds it and where its crystal stands
    int handX = cx + 14, handY = shoulderY + 28, tipX = handX + 4, tipY = handY - 44, backX = cx - 14,
        backY = shoulderY + 30;
    bool lit = false;
    switch (p) {
    case kWitchRaise: handX = cx + 10, handY = shoulderY - 6, tipX = cx + 12, tipY = 6, backX = cx - 20, backY = shoulderY - 4,
                      lit = true; break;
    case kWitchPoint: handX = cx + 26, handY = shoulderY + 10, tipX = w - 6, tipY = shoulderY - 2, lit = true; break;
    case kWitchSpread: handX = cx + 28, handY = shoulderY + 2, tipX = w - 8, tipY = shoulderY - 30, backX = cx - 30,
                       backY = shoulderY + 2, lit = true; break;
    case kWitchChannel: handX = cx + 6, handY = shoulderY - 10, tipX = cx + 4, tipY = 4, backX = cx - 8,
                        backY = shoulderY - 12, lit = true; break;
    case kWitchKneel: handX = cx + 22, handY = shoulderY + 24, tipX = cx + 30, tipY = hem - 4, lit = true; break;
    case kWitchHurt: handX = cx + 8, handY = shoulderY + 30, tipX = cx - 4, tipY = handY - 40, backX = cx - 20,
                     backY = shoulderY + 14; break;
    default: break;
    }
    c.Line(cx - 6, shoulderY + 4, backX, backY, paint::Shade(robe, 80), 5);
    c.FillEllipse(backX, backY, 3, 3, skin);
    const int footX = 2 * handX - tipX, footY = 2 * handY - tipY;  // the staff's foot beyond the hand
    c.Line(footX, footY, tipX, tipY, wood, 3);
    c.Line(cx + 6, shoulderY + 4, handX, handY, robe, 5);
    c.FillEllipse(handX, handY, 3, 3, skin);
    if (lit) c.FillEllipse(tipX, tipY, 9, 9, paint::Shade(glow, 80));
    c.FillEllipse(tipX, tipY, 5, 6, crystal);
    c.FillEllipse(tipX - 1, tipY - 2, 2, 2, lit ? Rgb(255, 255, 255) : glow);
    if (p == kWitchHurt)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.Get(x, y) != paint::kClear) c.Put(x, y, paint::Shade(c.Get(x, y), 60));
    return c.Image();
}

std::vector<SpriteImage> WitchFrames(const EnemyRecord& r) {
    std::vector<SpriteImage> frames;
    for (int p = 0; p < kWitchPoses; ++p) frames.push_back(WitchFrame(r, WitchPose(p)));
    return frames;
}

// `count` frames alternating between two poses every `every` frames.
std::vector<std::pair<int, int>> Alternate(int count, int a, int b, int every, int delay) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i) out.push_back({(i / every) % 2 ? b : a, delay});
    return out;
}

std::vector<AniRecord> WitchAnimations(const std::vector<SpriteImage>& frames) {
    auto seq = [&](std::vector<std::pair<int, int>> poses) { return Sequence(frames, std::move(poses)); };
    auto plus = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<AniRecord> a(kAnimations, seq({{kWitchStand, 14}, {kWitchStand2, 14}}));
    a[1] = seq({{kWitchGlide0, 6}, {kWitchStand, 6}, {kWitchGlide1, 6}, {kWitchStand, 6}});
    a[2] = seq({{kWitchGlide0, 3}, {kWitchGlide1, 3}});
    // the rain: she gathers it over frames 0..19 and holds it through frame 20
    a[3] = seq(plus(Alternate(20, kWitchSpread, kWitchRaise, 3, 0), {{kWitchRaise, 200}, {kWitchStand, 6}}));
    // the wisp on frame 4, the shard on frame 8
    a[4] = seq({{kWitchRaise, 2}, {kWitchRaise, 2}, {kWitchRaise, 2}, {kWitchRaise, 2}, {kWitchPoint, 4}, {kWitchStand, 2},
                {kWitchRaise, 2}, {kWitchRaise, 2}, {kWitchPoint, 6}, {kWitchPoint, 2}, {kWitchStand, 4}});
    // the sweeping rain starts on frame 20
    a[5] = seq(plus(Alternate(20, kWitchChannel, kWitchSpread, 2, 1), {{kWitchRaise, 8}, {kWitchStand, 4}, {kWitchStand, 4}}));
    // the frost: she kneels and strikes the floor with her staff on frame 6
    a[6] = seq({{kWitchStand, 3}, {kWitchRaise, 3}, {kWitchRaise, 3}, {kWitchKneel, 3}, {kWitchKneel, 3}, {kWitchKneel, 3},
                {kWitchKneel, 10}, {kWitchKneel, 6}, {kWitchStand, 4}, {kWitchStand, 4}});
    // the orbs: frames 0..5 pass after pass, each pass ending on frame 5
    a[7] = seq({{kWitchSpread, 0}, {kWitchSpread, 0}, {kWitchChannel, 0}, {kWitchChannel, 0}, {kWitchSpread, 0},
                {kWitchChannel, 3}});
    a[8] = a[9] = seq({{kWitchGlide0, 4}});
    a[10] = a[11] = seq({{kWitchHurt, 4}, {kWitchHurt, 4}});
    a[13] = seq({{kWitchDown, 20}});
    a[14] = seq({{kWitchDown, 8}, {kWitchKneel, 8}});
    a[15] = seq({{kWitchHurt, 10}, {kWitchDown, 40}});
    // the storm: she channels through frame 59 and releases it on frame 60
    a[16] = seq(plus(Alternate(60, kWitchChannel, kWitchSpread, 4, 0), {{kWitchRaise, 4}, {kWitchRaise, 4}, {kWitchRaise, 4},
                                                                         {kWitchSpread, 4}, {kWitchSpread, 4}, {kWitchStand, 6}}));
    return a;
}

// ---- the hall bosses: the giant's figure again, each attack's sequence as
// long as its routine acts on. The bounding giant swings on frames 3..5 of
// sequence 3, throws on frame 6 of sequence 4, flies on frame 3 of sequence
// 5 and bounds from frame 3 of sequence 6. The cannon giant streams shells
// over frame 5 of sequence 3, fires bolts on frame 3 of sequence 4, marks
// the pillars on frame 7 and drops them on frame 8, tick 30, of sequence 5,
// and fires the ball on frame 10 of sequence 6. The spike giant throws on
// frames 7..9 of sequence 4, raises spikes on passes over frames 5..8 of
// sequence 5, targets on frame 6 and snares on frames 16 and 18 of sequence
// 6, and its rage leaves on frame 16 of sequence 16. The earth giant quakes
// on frame 5 and lets meteors fall over frame 12 of sequence 3, sends the
// wave on frame 10 of sequence 4 and the boomerangs on frame 14 of
// sequence 5, grabs on frame 15 of sequence 6 and holds over sequence 16,
// crushes on frame 6 of sequence 17 and splits the earth over frames 23..33
// of sequence 7.
std::vector<AniRecord> HallBossAnimations(int type, const std::vector<SpriteImage>& frames) {
    std::vector<AniRecord> a = GiantAnimations(frames);
    auto seq = [&](std::vector<std::pair<int, int>> poses) { return Sequence(frames, std::move(poses)); };
    switch (type) {
    case boss_plan::kBoundType:
        a[3] = seq(Poses(8, kGiantWindUp, kGiantStrike, 3, 3));
        a[4] = seq(Poses(9, kGiantHeave, kGiantThrow, 6, 3));
        a[5] = seq(Poses(8, kGiantCrouch, kGiantLeap, 3, 3, {{3, 60}}));
        a[6] = seq(Poses(10, kGiantCrouch, kGiantLeap, 3, 40, {{0, 3}, {1, 3}, {2, 3}}));
        break;
    case boss_plan::kCannonType:
        a[3] = seq(Poses(7, kGiantHeave, kGiantThrow, 5, 3, {{5, 62}}));
        a[4] = seq(Poses(6, kGiantHeave, kGiantThrow, 3, 4));
        a[5] = seq(Poses(10, kGiantHeave, kGiantThrow, 7, 3, {{8, 34}}));
        a[6] = seq(Poses(12, kGiantHeave, kGiantThrow, 10, 3));
        break;
    case boss_plan::kSpikeType:
        a[4] = seq(Poses(11, kGiantWindUp, kGiantThrow, 7, 3));
        a[5] = seq(Poses(11, kGiantCrouch, kGiantStompDown, 5, 3, {{8, 5}}));
        a[6] = seq(Poses(22, kGiantHeave, kGiantStrike, 6, 3, {{19, 4}}));
        a[16] = seq(Poses(20, kGiantHeave, kGiantWindUp, 4, 3));
        break;
    case boss_plan::kWhirlType:
        // the leap flies over frames 1 and 2 and lands on 3; the stars fall at frame 6, tick 26;
        // the whirlwind's passes run over frames 1..3
        a[3] = seq(Poses(6, kGiantWindUp, kGiantStrike, 2, 3));
        a[4] = seq(Poses(8, kGiantWalk0, kGiantWalk2, 1, 2));
        a[5] = seq(Poses(8, kGiantCrouch, kGiantLeap, 1, 3, {{1, 20}, {2, 20}, {6, 30}}));
        a[6] = seq(Poses(4, kGiantWindUp, kGiantThrow, 1, 3));
        break;
    case boss_plan::kSoarType:
        // the fan leap rises from frame 5, fires on frame 9 and comes down on frame 10; the grab
        // on frame 5; the ring on frame 6; the leap and charge walks over frames 1..7, leaps on
        // 10, dives from 17, lands on 20 and charges from 27
        a[4] = seq(Poses(12, kGiantCrouch, kGiantLeap, 5, 3, {{5, 40}, {9, 5}, {10, 60}}));
        a[5] = seq(Poses(8, kGiantWindUp, kGiantThrow, 5, 3));
        a[6] = seq(Poses(9, kGiantStompUp, kGiantStompDown, 6, 3));
        a[7] = seq(Poses(30, kGiantWalk0, kGiantLeap, 8, 3, {{7, 5}, {10, 40}, {17, 60}, {27, 3}}));
        break;
    case boss_plan::kBarrierType:
        a[5] = seq(Poses(10, kGiantCrouch, kGiantStrike, 5, 3));
        a[6] = seq(Poses(21, kGiantHeave, kGiantStompDown, 19, 3));
        break;
    case boss_plan::kSmashType:
        // two swings over frames 3..11, each pass leaving frame 11 at tick 4, before its columns
        a[4] = seq(Poses(12, kGiantWindUp, kGiantStrike, 4, 3, {{11, 5}}));
        // the walk to the middle over frames 1..4, the healers raised on
        // frame 56 and frames 57..62 looping while they stand
        a[6] = seq(Poses(63, kGiantWalk0, kGiantWalk2, 1, 3, {{4, 5}}));
        for (int f = 5; f < 63; ++f) {
            a[6].slots[size_t(f)].spriteFrame = f >= 56 ? kGiantHeave : kGiantWindUp;
            a[6].slots[size_t(f)].delay = f == 56 ? 6 : f == 62 ? 5 : 1;
        }
        // the blow gathers over sequence 7 to frame 82 and falls over frames 53..99 of 16
        a[7] = seq(Poses(84, kGiantHeave, kGiantWindUp, 6, 1, {{82, 3}}));
        a[16] = seq(Poses(101, kGiantStompUp, kGiantStompDown, 53, 1));
        break;
    case boss_plan::kRushType:
        a[3] = seq(Poses(11, kGiantCrouch, kGiantStrike, 5, 3));
        a[4] = seq(Poses(8, kGiantWalk0, kGiantStrike, 2, 3));
        a[5] = seq(Poses(10, kGiantCrouch, kGiantLeap, 2, 30, {{0, 3}, {1, 3}, {7, 3}, {8, 3}, {9, 3}}));
        break;
    case boss_plan::kPillarType:
        a[4] = seq(Poses(7, kGiantHeave, kGiantThrow, 5, 3, {{5, 40}}));
        a[5] = seq(Poses(6, kGiantHeave, kGiantThrow, 3, 3));
        a[6] = seq(Poses(10, kGiantHeave, kGiantStompDown, 8, 3, {{8, 34}}));
        break;
    case boss_plan::kGrabType:
        a[4] = seq(Poses(13, kGiantWindUp, kGiantStrike, 10, 3));
        a[5] = seq(Poses(16, kGiantWindUp, kGiantThrow, 14, 3));
        break;
    case boss_plan::kSpiritType:
        // the floor quakes on frame 3; the stomp that starts its feet lands on frame 10
        a[5] = seq(Poses(12, kGiantStompUp, kGiantStompDown, 5, 3, {{10, 8}}));
        a[7] = seq(Poses(6, kGiantHeave, kGiantWindUp, 3, 3));
        a[16] = seq(Poses(4, kGiantHeave, kGiantThrow, 2, 3));
        a[17] = seq(Poses(6, kGiantThrow, kGiantStand, 3, 3));
        break;
    case boss_plan::kDoomType:
        // its doom: the swing on frame 44, the blow on frame 45 that falls at tick 93
        a[3] = seq(Poses(6, kGiantWindUp, kGiantStrike, 2, 3));
        a[16] = seq(Poses(47, kGiantHeave, kGiantWindUp, 44, 2, {{45, 100}}));
        break;
    case boss_plan::kDashType:
        a[3] = seq(Poses(8, kGiantCrouch, kGiantStrike, 1, 3));
        break;
    case boss_plan::kMarchType:
        a[3] = seq(Poses(6, kGiantWalk0, kGiantStrike, 1, 3));
        break;
    case boss_plan::kHopType:
        a[5] = seq(Poses(10, kGiantCrouch, kGiantLeap, 2, 30, {{0, 3}, {1, 3}, {7, 3}, {8, 3}, {9, 3}}));
        break;
    case boss_plan::kShoveType:
        a[5] = seq(Poses(6, kGiantWindUp, kGiantStrike, 1, 3));
        break;
    case boss_plan::kLungeType:
        a[5] = seq(Poses(7, kGiantCrouch, kGiantStrike, 1, 3));
        break;
    default:
        a[3] = seq(Poses(14, kGiantStompUp, kGiantStompDown, 5, 3, {{12, 122}}));
        a[4] = seq(Poses(13, kGiantWindUp, kGiantStrike, 10, 3));
        a[5] = seq(Poses(16, kGiantWindUp, kGiantThrow, 14, 3));
        a[6] = seq(Poses(17, kGiantWindUp, kGiantStrike, 15, 3));
        a[7] = seq(Poses(36, kGiantHeave, kGiantStompDown, 23, 2, {{33, 8}}));
        a[16] = seq(Poses(4, kGiantStrike, kGiantWindUp, 2, 4));
        a[17] = seq(Poses(10, kGiantHeave, kGiantStompDown, 6, 4));
        break;
    }
    return a;
}

std::vector<std::vector<ColRecord>> HallBossBoxes(const EnemyRecord& r) {
    const int kx = r.base.BOSS_KX, ky = r.base.BOSS_KY;
    const ColRecord strike{1, 0, -ky * 3 / 4, kx + 40, -8};
    const ColRecord none{};
    std::vector<std::vector<ColRecord>> boxes(kAnimations);
    if (r.base.INDEX == boss_plan::kBoundType) boxes[3] = {none, none, none, strike, strike, strike, none, none};
    // the swings, rushes and charges strike on their moving frames
    auto strikes = [&](int sequence, int from, int to, int frames) {
        boxes[size_t(sequence)] = std::vector<ColRecord>(size_t(frames), none);
        for (int f = from; f <= to; ++f) boxes[size_t(sequence)][size_t(f)] = strike;
    };
    switch (r.base.INDEX) {
    case boss_plan::kWhirlType: strikes(3, 2, 3, 6); strikes(4, 0, 7, 8); break;
    case boss_plan::kRushType: strikes(3, 5, 9, 11); strikes(4, 2, 7, 8); break;
    case boss_plan::kDoomType: strikes(3, 2, 3, 6); break;
    case boss_plan::kDashType: strikes(3, 1, 7, 8); break;
    case boss_plan::kMarchType: strikes(3, 0, 5, 6); break;
    case boss_plan::kShoveType: strikes(5, 0, 5, 6); break;
    case boss_plan::kLungeType: strikes(5, 1, 5, 7); break;
    default: break;
    }
    return boxes;
}

bool WriteHallBosses() {
    for (const boss_plan::HallBoss& g : boss_plan::kHallBosses) {
        const EnemyRecord r = boss_plan::HallBossRecord(g);
        const int slots = EnemyAnimationSlots(g.type);
        const std::vector<SpriteImage> frames = GiantFrames(r);
        const std::string archive = "Data/Boss/Boss" + std::to_string(g.pack) + ".ark";
        if (!WriteArk(archive.c_str(),
                      {{r.BOSS_SPR, BuildSpriteFile(r.BOSS_SPR, frames)},
                       {r.BOSS_ANI, BuildAniFile(r.BOSS_ANI, slots, HallBossAnimations(g.type, frames))},
                       {r.BOSS_COL, BuildColFile(r.BOSS_COL, slots, HallBossBoxes(r))}}))
            return false;
    }
    return true;
}

// The halls: a long floor between two walls, torches, the way out at the
// far end; the bosses stand where BossPlan.h puts them.
map_layout::Layout HallMap() {
    using namespace map_layout;
    constexpr int ground = 20;  // feet at y 639
    Layout map(boss_plan::kHallColumns, 26);
    map.Ground(0, map.Width() - 1, ground, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(8, 12, 16);
    map.Ledge(35, 39, 16);
    map.Set(map.Width() - 4, ground - 1, kAttrExitMarker, kExitDoor, 1);
    for (int x = 4; x < map.Width() - 2; x += 8) map.Decorate(x, ground - 3, kTorch, 1);
    return map;
}

bool WriteBossHalls(const SampleContext&) {
    constexpr int kDungeonTrack = 14, kFloor = 639;
    const std::vector<MapTilePixels> tiles = map_layout::TileSet();
    std::vector<ArkMember> grids, infos, placements;
    for (int zone : boss_plan::kHalls) {
        std::vector<uint8_t> grid, info, placement;
        std::vector<EnemySpawn> spawns;
        for (const boss_plan::HallBoss& g : boss_plan::kHallBosses)
            if (g.zone == zone) spawns.push_back(EnemySpawn{g.type, g.x, kFloor, 1, g.king});
        const MapInfoImage image =
            MapInfoWithStarts(zone, kDungeonTrack, boss_plan::HallGrid(zone), {{96, kFloor}, {160, kFloor}});
        if (!BuildZoneGridFile(boss_plan::HallGrid(zone), tiles, HallMap().Grid(), grid) ||
            !BuildMapInfoFile(boss_plan::HallInfo(zone), image, info) ||
            !BuildEnemySpawnFile(boss_plan::HallPlacement(zone), spawns, placement))
            return false;
        grids.push_back({boss_plan::HallGrid(zone), grid});
        infos.push_back({boss_plan::HallInfo(zone), info});
        placements.push_back({boss_plan::HallPlacement(zone), placement});
    }
    return MergeIntoArchive("Data/SmData/SmData1.ark", grids) && MergeIntoArchive("Data/TubData.ark", infos) &&
           MergeIntoArchive("Data/ZoneData.ark", placements);
}

// after the maps and the enemy placement, whose archives it adds to
SampleStep hallStep("boss halls", 38, &WriteBossHalls);

bool WriteTrapGiants() {
    for (const boss_plan::TrapGiant& g : boss_plan::kTrapGiants) {
        const EnemyRecord r = boss_plan::TrapGiantRecord(g);
        const int slots = EnemyAnimationSlots(g.type);
        const std::vector<SpriteImage> frames = GiantFrames(r);
        const std::string archive = "Data/Boss/Boss" + std::to_string(g.pack) + ".ark";
        if (!WriteArk(archive.c_str(),
                      {{r.BOSS_SPR, BuildSpriteFile(r.BOSS_SPR, frames)},
                       {r.BOSS_ANI, BuildAniFile(r.BOSS_ANI, slots, TrapGiantAnimations(g.type, frames))},
                       {r.BOSS_COL, BuildColFile(r.BOSS_COL, slots, TrapGiantBoxes(r))}}))
            return false;
    }
    return true;
}

bool WriteBosses(const SampleContext&) {
    const int giantSlots = EnemyAnimationSlots(boss_plan::kBossType);
    const int witchSlots = EnemyAnimationSlots(boss_plan::kWitchType);
    const EnemyRecord giant = boss_plan::Boss();
    const std::vector<SpriteImage> giantFrames = GiantFrames(giant);
    const std::string giantArchive = "Data/Boss/Boss" + std::to_string(boss_plan::kBossPack) + ".ark";
    const EnemyRecord witch = boss_plan::Witch();
    const std::vector<SpriteImage> witchFrames = WitchFrames(witch);
    const std::string witchArchive = "Data/Boss/Boss" + std::to_string(boss_plan::kWitchPack) + ".ark";
    // her hits all come from her missiles: her hit boxes are empty
    return WriteArk(giantArchive.c_str(),
                    {{giant.BOSS_SPR, BuildSpriteFile(giant.BOSS_SPR, giantFrames)},
                     {giant.BOSS_ANI, BuildAniFile(giant.BOSS_ANI, giantSlots, GiantAnimations(giantFrames))},
                     {giant.BOSS_COL, BuildColFile(giant.BOSS_COL, giantSlots, GiantBoxes(giant))}}) &&
           WriteArk(witchArchive.c_str(),
                    {{witch.BOSS_SPR, BuildSpriteFile(witch.BOSS_SPR, witchFrames)},
                     {witch.BOSS_ANI, BuildAniFile(witch.BOSS_ANI, witchSlots, WitchAnimations(witchFrames))},
                     {witch.BOSS_COL, BuildColFile(witch.BOSS_COL, witchSlots,
                                                   std::vector<std::vector<ColRecord>>(kAnimations))}}) &&
           WriteTrapGiants() && WriteHallBosses();
}

SampleStep step("boss", 21, &WriteBosses);

}  // namespace

SpriteImage BossStandFrame(const EnemyRecord& r) {
    return r.base.INDEX == boss_plan::kWitchType ? WitchFrame(r, kWitchStand) : GiantFrame(r, kGiantStand);
}
