// A screen drawn into a picture file to look at. The scene tests that draw a
// screen for a person to see (disabled, run on purpose as their comments say)
// keep one on the stack while they draw:
//   ScreenPicture picture;
//   DrawBank();
//   picture.Write(ScreenPicture::ShotPath());
#pragma once
#include <filesystem>
#include <string>

class ScreenPicture {
public:
    // Moves into the sample game folder (TB_GAME_DIR) and opens an 800 x 600
    // page in memory with the interface fonts and sheets.
    ScreenPicture();
    ~ScreenPicture();  // releases them and moves back
    ScreenPicture(const ScreenPicture&) = delete;
    ScreenPicture& operator=(const ScreenPicture&) = delete;

    // The page as a binary PPM; false when the file cannot be written.
    bool Write(const std::string& path) const;
    // TB_SHOT, where a scene writes (a file, or the prefix of several); empty when unset.
    static std::string ShotPath();

private:
    std::filesystem::path back_;
};
