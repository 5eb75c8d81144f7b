// One step of the per-row upkeep (effects and ailments) and the fighter
// dispatch for 400 present rows, each row's stand-in move set doing the common
// movement steps (an impulse and a map-checked step); the dispatch alone beside it. The counters are seconds per row and per step of all 400; the goal
// is the whole step well under 1 ms.
#include <benchmark/benchmark.h>

#include "core/GameData.h"
#include "core/GameState.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"

namespace {

void StandInUpdate(User& u) {
    u.horizontalImpulse = 3;
    u.ApplyHorizontalImpulse(2, 1);
    u.StepUnlessBlocked(4);
    u.TurnAround();
}

void StandInInput() {}

void RunStep(benchmark::State& state, bool withUpkeep) {
    CreateUserRows();
    GAME_SUN = kStateZone;
    g_localUserIndex = 0;
    g_PlayerSeams.FighterTypeEnabled.Install([](int) { return true; });
    g_PlayerSeams.MapAttributeAt.Install([](int x, int) { return (x & 63) == 0 ? 2 : 0; });
    for (int type = 0; type < kFighterTypeCount; ++type) RegisterMoveSet(type, {&StandInInput, &StandInUpdate});
    User* users = GameData::Instance()->GetUsers();
    for (int row = 0; row < kPlaceUserCount; ++row) {
        User& u = users[row];
        u.present = 1;
        u.characterType = static_cast<int8_t>(row % 25);
        u.x = static_cast<int16_t>(100 + row);
        u.y = 300;
        u.facing = kFacingRight;
        // a few rows sit in a hit stop, as in a busy fight
        if (row % 10 == 0) {
            u.actionState = 18;
            u.savedActionState = 0;
        }
    }
    for (auto _ : state) {
        for (int row = 0; row < kPlaceUserCount; ++row) {
            User& u = users[row];
            if (!u.present) continue;
            if (withUpkeep) {
                u.UpdateEffects();
                u.UpdateAilments();
            }
            UpdateUserFighter(u, u.characterType);
        }
        HandleLocalFighterInput(users[0].characterType);
        benchmark::ClobberMemory();
    }
    state.counters["per_row"] = benchmark::Counter(double(state.iterations()) * kPlaceUserCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_step"] = benchmark::Counter(double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ClearMoveSets();
    g_PlayerSeams.FighterTypeEnabled.Clear();
    g_PlayerSeams.MapAttributeAt.Clear();
}

void BM_UpkeepAndDispatchStep(benchmark::State& state) { RunStep(state, true); }
void BM_DispatchStep(benchmark::State& state) { RunStep(state, false); }
BENCHMARK(BM_UpkeepAndDispatchStep);
BENCHMARK(BM_DispatchStep);

}  // namespace
