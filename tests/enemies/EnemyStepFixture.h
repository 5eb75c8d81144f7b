// Enemy slots that move and fight on a small map: open air with ground along
// row 20 (the feet at y 639), a short animation of every sequence for each slot, a Game
// object for the local hit locks, and the being-hit reports recorded: a spent
// player lies in the local zone and receives them.
#pragma once
#include <vector>

#include "../../tools/writers/SpriteWriter.h"
#include "EnemyFixture.h"
#include "core/Game.h"
#include "fight/Damage.h"
#include "fight/HitMessages.h"
#include "fight/SentHits.h"
#include "net/Packet.h"
#include "support/SendRecorder.h"
#include "player/FighterStates.h"
#include "support/SeamOverride.h"

class EnemyStepTest : public EnemyTest {
protected:
    static constexpr int kGroundRow = 20;
    static constexpr int kFeetY = 639;
    static constexpr int kFramesPerSequence = 4;
    // Lying with no HP: the enemies leave it alone.
    static constexpr int kWatcher = 399;

    struct BeingHit {
        int kind, facing, attacker, damage;
    };

    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        g_pGame = &game_;
        for (int c = 0; c < kMapGridSize; ++c)
            for (int r = 0; r < kMapGridSize; ++r) g_FieldMap.SetAttributeAt(c, r, r == kGroundRow + 2 ? 1 : 0);
        // the rows outlive a test: back to a standing, unhurt fighter
        EndLocalHitStop();
        Row(0).hitReaction = 0;
        Row(0).guarding = Row(0).jumping = Row(0).falling = Row(0).suspended = 0;
        Row(0).attackPower = 0;
        Row(0).actionId = 0;
        Row(0).characterType = 0;
        Row(0).visible = 1;
        Row(0).facing = 1;
        Row(0).bodyWidth = 20;
        Row(0).bodyHeight = 60;
        User& watcher = Row(kWatcher);
        watcher.present = 1;
        watcher.zone = Row(0).zone;
        watcher.hp = 0;
        watcher.hitReaction = kReactLying;
        watcher.team = -1;
        g_ZoneUserLists[watcher.zone].AddUser("watcher", "n", kWatcher);
        ForgetBeingHits();
    }
    void TearDown() override {
        ClearHooks();
        g_pGame = nullptr;
        EnemyTest::TearDown();
    }

    // Every sequence 0..23 of the slot: kFramesPerSequence frames that each
    // stay `delay` + 1 steps.
    static void GiveAnimation(Enemy& e, int delay = 0) {
        AniRecord seq;
        seq.lastFrame = kFramesPerSequence - 1;
        for (int f = 0; f < kFramesPerSequence; ++f) seq.slots.push_back(AniSlot{f, 0, 0, 0, delay});
        const int slots = kFramesPerSequence;
        ASSERT_TRUE(e.ani.LoadFromMemory("E.ani", "E.ani", slots,
                                         BuildAniFile("E.ani", slots, std::vector<AniRecord>(24, seq))));
    }

    // An enemy of `type` standing on the ground at x, with its animation.
    Enemy& Standing(int n, int type, int x = 400, bool king = false) {
        Enemy& e = Spawned(n, type, x, kFeetY, king);
        GiveAnimation(e);
        return e;
    }

    // The local player's attack box of kind `kind` over the whole map.
    static void ArmLocalAttack(int kind) {
        User& me = Row(0);
        me.motion = 0;
        me.bodyCollision.Clear();
        me.bodyCollision.SetBox(0, CollisionBox{0, -2000, -2000, 2000, 2000, kind});
    }
    // What the fighter's own step does between two enemy steps: its hit stop ends.
    static void EndLocalHitStop() {
        User& me = Row(0);
        me.actionState = 0;
        me.hitStopTaken = 0;
    }

    // The being-hit messages sent since the last ForgetBeingHits.
    std::vector<BeingHit> BeingHits() const {
        std::vector<BeingHit> hits;
        const auto messages = sent_.PeerMessages();
        for (size_t i = beingHitsFrom_; i < messages.size(); ++i) {
            const SentPeerMessage& m = messages[i];
            if (m.opcode != kPeerBeingHit || m.userIndex != kWatcher) continue;
            const SentHit h = ReadBeingHit(m);
            hits.push_back(BeingHit{h.kind, h.facing, h.attacker, h.shown});
        }
        return hits;
    }
    void ForgetBeingHits() { beingHitsFrom_ = sent_.PeerMessages().size(); }

    Game game_;
    SendRecorder sent_;
    size_t beingHitsFrom_ = 0;
};
