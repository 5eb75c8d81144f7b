// The file readers' targets read from a game folder of their own under the
// temporary folder. The folder is entered only while one input runs: the
// fuzzer reads and writes its corpus relative to the folder it started in.
#pragma once
#include <filesystem>

namespace fuzzsupport {

class InOwnFolder {
public:
    // Makes <tmp>/<name>/<dataDir> and enters <tmp>/<name>; Entered() says
    // whether that worked.
    InOwnFolder(const char* name, const char* dataDir) {
        std::error_code ec;
        previous_ = std::filesystem::current_path(ec);
        if (ec) return;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(ec) / name;
        if (!ec) std::filesystem::create_directories(folder / dataDir, ec);
        if (!ec) std::filesystem::current_path(folder, ec);
        entered_ = !ec;
    }
    ~InOwnFolder() {
        std::error_code ec;
        if (entered_) std::filesystem::current_path(previous_, ec);
    }
    InOwnFolder(const InOwnFolder&) = delete;
    InOwnFolder& operator=(const InOwnFolder&) = delete;

    bool Entered() const { return entered_; }

private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace fuzzsupport
