/*
 * Converts between CP949, UTF-8 and UTF-16 by passing bytes through one iconv loop, Convert, which
 * opens and closes its own converter on each call. UTF-16 travels as little-endian bytes that are
 * packed and unpacked by hand, so the result does not depend on the machine's byte order.
 * CopyTextBounded converts nothing and only cuts CP949 text to fit a buffer.
 */
#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// Runs one iconv conversion, skipping bytes it cannot convert.
std::string Convert(const char* to, const char* from, const char* data, size_t len) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    std::vector<char> buf(len * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = len;
    while (inLeft > 0) {
        char* o = buf.data();
        size_t oLeft = buf.size();
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        // Appended before the error check, because iconv may have converted good text ahead of the
        // byte it stopped at.
        out.append(buf.data(), buf.size() - oLeft);
        if (r == static_cast<size_t>(-1)) {
            // The buffer was full, not the input bad: iconv has already moved in and inLeft on, so
            // the next round continues from there with an empty buffer.
            if (errno == E2BIG) continue;
            // invalid or truncated input: drop one byte and go on
            ++in;
            --inLeft;
            // Returns the converter to its initial state, so that the bad sequence does not affect
            // what follows.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp949ToUtf8(std::string_view s) { return Convert("UTF-8", "CP949", s.data(), s.size()); }
std::string Utf8ToCp949(std::string_view s) { return Convert("CP949", "UTF-8", s.data(), s.size()); }

std::u16string Cp949ToUtf16(std::string_view s) {
    std::string b = Convert("UTF-16LE", "CP949", s.data(), s.size());
    std::u16string out(b.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(b[2 * i]) | (static_cast<unsigned char>(b[2 * i + 1]) << 8));
    return out;
}

static std::string U16Bytes(std::u16string_view s) {
    std::string b(s.size() * 2, '\0');
    for (size_t i = 0; i < s.size(); ++i) {
        b[2 * i] = static_cast<char>(s[i] & 0xFF);
        b[2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
    return b;
}

std::string Utf16ToCp949(std::u16string_view s) {
    std::string b = U16Bytes(s);
    return Convert("CP949", "UTF-16LE", b.data(), b.size());
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string b = U16Bytes(s);
    return Convert("UTF-8", "UTF-16LE", b.data(), b.size());
}

size_t CopyTextBounded(char* dst, size_t cap, std::string_view src) {
    if (cap == 0) return 0;
    size_t n = 0;
    while (n < src.size()) {
        size_t step = (IsLeadByte(static_cast<unsigned char>(src[n])) && n + 1 < src.size()) ? 2 : 1;
        // One byte is kept for the zero. With cap 4 and a one-byte character followed by two
        // double-byte ones, n goes 1, 3 and stops, since 5 > 3.
        if (n + step > cap - 1) break;
        n += step;
    }
    if (n) std::memcpy(dst, src.data(), n);  // an empty view may hold no pointer
    dst[n] = 0;
    return n;
}

}  // namespace plat
