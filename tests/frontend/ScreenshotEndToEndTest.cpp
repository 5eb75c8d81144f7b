// The real program on the title screen: the Print Screen key leaves a JPEG of
// the whole screen on the desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "support/GameProcess.h"

namespace {

TEST(ScreenshotEndToEnd, PrintScreenOnTheTitleWritesAJpegOfTheScreen) {
    char folder[] = "/tmp/tbdesktopXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* old = std::getenv("XDG_DESKTOP_DIR");
    const std::string kept = old ? old : "";
    setenv("XDG_DESKTOP_DIR", folder, 1);  // the child inherits its desktop
    const GameRun run = RunSampleGame("wait 2500\nprobe\nkey 44\nwait 500\nclose\n");
    if (old) setenv("XDG_DESKTOP_DIR", kept.c_str(), 1);
    else unsetenv("XDG_DESKTOP_DIR");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.probes.empty());
    EXPECT_EQ(ProbeValue(run.probes[0], "state"), "4");  // the title
    const std::string shot = std::string(folder) + "/Tumblebrawl00.jpg";
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadWholeFile(shot, file)) << shot;
    plat::JpegPicture picture;
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), picture));
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    // the title is drawn: not one colour all over
    bool varied = false;
    for (size_t i = 3; i < picture.bgr.size() && !varied; i += 3) varied = picture.bgr[i] != picture.bgr[0];
    EXPECT_TRUE(varied);
    std::filesystem::remove_all(folder);
}

}  // namespace
