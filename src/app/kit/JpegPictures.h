// The screenshot key's numbered JPEG of the drawing page on the desktop, and
// the JPEG pictures the comic viewer and the scenes show through the visual
// picture sheet.
#pragma once
#include <cstdint>
#include <string>

#include "media/Sprite.h"

inline constexpr uint32_t kScreenshotIntervalMs = 2000;
inline constexpr int kScreenshotQuality = 100;

// The number tried first for the next file (it only grows) and when the last
// one was taken.
struct ScreenshotState {
    int counter = 0;
    uint32_t lastTime = 0;
};
extern ScreenshotState g_Screenshots;

// Saves page 1 as "<desktop>/Tumblebrawl<NN>.jpg" with the first number not
// taken, and says so in the chat. Nothing within 2 s of the last one. 0 when
// saved or skipped, -1 when the file could not be written.
int SaveScreenshot();
// The full name the next screenshot in `folder` would take, counting up from
// the counter past the files that exist.
std::string NextScreenshotName(const std::string& folder);

// Decodes a JPEG into frame 0 of g_VisualSprite: 1 when done, 0 when the file
// is missing or not a picture (the sheet then keeps what it had).
int ReadJpegFile(const char* path);
