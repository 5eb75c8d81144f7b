// The MD5 digest (RFC 1321) and its 32-digit lower-case hex text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

struct Md5Context {
    uint32_t count[2] = {};  // bytes taken, low word first
    uint32_t state[4] = {};
    uint8_t buffer[64] = {};
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const void* data, size_t length);
void Md5Final(Md5Context& context, uint8_t digest[16]);

std::string Md5HexOfBuffer(const void* data, size_t length);
// The digest of the whole file into `hex`; false, and `hex` untouched, when it cannot be read.
bool Md5HexOfFile(std::string_view gamePath, std::string& hex);

}  // namespace plat
