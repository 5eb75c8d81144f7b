// Bitmap pages: the BMP reading behind the page loaders, then the page and
// palette they make. The loaders take a file name, so each input is written to
// one scratch file first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "media/Display.h"
#include "platform/MessageBox.h"

namespace {

char g_path[1024];  // plain storage: still there when the exit handler runs

void RemoveScratchFile() { std::remove(g_path); }

const char* ScratchFile() {
    if (!g_path[0]) {
        // one name a process, so parallel jobs do not share a file
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("bmp_page_fuzz_" + std::to_string(std::random_device{}()) + ".bmp"))
                                  .string();
        std::snprintf(g_path, sizeof g_path, "%s", p.c_str());
        std::atexit(&RemoveScratchFile);
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
    }
    return g_path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = ScratchFile();
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    // A page that fails to load closes the display, as the game's fatal box
    // does. The smallest screen mode keeps the pages the display makes again
    // after each such input small: a whole screen page made and cleared per
    // input cost more than the reading under test.
    if (!GetPage(1)) {
        OpenDisplayInMemory(0);
        CreatePage(1, 64, 48);
    }
    LoadPalettePage(path);
    ReloadBitmapPage(path, 1);
    LoadBitmapPage(path, 3);
    if (DrawPage* p = GetPage(3)) {
        // the page holds the whole bitmap it was made from
        if (p->width <= 0 || p->height <= 0 || p->pixelCount < static_cast<size_t>(p->stride) * p->height)
            __builtin_trap();
    }
    return 0;
}
