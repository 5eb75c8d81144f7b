// What the placeholder fighters hold: for every fighter type the same 43
// motions, how many frames each motion has, which pose each frame shows and
// where its attack box lies. The maker writes the fighters from it and the
// tests read the written files back against it.
#pragma once
#include <algorithm>
#include <cstdint>

#include "MoveSetPlan.h"
#include "writers/Painter.h"

namespace fighter_plan {

inline constexpr int kMotionCount = 43;
inline constexpr int kTypeCount = 26;
inline constexpr int kFrameWidth = 128;
inline constexpr int kFrameHeight = 128;
inline constexpr int kPhases = 4;

enum Pose { Stand, Walk, Jump, Crouch, Guard, Hurt, Punch, Kick, Special, Fall, Dash, Throw, kPoseCount };

// Body half-width and height per type (the game's body-size table).
inline constexpr int kBodyKx[kTypeCount] = {28, 28, 31, 28, 28, 28, 50, 25, 24, 24, 30, 24, 28,
                                            28, 31, 28, 28, 28, 50, 25, 24, 24, 30, 24, 28, 25};
inline constexpr int kBodyKy[kTypeCount] = {61, 65, 62, 70, 65, 65, 80, 70, 80, 80, 90, 80, 61,
                                            65, 62, 70, 65, 65, 80, 70, 80, 80, 90, 80, 61, 70};

// Per-type motions of the fighter type table: fall, guard, dash, item throw,
// grab, throw, being thrown.
struct TypeMotions {
    int fall, guard, dash, itemThrow, grab, throwing, thrown;
};
inline constexpr TypeMotions kTypeMotions[kTypeCount] = {
    {23, 25, 27, 26, 31, 32, 33}, {24, 26, 28, 35, 32, 33, 34}, {23, 26, 28, 27, 32, 33, 34},
    {23, 25, 27, 28, 32, 33, 34}, {23, 27, 25, 28, 33, 32, 34}, {23, 25, 27, 29, 33, 34, 35},
    {23, 24, 26, 27, 31, 32, 33}, {23, 25, 27, 29, 33, 34, 35}, {23, 25, 27, 28, 32, 33, 34},
    {23, 25, 27, 26, 31, 32, 33}, {23, 24, 26, 27, 31, 32, 33}, {23, 25, 27, 29, 31, 32, 33},
    {23, 25, 27, 26, 31, 32, 33}, {24, 26, 28, 35, 32, 33, 34}, {23, 26, 28, 27, 32, 33, 34},
    {23, 25, 27, 28, 32, 33, 34}, {23, 27, 25, 28, 33, 32, 34}, {23, 25, 27, 29, 33, 34, 35},
    {23, 24, 26, 27, 31, 32, 33}, {23, 25, 27, 29, 33, 34, 35}, {23, 25, 27, 28, 32, 33, 34},
    {23, 25, 27, 26, 31, 32, 33}, {23, 24, 26, 27, 31, 32, 33}, {23, 25, 27, 29, 31, 32, 33},
    {23, 25, 27, 26, 32, 33, 34}, {0, 0, 0, 0, 0, 0, 0},
};

inline Pose PoseOfMotion(int type, int motion) {
    const TypeMotions& m = kTypeMotions[type];
    if (type == 25) {
        // the robot stands, walks, falls and takes hits
        if (motion == 1) return Walk;
        if (motion >= 15 && motion <= 19) return Hurt;
        return Stand;
    }
    if (motion == m.fall) return Fall;
    if (motion == m.guard) return Guard;
    if (motion == m.dash) return Dash;
    if (motion == m.itemThrow || motion == m.throwing) return Throw;
    if (motion == m.thrown) return Hurt;
    switch (motion) {
    case 0: return Stand;
    case 1: return Walk;
    case 2: return Jump;
    case 5: case 6: return Jump;
    case 7: return Crouch;
    case 12: return Dash;
    case 15: case 16: case 17: case 18: case 19: return Hurt;
    case 3: case 8: case 10: case 13: return Punch;
    case 4: case 9: case 11: case 14: return Kick;
    default: break;
    }
    if (motion == m.grab) return Punch;
    // command moves, specials and new skills
    return motion % 3 == 0 ? Punch : motion % 3 == 1 ? Kick : Special;
}

inline bool IsAttackPose(Pose p) { return p == Punch || p == Kick || p == Special; }

// Frames of a motion: attacks run long enough for every frame event the move
// sets use; the rest loop over eight frames (six for hurt poses).
inline int FramesOfMotion(int type, int motion, int slots) {
    if (const MoveMotion* timed = FindMoveMotion(type, motion)) return std::min(timed->frames, slots);
    const Pose p = PoseOfMotion(type, motion);
    int n = IsAttackPose(p) ? 32 : p == Hurt ? 6 : 8;
    return std::min(n, slots);
}

// Delay in ticks of each frame.
inline int DelayOfMotion(int type, int motion) {
    if (const MoveMotion* timed = FindMoveMotion(type, motion)) return timed->delay;
    return IsAttackPose(PoseOfMotion(type, motion)) ? 0 : 2;
}

// The sprite frame of a body frame: one of four phases of the pose.
inline int BodySpriteFrame(int type, int motion, int frame) {
    const int n = FramesOfMotion(type, motion, 1000);
    const int phase = std::min(kPhases - 1, frame * kPhases / std::max(1, n));
    return static_cast<int>(PoseOfMotion(type, motion)) * kPhases + phase;
}

// Attack frames: the middle half of an attack motion.
inline bool IsAttackFrame(int type, int motion, int frame, int frames) {
    if (const MoveMotion* timed = FindMoveMotion(type, motion))
        return frame >= timed->firstAttack && frame <= timed->lastAttack && frame < frames;
    if (!IsAttackPose(PoseOfMotion(type, motion))) return false;
    return frame >= frames / 4 && frame < frames - frames / 4;
}

// The hit kind asked for by the box: grabs ask for 10, everything else for 1.
inline int AttackKind(int type, int motion) { return type != 25 && motion == kTypeMotions[type].grab ? 10 : 1; }

struct Box {
    int left, top, right, bottom;
};

// In front of the body at chest height, as offsets from the feet facing right.
inline Box AttackBox(int type) {
    const int kx = kBodyKx[type], ky = kBodyKy[type];
    return {kx / 2, -ky + 8, kx + 44, -ky / 3};
}

// The type's own colour as red, green, blue; upgraded forms are a lighter shade.
inline void TypeColour(int type, int& r, int& g, int& b) {
    static constexpr uint8_t kBase[13][3] = {
        {200, 40, 40}, {40, 90, 200}, {30, 160, 60}, {200, 140, 20}, {150, 50, 180}, {20, 160, 170},
        {120, 80, 40}, {220, 90, 150}, {90, 90, 90}, {230, 200, 40}, {100, 60, 20}, {40, 40, 120},
        {180, 180, 220},
    };
    const int base = type == 24 ? 12 : type == 25 ? 8 : type % 12;
    r = kBase[base][0];
    g = kBase[base][1];
    b = kBase[base][2];
    if (type >= 12 && type <= 23) {
        r = (r + 255) / 2;
        g = (g + 255) / 2;
        b = (b + 255) / 2;
    }
}

// The same colour as a sheet pixel: the one colour of the fighter on every
// sheet that shows it (field, cards, faces, portraits, icons).
inline uint16_t TypeColour565(int type) {
    int r = 0, g = 0, b = 0;
    TypeColour(type, r, g, b);
    return paint::Rgb(r, g, b);
}

}  // namespace fighter_plan
