// KangHyuk (fighter type 3): a close-range fighter whose basic moves 15..17
// are re-dressed command moves, whose leaps land on moving platforms and whose
// move 11 loops until it lands. The rows KangHyuk_Up01 keeps, or keeps with
// its dust, are named here.
#pragma once
#include "fight/moves/CroMoves.h"

namespace KangHyukMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace KangHyukMoves

namespace kanghyuk_rows {
using namespace cro_rows;
// before the table texts' global At, which a file may include first
using moves::At;

inline constexpr int kDustKind = 3, kRunDustKind = 4, kRunDustSpread = 15, kDustSide = 14;

// --- set-up rows
inline constexpr SetupRow kSetup8{.ids = Ids({8}), .motionFrom = M::Fixed, .motion = 20, .powerFrom = P::Skill1,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundZX, .actionCounter = 0};
inline constexpr SetupRow kSetup10{.ids = Ids({10, 17}), .motionFrom = M::Fixed, .motion = 21, .powerFrom = P::Skill2,
                                   .clearsPlatform = true, .moveSound = &PlayMoveSoundXC, .verticalImpulse = 12};
inline constexpr SetupRow kSetup9{.ids = Ids({9, 16}), .motionFrom = M::Fixed, .motion = 22, .powerFrom = P::Skill3,
                                  .clearsPlatform = true, .moveSound = &PlayMoveSoundCV, .verticalImpulse = 5};
inline constexpr SetupRow kSetup11{.ids = Ids({11}), .motionFrom = M::Fixed, .motion = 26, .powerFrom = P::Skill4,
                                   .clearsPlatform = true, .moveSound = &PlayMoveSoundZC, .verticalImpulse = 14};
// From 22 up to the special.
inline constexpr SetupRow kTo13[] = {
    kThrow22,
    kRunningPunch,
    {.ids = Ids({7, 15}), .motionFrom = M::Fixed, .motion = 14, .powerFrom = P::Kick, .clearsPlatform = true,
     .moveSound = &PlayMoveSoundDashZ, .horizontalImpulse = 10},
    {.ids = Ids({13}), .motionFrom = M::Fixed, .motion = 24, .powerFrom = P::Special, .specialFlash = true,
     .moveSound = &PlayMoveSoundV, .verticalImpulse = 17},
};
// After the special: 31 and 32 as Cro's, the item throws, the grab and the
// pushes of the re-dressed basic moves.
inline constexpr SetupRow kAfter13[] = {
    kFrom31[0],
    kFrom31[1],
    {.ids = Ids({19, 20, 21, 23, 24, 25, 26, 27}), .motionFrom = M::ItemThrow, .soundEffect = 14},
    kGrab,
    {.ids = Ids({15}), .horizontalImpulse = 10},
    {.ids = Ids({16}), .horizontalImpulse = 5},
    {.ids = Ids({17}), .horizontalImpulse = 12},
};

// --- per-step rows; `dust` adds the upgraded form's particles
inline constexpr FrameRow kMove8Rush{Ids({8}), {{Op::Step, Within(2, 7), 10}, {Op::FollowSlope, Within(2, 7), 0}}};

class RowBuilder {
public:
    constexpr explicit RowBuilder(IdSet ids) { row_.ids = ids; }
    constexpr RowBuilder& Add(FrameOp op) {
        row_.ops[count_++] = op;
        return *this;
    }
    constexpr RowBuilder& Run(Frames f, int speed) {
        return Add({Op::Step, f, speed}).Add({Op::BlockWalls, f}).Add({Op::FollowSlope, f, 1});
    }
    // The landing that ends the move with sound 8, then the platform test.
    constexpr RowBuilder& Landing(Frames f, int period, bool dust) {
        Add({Op::VerticalImpulse, f, period, 1}).Add({Op::Land, f, -1, 1, kLandingSound});
        if (dust) {
            const Frames landed = IfLanded(f);
            Add({Op::Emit, landed, 0, kDustKind, 2})
                .Add({Op::Emit, landed, 0, kDustKind, 1})
                .Add({Op::Emit, landed, kDustSide, kDustKind, 2})
                .Add({Op::Emit, landed, -kDustSide, kDustKind, 1});
        }
        return Add({Op::LandOnPlatform, f});
    }
    constexpr FrameRow Row() const { return row_; }

private:
    FrameRow row_{};
    int count_ = 0;
};

constexpr FrameRow DashAttacks(bool dust) {
    RowBuilder b(Ids({6, 7, 15}));
    if (dust)
        b.Add({Op::Emit, EachFrameWithin(0, 4), 0, kDustKind})
            .Add({Op::Emit, EachFrameFrom(5), 0, kRunDustKind, 0, kRunDustSpread});
    return b.Add({Op::HorizontalImpulse, Always(), 1, 2}).Add({Op::FollowSlope, Always(), 0}).Row();
}
constexpr FrameRow Move10Leap(bool dust) {
    return RowBuilder(Ids({10, 17})).Run(From(2), 3).Landing(From(2), 1, dust).Row();
}
constexpr FrameRow Move9Leap(bool dust) {
    return RowBuilder(Ids({9, 16})).Run(Always(), 5).Landing(Always(), 1, dust).Row();
}
// A flying kick that loops its animation until it lands; the upgraded form
// runs longer and throws kinds 5 and 6, one of each alive at a time.
constexpr FrameRow Move11Loop(bool upgraded) {
    RowBuilder b(Ids({11}));
    b.Run(Within(0, upgraded ? 4 : 0), 4);
    if (upgraded)
        b.Add({Op::SpawnUnlessAlive, At(6), 5, 60, 40, 0}).Add({Op::SpawnUnlessAlive, At(8), 6, 10, 40, 1});
    return b.Landing(Always(), 1, upgraded).Add({Op::LoopAnimation, Always()}).Row();
}
// Runs on the ground through frame 12 before its impulse lifts it.
constexpr FrameRow SpecialRow(bool dust) {
    return RowBuilder(Ids({13}))
        .Add({Op::Step, Within(0, 12), 6})
        .Add({Op::FollowSlope, Within(0, 12), 0})
        .Add({Op::Afterimage, Always(), 0, 0, 64})
        .Run(From(13), 8)
        .Landing(From(13), 0, dust)
        .Row();
}

// --- new skills
// 40 rises, dashes level at impulse -3 (no vertical move) through frame
// `lastDash`, then drops; the upgraded form marks itself airborne while dashing
// and stands still while rising and dropping.
constexpr FrameRow Skill40Dash(int lastDash, bool upgraded) {
    const Frames dash = Within(4, lastDash);
    RowBuilder b(Ids({40}));
    if (upgraded) b.Add({Op::SetAirborne, dash}).Add({Op::SetVerticalSpeed, dash, -3});
    b.Run(dash, 10);
    if (!upgraded) b.Add({Op::SetVerticalSpeed, dash, -3});
    return b.Row();
}
constexpr FrameRow Skill40Drop(Frames other, bool upgraded) {
    RowBuilder b(Ids({40}));
    if (upgraded) b.Add({Op::SetMoveSpeed, other, 0});
    return b.Add({Op::VerticalImpulse, other, 1, 1})
        .Add({Op::Land, other, -1, 1, kNoSound})
        .Add({Op::SetVerticalSpeed, IfLanded(other), 0})
        .Row();
}
// 41 leaps; a landing ends it only on frame `endFrame`.
constexpr FrameRow Skill41Leap(int endFrame) {
    const Frames air = IfInAir(Always());
    return RowBuilder(Ids({41}))
        .Add({Op::VerticalImpulse, Always(), 0, 1})
        .Add({Op::Land, Always(), -1, 0})
        .Add({Op::EndAction, IfLanded(Within(endFrame, endFrame)), kNoSound})
        .Run(air, 5)
        .Add({Op::LandOnPlatform, Always()})
        .Row();
}
constexpr FrameRow Skill42Blink(int frame) { return {Ids({42}), {{Op::StepUnlessBlocked, At(frame), 50}}}; }

}  // namespace kanghyuk_rows
