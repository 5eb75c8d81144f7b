// The nine fonts from a settings file whose face cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "media/TextDraw.h"
#include "platform/Font.h"
#include "platform/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace {

TEST(UiFontSettings, BadFaceSettingsStillGiveTextAndOneLineEach) {
    // Both configured faces fail on purpose, so usable fonts depend on the default file being
    // installed.
    if (!std::filesystem::exists(std::string(plat::DefaultFontFile(false))))
        GTEST_SKIP() << "Nanum fonts missing (fonts-nanum)";
    TempGameDir dir;
    MessageBoxRecorder boxes;
    // The first settings name files that are not there; the second leave both values empty.
    for (const char* settings : {"FontFile = .\\Fonts\\Gone.ttf\nFontFileBold = .\\Fonts\\GoneBold.ttf\n",
                                 "FontFile =\nFontFileBold =\n"}) {
        dir.Write("Settings.ini", settings);
        plat::ReloadSettings();
        // The capture begins after the reload, so the two lines counted come from CreateUiFonts
        // alone.
        testing::internal::CaptureStderr();
        const bool ok = CreateUiFonts();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ok) << settings;
        // one line a weight, not one a font
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
        // Samples both weights and several sizes, since a font could exist and still fail to
        // render.
        for (UiFont f : {g_Font16, g_FontBold16A, g_FontBold60, g_Font11}) {
            ASSERT_NE(f, nullptr) << settings;
            plat::GlyphMask m;
            EXPECT_TRUE(f->RenderMask("Ag", m));
        }
        DeleteUiFonts();
    }
    // Bad font settings are reported on stderr only, never in a message box.
    EXPECT_TRUE(boxes.calls.empty());
    plat::ReloadSettings();
}

}  // namespace
