// The motions of the placeholder fighters that the move sets time: how many
// frames each has, how long a frame stays and which frames carry the attack
// box. A motion not listed here takes the fighter plan's defaults. Rising
// moves run long enough to land before their animation ends; a frame event
// at frame N has at least N + 1 frames.
#pragma once

namespace fighter_plan {

struct MoveMotion {
    int type, motion;
    int frames, delay;
    int firstAttack, lastAttack;  // frames with an attack box, both included
};

inline constexpr MoveMotion kMoveMotions[] = {
    // Cro
    {0, 20, 12, 1, 4, 7},    // command move 8: the shot on frame 6
    {0, 21, 21, 1, 3, 14},   // command move 10: runs, rises, lands
    {0, 22, 14, 0, 2, 11},   // command move 9
    {0, 34, 16, 0, 4, 12},   // command move 11
    {0, 24, 21, 1, 2, 17},   // special: runs to frame 8, then jumps
    {0, 30, 21, 1, 3, 14},   // common action 17, risen like move 10
    {0, 35, 8, 1, 0, 7},     // new skill 42: spins on its last frame until it lands
    {0, 36, 14, 1, 2, 11},   // new skill 41
    {0, 37, 12, 0, 3, 8},    // new skill 40, the projectile cutter
    {0, 38, 18, 1, 4, 14},   // new skill 43
    // Cro_Up01
    {12, 20, 12, 1, 4, 7},
    {12, 21, 24, 1, 3, 16},
    {12, 22, 16, 0, 2, 14},  // command move 11
    {12, 24, 24, 1, 2, 20},
    {12, 30, 24, 1, 3, 16},
    {12, 34, 12, 0, 5, 9},   // command move 12: the blink on frame 5
    {12, 35, 16, 0, 2, 13},  // command move 9: shots on frames 3, 7 and 12
    {12, 36, 24, 0, 4, 20},  // super special: the blink on frame 14
    {12, 37, 12, 0, 3, 8},
    {12, 38, 14, 1, 2, 11},  // new skill 41
    {12, 39, 8, 1, 0, 7},    // new skill 42
    {12, 40, 16, 0, 2, 12},  // new skill 43
    {12, 41, 14, 0, 2, 11},  // new skill 44: turns on frame 5
    // Chris
    {4, 21, 21, 1, 3, 16},   // command move 10: runs and falls from frame 0, ends on landing
    {4, 24, 21, 0, 2, 17},   // special: runs from frame 1, lands before its end
    {4, 36, 16, 0, 2, 13},   // new skill 43: blinks on frame 3, turns on 7, blinks back on 11
    // Chris_Up01
    {16, 35, 24, 0, 14, 20}, // command move 12: lunges on frames 14 and 15
    {16, 36, 32, 0, 4, 30},  // super special: up on frame 23, drops on 29 and 30
    {16, 37, 32, 0, 6, 20},  // new skill 40: rises from 6, dashes 12..16, falls from 17
    // Hikaru
    {5, 21, 21, 2, 3, 16},   // command move 10: the fast frame 9, lands below -9
    {5, 28, 21, 1, 2, 16},   // command move 11: flies until it lands
    {5, 24, 21, 2, 2, 18},   // special: walks, pauses, leaps from frame 11
    {5, 36, 14, 0, 3, 12},   // new skill 40: the shot on frame 11, holds its last frame until it lands
    // Hikaru_Up01
    {17, 21, 12, 7, 3, 10},  // command move 10: falls only in frames 3..8
    {17, 28, 21, 1, 2, 16},
    {17, 24, 18, 4, 2, 16},  // special: leaps in frames 11..16
    {17, 42, 12, 0, 3, 10},  // new skill 40: the shot on frame 7
    {17, 41, 21, 1, 3, 16},  // new skill 43: lands from frame 12 on
    {17, 40, 14, 3, 2, 11},  // new skill 44: lands in frame 6, the shot at the feet
    // Marshall: move 11 and new skill 43 climb on frames 0..4 and dive from 5
    {1, 20, 12, 0, 3, 8},    // command move 8
    {1, 21, 12, 0, 3, 8},    // command move 10
    {1, 23, 14, 0, 2, 11},   // command move 9
    {1, 22, 21, 1, 4, 16},   // command move 11
    {1, 25, 16, 0, 6, 12},   // special: moves on frames 7..11
    {1, 39, 14, 0, 3, 10},   // new skill 40
    {1, 37, 12, 0, 3, 8},    // new skill 41
    {1, 36, 14, 0, 3, 10},   // new skill 42
    {1, 38, 16, 0, 5, 13},   // new skill 43
    // Marshall_Up01
    {13, 22, 21, 1, 4, 16},
    {13, 36, 12, 0, 3, 8},   // command move 12
    {13, 37, 28, 0, 8, 20},  // super special: rises on frame 8, sinks on 12..20, still from 22
    {13, 41, 16, 0, 5, 13},  // new skill 43
    {13, 42, 10, 0, 2, 6},   // new skill 44: the shot on frame 0
    // Caribbean: moves 11 and 17 loop frames 3..9 until they land
    {2, 21, 16, 1, 2, 13},   // command move 10
    {2, 24, 12, 0, 3, 9},    // command move 11
    {2, 31, 12, 0, 3, 9},    // common action 17
    {2, 25, 21, 1, 2, 18},   // special: runs on frames 0..4, then leaps
    {2, 35, 16, 1, 3, 13},   // new skill 40
    {2, 38, 16, 1, 2, 13},   // new skill 41
    {2, 37, 8, 0, 0, 7},     // new skill 42: the dive holds its last frame until it lands
    {2, 36, 10, 1, 2, 7},    // new skill 43: the teleport on frame 1
    // Caribbean_Up01
    {14, 24, 12, 0, 3, 9},
    {14, 31, 12, 0, 3, 9},
    {14, 35, 10, 0, 2, 7},   // command move 12
    {14, 36, 16, 0, 8, 14},  // second special: dashes on frames 9..13
    {14, 38, 10, 0, 6, 8},   // new skill 41: the shot on frame 7
    {14, 41, 18, 1, 2, 15},  // new skill 44: jumps from frame 6
    // KangHyuk: moves 10 and 17 rise from frame 2, the special from 13
    {3, 20, 10, 0, 2, 7},    // command move 8: rushes on frames 2..7
    {3, 21, 21, 2, 3, 16},   // command moves 10 and 17
    {3, 26, 8, 0, 1, 6},     // command move 11: loops until it lands
    {3, 24, 21, 4, 2, 18},   // special
    {3, 37, 16, 0, 4, 12},   // new skill 40: dashes on frames 4..9
    {3, 35, 8, 0, 3, 6},     // new skill 42: the blink on frame 3
    // KangHyuk_Up01
    {15, 21, 21, 2, 3, 16},
    {15, 24, 21, 4, 2, 18},
    {15, 26, 10, 0, 1, 8},   // command move 11: shots on frames 6 and 8
    {15, 35, 20, 0, 1, 16},  // command move 12: blinks on 1 and 2, turns on 4, rushes on 5..7
    {15, 36, 18, 0, 4, 15},  // second special: the blink on frame 13
    {15, 39, 8, 0, 4, 6},    // new skill 42: the blink on frame 5
    // Tien: move 10 bounces on frames 7, 13 and 19, so each flight ends within
    // its frames; the special rises on 12..18 and slams down from frame 23
    {8, 20, 14, 1, 4, 10},   // command move 8: particles on frame 1, shots on 11
    {8, 21, 26, 4, 4, 24},   // command move 10
    {8, 22, 14, 0, 2, 11},   // command move 9
    {8, 26, 16, 5, 2, 13},   // command move 11: the shot on frame 1, lands within 2..6
    {8, 24, 28, 0, 2, 26},   // special
    {8, 25, 10, 2, -1, -1},  // guard: loops from frame 9 back to 5
    // Ryusae
    {24, 20, 12, 1, 3, 8},    // command move 8 on the ground: the shot on frame 5
    {24, 36, 32, 1, 2, 20},   // command move 8 in the air: shots on frame 3, ends on landing
    {24, 21, 16, 0, 3, 12},   // command move 10
    {24, 22, 14, 0, 2, 11},   // command move 9
    {24, 24, 16, 1, 2, 13},   // command move 11: blinks on 6..7 and 11..12
    {24, 35, 20, 0, 2, 18},   // special: the delayed strike on frame 17
    {24, 25, 16, 49, -1, -1}, // guard: frame 15 held 50 ticks goes back to 7
    // Goliat: the leaps and the three bounces of the special (each restarts
    // the motion) land before their motions end
    {6, 21, 21, 1, 3, 16},   // command move 10: still on frames 0..2
    {6, 30, 21, 1, 3, 16},   // common action 17, as move 10
    {6, 22, 21, 1, 3, 16},   // command move 11
    {6, 34, 21, 1, 2, 18},   // special
    {6, 35, 21, 1, 3, 16},   // new skill 41: rises from frame 6
    // Ryol
    {7, 21, 21, 1, 3, 16},   // command move 10
    {7, 32, 21, 1, 3, 16},   // common action 17
    {7, 38, 21, 2, 2, 18},   // new skill 43: lands within frames 0..6
    // Kyle
    {9, 21, 21, 1, 3, 16},   // command move 10
    {9, 24, 21, 1, 2, 18},   // special
    // Raizin
    {11, 21, 21, 2, 3, 16},  // command moves 10 and 17: rise from frame 2
    {11, 24, 21, 3, 2, 18},  // special: dashes on 0..5, jumps from 6
    // Sarb: the normal and the beast body share these (the beast body holds 21 frames)
    {10, 20, 21, 1, 3, 16},  // move 8: the bird on frame 3; beast: hops from frame 5
    {10, 21, 21, 2, 3, 16},  // move 10: normal leaps from frame 7; beast rises at once
    {10, 25, 21, 1, 2, 18},  // move 11: normal glide; beast bounds on 0..6, lands from 7
    // the other beast moves: no longer than the beast body's 21 frames
    {10, 3, 21, 0, 5, 15}, {10, 4, 21, 0, 5, 15}, {10, 8, 21, 0, 5, 15}, {10, 9, 21, 0, 5, 15},
    {10, 10, 21, 0, 5, 15}, {10, 11, 21, 0, 5, 15}, {10, 13, 21, 0, 5, 15}, {10, 14, 21, 0, 5, 15},
    {10, 22, 21, 0, 5, 15}, {10, 28, 21, 0, 5, 15}, {10, 31, 21, 0, 5, 15}, {10, 35, 21, 0, 5, 15},
    // GoliatUp01: each arc of the special restarts the motion and lands within it
    {18, 21, 21, 1, 3, 16},  // command move 10: still on frames 0..2
    {18, 22, 21, 1, 3, 16},  // command move 11
    {18, 34, 21, 1, 2, 18},  // special
    {18, 38, 21, 1, 3, 16},  // new skill 41: lands from frame 11
    // RyolUp01
    {19, 21, 21, 1, 3, 16},  // command move 10
    {19, 36, 21, 2, 2, 18},  // command move 12: the hop back of frame 11 lands before frame 20
    // TienUp01: the hops of move 10 land on frames 10, 14 and 18; the special
    // falls within frame 25; the super special fires from 37 and leaps on 61
    {20, 21, 26, 10, 4, 24},
    {20, 24, 28, 5, 2, 26},
    {20, 36, 65, 0, 30, 63},
    // KyleUp01
    {21, 36, 46, 0, 4, 44},  // super special: blinks on frames 43 and 44
    // SarbUp01: the beast's pounce holds frame 7 long enough to loop back to 4
    {22, 20, 12, 2, 3, 9},
    // RaizinUp01
    {23, 21, 21, 2, 3, 16},  // command move 10
    {23, 37, 21, 3, 2, 18},  // new skill 44: down within frames 0..5, still until frame 9
    {23, 24, 32, 1, 2, 28},  // special: dashes out and back, then leaps from frame 6
};

inline const MoveMotion* FindMoveMotion(int type, int motion) {
    for (const MoveMotion& m : kMoveMotions)
        if (m.type == type && m.motion == motion) return &m;
    return nullptr;
}

}  // namespace fighter_plan
