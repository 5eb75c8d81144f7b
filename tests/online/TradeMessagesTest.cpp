#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "core/Game.h"
#include "core/Options.h"
#include "items/ItemFixture.h"
#include "items/TradeState.h"
#include "messages/ChatLog.h"
#include "online/items/TradeMessages.h"
#include "support/ItemStateReset.h"
#include "support/ManualClock.h"
#include "support/QuestProbe.h"
#include "support/WireFields.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/RoomLobby.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

using B = WireFields;

// The bare cancel: type 71, sub 7.
const std::vector<Bytes> kCancel = {{71, 7}};

constexpr int kSword = 300, kPotion = 301;
const std::string kItems = ItemRecord(kSword, "*NAME \"Sword\"\n*ENABLE_TRADE 1\n") +
                           ItemRecord(kPotion, "*NAME \"Potion\"\n*MAX_ITEM_COUNT 50\n*ENABLE_TRADE 1\n");

class TradeMessages : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        tables_ = std::make_unique<LentTables>(kItems);
        zones_.ParseText(
            "*ZONE_INFO\n{\n*INDEX 2\n}\n*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n}\n"
            "*ZONE_INFO\n{\n*INDEX 40\n*FIELD_MOP_ZONE 3\n}\n");
        LendZoneTable(&zones_);
        savedGame_ = g_pGame;
        g_pGame = &game_;
        SetGameServerLoggedIn(true);
        Fresh();
        seams_.Put(g_OnlineSeams.ResetInventoryPanel, [] { ++panelResets_; });
        seams_.Put(g_OnlineSeams.ReturnToRoomLobby, [] { GAME_SUN = kStateRoomLobby; });
        panelResets_ = 0;
    }
    void TearDown() override {
        CloseAllMenus();
        ResetTradeState();
        g_pGame = savedGame_;
        LendZoneTable(nullptr);
        tables_.reset();
        DispatchTest::TearDown();
    }
    // A standing player in zone 2, no trade, nothing sent so far.
    void Fresh() {
        game_.lastActionTime = 0;
        clock_.now = 10000;
        ResetTradeState();
        CloseAllMenus();
        g_MessageBox.open = false;
        g_RefuseTrade = 0;
        g_NoGame = 0;
        GAME_SUN = kStateZone;
        Me().actionState = 0;
        Me().money = 0;
        for (auto& page : Me().inventory)
            for (Item& it : page) it.Reset();
        for (Card& c : Me().cards) c.Reset();
        Me().zone = 2;
        Me().nickname = "Ann";
        Me().roomNumber = -1;
        sentBefore_ = recorder_.Requests().size();
        ResetGameDispatchCounts();
    }
    static User& Me() { return GameData::Instance()->GetUsers()[0]; }
    static Bytes M(std::initializer_list<uint8_t> head, const Bytes& tail = {}) {
        Bytes m(head);
        m.insert(m.end(), tail.begin(), tail.end());
        return m;
    }
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        const std::vector<SentRequest> all = recorder_.Requests();
        for (size_t i = sentBefore_; i < all.size(); ++i) out.push_back(all[i].body);
        return out;
    }
    // A running trade between Ann (side 0) and Bob (side 1).
    void StartTrade() {
        Dispatch(M({74, 2}, B().Str("Ann").Str("Bob")));
        ASSERT_EQ(GAME_SUN, kStateTrade);
    }
    static void AllFlagsOn() {
        for (TradeSide& s : g_Trade.sides) s.accepted = s.confirmed = true;
    }
    static bool AnyFlag() {
        for (const TradeSide& s : g_Trade.sides)
            if (s.accepted || s.confirmed) return true;
        return false;
    }

    size_t sentBefore_ = 0;
    inline static int panelResets_ = 0;
    ManualClock clock_;
    std::unique_ptr<LentTables> tables_;
    ZoneTable zones_;
    Game game_;
    Game* savedGame_ = nullptr;
};

// ---- admission of the request and the start

