/*
 * Plays the ranking screen one frame at a time and checks the requests it sends, the rows it holds
 * and what it draws. A click is put into the global mouse state, g_RankingList.Update acts on it,
 * and a page request leaves with the kind and the first rank wanted. Two delays stand between
 * click and request, one for clicks and one of a second for requests, so the tests move the clock
 * before clicking. The server's answer is played by clearing requestPending. The last tests read
 * button pixels from the drawing page and check that the sample's picture sheets hold the frames
 * needed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "platform/WinTypes.h"
#include "ui/UiResources.h"
#include "support/TempDir.h"
#include "world/CastleSiege.h"
#include "world/RankingList.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Request 14: u8 kind, u32 first rank (little-endian).
Bytes PageRequest(uint8_t kind, uint32_t first) {
    // The rank goes out low byte first, so rank 18 of kind 3 is 14, 3, 18, 0, 0, 0. The parameter
    // is unsigned so that shifting a value with its top bit set is well defined.
    return {14, kind, uint8_t(first), uint8_t(first >> 8), uint8_t(first >> 16), uint8_t(first >> 24)};
}

// Starts each test on the ranking screen with kind 3, a full page and both delays already over. A
// test can therefore click at once, and a missing request is due to the rule under test.
class RankingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetGameServerLoggedIn(true);
        g_RankingList = RankingList{};
        GAME_SUN = kStateRanking;
        g_RankingList.kind = 3;
        Fill(g_RankingList);
        // the screen's first frame starts the request gate; a second later it is open
        g_RankingList.Update();
        clock_.Advance(1000);
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        g_RankingList = RankingList{};
        g_RankingSheet.Release();
        g_ButtonSprite.Release();
        g_MouseClicked = g_MouseDown = 0;
        WorldTest::TearDown();
    }
    // The ranks start at 18, as on a second page, and the names and scores differ by row, so a row
    // that was kept, emptied or mixed up can be told apart.
    static void Fill(RankingList& list) {
        for (int i = 0; i < kRankingRows; ++i) {
            RankingRow& r = list.rows[i];
            r.rank = 18 + i;
            r.name = "player" + std::to_string(i);
            r.groupName = "guild";
            r.value = 3;
            r.score = 1000 - i;
            r.level = 40;
            r.wins = 5;
            r.losses = 2;
        }
    }
    // A click on the rectangle's middle, 400 ms after the last (past the
    // shared click gate), and one frame of the screen.
    void ClickOn(const ScreenRect& r) {
        // These 400 ms count towards the request delay as well, so tests that measure the delay
        // have to include them for every click.
        clock_.Advance(400);
        g_MouseX = (r.left + r.right) / 2;
        g_MouseY = (r.top + r.bottom) / 2;
        g_MouseClicked = 1;
        g_RankingList.Update();
        // The click is meant for one frame. Left set, it would be seen again by the next Update.
        g_MouseClicked = 0;
    }
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent_.Requests()) out.push_back(r.body);
        return out;
    }
    // An empty row has -1 in its numbers, 255 in its level and no names. Zero is a real value for
    // wins and losses, so it cannot mark an empty field.
    static bool RowsEmpty() {
        for (const RankingRow& r : g_RankingList.rows)
            if (r.rank != -1 || r.score != -1 || r.level != 255 || r.wins != -1 || r.losses != -1 || r.value != -1 ||
                !r.name.empty() || !r.groupName.empty())
                return false;
        return true;
    }

    SendRecorder sent_;
};

TEST_F(RankingTest, OpeningAsksForKindThreeFromTheTopAndShowsTheScreen) {
    GAME_SUN = kStateZone;
    g_RankingList.requestPending = 1;
    g_RankingList.kind = 0;
    g_RankingList.firstRank = 35;
    OpenMenu(3);
    g_RankingList.Open();
    EXPECT_EQ(GAME_SUN, kStateRanking);
    EXPECT_EQ(g_RankingList.kind, 3);
    EXPECT_EQ(g_RankingList.firstRank, 1);
    // Open sends a request but leaves requestPending at 0, unlike the page arrows, which set it.
    EXPECT_EQ(g_RankingList.requestPending, 0);
    EXPECT_FALSE(IsMenuOpen(3));
    EXPECT_EQ(Sent(), std::vector<Bytes>{PageRequest(3, 1)});
}

TEST_F(RankingTest, EscapeAndTheCloseButtonGoBackToTheField) {
    g_KeyPressed[VK_ESCAPE] = 1;
    g_RankingList.Update();
    EXPECT_EQ(GAME_SUN, kStateZone);
    // The key press is used up, so it cannot act a second time on the field screen that follows.
    EXPECT_EQ(g_KeyPressed[VK_ESCAPE], 0);

    GAME_SUN = kStateRanking;
    ClickOn(kRankingClose);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RankingTest, EachTabEmptiesThePageAndAsksForItsKindFromTheTopWhatEverIsPending) {
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        Fill(g_RankingList);
        g_RankingList.firstRank = 52;
        // An awaited answer blocks the arrows and the own rank, but a tab must still go through.
        // The flag is therefore set before each click and expected to be still set after it.
        g_RankingList.requestPending = 1;
        ClickOn(kRankingTabs[tab]);
        EXPECT_EQ(g_RankingList.kind, tab);
        EXPECT_EQ(g_RankingList.firstRank, 1);
        EXPECT_EQ(g_RankingList.requestPending, 1);
        EXPECT_TRUE(RowsEmpty());
        // Opens the request delay again for the next tab.
        clock_.Advance(1000);
    }
    EXPECT_EQ(Sent(), (std::vector<Bytes>{PageRequest(0, 1), PageRequest(1, 1), PageRequest(2, 1), PageRequest(3, 1),
                                          PageRequest(4, 1)}));
}

TEST_F(RankingTest, RequestsShareOneGateOfASecond) {
    ClickOn(kRankingTabs[0]);
    ClickOn(kRankingTabs[1]);  // 400 ms later
    ClickOn(kRankingNextPage);  // 800 ms after the first
    // The clicks at 400 and 800 ms are dropped whole: they send nothing, and the second tab does
    // not change the kind either, so the list still matches what was asked for.
    EXPECT_EQ(Sent(), std::vector<Bytes>{PageRequest(0, 1)});
    EXPECT_EQ(g_RankingList.kind, 0);
    clock_.Advance(200);  // 1,000 ms after the first
    // With the click's own 400 ms this comes 1,400 ms after the first request. It asks for rank 1
    // + 17 = 18 of kind 0.
    ClickOn(kRankingNextPage);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{PageRequest(0, 1), PageRequest(0, 18)}));
}

TEST_F(RankingTest, TheGateStartsWithTheScreensFirstFrame) {
    g_RankingList = RankingList{};
    g_RankingList.Update();
    // 599 plus the 400 of the click make 999, one millisecond short of the second. The next click
    // comes at 1,399 and is let through.
    clock_.Advance(599);
    ClickOn(kRankingTabs[2]);  // 999 ms after the first frame
    EXPECT_TRUE(Sent().empty());
    ClickOn(kRankingTabs[2]);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PageRequest(2, 1)});
}

TEST_F(RankingTest, PagingBySeventeenEmptiesThePageAndWaitsForTheAnswer) {
    g_RankingList.firstRank = 18;
    ClickOn(kRankingNextPage);
    EXPECT_EQ(g_RankingList.firstRank, 35);
    EXPECT_EQ(g_RankingList.requestPending, 1);
    EXPECT_TRUE(RowsEmpty());

    // while the answer is awaited neither arrow nor the own rank asks again
    clock_.Advance(2000);
    // With 2,400 ms between the clicks both delays are over each time, so the waiting flag is the
    // one thing that can hold these requests back.
    ClickOn(kRankingNextPage);
    clock_.Advance(2000);
    ClickOn(kRankingPrevPage);
    clock_.Advance(2000);
    ClickOn(kRankingOwnRank);
    EXPECT_EQ(g_RankingList.firstRank, 35);
    EXPECT_EQ(Sent(), std::vector<Bytes>{PageRequest(3, 35)});

    // Plays the arrival of the answer. The page then goes back by the same step, 35 - 17 = 18.
    g_RankingList.requestPending = 0;
    ClickOn(kRankingPrevPage);
    EXPECT_EQ(g_RankingList.firstRank, 18);
    EXPECT_EQ(Sent().back(), PageRequest(3, 18));
}

TEST_F(RankingTest, ThePreviousPageOfTheFirstStaysAtOneButStillAsks) {
    // Going back 17 from 1 or from 10 would give -16 or -7, and both are raised to 1. The page is
    // emptied and asked for again even where the first rank did not change.
    for (int first : {1, 10}) {
        SCOPED_TRACE(first);
        g_RankingList.firstRank = first;
        g_RankingList.requestPending = 0;
        Fill(g_RankingList);
        ClickOn(kRankingPrevPage);
        EXPECT_EQ(g_RankingList.firstRank, 1);
        EXPECT_EQ(g_RankingList.requestPending, 1);
        EXPECT_TRUE(RowsEmpty());
        EXPECT_EQ(Sent().back(), PageRequest(3, 1));
        clock_.Advance(1000);
    }
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(RankingTest, PagingFromAnExtremeEchoedRankDoesNotOverflow) {
    // The sum 0x7FFFFFF0 + 17 does not fit a signed 32-bit value and is expected on the wire as
    // 0x80000001. Going back from INT32_MIN would leave the range at the other end and must give
    // rank 1.
    g_RankingList.firstRank = 0x7FFFFFF0;
    ClickOn(kRankingNextPage);
    g_RankingList.requestPending = 0;
    g_RankingList.firstRank = INT32_MIN;
    clock_.Advance(1000);
    ClickOn(kRankingPrevPage);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{PageRequest(3, 0x80000001u), PageRequest(3, 1)}));
}

TEST_F(RankingTest, TheOwnRankAsksWithTheKindAloneAndKeepsTheRows) {
    ClickOn(kRankingOwnRank);
    // Request 88 carries the kind and no rank. The rows stay until the answer comes, unlike with
    // paging, since the page to be shown is not known yet.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Bytes{88, 3}}));
    EXPECT_EQ(g_RankingList.requestPending, 1);
    EXPECT_EQ(g_RankingList.rows[0].rank, 18);

    // guilds have no own rank
    g_RankingList.requestPending = 0;
    g_RankingList.kind = kGuildRanking;
    // The delay is over and nothing is pending, so the guild kind alone is what stops this
    // request.
    clock_.Advance(1000);
    ClickOn(kRankingOwnRank);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(g_RankingList.requestPending, 0);
}

TEST_F(RankingTest, TheSubRankingSwitchesKindsOneAndThreeOnly) {
    struct Case {
        int kind, pending, newKind;
    };
    // Kind 1 leads to 5 and kind 3 to 6, and the other kinds have no sub-ranking to go to. The
    // last case is kind 3 again with an answer pending, which blocks the switch.
    for (const Case c : {Case{1, 0, 5}, Case{3, 0, 6}, Case{0, 0, 0}, Case{2, 0, 2}, Case{4, 0, 4}, Case{5, 0, 5},
                         Case{3, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " pending " << c.pending);
        const size_t before = Sent().size();
        Fill(g_RankingList);
        g_RankingList.kind = static_cast<uint8_t>(c.kind);
        g_RankingList.requestPending = static_cast<uint8_t>(c.pending);
        g_RankingList.firstRank = 69;
        clock_.Advance(1000);
        ClickOn(kRankingSubRanking);
        EXPECT_EQ(g_RankingList.kind, c.newKind);
        // The flag is left as it was in each case, even when a request goes out.
        EXPECT_EQ(g_RankingList.requestPending, c.pending);
        const std::vector<Bytes> all = Sent();
        // Requests add up over the loop, so the ones of this case are cut off from the rest by the
        // count taken before the click.
        const std::vector<Bytes> sent(all.begin() + static_cast<long>(before), all.end());
        if (c.newKind == c.kind) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(g_RankingList.firstRank, 69);
        } else {
            EXPECT_EQ(sent, std::vector<Bytes>{PageRequest(static_cast<uint8_t>(c.newKind), 1)});
            EXPECT_EQ(g_RankingList.firstRank, 1);
            EXPECT_TRUE(RowsEmpty());
        }
    }
}

// ---- the rows as drawn

std::vector<std::string> Texts(const std::vector<RankingText>& texts) {
    // Writes each text as "x,y text", so that one comparison covers position, content and drawing
    // order. The colour is left out and has its own test.
    std::vector<std::string> out;
    for (const RankingText& t : texts) out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return out;
}

TEST_F(RankingTest, APlayerRowShowsRankNameGuildLevelScoreAndRecord) {
    g_RankingList.kind = 1;
    // Rows are 24 pixels apart from 128 down, so row 2 is at 128 + 2 * 24 = 176. The level sits 3
    // pixels higher than the rest, at 173.
    EXPECT_EQ(Texts(RankingRowTexts(g_RankingList, 2, "Me")),
              (std::vector<std::string>{"67,176 20", "157,176 player2", "307,176 guild", "228,173 Lv.40",
                                        "386,176 998", "479,176 5/2"}));
}

TEST_F(RankingTest, EmptyFieldsOfAPlayerRowShowTheirMarks) {
    g_RankingList.Reset();
    RankingRow& r = g_RankingList.rows[0];
    // Five texts and not six: an unknown level of 255 draws nothing, while a missing name still
    // yields an empty text.
    EXPECT_EQ(Texts(RankingRowTexts(g_RankingList, 0, "Me")),
              (std::vector<std::string>{"67,128 -", "157,128 ", "307,128 ----", "386,128 -", "479,128 ----"}));
    // known wins with unknown losses, and the reverse
    r.wins = 4;
    EXPECT_EQ(RankingRowTexts(g_RankingList, 0, "Me").back().text, "----");
    r.wins = -1;
    r.losses = 4;
    EXPECT_EQ(RankingRowTexts(g_RankingList, 0, "Me").back().text, "----");
    r.wins = r.losses = 0;
    EXPECT_EQ(RankingRowTexts(g_RankingList, 0, "Me").back().text, "0/0");
}

TEST_F(RankingTest, ResettingTheListEmptiesEveryRow) {
    // Makes sure the rows are full beforehand; otherwise the check after the reset would prove
    // nothing.
    ASSERT_FALSE(RowsEmpty());
    ResetRankingList();
    EXPECT_TRUE(RowsEmpty());
}

TEST_F(RankingTest, ANewListShowsEmptyRowsUntilAnAnswerComes) {
    // A newly built list has to be as empty as a reset one, because it can be drawn before the
    // first answer arrives. Rows of zeros would show up as rank 0.
    g_RankingList = RankingList();
    EXPECT_TRUE(RowsEmpty());
    g_RankingList.Open();
    EXPECT_EQ(Texts(RankingRowTexts(g_RankingList, 0, "Me")).front(), "67,128 -");
}

TEST_F(RankingTest, OnlyTheLocalPlayersNameIsYellow) {
    // One row matches exactly, one merely begins with the name, and one has it as its guild. Only
    // the first may be coloured, and only in the name column at x 157.
    g_RankingList.rows[5].name = "Me";
    g_RankingList.rows[6].name = "Mee";
    g_RankingList.rows[7].groupName = "Me";
    int yellow = 0;
    for (int row = 0; row < kRankingRowsShown; ++row)
        for (const RankingText& t : RankingRowTexts(g_RankingList, row, "Me")) {
            const bool own = row == 5 && t.x == 157;
            EXPECT_EQ(t.colour, own ? kRankingOwnNameColour : kWhite) << row << " " << t.text;
            yellow += t.colour == kRankingOwnNameColour;
        }
    // The count makes sure that the coloured name was really met in the loop.
    EXPECT_EQ(yellow, 1);
}

TEST_F(RankingTest, AGuildRowHasItsOwnLayoutAndOnlyRowsWithAGuildShow) {
    g_RankingList.kind = kGuildRanking;
    // Here the guild takes the main column at 157, the player's name moves to 306 and the value,
    // 3, is drawn where a player row has its level.
    EXPECT_EQ(Texts(RankingRowTexts(g_RankingList, 0, "player0")),
              (std::vector<std::string>{"67,128 18", "157,128 guild", "306,128 player0", "236,128 3", "386,128 1000",
                                        "475,128 5/2"}));
    RankingRow& r = g_RankingList.rows[1];
    // With value and rank at 0 the row still draws, but its score of 999 and its record of 5/2
    // give way to dashes.
    r.value = 0;
    r.rank = 0;
    const std::vector<RankingText> texts = RankingRowTexts(g_RankingList, 1, "Me");
    EXPECT_EQ(texts[4].text, "--");
    EXPECT_EQ(texts[5].text, "---");
    r.groupName.clear();
    EXPECT_TRUE(RankingRowTexts(g_RankingList, 1, "Me").empty());
    // the server's eighteenth row is never shown
    EXPECT_TRUE(RankingRowTexts(g_RankingList, kRankingRowsShown, "Me").empty());
}

// The own-rank and sub-ranking buttons, by the button frames that reach the page.
TEST_F(RankingTest, TheButtonsShowByKind) {
    // Every button frame is filled with a colour of its own, 0x1000 plus its number, so a single
    // pixel read from the page tells which frame was drawn there.
    for (int f = 0; f < 21; ++f) {
        const std::vector<uint16_t> pixels(4 * 4, static_cast<uint16_t>(0x1000 + f));
        g_ButtonSprite.SetFrame(f, 4, 4, pixels.data());
    }
    // Keeps the mouse away from the buttons, so the frames for the plain state are the ones
    // expected.
    g_MouseX = g_MouseY = 300;  // over nothing
    struct Case {
        int kind;
        bool own, sub;
    };
    // Guilds, kind 4, have neither button. Kinds 5 and 6 are themselves reached through the
    // sub-ranking button and do not offer it again.
    for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{2, true, false}, Case{3, true, true},
                         Case{4, false, false}, Case{5, true, false}, Case{6, true, false}}) {
        SCOPED_TRACE(c.kind);
        // The page is cleared for each kind, so a button left from the kind before cannot be read
        // as drawn; a missing button reads 0.
        ClearPage(1, 0);
        FetchPagePointer(2);  // the screen draws on page 1 whatever was drawn last
        g_RankingList.kind = static_cast<uint8_t>(c.kind);
        g_RankingList.Draw();
        FetchPagePointer(1);
        // Reads one pixel inside the corner of the button's face. Frame 18 is the own-rank button
        // and frame 17 the sub-ranking one.
        EXPECT_EQ(ReadPixel(kRankingOwnRankFace.left + 1, kRankingOwnRankFace.top + 1), c.own ? 0x1000 + 18 : 0);
        EXPECT_EQ(ReadPixel(kRankingSubRankingFace.left + 1, kRankingSubRankingFace.top + 1),
                  c.sub ? 0x1000 + 17 : 0);
    }
}

// ---- the sample's sheets

const InterfaceSheet& SharedSheet(const char* path) {
    for (const InterfaceSheet& s : kInterfaceSheets)
        if (std::strcmp(s.path, path) == 0) return s;
    // An unknown path is recorded as a failure, and the first sheet is returned so that the caller
    // still has a valid reference to go on with.
    ADD_FAILURE() << path;
    return kInterfaceSheets[0];
}

// Checks the frames from first to last, both included, against one size. A missing frame ends the
// helper at once, before its width and height are read.
void ExpectFrames(const Sprite& sheet, int first, int last, const ScreenRect& size) {
    for (int f = first; f <= last; ++f) {
        const SpriteFrame* frame = sheet.GetFrame(f);
        ASSERT_TRUE(frame && frame->HasPixels()) << f;
        EXPECT_EQ(frame->width, size.Width()) << f;
        EXPECT_EQ(frame->height, size.Height()) << f;
    }
}

TEST(RankingSample, TheSampleHoldsEveryFrameTheScreenDraws) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    // Set up before the sheets are loaded, so that a message box raised by a load is recorded and
    // fails the check below.
    MessageBoxRecorder boxes;
    OpenDisplayInMemory(5);
    Sprite ranking, buttons, publicSheet;
    ranking.Load(kRankingSheetPath, kRankingSheetName, ".\\Data\\", kRankingSheetArchive);
    for (auto [sheet, path] : {std::pair{&buttons, ".\\Data\\Button.spr"},
                               std::pair{&publicSheet, ".\\Data\\PublicInterface.spr"}}) {
        const InterfaceSheet& s = SharedSheet(path);
        sheet->Load(s.path, s.entry, s.folder, s.archive);
    }
    EXPECT_TRUE(boxes.calls.empty());
    // Frames 0 to 16, which the next two checks cover completely: two of full screen size and
    // fifteen the size of a tab.
    EXPECT_EQ(ranking.FrameCount(), 17);
    ExpectFrames(ranking, 0, 1, {0, 0, 800, 600});
    ExpectFrames(ranking, 2, 16, kRankingTabs[0]);
    ExpectFrames(buttons, 17, 20, kRankingOwnRankFace);
    ExpectFrames(publicSheet, 3, 5, kRankingClose);
    // For these three frames it is enough that they exist; their size is not checked.
    for (int f = 0; f < 3; ++f) EXPECT_NE(publicSheet.GetFrame(f), nullptr) << f;
    ReleaseDisplay();
}

}  // namespace
