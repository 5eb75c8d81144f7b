// The real program, headless, on copies of the sample game folder with one
// sheet missing or foreign. Start-up reads only the sheets' headers: a missing
// or foreign sheet ends the game before the title, drawn early or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A one-frame sheet whose header names another file.
std::vector<uint8_t> ForeignSheet() { return BuildSpriteFile("Other.spr", {SpriteImage{1, 1, {0}}}); }

TEST(SheetStartUp, AMissingOrForeignSheetEndsStartUp) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& data);
        bool reachesTitle;
    } cases[] = {
        {"nothing changed", [](const fs::path&) {}, true},
        {"the title's sheet missing", [](const fs::path& data) { fs::remove(data / "SingleMode.ark"); }, false},
        {"the title's sheet foreign",
         [](const fs::path& data) {
             WriteBytes(data / "SingleMode.ark", BuildArkBytes({{"SingleMode.spr", ForeignSheet()}}));
         },
         false},
        // not drawn before the zone, caught at start-up all the same
        {"the world sheet foreign", [](const fs::path& data) { WriteBytes(data / "World.spr", ForeignSheet()); },
         false},
    };
    for (const Case& c : cases) {
        const fs::path folder = LinkSampleGameFolder();
        ASSERT_FALSE(folder.empty());
        c.change(folder / "Data");
        const GameRun run = RunGame(folder.string(), "wait 300\nprobe\nclose\n");
        EXPECT_EQ(run.status, 0) << c.what;
        if (c.reachesTitle) {
            ASSERT_EQ(run.probes.size(), 1u) << c.what;
            EXPECT_EQ(ProbeValue(run.probes[0], "state"), "4") << c.what;
        } else {
            EXPECT_TRUE(run.probes.empty()) << c.what;
        }
        fs::remove_all(folder);
    }
}

}  // namespace
