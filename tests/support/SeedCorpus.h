// Seed files of the fuzz targets, written into the source tree's
// fuzz/corpus/<target>/ (TB_SOURCE_DIR) by the disabled corpus-writer tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes);
inline void WriteSeed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteSeed(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
