// One row stepped through a type's move set with the recording engine, on
// motions of the test's own or on the bodies the sample maker writes; and
// the check that every move of a type plays out on the sample bodies.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "LocalFight.h"
#include "MoveSetRecorder.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/KeyChords.h"
#include "fight/FighterTables.h"
#include "fight/moves/MoveSetFrame.h"
#include "platform/GameRandom.h"
#include "player/CharacterAssetFiles.h"
#include "player/FighterDispatch.h"
#include "../../tools/make_sample/FighterPlan.h"
#include "support/SeamOverride.h"

namespace move_set_fixture {

inline constexpr int kX0 = 384;
inline constexpr int kPunch = 11, kKick = 12, kSpecialPower = 31;
inline constexpr int kSkill[5] = {21, 22, 23, 24, 25};

// The afterimages' lifetimes as well, and which of the row's projectile kinds
// are alive: the ones a test names and the ones spawned since the start.
struct Recorder : MoveSetRecorder {
    std::vector<int> lives;
    std::set<int> alive;
    void SpawnProjectile(int owner, int kind, int x, int y, int facing, int power, int animation) override {
        MoveSetRecorder::SpawnProjectile(owner, kind, x, y, facing, power, animation);
        alive.insert(kind);
    }
    bool HasProjectile(int, int kind) override { return alive.count(kind) != 0; }
    void LeaveAfterimage(User& u, uint16_t colour, int life) override {
        MoveSetRecorder::LeaveAfterimage(u, colour, life);
        lives.push_back(life);
    }
};

struct Particle {
    int x, y, kind, facing, ms;
    bool operator==(const Particle&) const = default;
};

// Every motion of the body the same length: `frames` frames of `delay`.
inline void LoadMotions(User& u, int frames, int delay) {
    AniRecord m;
    m.lastFrame = frames - 1;
    m.slots.assign(size_t(frames), AniSlot{0, 0, 0, 0, delay});
    const std::vector<AniRecord> all(43, m);
    ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Body.ani", frames, BuildAniFile("Body.ani", frames, all)));
}

inline int BodySlots(int type) {
    const CharacterAssetTable& t = GetCharacterAssetTable(type);
    for (int i = 0; i < t.fileCount; ++i)
        if (t.files[i].member == AssetMember::Body) return t.files[i].slots;
    return 0;
}

// The body animation the sample maker writes for the type.
inline void LoadSampleBody(User& u, int type) {
    namespace fp = fighter_plan;
    const int slots = BodySlots(type);
    std::vector<AniRecord> all(fp::kMotionCount);
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const int n = fp::FramesOfMotion(type, m, slots);
        all[m].lastFrame = n - 1;
        all[m].slots.assign(size_t(n), AniSlot{0, 0, 0, 0, fp::DelayOfMotion(type, m)});
    }
    ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Body.ani", slots, BuildAniFile("Body.ani", slots, all)));
}

// Exactly these keys held.
inline void HoldKeys(const Game& game, std::initializer_list<KeySlot> slots) {
    for (uint8_t& held : g_KeyHeld) held = 0;
    for (KeySlot s : slots) g_KeyHeld[game.keys[s]] = 1;
    g_AnyKeyDown = slots.size() > 0;
}

// The fixture's row becomes the local player's, with a peer in its zone to
// tell, and the key latches, chords and commands start fresh.
inline void TakeLocalKeys(const Game& game) {
    ZoneUserList(FightRowFixture::kZone)->AddUser("peer", "peer", 7);
    g_localUserIndex = FightRowFixture::kRow;
    g_AppActive = 1;
    g_Minimized = 0;
    ResetCommonKeyLatches();
    ResetChordState();
    HoldKeys(game, {});
    CommandInput::Reset();
}

}  // namespace move_set_fixture

struct MoveSetFixture : LocalFightFixture {
    using Update1 = void (*)(User& u);
    move_set_fixture::Recorder rec;
    std::vector<move_set_fixture::Particle> particles;
    Update1 update = nullptr;
    static inline MoveSetFixture* s_current = nullptr;

    // The row is another player's unless a test says so.
    SeamOverrides seams;
    void SetUp() override {
        using namespace move_set_fixture;
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        g_localUserIndex = kPeer;
        User& u = Row();
        u.handAttack = kPunch;
        u.footAttack = kKick;
        for (int i = 0; i < 5; ++i) u.skillAttacks[i] = kSkill[i];
        u.specialAttack = kSpecialPower;
        u.bodyHeight = 60;
        LoadMotions(u, 40, 0);  // frame N is first seen on step 2N
        s_current = this;  // the hook takes a plain function
        seams.Put(g_FightSeams.EmitParticle, [](int x, int y, int kind, int facing, int ms) {
            s_current->particles.push_back({x, y, kind, facing, ms});
        });
    }
    void TearDown() override {
        ClearMoveSets();
        LocalFightFixture::TearDown();
    }

