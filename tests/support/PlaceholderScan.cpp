/*
 * Gives a run of the game its own screenshot folder and afterwards judges the pictures that landed
 * there. Both sides meet in environment variables, so the game has to start while the ShotFolder
 * lives. ExpectNoPlaceholder goes through the expected screens by number, decodes each picture,
 * reads the label list beside it and scans the pixels for the placeholder colour.
 */
#include "support/PlaceholderScan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Files.h"

std::optional<std::pair<int, int>> FindPlaceholder(const plat::JpegPicture& shot) {
    // For a block whose top left is (8, 16), row 19 brings columns 8 to 11 to a run of 4; across
    // reaches 4 at x = 11, which gives 11 - 4 + 1 = 8 and 19 - 4 + 1 = 16.
    constexpr int kBlock = 4;
    auto placeholder = [&shot](int x, int y) {
        // Pixels are stored blue, green, red, so p[2] is the red that must be high.
        const uint8_t* p = shot.bgr.data() + (static_cast<size_t>(y) * shot.width + x) * 3;
        return p[2] > 200 && p[1] < 70 && p[0] > 150 && p[0] < 250;
    };
    // run[x]: how many pixels of the column end at the row below x as placeholder
    std::vector<int> run(static_cast<size_t>(shot.width), 0);
    for (int y = 0; y < shot.height; ++y) {
        int across = 0;
        for (int x = 0; x < shot.width; ++x) {
            run[static_cast<size_t>(x)] = placeholder(x, y) ? run[static_cast<size_t>(x)] + 1 : 0;
            across = run[static_cast<size_t>(x)] >= kBlock ? across + 1 : 0;
            if (across >= kBlock) return std::make_pair(x - kBlock + 1, y - kBlock + 1);
        }
    }
    return std::nullopt;
}

ShotFolder::ShotFolder() {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* d = std::getenv("XDG_DESKTOP_DIR")) old_ = d;
    setenv("XDG_DESKTOP_DIR", dir_.path().c_str(), 1);
    // the game writes beside each shot the labels that ran past their place
    setenv("TB_LABEL_LOG", "1", 1);
}

// The body runs before dir_ is destroyed, so the pictures still exist to be copied.
ShotFolder::~ShotFolder() {
    // TB_KEEP_SHOTS=folder keeps every picture of the run for a look
    if (const char* keep = std::getenv("TB_KEEP_SHOTS")) {
        // With an error code, a folder that cannot be opened or a file that cannot be copied does
        // not throw out of the destructor. The process id keeps runs that share the folder apart.
        std::error_code ignored;
        for (const auto& f : std::filesystem::directory_iterator(dir_.path(), ignored))
            std::filesystem::copy_file(f.path(), std::string(keep) + "/" + std::to_string(getpid()) + "-" +
                                                     f.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }
    if (old_) setenv("XDG_DESKTOP_DIR", old_->c_str(), 1);
    else unsetenv("XDG_DESKTOP_DIR");
    unsetenv("TB_LABEL_LOG");
}

std::vector<std::string> ShotFolder::Overflows(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/Tumblebrawl%02d.labels", n);
    std::vector<uint8_t> file;
    std::vector<std::string> lines;
    // A missing list comes back as an entry, so it fails the test instead of passing for a shot
    // without overflows.
    if (!plat::ReadWholeFile(dir_.path() + name, file)) return {"no label list beside the shot"};
    std::string line;
    for (uint8_t c : file) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

plat::JpegPicture ShotFolder::Shot(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/Tumblebrawl%02d.jpg", n);
    std::vector<uint8_t> file;
    plat::JpegPicture picture;
    // On a failed read the picture stays as constructed, which ExpectNoPlaceholder notices by its
    // width.
    if (plat::ReadWholeFile(dir_.path() + name, file)) plat::DecodeJpeg(file.data(), file.size(), picture);
    return picture;
}

void ShotFolder::ExpectNoPlaceholder(const std::vector<std::string>& screens) const {
    for (size_t n = 0; n < screens.size(); ++n) {
        SCOPED_TRACE(screens[n]);
        const plat::JpegPicture picture = Shot(static_cast<int>(n));
        if (picture.width != 800) {
            // ADD_FAILURE does not end the test, so the later screens are still checked.
            ADD_FAILURE() << "no shot";
            continue;
        }
        const std::vector<std::string> overflows = Overflows(static_cast<int>(n));
        for (const std::string& o : overflows) ADD_FAILURE() << "a label " << o;
        const auto at = FindPlaceholder(picture);
        if (at) ADD_FAILURE() << "a placeholder tile at " << at->first << ", " << at->second;
        if (at || !overflows.empty()) {
            // TB_FAILED_SHOTS=folder keeps the picture for a look
            if (const char* keep = std::getenv("TB_FAILED_SHOTS")) {
                char name[32];
                std::snprintf(name, sizeof name, "/Tumblebrawl%02d.jpg", static_cast<int>(n));
                std::filesystem::copy_file(dir_.path() + name,
                                           std::string(keep) + "/" + std::to_string(getpid()) + "-" + (name + 1),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
}
