// The file readers' targets read from a game folder of their own under the
// temporary folder, made once and entered for the process.
#pragma once
#include <filesystem>

namespace fuzzsupport {

// Makes <tmp>/<name>/<dataDir> and enters <tmp>/<name>; false when it cannot.
inline bool EnterOwnFolder(const char* name, const char* dataDir) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec) / name;
    std::filesystem::create_directories(folder / dataDir, ec);
    if (ec) return false;
    std::filesystem::current_path(folder, ec);
    return !ec;
}

}  // namespace fuzzsupport
