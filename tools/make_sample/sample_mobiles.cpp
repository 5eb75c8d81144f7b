// The ridden mobiles: for every mobile animation file but the growth-pet
// mounts' (whose pets draw them), its animation and the sheet of the same
// name in "Data/MobileAni.ark" ("Mobile00.Ani" with "Mobile00.spr", ...), and
// the hit boxes the riders of the legged and pet mounts load from there.
// A sheet's frames 0..3 are the vehicle's poses; the frames after them are
// the vehicle's shot, which the after effects draw by frame number (the
// Turex's fire first on the Turex sheets). Every
// motion runs twelve frames (the poses in turn), so that every shot frame
// comes: the Turex's at 8 and 11.
#include <set>
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "RidePlan.h"
#include "SampleMaker.h"
#include "items/ItemAniTables.h"
#include "player/MobileAnimations.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

namespace fp = fighter_plan;
using paint::Canvas;
using paint::Rgb;

constexpr int kPoses = 4;
constexpr int kSheetFrames = 48;  // the shots use frames up to 45
constexpr int kMotions = 11;      // the legged mounts' motions 0..10
constexpr int kMotionFrames = 12;
constexpr int kSlots = 21;
constexpr int kPetSlots = 30;
constexpr uint16_t kInk = Rgb(25, 25, 35);

enum class Look { kBroom, kCar, kPlane, kLegs, kBoard, kHelly, kTurex };

Look LookOf(int kind) {
    if (kind == 1 || kind == 7 || kind == 9 || kind == 10) return Look::kCar;
    if (kind == 8) return Look::kPlane;
    if (kind == 15 || kind == 16 || kind == 25 || kind == 27) return Look::kLegs;
    if (kind == 17 || kind == 18 || kind == 21) return Look::kBoard;
    if (kind == 19 || kind == 20) return Look::kHelly;
    if (kind == 24 || kind == 26) return Look::kTurex;
    return Look::kBroom;
}

