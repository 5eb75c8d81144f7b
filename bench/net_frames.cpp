// Sealing and opening the longest frame a connection sends (4,090 bytes),
// each as a ratio to a plain copy of the same bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "BatchTiming.h"
#include "media/Tea.h"
#include "net/FramePacket.h"

namespace {

constexpr size_t kFrame = 4090;
constexpr int kBatch = 32;  // calls timed together, well above the clock's grain
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

Packet LongestFrame() {
    Packet p(7);
    std::vector<uint8_t> body(kFrame - Packet::kHeaderSize);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 131 + 7);
    p.Write(body.data(), body.size());
    return p;
}

// x_copy: the median batch of calls against the median batch of copies of
// the same bytes, the two taken in turns so both see the same machine.
// A copy of one frame's bytes; source and destination are not a multiple of
// 4 KB apart, which would stall the copy on store forwarding.
struct FrameCopy {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(3 * Packet::kBufferSize, 0x5A);
    void operator()() {
        std::memcpy(bytes.data() + Packet::kBufferSize + 256, bytes.data(), kFrame);
        benchmark::ClobberMemory();
    }
};

// x_copy: the median batch of calls against the median batch of copies of
// the same bytes, the two taken in turns so both see the same machine.
template <class F>
void RunAgainstCopy(benchmark::State& state, F&& call) {
    FrameCopy copy;
    std::vector<double> calls, copies;
    for (auto _ : state) {
        calls.push_back(BatchNs(kBatch, call));
        copies.push_back(BatchNs(kBatch, copy));
    }
    if (calls.empty()) return;
    state.counters["x_copy"] = Median(calls) / Median(copies);
    state.SetBytesProcessed(state.iterations() * kBatch * static_cast<int64_t>(kFrame));
}

// The reference against itself: x_copy near 1 says the measure holds.
void BM_CopyFrame(benchmark::State& state) { RunAgainstCopy(state, FrameCopy()); }
BENCHMARK(BM_CopyFrame);

// Sealing in place again and again costs what sealing a fresh frame costs:
// the length stays 4,090 and every byte after it is enciphered each time.
void BM_SealFrame(benchmark::State& state) {
    Packet frame = LongestFrame();
    RunAgainstCopy(state, [&] { benchmark::DoNotOptimize(SealPacket(frame.GetBuffer(), Packet::kBufferSize, kKey)); });
}
BENCHMARK(BM_SealFrame);

void BM_OpenFrame(benchmark::State& state) {
    Packet frame = LongestFrame();
    SealPacket(frame.GetBuffer(), Packet::kBufferSize, kKey);
    RunAgainstCopy(state, [&] { benchmark::DoNotOptimize(OpenPacket(frame.GetBuffer(), kFrame, kKey)); });
}
BENCHMARK(BM_OpenFrame);

}  // namespace
