// The options file: whatever its length and bytes, decoding takes whole fields
// only, and the image written back reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeOptions(data, size);
    for (const std::string& macro : g_ChatMacros)
        if (macro.size() >= static_cast<size_t>(kChatMacroBytes)) __builtin_trap();
    uint8_t first[kOptionsFileSize];
    EncodeOptions(first);
    DecodeOptions(first, sizeof first);
    uint8_t second[kOptionsFileSize];
    EncodeOptions(second);
    if (std::memcmp(first, second, sizeof first) != 0) __builtin_trap();
    return 0;
}
