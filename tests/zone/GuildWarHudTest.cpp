// The castles' and the guild war's drawing over the zone screen: the banner's
// timing, the notices' life, and the war field's per-frame steps.
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/arena/GuildWarHud.h"
#include "app/zone/ZoneContent.h"
#include "player/CastleHolders.h"
#include "world/GuildWar.h"
#include "support/WorldResets.h"

namespace {

// The castle state and the guild war are globals that outlive a test, so both are reset and the
// phase set to kWarNone before and after each one.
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
        // The frame that changes the state is counted too. The cap of 1000 ends the loop if the
        // state never changes, so a broken banner fails the comparison with 13 and does not hang
        // the run.
        int frames = 0;
        while (g_CastleState.bannerState == state && frames < 1000) {
            DrawCastleBanner();
            ++frames;
        }
        return frames;
    }
    Sprite field;
};

// A banner steps through three consecutive states from its first one and then goes idle. The
// middle state ends by the clock: it still holds after 19999 ms and gives way at 20000. The second
// kind starts from the idle state that the first pass left.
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
    // Time counts from SetNotice: the battle notice still stands at 4999 ms although the case
    // before it moved the same clock by 600000.
    for (const Case& c : {Case{kNoticeWarBegun, 600000, kNoticeWarBegun}, Case{kNoticeBattle, 4999, kNoticeBattle},
                          Case{kNoticeBattle, 5000, kNoticeNone}, Case{kNoticeWarOver, 4999, kNoticeWarOver},
                          Case{kNoticeWarOver, 5000, kNoticeNone}}) {
        war.SetNotice(c.notice);
        clock.Advance(c.after);
        DrawWarNotice(field);
        EXPECT_EQ(war.notice, c.left) << c.notice << " after " << c.after;
    }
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
    // Nothing sets the latch again between these two calls, so the map stays hidden only if the
    // first call used the press up.
    UpdateWarFieldZone();  // held, not pressed again
    EXPECT_EQ(war.miniMapShown, 0);
    g_KeyPressed[key] = 1;
    UpdateWarFieldZone();
    EXPECT_EQ(war.miniMapShown, 1);
}

}  // namespace
