/*
 * Turns a plain text into SEED-enciphered hex for the clipboard, and back. Encoding cuts the text
 * into parts, enciphers each block by block and puts a bar between them; decoding splits at the
 * bars and joins the deciphered parts. The clipboard functions wrap these two and hold both
 * directions to one size limit. NextToken stands apart: it keeps its place in static variables
 * between calls, so its callers share one cut.
 */
#include "net/HandoffText.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "net/Seed.h"
#include "platform/Window.h"

namespace {

constexpr size_t kTokenTextMax = 40959;

// A pass shorter than the key is filled up with zero bytes, and a longer one is cut.
seed::RoundKeys KeysOf(std::string_view pass) {
    uint8_t key[seed::kKeyBytes] = {};
    std::memcpy(key, pass.data(), pass.size() < sizeof key ? pass.size() : sizeof key);
    return seed::SeedMakeRoundKeys(key);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int TrimRight(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return static_cast<int>(text.size());
}

// Stops at the first character that is no hex digit: "1f" gives 1 * 16 + 15 = 31. Beyond eight
// digits the earliest are shifted out, and "ffffffff" comes back as -1.
int32_t ParseHex(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0) break;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(value);
}

void SeedEncryptHex(std::string_view plain, std::string_view pass, std::string& out) {
    out.clear();
    const seed::RoundKeys keys = KeysOf(pass);
    char two[3];
    for (size_t at = 0; at < plain.size(); at += seed::kBlockBytes) {
        uint8_t block[seed::kBlockBytes] = {};
        const size_t n = plain.size() - at < sizeof block ? plain.size() - at : sizeof block;
        std::memcpy(block, plain.data() + at, n);
        seed::SeedEncipherBlock(block, keys);
        for (uint8_t b : block) {
            // The width of two keeps a leading zero (10 becomes "0a"), as SeedDecryptHex takes two
            // digits for each byte.
            std::snprintf(two, sizeof two, "%02x", b);
            out += two;
        }
    }
}

int SeedDecryptHex(std::string_view hex, std::string_view pass, std::string& out) {
    // Tested before out is cleared, so a refused text leaves out as it was.
    if (hex.size() % (2 * seed::kBlockBytes) != 0) return -1;
    out.clear();
    const seed::RoundKeys keys = KeysOf(pass);
    for (size_t at = 0; at < hex.size(); at += 2 * seed::kBlockBytes) {
        uint8_t block[seed::kBlockBytes];
        for (int i = 0; i < seed::kBlockBytes; ++i)
            block[i] = static_cast<uint8_t>(ParseHex(hex.substr(at + 2 * i, 2)));
        seed::SeedDecipherBlock(block, keys);
        size_t n = 0;
        while (n < sizeof block && block[n] != 0) ++n;
        out.append(reinterpret_cast<const char*>(block), n);
    }
    TrimRight(out);
    return 0;
}

bool EncodeHandoffText(std::string_view plain, std::string_view pass, std::string& out) {
    out.clear();
    std::string part;
    for (size_t at = 0; at < plain.size(); at += kHandoffPartChars) {
        SeedEncryptHex(plain.substr(at, kHandoffPartChars), pass, part);
        if (at > 0) out += '|';
        out += part;
    }
    return true;
}

bool WriteClipboardHandoff(std::string_view plain, std::string_view pass) {
    std::string text;
    // 2,032 characters make 4,000 + 1 + 64 = 4,065 bytes, which fit with the terminator; one more
    // character starts another block and gives 4,097, which is refused.
    if (plain.empty() || !EncodeHandoffText(plain, pass, text) || text.size() + 1 > kHandoffTextBytes) return false;
    return plat::SetClipboardText(text);
}

bool ReadClipboardHandoff(std::string& out, std::string_view pass, bool clear) {
    const std::string text = plat::GetClipboardText();
    // The size is tested after deciphering, so out may have changed although false is returned.
    if (text.empty() || !DecodeHandoffText(text, pass, out) || out.size() + 1 > kHandoffTextBytes) return false;
    if (clear) plat::SetClipboardText("");
    return true;
}

bool DecodeHandoffText(std::string_view text, std::string_view pass, std::string& out) {
    if (text.empty()) return false;
    std::string result, part;
    size_t at = 0;
    while (true) {
        const size_t bar = text.find('|', at);
        const std::string_view hex = text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
        if (SeedDecryptHex(hex, pass, part) != 0) return false;
        result += part;
        if (bar == std::string_view::npos) break;
        at = bar + 1;
    }
    // The parts gather in a local text, so out keeps its old value when a later part fails.
    out = std::move(result);
    return true;
}

bool NextToken(const char* text, char delimiter, std::string& piece) {
    // the text being cut and the place reached, as strtok keeps them
    static std::string cut;
    static size_t at = std::string::npos;
    if (text) {
        // A copy is cut, so the caller's text may change or go between calls.
        cut.assign(text, strnlen(text, kTokenTextMax));
        at = 0;
    }
    // the end; a text that ends in a delimiter has no piece after it
    if (at == std::string::npos || at >= cut.size()) {
        at = std::string::npos;
        return false;
    }
    const size_t end = cut.find(delimiter, at);
    piece = cut.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? cut.size() : end + 1;
    return true;
}
