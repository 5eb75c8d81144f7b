// The castles' and the guild war's drawing over the zone screen: the banner's
// timing, the notices' life, the capture gauge, and the war field's per-frame steps.
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/arena/GuildWarHud.h"
#include "app/zone/ZoneContent.h"
#include "player/CastleHolders.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "support/WorldResets.h"

namespace {

class GuildWarHudTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
    }
    void TearDown() override {
        ResetGuildWar();
        ResetCastleState();
        GuildWar::SetPhase(kWarNone);
        ZoneScreenTest::TearDown();
    }
    // Frames of the banner until its state leaves the given one.
    static int FramesIn(int8_t state) {
        int frames = 0;
        while (g_CastleState.bannerState == state && frames < 1000) {
            DrawCastleBanner();
            ++frames;
        }
        return frames;
    }
    Sprite field;
};

TEST_F(GuildWarHudTest, TheBannerFadesInOver13FramesStays20SecondsAndFadesOutOver13) {
    for (const int8_t first : {kBannerVictory, kBannerDefeat}) {
        SCOPED_TRACE(int(first));
        StartCastleBanner(first);
        EXPECT_EQ(FramesIn(first), 13);
        ASSERT_EQ(g_CastleState.bannerState, first + 1);
        EXPECT_EQ(g_CastleState.bannerAlpha, 0);
        clock.Advance(19999);
        DrawCastleBanner();
        EXPECT_EQ(g_CastleState.bannerState, first + 1);
        clock.Advance(1);
        DrawCastleBanner();
        ASSERT_EQ(g_CastleState.bannerState, first + 2);
        EXPECT_EQ(FramesIn(first + 2), 13);
        EXPECT_EQ(g_CastleState.bannerState, kBannerIdle);
    }
}

TEST_F(GuildWarHudTest, TheWarBegunNoticeStaysAndTheOthersEndAfterFiveSeconds) {
    GuildWar& war = GetGuildWar();
    struct Case {
        int32_t notice;
        uint32_t after;
        int32_t left;
    };
    for (const Case& c : {Case{kNoticeWarBegun, 600000, kNoticeWarBegun}, Case{kNoticeBattle, 4999, kNoticeBattle},
                          Case{kNoticeBattle, 5000, kNoticeNone}, Case{kNoticeWarOver, 4999, kNoticeWarOver},
                          Case{kNoticeWarOver, 5000, kNoticeNone}}) {
        war.SetNotice(c.notice);
        clock.Advance(c.after);
        DrawWarNotice(field);
        EXPECT_EQ(war.notice, c.left) << c.notice << " after " << c.after;
    }
}

TEST_F(GuildWarHudTest, TheCaptureGaugeStandsOverTheFlagBeingCapturedOnly) {
    constexpr uint16_t kFill = 0x0F0F;
    const std::vector<uint16_t> fill(size_t(kWarGaugeMax) * 3, kFill);
    field.SetFrame(148, kWarGaugeMax, 3, fill.data());
    GuildWar& war = GetGuildWar();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int k = 0; k < kWarFlagCount; ++k) {
        war.flagX[k] = vx + 150 + 120 * k;
        war.flagY[k] = vy + 400;
    }
    war.capturing = 1;
    war.targetFlag = 1;
    war.captureGauge = 50;
    FetchPagePointer(1);
    ClearPage(1, 0);
    war.DrawField(field);
    // the fill's leftmost gauge columns from (fx - 99, fy - 167)
    const int left = 150 + 120 - 99, y = 400 - 167;
    EXPECT_EQ(ReadPixel(left, y), kFill);
    EXPECT_EQ(ReadPixel(left + 49, y), kFill);
    EXPECT_NE(ReadPixel(left + 60, y), kFill) << "the fill stops at the gauge";
    EXPECT_NE(ReadPixel(150 - 99, y), kFill) << "flag 0 is not being captured";
    war.capturing = 0;
    ClearPage(1, 0);
    war.DrawField(field);
    EXPECT_NE(ReadPixel(left, y), kFill);
}

TEST_F(GuildWarHudTest, TheMapKeyTogglesTheWarMiniMapOnItsPressOnly) {
    zones.ParseText(Zone(5));
    Enter(5);
    GuildWar& war = GetGuildWar();
    ASSERT_EQ(war.miniMapShown, 1);
    const uint8_t key = g_pGame->keys[kKeyM];
    g_KeyPressed[key] = 1;
    UpdateWarFieldZone();
    EXPECT_EQ(war.miniMapShown, 0);
    UpdateWarFieldZone();  // held, not pressed again
    EXPECT_EQ(war.miniMapShown, 0);
    g_KeyPressed[key] = 1;
    UpdateWarFieldZone();
    EXPECT_EQ(war.miniMapShown, 1);
}

}  // namespace
