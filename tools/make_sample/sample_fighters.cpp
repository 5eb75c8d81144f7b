// The placeholder fighters: for every fighter type the animation, collision,
// effect and projectile files its asset table names, and the sprite sheets
// they draw from: simple stick figures in the type's own colour, posed for
// each motion. Everything comes from the fighter plan and the asset table.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "player/CharacterAssetFiles.h"

namespace {
namespace fp = fighter_plan;

constexpr uint16_t kKey = 0x07FF;
constexpr int kJangMotions = 8;
constexpr int kJangFrames = 4;
constexpr int kJangSize = 40;
constexpr int kSparkSize = 48;

uint16_t Rgb(int r, int g, int b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    uint16_t c = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    return c == kKey ? static_cast<uint16_t>(c - 1) : c;
}

struct Canvas {
    SpriteImage img;
    Canvas(int w, int h) {
        img.width = w;
        img.height = h;
        img.pixels.assign(static_cast<size_t>(w) * h, kKey);
    }
    void Put(int x, int y, uint16_t c) {
        if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.pixels[static_cast<size_t>(y) * img.width + x] = c;
    }
    void Disc(double cx, double cy, double r, uint16_t c) {
        for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
    }
    void Line(double x0, double y0, double x1, double y1, double thick, uint16_t c) {
        const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
        for (double t = 0; t <= len; t += 0.5) {
            const double x = x0 + (x1 - x0) * t / len, y = y0 + (y1 - y0) * t / len;
            Disc(x, y, thick / 2, c);
        }
    }
};

// Angles in degrees measured from straight down, positive towards the facing.
struct Limbs {
    double armFront, armBack, legFront, legBack, lean, squat;
};

Limbs PoseLimbs(fp::Pose pose, int phase) {
    const double swing = std::sin(phase * M_PI / 2);
    switch (pose) {
    case fp::Stand: return {15, -15, 8, -8, 0, phase % 2 ? 0.03 : 0};
    case fp::Walk: return {-25 * swing, 25 * swing, 25 * swing, -25 * swing, 5, 0};
    case fp::Jump: return {150, 130, 45, -10, 0, 0.1};
    case fp::Crouch: return {40, 20, 60, -40, 10, 0.3};
    case fp::Guard: return {110, 80, 15, -15, -5, 0.05};
    case fp::Hurt: return {-60, -90, 10, -20, -20.0 - 5 * phase, 0};
    case fp::Punch: return {phase == 0 ? 40.0 : phase == 3 ? 60.0 : 90.0, -30, 15, -15, phase == 1 || phase == 2 ? 10.0 : 0.0, 0};
    case fp::Kick: return {30, -40, phase == 0 ? 40.0 : phase == 3 ? 50.0 : 95.0, -10, -10, 0};
    case fp::Special: return {90 + 30 * swing, 160 - 30 * swing, 20, -20, 0, 0};
    case fp::Fall: return {130, 150, 30, -30, -10, 0};
    case fp::Dash: return {-40, -60, 40, -35, 25, 0.05};
    case fp::Throw: return {phase < 2 ? 170.0 : 60.0, -20, 15, -15, 0, 0};
    default: return {0, 0, 0, 0, 0, 0};
    }
}

int FrameWidth(int type) { return fp::kBodyKx[type] > 40 ? 128 : 96; }
int FrameHeight(int type) { return fp::kBodyKy[type] + 24; }

// The colour of reference k of the type's 14-colour palette swap: what a body
// colour item (a top) recolours.
uint16_t DressReference(int type, int k) {
    const int set = type < kPalette14Sets ? type : 0;
    const PaletteRgb& c = g_Palette14Ref[static_cast<size_t>(set * 14 + k)];
    return Rgb(c.r, c.g, c.b);
}

// How a figure is dressed: its own colours, the beast form's, or the top of
// a body colour item, whose gi, sleeves and sash the item's colours replace.
enum class Dress { Own, Beast, Top };

SpriteImage DrawFigure(int type, fp::Pose pose, int phase, Dress dress) {
    const bool beast = dress == Dress::Beast;
    const int w = FrameWidth(type), h = FrameHeight(type);
    Canvas cv(w, h);
    int r, g, b;
    fp::TypeColour(type, r, g, b);
    if (beast) r = (r + 90) / 2, g = g / 2, b = b / 3;
    const uint16_t own = Rgb(r, g, b), skin = Rgb(240, 200, 160);
    const uint16_t body = dress == Dress::Top ? DressReference(type, 0) : own;
    const uint16_t dark = dress == Dress::Top ? DressReference(type, 1) : Rgb(r / 2, g / 2, b / 2);
    const Limbs L = PoseLimbs(pose, phase);
    const double ky = fp::kBodyKy[type] * (1.0 - L.squat);
    const double feetX = w / 2.0, feetY = h - 1.0;
    const double thick = beast ? 7 : 4 + fp::kBodyKx[type] / 20;
    const double hipY = feetY - ky * 0.45;
    const double leanRad = L.lean * M_PI / 180;
    const double shoulderX = feetX + std::sin(leanRad) * ky * 0.35, shoulderY = hipY - std::cos(leanRad) * ky * 0.35;
    const double headR = ky / 8;
    const double legLen = feetY - hipY, armLen = ky * 0.32;
    auto limb = [&](double x, double y, double deg, double len, uint16_t c) {
        const double a = deg * M_PI / 180;
        cv.Line(x, y, x + std::sin(a) * len, y + std::cos(a) * len, thick, c);
    };
    limb(feetX, hipY, L.legBack, legLen, dark);
    limb(shoulderX, shoulderY, L.armBack, armLen, dark);
    cv.Line(feetX, hipY, shoulderX, shoulderY, thick + (dress == Dress::Top ? 7 : 3), body);
    limb(feetX, hipY, L.legFront, legLen, dress == Dress::Top ? own : body);
    limb(shoulderX, shoulderY, L.armFront, armLen, dress == Dress::Top ? dark : body);
    // the sash: the colour a top gives it, on every figure but the beast
    if (!beast) {
        const double sashX = feetX + (shoulderX - feetX) * 0.2, sashY = hipY + (shoulderY - hipY) * 0.2;
        cv.Line(sashX - thick, sashY, sashX + thick, sashY, 3, DressReference(type, 2));
    }
    cv.Disc(shoulderX + std::sin(leanRad) * headR, shoulderY - headR - 2, headR, beast ? body : skin);
    // a band in the type's colour marks the face side
    cv.Line(shoulderX, shoulderY - headR - 4, shoulderX + headR, shoulderY - headR - 4, 2, own);
    if (pose == fp::Special) cv.Disc(shoulderX + armLen, shoulderY - armLen / 2, headR * 0.8, Rgb(255, 255, 200));
    return cv.img;
}

std::vector<SpriteImage> BodySheet(int type, Dress dress) {
    std::vector<SpriteImage> frames;
    for (int p = 0; p < fp::kPoseCount; ++p)
        for (int ph = 0; ph < fp::kPhases; ++ph) frames.push_back(DrawFigure(type, static_cast<fp::Pose>(p), ph, dress));
    return frames;
}

std::vector<SpriteImage> SparkSheet(int type) {
    int r, g, b;
    fp::TypeColour(type, r, g, b);
    std::vector<SpriteImage> frames;
    for (int ph = 0; ph < fp::kPhases; ++ph) {
        Canvas cv(kSparkSize, kSparkSize);
        const double c = kSparkSize / 2.0, len = 8 + ph * 5;
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4 + ph * 0.3;
            cv.Line(c, c, c + std::cos(a) * len, c + std::sin(a) * len, 3, Rgb((r + 510) / 3, (g + 510) / 3, b / 2));
        }
        cv.Disc(c, c, 5, Rgb(255, 255, 255));
        frames.push_back(cv.img);
    }
    return frames;
}

