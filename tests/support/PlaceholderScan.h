// The sample maker fills a frame it does not know with its placeholder colour
// (255, 0, 208), under its number. The end-to-end runs photograph their
// screens with F12 and scan the shots for that colour; beside each shot the
// game lists the labels of that frame that ran past the screen or their panel.
#pragma once
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "platform/Jpeg.h"
#include "support/TempDir.h"

// Script lines that take a shot (F12) and wait out the game's gap between two shots.
inline constexpr const char* kShotLines = "key 123\nwait 2100\n";

// Where a 4 x 4 block of the shot holds only the placeholder colour, give or
// take what the JPEG changes (its colour is kept for every two by two
// pixels, so the smallest tile of 8 x 8 keeps such a block): its top left.
std::optional<std::pair<int, int>> FindPlaceholder(const plat::JpegPicture& shot);

// Screenshots land in XDG_DESKTOP_DIR, which the game inherits: this points it
// at a folder of its own while it lives.
class ShotFolder {
public:
    ShotFolder();
    ~ShotFolder();
    ShotFolder(const ShotFolder&) = delete;
    ShotFolder& operator=(const ShotFolder&) = delete;
    // The n-th shot of the run, decoded; empty when it is missing.
    plat::JpegPicture Shot(int n) const;
    // The labels the game lists beside the n-th shot as past the screen or
    // their panel.
    std::vector<std::string> Overflows(int n) const;
    // Fails the test for every shot of the names that is missing, shows a
    // placeholder tile or has a label past its place; the n-th name says what
    // the n-th shot shows.
    void ExpectNoPlaceholder(const std::vector<std::string>& screens) const;

private:
    TempGameDir dir_;
    std::optional<std::string> old_;
};
