/*
 * Feeds message 30 to the game's dispatcher and checks what its kinds do to the user rows, the
 * room clock, the chat logs, the team battle board, the reward requests and the peers. The second
 * byte picks the kind, and the user numbers follow as little-endian 16-bit values; a KO names its
 * victim first and its maker second. Row 0 is the local user and row 12 (kOther) the rival. The
 * reward requests do not belong to the fixture, so it clears them before and after a test.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "online/place/CombatNotices.h"
#include "online/place/RewardRequests.h"
#include "support/QuestProbe.h"
#include "world/ArenaBoards.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CombatNoticeTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        RewardRequests().Clear();
        Users()[0].hp = Users()[kOther].hp = 500;
    }
    // The expected line puts the maker before the victim, the reverse of their order in the
    // message.
    std::string Ko(const char* maker, const char* victim) { return maker + K("님이") + " " + victim + K("님을 KO 시켰습니다"); }
    void TearDown() override {
        RewardRequests().Clear();
        MatchTest::TearDown();
    }
    static size_t Rewards() { return RewardRequests().Count(); }
};

TEST_F(CombatNoticeTest, ARoomKoCountsForBothAndPutsTheClockBack) {
    struct Case {
        int category;
        int seconds;  // the clock afterwards, from 33
    };
    for (const Case c : {Case{1, 180}, Case{kCategoryTimedKo, 33}}) {
        Entry().category = static_cast<int8_t>(c.category);
        g_Room.secondsLeft = 33;
        // Without this reset the second pass would start from the counts of the first and read 2.
        Users()[0].resultCount1 = Users()[kOther].resultCount2 = 0;
        Dispatch({30, 1, kOther, 0, 0, 0});  // row 0 knocked out row 12
        EXPECT_EQ(Users()[0].resultCount1, 1);
        EXPECT_EQ(Users()[kOther].resultCount2, 1);
        EXPECT_EQ(g_Room.secondsLeft, c.seconds) << c.category;
    }
    EXPECT_EQ(LogTexts(ChatLogId::kRoomMatch), (std::vector<std::string>{Ko("me", "rival"), Ko("me", "rival")}));
}

TEST_F(CombatNoticeTest, AKoBetweenUsersInNoRoomOnlyTellsTheField) {
    Users()[0].roomNumber = Users()[kOther].roomNumber = -1;
    g_Room.secondsLeft = 33;
    Dispatch({30, 1, kOther, 0, 0, 0});
    EXPECT_EQ(Users()[0].resultCount1, 0);
    EXPECT_EQ(Users()[kOther].resultCount2, 0);
    EXPECT_EQ(g_Room.secondsLeft, 33);
    // With no room, the same message logs to the field instead of the room match.
    EXPECT_EQ(LogTexts(ChatLogId::kField), (std::vector<std::string>{Ko("me", "rival")}));
}

TEST_F(CombatNoticeTest, ABossKoInTheTeamBattleGivesTheBossNoticeOnly) {
    Dispatch({30, 5, kOther, 0, 0xF6, 0xFF});  // maker -10
    EXPECT_EQ(Users()[kOther].hp, 0);
    EXPECT_EQ(LogTexts(ChatLogId::kField),
              (std::vector<std::string>{"rival" + K("님이") + " " + K("보스에게 KO 당했습니다")}));
    // another negative maker knocks nobody out
    Dispatch({30, 5, 0, 0, 0xF5, 0xFF});
    // 0xF5 0xFF is -11; the HP is still the 500 set in SetUp.
    EXPECT_EQ(Users()[0].hp, 500);
}

TEST_F(CombatNoticeTest, ATeamBattleKoByTheLocalUserCountsOnItsOwnRow) {
    ResetArenaBoards();
    Dispatch({30, 5, kOther, 0, 0, 0});
    EXPECT_EQ(Users()[kOther].hp, 0);
    // The maker's KO goes into resultCount2 here, while a room KO raises the maker's resultCount1.
    EXPECT_EQ(Users()[0].resultCount2, 1);
    EXPECT_EQ(LogTexts(ChatLogId::kField), (std::vector<std::string>{Ko("me", "rival")}));
    // the board shows the local user's KO for three seconds, and its own knock-out
    EXPECT_EQ(g_TeamBattleBoard.timedPicture, 42);
    EXPECT_EQ(g_TeamBattleBoard.timedDuration, 3000u);
    Dispatch({30, 5, 0, 0, kOther, 0});
    EXPECT_EQ(g_TeamBattleBoard.timedPicture, 43);
    // a KO between two others leaves the board as it was
    ResetArenaBoards();
    Dispatch({30, 5, kOther, 0, 13, 0});
    EXPECT_EQ(g_TeamBattleBoard.timedPicture, kNoBoardItem);
    ResetArenaBoards();
}

TEST_F(CombatNoticeTest, OnlyTheLocalShooterAsksForARewardAndCountsItsQuestEvents) {
    QuestProbe quests(recorder_);
    Dispatch({30, 4, 0, 0, kOther, 0});  // row 12 shot row 0 down
    EXPECT_EQ(Rewards(), 0u);
    EXPECT_EQ(quests.Events(), std::vector<int>{});
    Dispatch({30, 4, kOther, 0, 0, 0});
    EXPECT_EQ(Rewards(), 1u);
    EXPECT_EQ(quests.Events(), (std::vector<int>{31, 91}));
    const std::string down = K("님을 격추 시켰습니다");
    EXPECT_EQ(LogTexts(ChatLogId::kField),
              (std::vector<std::string>{"rival" + K("님이") + " me" + down, "me" + K("님이") + " rival" + down}));
}

TEST_F(CombatNoticeTest, TheLocalKnockOutSetsHpZeroAndTellsThePeers) {
    GAME_SUN = kStateMatch;
    game_.knockoutTime = 0;
    clock_.now = 7777;
    Users()[0].facing = 2;
    // The message names row 12, the maker; the one knocked out is the local user, whose HP drops
    // from 500 to 0.
    Dispatch({30, 2, kOther, 0});
    EXPECT_EQ(Users()[0].hp, 0);
    EXPECT_EQ(game_.knockoutTime, 7777u);
    const std::vector<SentPeerMessage> sent = recorder_.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, kOther);
    EXPECT_EQ(sent[0].opcode, 11);
}

TEST_F(CombatNoticeTest, GainsAndTheExperienceTotal) {
    Dispatch({30, 3, 0, 0, 25, 0});
    EXPECT_EQ(LogTexts(ChatLogId::kRoomMatch),
              (std::vector<std::string>{K("경험치가 25 상승했습니다."), K("투보가 25 상승했습니다.")}));
    Dispatch({30, 7, 1, 2, 0, 0, 0, 0, 0, 0});
    // The total is little-endian: bytes 1 and 2 give 1 + 2 * 256 = 513 = 0x201.
    EXPECT_EQ(Users()[0].exp, 0x201);
    Dispatch({30, 0, 9, 9});
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
}

TEST_F(CombatNoticeTest, UsersPastTheRowsAreDropped) {
    // 0x90 0x01 is 400, the first number past rows 0..399, tried as victim and as maker; one bad
    // number drops the whole message.
    for (const Bytes& m : {Bytes{30, 1, 0x90, 0x01, 0, 0}, Bytes{30, 1, 0, 0, 0x90, 0x01}, Bytes{30, 4, 0, 0, 0x90, 0x01},
                           Bytes{30, 5, 0x90, 0x01, 0, 0}, Bytes{30, 6, 0, 0, 0x90, 0x01}, Bytes{30, 2, 0x90, 0x01}})
        Dispatch(m);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 6u);
    EXPECT_EQ(Users()[0].hp, 500);
    EXPECT_EQ(Users()[0].resultCount1 + Users()[0].resultCount2, 0);
    EXPECT_EQ(Rewards(), 0u);
    EXPECT_EQ(GetChatLog(ChatLogId::kField).LineCount(), 0);
}

}  // namespace
