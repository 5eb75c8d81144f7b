// Music and sound effects of the sample game: short tunes synthesised here and
// encoded to Ogg Vorbis, and WAV sounds for the interface, the front end and
// the fighters 0..5 (the other fighters share one blip).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/SoundBank.h"
#include "writers/SoundWriters.h"
#include "platform/Files.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Noise {
    uint32_t s;
    double Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / 8388608.0 - 1.0;
    }
};

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Two seconds of a looping tune: a bass note and an arpeggio, different for each track.
std::vector<int16_t> Tune(int track, int rate) {
    static const int kScales[4][4] = {{0, 4, 7, 12}, {0, 3, 7, 10}, {0, 5, 9, 12}, {0, 2, 7, 9}};
    const int root = -12 + (track * 5) % 12;
    const int* scale = kScales[track % 4];
    const int frames = rate * 2;
    const int noteFrames = rate / 4;
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const int note = i / noteFrames;
        const double t = static_cast<double>(i) / rate;
        const double inNote = static_cast<double>(i % noteFrames) / noteFrames;
        const double lead = std::sin(2 * kPi * NoteHz(root + 12 + scale[note % 4]) * t) * (1.0 - inNote) * 0.35;
        const double bass = std::sin(2 * kPi * NoteHz(root - 12 + (note >= 4 ? 5 : 0)) * t) * 0.25;
        const double pan = note % 2 ? 0.7 : 0.3;
        out[2 * static_cast<size_t>(i)] = static_cast<int16_t>((lead * (1 - pan) * 2 + bass) * 30000);
        out[2 * static_cast<size_t>(i) + 1] = static_cast<int16_t>((lead * pan * 2 + bass) * 30000);
    }
    return out;
}

bool WriteMusic(const SampleContext&) {
    for (int track = 0; track < kMusicTrackCount; ++track) {
        const int rate = track % 2 ? 44100 : 22050;
        std::vector<uint8_t> ogg = EncodeOggVorbis(Tune(track, rate), 2, rate, 0.0f);
        if (ogg.empty() || !WriteGameFile(g_MusicFileNames[track], ogg)) return false;
    }
    return true;
}

// An interface sound: a short tone whose pitch follows the index.
std::vector<uint8_t> Chime(int index) {
    const int rate = 22050;
    const int frames = rate / 8 + (index % 5) * rate / 40;
    const double hz = NoteHz(index % 24);
    std::vector<uint8_t> pcm;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = std::exp(-6.0 * i / frames);
        const double v = (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t)) * env * 0.5;
        const int16_t s = static_cast<int16_t>(v * 32767);
        pcm.push_back(static_cast<uint8_t>(s & 0xFF));
        pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return BuildWaveImage({rate, 1, 16}, pcm);
}

// A fighter's swing or voice: a noise burst with a falling pitch, 8-bit.
std::vector<uint8_t> Swing(int index) {
    const int rate = 22050;
    const int frames = rate / 5 + (index % 7) * rate / 50;
    Noise noise{static_cast<uint32_t>(index * 7919 + 1)};
    double phase = 0;
    std::vector<uint8_t> pcm;
    for (int i = 0; i < frames; ++i) {
        const double k = static_cast<double>(i) / frames;
        phase += 2 * kPi * (900.0 - 600.0 * k + (index % 9) * 40.0) / rate;
        const double v = (0.6 * noise.Next() + 0.4 * std::sin(phase)) * std::sin(kPi * k) * 0.8;
        pcm.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 127)));
    }
    return BuildWaveImage({rate, 1, 8}, pcm);
}

std::vector<uint8_t> Blip() {
    const int rate = 11025;
    std::vector<uint8_t> pcm;
    for (int i = 0; i < rate / 10; ++i)
        pcm.push_back(static_cast<uint8_t>(128 + static_cast<int>(std::sin(2 * kPi * 660.0 * i / rate) * 90)));
    return BuildWaveImage({rate, 1, 8}, pcm);
}

// The fighter folder of a name under Data, -1 for other names.
int FighterFolder(const std::string& name) {
    const std::string prefix = ".\\Data\\";
    if (name.compare(0, prefix.size(), prefix) != 0) return -1;
    return std::atoi(name.c_str() + prefix.size());
}

bool WriteSounds(const SampleContext&) {
    const std::vector<uint8_t> blip = Blip();
    for (int i = 0; i < kSoundEffectCount; ++i) {
        const std::string name = g_SoundFileNames[i];
        const int folder = FighterFolder(name);
        std::vector<uint8_t> bytes;
        if (folder < 0)
            bytes = Chime(i);
        else if (folder <= 5)
            bytes = Swing(i);
        else
            bytes = blip;
        if (!WriteGameFile(name, bytes)) return false;
    }
    return true;
}

// The sample game starts with music by place and sound on, so that it is heard.
bool WriteOptions(const SampleContext&) {
    g_MusicMode = 1;
    g_SoundOn = 1;
    uint8_t image[kOptionsFileSize];
    EncodeOptions(image);
    return plat::MakeDirectories("data") && plat::WriteFileAtomic(kOptionsWritePath, image, sizeof image);
}

SampleStep music("music", 20, &WriteMusic);
SampleStep options("options with music", 30, &WriteOptions);
SampleStep sounds("sounds", 20, &WriteSounds);

}  // namespace
