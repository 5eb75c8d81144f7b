/*
 * Enciphers a zero-padded name, cut short to keep a terminator, into a fixed-size block; a null
 * name counts as empty.
 */
#include "writers/NameHeaderWriter.h"

#include <cstring>

#include "media/NamedFile.h"
#include "media/Tea.h"

void WriteNameHeader(uint8_t out[64], const char* name) {
    uint8_t plain[kNameHeaderSize] = {};
    if (name) std::memcpy(plain, name, strnlen(name, kNameHeaderSize - 1));
    TeaEncrypt32(plain, out, static_cast<int>(kNameHeaderSize), NameHeaderKey());
}
