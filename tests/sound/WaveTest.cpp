/*
 * Checks the WAV parser on images assembled in memory, then the functions that turn WAV files into
 * sound buffers. Fmt supplies a format body, Chunk wraps a body with its tag and length, and Riff
 * puts the outer header around the chunks. The parser tests hand such an image straight to
 * ParseWaveData, while the fixture tests write it to the temporary folder and load it by path.
 * Wrong input is made by changing single bytes or lengths of an otherwise valid image.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "SoundFixture.h"

namespace {

// Low byte first, as RIFF stores numbers: 22050 is 0x5622 and becomes 22 56 00 00.
std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string Chunk(const char* tag, const std::string& body, bool pad = true) {
    // The length field counts the body alone. "xyz" is stored with length 3 but takes 12 bytes: 8
    // of header, 3 of body and the pad byte.
    std::string c = std::string(tag, 4) + Le32(static_cast<uint32_t>(body.size())) + body;
    if (pad && body.size() % 2) c += '\0';
    return c;
}
std::string Riff(const std::string& chunks, int lengthDelta = 0) {
    // The RIFF length covers "WAVE" and the chunks but not the 8 bytes before them, hence the 4.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size() + lengthDelta)) + "WAVE" + chunks;
}
// PCM, 2 channels, 22050 Hz, 16-bit; the first size bytes of it
std::string Fmt(size_t size = 16) {
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end the string early.
    std::string f("\x01\x00\x02\x00", 4);
    f += Le32(22050) + Le32(22050 * 4) + std::string("\x04\x00\x10\x00", 4);
    return f.substr(0, size);
}

struct Parsed {
    int result;
    WaveFormat format;
    std::string data;
};
Parsed Parse(const std::string& image) {
    Parsed p{};
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    p.result = ParseWaveData(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &p.format, &data, &size);
    // Copying the bytes lets the result outlive an image passed as a temporary. When the parser
    // sets no data pointer, the string stays empty.
    if (data) p.data.assign(reinterpret_cast<const char*>(data), size);
    return p;
}

TEST(WaveParser, ChunkTable) {
    const std::string pcm = "abcdef";
    // Chunk order is free. A fmt body of 14 bytes reaches through the block alignment and suffices
    // without the bits per sample, while 12 bytes stop short of the alignment. An odd chunk only
    // leads to the next one if its pad byte is skipped too.
    struct Case {
        const char* what;
        std::string image;
        int result;
        std::string data;
    } cases[] = {
        {"fmt then data", Riff(Chunk("fmt ", Fmt()) + Chunk("data", pcm)), 1, pcm},
        {"data before fmt", Riff(Chunk("data", pcm) + Chunk("fmt ", Fmt())), 1, pcm},
        {"12-byte fmt fails", Riff(Chunk("fmt ", Fmt(12)) + Chunk("data", pcm)), 0, ""},
        {"14-byte fmt is enough", Riff(Chunk("fmt ", Fmt(14)) + Chunk("data", pcm)), 1, pcm},
        {"odd chunk skipped with its pad byte",
         Riff(Chunk("LIST", "odd") + Chunk("fmt ", Fmt()) + Chunk("junk", "12345") + Chunk("data", "xyz")), 1, "xyz"},
        {"no data chunk", Riff(Chunk("fmt ", Fmt())), 0, ""},
        {"not WAVE", "RIFF" + Le32(4) + "AVI ", 0, ""},
        {"too short", "RIFF", 0, ""},
        // a chunk beyond the RIFF length is not seen
        {"data beyond the RIFF length", Riff(Chunk("fmt ", Fmt()), 0) + Chunk("data", pcm), 0, ""},
        {"fmt cut short", Riff("fmt " + Le32(16) + "abcd", 0), 0, ""},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.image);
        EXPECT_EQ(p.result, c.result) << c.what;
        if (c.result) {
            EXPECT_EQ(p.data, c.data) << c.what;
        }
    }
    // a data length past the end of the file keeps what is there
    Parsed cut = Parse(Riff(Chunk("fmt ", Fmt()) + "data" + Le32(1000) + "abc", 0));
    EXPECT_EQ(cut.result, 1);
    // The header claims 1000 bytes but 3 follow, so the reported size must shrink to 3.
    EXPECT_EQ(cut.data, "abc");
}

TEST(WaveParser, FormatFieldsAndPartialRequests) {
    const std::string image = Riff(Chunk("fmt ", Fmt()) + Chunk("data", "abcd"));
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    WaveFormat f;
    ASSERT_EQ(ParseWaveData(bytes, image.size(), &f, nullptr, nullptr), 1);
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.bitsPerSample, 16);
    uint32_t size = 0;
    // Each output pointer may be null on its own; here only the size is wanted.
    ASSERT_EQ(ParseWaveData(bytes, image.size(), nullptr, nullptr, &size), 1);
    EXPECT_EQ(size, 4u);
    // only the format asked for: a bad data chunk does not matter
    const std::string noData = Riff(Chunk("fmt ", Fmt()));
    // The same image fails in the chunk table, where the data is requested as well.
    EXPECT_EQ(ParseWaveData(reinterpret_cast<const uint8_t*>(noData.data()), noData.size(), &f, nullptr, nullptr), 1);
}

TEST_F(SoundTest, BufferFromFileNeedsPlayablePcm) {
    dir.Write("Sound/good.wav", Riff(Chunk("fmt ", Fmt()) + Chunk("data", std::string(400, '\1'))));
    std::string adpcm = Fmt();
    // Byte 0 is the low byte of the format tag; 2 makes it something other than PCM.
    adpcm[0] = 2;
    dir.Write("Sound/adpcm.wav", Riff(Chunk("fmt ", adpcm) + Chunk("data", std::string(400, '\1'))));
    std::string badAlign = Fmt();
    // Byte 12 is the low byte of the block alignment. Two channels of 16 bits need 4, so 3
    // contradicts the other fields.
    badAlign[12] = 3;
    dir.Write("Sound/align.wav", Riff(Chunk("fmt ", badAlign) + Chunk("data", std::string(400, '\1'))));
    dir.Write("Sound/empty.wav", Riff(Chunk("fmt ", Fmt()) + Chunk("data", "")));

    SoundBufferPtr good = CreateStaticSoundBuffer(g_EffectSound, ".\\sound\\GOOD.wav");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Size(), 400u);
    EXPECT_FALSE(CreateStaticSoundBuffer(g_EffectSound, "Sound\\adpcm.wav"));
    EXPECT_FALSE(CreateStaticSoundBuffer(g_EffectSound, "Sound\\align.wav"));
    EXPECT_FALSE(CreateStaticSoundBuffer(g_EffectSound, "Sound\\empty.wav"));
    EXPECT_FALSE(CreateStaticSoundBuffer(g_EffectSound, "Sound\\missing.wav"));
    // A null device gives a null buffer even though the file is good.
    EXPECT_FALSE(CreateStaticSoundBuffer(nullptr, "Sound\\good.wav"));
    EXPECT_FALSE(CreateWaveSound(g_EffectSound, "Sound\\missing.wav", 2));
    // a file that parses but cannot be played fails whatever the buffer count
    EXPECT_FALSE(CreateWaveSound(g_EffectSound, "Sound\\adpcm.wav", 1));
    EXPECT_FALSE(CreateWaveSound(g_EffectSound, "Sound\\adpcm.wav", 2));
}

TEST_F(SoundTest, APositionalBufferIsAStaticOneAndAReloadRefillsItFromItsStart) {
    dir.Write("Sound/first.wav", RampWave(100, 1000));
    dir.Write("Sound/second.wav", RampWave(50, 5000));
    dir.Write("Sound/long.wav", RampWave(101, 7000));
    SoundBufferPtr buffer = Create3DSoundBuffer(g_EffectSound, "Sound\\first.wav");
    ASSERT_TRUE(buffer);
    // 100 mono frames of 2 bytes. This size is fixed at creation and limits later reloads.
    EXPECT_EQ(buffer->Size(), 200u);
    EXPECT_FALSE(Create3DSoundBuffer(g_EffectSound, "Sound\\missing.wav"));

    ASSERT_EQ(ReloadSoundBuffer(buffer.get(), "Sound\\second.wav"), 1);
    // 101 frames need 202 bytes and the buffer holds 200. The reload is refused whole, not cut to
    // fit; the render below would show 7000 at the start if any of it had been copied.
    EXPECT_EQ(ReloadSoundBuffer(buffer.get(), "Sound\\long.wav"), 0) << "more than the buffer holds";
    EXPECT_EQ(ReloadSoundBuffer(buffer.get(), "Sound\\missing.wav"), 0);
    EXPECT_EQ(ReloadSoundBuffer(nullptr, "Sound\\second.wav"), 0);
    buffer->Play(false);
    const std::vector<int16_t> out = Render(100);
    // the refilled half, then what the first file left behind it
    EXPECT_EQ(out[0], 5000);
    // The mono sound fills both output channels, so index 2 * i is frame i. Frame 49 is the last
    // one from the second file; frame 50 still holds 1000 + 50 from the first.
    EXPECT_EQ(out[2 * 49], 5049);
    EXPECT_EQ(out[2 * 50], 1050);
}

}  // namespace
