/*
 * Turns PCM samples into complete sound files in memory, one by wrapping them in RIFF and one by
 * encoding them. The RIFF path works out its sizes first and appends the fields in order. The
 * Vorbis path feeds samples to libvorbis, passes the resulting packets to an Ogg stream and
 * appends each page that the stream gives up.
 */
#include "writers/SoundWriters.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> BuildWaveImage(const plat::PcmFormat& format, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> out;
    const uint32_t padded = static_cast<uint32_t>(pcm.size() + (pcm.size() & 1));
    PutTag(out, "RIFF");
    // Counts what comes after this field, pad byte included, while the data chunk's own size
    // leaves the pad out: 5 bytes of pcm give 4 + 8 + 16 + 8 + 6 = 42 here and 5 there.
    Put32(out, 4 + 8 + 16 + 8 + padded);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, format.channels);
    Put32(out, format.rate);
    Put32(out, format.rate * format.BytesPerFrame());
    Put16(out, format.BytesPerFrame());
    Put16(out, format.bits);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) out.push_back(0);
    return out;
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality) {
    std::vector<uint8_t> out;
    if (channels < 1 || rate < 1) return out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A rate, channel count or quality the encoder cannot serve ends here with an empty result.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x54425257);

    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Flushing forces out the page holding the headers, because the audio packets of a Vorbis
    // stream must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

    // The division drops an incomplete last frame: 7 stereo samples make 3 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            // Zero frames tell libvorbis that the input has ended, so it releases its last blocks
            // and marks the final packet. Empty input comes here on the first pass.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // Splits the interleaved samples into one float array per channel, scaled to -1..1: in
            // stereo, frame 2 of channel 1 is samples[5], and -32768 becomes -1.0.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // After the end of input the loop must stop even if no page carried the end mark, so what
        // is left is flushed first.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);
            eos = true;
        }
    }
    // Cleared in reverse of the setup: the block and the analysis state refer to vi, which
    // therefore goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
