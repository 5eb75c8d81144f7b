#include "platform/Jpeg.h"

#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <utility>

// jpeglib.h needs FILE and size_t declared before it
#include <jerror.h>
#include <jpeglib.h>

namespace plat {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the call that started the work.
struct JumpingError {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    // the decoder went on past missing or broken image data
    bool dataLost = false;
};

void JumpBack(j_common_ptr info) {
    auto* err = reinterpret_cast<JumpingError*>(info->err);
    std::longjmp(err->back, 1);
}

void Quiet(j_common_ptr) {}

// libjpeg only warns where image data ends early or is broken, and fills what
// it could not decode with grey: such a picture is no whole one. Other
// warnings (stray bytes between markers, an unknown JFIF revision) leave the
// picture whole.
void NoteWarning(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* err = reinterpret_cast<JumpingError*>(info->err);
    switch (err->mgr.msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        err->dataLost = true;
        break;
    default:
        break;
    }
}

bool IsFolder(const std::string& path) {
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The libjpeg work of the encoder; nothing with a destructor lives across the
// jump, so a longjmp out of libjpeg leaves nothing behind but the compressor,
// which the caller destroys.
bool RunEncoder(jpeg_compress_struct& c, JumpingError& err, const JpegPicture& picture, int quality,
                unsigned char** buffer, unsigned long* size) {
    if (setjmp(err.back)) return false;
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, buffer, size);
    c.image_width = static_cast<JDIMENSION>(picture.width);
    c.image_height = static_cast<JDIMENSION>(picture.height);
    c.input_components = 3;
    c.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, JCS_YCbCr);
    jpeg_set_quality(&c, quality, TRUE);
    // one colour sample for every two by two pixels
    c.comp_info[0].h_samp_factor = 2;
    c.comp_info[0].v_samp_factor = 2;
    c.comp_info[1].h_samp_factor = c.comp_info[1].v_samp_factor = 1;
    c.comp_info[2].h_samp_factor = c.comp_info[2].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.bgr.data() + c.next_scanline * rowBytes);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

// As the encoder; the CMYK row buffer comes from the caller for the same reason.
bool RunDecoder(jpeg_decompress_struct& d, JumpingError& err, const uint8_t* data, size_t size, JpegPicture& out,
                std::vector<uint8_t>& cmyk) {
    if (setjmp(err.back)) return false;
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) return false;
    const int channels = d.num_components;
    if (channels != 1 && channels != 3 && channels != 4) return false;
    if (static_cast<int64_t>(d.image_width) * d.image_height > kMaxJpegPixels) return false;
    // grey and colour come out as blue, green, red; CMYK as it is stored
    d.out_color_space = channels == 4 ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    const int width = static_cast<int>(d.output_width), height = static_cast<int>(d.output_height);
    out.bgr.assign(static_cast<size_t>(width) * height * 3, 0);
    out.width = width;
    out.height = height;
    cmyk.assign(channels == 4 ? static_cast<size_t>(width) * 4 : 0, 0);
    while (d.output_scanline < d.output_height) {
        const JDIMENSION y = d.output_scanline;
        uint8_t* bgr = out.bgr.data() + static_cast<size_t>(y) * width * 3;
        JSAMPROW target = channels == 4 ? cmyk.data() : bgr;
        jpeg_read_scanlines(&d, &target, 1);
        if (channels != 4) continue;
        // the Adobe files that carry CMYK store it inverted: each ink value is
        // the light left, so a colour is the ink times the black
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = cmyk.data() + static_cast<size_t>(x) * 4;
            bgr[x * 3 + 0] = static_cast<uint8_t>(p[2] * p[3] / 255);
            bgr[x * 3 + 1] = static_cast<uint8_t>(p[1] * p[3] / 255);
            bgr[x * 3 + 2] = static_cast<uint8_t>(p[0] * p[3] / 255);
        }
    }
    jpeg_finish_decompress(&d);
    return !err.dataLost;
}

}  // namespace

bool EncodeJpeg(const JpegPicture& picture, int quality, std::vector<uint8_t>& out) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.bgr.size() < static_cast<size_t>(picture.width) * picture.height * 3)
        return false;
    jpeg_compress_struct c{};
    JumpingError err{};
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = &JumpBack;
    err.mgr.output_message = &Quiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = RunEncoder(c, err, picture, quality < 1 ? 1 : quality > 100 ? 100 : quality, &buffer, &size);
    jpeg_destroy_compress(&c);
    if (ok) out.assign(buffer, buffer + size);
    std::free(buffer);
    return ok;
}

bool DecodeJpeg(const uint8_t* data, size_t size, JpegPicture& out) {
    if (!data || size == 0) return false;
    jpeg_decompress_struct d{};
    JumpingError err{};
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = &JumpBack;
    err.mgr.output_message = &Quiet;
    err.mgr.emit_message = &NoteWarning;
    JpegPicture picture;
    std::vector<uint8_t> cmyk;
    const bool ok = RunDecoder(d, err, data, size, picture, cmyk);
    jpeg_destroy_decompress(&d);
    if (ok) out = std::move(picture);
    return ok;
}

std::string DesktopFolder() {
    if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return ".";
    const std::string desktop = std::string(home) + "/Desktop";
    return IsFolder(desktop) ? desktop : home;
}

}  // namespace plat