TEST_F(TradeMessages, RequestsAreAdmittedOnlyForAStillPlayerWhereTradesMayHappen) {
    struct Case {
        const char* name;
        void (*set)(User&);
        bool menu;        // request menu 29 opens
        bool refusal;     // 71/7 leaves at once
    };
    const Case cases[] = {
        {"standing in zone 2", [](User&) {}, true, false},
        {"walking", [](User& u) { u.actionState = 1; }, false, true},
        {"just stopped", [](User&) { g_pGame->lastActionTime = 9500; }, false, true},
        {"in a room", [](User& u) { u.roomNumber = 3; }, false, false},
        {"mission zone", [](User& u) { u.zone = 180; }, false, false},
        {"field zone", [](User& u) { u.zone = 40; }, false, false},
        {"unknown zone", [](User& u) { u.zone = 77; }, false, false},
        {"refuses trades", [](User&) { g_RefuseTrade = 1; }, false, false},
        {"no-game place", [](User&) { g_NoGame = 1; }, false, false},
        {"in a shop", [](User&) { GAME_SUN = kStateItemShop; }, false, false},
        {"room lobby", [](User&) { GAME_SUN = kStateRoomLobby; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.set(Me());
        Dispatch(M({74, 1}, B().Str("Bob")));
        EXPECT_EQ(IsMenuOpen(kTradeRequestMenu), c.menu);
        if (c.menu) {
            EXPECT_STREQ(g_Trade.requesterName, "Bob");
        }
        EXPECT_EQ(Requests(), c.refusal ? kCancel : std::vector<Bytes>());
        EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    }
}

TEST_F(TradeMessages, AStartWhileWalkingIsRefusedAndOpensNothing) {
    Me().actionState = 1;
    Dispatch(M({74, 2}, B().Str("Ann").Str("Bob")));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(Requests(), kCancel);
}

TEST_F(TradeMessages, TheStartOpensTheTradeScreenWithBothNamesAndEmptySides) {
    QuestProbe quests(recorder_);
    g_Trade.sides[1].money = 5;
    g_Trade.sides[0].items[2].Bind(kSword);
    OpenMenu(kTradeRequestMenu);
    GetChatLog(ChatLogId::kTrade).AddLine("old line", -1, 0xFFFFFF, 0);
    Dispatch(M({74, 2}, B().Str("Ann").Str("Bob")));
    EXPECT_EQ(GAME_SUN, kStateTrade);
    EXPECT_EQ(g_Trade.previousState, kStateZone);
    EXPECT_STREQ(g_Trade.sideNames[0], "Ann");
    EXPECT_STREQ(g_Trade.sideNames[1], "Bob");
    EXPECT_EQ(TradeSideOf("Ann"), 0);
    EXPECT_EQ(g_Trade.sides[1].money, 0);
    EXPECT_TRUE(g_Trade.sides[0].items[2].IsEmpty());
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(GetChatLog(ChatLogId::kTrade).LineCount(), 0);
    EXPECT_EQ(panelResets_, 1);
    EXPECT_EQ(quests.Events(), std::vector<int>{kTradeQuestEvent});
}

TEST_F(TradeMessages, ANameThatDoesNotFitItsBufferDropsTheStart) {
    Dispatch(M({74, 2}, B().Str("Ann").Str(std::string(kTradeNameSize, 'x'))));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_STREQ(g_Trade.sideNames[1], "");
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 1u);
}

// ---- changes of the offers

TEST_F(TradeMessages, EverySlotChangeClearsBothSidesFlagsAndStampsTheTime) {
    StartTrade();
    struct Case {
        const char* name;
        Bytes message;
    };
    const Case cases[] = {
        {"item", M({74, 3}, B().U8(1).U8(1).U16(2).U16(7).Item(kPotion, 4))},
        {"card", M({74, 4}, B().U8(1).U8(0).U16(12).Card(0, 2))},
        {"money", M({74, 5}, B().U8(1).U64(700))},
        {"take back", M({74, 6}, B().U8(1).U8(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllFlagsOn();
        clock_.Advance(50);
        Dispatch(c.message);
        EXPECT_FALSE(AnyFlag());
        EXPECT_EQ(g_Trade.lastChangeTime, clock_.now);
    }
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

TEST_F(TradeMessages, AnItemReplacesTheCardOfItsCellAndTheOtherWayRound) {
    StartTrade();
    Dispatch(M({74, 4}, B().U8(3).U8(1).U16(12).Card(1, 4)));
    const TradeSide& bob = g_Trade.sides[1];
    EXPECT_EQ(bob.cards[3].GetKind(), 1);
    EXPECT_EQ(bob.cardSlots[3], 12);
    EXPECT_TRUE(HasTradeCard(1));
    EXPECT_TRUE(IsCardOfferedByTradeSide(1, 12));

    Dispatch(M({74, 3}, B().U8(3).U8(1).U16(4).U16(29).Item(kPotion, 4)));
    EXPECT_TRUE(bob.cards[3].IsEmpty());
    EXPECT_EQ(bob.cardSlots[3], -1);
    EXPECT_EQ(bob.items[3].GetIndex(), kPotion);
    EXPECT_EQ(bob.items[3].GetCount(), 4);
    EXPECT_TRUE(IsOfferedByTradeSide(1, 4, 29));
    EXPECT_FALSE(IsOfferedByTradeSide(0, 4, 29));
    EXPECT_FALSE(HasTradeCard(1));

    Dispatch(M({74, 4}, B().U8(3).U8(1).U16(5).Card(0, 1)));
    EXPECT_TRUE(bob.items[3].IsEmpty());
    EXPECT_EQ(bob.itemPages[3], -1);
    EXPECT_FALSE(IsOfferedByTradeSide(1, 4, 29));

    Dispatch(M({74, 6}, B().U8(3).U8(1)));
    EXPECT_FALSE(bob.CellFilled(3));
    EXPECT_EQ(bob.cardSlots[3], -1);
}

TEST_F(TradeMessages, MoneyOfASideIsItsOwn) {
    StartTrade();
    Dispatch(M({74, 5}, B().U8(0).U64(9'876'543'210ULL)));
    EXPECT_EQ(g_Trade.sides[0].money, 9'876'543'210LL);
    EXPECT_EQ(g_Trade.sides[1].money, 0);
}

TEST_F(TradeMessages, AnyIndexOutsideItsRangeDropsTheMessageAndChangesNothing) {
    StartTrade();
    AllFlagsOn();
    const Bytes bad[] = {
        M({74, 3}, B().U8(5).U8(0).U16(0).U16(0).Item(kSword)),   // cell
        M({74, 3}, B().U8(0).U8(2).U16(0).U16(0).Item(kSword)),   // side
        M({74, 3}, B().U8(0).U8(0).U16(5).U16(0).Item(kSword)),   // page
        M({74, 3}, B().U8(0).U8(0).U16(0).U16(30).Item(kSword)),  // slot
        M({74, 3}, B().U8(0).U8(0).U16(0xFFFF).U16(0).Item(kSword)),
        M({74, 4}, B().U8(0).U8(0).U16(30).Card(0, 1)),           // card slot
        M({74, 4}, B().U8(255).U8(0).U16(1).Card(0, 1)),
        M({74, 5}, B().U8(2).U64(1)),
        M({74, 6}, B().U8(0).U8(9)),
        M({74, 8}, B().U8(2)),
        M({74, 21}, B().U8(255)),
        M({74, 9}, B().U16(5).U16(0).Item(kSword)),
        M({74, 9}, B().U16(0).U16(30).Item(kSword)),
        M({74, 10}, B().U16(30).Card(0, 1)),
        M({74, 3}, B().U8(0).U8(0).U16(0).U16(0).U32(kSword)),    // record cut short
    };
    for (const Bytes& m : bad) Dispatch(m);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, std::size(bad));
    for (const TradeSide& s : g_Trade.sides)
        for (int cell = 0; cell < kTradeCells; ++cell) EXPECT_FALSE(s.CellFilled(cell));
    EXPECT_TRUE(g_Trade.sides[0].accepted && g_Trade.sides[1].confirmed);
    for (const auto& page : Me().inventory)
        for (const Item& it : page) EXPECT_TRUE(it.IsEmpty());
}

// ---- flags, completion, cancel and close

TEST_F(TradeMessages, TheSecondAcceptanceBringsTheConfirmHint) {
    StartTrade();
    Dispatch(M({74, 8}, B().U8(1)));
    EXPECT_TRUE(g_Trade.sides[1].accepted);
    EXPECT_FALSE(g_MessageBox.open);
    Dispatch(M({74, 8}, B().U8(0)));
    EXPECT_EQ(BoxText(), K("교환결정 버튼을 누르시면 거래가 완료됩니다."));
    Dispatch(M({74, 21}, B().U8(0)));
    EXPECT_TRUE(g_Trade.sides[0].confirmed);
    EXPECT_FALSE(g_Trade.sides[1].confirmed);
}

// Each client gets the final changes of its own inventory: Ann gives her
// sword (page 1 slot 4) and takes Bob's card and 300 money; Bob the reverse.
TEST_F(TradeMessages, CompletionMovesTheItemsOnBothSides) {
    struct Side {
        const char* name;
        int sidesMoney;  // the money before
        std::vector<Bytes> finals;
        int swordIndex;  // what page 1 slot 4 holds afterwards
        int cardKind;    // card slot 7 afterwards
        int64_t money;
    };
    const Side sides[] = {
        {"Ann", 1000,
         {M({74, 9}, B().U16(1).U16(4).Item(-1, 0)), M({74, 10}, B().U16(7).Card(1, 3)),
          M({74, 11}, B().U64(1300))},
         -1, 1, 1300},
        {"Bob", 500,
         {M({74, 9}, B().U16(1).U16(4).Item(kSword)), M({74, 10}, B().U16(7).U8(0xFF).U8(0).U8(0xFF).U8('A').Str("")
                                                                      .U16(0).U16(0).U16(0).U16(0).U16(0).U8(0).Str("")),
          M({74, 11}, B().U64(200))},
         kSword, -1, 200},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        Fresh();
        Me().nickname = s.name;
        Me().money = s.sidesMoney;
        if (std::string(s.name) == "Ann") Me().inventory[1][4].Bind(kSword);
        else Me().cards[7].SetKind(1);
        StartTrade();
        Dispatch(M({74, 3}, B().U8(0).U8(0).U16(1).U16(4).Item(kSword)));
        Dispatch(M({74, 4}, B().U8(0).U8(1).U16(7).Card(1, 3)));
        Dispatch(M({74, 5}, B().U8(1).U64(300)));
        for (const Bytes& m : s.finals) Dispatch(m);
        Dispatch(M({74, 12}));
        EXPECT_EQ(Me().inventory[1][4].GetIndex(), s.swordIndex);
        EXPECT_EQ(Me().cards[7].GetKind(), s.cardKind);
        EXPECT_EQ(Me().money, s.money);
        EXPECT_EQ(BoxText(), K("거래가 완료되었습니다"));
        // the window stays until the close
        EXPECT_EQ(GAME_SUN, kStateTrade);
        EXPECT_FALSE(g_Trade.sides[0].CellFilled(0));
        EXPECT_EQ(g_Trade.sides[1].money, 0);
        EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    }
}

TEST_F(TradeMessages, CancelEmptiesTheSidesAndTheCloseGoesBackWhereTheTradeStarted) {
    StartTrade();
    Dispatch(M({74, 3}, B().U8(0).U8(0).U16(1).U16(4).Item(kSword)));
    OpenMenu(40);
    Dispatch(M({74, 22}));
    EXPECT_EQ(BoxText(), K("거래가 취소되었습니다"));
    EXPECT_FALSE(g_Trade.sides[0].CellFilled(0));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(GAME_SUN, kStateTrade);
    Dispatch(M({74, 7}));
    EXPECT_EQ(GAME_SUN, kStateZone);
    // a close outside the trade screen does nothing
    Dispatch(M({74, 7}));
    EXPECT_EQ(GAME_SUN, kStateZone);
}

TEST_F(TradeMessages, ATradeOpenedInTheRoomLobbyReturnsToIt) {
    GAME_SUN = kStateRoomLobby;
    StartTrade();
    GAME_SUN = kStateTrade;
    Dispatch(M({74, 7}));
    EXPECT_EQ(GAME_SUN, kStateRoomLobby);
}

TEST_F(TradeMessages, RefusalsOnlyShowTheirText) {
    StartTrade();
    Dispatch(M({74, 3}, B().U8(0).U8(0).U16(1).U16(4).Item(kSword)));
    AllFlagsOn();
    const std::pair<uint8_t, const char*> cases[] = {
        {13, "상대 유저가 현재 거래중입니다"}, {14, "거래중일땐 신청할수 없습니다"},
        {15, "똑같은 아이템을 중복해서 올릴수 없습니다"}, {16, "상대방이 유니크주얼을 가지고 있어야 합니다."},
        {20, "상대방이 레전드주얼을 가지고 있어야 합니다."}, {23, "유니크 이상 카드는 한장이상 올릴수 없습니다."},
    };
    for (auto [sub, text] : cases) {
        SCOPED_TRACE(sub);
        Dispatch(M({74, sub}));
        EXPECT_EQ(BoxText(), K(text));
    }
    g_MessageBox.open = false;
    Dispatch(M({74, 99}));
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_TRUE(g_Trade.sides[0].CellFilled(0));
    EXPECT_TRUE(g_Trade.sides[1].confirmed);
}

// ---- requests

TEST_F(TradeMessages, RequestsAreWrittenAsTheLayoutsSay) {
    SendTradeRequest("Bob");
    SendTradeAgree("Ann");
    SendTradeItemOffer(4, 2, 29, 1);
    SendTradeCardOffer(0, 17, 0);
    SendTradeMoneyOffer(0x0102030405LL, 1);
    SendTradeSlotRemove(3, 0);
    SendTradeCommand(kTradeCancel);
    SendTradeStep(kTradeAccept, 1);
    SendTradeStep(kTradeConfirm, 0);
    SendTradeCommand(kTradeChangeAfterConfirm);
    const std::vector<Bytes> expected = {
        {71, 1, 3, 0, 'B', 'o', 'b'},
        {71, 2, 3, 0, 'A', 'n', 'n'},
        {71, 3, 4, 2, 29, 1},
        {71, 4, 0, 17, 0},
        {71, 5, 0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 1},
        {71, 6, 3, 0},
        {71, 7},
        {71, 8, 1},
        {71, 9, 0},
        {71, 10},
    };
    EXPECT_EQ(Requests(), expected);
}

TEST_F(TradeMessages, APartnerWhoLogsOutCancelsTheTrade) {
    StartTrade();
    OpenMenu(40);
    EndTradeWith("Carl");
    EXPECT_TRUE(Requests().empty());
    EndTradeWith("Bob");
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(Requests(), kCancel);
}

}  // namespace
