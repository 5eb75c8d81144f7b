// What the game's installs answer to the lower libraries' questions about
// state that lives above them.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame/seams/FightSeamsInstall.h"
#include "app/frame/seams/UiSeamsInstall.h"
#include "core/Hooks.h"
#include "fight/FightSeams.h"
#include "net/Packet.h"
#include "online/social/EventMessages.h"
#include "support/OnlineResets.h"
#include "ui/UiSeams.h"
#include "world/Mission.h"
#include "support/WorldResets.h"

namespace {

struct SeamAnswers : ::testing::Test {
    void TearDown() override {
        ClearHooks();
        ResetEventState();
        ResetMissionState();
    }
};

// The snowball flies only while the game server's New Year event lets the particles fall.
TEST_F(SeamAnswers, TheSeasonsSnowballFollowsTheNewYearEvent) {
    InstallFightSeams();
    EXPECT_FALSE(g_FightSeams.SeasonEffectOn());
    for (const uint8_t on : {1, 0}) {
        PayloadReader in(&on, 1);
        HandleNewYearEvent(in);
        EXPECT_EQ(g_FightSeams.SeasonEffectOn(), on == 1);
    }
}

TEST_F(SeamAnswers, TheCornerPictureAsksForTheMissionsClearedFlag) {
    InstallUiSeams();
    EXPECT_EQ(g_UiSeams.ZoneMissionFlag(), 0);
    g_MissionCleared = 1;
    EXPECT_EQ(g_UiSeams.ZoneMissionFlag(), 1);
}

}  // namespace
