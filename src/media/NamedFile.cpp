/*
 * Deciphers a file's name header and compares the name in it with an expected one, ignoring the
 * case of a to z.
 */
#include "media/NamedFile.h"

#include <cstring>

#include "core/UpperCaseAscii.h"
#include "media/Tea.h"

namespace {
std::string UpperAscii(std::string s) {
    UpperCaseAscii(s);
    return s;
}
}  // namespace

std::string ReadNameHeader(const uint8_t* header64) {
    uint8_t plain[kNameHeaderSize];
    TeaDecrypt32(header64, plain, static_cast<int>(kNameHeaderSize), NameHeaderKey());
    const void* zero = std::memchr(plain, 0, sizeof plain);
    // With no zero among the 64 bytes, the whole block is taken as the name.
    size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - plain) : sizeof plain;
    return std::string(reinterpret_cast<const char*>(plain), n);
}

bool CheckNameHeader(const uint8_t* header64, const char* expectedName) {
    if (!header64 || !expectedName) return false;
    return UpperAscii(ReadNameHeader(header64)) == UpperAscii(expectedName);
}
