// The main thread's apply cost of one step of a busy place: fifty peers in
// the local zone each send the motion messages of one step, five action
// states and seven move states, and the main thread dispatches all 600.
// step_of_20ms is the median step's apply time over the 20 ms a step may take;
// per_message_ns the same per datagram; x_copy the step against a copy of the
// same bodies (the reference measured beside it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "PeerPlace.h"
#include "core/GameState.h"
#include "net/Send.h"
#include "online/peer/PeerDispatcher.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/UserList.h"

namespace {

using Body = std::vector<uint8_t>;

constexpr int kZone = 15;
constexpr int kPeers = 50;
constexpr int kActionStates = 5, kMoveStates = 7;
constexpr uint16_t kActionState = 5, kMoveState = 7;
void Put16(Body& b, int v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

struct Datagram {
    uint16_t number;
    int row;
    Body body;
};

// One step of every peer, walking right: target 0, then the fields.
std::vector<Datagram> OneStep() {
    std::vector<Datagram> step;
    for (int row = 1; row <= kPeers; ++row) {
        const int x = 100 + 10 * row;
        for (int k = 0; k < kActionStates; ++k) {
            Body b;
            Put16(b, 0);
            b.push_back(1);  // the full state
            Put16(b, row);
            Put16(b, x + k);
            Put16(b, 400);
            b.push_back(k % 2 ? kActWalkRight : kActStand);
            b.push_back(1);  // facing right
            step.push_back({kActionState, row, std::move(b)});
        }
        for (int k = 0; k < kMoveStates; ++k) {
            Body b;
            Put16(b, 0);
            Put16(b, row);
            Put16(b, x + k);
            Put16(b, 400);
            b.push_back(2);  // right
            b.push_back(kActWalkRight);
            b.push_back(1);  // grounded
            b.push_back(4);  // speed
            b.push_back(0);  // no impulse
            step.push_back({kMoveState, row, std::move(b)});
        }
    }
    return step;
}

double MedianMs(std::vector<double>& times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void BM_PeerMotionStep(benchmark::State& state) {
    SetUpBenchZone(kZone, kPeers + 1);  // the local user and the fifty peers
    const std::vector<Datagram> step = OneStep();
    std::vector<SockAddr> sources;
    for (const Datagram& d : step) sources.push_back(BenchPeerAddress(d.row));
    // every peer must stand where its last move state put it, or nothing was applied
    for (size_t i = 0; i < step.size(); ++i) DispatchPeerMessage(step[i].number, step[i].body, sources[i], 20);
    for (int row = 1; row <= kPeers; ++row)
        if (GameData::Instance()->GetUsers()[row].x != 100 + 10 * row + kMoveStates - 1) {
            state.SkipWithError("the motion messages were not applied");
            return;
        }
    std::vector<uint8_t> copy(64);
    std::vector<double> applyMs, copyMs;
    uint32_t now = 20;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const Datagram& d : step) std::memcpy(copy.data(), d.body.data(), d.body.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        now += 20;
        for (size_t i = 0; i < step.size(); ++i) DispatchPeerMessage(step[i].number, step[i].body, sources[i], now);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        copyMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        applyMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    if (applyMs.empty()) return;
    const double apply = MedianMs(applyMs), reference = MedianMs(copyMs);
    state.counters["step_of_20ms"] = apply / 20.0;
    state.counters["per_message_ns"] = apply * 1e6 / static_cast<double>(step.size());
    state.counters["x_copy"] = reference > 0 ? apply / reference : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(step.size()));
}
BENCHMARK(BM_PeerMotionStep);

}  // namespace
