// The ranking screen as the program wires it: opened from the field through
// the interface's seam, run by the state-21 handlers, left back to the field.
#include <gtest/gtest.h>

#include "ZoneScreenFixture.h"
#include "app/arcade/RankingScreen.h"
#include "app/frame/seams/UiSeamsInstall.h"
#include "core/InputLatches.h"
#include "platform/WinTypes.h"
#include "ui/UiSeams.h"
#include "world/RankingList.h"

namespace {

class RankingScreenTest : public ZoneScreenTest {
protected:
    void TearDown() override {
        g_RankingList = RankingList{};
        g_RankingSheet.Release();
        ZoneScreenTest::TearDown();
    }
};

TEST_F(RankingScreenTest, TheFieldOpensItAndEscapeLeadsBack) {
    InstallUiSeams();
    InstallRankingScreen();
    MessageBoxRecorder missingSheet;  // the test's folder holds no sample
    g_UiSeams.OpenRankingList();
    EXPECT_EQ(GAME_SUN, kStateRanking);
    EXPECT_EQ(RequestsOfType(14), (std::vector<std::vector<uint8_t>>{{14, 3, 1, 0, 0, 0}}));

    const ScreenHandler update = GetUpdateHandler(kStateRanking), draw = GetDrawHandler(kStateRanking);
    ASSERT_TRUE(update && draw);
    update();
    draw();
    EXPECT_EQ(GAME_SUN, kStateRanking);
    g_KeyPressed[VK_ESCAPE] = 1;
    update();
    EXPECT_EQ(GAME_SUN, kStateZone);
}

}  // namespace
