// The list of a frame's texts that the end-to-end runs read beside each
// screenshot: what counts as past the screen or past its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/Display.h"
#include "media/LabelLog.h"
#include "media/TextDraw.h"

namespace {

class LabelLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateUiFonts()) << "Nanum fonts missing (fonts-nanum)";
        OpenDisplayInMemory();
        CreatePage(1, g_ScreenWidth, g_ScreenHeight);
        CreatePage(2, g_ScreenWidth, g_ScreenHeight);
        FetchPagePointer(1);
        label_log::SetEnabled(true);
    }
    void TearDown() override {
        label_log::SetEnabled(false);
        DeleteUiFonts();
    }
};

TEST_F(LabelLogTest, ATextPastTheScreenOrItsPanelIsListedOnceTheFrameEnds) {
    DrawTextOutlined(10, 10, "inside", kWhite, kBlack);
    DrawTextOutlined(770, 300, "past the right edge", kWhite, kBlack);
    {
        const label_log::Panel window({594, 6, 794, 158});
        DrawTextOutlined(600, 40, "fits", kWhite, kBlack);
        DrawTextOutlined(760, 40, "BattleRoom", kWhite, kBlack);
        const label_log::Panel tooltip({100, 100, 200, 120});  // panels nest: the inner one holds
        DrawTextOutlined(104, 104, "in", kWhite, kBlack);
        DrawTextOutlined(104, 112, "below", kWhite, kBlack);
    }
    {
        // a name over a head that walked off the screen is scrolled away, not misplaced
        const label_log::Roaming onTheMap;
        DrawTextOutlined(-20, 300, "nickname", kWhite, kBlack);
    }
    FetchPagePointer(2);  // scratch pages are no screen
    DrawTextOutlined(-50, -50, "scratch", kWhite, kBlack);
    FetchPagePointer(1);
    EXPECT_TRUE(label_log::Overflows().empty()) << "nothing counts before the frame is complete";

    label_log::EndFrame();
    const std::vector<std::string> overflows = label_log::Overflows();
    ASSERT_EQ(overflows.size(), 3u);
    EXPECT_NE(overflows[0].find("\"past the right edge\" at (7"), std::string::npos) << overflows[0];
    EXPECT_NE(overflows[0].find("past the screen"), std::string::npos) << overflows[0];
    EXPECT_NE(overflows[1].find("\"BattleRoom\""), std::string::npos) << overflows[1];
    EXPECT_NE(overflows[1].find("past its panel (594, 6)-(794, 158)"), std::string::npos) << overflows[1];
    EXPECT_NE(overflows[2].find("\"below\""), std::string::npos) << overflows[2];
    EXPECT_NE(overflows[2].find("past its panel (100, 100)-(200, 120)"), std::string::npos) << overflows[2];

    // the next frame replaces the list
    DrawTextOutlined(10, 10, "inside", kWhite, kBlack);
    label_log::EndFrame();
    EXPECT_TRUE(label_log::Overflows().empty());
}

TEST_F(LabelLogTest, NothingIsKeptWhileTheLogIsOff) {
    label_log::SetEnabled(false);
    DrawTextOutlined(790, 300, "past the right edge", kWhite, kBlack);
    label_log::EndFrame();
    EXPECT_TRUE(label_log::Overflows().empty());
}

}  // namespace