// One pose of the vehicle, facing right, its bottom at the frame's bottom.
SpriteImage Pose(int kind, int pose) {
    const uint16_t body = paint::ColourFor(kind + 3);
    const uint16_t dark = paint::Shade(body, 140);
    const int swing = (pose % 2 == 0) ? -4 : 4;
    switch (LookOf(kind)) {
    case Look::kCar: {
        Canvas c(96, 48);
        c.FillRect(8, 14, 80, 20, body);
        c.FillRect(30, 4, 36, 12, dark);
        c.FillRect(36, 6, 12, 8, Rgb(180, 220, 250));
        c.FillEllipse(42, 9, 4, 4, Rgb(240, 200, 160));  // the driver
        for (int wx : {24, 72}) {
            c.FillEllipse(wx, 38, 9, 9, kInk);
            c.Line(wx - 6 * (pose % 2), 38 - 6 * ((pose + 1) % 2), wx + 6 * (pose % 2), 38 + 6 * ((pose + 1) % 2),
                   Rgb(200, 200, 200), 2);
        }
        return c.Image();
    }
    case Look::kPlane: {
        Canvas c(112, 56);
        c.FillEllipse(56, 30, 44, 12, body);
        c.FillRect(40, 10, 24, 40, dark);
        c.FillEllipse(70, 20, 6, 6, Rgb(240, 200, 160));  // the pilot
        c.FillRect(8, 20, 8, 16, dark);
        c.Line(102, 30 - 12 + 6 * (pose % 4), 102, 30 + 12 - 6 * (pose % 4), kInk, 3);
        return c.Image();
    }
    case Look::kLegs: {
        Canvas c(96, 80);
        c.FillEllipse(46, 34, 34, 18, body);
        c.FillEllipse(80, 22, 12, 10, dark);
        c.FillEllipse(84, 19, 2, 2, kInk);
        for (int lx : {26, 62}) {
            c.Line(lx, 48, lx + swing, 78, dark, 5);
            c.Line(lx + 8, 48, lx + 8 - swing, 78, dark, 5);
        }
        return c.Image();
    }
    case Look::kBoard: {
        Canvas c(104, 40);
        c.FillEllipse(52, 30, 48, 7, body);
        c.Line(10, 30, 94, 30, dark, 2);
        c.FillEllipse(10 - (pose % 2) * 4, 33, 6, 3, Rgb(250, 200, 80));
        return c.Image();
    }
    case Look::kHelly: {
        Canvas c(112, 72);
        c.FillEllipse(56, 44, 30, 18, body);
        c.FillRect(14, 40, 30, 6, dark);
        c.FillEllipse(66, 40, 10, 8, Rgb(180, 220, 250));
        c.Line(56, 26, 56, 14, kInk, 3);
        const int blade = 10 + 12 * (pose % 4);
        c.Line(56 - blade, 12, 56 + blade, 12, kInk, 3);
        c.Line(40, 66, 76, 66, kInk, 2);
        return c.Image();
    }
    case Look::kTurex: {
        Canvas c(120, 88);
        c.FillEllipse(54, 46, 40, 22, body);
        c.FillEllipse(96, 26, 18, 14, dark);
        c.Line(100, 34, 116, 34 + swing / 2, Rgb(250, 250, 250), 3);
        c.Line(14, 46, 0, 36, dark, 6);
        c.Line(42, 64, 42 + swing, 86, dark, 6);
        c.Line(70, 64, 70 - swing, 86, dark, 6);
        return c.Image();
    }
    default: {  // a broom with its bristles swaying and its rider astride (these mobiles draw no rider)
        Canvas c(104, 80);
        const int stick = 64;
        c.Line(8, stick, 80, stick, Rgb(140, 90, 40), 4);
        c.FillEllipse(88, stick, 14, 8 + pose % 2 * 2, body);
        for (int i = -2; i <= 2; ++i) c.Line(86, stick, 102, stick + i * 3 + swing / 2, dark, 1);
        const uint16_t rider = Rgb(60, 70, 120);
        c.FillEllipse(40, 14, 8, 8, Rgb(240, 200, 160));
        c.Line(40, 22, 38, stick - 4, rider, 4);
        c.Line(38, stick - 4, 50, stick + 12, rider, 3);
        c.Line(40, 32, 58, stick - 2, rider, 3);
        return c.Image();
    }
    }
}

// The vehicle's shot: a bright ball.
SpriteImage Shot(int kind) {
    Canvas c(20, 20);
    c.FillEllipse(10, 10, 8, 8, paint::ColourFor(kind + 7));
    c.FillEllipse(10, 10, 4, 4, Rgb(255, 255, 220));
    return c.Image();
}

// The Turex's breath: a tongue of fire that grows and flickers.
SpriteImage TurexFire(int phase) {
    Canvas c(72, 36);
    const int len = 30 + 6 * (phase % 3);
    c.FillEllipse(len / 2 + 4, 18, len / 2, 12 - phase % 2 * 2, Rgb(250, 100, 30));
    c.FillEllipse(len / 2, 18, len / 3, 7, Rgb(255, 190, 60));
    c.FillEllipse(len / 3, 18, len / 6, 4, Rgb(255, 250, 210));
    return c.Image();
}

std::vector<SpriteImage> Sheet(int kind) {
    std::vector<SpriteImage> frames;
    for (int p = 0; p < kPoses; ++p) frames.push_back(Pose(kind, p));
    if (LookOf(kind) == Look::kTurex)
        for (int p = 0; p < ride_plan::kTurexFireFrames; ++p) frames.push_back(TurexFire(p));
    while (frames.size() < size_t(kSheetFrames)) frames.push_back(Shot(kind));
    return frames;
}