// The projectile sheet is also the second body sheet, which a fighter wears
// with a body colour item made for it: the figure of its folder's fighter in
// the top, frame for frame as the body sheet, then the projectiles.
constexpr int kCostumeFrames = fp::kPoseCount * fp::kPhases;

std::vector<SpriteImage> JangSheet(int type) {
    int r, g, b;
    fp::TypeColour(type, r, g, b);
    const int base = type >= 12 && type <= 23 ? type - 12 : type;
    std::vector<SpriteImage> frames = BodySheet(base, Dress::Top);
    for (int ph = 0; ph < kJangFrames; ++ph) {
        Canvas cv(kJangSize, kJangSize);
        const double c = kJangSize / 2.0;
        cv.Disc(c, c, 14 + (ph % 2) * 2, Rgb(r, g, b));
        cv.Disc(c - 4 + ph, c - 4, 6, Rgb(255, 255, 255));
        frames.push_back(cv.img);
    }
    return frames;
}

// Body, alternate and beast bodies: every motion's frames point into the body sheet.
std::vector<AniRecord> BodyAnimations(int type, int slots) {
    std::vector<AniRecord> anims(fp::kMotionCount);
    const int w = FrameWidth(type), h = FrameHeight(type);
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const int n = fp::FramesOfMotion(type, m, slots);
        anims[m].lastFrame = n - 1;
        for (int f = 0; f < n; ++f) {
            AniSlot s;
            s.spriteFrame = fp::BodySpriteFrame(type, m, f);
            s.xOffsetRight = w / 2;
            s.xOffsetLeft = w - w / 2;
            s.yOffset = h;
            s.delay = fp::DelayOfMotion(type, m);
            anims[m].slots.push_back(s);
        }
    }
    return anims;
}

