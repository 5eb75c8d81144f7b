/*
 * Plays video and sound files through FFmpeg, timed by the millisecond clock. MediaStream opens a
 * file, decodes its whole sound track up front and its pictures one by one as they fall due. Two
 * front ends drive it: the functions that take a device id, which post a notification when
 * playback ends, and MediaPlayer with its pool, which loops. Pictures advance only when
 * UpdateVideos or Poll is called, so these have to run regularly. Both measure position from the
 * clock rather than from the sound, and late pictures are skipped to keep up.
 */
#include "platform/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <map>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Video.h"
#include "platform/Window.h"

// Length in milliseconds of the file OpenVideo opened last. Closing a single device leaves it as
// it is; CloseAllVideos sets it to 0.
uint32_t g_VideoLength = 0;

namespace {

constexpr size_t kMaxPathChars = 259;
constexpr uint16_t kWhite555 = 0x7FFF;

// When set, it receives the pictures in place of the window.
plat::VideoFrameSink g_sink;

void Present(const uint16_t* pixels, int pitchBytes, int width, int height) {
    if (g_sink) g_sink(pixels, pitchBytes, width, height);
    else plat::PresentPixels(pixels, pitchBytes, width, height, nullptr);
}

}  // namespace

// One opened file: its container, the video decoder when it has a picture,
// and the next decoded frame waiting for its time.
class MediaStream {
public:
    // Also cleans up after an Open that failed halfway: these FFmpeg calls accept pointers that
    // are still null.
    ~MediaStream() {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&decoder_);
        avformat_close_input(&format_);
    }

    // The order matters, because the steps share one read position as well as packet_ and frame_.
    // Decoding the sound reads the file to its end, so it is rewound before ScanEnd, which again
    // leaves it near the end, and then sought back for the first picture. On false the object is
    // only fit to be destroyed.
    bool Open(const std::string& path) {
        if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) != 0) return false;
        if (avformat_find_stream_info(format_, nullptr) < 0) return false;
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!packet_ || !frame_) return false;
        const AVCodec* codec = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        // A picture track that cannot be decoded fails the whole file, while a sound track that
        // cannot be decoded is tolerated as long as there is a picture.
        if (stream_ >= 0 && !OpenDecoder(stream_, codec, decoder_)) return false;
        const int audio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, stream_, nullptr, 0);
        if (audio >= 0) DecodeSoundTrack(audio);
        if (stream_ < 0 && !sound_) return false;
        RewindFile();

        // Without a picture the sound stream sets the time base; sound_ exists at this point, so
        // the audio index is valid.
        const AVStream* s = format_->streams[stream_ >= 0 ? stream_ : audio];
        timeBase_ = s->time_base;
        start_ = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        const AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
        // Milliseconds for one frame: 25 fps gives 40, and 30000/1001 gives 33. The minimum of 1
        // keeps pictures without stamps moving forward at very high rates.
        if (rate.num > 0 && rate.den > 0) frameMs_ = std::max<int64_t>(av_rescale(1000, rate.den, rate.num), 1);
        int64_t length = 0;
        // The container's duration is preferred and the stream's is the fallback. The decoded
        // sound and the scanned end of the picture can then only lengthen the result, so the
        // longest track decides.
        if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
            length = av_rescale(format_->duration, 1000, AV_TIME_BASE);
        else if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            length = av_rescale_q(s->duration, timeBase_, AVRational{1, 1000});
        if (sound_) length = std::max<int64_t>(length, sound_->Size() / kSoundFrameBytes * 1000 / plat::kMixRate);
        if (stream_ >= 0) length = std::max(length, av_rescale_q(ScanEnd() - start_, timeBase_, AVRational{1, 1000}));
        length_ = static_cast<uint32_t>(std::clamp<int64_t>(length, 0, UINT32_MAX));
        if (stream_ < 0) return true;
        // Goes back to the first picture, or to byte 0 when the seek by time fails. The decoder
        // has not been given a packet yet, so it needs no flush.
        if (av_seek_frame(format_, stream_, start_, AVSEEK_FLAG_BACKWARD) < 0)
            avformat_seek_file(format_, -1, 0, 0, 0, AVSEEK_FLAG_BYTE);
        // The first frame is decoded now, so a file whose picture track yields no frame fails to
        // open.
        return Fetch();
    }

    // The sound track from `ms` on, or silent.
    void PlaySound(uint32_t ms) {
        if (!sound_) return;
        // The division to whole sample frames comes before the multiplication by 4, so the offset
        // never lands between the two channels. The 64-bit product avoids overflow for long files,
        // and a time past the end is held at the buffer's size.
        sound_->SetPosition(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(ms) * plat::kMixRate / 1000 * kSoundFrameBytes,
                                                                     sound_->Size())));
        sound_->Play(false);
    }
    void StopSound() {
        if (sound_) sound_->Stop();
    }
    uint32_t Length() const { return length_; }

    // Compares whole list entries, case included, against the container, the picture decoder and
    // the sound decoder. With a container named "mov,mp4,m4a", "mp4" matches and "mp" does not. An
    // empty name matches nothing.
    bool HasName(std::string_view name) const {
        auto listed = [&](const char* names) {
            // a container's name may list several, comma separated
            for (std::string_view rest = names ? names : ""; !rest.empty();) {
                const size_t comma = rest.find(',');
                if (rest.substr(0, comma) == name) return true;
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            return false;
        };
        return !name.empty() && (listed(format_->iformat->name) || (decoder_ && listed(decoder_->codec->name)) ||
                                 listed(soundDecoder_.c_str()));
    }

    // Back to `ms`: the frames before it are decoded only; the last of them
    // is the picture at `ms` until the next one is due.
    void Seek(uint32_t ms) {
        if (stream_ < 0) return;
        // Milliseconds become stream ticks counted from the stream's own start: with a time base
        // of 1/90000, 500 ms is start_ + 45000.
        const int64_t target = start_ + av_rescale_q(ms, AVRational{1, 1000}, timeBase_);
        // Lands on a key frame at or before the target, since decoding can't begin in the middle
        // of a group of dependent frames.
        av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
        // Drops frames left from the old position and lets a decoder that had reached its end
        // accept packets again. The flags below must be reset along with it.
        avcodec_flush_buffers(decoder_);
        ended_ = false;
        drained_ = false;
        pending_ = false;
        haveLast_ = false;
        primed_ = false;
        Fetch();
        // With frames 40 ms apart and a target of 100, the frames at 0, 40 and 80 are converted
        // and 120 stays waiting, so 80 is the picture kept. Each one is converted because the next
        // Fetch overwrites frame_, and only that Fetch tells whether it was the last. A frame
        // exactly at the target stays waiting for ShowDue.
        while (pending_ && pendingMs_ < ms) {
            Convert();
            primed_ = true;
            Fetch();
        }
    }

    // Presents the newest frame due at `ms`; false when none was due.
    bool ShowDue(uint32_t ms) {
        if (stream_ < 0) return false;
        // A picture prepared by Seek counts as due even when no new frame is, so the first call
        // after a seek shows it.
        bool due = primed_;
        primed_ = false;
        // Catches up after a delay: at 100 ms with the frame at 40 waiting, 40 and 80 are
        // converted, but only 80 is presented.
        while (pending_ && pendingMs_ <= ms) {
            Convert();
            due = true;
            Fetch();
        }
        if (due) Present(pixels_.data(), width_ * 2, width_, height_);
        return due;
    }

private:
    static constexpr uint32_t kSoundFrameBytes = 4;  // stereo, 16-bit

    // Seeks the container as a whole, in FFmpeg's global time units, and falls back to byte 0 for
    // formats that can't seek by time.
    void RewindFile() {
        const int64_t begin = format_->start_time != AV_NOPTS_VALUE ? format_->start_time : 0;
        if (av_seek_frame(format_, -1, begin, AVSEEK_FLAG_BACKWARD) < 0)
            avformat_seek_file(format_, -1, 0, 0, 0, AVSEEK_FLAG_BYTE);
    }

    // The context comes back through the reference even on failure, and the caller frees it either
    // way. Without a codec given, one is looked up by the stream's codec id.
    bool OpenDecoder(int index, const AVCodec* codec, AVCodecContext*& context) {
        if (!codec) codec = avcodec_find_decoder(format_->streams[index]->codecpar->codec_id);
        context = codec ? avcodec_alloc_context3(codec) : nullptr;
        return context && avcodec_parameters_to_context(context, format_->streams[index]->codecpar) >= 0 &&
               avcodec_open2(context, codec, nullptr) >= 0;
    }

    // The whole sound track as the mixer's PCM (stereo, 16-bit, its rate).
    // A track that does not decode leaves the file silent.
    void DecodeSoundTrack(int index) {
        AVCodecContext* context = nullptr;
        SwrContext* resampler = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        std::vector<uint8_t> pcm;
        auto convert = [&](const uint8_t** in, int count) {
            // This is an upper bound that includes samples held in the resampler. The buffer grows
            // by that much and is then trimmed to what was really written; an error trims the
            // addition away completely.
            const int room = swr_get_out_samples(resampler, count);
            if (room <= 0) return;
            const size_t at = pcm.size();
            pcm.resize(at + size_t(room) * kSoundFrameBytes);
            uint8_t* out[1] = {pcm.data() + at};
            const int got = swr_convert(resampler, out, room, in, count);
            pcm.resize(at + size_t(std::max(got, 0)) * kSoundFrameBytes);
        };
        auto drain = [&] {
            // Bounds the memory of a long track: once the PCM reaches half of
            // kMaxAudioBufferBytes, no further decoded frame is converted.
            while (avcodec_receive_frame(context, frame_) == 0 && pcm.size() < plat::kMaxAudioBufferBytes / 2)
                convert(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        };
        if (OpenDecoder(index, nullptr, context) &&
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, plat::kMixRate, &context->ch_layout,
                                context->sample_fmt, context->sample_rate, 0, nullptr) == 0 &&
            swr_init(resampler) == 0) {
            while (av_read_frame(format_, packet_) >= 0) {
                if (packet_->stream_index == index && avcodec_send_packet(context, packet_) >= 0) drain();
                av_packet_unref(packet_);
            }
            // An empty packet makes the decoder give up the frames it still holds; the conversion
            // without input then does the same for the resampler. Without both, the end of the
            // track would be missing.
            avcodec_send_packet(context, nullptr);
            drain();
            convert(nullptr, 0);
            soundDecoder_ = context->codec->name;
        }
        // Reached by the failure paths too; both calls accept null.
        swr_free(&resampler);
        avcodec_free_context(&context);
        if (pcm.empty()) return;
        plat::PcmFormat format;
        format.rate = plat::kMixRate;
        format.channels = 2;
        format.bits = 16;
        output_ = plat::OpenAudioOutput();
        sound_ = plat::AudioBuffer::Create(format, std::move(pcm));
    }

    // The end of the last picture in the stream's time. A program stream
    // stamps only the first picture that starts in each of its packets, so
    // the container's own estimate, taken from those stamps, can fall short:
    // the tail is read for the decoding stamps too, moved by the delay the
    // first picture shows between its two stamps.
    int64_t ScanEnd() {
        constexpr int64_t kTailBytes = 512 * 1024;
        int64_t delay = 0, end = start_;
        // Looks through at most 64 packets for a picture packet that has both stamps. If it shows
        // 7200 and 3600, the delay is 3600, and a tail packet with only the decoding stamp 900000
        // counts as 903600 plus its duration.
        for (int n = 0; n < 64 && av_read_frame(format_, packet_) >= 0; ++n) {
            const bool both = packet_->stream_index == stream_ && packet_->pts != AV_NOPTS_VALUE &&
                              packet_->dts != AV_NOPTS_VALUE;
            if (both) delay = std::max<int64_t>(packet_->pts - packet_->dts, 0);
            av_packet_unref(packet_);
            if (both) break;
        }
        const int64_t size = format_->pb ? avio_size(format_->pb) : -1;
        // Only the last 512 KiB are read, to keep opening quick. When the size is unknown or
        // seeking by byte fails, the start is returned, which adds nothing to the length.
        if (size < 0 || avformat_seek_file(format_, -1, 0, std::max<int64_t>(size - kTailBytes, 0), size,
                                           AVSEEK_FLAG_BYTE) < 0)
            return end;
        while (av_read_frame(format_, packet_) >= 0) {
            if (packet_->stream_index == stream_) {
                int64_t at = packet_->pts;
                if (at == AV_NOPTS_VALUE && packet_->dts != AV_NOPTS_VALUE) at = packet_->dts + delay;
                // Packets come in decoding order, so the last one read need not be the last one
                // shown; the maximum is kept.
                if (at != AV_NOPTS_VALUE) end = std::max(end, at + std::max<int64_t>(packet_->duration, 0));
            }
            av_packet_unref(packet_);
        }
        return end;
    }

    // Decodes the next frame into the waiting one; false at the end.
    bool Fetch() {
        // Asks the decoder for a frame first and feeds it packets only while it wants more. Later
        // code relies on pending_ being true exactly when frame_ holds a decoded picture that has
        // not been converted.
        pending_ = false;
        while (!drained_) {
            const int got = avcodec_receive_frame(decoder_, frame_);
            if (got == 0) {
                int64_t pts = frame_->best_effort_timestamp;
                if (pts == AV_NOPTS_VALUE) pts = frame_->pts;
                // a picture without a stamp follows the one before by a frame
                const int64_t ms = pts == AV_NOPTS_VALUE ? (haveLast_ ? lastMs_ + frameMs_ : 0)
                                                         : av_rescale_q(pts - start_, timeBase_, AVRational{1, 1000});
                // Pictures stamped before the stream's start are due at 0.
                pendingMs_ = static_cast<uint32_t>(std::max<int64_t>(ms, 0));
                lastMs_ = pendingMs_;
                haveLast_ = true;
                pending_ = true;
                return true;
            }
            if (got == AVERROR_EOF) {
                drained_ = true;
                break;
            }
            // On a decoding error nothing is left waiting, so ShowDue finds no new frame until a
            // Seek starts afresh.
            if (got != AVERROR(EAGAIN)) return false;
            if (ended_) {
                avcodec_send_packet(decoder_, nullptr);
                continue;
            }
            if (av_read_frame(format_, packet_) < 0) {
                // The end of the file is not the end of the pictures: the empty packet releases
                // the ones the decoder held back for reordering, and drained_ is set after the
                // last of them.
                ended_ = true;
                avcodec_send_packet(decoder_, nullptr);
                continue;
            }
            // The decoder has just asked for input, so it can take this packet. A packet it
            // rejects as damaged is passed over and reading goes on.
            if (packet_->stream_index == stream_) avcodec_send_packet(decoder_, packet_);
            av_packet_unref(packet_);
        }
        return false;
    }

    // The waiting frame as 16-bit pixels in the window's format.
    void Convert() {
        // The window's white tells its layout: 0x7FFF means five bits for each color, anything
        // else is treated as 5-6-5.
        const AVPixelFormat to = plat::VideoWhitePixel() == kWhite555 ? AV_PIX_FMT_RGB555 : AV_PIX_FMT_RGB565;
        width_ = frame_->width;
        height_ = frame_->height;
        // Reuses the scaler while size and formats stay the same and replaces it when they change
        // in midstream.
        scaler_ = sws_getCachedContext(scaler_, width_, height_, static_cast<AVPixelFormat>(frame_->format), width_,
                                       height_, to, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // Filled with zeros first, so a frame that can't be converted shows as black and not as
        // the previous picture.
        pixels_.assign(static_cast<size_t>(width_) * height_, 0);
        if (!scaler_ || width_ <= 0 || height_ <= 0) return;
        uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels_.data()), nullptr, nullptr, nullptr};
        int dstPitch[4] = {width_ * 2, 0, 0, 0};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, height_, dst, dstPitch);
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // Index of the picture stream; negative for a file with sound only, in which case Seek and
    // ShowDue do nothing.
    int stream_ = -1;
    AVRational timeBase_{1, 1000};
    // First stamp of the stream in timeBase_ ticks, subtracted from the stamps so that playback
    // time begins at 0.
    int64_t start_ = 0;
    uint32_t length_ = 0;
    bool ended_ = false;    // no packet left to read
    bool drained_ = false;  // no frame left in the decoder
    bool pending_ = false;
    uint32_t pendingMs_ = 0;
    uint32_t lastMs_ = 0;
    bool haveLast_ = false;
    bool primed_ = false;  // a picture converted by a seek, not yet shown
    // Used for pictures without a stamp; 40 ms, or 25 fps, stands when the file gives no rate.
    int64_t frameMs_ = 40;
    std::vector<uint16_t> pixels_;
    int width_ = 0, height_ = 0;
    // Declared before sound_, so the buffer is released before the output when the stream is
    // destroyed.
    std::shared_ptr<plat::AudioOutput> output_;
    std::shared_ptr<plat::AudioBuffer> sound_;
    std::string soundDecoder_;
};