// Every motion cycles the four poses, two steps a pose, standing on (x, y).
std::vector<AniRecord> Motions(const std::vector<SpriteImage>& sheet) {
    AniRecord motion;
    motion.lastFrame = kMotionFrames - 1;
    for (int f = 0; f < kMotionFrames; ++f) {
        const int p = f % kPoses;
        const int w = sheet[size_t(p)].width, h = sheet[size_t(p)].height;
        motion.slots.push_back(AniSlot{p, w / 2, w - w / 2, h, 1});
    }
    return std::vector<AniRecord>(kMotions, motion);
}

std::vector<uint8_t> NoBoxes(const std::string& name, int slots, int motions) {
    return BuildColFile(name, slots, std::vector<std::vector<ColRecord>>(size_t(motions),
                                                                         std::vector<ColRecord>(kPoses)));
}

// The riders of the sample's fighters (types 0..5) on the mobiles that draw
// their rider: standing on the vehicle's seat in every motion, from the
// fighter's own body sheet (the sample fighters' frame sizes).
constexpr int kSampleFighters = 6;

int SeatHeight(RiderGroup g) {
    switch (g) {
    case RiderGroup::kHelly: return 30;
    case RiderGroup::kTurex: return 50;
    case RiderGroup::kDragon: case RiderGroup::kGoldTiger: return 60;
    default: return 52;  // the legged mounts' backs
    }
}

std::vector<AniRecord> RiderMotions(RiderGroup g, int type, int motions) {
    const int w = fp::kBodyKx[type] > 40 ? 128 : 96, h = fp::kBodyKy[type] + 24;
    // as many frames as the vehicle's motions: the rider follows the vehicle's frame
    AniRecord seated;
    seated.lastFrame = kMotionFrames - 1;
    for (int f = 0; f < kMotionFrames; ++f)
        seated.slots.push_back(AniSlot{fp::BodySpriteFrame(type, 0, 0), w / 2, w - w / 2, h + SeatHeight(g), 1});
    return std::vector<AniRecord>(size_t(motions), seated);
}

std::string Stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

bool WriteMobiles(const SampleContext&) {
    std::vector<ArkMember> members;
    std::set<std::string> done;
    for (int kind = 0; kind < kMobileAniCount; ++kind) {
        const std::string ani = MobileAniName(kind);
        if (IsGrowthPetMobileAni(kind, 2) || !done.insert(ani).second) continue;
        const std::vector<SpriteImage> sheet = Sheet(kind);
        members.push_back({Stem(ani) + ".spr", BuildSpriteFile(Stem(ani) + ".spr", sheet)});
        members.push_back({ani, BuildAniFile(ani, kSlots, Motions(sheet))});
    }
    std::set<std::string> riders;
    for (int kind = 0; kind < kMobileAniCount; ++kind) {
        const RiderGroup g = RiderGroupOf(kind);
        if (g == RiderGroup::kNone) continue;
        const bool pet = g == RiderGroup::kDragon || g == RiderGroup::kGoldTiger;
        for (int type = 0; type < kSampleFighters; ++type) {
            const std::string name = RiderAniName(g, type, false);
            if (name.empty() || !riders.insert(name).second) continue;
            const int slots = pet ? kPetSlots : kSlots;
            members.push_back({name, BuildAniFile(name, slots, RiderMotions(g, type, pet ? 25 : kMotions))});
        }
    }
    for (const char* boxes : {"Mobile_Arc.col", "Mobile_Arc2.col", "Mobile_Mark.col"})
        members.push_back({boxes, NoBoxes(boxes, kSlots, kMotions)});
    // the pet mounts' riders read theirs from the same archive
    for (const char* boxes : {"Mobile_Dragon.col", "MOBILE_TIGER.col"})
        members.push_back({boxes, NoBoxes(boxes, kPetSlots, 25)});
    return MergeIntoArchive("Data/MobileAni.ark", std::move(members));
}

SampleStep step("mobiles", 45, &WriteMobiles);
}  // namespace
