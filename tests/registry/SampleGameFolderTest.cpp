// What the sample maker leaves in the game folder for a player to see and set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/arcade/FrontEndLayout.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"

namespace {

TEST(SampleGameFolder, SettingsFileShowsEverySettingAtItsDefault) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(plat::kSettingsFile, bytes));
    const std::string text(bytes.begin(), bytes.end());
    struct Setting {
        const char* name;
        std::string value;
    } expected[] = {
        {"HomePage", ""},
        {"FontFile", std::string(plat::DefaultFontFile(false))},
        {"FontFileBold", std::string(plat::DefaultFontFile(true))},
        {"Renderer", "auto"},
        {"RandomSeed", ""},
        {"OperatorCharacters", ""},
        {"OperatorAccounts", ""},
        {"ServerListAddress", ""},
        {"ServerListPort", "9500"},
        {"HandoffPass", ""},
        {"CashRefillHost", ""},
        {"UdpBindPort", ""},
        {"QuestMode", "0"},
        {"GuildMarkHost", ""},
        {"GuildMarkPort", "8080"},
    };
    const auto parsed = plat::ParseSettings(text);
    // these and nothing else; the cipher keys stay built in
    ASSERT_EQ(parsed.size(), std::size(expected)) << text;
    plat::ReloadSettings();
    for (const Setting& s : expected) {
        int seen = 0;
        for (const auto& [name, value] : parsed) seen += name == s.name;
        EXPECT_EQ(seen, 1) << s.name;
        // read the way the game reads it: the same as having no setting
        EXPECT_EQ(plat::GetSetting(s.name, "<unset>"), s.value) << s.name;
        // under its own comment
        const size_t at = text.find("\n" + std::string(s.name) + " =");
        ASSERT_NE(at, std::string::npos) << s.name;
        const size_t lineStart = text.rfind('\n', at - 1);
        EXPECT_EQ(text.compare(lineStart + 1, 2, "# "), 0) << s.name;
    }
    for (const char* key : {"FileBodyKey", "NameHeaderKey", "PacketKey", "UdpPacketKey"})
        EXPECT_EQ(plat::GetSetting(key, "<unset>"), "<unset>") << key;
    plat::ReloadSettings();
}

TEST(SampleGameFolder, FighterPortraitsAreOpaquePanels) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    MessageBoxRecorder boxes;
    OpenDisplayInMemory(5);
    Sprite sheet;
    sheet.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder, kSingleModeSheet.archive);
    ASSERT_TRUE(boxes.calls.empty());
    for (int type = 0; type < 6; ++type) {
        const SpriteFrame* f = sheet.GetFrame(kFirstPortraitFrame + type);
        ASSERT_TRUE(f && f->HasPixels()) << type;
        int clear = 0;
        for (int i = 0; i < f->width * f->height; ++i) clear += f->pixels[i] == kSpriteKeyColor;
        // the cards under the panel must not show through the figure's surroundings
        EXPECT_EQ(clear, 0) << "portrait of type " << type;
    }
    ReleaseDisplay();
}

}  // namespace
