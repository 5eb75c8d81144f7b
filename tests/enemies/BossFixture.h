// Boss slots on the step fixture's ground: long animations (every sequence
// with the same number of frames, chosen frames held longer), the boss
// routines installed, and their missiles recorded instead of made.
#pragma once
#include <memory>
#include <tuple>
#include <vector>

#include "EnemyStepFixture.h"
#include "enemies/BossAttacks.h"
#include "enemies/BossShared.h"
#include "enemies/EnemyActions.h"
#include "enemies/MissileManager.h"

class BossTest : public EnemyStepTest {
public:
    struct Shot {
        int kind, x, y, facing;
        bool operator==(const Shot&) const = default;
    };

protected:
    struct Hold {
        int sequence, frame, delay;
    };
    // A live object of that kind in the missile list (the boss routines ask
    // the list whether their bombs and orbs still live).
    struct LiveObject : MovingObject {
        explicit LiveObject(int k) : kind(k) { lifetime = 100000; }
        int GetKind() const override { return kind; }
        int kind;
    };

    void SetUp() override {
        EnemyStepTest::SetUp();
        shots_.clear();
        SetBossMissileSink(&RecordShot);
        GetEnemyMissileManager().Clear();
        Row(0).hitReaction = 0;
        Row(0).characterType = 0;
    }
    void TearDown() override {
        SetBossMissileSink(nullptr);
        GetEnemyMissileManager().Clear();
        EnemyStepTest::TearDown();
    }

    static void RecordShot(int x, int y, int facing, int kind, int, int, int) {
        shots_.push_back({kind, x, y, facing});
    }

    // Every sequence 0..23: `frames` frames of one step each (delay 0 shows a
    // frame two steps), the held ones longer.
    static void GiveFrames(Enemy& e, int frames, const std::vector<Hold>& holds = {}) {
        std::vector<AniRecord> seqs(24);
        for (int s = 0; s < 24; ++s) {
            seqs[size_t(s)].lastFrame = frames - 1;
            for (int f = 0; f < frames; ++f) {
                int delay = 0;
                for (const Hold& h : holds)
                    if (h.sequence == s && h.frame == f) delay = h.delay;
                seqs[size_t(s)].slots.push_back(AniSlot{f, 0, 0, 0, delay});
            }
        }
        ASSERT_TRUE(e.ani.LoadFromMemory("B.ani", "B.ani", frames, BuildAniFile("B.ani", frames, seqs)));
    }

    // A boss of `type` on the ground at x, idle and ready, set up by f.
    template <class F>
    Enemy& Boss(int type, int x, F&& f, int frames = 40, const std::vector<Hold>& holds = {}) {
        AddEnemy(type, [&](EnemyRecord&, EnemyBase& b) {
            b.HP = 100000;
            b.BOSS_KX = 40;
            b.BOSS_KY = 100;
            f(b);
        });
        Enemy& e = Spawned(0, type, x, kFeetY);
        GiveFrames(e, frames, holds);
        e.busy = 0;
        e.busyTimer = 0;
        return e;
    }
    Enemy& Boss(int type, int x = 400, int frames = 40, const std::vector<Hold>& holds = {}) {
        return Boss(type, x, [](EnemyBase&) {}, frames, holds);
    }

    // The slot in a move state as a peer enters it (the start values of the
    // state, the host's random picks left to the test).
    static void Enter(Enemy& e, int state) {
        e.moveState = state;
        e.busy = 1;
        e.busyTimer = 15000;
        e.UpdateMove();
    }

    // Action updates of slot 0 until the state leaves `state` (the step count)
    // or the limit passes (-1).
    int RunWhile(int state, int limit = 5000) {
        for (int i = 1; i <= limit; ++i) {
            Enemy::UpdateAction(0);
            if (g_Enemies[0]->moveState != state) return i;
        }
        return -1;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Enemy::UpdateAction(0);
    }

    std::vector<Shot> ShotsOf(int kind) const {
        std::vector<Shot> out;
        for (const Shot& s : shots_)
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    static void AddLive(int kind) { GetEnemyMissileManager().Add(std::make_unique<LiveObject>(kind)); }

    static inline std::vector<Shot> shots_;
};
