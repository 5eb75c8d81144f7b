// The settings file as players and editors write it, and the face files it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

namespace {

std::string ReadBack(const std::string& path) {
    std::vector<uint8_t> data;
    EXPECT_TRUE(plat::ReadWholeFile(path, data));
    return std::string(data.begin(), data.end());
}

// Each test starts from what its own folder holds.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { plat::ReloadSettings(); }
    void TearDown() override { plat::ReloadSettings(); }
    void Use(const std::string& text) {
        dir_.Write("Settings.ini", text);
        plat::ReloadSettings();
    }
    TempGameDir dir_;
};

TEST_F(SettingsFile, FirstLineIsReadWhateverTheEditorPutBeforeIt) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFHomePage = http://a/\nRandomSeed = 5\n"},
        {"mark and CRLF", "\xEF\xBB\xBFHomePage = http://a/\r\nRandomSeed = 5\r\n"},
        {"comments of both kinds", "# a\n; b\n\xEF\xBB\xBF\nHomePage=http://a/\n  RandomSeed\t=\t5  \n"},
    };
    for (const Case& c : cases) {
        Use(c.text);
        EXPECT_EQ(plat::GetSetting("HomePage", "-"), "http://a/") << c.what;
        EXPECT_EQ(plat::GetSetting("RandomSeed", "-"), "5") << c.what;
    }
    // comments, nameless and malformed lines name nothing; a repeated name comes twice
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(plat::ParseSettings("; x = 1\n# y = 2\nz = 3 = 4\n= 5\nno equals\nz = 6\n"),
              (Pairs{{"z", "3 = 4"}, {"z", "6"}}));
}

TEST_F(SettingsFile, StoringKeepsCommentsOrderAndMark) {
    Use("\xEF\xBB\xBF# the page\r\nHomePage = http://a/\r\n\r\n# seed\r\nRandomSeed =\r\n");
    ASSERT_TRUE(plat::SetSetting("RandomSeed", "7"));
    ASSERT_TRUE(plat::SetSetting("Renderer", "software"));
    EXPECT_EQ(ReadBack("Settings.ini"), "\xEF\xBB\xBF# the page\r\nHomePage = http://a/\r\n\r\n"
                                        "# seed\r\nRandomSeed = 7\r\nRenderer = software\n");
    plat::ReloadSettings();
    EXPECT_EQ(plat::GetSetting("RandomSeed", "-"), "7");
    EXPECT_EQ(plat::GetSetting("Renderer", "-"), "software");
    // a value may not smuggle in a line of its own
    EXPECT_FALSE(plat::SetSetting("HomePage", "x\nPacketKey = 00000000000000000000000000000000"));
    EXPECT_FALSE(plat::SetSetting("a\nb", "1"));
    plat::ReloadSettings();
    EXPECT_EQ(plat::GetSetting("HomePage", "-"), "http://a/");
    EXPECT_EQ(plat::GetSetting("PacketKey", "-"), "-");
}

TEST_F(SettingsFile, PathSettingsResolveLikeGamePaths) {
    dir_.Write("Fonts/Face.ttf", "x");
    Use("FontFile = .\\FONTS\\face.TTF\nFontFileBold =\n");
    EXPECT_EQ(plat::GetPathSetting("FontFile", "d"), "Fonts/Face.ttf");
    EXPECT_EQ(plat::GetPathSetting("FontFileBold", "d"), "");
    EXPECT_EQ(plat::GetPathSetting("Missing", "/usr/share"), "/usr/share");
}

// The built-in faces must be there for the fallback to be seen.
class FontChoice : public SettingsFile {
protected:
    void SetUp() override {
        SettingsFile::SetUp();
        for (bool bold : {false, true})
            if (!std::filesystem::exists(std::string(plat::DefaultFontFile(bold))))
                GTEST_SKIP() << "Nanum fonts missing (fonts-nanum)";
    }
    // The face chosen, and what went to standard error on the way.
    std::string Choose(bool bold, std::string& err) {
        testing::internal::CaptureStderr();
        std::string face = plat::ChooseFontFile(bold);
        err = testing::internal::GetCapturedStderr();
        return face;
    }
};

TEST_F(FontChoice, UnusableSettingFallsBackToBuiltInFaceWithOneLine) {
    const std::string regular(plat::DefaultFontFile(false)), bold(plat::DefaultFontFile(true));
    dir_.Write("Fonts/broken.ttf", "not a font");
    struct Case {
        const char* settings;
        bool bold;
        std::string expected;
        const char* said;  // in the line on standard error
    } cases[] = {
        {"FontFile = .\\Fonts\\Missing.ttf\n", false, regular, "Fonts/Missing.ttf"},
        {"FontFile =\n", false, regular, "FontFile is empty"},
        {"FontFile = Fonts/broken.ttf\n", false, regular, "Fonts/broken.ttf"},
        {"FontFileBold = C:\\Windows\\Fonts\\tahomabd.ttf\n", true, bold, "tahomabd.ttf"},
        {"FontFileBold =\n", true, bold, "FontFileBold is empty"},
        // opens, but the Korean texts would be invisible with it
        {"FontFile = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n", false, regular, "draws no Korean text"},
    };
    for (const Case& c : cases) {
        Use(c.settings);
        std::string err;
        EXPECT_EQ(Choose(c.bold, err), c.expected) << c.settings;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // each font opened chooses again: the reason is not said again
        Choose(c.bold, err);
        EXPECT_EQ(err, "") << c.settings;
        // and the font that comes of it draws
        auto font = plat::Font::Open(16, c.bold);
        ASSERT_NE(font, nullptr) << c.settings;
        plat::GlyphMask m;
        EXPECT_TRUE(font->RenderMask("Ag", m));
    }
}

TEST_F(FontChoice, GameStylePathFindsTheFaceQuietly) {
    std::filesystem::create_directories(dir_.path() + "/Fonts");
    std::filesystem::copy_file(std::string(plat::DefaultFontFile(true)), dir_.path() + "/Fonts/MyFace.ttf");
    Use("FontFile = .\\fonts\\MYFACE.TTF\n");
    std::string err;
    EXPECT_EQ(Choose(false, err), "Fonts/MyFace.ttf");
    EXPECT_EQ(err, "");
    // nothing set: the built-in face, nothing said
    Use("");
    EXPECT_EQ(Choose(false, err), std::string(plat::DefaultFontFile(false)));
    EXPECT_EQ(err, "");
}

// A face of one fixed size cannot take the cell asked for: the font says the
// height it really draws at.
TEST(FontOpen, FixedSizeFaceReportsItsOwnCell) {
    const std::string face = "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz";
    if (!std::filesystem::exists(face)) GTEST_SKIP() << "no fixed-size face (xfonts-base)";
    auto font = plat::Font::OpenFile(face, 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->CellHeight(), 20);
    plat::GlyphMask m;
    ASSERT_TRUE(font->RenderMask("Ag", m));
    EXPECT_LE(m.height, font->CellHeight());
    // a scalable face keeps the cell it was asked for
    auto scalable = plat::Font::OpenFile(std::string(plat::DefaultFontFile(false)), 12);
    if (scalable) {
        EXPECT_EQ(scalable->CellHeight(), 12);
    }
}

}  // namespace
