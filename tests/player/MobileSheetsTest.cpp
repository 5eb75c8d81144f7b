/*
 * Checks which sprite sheet path belongs to each mount index, and that no sheet is held in memory
 * when nothing has loaded one.
 */
#include <gtest/gtest.h>

#include "player/MobileSheets.h"

namespace {

TEST(MobileSheets, OneSheetPerAnimationFileButNoneForThePetMounts) {
    struct Case {
        int index;
        const char* path;
    };
    // Indexes 19 and 20 share one sheet. -1 and 36 lie just outside the table and give an empty
    // path, not a null pointer.
    for (const Case c : {Case{0, ".\\Data\\Mobile00.spr"}, Case{14, ".\\Data\\Mobile14.spr"},
                         Case{15, ".\\Data\\Mobile_Arc.spr"}, Case{19, ".\\Data\\Mobile_Helly.spr"},
                         Case{20, ".\\Data\\Mobile_Helly.spr"}, Case{26, ".\\Data\\Mobile_Turex2.spr"},
                         Case{22, ""}, Case{23, ""}, Case{28, ""}, Case{35, ""}, Case{-1, ""}, Case{36, ""}}) {
        EXPECT_STREQ(MobileSheetPath(c.index), c.path) << c.index;
        // nothing is loaded outside start-up
        EXPECT_EQ(MobileSheet(c.index), nullptr) << c.index;
    }
}

}  // namespace