    void Start(Update1 typeUpdate, int type, int actionId, int facing = kFacingRight) {
        update = typeUpdate;
        User& u = Row();
        u.ResetAction();
        u.characterType = static_cast<int8_t>(type);
        u.x = move_set_fixture::kX0;
        u.y = kStandY;
        u.facing = static_cast<uint8_t>(facing);
        u.moveSpeed = 0;
        u.actionState = kActAction;
        u.actionId = static_cast<uint8_t>(actionId);
        rec.step = 0;
        rec.spawns.clear();
        rec.alive.clear();
        rec.sounds.clear();
        rec.moveSounds.clear();
        rec.flashes.clear();
        rec.afterimages.clear();
        rec.lives.clear();
        particles.clear();
    }
    void Update() {
        update(Row());
        ++rec.step;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Update();
    }
    // Steps until the row stands again; the number of steps taken (-1: never).
    int RunToEnd(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            Update();
            if (Row().actionState != kActAction) return i + 1;
        }
        return -1;
    }
    // What one action's set-up step wrote and played: the recorded sound
    // effects (a special's flash sound 10 first), the move sounds, the
    // impulses (horizontal 99: untouched; kMoved: not checked, the same step's
    // pass moves it at once) and the special's flash.
    static constexpr int kMoved = 1000;
    struct SetUpCase {
        int type, id;
        int motion, power, follows;
        std::vector<int> sounds;
        std::vector<moves::MoveSoundFn> moveSounds;
        int horizontal, vertical;
        bool flash = false;
    };
    void ExpectSetUp(Update1 typeUpdate, const SetUpCase& c) {
        Start(typeUpdate, c.type, c.id);
        User& u = Row();
        u.horizontalImpulse = 99;
        u.attackPower = 0;
        Update();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.attackPower, c.power);
        EXPECT_EQ(moves::FollowsPlatform(u), c.follows);
        EXPECT_EQ(SoundEffects(), c.sounds);
        EXPECT_EQ(rec.flashes.size(), c.flash ? 1u : 0u);
        EXPECT_EQ(rec.moveSounds, c.moveSounds);
        EXPECT_EQ(u.horizontalImpulse, c.horizontal);
        if (c.vertical != kMoved) {
            EXPECT_EQ(u.verticalImpulse, c.vertical);
        }
    }

    // Only these arrows held.
    void Hold(bool left, bool right) {
        for (uint8_t& held : g_KeyHeld) held = 0;
        g_KeyHeld[game.keys[kKeyLeft]] = left;
        g_KeyHeld[game.keys[kKeyRight]] = right;
        g_AnyKeyDown = left || right;
    }
    void AtFrame(int frame) {
        Row().bodyAni.Reset();
        Row().bodyAni.SetFrame(frame);
    }

    std::vector<int> SoundEffects() const {
        std::vector<int> effects;
        for (const auto& s : rec.sounds) effects.push_back(s.effect);
        return effects;
    }
    static int Ahead(int facing, int d) {
        return facing == kFacingRight ? move_set_fixture::kX0 + d : move_set_fixture::kX0 - d;
    }

    // Every action the type sets up, and 0..5, played on the sample body:
    // it ends, on the ground, with each frame event inside its motion, each
    // shot of its rows fired and an attack box somewhere in the motion. The
    // ids in `endInAir` may end in the air: the stand state brings them down.
    void CheckEveryMovePlaysOutOnTheSampleBody(Update1 typeUpdate, const moves::MoveSetData& set,
                                               const std::vector<int>& endInAir = {}) {
        using namespace moves;
        namespace fp = fighter_plan;
        move_set_fixture::LoadSampleBody(Row(), set.type);
        IdSet ids = Ids({0, 1, 2, 3, 4, 5});
        for (auto rows : {set.setup, set.skillSetup})
            for (const SetupRow& r : rows) ids.bits |= r.ids.bits;
        for (int id = 0; id < 64; ++id) {
            if (!ids.Has(id)) continue;
            SCOPED_TRACE(testing::Message() << "type " << set.type << " action " << id);
            Start(typeUpdate, set.type, id);
            Row().x = 160;
            Update();
            const int motion = Row().motion;
            const int frames = fp::FramesOfMotion(set.type, motion, move_set_fixture::BodySlots(set.type));
            EXPECT_GT(RunToEnd(), 0) << motion;
            if (std::find(endInAir.begin(), endInAir.end(), id) != endInAir.end())
                for (int s = 0; s < 200 && Row().y != kStandY; ++s) Update();
            EXPECT_EQ(Row().y, kStandY) << motion;  // no move ends in the air
            size_t shots = 0;
            for (auto rows : {set.frames, set.skillFrames})
                for (const FrameRow& r : rows) {
                    if (!r.ids.Has(id)) continue;
                    for (const FrameOp& o : r.ops) {
                        shots += o.op == Op::Spawn || o.op == Op::SpawnUnlessAlive;
                        const bool bounded = o.frames.kind == Frames::Event || o.frames.last < (1 << 30);
                        if (o.op != Op::None && o.frames.kind != Frames::Every && bounded) {
                            EXPECT_GT(frames, o.frames.first) << motion;
                        }
                    }
                }
            EXPECT_EQ(rec.spawns.size(), shots) << motion;
            bool boxes = false;
            for (int f = 0; f < frames; ++f) boxes = boxes || fp::IsAttackFrame(set.type, motion, f, frames);
            // only the thrown objects of item throws hit (and what plays their motion)
            const bool itemThrow = (id >= 19 && id <= 27) || motion == GetFighterTypeParams(set.type).itemThrowMotion;
            EXPECT_TRUE(boxes || itemThrow) << motion;
        }
    }
};

// A type and its upgraded form: Begin starts the action on the form's set.
template <int BaseType, MoveSetFixture::Update1 BaseUpdate, MoveSetFixture::Update1 UpgradedUpdate>
struct MoveSetPairFixture : MoveSetFixture {
    void Begin(int type, int actionId, int facing = kFacingRight) {
        Start(type == BaseType ? BaseUpdate : UpgradedUpdate, type, actionId, facing);
    }
};
