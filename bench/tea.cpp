// Deciphering a 1 MB data-file body with 32-round TEA, beside a plain copy of
// the same bytes (the reference) and the 4-round frame cipher.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "media/Tea.h"

namespace {

// 1 << 20 is 1,048,576 bytes, a whole number of TEA's 8-byte blocks (131,072), so the body has no
// partial block at its end.
constexpr int kBody = 1 << 20;
const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<uint8_t> Body() {
    std::vector<uint8_t> v(kBody);
    // The cast keeps the low byte: 7, 138, then 269 - 256 = 13. As 131 is odd, every 256 bytes in
    // a row hold each byte value once.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 131 + 7);
    return v;
}

void BM_CopyReference(benchmark::State& state) {
    auto src = Body();
    std::vector<uint8_t> dst(kBody);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kBody);
        benchmark::ClobberMemory();
    }
    // The iteration count is 64 bits wide, so the product holds past 2,048 passes, where a 32-bit
    // int would overflow.
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(BM_CopyReference);

void BM_DecipherDataBody32(benchmark::State& state) {
    auto src = Body();
    // A buffer apart from src: deciphering in place would feed each pass the output of the one
    // before.
    std::vector<uint8_t> dst(kBody);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecipherDataBody(src.data(), dst.data(), kBody, kKey));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(BM_DecipherDataBody32);

void BM_TeaDecrypt4(benchmark::State& state) {
    auto src = Body();
    std::vector<uint8_t> dst(kBody);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TeaDecrypt4(src.data(), dst.data(), kBody, kKey));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(BM_TeaDecrypt4);

}  // namespace
