// WAV files as other tools write them: sox puts PCM of more than two channels
// or more than 16 bits into the extensible header (40-byte "fmt " with a
// sub-format GUID, then a "fact" chunk); editors write float, ADPCM and
// a-law/mu-law with their own tags. For the sound tests and the wave seeds.
#pragma once
#include <cstdint>
#include <string>

#include "media/SoundEffect.h"
#include "platform/Audio.h"
#include "support/LittleEndian.h"

inline std::string Chunk(const char* tag, const std::string& body) {
    std::string c(tag, 4);
    Put32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

struct Layout {
    uint16_t tag;      // WAVE_FORMAT_EXTENSIBLE for the sox layout
    uint16_t subTag;   // the tag inside the GUID
    bool standardGuid;
    uint16_t channels;
    uint16_t bits;
};

inline std::string ToolWave(const Layout& l, const std::string& pcm, uint32_t rate = plat::kMixRate) {
    const uint32_t align = l.channels * l.bits / 8;
    std::string fmt;
    Put16(fmt, l.tag);
    Put16(fmt, l.channels);
    Put32(fmt, rate);
    Put32(fmt, rate * align);
    Put16(fmt, align);
    Put16(fmt, l.bits);
    std::string chunks;
    if (l.tag == WAVE_FORMAT_EXTENSIBLE) {
        Put16(fmt, 22);
        Put16(fmt, l.bits);                            // valid bits
        Put32(fmt, l.channels == 4 ? 0x33 : 0x4);      // speaker positions, as sox sets them
        Put16(fmt, l.subTag);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B", 13);
        fmt += l.standardGuid ? '\x71' : '\x72';
        chunks = Chunk("fmt ", fmt);
        std::string fact;
        Put32(fact, static_cast<uint32_t>(pcm.size() / align));
        chunks += Chunk("fact", fact);
    } else {
        chunks = Chunk("fmt ", fmt);
    }
    chunks += Chunk("data", pcm);
    std::string image = "RIFF";
    Put32(image, static_cast<uint32_t>(4 + chunks.size()));
    return image + "WAVE" + chunks;
}

// Four channels of 16-bit frames whose front pair ramps.
inline std::string QuadPcm(uint32_t frames) {
    std::string pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(pcm, 2000 + i);
        Put16(pcm, static_cast<uint32_t>(-3000 - static_cast<int>(i)));
        Put16(pcm, 7);
        Put16(pcm, 9);
    }
    return pcm;
}
