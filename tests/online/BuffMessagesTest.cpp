/*
 * Feeds hand-built bytes of messages 117 and 118 to Dispatch and checks what they leave in the
 * user table, the reward requests, the arena boards, the quiz totals and popup menu 73. The second
 * byte picks the action, and wider numbers after it are little-endian. Ending a monster's buff
 * with 117 can queue a reward request; the 118 answers fill a request that is already in the
 * matching sent state and move it to showing. Much of this state is global, so the fixture points
 * it at its own tables before a test and detaches them afterwards, and looped cases reset what an
 * earlier case may have left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MatchFixture.h"
#include "core/GameData.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "online/place/RewardRequests.h"
#include "player/BuffLookup.h"
#include "player/PlayerSeams.h"
#include "ui/PopupMenu.h"
#include "world/ArenaBoards.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

namespace {

// The local row 0 and row 12 in the village (zone 0), in no room; buffs 1
// and 2 are defined; a fake says whether a monster's gauge is full.
class BuffMessagesTest : public MatchTest {
protected:
    // The base set-up comes first, so that the room, zone and state values below have the last
    // word.
    void SetUp() override {
        MatchTest::SetUp();
        buffs_.ReadText(
            "*BUFF_INFO\n{\n*INDEX 1\n*KEEP_TIME 600\n*EFFECT 0 7\n}\n"
            "*BUFF_INFO\n{\n*INDEX 2\n*KEEP_TIME 600\n*EFFECT 1 4\n}\n");
        // The global gets the address of a fixture member, so it is good only until TearDown lends
        // null.
        LendBuffTable(&buffs_);
        GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle(MakeOwned<BuffLookup>());
        // The invitation test needs zones 0, 100, 527 and 1 known together, so these texts have to
        // add up in one table. Only 100 carries the mission flag.
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n");
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 100\n*MISSIONZONE 1\n}\n");
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 527\n}\n");
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 1\n}\n");
        LendZoneTable(&zones_);
        g_RoomNumber = -1;
        for (int row : {0, kOther}) {
            Users()[row].roomNumber = -1;
            Users()[row].zone = 0;
        }
        ResetPopupMenus();
        RewardRequests().Clear();
        gaugeFull_ = true;
        // The lambda captures nothing, which is why gaugeFull_ has to be static; a test changes
        // the answer by setting it, without putting the fake in again.
        seams_.Put(g_PlayerSeams.MonsterChangeGaugeFull, [](int32_t, float) { return gaugeFull_; });
        g_QuizState = QuizState{};
        ResetArenaBoards();
        GAME_SUN = kStateZone;
    }
    // gtest destroys the fixture after TearDown, so both lent pointers must be null again before
    // buffs_ and zones_ go.
    void TearDown() override {
        ResetArenaBoards();
        for (int row : {0, kOther}) Users()[row].buffs.Clear();
        RewardRequests().Clear();
        ResetPopupMenus();
        GameData::Instance()->Held(GameData::kBuffLookup) = OwnedHandle();
        LendZoneTable(nullptr);
        LendBuffTable(nullptr);
        MatchTest::TearDown();
    }
    static void FillLocalInventory() {
        // Static, so that the address handed to the items stays valid after this returns.
        static ItemInfo stone;
        for (auto& page : Users()[0].inventory)
            for (Item& it : page) it.Bind(1, &stone);
    }
    // A request whose ask has left in that state.
    static RewardRequest& Waiting(int8_t state) {
        auto r = std::make_unique<RewardRequest>();
        r->Start();
        r->state = state;
        // Taken before the move: the heap object stays where it is while its ownership passes to
        // the list. The reference holds only as long as the list keeps the request, so a test that
        // calls Clear needs a new one.
        RewardRequest& kept = *r;
        RewardRequests().Add(std::move(r));
        return kept;
    }

    BuffInfoTable buffs_;
    ZoneTable zones_;
    inline static bool gaugeFull_ = true;
    // The held items of both arena boards as {zone, slot, item}.
    static std::vector<std::vector<int>> HeldItems() {
        // Slots without an item are left out, so an empty result means that neither board holds
        // anything. Zone 23's board comes before zone 22's, an order the expected lists must
        // follow.
        std::vector<std::vector<int>> out;
        for (int s = 0; s < 2; ++s)
            if (g_TeamBattleBoard.itemSlots[s] != kNoBoardItem) out.push_back({23, s, g_TeamBattleBoard.itemSlots[s]});
        for (int s = 0; s < 2; ++s)
            if (g_SkyZoneBoard.itemSlots[s] != kNoBoardItem) out.push_back({22, s, g_SkyZoneBoard.itemSlots[s]});
        return out;
    }
};

TEST_F(BuffMessagesTest, BuffsComeAndGoForAnyRowOfTheTable) {
    // The row takes two bytes and the buff number four: 12, 0 is row 12 and 2, 0, 0, 0 is buff 2.
    // Two buffs are put on so that taking 2 off can show that 1 stays.
    Dispatch({117, 1, 12, 0, 2, 0, 0, 0});
    Dispatch({117, 1, 12, 0, 1, 0, 0, 0});
    EXPECT_NE(Users()[kOther].buffs.Find(1), nullptr);
    EXPECT_NE(Users()[kOther].buffs.Find(2), nullptr);
    Dispatch({117, 0, 12, 0, 2, 0, 0, 0});
    EXPECT_EQ(Users()[kOther].buffs.Find(2), nullptr);
    EXPECT_EQ(Users()[kOther].buffs.Count(), 1u);
    // row 411 is past the table; nothing reads or changes
    Dispatch({117, 1, 0x9B, 0x01, 2, 0, 0, 0});
    Dispatch({117, 0, 0x9B, 0x01, 1, 0, 0, 0});
    // A row past the table is ignored without being counted as undecodable, unlike the bad slots
    // of the card messages.
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    EXPECT_TRUE(RewardRequests().Count() == 0);
}

// A request needs four things at once: the row whose buff ends is a monster, its gauge is full,
// the local user is no monster, and the local inventory has room. With only the room lacking, a
// chat line comes instead. The last case, a full inventory but no monster, logs nothing, so the
// inventory matters only once the monster condition holds.
TEST_F(BuffMessagesTest, TheEndOfAMonstersBuffEarnsTheLocalUserAReward) {
    struct Case {
        bool monster, full, localMonster, inventoryFull;
        size_t requests;
        bool slotText;
    };
    const Case cases[] = {
        {true, true, false, false, 1, false},  {true, false, false, false, 0, false},
        {true, true, true, false, 0, false},   {true, true, false, true, 0, true},
        {false, true, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monster << c.full << c.localMonster << c.inventoryFull);
        RewardRequests().Clear();
        ClearAllChatLogs();
        LayoutChatLogs();
        for (auto& page : Users()[0].inventory)
            for (Item& it : page) it.Reset();
        User& u = Users()[kOther];
        u.monsterChange.SetId(c.monster ? 4 : -1);
        Users()[0].monsterChange.SetId(c.localMonster ? 5 : -1);
        gaugeFull_ = c.full;
        if (c.inventoryFull) FillLocalInventory();
        // Put on anew in every case, because the message takes the buff off whether or not a
        // reward follows.
        ASSERT_EQ(u.buffs.Add(1), 0);
        Dispatch({117, 0, 12, 0, 1, 0, 0, 0});
        EXPECT_EQ(u.buffs.Find(1), nullptr);
        ASSERT_EQ(RewardRequests().Count(), c.requests);
        if (c.requests) {
            const RewardRequest& r = *RewardRequests().First();
            // The request names what ended: row 12 and buff 1.
            EXPECT_EQ(r.value1, 12u);
            EXPECT_EQ(r.value2, 1u);
            EXPECT_EQ(r.state, RewardRequest::kWaiting);
        }
        EXPECT_EQ(LogTexts(ChatLogId::kField),
                  c.slotText ? std::vector<std::string>{K("아이템 슬롯이 부족합니다")} : std::vector<std::string>{});
    }
}

// The first two cases open the menu; each later one spoils a condition: a zone that is no village,
// a mission zone, the waiting room state, a room number, the local user being a monster, the
// option that turns invitations off, and an unknown zone.
TEST_F(BuffMessagesTest, TheZoneInvitationOpensOnlyInAVillageAtLeisure) {
    struct Case {
        int zone, state, room, localMonster, optionOff;
        bool opens;
    };
    const Case cases[] = {
        {0, kStateZone, -1, 0, 0, true},     {527, kStateZone, -1, 0, 0, true}, {1, kStateZone, -1, 0, 0, false},
        {100, kStateZone, -1, 0, 0, false},  {0, kStateWaitingRoom, -1, 0, 0, false},
        {0, kStateZone, 3, 0, 0, false},     {0, kStateZone, -1, 1, 0, false},  {0, kStateZone, -1, 0, 1, false},
        {528, kStateZone, -1, 0, 0, false},  // no record of zone 528 here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.state << " " << c.room << c.localMonster << c.optionOff);
        // Without this, menu 73 from an earlier case would still count as open.
        ResetPopupMenus();
        User& me = Users()[0];
        me.zone = static_cast<int16_t>(c.zone);
        me.roomNumber = static_cast<int16_t>(c.room);
        me.monsterChange.SetId(c.localMonster ? 5 : -1);
        game_.zoneInviteOff = c.optionOff;
        GAME_SUN = c.state;
        Dispatch({117, 2});
        EXPECT_EQ(IsMenuOpen(73), c.opens);
    }
}

TEST_F(BuffMessagesTest, RewardAmountsGoToTheWaitingRequestAndTheQuizTotals) {
    // item 77, amounts 30 and 40, exp 2997, money 5000
    const std::vector<uint8_t> amounts = {118, 1, 77, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0, 0xB5, 0x0B, 0, 0, 0, 0,
                                          0, 0, 0x88, 0x13, 0, 0, 0, 0, 0, 0};
    // Exp and money are taken even with no request to fill: 0xB5, 0x0B is 0x0BB5 = 2997 and 0x88,
    // 0x13 is 0x1388 = 5000, each in eight bytes. The quiz totals stay 0 here, with the user in
    // zone 0.
    Dispatch(amounts);  // no request waits
    EXPECT_EQ(Users()[0].exp, 2997);
    EXPECT_EQ(Users()[0].money, 5000);
    EXPECT_EQ(g_QuizState.rewardTotals[0], 0);
    EXPECT_EQ(g_QuizState.rewardTotals[1], 0);

    RewardRequest& r = Waiting(RewardRequest::kSentItem);
    // Set by hand so that the check below can tell that the same exp, sent a second time, leaves
    // the level alone.
    Users()[0].level = 1;
    Users()[0].zone = kQuizZone;
    Dispatch(amounts);
    EXPECT_EQ(r.rewardItem, 77);
    EXPECT_EQ(r.amount1, 30);
    EXPECT_EQ(r.amount2, 40);
    EXPECT_EQ(r.state, RewardRequest::kShowing);
    EXPECT_EQ(Users()[0].level, 1);
    EXPECT_EQ(g_QuizState.rewardTotals[0], 30);
    EXPECT_EQ(g_QuizState.rewardTotals[1], 40);

    RewardRequests().Clear();
    RewardRequest& item = Waiting(RewardRequest::kSentItem);
    // 0x39, 0x30 is 0x3039 = 12345. This short answer carries the item alone, yet it also moves
    // the request to showing.
    Dispatch({118, 3, 0x39, 0x30, 0, 0});
    EXPECT_EQ(item.rewardItem, 12345);
    EXPECT_EQ(item.state, RewardRequest::kShowing);
}

// The icon reaches the request whenever the row is the local one, but a board takes the value only
// in its own zone. Value 5 for team 1 in zone 23 gives {23, 1, 5}; value 12, team 2 and zone 0
// leave both boards empty, and row 12 changes neither board nor request.
TEST_F(BuffMessagesTest, ArenaHeldItemsAndTheRewardIcon) {
    struct Case {
        int zone, row, value, team;
        std::vector<std::vector<int>> boards;
        bool icon;
    };
    const Case cases[] = {
        {23, 0, 5, 1, {{23, 1, 5}}, true},  {22, 0, 11, 0, {{22, 0, 11}}, true}, {23, 0, 12, 0, {}, true},
        {23, 0, 4, 2, {}, true},           {0, 0, 5, 0, {}, true},              {23, 12, 5, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.row << " " << c.value << " " << c.team);
        RewardRequests().Clear();
        ResetArenaBoards();
        RewardRequest& r = Waiting(RewardRequest::kSentIcon);
        Users()[0].zone = static_cast<int16_t>(c.zone);
        Dispatch({118, 2, static_cast<uint8_t>(c.row), 0, 9, static_cast<uint8_t>(c.value),
                  static_cast<uint8_t>(c.team)});
        EXPECT_EQ(HeldItems(), c.boards);
        EXPECT_EQ(r.state, c.icon ? RewardRequest::kShowing : RewardRequest::kSentIcon);
        if (c.icon) {
            EXPECT_EQ(r.icon, c.value);
        }
    }

    // code 4 sets the two-team board's byte wherever the user is
    RewardRequests().Clear();
    ResetArenaBoards();
    RewardRequest& r = Waiting(RewardRequest::kSentIcon);
    Users()[0].zone = 0;
    Dispatch({118, 4, 7, 1});
    // Team 2 has no slot on the board, so this one changes nothing: slot 1 keeps 7 and so does the
    // request's icon.
    Dispatch({118, 4, 8, 2});
    EXPECT_EQ(HeldItems(), (std::vector<std::vector<int>>{{23, 1, 7}}));
    EXPECT_EQ(r.icon, 7);
}

}  // namespace
