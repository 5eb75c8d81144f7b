/*
 * Checks that an interface sheet is found by the exact text of its path, and that the named
 * accessors return the same sheet objects as the lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "media/Sprite.h"
#include "ui/UiResources.h"

namespace {

TEST(InterfaceSheetLookup, EveryPathOfTheTableFindsItsRowsSheet) {
    for (int i = 0; i < kInterfaceSheetCount; ++i) {
        // a copy of the text: the lookup compares text, not the table's pointers
        const std::string path = kInterfaceSheets[i].path;
        // Compares addresses, so a different sheet with equal contents would fail.
        EXPECT_EQ(FindInterfaceSheet(path.c_str()), &InterfaceSheetSprite(i)) << path;
    }
}

// The near misses differ by case, a trailing space, a missing extension or a missing ".\" prefix;
// the lookup forgives none of them.
TEST(InterfaceSheetLookup, OtherTextFindsNothing) {
    for (const char* path : {"", ".\\Data\\Missing.spr", ".\\data\\Bar.spr", ".\\Data\\Bar.spr ", ".\\Data\\Bar",
                             "Data\\Bar.spr", ".\\Data\\5\\HikaruEffect.spr"})
        EXPECT_EQ(FindInterfaceSheet(path), nullptr) << path;
    EXPECT_EQ(FindInterfaceSheet(nullptr), nullptr);
}

TEST(InterfaceSheetLookup, NamedSheetsAreTheTablesOwn) {
    EXPECT_EQ(&InterfaceBarSheet(), FindInterfaceSheet(".\\Data\\Bar.spr"));
    // The lower-case "data" is deliberate: case counts in the lookup, so the path must match the
    // table's spelling.
    EXPECT_EQ(&InterfaceNumberSheet(), FindInterfaceSheet(".\\data\\Number.spr"));
    EXPECT_EQ(&InterfaceParticleSheet(), FindInterfaceSheet(".\\Data\\Particle.spr"));
    EXPECT_EQ(&InterfacePartySheet(), FindInterfaceSheet(".\\Data\\Party.spr"));
    EXPECT_EQ(&WorldSheet(), FindInterfaceSheet(".\\Data\\World.spr"));
    EXPECT_EQ(&g_InterfaceSprite, FindInterfaceSheet(".\\Data\\Interface.spr"));
}

}  // namespace
