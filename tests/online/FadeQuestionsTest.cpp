// The game server's invitations that open a question over the place, when
// they come during a fade: the login's fade-out to the village entry, the
// village's slow fade-in, a fade-out into another zone and the fade-in there.
// Each is on screen once the fade is over, with the fade's own steps run.
#include <gtest/gtest.h>

#include <functional>

#include "RoomFixture.h"
#include "items/TradeState.h"
#include "online/items/TradeMessages.h"
#include "online/rooms/RoomMessages.h"
#include "support/ItemStateReset.h"
#include "support/ManualClock.h"
#include "support/WireFields.h"
#include "world/SocialRequests.h"

namespace {

constexpr int kInviter = 30;
constexpr int kZoneInviteMenu = 73;

class FadeQuestionsTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        village_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n*ENABLE_PARTY 1\n}\n");
        LendZoneTable(&village_);
        for (const int row : {int{kLocalRow}, kInviter}) Person(row, 0);
        Row(kInviter).nickname = "Bob";
        Row(kLocalRow).actionState = 0;  // standing, long enough for a trade's question
        game_.lastActionTime = 0;
        clock_.now = 10000;
        ResetTradeState();
        g_NoGame = 0;
        seams_.Put(g_UiSeams.SendEnterRequest, [] { ++enterRequests_; });
        // as the zone's entry does: the place's screen and its fade-in
        seams_.Put(g_UiSeams.ChangeZone, [](int, int) {
            GAME_SUN = kStateZone;
            g_pUiState->StartFade(kFadeIn);
        });
        enterRequests_ = 0;
    }
    void TearDown() override {
        ResetTradeState();
        RoomTest::TearDown();
    }

    // Steps the fade as the frame does, then what waited, until the fade is over.
    static void RunTheFadeOut(UiState& ui) {
        for (int step = 0; step < 400 && (ui.fadeType != kFadeNone || GAME_SUN == kStateFade); ++step) {
            ui.UpdateFade();
            DispatchWaitingGameMessages();
            if (ui.fadeType == kFadeOut && ui.fadeAction == kFadeActionNone && enterRequests_ == 1 &&
                GAME_SUN == kStateFade) {
                // the game server's answer to the enter request: the village and its slow fade-in
                GAME_SUN = kStateZone;
                ui.StartFade(kFadeInSlow);
            }
        }
        DispatchWaitingGameMessages();
    }

    ZoneTable village_;
    ManualClock clock_;
    inline static int enterRequests_ = 0;
};

TEST_F(FadeQuestionsTest, AnInvitationThatComesDuringAFadeIsOnScreenOnceTheFadeIsOver) {
    struct Question {
        const char* what;
        wire::Bytes message;
        int menu;
    };
    const Question questions[] = {
        {"room", WireFields{}.U8(25).Str("friend").U16(3), kMenuRoomInvitation},
        {"party", WireFields{}.U8(59).U8(1).U16(7).U16(kInviter), kMenuPartyInvitation},
        {"party join wish", WireFields{}.U8(60).U8(1).U16(kInviter), kMenuPartyJoinWish},
        {"guild", WireFields{}.U8(72).U8(1).U32(61).Str("acct30").Str("Bob"), kMenuGuildInvitation},
        {"trade", WireFields{}.U8(74).U8(1).Str("Bob"), kTradeRequestMenu},
        {"event zone", WireFields{}.U8(117).U8(2), kZoneInviteMenu},
    };
    struct Fade {
        const char* what;
        std::function<void(UiState&)> start;
    };
    const Fade fades[] = {
        {"the village's slow fade-in",
         [](UiState& ui) {
             GAME_SUN = kStateZone;
             ui.StartFade(kFadeInSlow);
         }},
        {"the login's fade-out to the village entry",
         [](UiState& ui) {
             ui.SetFadeAction(kFadeActionEnterRequest, 0, 0, 1);
             ui.StartFade(kFadeOut);
         }},
        {"a fade-out into another zone",
         [](UiState& ui) {
             GAME_SUN = kStateZone;
             ui.StartFade(kFadeOut);
             ui.SetFadeAction(kFadeActionChangeZone, 0, 0, 1);
         }},
        {"the fade-in after a zone change",
         [](UiState& ui) {
             GAME_SUN = kStateZone;
             ui.StartFade(kFadeIn);
         }},
    };
    for (const Fade& fade : fades) {
        for (const Question& q : questions) {
            SCOPED_TRACE(std::string(q.what) + " during " + fade.what);
            LentUiState ui;
            CloseAllMenus();
            ResetGameDispatchCounts();
            enterRequests_ = 0;
            fade.start(ui.ui);
            for (int step = 0; step < 5; ++step) ui.ui.UpdateFade();  // well inside the fade
            Send(q.message);
            RunTheFadeOut(ui.ui);
            ASSERT_EQ(ui.ui.fadeType, kFadeNone);
            EXPECT_EQ(GAME_SUN, kStateZone);
            EXPECT_EQ(MenuIdAt(MenuDepth()), q.menu) << "on screen once the fade is over";
            EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
        }
    }
}

// Outside a fade the question opens at once, and the rest of the game
// server's word is never held behind a waiting question.
TEST_F(FadeQuestionsTest, OnlyTheQuestionsWaitForTheFade) {
    LentUiState ui;
    GAME_SUN = kStateZone;
    Send(WireFields{}.U8(25).Str("friend").U16(3));
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuRoomInvitation);

    CloseAllMenus();
    ui.ui.StartFade(kFadeInSlow);
    Send(WireFields{}.U8(25).Str("friend").U16(3));
    // a room's listing behind it is handled at once
    Send(WireFields{}.U8(7).U16(4).Str("late").Str("").U8(1).U8(4).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U32(0).U32(0)
             .U16(1).U16(99));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(g_RoomList[4].title, "late");
    RunTheFadeOut(ui.ui);
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuRoomInvitation);
}

}  // namespace