namespace {

std::unique_ptr<MediaStream> OpenStream(const std::string& gamePath) {
    // A path that is empty, too long or names no existing file is refused before FFmpeg sees it.
    if (gamePath.empty() || gamePath.size() > kMaxPathChars || !plat::FileExists(gamePath)) return nullptr;
    // a file that is not a video is an answer, not something to print
    av_log_set_level(AV_LOG_ERROR);
    auto stream = std::make_unique<MediaStream>();
    if (!stream->Open(plat::ResolvePath(gamePath))) return nullptr;
    return stream;
}

// One opened video. The times are in milliseconds: startTime is the clock when playback began, the
// others are positions within the file.
struct VideoDevice {
    std::unique_ptr<MediaStream> stream;
    bool playing = false;
    uint32_t startTime = 0;
    uint32_t from = 0;
    uint32_t end = 0;
    uint32_t position = 0;
};

// Created on first use. Map nodes stay in place, so a pointer from FindDevice survives other
// devices being added and is invalid only once its own is erased.
std::map<uint32_t, VideoDevice>& Devices() {
    static std::map<uint32_t, VideoDevice> devices;
    return devices;
}
uint32_t g_lastDeviceId = 0;

VideoDevice* FindDevice(uint32_t id) {
    auto it = Devices().find(id);
    return it == Devices().end() ? nullptr : &it->second;
}

}  // namespace

