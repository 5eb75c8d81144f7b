/*
 * Checks how percent signs show by comparing whole pages: the wrapped drawer turns a doubled
 * percent into one, while the coloured wrapped drawer shows its text unchanged. The plain outlined
 * drawer gives the expected picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/Display.h"
#include "media/TextDraw.h"
#include "platform/TextCodec.h"

namespace {

// Returns a copy because both sides of a comparison draw on the same page, which is cleared before
// each draw.
template <class Draw>
std::vector<uint16_t> Drawn(Draw draw) {
    ClearPage(1, 0x1234);
    draw();
    return std::vector<uint16_t>(g_DrawPixels, g_DrawPixels + 800 * 600);
}

TEST(WrappedPercent, DoublePercentShowsAsOneOnlyInTheWrappedDrawer) {
    // The destructor also runs when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            DeleteUiFonts();
            ReleaseDisplay();
        }
    } restore;
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ASSERT_TRUE(CreateUiFonts());
    struct Case {
        const char* text;
        const char* shown;
    };
    // In "%%%" the first two signs make one and the lone third stays, giving "%%"; "%d" and "%s"
    // are shown as written and take no argument.
    const Case cases[] = {
        {"100%%", "100%"}, {"%%%", "%%"}, {"가%%s", "가%s"}, {"%d %s %", "%d %s %"},
    };
    for (const Case& c : cases) {
        const std::string text = plat::Utf8ToCp949(c.text), shown = plat::Utf8ToCp949(c.shown);
        EXPECT_EQ(Drawn([&] { DrawTextWrapped(10, 10, 300, text.c_str(), 0); }),
                  Drawn([&] { DrawTextOutlined(10, 10, shown.c_str(), 0xFFFFFF, 0); }))
            << c.text;
    }
    // the coloured drawer never treated its lines as formats
    EXPECT_EQ(Drawn([] { DrawTextWrappedColor(10, 10, 300, "100%%", 0xFFFFFF); }),
              Drawn([] { DrawTextOutlined(10, 10, "100%%", 0xFFFFFF, 0); }));
}

}  // namespace
