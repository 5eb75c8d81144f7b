/*
 * Encodes flat colour pictures and, on request, a square wave into an MPEG program stream through
 * FFmpeg, and builds the same wave as a WAV in memory. Writer owns the contexts for one file, so
 * an early return releases them. The order is fixed: streams and encoders are set up, the header
 * is written, frames go through Drain, each encoder is flushed, and the trailer ends the file.
 * Both sound paths take their samples from Square.
 */
#include "MpegTestFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kSoundRate = 44100;

// Fifty samples low, then fifty high: samples 0 to 49 give -8000 and 50 to 99 give 8000, a 441 Hz
// tone at kSoundRate.
int16_t Square(int64_t sample) { return (sample / 50) % 2 ? 8000 : -8000; }

struct Writer {
    AVFormatContext* out = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* soundEncoder = nullptr;
    AVStream* soundStream = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Writer() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        avcodec_free_context(&soundEncoder);
        // The output handle is closed while its context still exists, since freeing the context
        // does not close it.
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
    }
    bool Drain(AVFrame* f) { return Drain(encoder, stream, f); }
    // Sends one frame, or null to flush, and writes out the packets ready so far. EAGAIN means the
    // encoder wants more input and EOF that it is flushed; both are normal ends.
    bool Drain(AVCodecContext* e, AVStream* s, AVFrame* f) {
        if (avcodec_send_frame(e, f) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(e, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // The muxer may pick its own stream time base when the header is written: timestamp 1
            // at 1/25 s becomes 3600 at 1/90000 s.
            av_packet_rescale_ts(packet, e->time_base, s->time_base);
            packet->stream_index = s->index;
            if (av_interleaved_write_frame(out, packet) < 0) return false;
        }
    }
};

}  // namespace

bool WriteMpegTestFile(const std::string& path, int width, int height, const std::vector<FrameColour>& frames,
                       bool withSound) {
    av_log_set_level(AV_LOG_ERROR);  // the muxer's advice on disc formats is noise here
    Writer w;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (!codec || !w.packet || !w.frame || avformat_alloc_output_context2(&w.out, nullptr, "mpeg", path.c_str()) < 0)
        return false;
    w.stream = avformat_new_stream(w.out, nullptr);
    w.encoder = avcodec_alloc_context3(codec);
    if (!w.stream || !w.encoder) return false;
    w.encoder->width = width;
    w.encoder->height = height;
    w.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    w.encoder->time_base = AVRational{1, 25};
    w.encoder->framerate = AVRational{25, 1};
    w.encoder->gop_size = 5;
    w.encoder->max_b_frames = 0;
    w.encoder->bit_rate = 400000;
    if (avcodec_open2(w.encoder, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(w.stream->codecpar, w.encoder) < 0)
        return false;
    w.stream->time_base = w.encoder->time_base;
    const AVCodec* soundCodec = withSound ? avcodec_find_encoder(AV_CODEC_ID_MP2) : nullptr;
    if (withSound) {
        w.soundStream = avformat_new_stream(w.out, nullptr);
        w.soundEncoder = soundCodec ? avcodec_alloc_context3(soundCodec) : nullptr;
        if (!w.soundStream || !w.soundEncoder) return false;
        w.soundEncoder->sample_fmt = AV_SAMPLE_FMT_S16;
        w.soundEncoder->sample_rate = kSoundRate;
        w.soundEncoder->bit_rate = 128000;
        w.soundEncoder->time_base = AVRational{1, kSoundRate};
        av_channel_layout_default(&w.soundEncoder->ch_layout, 2);
        if (avcodec_open2(w.soundEncoder, soundCodec, nullptr) < 0 ||
            avcodec_parameters_from_context(w.soundStream->codecpar, w.soundEncoder) < 0)
            return false;
        w.soundStream->time_base = w.soundEncoder->time_base;
    }
    // Comes after both streams are added, because the header describes them.
    if (avio_open(&w.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(w.out, nullptr) < 0)
        return false;
    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = width;
    w.frame->height = height;
    if (av_frame_get_buffer(w.frame, 0) < 0) return false;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The encoder may still hold a reference to the last picture's buffer; writing straight
        // into it could change a picture not yet encoded.
        if (av_frame_make_writable(w.frame) < 0) return false;
        const FrameColour c = frames[i];
        // BT.601 studio range, as the decoder reads it back
        const int y = 16 + (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256;
        // Pure red comes out as y 82, u 91, v 240. The division truncates toward zero, so -9562 /
        // 256 is -37.
        const int u = 128 + (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256;
        const int v = 128 + (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) w.frame->data[0][row * w.frame->linesize[0] + col] = uint8_t(y);
        for (int row = 0; row < height / 2; ++row)
            for (int col = 0; col < width / 2; ++col) {
                w.frame->data[1][row * w.frame->linesize[1] + col] = uint8_t(u);
                w.frame->data[2][row * w.frame->linesize[2] + col] = uint8_t(v);
            }
        w.frame->pts = static_cast<int64_t>(i);
        if (!w.Drain(w.frame)) return false;
    }
    if (!w.Drain(nullptr)) return false;
    if (withSound) {
        // as long as the pictures, in the encoder's whole frames
        const int64_t samples = int64_t(frames.size()) * kSoundRate / 25;
        const int perFrame = w.soundEncoder->frame_size;
        AVFrame* sound = av_frame_alloc();
        sound->format = AV_SAMPLE_FMT_S16;
        sound->nb_samples = perFrame;
        sound->sample_rate = kSoundRate;
        av_channel_layout_default(&sound->ch_layout, 2);
        // Writer does not own this frame, so a failure clears ok and falls through to the free
        // below instead of returning.
        bool ok = av_frame_get_buffer(sound, 0) == 0;
        // Ten pictures need 17,640 samples; at 1,152 a frame the loop runs 16 times, and the last
        // frame is filled whole.
        for (int64_t at = 0; ok && at < samples; at += perFrame) {
            ok = av_frame_make_writable(sound) == 0;
            int16_t* pcm = reinterpret_cast<int16_t*>(sound->data[0]);
            for (int i = 0; ok && i < perFrame; ++i) pcm[2 * i] = pcm[2 * i + 1] = Square(at + i);
            sound->pts = at;
            ok = ok && w.Drain(w.soundEncoder, w.soundStream, sound);
        }
        av_frame_free(&sound);
        if (!ok || !w.Drain(w.soundEncoder, w.soundStream, nullptr)) return false;
    }
    return av_write_trailer(w.out) == 0;
}

std::string SquareWaveWav(int ms) {
    // Widened first: the product passes the int range from 48,696 ms on. 250 ms gives 11,025
    // frames of 4 bytes.
    const uint32_t frames = uint32_t(int64_t(ms) * kSoundRate / 1000);
    const uint32_t bytes = frames * 4;
    std::string wav;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += char(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        wav += char(v);
        wav += char(v >> 8);
    };
    wav += "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(kSoundRate);
    u32(kSoundRate * 4);
    u16(4);
    u16(16);
    wav += "data";
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        u16(uint16_t(Square(i)));
        u16(uint16_t(Square(i)));
    }
    return wav;
}