// Returns 1 on success and 0 on failure, with the id set to 0 beforehand so that a failure leaves
// no stale one. Opening prepares the first frame but neither shows nor plays anything.
int OpenVideo(HWND parent, uint32_t* deviceId, const char* file) {
    if (deviceId) *deviceId = 0;
    std::unique_ptr<MediaStream> stream = OpenStream(file ? file : "");
    if (!stream || !deviceId) return 0;
    // Id 0 means "no device", so the counter steps over it when it wraps.
    if (++g_lastDeviceId == 0) ++g_lastDeviceId;
    g_VideoLength = stream->Length();
    VideoDevice& device = Devices()[g_lastDeviceId];
    device.stream = std::move(stream);
    *deviceId = g_lastDeviceId;
    return 1;
}

// Both limits are held to the file's length, and a `to` of 0 means the end: for a file of 10000
// ms, from 2000 to 0 plays 2000 to 10000. Calling it on a playing device starts that one over.
int PlayVideo(uint32_t deviceId, uint32_t from, uint32_t to) {
    VideoDevice* device = FindDevice(deviceId);
    if (!device) return 0;
    const uint32_t length = device->stream->Length();
    device->from = std::min(from, length);
    device->end = to != 0 ? std::min(to, length) : length;
    device->stream->Seek(device->from);
    device->position = device->from;
    // Taken after the seek, which may have to decode many frames; that time would otherwise count
    // as played.
    device->startTime = timeGetTime();
    device->playing = true;
    device->stream->PlaySound(device->from);
    return 1;
}