// Effects play in step with the body: a spark over the attack box on attack
// frames, blank frames elsewhere.
std::vector<AniRecord> EffectAnimations(int type, int slots) {
    std::vector<AniRecord> anims(fp::kMotionCount);
    const fp::Box box = fp::AttackBox(type);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const int n = fp::FramesOfMotion(type, m, slots);
        anims[m].lastFrame = n - 1;
        for (int f = 0; f < n; ++f) {
            AniSlot s;
            const bool hit = fp::IsAttackFrame(type, m, f, n);
            s.spriteFrame = hit ? f % fp::kPhases : -2;
            s.xOffsetRight = kSparkSize / 2 - cx;
            s.xOffsetLeft = kSparkSize / 2 + cx;
            s.yOffset = kSparkSize / 2 - cy;
            s.delay = fp::DelayOfMotion(type, m);
            anims[m].slots.push_back(s);
        }
    }
    return anims;
}

std::vector<AniRecord> JangAnimations() {
    std::vector<AniRecord> anims(kJangMotions);
    for (AniRecord& a : anims) {
        a.lastFrame = kJangFrames - 1;
        for (int f = 0; f < kJangFrames; ++f) {
            AniSlot s;
            s.spriteFrame = kCostumeFrames + f;
            s.xOffsetRight = s.xOffsetLeft = s.yOffset = kJangSize / 2;
            s.delay = 1;
            a.slots.push_back(s);
        }
    }
    return anims;
}

// Attack boxes on the attack frames of attack motions; nothing else (every box
// in a collision set is an attack).
std::vector<std::vector<ColRecord>> Collisions(int type, int bodySlots, int slots) {
    std::vector<std::vector<ColRecord>> anims(fp::kMotionCount);
    const fp::Box box = fp::AttackBox(type);
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const int n = fp::FramesOfMotion(type, m, bodySlots);
        anims[m].resize(slots);
        for (int f = 0; f < std::min(n, slots); ++f)
            if (fp::IsAttackFrame(type, m, f, n)) anims[m][f] = {fp::AttackKind(type, m), box.left, box.top, box.right, box.bottom};
    }
    return anims;
}

