/*
 * Switches the process's working directory for an object's lifetime, so such objects must end in
 * reverse order of their making.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

TempGameDir::TempGameDir() {
    char tmpl[] = "/tmp/tbtestXXXXXX";
    // mkdtemp replaces the X's in place, hence the writable array.
    char* d = mkdtemp(tmpl);
    if (!d) std::abort();
    path_ = d;
    char buf[4096];
    if (getcwd(buf, sizeof buf)) oldCwd_ = buf;
    if (chdir(path_.c_str()) != 0) std::abort();
}

TempGameDir::~TempGameDir() {
    // The old folder is entered again before the temporary one is removed.
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) std::perror("chdir");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempGameDir::Write(const std::string& relPath, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

InGameFolder::InGameFolder(const char* path) {
    char buf[4096];
    oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
    if (!path) path = std::getenv("TB_GAME_DIR");
    // With neither an argument nor TB_GAME_DIR, the directory stays unchanged and ok() is false.
    ok_ = path && chdir(path) == 0;
}

InGameFolder::~InGameFolder() {
    if (chdir(oldCwd_.c_str()) != 0) std::perror("chdir");
}
