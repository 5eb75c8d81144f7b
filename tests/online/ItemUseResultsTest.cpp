/*
 * Feeds hand-built server messages 108, 110 and 116 to the dispatcher and checks what they change:
 * user rows, mission flags, the cash-shop reveal, menus, message boxes and the field chat log. M
 * puts the code bytes in front of the fields written by WireFields, and Dispatch handles the
 * result at once, so effects can be read on the next line. Row 0 is the local user, and many
 * messages treat it differently from other rows. The undecodable counter tells a message that was
 * dropped as malformed from one that was accepted without visible effect. Most of the state is
 * global, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Game.h"
#include "core/Options.h"
#include "enemies/MissionState.h"
#include "fight/FightSeams.h"
#include "items/CashShopState.h"
#include "messages/ChatLog.h"
#include "online/items/ItemUseResults.h"
#include "servers/Reveals.h"
#include "support/ItemStateReset.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/Mission.h"
#include "writers/SpriteWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Any row but 0 would do, since row 0 belongs to the local user.
constexpr int kOther = 7;

// The tail is copied unchanged after the head and no length is added, so a test can shorten the
// result to imitate a cut message.
Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
    Bytes m(head);
    m.insert(m.end(), tail.begin(), tail.end());
    return m;
}

class ItemUseResults : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // The global is pointed at a state owned by the fixture. TearDown puts the old pointer
        // back, because ui_ is destroyed right after it.
        savedUi_ = g_pUiState;
        g_pUiState = ui_.get();
        ResetCashShop();
        ResetPopupMenus();
        GetChatLog(ChatLogId::kField).SetArea(0, 0, 800, 200, 15);
        // The mission starts as cleared, ended and not running, the opposite of what a restart
        // leaves, so a revival that restarts it changes all three flags.
        g_MissionCleared = 1;
        g_MissionEnded = 1;
        g_MissionRunning = 0;
        // The seam takes a lambda without captures, which is why getUps_ is a static member and
        // has to be emptied for each test.
        seams_.Put(g_FightSeams.SendGetUp, [](int kind) { getUps_.push_back(kind); });
        getUps_.clear();
        // The box reveals load this sheet from the game directory. Two small white frames are
        // enough for the later check that its frame count is above 0.
        SpriteImage glint{2, 2, std::vector<uint16_t>(4, 0xFFFF)};
        dir_.Write("Data/MagicBoxOpenEffect.spr",
                   ToString(BuildSpriteFile("MagicBoxOpenEffect.spr", {glint, glint})));
    }
    void TearDown() override {
        ResetCashShop();
        ResetPopupMenus();
        GetChatLog(ChatLogId::kField).Clear();
        // Drops the options that SetReviveOffers installed, so a revival setting doesn't reach the
        // next test.
        GameData::Instance()->SetGameOptions(nullptr);
        g_MissionCleared = 0;
        g_MissionEnded = 0;
        g_MissionRunning = 0;
        g_pUiState = savedUi_;
        DispatchTest::TearDown();
    }
    static std::string ToString(const Bytes& b) { return std::string(b.begin(), b.end()); }
    static User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }
    static unsigned Undecodable() { return GetGameDispatchCounts().undecodable; }
    // Installs a whole new options object and hands over its ownership, so anything set in an
    // earlier one is lost.
    static void SetReviveOffers(bool on) {
        auto options = MakeOwned<GameOptions>();
        (*options)[GameOptions::kReviveOffers] = on ? 1 : 0;
        GameData::Instance()->SetGameOptions(std::move(options));
    }

    inline static std::vector<int> getUps_;
    TempGameDir dir_;
    ManualClock clock_;
    std::unique_ptr<UiState> ui_ = std::make_unique<UiState>();
    UiState* savedUi_ = nullptr;
};

// ---- refusals and the error code

TEST_F(ItemUseResults, TheErrorCodeLineIsBuiltWholeWithTheSignedCode) {
    // 0xFFFFFFFB is 2^32 - 5, so read as a signed value it is -5; an unsigned reading would print
    // 4294967291.
    Dispatch(M({108, 0}, WireFields().U32(0xFFFFFFFBu)));
    EXPECT_EQ(BoxText(), K("에러코드 : -5"));
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 5000);
}

TEST_F(ItemUseResults, AFailedPurchaseGoesBackToTheSavedScreenWhateverTheReason) {
    // Reason 1 opens a message box, while 0 and 7 stay silent, yet all three must restore the
    // screen.
    for (int reason : {1, 0, 7}) {
        g_MessageBox = MessageBoxState{};
        // -1 is the screen state of a purchase waiting for its answer; without the return it would
        // stay there.
        GAME_SUN = -1;
        g_CashShop.returnState = kStateCashShop;
        Dispatch(M({108, 254, static_cast<uint8_t>(reason)}));
        EXPECT_EQ(GAME_SUN, kStateCashShop) << reason;
        EXPECT_EQ(g_MessageBox.open, reason == 1) << reason;
    }
}

// ---- user indexes

TEST_F(ItemUseResults, AUserIndexOutsideTheTableDropsTheMessage) {
    // A mark: if a bad index were turned into row 0, the record reset of code 3 would change these
    // wins to 0.
    Row(0).wins = 4;
    // kUserCount is the first index past the table and 0xFFFF the highest a 16-bit field can hold.
    // The fields are otherwise complete, so the index alone is the reason for the drop.
    const std::vector<Bytes> messages = {
        M({108, 2}, WireFields().U16(kUserCount).U32(9).Str("1:1:1")),
        M({108, 3}, WireFields().U16(kUserCount)),
        M({108, 5}, WireFields().U8(1).U16(0xFFFF)),
        M({108, 7}, WireFields().U16(kUserCount).Str("x")),
    };
    for (const Bytes& m : messages) Dispatch(m);
    EXPECT_EQ(Undecodable(), messages.size());
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Row(0).wins, 4);
    EXPECT_TRUE(getUps_.empty());
}

// ---- skill, record and nickname

TEST_F(ItemUseResults, ASkillResetOfAnotherUserOnlyReplacesItsSkills) {
    // The level set here must vanish, which shows that the list replaces the skills and isn't
    // merged: two entries arrive and the count is 2. The 40 free points in the message are ignored
    // for another user, whose 3 remain.
    Row(kOther).skills.SetLevel(9, 9, 9);
    Row(kOther).SetSkillPointsFree(3);
    Dispatch(M({108, 2}, WireFields().U16(kOther).U32(40).Str("1:2:3,4:5:6")));
    EXPECT_EQ(Row(kOther).skills.Count(), 2u);
    EXPECT_EQ(Row(kOther).skills.GetLevel(4, 5), 6);
    EXPECT_EQ(Row(kOther).skills.GetFreePoints(), 3);
    EXPECT_FALSE(g_MessageBox.open);
}

// The same code takes the other path for row 0: the skill list in the message is not applied, the
// skills end up empty and the 40 free points are stored.
TEST_F(ItemUseResults, ASkillResetOfTheLocalUserEmptiesItsSkillsAndSetsTheFreePoints) {
    Row(0).skills.SetLevel(1, 1, 5);
    Dispatch(M({108, 2}, WireFields().U16(0).U32(40).Str("1:2:3")));
    EXPECT_EQ(Row(0).skills.Count(), 0u);
    EXPECT_EQ(Row(0).skills.GetFreePoints(), 40);
    EXPECT_EQ(BoxText(), K("스킬이 초기화 되었습니다"));
}

TEST_F(ItemUseResults, RecordAndNicknameChangesReachTheNamedUserAndTalkOnlyToTheLocalOne) {
    Row(kOther).wins = Row(kOther).losses = 5;
    Dispatch(M({108, 3}, WireFields().U16(kOther)));
    EXPECT_EQ(Row(kOther).wins, 0);
    EXPECT_EQ(Row(kOther).losses, 0);
    Dispatch(M({108, 7}, WireFields().U16(kOther).Str("newname")));
    EXPECT_EQ(Row(kOther).nickname, "newname");
    EXPECT_FALSE(g_MessageBox.open);

    // A menu is opened first so that its closing can be seen; the change of another user's
    // nickname above opens no box.
    OpenMenu(20);
    Dispatch(M({108, 7}, WireFields().U16(0).Str("mine")));
    EXPECT_EQ(Row(0).nickname, "mine");
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(BoxText(), K("닉네임이 변경되었습니다"));
}

// ---- revival

TEST_F(ItemUseResults, RevivalKindThreeWithoutTheReviveOptionOnlyRestoresHp) {
    // With the option off, kind 3 restores the hp and clears visible, but the counter, the mission
    // flags and the get-up request are left alone. The 77 is a mark that either counter value
    // would overwrite.
    SetReviveOffers(false);
    User& me = Row(0);
    me.hp = 0;
    me.visible = 1;
    me.respawnCounter = 77;
    Dispatch(M({108, 5}, WireFields().U8(3).U16(0)));
    EXPECT_EQ(Undecodable(), 0u);
    EXPECT_EQ(me.hp, me.GetMaxHp());
    EXPECT_EQ(me.visible, 0);
    EXPECT_EQ(me.respawnCounter, 77);
    EXPECT_EQ(g_MissionRunning, 0);
    EXPECT_EQ(g_MissionCleared, 1);
    EXPECT_TRUE(getUps_.empty());
}

TEST_F(ItemUseResults, RevivalSetsTheCounterByKindRestartsTheMissionAndTheLocalUserGetsUp) {
    struct Case {
        int kind;
        int user;
        bool offers;
        int16_t counter;
        bool getsUp;
    };
    // Kind 1 sets the counter to -3500, kinds 2 and 3 to -50, and kind 3 needs the option for it.
    // The last row revives another user: the mission restarts all the same, but no get-up is sent.
    for (const Case& c : {Case{1, 0, false, -3500, true}, Case{2, 0, false, -50, true},
                          Case{3, 0, true, -50, true}, Case{1, kOther, false, -3500, false}}) {
        SetReviveOffers(c.offers);
        getUps_.clear();
        g_MissionRunning = 0;
        // Each round restarts the mission, so the flags have to be put back or later rounds would
        // pass without any effect.
        g_MissionCleared = g_MissionEnded = 1;
        Row(c.user).respawnCounter = 5;
        Dispatch(M({108, 5}, WireFields().U8(c.kind).U16(c.user)));
        EXPECT_EQ(Row(c.user).respawnCounter, c.counter) << c.kind << " " << c.user;
        EXPECT_EQ(g_MissionRunning, 1) << c.kind;
        EXPECT_EQ(g_MissionCleared, 0) << c.kind;
        EXPECT_EQ(g_MissionEnded, 0) << c.kind;
        EXPECT_EQ(getUps_, c.getsUp ? std::vector<int>{1} : std::vector<int>{}) << c.kind << " " << c.user;
    }
}

// ---- card reveals

TEST_F(ItemUseResults, ASingleCardLeavesExactlyTheMiddleOneFaceDown) {
    // The one card goes to index 2 of a five-card reveal. The other four places count as already
    // turned, so only the middle one is left for the player to open.
    Dispatch(M({108, 13}, WireFields().Card(0, 6)));
    EXPECT_EQ(g_CashShop.revealKind, kRevealFiveCards);
    EXPECT_EQ(g_CashShop.cards[2].GetGrade(), 6);
    int faceDown = 0;
    for (int i = 0; i < 5; ++i) faceDown += g_CashShop.steps[i] < kRevealedStep;
    EXPECT_EQ(faceDown, 1);
    EXPECT_LT(g_CashShop.steps[2], kRevealedStep);
    EXPECT_EQ(g_CashShop.active[2], 1);
}

TEST_F(ItemUseResults, CardPacksFillTheRevealAndACutPackChangesNothing) {
    WireFields ten;
    // The grades run from 0 to 8 and the tenth card wraps to 9 % 9 = 0, so the checks on places 8
    // and 9 would catch a shifted card.
    for (int i = 0; i < 10; ++i) ten.Card(0, i % 9);
    Dispatch(M({108, 14}, ten));
    EXPECT_EQ(g_CashShop.revealKind, kRevealTenCards);
    EXPECT_EQ(g_CashShop.cards[9].GetGrade(), 0);
    EXPECT_EQ(g_CashShop.cards[8].GetGrade(), 8);

    ResetCashShop();
    // Only the last byte of the fifth card is missing. The first four are complete, yet place 0
    // must stay empty, so nothing may be stored before the whole pack has been read.
    Bytes cut = M({108, 6}, WireFields().Card(0, 5).Card(0, 5).Card(0, 5).Card(0, 5).Card(0, 5));
    cut.pop_back();
    Dispatch(cut);
    EXPECT_EQ(Undecodable(), 1u);
    EXPECT_EQ(g_CashShop.revealKind, kRevealNone);
    EXPECT_TRUE(g_CashShop.cards[0].IsEmpty());
}

// ---- boxes and their announcements

TEST_F(ItemUseResults, BoxCodesStartTheirKindStoreThePrizeAndOnlyFiftyAndFiftyFourTheMoney) {
    struct Case {
        uint8_t code;
        int kind;
        bool money;
    };
    for (const Case& c : {Case{50, kRevealMagicBox, true}, Case{52, kRevealGiftBoxA, false},
                          Case{53, kRevealGiftBoxB, false}, Case{54, kRevealMoneyBox, true}}) {
        ResetCashShop();
        // The 11 must survive codes 52 and 53, whose messages end after the prize.
        Row(0).money = 11;
        WireFields f;
        f.U32(1806);
        // This amount doesn't fit in 32 bits, so a read or store of the lower half alone would
        // show.
        if (c.money) f.U64(123456789012ull);
        Dispatch(M({108, c.code}, f));
        EXPECT_EQ(g_CashShop.revealKind, c.kind) << int(c.code);
        EXPECT_EQ(g_CashShop.prize, 1806u) << int(c.code);
        EXPECT_EQ(g_CashShop.stopRequested[0], 0) << int(c.code);
        EXPECT_GT(g_CashShop.effectSheet.FrameCount(), 0) << int(c.code);
        EXPECT_EQ(Row(0).money, c.money ? 123456789012ll : 11) << int(c.code);
    }
}

// --reveals: the local servers' answer to the use of each of their card packs
// and boxes opens the reveal of its sub-kind on the user's screen, and counts
// the stack down.
TEST_F(ItemUseResults, EachRevealOfTheLocalServersOpensOnTheScreen) {
    struct Case {
        int32_t item;
        int kind;
        int activeCards;
    };
    const Case cases[] = {{279, kRevealFiveCards, 5}, {943, kRevealFiveCards, 1}, {5001, kRevealTenCards, 10},
                          {358, kRevealMagicBox, 0},  {282, kRevealGiftBoxA, 0},  {360, kRevealGiftBoxB, 0},
                          {20024, kRevealMoneyBox, 0}};
    // Fails as soon as the servers' list of reveal items and this table differ in length, so a new
    // item can't go untested.
    ASSERT_EQ(std::size(cases), std::size(wire::kRevealItems));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ResetCashShop();
        wire::ItemKeeper keeper(0, 1, 5000, {});
        wire::ItemRecord record;
        record.index = c.item;
        // With two in the stack, one remains after the use, and the count at (0, 4) can still be
        // read.
        record.count = 2;
        keeper.Settle(5000, 0, 4, record);
        // The request is 36, 1, then page 0 and slot 4 as 16-bit values, naming the place that was
        // filled just above.
        const auto answer =
            wire::AnswerRevealUse(keeper, wire::Padded(wire::Writer().U8(36).U8(1).U16(0).U16(4)));
        ASSERT_TRUE(answer.has_value());
        // a gift box also gives the item it shows, into the first free place
        const bool gift = c.kind == kRevealGiftBoxA || c.kind == kRevealGiftBoxB;
        ASSERT_EQ(answer->size(), gift ? 3u : 2u);
        for (const Bytes& m : *answer) Dispatch(m);
        if (gift) {
            ASSERT_TRUE(keeper.At(0, 0).has_value());
            EXPECT_EQ(static_cast<uint32_t>(keeper.At(0, 0)->index), g_CashShop.prize);
            keeper.Settle(keeper.Money(), 0, 0, std::nullopt);
        }
        EXPECT_EQ(Undecodable(), 0u);
        EXPECT_EQ(g_CashShop.revealKind, c.kind);
        int faceDown = 0;
        // A card counts when its place is active and its step is still below kRevealedStep, which
        // leaves 0 for the boxes, as they show no cards.
        for (int i = 0; i < kRevealCardCount; ++i) faceDown += g_CashShop.active[i] && g_CashShop.steps[i] < kRevealedStep;
        EXPECT_EQ(faceDown, c.activeCards);
        EXPECT_EQ(keeper.At(0, 4)->count, 1u);
    }
    // the third box's 2,000,000 is paid
    EXPECT_EQ(Row(0).money, 2005000);
    // another item's use is not the reveals' to answer
    wire::ItemKeeper keeper(0, 1, 0, {});
    wire::ItemRecord potion;
    potion.index = 4101;
    potion.count = 1;
    keeper.Settle(0, 0, 0, potion);
    EXPECT_FALSE(wire::AnswerRevealUse(keeper, wire::Padded(wire::Writer().U8(36).U8(1).U16(0).U16(0))));
}

// The name contains format markers that must come out unchanged, so it can't be used as a format
// string. Prizes 4 and 1388 have a text; 6 under code 51 and 3 under code 55 have none, and the
// log stays at two lines.
TEST_F(ItemUseResults, APrizeAnnouncementTakesTheNameAsTextAndUnknownPrizesSayNothing) {
    const ChatLog& log = GetChatLog(ChatLogId::kField);
    Dispatch(M({108, 51}, WireFields().Str("%1% %s").U32(4)));
    ASSERT_EQ(log.LineCount(), 1);
    EXPECT_EQ(log.Line(0).text, "%1% %s" + K("님이 마법상자에서 미쓰카드를 획득하셨습니다."));
    EXPECT_EQ(log.Line(0).colour, 0x00FF00u);
    Dispatch(M({108, 55}, WireFields().Str("kim").U32(1388)));
    ASSERT_EQ(log.LineCount(), 2);
    EXPECT_EQ(log.Line(1).text, "kim" + K("님이 마법상자II에서 100 스킬북을 획득하셨습니다."));
    Dispatch(M({108, 51}, WireFields().Str("kim").U32(6)));
    Dispatch(M({108, 55}, WireFields().Str("kim").U32(3)));
    EXPECT_EQ(log.LineCount(), 2);
}

TEST_F(ItemUseResults, CharacterCodesShowTheirLinesWithTwentyTwoAndTwentyThreeAlike) {
    // Sized 28 so that a code up to 27 is its own index; the places below 16 stay empty.
    std::string first[28];
    for (int code = 16; code <= 27; ++code) {
        g_MessageBox = MessageBoxState{};
        Dispatch(M({108, static_cast<uint8_t>(code)}));
        first[code] = g_MessageBox.lines[0];
        EXPECT_EQ(std::string(g_MessageBox.lines[1]), K("각각 5개씩 발급하였습니다")) << code;
    }
    EXPECT_EQ(first[22], first[23]);
    EXPECT_EQ(first[16], K("골리앗 유니크카드와 골리앗 변환석을"));
    EXPECT_EQ(first[27], K("사륜비 유니크카드와 사륜비 변환석을"));
    // Shows that neighbouring codes normally differ, so the equality of 22 and 23 isn't the result
    // of one text for all.
    EXPECT_NE(first[21], first[22]);
}

TEST_F(ItemUseResults, CashLimitedSalesAndUnknownCodes) {
    Dispatch(M({108, 1}, WireFields().U32(777)));
    EXPECT_EQ(Row(0).cash, 777);
    WireFields counts;
    // The ten counts run from 100 to 109; finding 109 at index 9 proves that the whole list was
    // read in order.
    for (int i = 0; i < 10; ++i) counts.U32(100 + i);
    Dispatch(M({108, 11}, counts));
    EXPECT_EQ(g_CashShop.limitedSaleCounts[9], 109);
    // 40 and 28, the first code after the character lines, are accepted and ignored: no box opens
    // and neither is counted as undecodable.
    Dispatch(M({108, 40}));
    Dispatch(M({108, 28}));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Undecodable(), 0u);
}

// ---- offers (110, 116)

TEST_F(ItemUseResults, AWebItemOfferStoresTheItemAndOpensItsMenuOnce) {
    // The second offer overwrites the stored id but finds the menu already open, so the depth
    // stays at 1. The later message with code 0 leaves the stored id as it was.
    Dispatch(M({110, 1}, WireFields().U32(8600)));
    Dispatch(M({110, 1}, WireFields().U32(8601)));
    EXPECT_EQ(ui_->webPurchaseId, 8601);
    EXPECT_TRUE(IsMenuOpen(kMenuWebCashItem));
    EXPECT_EQ(MenuDepth(), 1);
    Dispatch(M({110, 0}, WireFields().U32(1)));
    EXPECT_EQ(ui_->webPurchaseId, 8601);
}

TEST_F(ItemUseResults, AGiftOfferStoresItsFieldsTheKindAsItsLowByte) {
    // The kind is sent as 0x101, which is 257; only its low byte is kept, giving 1.
    Dispatch(M({116, 1}, WireFields().U32(5555).U32(0x101).U32(8).Str("for you")));
    EXPECT_EQ(ui_->cardMenuValue, 5555);
    EXPECT_EQ(ui_->cardMenuKind, 1);
    EXPECT_EQ(ui_->cardMenuId, 8);
    EXPECT_EQ(ui_->cardMenuText, "for you");
    EXPECT_TRUE(IsMenuOpen(kMenuGift));

    // Code 255 carries no fields and still has to decode, opening the failure box.
    Dispatch(M({116, 255}));
    EXPECT_EQ(BoxText(), K("실패했습니다"));
}

}  // namespace
