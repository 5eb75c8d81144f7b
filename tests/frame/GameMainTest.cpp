#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

TEST(RegistryHelpers, LiveInTheSettingsFile) {
    TempGameDir dir;
    plat::ReloadSettings();
    char buf[8];
    EXPECT_EQ(ReadRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "C:\\x", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\x");
    EXPECT_EQ(WriteRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "/opt/game/folder"), 1);
    EXPECT_EQ(ReadRegistryString("HKLM", "SOFTWARE\\Kelvadora", "DefaultPath", "", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "/opt/ga");  // cut to the buffer
    plat::ReloadSettings();
}

TEST(FolderHelpers, CollectAndDeleteSkipDotNames) {
    TempGameDir dir;
    dir.Write("Tmp/a.txt", "1");
    dir.Write("Tmp/b.txt", "2");
    dir.Write("Tmp/.hidden", "3");
    dir.Write("Tmp/sub/c.txt", "4");
    EXPECT_EQ(CollectFileNames(".\\tmp\\*"), 3);
    DeleteFolderTree(".\\Tmp\\*");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Tmp/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Tmp/sub"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Tmp/.hidden"));
}
