// A fresh folder made the working directory for the life of a test, so a test
// can play the game folder.
#pragma once
#include <string>

class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    const std::string& path() const { return path_; }
    // Writes a file (folders made as needed) relative to the folder.
    void Write(const std::string& relPath, const std::string& bytes) const;

private:
    std::string path_;
    std::string oldCwd_;
};

// Makes a folder (by default the sample game folder the build wrote,
// TB_GAME_DIR) the working directory for the life of the object.
class InGameFolder {
public:
    explicit InGameFolder(const char* path = nullptr);
    ~InGameFolder();
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;
    bool ok() const { return ok_; }

private:
    std::string oldCwd_;
    bool ok_ = false;
};