// Destroys the stream along with the entry. No notification is posted for a video closed early.
int CloseVideo(uint32_t deviceId) { return Devices().erase(deviceId) ? 1 : 0; }

int IsVideoReady() { return 1; }

bool IsVideoPlaying(uint32_t deviceId) {
    const VideoDevice* device = FindDevice(deviceId);
    return device && device->playing;
}

// The position as of the last UpdateVideos call, not recomputed from the clock.
uint32_t VideoPosition(uint32_t deviceId) {
    const VideoDevice* device = FindDevice(deviceId);
    return device ? device->position : 0;
}

void UpdateVideos() {
    const uint32_t now = timeGetTime();
    for (auto& [id, device] : Devices()) {
        if (!device.playing) continue;
        const uint32_t elapsed = now - device.startTime;
        // From 2000 to 5000, an elapsed time of 1200 gives 3200 and one of 3500 gives 5000.
        // Comparing the remaining span, instead of adding first, avoids overflow after a long gap
        // between calls.
        device.position = device.end - device.from <= elapsed ? device.end : device.from + elapsed;
        // the end position itself is past the last frame
        if (device.position < device.end) device.stream->ShowDue(device.position);
        else if (device.end > 0) device.stream->ShowDue(device.end - 1);
        if (device.position < device.end) continue;
        // Cleared before the message is posted, so each play is reported once.
        device.playing = false;
        device.stream->StopSound();
        // The message is queued, not delivered here, so a handler that closes the device can't
        // change the map during this loop.
        plat::PostWindowMessage(WinMsg{MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)});
    }
}

