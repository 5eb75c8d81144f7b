/*
 * Turns an Ogg Vorbis file into 16-bit PCM held whole in memory and loops it through one audio
 * buffer. OnCreate has to succeed first, because LoadMusic refuses to work without the output
 * device. LoadMusic decodes and swaps in a new buffer without starting it; PlayMusic and StopMusic
 * then act on whichever buffer is held and do nothing when there is none.
 */
#include "media/CSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

CSound g_Sound;
// -1 lies outside the valid indexes 0..23 of g_MusicFileNames, so it matches no track.
int g_CurrentMusicTrack = -1;

const char* const g_MusicFileNames[kMusicTrackCount] = {
    ".\\BGM\\tb_maul.ogg",        ".\\BGM\\Tb_Boss01.ogg",      ".\\BGM\\Tb_Castle.ogg",
    ".\\BGM\\Tb_Game01.ogg",      ".\\BGM\\Tb_GameWait.ogg",    ".\\BGM\\Tb_Quiz.ogg",
    ".\\BGM\\Tb_Shop.ogg",        ".\\BGM\\Tb_Sports.ogg",      ".\\BGM\\Tb_Tournament.ogg",
    ".\\BGM\\Winter.ogg",         ".\\BGM\\Tb_WorldMap.ogg",    ".\\BGM\\Tb_BossKing.ogg",
    ".\\BGM\\Tb_PartyZone.ogg",   ".\\BGM\\Tb_Prison.ogg",      ".\\BGM\\Tb_Dungeon01.ogg",
    ".\\BGM\\Tb_DungeonClear.ogg", ".\\BGM\\Tb_Volcano.ogg",    ".\\BGM\\tb_field.ogg",
    ".\\BGM\\tb_field02.ogg",     ".\\BGM\\Tb_FishingZone.ogg", ".\\BGM\\TB_Waiting.ogg",
    ".\\BGM\\XMas.ogg",           ".\\BGM\\Cinema.ogg",         ".\\BGM\\TB_SkyZoneArena.ogg",
};

namespace {

// Decodes an opened stream and clears it.
bool DecodeOpened(OggVorbis_File& vf, uint32_t maxBytes, plat::PcmFormat& format, std::vector<uint8_t>& pcm) {
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(&vf);
        return false;
    }
    format.channels = static_cast<uint16_t>(info->channels);
    format.rate = static_cast<uint32_t>(info->rate);
    format.bits = 16;
    const int channels = info->channels;
    const long rate = info->rate;

    size_t pos = 0;
    int holes = 0;
    pcm.resize(std::min<size_t>(maxBytes, 1 << 20));
    while (pos < maxBytes) {
        // Keeps at least 16384 bytes free for the next read until the cap is reached. With the 60
        // MiB music cap the buffer goes 1, 2, 4, 8, 16, 32 and then 60 MiB, not 64.
        if (pcm.size() - pos < 16384 && pcm.size() < maxBytes) pcm.resize(std::min<size_t>(maxBytes, pcm.size() * 2));
        const int room = static_cast<int>(std::min<size_t>(pcm.size() - pos, INT_MAX));
        int link = 0;
        long got = ov_read(&vf, reinterpret_cast<char*>(pcm.data() + pos), room, 0, 2, 1, &link);
        if (got == 0) break;
        if (got < 0) {
            // a hole is a lost page: go on after it; anything else ends the track
            if (got == OV_HOLE && ++holes < 64) continue;
            break;
        }
        // The caller gets a single format, taken before the loop. Bytes from a link that differs
        // are already in the buffer, but pos has not moved past them, so the final resize drops
        // them.
        const vorbis_info* now = ov_info(&vf, link);
        if (!now || now->channels != channels || now->rate != rate) break;
        pos += static_cast<size_t>(got);
    }
    ov_clear(&vf);
    pcm.resize(pos);
    return pos > 0;
}

}  // namespace

bool DecodeOggFile(const char* path, uint32_t maxBytes, plat::PcmFormat& format, std::vector<uint8_t>& pcm) {
    pcm.clear();
    if (!path) return false;
    FILE* file = std::fopen(plat::ResolvePath(path).c_str(), "rb");
    if (!file) return false;
    OggVorbis_File vf;
    // on success the decoder owns the file and closes it in ov_clear
    if (ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        // A failed open leaves the file with the caller, so it must be closed here.
        std::fclose(file);
        return false;
    }
    return DecodeOpened(vf, maxBytes, format, pcm);
}

int CSound::OnCreate(HWND) {
    device_ = plat::OpenAudioOutput();
    if (!device_) {
        plat::SystemMessageBox(plat::Utf8ToCp949("DirectSound 생성실패[CSound::OnCreate()]"), "ERROR",
                               MB_OK | MB_ICONSTOP);
        created_ = 0;
        return 0;
    }
    created_ = 1;
    return 1;
}

int CSound::LoadMusic(const char* path) {
    if (!device_) return 0;
    plat::PcmFormat format;
    std::vector<uint8_t> pcm;
    // Decoding and buffer creation both come before music_ is touched, so a failure in either
    // leaves the current track in place.
    if (!DecodeOggFile(path, kMaxMusicBytes, format, pcm)) return 0;
    SoundBufferPtr buffer = plat::AudioBuffer::Create(format, std::move(pcm));
    if (!buffer) return 0;
    music_ = std::move(buffer);
    return 1;
}

int CSound::PlayMusic() {
    // Having no track also returns 1, so the result does not tell whether music is playing.
    if (!music_) return 1;
    if (music_->IsPlaying()) music_->SetPosition(0);
    music_->Play(true);
    return 1;
}

void CSound::StopMusic() {
    if (!music_) return;
    music_->Stop();
    music_->SetPosition(0);
}

void CSound::Release() {
    // The buffer goes before the device. LoadMusic returns 0 from here on until OnCreate opens the
    // output again.
    music_.reset();
    device_.reset();
}
