// Shared by the fuzz targets of the named data files (sheets, animations,
// collision sets): quiet message boxes, a drawing page in memory, and the
// input with its header rewritten so the body parser is always reached.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TargetBasics.h"
#include "media/Display.h"
#include "media/NamedFile.h"
#include "writers/NameHeaderWriter.h"

namespace fuzzsupport {

inline void SetUpOnce() {
    static const bool done = [] {
        AnswerBoxesUnseen();
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        return true;
    }();
    (void)done;
}

// The input as it stands, and the same bytes carrying the right name.
inline std::vector<uint8_t> Raw(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }
inline std::vector<uint8_t> WithHeader(const uint8_t* data, size_t size, const char* name) {
    std::vector<uint8_t> out(data, data + size);
    if (out.size() < kNameHeaderSize) out.resize(kNameHeaderSize);
    WriteNameHeader(out.data(), name);
    return out;
}

inline int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    if (b.size() < at + 4) return 0;
    return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                uint32_t(b[at + 3]) << 24);
}

}  // namespace fuzzsupport