// The id counter keeps running, so an old id does not soon name a new video.
void CloseAllVideos() {
    Devices().clear();
    g_VideoLength = 0;
}

namespace plat {
void SetVideoFrameSink(VideoFrameSink sink) { g_sink = std::move(sink); }
}  // namespace plat

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

// The old file is stopped and released before the new one is tried, so a failed load leaves the
// player empty. Stopping also matters for Run, which ignores a player that is already running.
bool MediaPlayer::Load(const std::string& file) {
    Stop();
    stream_.reset();
    basePosition_ = 0;
    stream_ = OpenStream(file);
    if (!stream_) return false;
    Rewind();
    Run();
    return true;
}

// Continues from basePosition_, which makes it both the start and the resume. Calling it while
// running changes nothing, so the clock is not restarted by accident.
void MediaPlayer::Run() {
    if (!stream_ || state_ == RunState::kRunning) return;
    startTime_ = timeGetTime();
    state_ = RunState::kRunning;
    stream_->PlaySound(basePosition_);
}

void MediaPlayer::Pause() {
    if (!stream_) return;
    // Must be read before the state changes: once the player is no longer running, Position just
    // returns basePosition_ and the time played since Run would be lost.
    basePosition_ = Position();
    state_ = RunState::kPaused;
    stream_->StopSound();
}