std::string Stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The members of one archive, by lower-case name; the first writer of a name wins.
struct ArchivePlan {
    std::string folder, archive;
    std::map<std::string, ArkMember> members;
    void Add(const std::string& name, std::vector<uint8_t> bytes) {
        auto key = Lower(name);
        if (members.count(key)) return;
        members[key] = ArkMember{name, std::move(bytes)};
    }
};

int BodySlotsOf(const CharacterAssetTable& t, AssetMember body) {
    for (int i = 0; i < t.fileCount; ++i)
        if (t.files[i].member == body) return t.files[i].slots;
    return 21;
}

void PlanType(int type, ArchivePlan& plan) {
    const CharacterAssetTable& t = GetCharacterAssetTable(type);
    const int bodySlots = BodySlotsOf(t, AssetMember::Body);
    const int beastSlots = BodySlotsOf(t, AssetMember::BeastBody);
    for (int i = 0; i < t.fileCount; ++i) {
        const CharacterAssetFile& f = t.files[i];
        switch (f.member) {
        case AssetMember::Body:
            plan.Add(f.name, BuildAniFile(f.name, f.slots, BodyAnimations(type, f.slots)));
            // the robot's sheet lies beside its archive as a plain file
            if (type != 25) plan.Add(Stem(f.name) + ".spr", BuildSpriteFile(Stem(f.name) + ".spr", BodySheet(type, Dress::Own)));
            break;
        case AssetMember::Alternate:
            plan.Add(f.name, BuildAniFile(f.name, f.slots, BodyAnimations(type, f.slots)));
            break;
        case AssetMember::BeastBody:
            plan.Add(f.name, BuildAniFile(f.name, f.slots, BodyAnimations(type, f.slots)));
            plan.Add(Stem(f.name) + ".spr", BuildSpriteFile(Stem(f.name) + ".spr", BodySheet(type, Dress::Beast)));
            break;
        case AssetMember::Collision:
            plan.Add(f.name, BuildColFile(f.name, f.slots, Collisions(type, bodySlots, f.slots)));
            break;
        case AssetMember::BeastCollision:
            plan.Add(f.name, BuildColFile(f.name, f.slots, Collisions(type, beastSlots, f.slots)));
            break;
        case AssetMember::Effect:
        case AssetMember::BeastEffect:
            plan.Add(f.name, BuildAniFile(f.name, f.slots, EffectAnimations(type, f.slots)));
            plan.Add(Stem(f.name) + ".spr", BuildSpriteFile(Stem(f.name) + ".spr", SparkSheet(type)));
            break;
        case AssetMember::Jang:
            plan.Add(f.name, BuildAniFile(f.name, f.slots, JangAnimations()));
            plan.Add(Stem(f.name) + ".spr", BuildSpriteFile(Stem(f.name) + ".spr", JangSheet(type)));
            break;
        }
    }
}

// Writes the members into the archive, keeping what other steps already put
// there under other names.
bool MergePlan(const std::string& gamePath, const std::map<std::string, ArkMember>& members) {
    std::vector<ArkMember> added;
    for (const auto& [key, m] : members) added.push_back(m);
    return MergeIntoArchive(gamePath, std::move(added));
}

bool WriteFighters(const SampleContext&) {
    std::map<std::string, ArchivePlan> plans;
    for (int type = 0; type < fp::kTypeCount; ++type) {
        const CharacterAssetTable& t = GetCharacterAssetTable(type);
        ArchivePlan& plan = plans[std::string(t.folder) + t.archive];
        plan.folder = t.folder;
        plan.archive = t.archive;
        PlanType(type, plan);
    }
    for (const auto& [path, plan] : plans)
        if (!MergePlan(path, plan.members)) return false;
    const std::vector<uint8_t> robot = BuildSpriteFile("Robot.spr", BodySheet(25, Dress::Own));
    return plat::WriteFileAtomic(".\\Data\\Robot.spr", robot.data(), robot.size());
}

SampleStep step("fighters", 40, &WriteFighters);
}  // namespace
