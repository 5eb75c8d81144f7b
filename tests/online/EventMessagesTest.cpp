/*
 * Feeds the dispatcher game-server messages of types 69, 102, 103 and 104 and checks what they
 * leave behind. A test builds the body with WireFields, Send puts the type and sub bytes in front,
 * and the result is read back from shared globals: the event state, the UI state, the message box,
 * the system message list and user 0. Because these outlive a test, the fixture resets them on
 * both sides of it, and tests clear the box by hand before expecting none. Messages cut short or
 * out of range show only in the undecodable count, which adds up within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "online/place/OwnInfo.h"
#include "online/social/EventMessages.h"
#include "servers/Village.h"
#include "support/OnlineResets.h"
#include "support/WireFields.h"
#include "ui/UiState.h"

namespace {

using Bytes = std::vector<uint8_t>;

using B = WireFields;

// The local card box: 30 card records.
WireFields CardBox(int grade) {
    WireFields w;
    for (int i = 0; i < 30; ++i) w.Card(0, grade);
    return w;
}
// The battle count, the second number and the twelve mission bytes.
WireFields Missions(uint32_t battles, uint32_t second, int firstByte) {
    // The mission bytes count up from firstByte, so a stored byte tells its own position: with
    // firstByte 1, index 11 must hold 12.
    WireFields w;
    w.U32(battles).U32(second);
    for (int i = 0; i < 12; ++i) w.U8(firstByte + i);
    return w;
}

class EventMessages : public DispatchTest {
protected:
    // The UI state has to exist before a message is sent, since handlers write the battle count
    // and the banner into it. The zone state is the neutral place to start from: a match, the room
    // lobby and match loading hold some announcements back.
    void SetUp() override {
        DispatchTest::SetUp();
        ResetEventState();
        ResetExchangeScreenState();
        ResetItemMessages();
        GetOwnInfo() = OwnInfoState{};
        CreateUiState();
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        DestroyUiState();
        ResetEventState();
        ResetExchangeScreenState();
        ResetItemMessages();
        GetOwnInfo() = OwnInfoState{};
        DispatchTest::TearDown();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    static unsigned Undecodable() { return GetGameDispatchCounts().undecodable; }
    // Gives an empty string when the list is empty, so a missing message fails a text comparison
    // instead of reading through null.
    static std::string SystemText() {
        const SystemMessage* m = GetSystemMessageList().First();
        return m ? m->text : std::string();
    }
    // Both numbers are cut to one byte, so a negative sub travels as its two's complement: -1
    // becomes 255 and -8 becomes 248.
    static void Send(int type, int sub, const Bytes& tail = {}) {
        Bytes m{static_cast<uint8_t>(type), static_cast<uint8_t>(sub)};
        m.insert(m.end(), tail.begin(), tail.end());
        DispatchTest::Dispatch(m);
    }
    static void TypeSomething() { SetTypedText("ABC-123"); }
};

// ---- type 69: coupon results

TEST_F(EventMessages, CouponResultsShowTheirKindsRefusalAndClearTheTypedText) {
    // Only result 1 keeps the typed text. Results without a text of their own, such as 0 and -5,
    // open no box but still clear it.
    struct Case {
        int sub, result;
        const char* box;  // null: no box
        bool clears;
    };
    const Case cases[] = {
        {29, 1, nullptr, false},
        {29, -1, "게임쿠폰번호가 아닙니다", true},
        {29, -2, "이미 사용된 게임쿠폰번호입니다", true},
        {29, -3, "이미 게임쿠폰으로 선물을 받았습니다", true},
        {29, -4, "게임쿠폰번호가 아닙니다", true},
        {30, 1, nullptr, false},
        {30, -1, "틴캐시쿠폰번호를 입력해주세요", true},
        {30, -2, "이미 사용된 틴캐시쿠폰번호입니다", true},
        {30, -3, "이미 틴캐시쿠폰으로 선물을 받았습니다", true},
        {30, -4, "틴캐시쿠폰번호가 아닙니다", true},
        {31, -1, "DMB쿠폰번호를 입력해주세요", true},
        {31, -2, "이미 사용된 DMB쿠폰번호입니다", true},
        {31, -3, "이미 DMB쿠폰으로 선물을 받았습니다", true},
        {31, -4, "DMB쿠폰번호가 아닙니다", true},
        {32, -1, "골뱅이 쿠폰번호를 입력해주세요", true},
        {32, -2, "이미 사용된 골뱅이쿠폰번호입니다", true},
        {32, -3, nullptr, true},
        {32, -4, "골뱅이 쿠폰번호가 아닙니다", true},
        {29, -5, nullptr, true},
        {29, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        // Without this reset, the box of the row before would still be open when a row expects
        // none.
        g_MessageBox = MessageBoxState{};
        TypeSomething();
        // The result goes out as 32 bits, so -1 is four bytes of 0xFF and has to be read back as
        // signed.
        Send(69, c.sub, B().U32(static_cast<uint32_t>(c.result)));
        const std::string what = std::to_string(c.sub) + " / " + std::to_string(c.result);
        if (c.box)
            EXPECT_EQ(BoxText(), K(c.box)) << what;
        else
            EXPECT_FALSE(g_MessageBox.open) << what;
        EXPECT_EQ(std::string(TypedText()).empty(), c.clears) << what;
    }
    EXPECT_EQ(Undecodable(), 0u);
}

TEST_F(EventMessages, TheCardCouponsSuccessIsASystemMessage) {
    TypeSomething();
    Send(69, 32, B().U32(1));
    EXPECT_EQ(SystemText(), K("축하합니다. 유니크카드 2장이 지급되었습니다."));
    EXPECT_EQ(GetSystemMessageList().First()->frames, 100);
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_STREQ(TypedText(), "ABC-123");
}

// ---- type 69: missions, recommendations and the rest

TEST_F(EventMessages, TheMissionRecordIsStoredQuietlyOrWithTheRewardBox) {
    // Battles 7, second number 9, then the bytes 1 to 12.
    Send(69, 4, Missions(7, 9, 1));
    EXPECT_EQ(g_pUiState->dailyBattleCount, 7);
    EXPECT_EQ(g_EventState.bonusSecond, 9u);
    EXPECT_EQ(g_EventState.missions[11], 12);
    EXPECT_FALSE(g_MessageBox.open);

    // Sub 5 has the same record followed by a 64-bit money value. 123456789012 does not fit in 32
    // bits, so a shortened read would show.
    Send(69, 5, Missions(20, 1, 30).U64(123456789012));
    EXPECT_EQ(g_pUiState->dailyBattleCount, 20);
    EXPECT_EQ(g_EventState.missions[0], 30);
    EXPECT_EQ(Me().money, 123456789012);
    ASSERT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kEventBoxSteps);
    EXPECT_EQ(std::string(g_MessageBox.lines[0]), K("축하합니다"));
    EXPECT_EQ(std::string(g_MessageBox.lines[2]), K("다음 미션은 내일 또 다시 수행이 가능합니다"));

    // a record cut short stores nothing
    Send(69, 4, B().U32(1).U32(2));
    // The two numbers arrived whole but the twelve bytes did not. The count stays 20 rather than
    // 1, so nothing is stored until the whole record has been read.
    EXPECT_EQ(Undecodable(), 1u);
    EXPECT_EQ(g_pUiState->dailyBattleCount, 20);
    EXPECT_EQ(g_EventState.missions[0], 30);
}

TEST_F(EventMessages, TheRefusalsOfTheExchangesReleaseTheScreen) {
    for (int sub : {2, 3, 9, 99}) {
        // Set again for each sub, so that each refusal has to release the screen by itself.
        g_ExchangeRequestPending = 1;
        Send(69, sub);
        EXPECT_EQ(g_ExchangeRequestPending, 0) << sub;
    }
    EXPECT_EQ(BoxText(), K("해당 물고기가 부족합니다"));
}

TEST_F(EventMessages, NamesAreShownAsTextNeverAsAFormat) {
    // Used as a format string, this name would lose its percent signs or read arguments that do
    // not exist.
    Send(69, 8, B().Str("%s%n%d"));
    EXPECT_EQ(BoxText(), "%s%n%d" + K("님이 추천하셨습니다"));
    Send(69, 16, B().Str("Bo%1%"));
    // The message carries only a name, so the 100 does not come from its bytes.
    EXPECT_EQ(g_RecommendEventValue, 100u);
    EXPECT_EQ(SystemText().rfind("Bo%1%" + K("님이 추천하셨습니다."), 0), 0u);
    // a name past 1,024 bytes drops the message
    g_MessageBox = MessageBoxState{};
    // One byte over the limit of 1,024.
    Send(69, 8, B().Str(std::string(1025, 'x')));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Undecodable(), 1u);
}

TEST_F(EventMessages, ACashWinIsNotAnnouncedDuringAMatchTheLobbyOrLoading) {
    for (int state : {kStateMatch, kStateRoomLobby, kStateMatchLoading}) {
        GAME_SUN = state;
        Send(69, 26, B().Str("Kim").U32(500));
        EXPECT_EQ(GetSystemMessageList().Count(), 0u) << state;
    }
    GAME_SUN = kStateZone;
    Send(69, 26, B().Str("Kim").U32(500));
    EXPECT_EQ(SystemText(), "Kim" + K("님이 켈바도라 500 캐쉬를 획득하셨습니다"));
    EXPECT_EQ(GetSystemMessageList().First()->frames, 200);
}

TEST_F(EventMessages, TheEventValuesAndTheExchangeAnswerAreStored) {
    Send(69, 17, B().U32(5));
    EXPECT_EQ(g_RecommendEventValue, 5u);
    Send(69, 19, B().U32(6));
    EXPECT_EQ(g_RecommendEventValue, 6u);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kTicketBoxSteps);
    EXPECT_EQ(std::string(g_MessageBox.lines[1]), K("문화상품권 당첨에 실패하셨습니다."));
    // The bytes run from 1 to 11, so 11 at index 10 shows that the first one lands at index 0 and
    // none is taken off for iconState.
    Send(69, 11, B().U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8).U8(9).U8(10).U8(11));
    EXPECT_EQ(g_EventState.iconState, 1);
    EXPECT_EQ(g_EventState.iconBytes[10], 11);
    Send(69, 12);
    EXPECT_EQ(g_EventState.iconState, 2);
    Send(69, 28, B().U8(3));
    EXPECT_EQ(g_EventState.rewardStage, 3);
    Send(69, 20, B().Str("name"));
    EXPECT_EQ(g_EventState.nameText, "name");
    Send(69, 33, B().U32(41));
    EXPECT_EQ(g_ExchangeScreen.resultValue, 41);
    // Neither sub carries a body here, and neither counts as undecodable.
    Send(69, 25);
    Send(69, 200);
    EXPECT_EQ(Undecodable(), 0u);
}

// ---- types 103 and 104: the event flags

TEST_F(EventMessages, TheNewYearEventSwitchesTheFlagsAndTheBanner) {
    // The own info keeps the value as sent, while both effect flags shrink it to 0 or 1: 7 is kept
    // as 7 but sets the flags to 1. The 0 stands between the two other rows so that the last one
    // has to switch everything on again.
    struct Case {
        int value;
        uint8_t flags;
        const char* banner;
    };
    for (const Case& c : {Case{1, 1, "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!"},
                          Case{0, 0, "설날 특별 이벤트가 종료되었습니다"},
                          Case{7, 1, "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!"}}) {
        DispatchTest::Dispatch({103, static_cast<uint8_t>(c.value)});
        EXPECT_EQ(GetOwnInfo().newYearEvent, c.value) << c.value;
        EXPECT_EQ(g_EventState.g_EventEffectFlags[0], c.flags) << c.value;
        EXPECT_EQ(g_EventState.g_EventEffectFlags[1], c.flags) << c.value;
        EXPECT_EQ(g_pUiState->topNoticeText, K(c.banner)) << c.value;
    }
}

// The local servers' --season word, built from the table, sets the season
// flag the snowball key reads.
TEST_F(EventMessages, TheLocalServersSeasonWordSetsTheSeasonFlag) {
    DispatchTest::Dispatch(wire::SeasonEvent(1));
    EXPECT_EQ(g_EventState.g_EventEffectFlags[0], 1);
    DispatchTest::Dispatch(wire::SeasonEvent(0));
    EXPECT_EQ(g_EventState.g_EventEffectFlags[0], 0);
}

TEST_F(EventMessages, TheEventFlagIsKeptAndShowsNoBanner) {
    for (uint8_t v : {uint8_t{2}, uint8_t{0}, uint8_t{5}}) {
        DispatchTest::Dispatch({104, v});
        EXPECT_EQ(GetOwnInfo().eventFlag, v);
    }
    EXPECT_TRUE(g_pUiState->topNoticeText.empty());
    // With no value byte after the type, the message is refused.
    DispatchTest::Dispatch({104});
    EXPECT_EQ(Undecodable(), 1u);
}

// ---- type 102: gifts and refusals

TEST_F(EventMessages, ACardBoxFillsTheWholeBoxOrNothing) {
    Send(102, 2, CardBox(4));
    EXPECT_EQ(Me().cards[0].GetGrade(), 4);
    EXPECT_EQ(Me().cards[29].GetGrade(), 4);
    EXPECT_EQ(BoxText(), K("        유니크카드를 발급받으셨습니다         카드함을 확인해 보세요"));

    // 29 of the 30 records, with another grade. Slot 0 keeps grade 4, so no card is stored before
    // the whole box has been read.
    B cut;
    for (int i = 0; i < 29; ++i) cut.Card(0, 6);
    Send(102, 3, cut);
    EXPECT_EQ(Undecodable(), 1u);
    EXPECT_EQ(Me().cards[0].GetGrade(), 4);
}

TEST_F(EventMessages, OneCardGoesIntoItsSlotOnlyWhenTheSlotIsInTheBox) {
    // slot -1 reads no card: the message ends there
    Send(102, 13, B().U16(0xFFFF));
    EXPECT_EQ(Undecodable(), 0u);
    Send(102, 13, B().U16(5).Card(0, 3));
    EXPECT_EQ(Me().cards[5].GetGrade(), 3);
    // The box has slots 0 to 29, so 30 is the first one outside it and is refused even with a
    // complete card behind it.
    Send(102, 13, B().U16(30).Card(0, 3));
    EXPECT_EQ(Undecodable(), 1u);
    // Sub 14 carries a slot and no card, and empties that slot.
    Send(102, 14, B().U16(5));
    EXPECT_TRUE(Me().cards[5].IsEmpty());
    Send(102, 14, B().U16(31));
    EXPECT_EQ(Undecodable(), 2u);
}

TEST_F(EventMessages, AGivenCharacterCardLeavesItsBoxOpenLong) {
    Send(102, 15, B().U16(2).Card(0, 5));
    EXPECT_EQ(Me().cards[2].GetGrade(), 5);
    EXPECT_EQ(BoxText(), K("캐릭터카드가 지급되었습니다."));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kCharacterCardBoxSteps);
    EXPECT_EQ(g_MessageBox.mode, kMessageBoxItemOffer);
    g_MessageBox = MessageBoxState{};
    // Slot -1 again ends the message without a card, and then no box opens either.
    Send(102, 15, B().U16(0xFFFF));
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(EventMessages, CurrencyExperienceAndRefusals) {
    Send(102, 1, B().U64(1000));
    EXPECT_EQ(Me().money, 1000);
    // The message carries 55555, yet the box says 10000: that number belongs to the fixed text and
    // is not worked out from the experience.
    Send(102, 9, B().U64(55555));
    EXPECT_EQ(Me().exp, 55555);
    EXPECT_EQ(BoxText(), K("10000경험치가 상승했습니다"));
    struct Case {
        int sub;
        const char* box;
    };
    for (const Case& c : {Case{-1, "잘못된 시리얼 넘버입니다"}, Case{-4, "이벤트 기간이 지났습니다"},
                          Case{-7, "아이템 슬롯이 1개 이상이어야 합니다"}}) {
        Send(102, static_cast<uint8_t>(c.sub));
        EXPECT_EQ(BoxText(), K(c.box)) << c.sub;
    }
    // Clears the last refusal's box, so that an unknown sub on either side, 21 or -8, can be seen
    // to open none.
    g_MessageBox = MessageBoxState{};
    Send(102, 21);
    Send(102, static_cast<uint8_t>(-8));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Undecodable(), 0u);
}

}  // namespace
