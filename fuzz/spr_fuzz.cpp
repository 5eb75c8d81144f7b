// Sprite sheets from arbitrary bytes: the name check, the frame plan, the
// conversion and run finding, then the blitters over what was loaded.
#include <cstdint>
#include <memory>

#include "NamedFileFuzz.h"
#include "media/Sprite.h"

namespace {

void DrawSome(const Sprite& s, size_t size) {
    // At most four frames are drawn, which bounds the time a sheet with many frames can take.
    const int frames = s.FrameCount() < 4 ? s.FrameCount() : 4;
    // The position comes from the input's length, so the same input always draws at the same
    // place. A size of 1234 gives x = 234 - 100 = 134 and y = 534 - 50 = 484; x runs from -100 to
    // 899 and y from -50 to 649.
    const int x = int(size % 1000) - 100, y = int(size % 700) - 50;
    for (int f = 0; f < frames; ++f) {
        const int w = s.GetWidth(f), h = s.GetHeight(f);
        for (int facing : {1, 2}) {
            s.Draw(x, y, f, facing);
            // This call and the next centre the frame on the bottom left and the top right corner
            // of an 800 by 600 page, so clipping is exercised on all four sides.
            s.Draw(-w / 2, 600 - h / 2, f, facing);
            s.DrawAlpha(800 - w / 2, -h / 2, f, facing, 100);
            s.DrawTintedAlpha(x, y, f, facing, 50, 0xF800);
            s.DrawScaled(x, y, f, 150, 50, facing);
            s.DrawScaledAlpha(x, y, f, 50, 150, facing, 128);
            s.DrawPalette14(x, y, f, facing, 0, 1);
        }
        s.DrawLighten(x, y, f);
        s.DrawCentered(x, y, f, 1, true, true);
        s.DrawLeftPart(x, y, f, w / 2);
        s.DrawRightPart(x, y, f, w / 2, w);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SetUpOnce();
    for (int rgb565 : {1, 0}) {
        g_Rgb565 = rgb565;
        auto sheet = std::make_unique<Sprite>();
        // The result is ignored on purpose: the same object is loaded again right after, so the
        // second load also runs over whatever the first one left behind.
        sheet->LoadFromMemory("fuzz.spr", "Fuzz.spr", fuzzsupport::Raw(data, size));
        if (sheet->LoadFromMemory("fuzz.spr", "Fuzz.spr", fuzzsupport::WithHeader(data, size, "fuzz.spr")))
            DrawSome(*sheet, size);
    }
    // The last pass of the loop leaves the shared pixel format flag at 0, so it is put back to 1.
    g_Rgb565 = 1;
    return 0;
}
