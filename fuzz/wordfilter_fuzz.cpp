// The word file from arbitrary bytes: the first half becomes the word list,
// the second half the tested text.
#include <cstdint>
#include <string_view>

#include "ui/WordFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    size_t half = size / 2;
    WordFilter filter;
    filter.ReadLines(std::string_view(text, half));
    filter.AddWord(std::string_view(text, half));
    filter.IsAllowed(text + half, static_cast<int>(size - half));
    filter.IsAllowed(text, static_cast<int>(size));
    return 0;
}
