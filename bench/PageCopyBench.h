// The reference of the draw benchmarks: one copy of a whole 800 x 600 page,
// measured right beside each benchmark so both see the same machine.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pagecopy {

using Clock = std::chrono::steady_clock;
inline constexpr size_t kPagePixels = 800 * 600;

// The median of single page copies, in nanoseconds.
inline double PageCopyNs() {
    static std::vector<uint16_t> a(kPagePixels, 0x1234), b(kPagePixels);
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        auto t0 = Clock::now();
        std::memcpy(b.data(), a.data(), kPagePixels * 2);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

// x_copy: the median call against the median page copy, so a loaded machine
// skews neither side.
template <class F>
void RunAgainstCopy(benchmark::State& state, F&& body) {
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = Clock::now();
        body();
        benchmark::ClobberMemory();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    if (times.empty()) return;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["x_copy"] = times[times.size() / 2] / PageCopyNs();
}

// The page copy itself as a benchmark, for the table beside the others.
inline void MeasurePageCopy(benchmark::State& state) {
    std::vector<uint16_t> a(kPagePixels, 0x1234), b(kPagePixels);
    RunAgainstCopy(state, [&] {
        std::memcpy(b.data(), a.data(), kPagePixels * 2);
        benchmark::DoNotOptimize(b.data());
    });
}

}  // namespace pagecopy