// Keeps the position, as Pause does; going back to the beginning takes Rewind.
void MediaPlayer::Stop() {
    if (!stream_) return;
    basePosition_ = Position();
    state_ = RunState::kStopped;
    stream_->StopSound();
}

// A running player goes on running from 0, sound included; a stopped or paused one only has its
// position reset.
void MediaPlayer::Rewind() {
    if (!stream_) return;
    stream_->Seek(0);
    basePosition_ = 0;
    startTime_ = timeGetTime();
    if (state_ == RunState::kRunning) stream_->PlaySound(0);
}

// While running, this is the base plus the time since Run, held at the length: base 2000 and 500
// ms elapsed gives 2500. Otherwise the saved base is the answer.
uint32_t MediaPlayer::Position() const {
    if (!stream_) return 0;
    const uint32_t length = stream_->Length();
    if (state_ != RunState::kRunning) return basePosition_;
    const uint32_t elapsed = timeGetTime() - startTime_;
    return length - basePosition_ <= elapsed ? length : basePosition_ + elapsed;
}

uint32_t MediaPlayer::Length() const { return stream_ ? stream_->Length() : 0; }

bool MediaPlayer::Completed() const { return state_ == RunState::kRunning && Position() >= Length(); }

bool MediaPlayer::HasFilter(std::string_view name) const { return stream_ && stream_->HasName(name); }

