// Ogg Vorbis music decoded from memory, under a small output limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/CSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kLimit = 1 << 18;
    plat::PcmFormat format;
    std::vector<uint8_t> pcm;
    const bool ok = DecodeOggMemory(data, size, kLimit, format, pcm);
    if (pcm.size() > kLimit || ok != !pcm.empty()) __builtin_trap();
    if (ok && (format.channels < 1 || format.rate < 1 || format.bits != 16)) __builtin_trap();
    return 0;
}
