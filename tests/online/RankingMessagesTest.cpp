// Game-server message 22 (a ranking page), its bytes written by hand from the
// message table: i8 kind, then u32 first rank and 18 rows in the kind's layout.
#include <gtest/gtest.h>

#include <string>

#include "DispatchFixture.h"
#include "support/WireBytes.h"
#include "world/RankingList.h"

namespace {

Bytes& Str(Bytes& b, const std::string& s) {
    b.u16(static_cast<int>(s.size()));
    b.v.insert(b.v.end(), s.begin(), s.end());
    return b;
}

// Row i of kind 4: u32 rank, string guild, u32 value, string name, u32 score, u32 wins, u32 losses.
void GuildRow(Bytes& b, int i, uint32_t score) {
    b.u32(100 + i);
    Str(b, "g" + std::to_string(i));
    b.u32(7);
    Str(b, "n" + std::to_string(i));
    b.u32(score).u32(10 + i).u32(0xFFFFFFFF);
}

// Row i of the other kinds: u32 rank, string name, string guild, u64 score, u32 wins, u32 losses, u8 level.
void PlayerRow(Bytes& b, int i) {
    b.u32(1 + i);
    Str(b, "p" + std::to_string(i));
    Str(b, i == 3 ? "" : "guild");
    b.u32(0x00000005).u32(0x00000001);  // 0x100000005
    b.u32(20 + i).u32(3).u8(i == 17 ? 99 : 40);
}

class RankingPageTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        g_RankingList = RankingList{};
        g_RankingList.Reset();
        g_RankingList.kind = 3;
        g_RankingList.firstRank = 18;
        g_RankingList.requestPending = 1;
    }
    void TearDown() override {
        g_RankingList = RankingList{};
        DispatchTest::TearDown();
    }
    static Bytes Page(int kind, uint32_t firstRank) {
        Bytes b;
        b.u8(22).u8(kind).u32(firstRank);
        return b;
    }
};

TEST_F(RankingPageTest, APlayerPageFillsAllEighteenRowsAndClearsThePendingFlag) {
    Bytes b = Page(1, 35);
    for (int i = 0; i < kRankingRows; ++i) PlayerRow(b, i);
    Dispatch(b.v);
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    EXPECT_EQ(g_RankingList.firstRank, 35);
    EXPECT_EQ(g_RankingList.requestPending, 0);
    EXPECT_EQ(g_RankingList.kind, 3);  // the page's kind is the screen's to set
    const RankingRow& first = g_RankingList.rows[0];
    EXPECT_EQ(first.rank, 1);
    EXPECT_EQ(first.name, "p0");
    EXPECT_EQ(first.groupName, "guild");
    EXPECT_EQ(first.score, 0x100000005LL);
    EXPECT_EQ(first.wins, 20);
    EXPECT_EQ(first.losses, 3);
    EXPECT_EQ(first.level, 40);
    EXPECT_EQ(first.value, -1);  // kept
    EXPECT_EQ(g_RankingList.rows[3].groupName, "");
    EXPECT_EQ(g_RankingList.rows[17].name, "p17");
    EXPECT_EQ(g_RankingList.rows[17].level, 99);
}

TEST_F(RankingPageTest, AGuildPageWidensItsScoreWithTheSignAndKeepsTheLevels) {
    g_RankingList.rows[0].level = 12;
    Bytes b = Page(4, 1);
    GuildRow(b, 0, 0xFFFFFFFF);
    GuildRow(b, 1, 0x80000000);
    for (int i = 2; i < kRankingRows; ++i) GuildRow(b, i, 0x7FFFFFFF);
    Dispatch(b.v);
    EXPECT_EQ(g_RankingList.requestPending, 0);
    EXPECT_EQ(g_RankingList.firstRank, 1);
    const RankingRow& r = g_RankingList.rows[0];
    EXPECT_EQ(r.score, -1);
    EXPECT_EQ(g_RankingList.rows[1].score, -2147483648LL);
    EXPECT_EQ(g_RankingList.rows[2].score, 0x7FFFFFFF);
    EXPECT_EQ(r.rank, 100);
    EXPECT_EQ(r.groupName, "g0");  // the first string is the guild shown first
    EXPECT_EQ(r.name, "n0");
    EXPECT_EQ(r.value, 7);
    EXPECT_EQ(r.wins, 10);
    EXPECT_EQ(r.losses, -1);
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(g_RankingList.rows[17].level, 255);
}

TEST_F(RankingPageTest, TheMaintenanceAnswerReadsNothingMoreAndOnlyShowsItsBox) {
    g_RankingList.rows[4].name = "kept";
    Dispatch({22, 0xFF});
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
    EXPECT_NE(BoxText().find(K("랭킹 점검시간")), std::string::npos) << BoxText();
    EXPECT_EQ(g_RankingList.rows[4].name, "kept");
    EXPECT_EQ(g_RankingList.rows[0].rank, -1);
    EXPECT_EQ(g_RankingList.firstRank, 18);
    EXPECT_EQ(g_RankingList.requestPending, 1);

    // whatever follows the kind is left unread
    g_MessageBox = MessageBoxState{};
    Bytes b = Page(0xFF, 35);
    PlayerRow(b, 0);
    Dispatch(b.v);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_RankingList.firstRank, 18);
    EXPECT_EQ(g_RankingList.rows[0].rank, -1);
}

TEST_F(RankingPageTest, AShortOrOversizedPageIsDroppedWhole) {
    Bytes shortPage = Page(1, 35);
    for (int i = 0; i < kRankingRows - 1; ++i) PlayerRow(shortPage, i);
    Bytes longName = Page(1, 35);
    longName.u32(1);
    Str(longName, std::string(1025, 'x'));
    for (const Bytes& b : {shortPage, longName}) {
        Dispatch(b.v);
        EXPECT_EQ(g_RankingList.firstRank, 18);
        EXPECT_EQ(g_RankingList.requestPending, 1);
        EXPECT_EQ(g_RankingList.rows[0].rank, -1);
        EXPECT_EQ(g_RankingList.rows[0].name, "");
    }
    EXPECT_EQ(GetGameDispatchCounts().undecodable, 2u);
}

}  // namespace
