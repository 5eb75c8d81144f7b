// The word file from arbitrary bytes: the first half becomes the word list,
// the second half the tested text.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ui/WordFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    size_t half = size / 2;
    WordFilter filter;
    filter.ReadLines(std::string_view(text, half));
    filter.AddWord(std::string_view(text, half));
    filter.IsAllowed(text + half, static_cast<int>(size - half));
    filter.IsAllowed(text, static_cast<int>(size));
    // masked in a buffer as large as the text and zero-ended
    std::vector<char> buffer(size - half + 1, '\0');
    if (size > half) std::memcpy(buffer.data(), text + half, size - half);
    filter.MaskWords(buffer.data(), buffer.size());
    if (!std::memchr(buffer.data(), 0, buffer.size())) __builtin_trap();
    return 0;
}
