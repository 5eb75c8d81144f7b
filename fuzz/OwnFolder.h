// The file readers' targets read from a game folder of their own under the
// temporary folder. The folder is entered only while one input runs: the
// fuzzer reads and writes its corpus relative to the folder it started in.
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace fuzzsupport {

class InOwnFolder {
public:
    // Makes <tmp>/<name>-<this process's mark>/<dataDir> and enters it; Entered()
    // says whether that worked.
    InOwnFolder(const char* name, const char* dataDir) {
        std::error_code ec;
        previous_ = std::filesystem::current_path(ec);
        if (ec) return;
        const std::filesystem::path& folder = ProcessFolder(name);
        if (folder.empty()) return;
        std::filesystem::create_directories(folder / dataDir, ec);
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
    // A folder only this process uses, made on first use and removed at exit:
    // a run of a target and a replay of its corpus side by side (two
    // worktrees, a fuzz run next to the tests) must not write each other's files.
    class Reserved {
    public:
        explicit Reserved(const char* name) {
            std::error_code ec;
            const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
            if (ec) return;
            std::random_device random;
            for (int tries = 0; tries < 16; ++tries) {
                std::filesystem::path p = tmp / (std::string(name) + "-" + std::to_string(random()));
                if (std::filesystem::create_directory(p, ec) && !ec) {
                    path_ = std::move(p);
                    return;
                }
            }
        }
        ~Reserved() {
            std::error_code ec;
            if (!path_.empty()) std::filesystem::remove_all(path_, ec);
        }
        Reserved(const Reserved&) = delete;
        Reserved& operator=(const Reserved&) = delete;
        const std::filesystem::path& Path() const { return path_; }

    private:
        std::filesystem::path path_;
    };
    // every target names one folder
    static const std::filesystem::path& ProcessFolder(const char* name) {
        static const Reserved reserved(name);
        return reserved.Path();
    }

    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace fuzzsupport
