// One step of the common state handlers for 400 rows on a small sample map of
// floors, a ledge, slopes and a wall. Rows that return to standing are sent
// into the next state of a cycle (walk, run, jump, launch, hurt, dash, crouch),
// so every handler stays busy. The counter is seconds per row.
#include <benchmark/benchmark.h>

#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/AsciiMap.h"
#include "fight/HitReactions.h"
#include "fight/MapContact.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr uint8_t kCycle[] = {kActWalkRight, kActRunLeft, kActJump, kActLaunchRight, kActHurt,
                              kActDashForward, kActCrouch, kActHighJump, kActWalkLeft};

void Restart(User& u, int row) {
    const uint8_t next = kCycle[(row + u.x) % (sizeof(kCycle) / sizeof(kCycle[0]))];
    u.actionState = next;
    u.jumpDrift = static_cast<uint8_t>(row % 5);
    if (next == kActHurt) u.hitReaction = static_cast<int8_t>(1 + row % 12);
}

void BM_FightStep(benchmark::State& state) {
    BuildAsciiMap({
        "...........................",
        "...........................",
        "...........................",
        "..........=======..........",
        "...........................",
        "......./.........\\.........",
        "W...../#.........#\\.......W",
        "=====>##.........##<=======",
        "###########################",
    });
    CreateUserRows();
    ResetSlideMemory();
    g_localUserIndex = 0;
    // every motion four frames of two steps, so the played-once ones end
    AniRecord motion;
    motion.lastFrame = 3;
    motion.slots.assign(4, AniSlot{0, 0, 0, 0, 1});
    const std::vector<uint8_t> ani = BuildAniFile("Body.ani", 4, std::vector<AniRecord>(40, motion));
    for (int row = 0; row < kPlaceUserCount; ++row) {
        User& u = *FighterRow(row);
        u.present = 1;
        u.mobileId = -1;
        u.bodyAni.LoadFromMemory("Body.ani", "Body.ani", 4, ani);
        u.characterType = static_cast<int8_t>(row % 25);
        u.x = static_cast<int16_t>(40 + (row * 37) % 780);
        u.y = 100;
        u.hp = 100;
        u.facing = static_cast<uint8_t>(1 + row % 2);
        u.actionState = kActFall;
        u.verticalImpulse = 1;
    }
    long restarts = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int row = 0; row < kPlaceUserCount; ++row) {
            User& u = *FighterRow(row);
            if (u.actionState == kActStand && (row + step) % 4 == 0) {
                Restart(u, row);
                ++restarts;
            }
            // the keys of walk, run and crouch are let go now and then
            const uint8_t held = u.actionState;
            if ((held == kActWalkLeft || held == kActWalkRight || held == kActRunLeft || held == kActCrouch) &&
                (row + step) % 32 == 0)
                u.ResetAction();
            RunCommonStateHandler(u);
            if (u.actionState == kActHitStop) u.actionState = u.savedActionState;
            // keep everybody on the map
            if (u.x < 40 || u.x > 820 || u.y > 300) {
                u.x = static_cast<int16_t>(100 + row);
                u.y = 100;
                u.actionState = kActFall;
                u.falling = 0;
                u.verticalImpulse = 1;
            }
        }
        benchmark::ClobberMemory();
    }
    // states begun per step: shows the rows keep moving through the handlers
    state.counters["restarts_per_step"] = double(restarts) / double(state.iterations());
    state.counters["per_row"] = benchmark::Counter(double(state.iterations()) * kPlaceUserCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightStep);

}  // namespace
