// WAV files as other tools write them: sox puts PCM of more than two channels
// or more than 16 bits into the extensible header (40-byte "fmt " with a
// sub-format GUID, then a "fact" chunk); editors write float, ADPCM and
// a-law/mu-law with their own tags.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "support/LittleEndian.h"
#include "seeds/SeedCorpus.h"

namespace {

std::string Chunk(const char* tag, const std::string& body) {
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

std::string ToolWave(const Layout& l, const std::string& pcm, uint32_t rate = plat::kMixRate) {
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
std::string QuadPcm(uint32_t frames) {
    std::string pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(pcm, 2000 + i);
        Put16(pcm, static_cast<uint32_t>(-3000 - static_cast<int>(i)));
        Put16(pcm, 7);
        Put16(pcm, 9);
    }
    return pcm;
}

TEST_F(SoundTest, OnlyPcmTheMixerPlaysLoadsWhateverTheBufferCount) {
    const std::string bytes(960, '\x11');
    struct Case {
        const char* what;
        Layout layout;
        bool plays;
    } cases[] = {
        {"24-bit PCM", {WAVE_FORMAT_PCM, 0, true, 1, 24}, false},
        {"24-bit PCM, extensible (sox)", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 24}, false},
        {"32-bit PCM", {WAVE_FORMAT_PCM, 0, true, 2, 32}, false},
        {"32-bit float", {3, 0, true, 1, 32}, false},
        {"32-bit float, extensible", {WAVE_FORMAT_EXTENSIBLE, 3, true, 1, 32}, false},
        {"IMA ADPCM", {0x11, 0, true, 1, 4}, false},
        {"a-law", {6, 0, true, 1, 8}, false},
        {"mu-law", {7, 0, true, 1, 8}, false},
        {"extensible, GUID of no tag", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, false, 4, 16}, false},
        {"16-bit PCM, four channels, extensible (sox)", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, true},
        {"8-bit PCM, extensible", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("Sound/tool.wav", ToolWave(c.layout, bytes));
        SoundEffect looping, overlapping;
        EXPECT_EQ(looping.Load("Sound\\tool.wav", 1), c.plays);
        EXPECT_EQ(overlapping.Load("Sound\\tool.wav", 2), c.plays);
        looping.PlayLoop();
        EXPECT_EQ(plat::PlayingVoiceCount(), c.plays ? 1 : 0);
        if (c.plays) {
            EXPECT_TRUE(looping.GetWave()->buffers[0]->IsLooping());
        }
        looping.Stop();
        EXPECT_EQ(PlaySystemSound("Sound\\tool.wav"), c.plays);
        plat::StopInterfaceSound();
    }
}

TEST_F(SoundTest, ExtensiblePcmSoundsLikeItsPlainTwin) {
    const std::string pcm = QuadPcm(200);
    dir.Write("Sound/plain.wav", ToolWave({WAVE_FORMAT_PCM, 0, true, 4, 16}, pcm));
    dir.Write("Sound/sox.wav", ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, pcm));
    std::vector<int16_t> heard[2];
    int i = 0;
    for (const char* name : {"Sound\\plain.wav", "Sound\\sox.wav"}) {
        SoundEffect effect;
        ASSERT_TRUE(effect.Load(name, 1)) << name;
        EXPECT_EQ(effect.GetWave()->buffers[0]->Size(), pcm.size());
        effect.Play();
        heard[i++] = Render(150);
        effect.Stop();
    }
    EXPECT_EQ(heard[1], heard[0]);
    // the front pair is what is heard
    EXPECT_EQ(heard[1][0], 2000);
    EXPECT_EQ(heard[1][1], -3000);
    EXPECT_EQ(heard[1][2 * 149], 2000 + 149);
}

// Run on purpose with the other seed writers (filter '*WriteSeedCorpora*').
TEST(ToolWavesCorpus, DISABLED_WriteSeedCorpora) {
    WriteSeed("wave_fuzz", "extensible_quad16.wav",
              ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, QuadPcm(30), 11025));
    WriteSeed("wave_fuzz", "extensible_s24.wav",
              ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 24}, std::string(96, '\x11'), 22050));
}

}  // namespace
