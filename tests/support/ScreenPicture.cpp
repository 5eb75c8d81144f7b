/*
 * Sets up the game's display in memory, so that drawing code fills g_DrawPixels, and turns those
 * pixels into a picture file.
 */
#include "support/ScreenPicture.h"

#include <cstdio>
#include <cstdlib>

#include "media/Display.h"
#include "media/TextDraw.h"
#include "ui/UiResources.h"

ScreenPicture::ScreenPicture() : back_(std::filesystem::current_path()) {
    // back_ already holds the old folder here; the move comes before the loading calls.
    if (const char* game = std::getenv("TB_GAME_DIR")) std::filesystem::current_path(game);
    g_Rgb565 = 1;
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    CreateUiFonts();
    LoadInterfaceSprites();
}

ScreenPicture::~ScreenPicture() {
    ReleaseInterfaceSprites();
    ReleaseDisplay();
    std::filesystem::current_path(back_);
}

bool ScreenPicture::Write(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n800 600\n255\n");
    for (int i = 0; i < 800 * 600; ++i) {
        const uint16_t p = g_DrawPixels[i];
        // Each channel is shifted up to eight bits with its low bits zero, so white 0xFFFF becomes
        // 248, 252, 248.
        const unsigned char rgb[3] = {static_cast<unsigned char>((p >> 11) << 3),
                                      static_cast<unsigned char>(((p >> 5) & 63) << 2),
                                      static_cast<unsigned char>((p & 31) << 3)};
        std::fwrite(rgb, 1, 3, f);
    }
    // Closing flushes the buffered bytes, so a late write error shows here.
    return std::fclose(f) == 0;
}

std::string ScreenPicture::ShotPath() {
    const char* shot = std::getenv("TB_SHOT");
    return shot ? shot : "";
}
