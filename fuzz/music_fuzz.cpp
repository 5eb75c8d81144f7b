// Ogg Vorbis music from arbitrary bytes, read from a file in a folder of the
// target's own, under a small output limit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "OwnFolder.h"
#include "media/CSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InOwnFolder folder("music_fuzz", "BGM");
    if (!folder.Entered()) __builtin_trap();
    std::ofstream(std::filesystem::path("BGM") / "fuzz.ogg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    constexpr uint32_t kLimit = 1 << 18;
    plat::PcmFormat format;
    std::vector<uint8_t> pcm;
    const bool ok = DecodeOggFile(".\\BGM\\fuzz.ogg", kLimit, format, pcm);
    if (pcm.size() > kLimit || ok != !pcm.empty()) __builtin_trap();
    if (ok && (format.channels < 1 || format.rate < 1 || format.bits != 16)) __builtin_trap();
    return 0;
}
