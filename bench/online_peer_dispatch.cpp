// The main thread's apply cost per peer message, beside a copy of the same
// bodies (the reference): a move state from a known peer in a zone of 60
// players, a message without a sender (whose source is looked for among all
// rows), one from an unknown source (refused), and a run of every number 0..60
// (numbers whose handler has not landed are dropped, so this one grows
// heavier as the handlers land).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "PeerPlace.h"
#include "core/GameState.h"
#include "net/Send.h"
#include "online/peer/PeerAdmission.h"
#include "online/peer/PeerDispatcher.h"
#include "online/peer/PeerMessageTable.h"
#include "player/User.h"
#include "world/UserList.h"

namespace {

using Body = std::vector<uint8_t>;

constexpr int kZone = 15;
constexpr int kPlayers = 60;
// our target, then the sender (row 59, the last of the zone)
Body MoveState() { return {0, 0, 59, 0, 10, 0, 20, 0, 2, 5, 1, 6, 0}; }

Body Everything(int number) {
    Body b(24, 0);
    if (PeerMessageEntryOf(number).targeted) b[2] = 1;
    if (const int at = PeerSenderOffset(number, b); at >= 0) b[at] = 59;
    return b;
}

void BM_CopyReference(benchmark::State& state) {
    const Body body = MoveState();
    uint8_t buffer[64];
    for (auto _ : state) {
        std::memcpy(buffer, body.data(), body.size());
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyReference);

void BM_ApplyMoveState(benchmark::State& state) {
    SetUpBenchZone(kZone, kPlayers);
    const Body body = MoveState();
    uint32_t now = 0;
    for (auto _ : state) {
        DispatchPeerMessage(7, body, BenchPeerAddress(59), ++now);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyMoveState);

void BM_NoSenderFromTheLastPlayer(benchmark::State& state) {
    SetUpBenchZone(kZone, kPlayers);
    const Body body = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 20, a heal request
    for (auto _ : state) {
        DispatchPeerMessage(20, body, BenchPeerAddress(kPlayers - 1), 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoSenderFromTheLastPlayer);

void BM_RefusedStranger(benchmark::State& state) {
    SetUpBenchZone(kZone, kPlayers);
    const Body body = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const SockAddr stranger{2, 9999, {10, 9, 9, 9}};
    for (auto _ : state) {
        DispatchPeerMessage(20, body, stranger, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefusedStranger);

void BM_EveryNumber(benchmark::State& state) {
    SetUpBenchZone(kZone, kPlayers);
    std::vector<Body> run;
    for (int n = 0; n < kPeerMessageCount; ++n) run.push_back(Everything(n));
    for (auto _ : state) {
        for (int n = 0; n < kPeerMessageCount; ++n)
            DispatchPeerMessage(static_cast<uint16_t>(n), run[n], (n == 3 || n == 25 || n == 26 || n == 30 || n == 48) ? kBenchUdpServer : BenchPeerAddress(59), 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPeerMessageCount);
}
BENCHMARK(BM_EveryNumber);

}  // namespace
