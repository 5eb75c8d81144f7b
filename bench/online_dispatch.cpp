// The game-message dispatcher's messages per second, beside a copy of the same
// messages (the reference): the login answer that a handler takes, and a run
// of every type 0..125 (types whose handler has not landed are dropped, so
// this one grows heavier as the handlers land).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "player/User.h"

namespace {

using Message = std::vector<uint8_t>;

std::vector<Message> EveryType() {
    std::vector<Message> run;
    for (int type = 0; type < 126; ++type) {
        Message m = {static_cast<uint8_t>(type)};
        for (int i = 0; i < 16; ++i) m.push_back(static_cast<uint8_t>(i));
        run.push_back(m);
    }
    return run;
}

void BM_CopyReference(benchmark::State& state) {
    const std::vector<Message> run = EveryType();
    uint8_t buffer[64];
    for (auto _ : state) {
        for (const Message& m : run) {
            std::memcpy(buffer, m.data(), m.size());
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(run.size()));
}
BENCHMARK(BM_CopyReference);

void BM_DispatchLoginAccepted(benchmark::State& state) {
    CreateUserRows();
    const Message accepted = {1, 0, 5, 0};
    for (auto _ : state) {
        DispatchGameMessage(accepted);
        benchmark::ClobberMemory();
    }
    SetGameServerLoggedIn(false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchLoginAccepted);

void BM_DispatchEveryType(benchmark::State& state) {
    CreateUserRows();
    const std::vector<Message> run = EveryType();
    for (auto _ : state) {
        for (const Message& m : run) DispatchGameMessage(m);
        benchmark::ClobberMemory();
    }
    SetGameServerLoggedIn(false);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(run.size()));
}
BENCHMARK(BM_DispatchEveryType);

}  // namespace