void MediaPlayer::SetVolume(int volume) { volume_ = std::clamp(volume, kMinVolume, 0); }

void MediaPlayer::SetBalance(int balance) { balance_ = std::clamp(balance, -kMaxBalance, kMaxBalance); }

void MediaPlayer::Poll() {
    if (!stream_ || state_ != RunState::kRunning) return;
    const uint32_t position = Position();
    if (position < Length()) stream_->ShowDue(position);
    else if (Length() > 0) stream_->ShowDue(Length() - 1);
    // Stopping first keeps Rewind from starting the sound, and lets Run take effect, so the sound
    // starts once for each round.
    if (!Completed()) return;
    // looping: stopped, rewound and run again
    Stop();
    Rewind();
    Run();
}

// There is at least one player even for a count of 0 or less, because Load uses slot 0 for music
// without checking.
MediaPlayerPool::MediaPlayerPool(int count) {
    for (int i = 0; i < std::max(count, 1); ++i) players_.push_back(std::make_unique<MediaPlayer>());
}

MediaPlayer* MediaPlayerPool::Player(int slot) {
    return slot >= 0 && slot < Count() ? players_[static_cast<size_t>(slot)].get() : nullptr;
}

// Returns the slot used, or -1. Music goes to slot 0 and the rest take turns from slot 1: with
// four players the slots are 1, 2, 3, then 1 again, replacing what was loaded there. The file is
// checked first, so a missing one neither stops a player nor uses up a turn.
int MediaPlayerPool::Load(const std::string& file, bool music) {
    if (file.empty() || file.size() > kMaxPathChars || !plat::FileExists(file)) return -1;
    int slot = 0;
    if (!music) {
        // with one player only, the music's slot is all there is
        if (Count() < 2) return -1;
        if (nextSlot_ < 1 || nextSlot_ >= Count()) nextSlot_ = 1;
        slot = nextSlot_++;
    }
    return players_[static_cast<size_t>(slot)]->Load(file) ? slot : -1;
}

// With butMusic the loop starts at 1 and leaves slot 0 alone, as in the two methods below. Players
// without a file ignore the call.
void MediaPlayerPool::RunAll(bool butMusic) {
    for (int i = butMusic ? 1 : 0; i < Count(); ++i) players_[static_cast<size_t>(i)]->Run();
}

void MediaPlayerPool::StopAll(bool butMusic) {
    for (int i = butMusic ? 1 : 0; i < Count(); ++i) players_[static_cast<size_t>(i)]->Stop();
}

void MediaPlayerPool::PauseAll(bool butMusic) {
    for (int i = butMusic ? 1 : 0; i < Count(); ++i) players_[static_cast<size_t>(i)]->Pause();
}

void MediaPlayerPool::SetVolume(int volume) {
    for (auto& p : players_) p->SetVolume(volume);
}

void MediaPlayerPool::SetBalance(int balance) {
    for (auto& p : players_) p->SetBalance(balance);
}

void MediaPlayerPool::Poll() {
    for (auto& p : players_) p->Poll();
}
