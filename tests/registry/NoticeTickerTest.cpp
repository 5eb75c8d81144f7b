/*
 * Drives a notice ticker one Update at a time and checks where its first line stands. A line
 * starts at x 800, moves one pixel left per Update and is removed once it has run its length, six
 * pixels a character, past the left edge; the next one then starts at 800. Further tests cover
 * refused notices, emptying the queue and the game states in which the band is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/Frame.h"
#include "ui/NoticeTicker.h"
#include "ui/WordFilter.h"
#include "media/Display.h"

namespace {

// Start puts the line at the right edge, so a test that wants another x sets it afterwards. The
// ticker takes over the pointer in Add.
std::unique_ptr<NoticeLine> Line(const std::string& body) {
    auto line = std::make_unique<NoticeLine>();
    line->heading = "[GM]";
    line->body = body;
    line->Start();
    return line;
}

void Steps(NoticeTicker& t, int n) {
    for (int i = 0; i < n; ++i) t.Update();
}

TEST(NoticeTicker, LineGoesAfterRunningItsLengthPastTheLeftEdge) {
    for (int n : {0, 1, 10, 200}) {
        NoticeTicker ticker;
        ticker.Add(Line(std::string(n, 'x')));
        // 801 + 6n moves bring the start past -6n
        Steps(ticker, 801 + 6 * n);
        ASSERT_EQ(ticker.Count(), 1u) << n;
        // For n = 10 the 861 moves lead from 800 to -61, one pixel past -60. The line is still
        // queued there and goes with the next Update.
        EXPECT_EQ(ticker.First()->x, -1 - 6 * n);
        ticker.Update();
        EXPECT_EQ(ticker.Count(), 0u) << n;
    }
}

TEST(NoticeTicker, NextLineStartsAtTheRightEdgeWhenTheFirstRanOut) {
    NoticeTicker ticker;
    ticker.Add(Line(""));
    ticker.Add(Line("second"));
    ticker.Add(Line("third"));
    Steps(ticker, 500);
    EXPECT_EQ(ticker.First()->x, 300);
    Steps(ticker, 302);  // 801 moves and the removal
    ASSERT_EQ(ticker.Count(), 2u);
    EXPECT_EQ(ticker.First()->body, "second");
    // The Update that removes a line does not move its successor, which is first seen at 800.
    EXPECT_EQ(ticker.First()->x, 800);
    ticker.Update();
    EXPECT_EQ(ticker.First()->x, 799);
}

TEST(NoticeTicker, RestartsALineThatMovedBeforeItBecameFirst) {
    NoticeTicker ticker;
    ticker.Add(Line(""));
    auto second = Line("b");
    second->x = 5;
    ticker.Add(std::move(second));
    Steps(ticker, 802);
    EXPECT_EQ(ticker.First()->x, 800);
}

TEST(NoticeTicker, RefusedBodyIsNotQueued) {
    WordFilter chat;
    chat.AddWord("bad");
    NoticeTicker ticker;
    EXPECT_FALSE(AddScrollingNotice(ticker, chat, "[GM]", "a BAD notice"));
    // An empty body is refused although it holds no forbidden word, because the filter itself
    // refuses empty text.
    EXPECT_FALSE(AddScrollingNotice(ticker, chat, "[GM]", ""));
    EXPECT_EQ(ticker.Count(), 0u);
    EXPECT_TRUE(AddScrollingNotice(ticker, chat, "[GM]", "server restarts soon"));
    ASSERT_EQ(ticker.Count(), 1u);
    EXPECT_EQ(ticker.First()->x, 800);
    EXPECT_EQ(ticker.First()->heading, "[GM]");
}

TEST(NoticeTicker, InitEmptiesTheQueue) {
    NoticeTicker ticker;
    ticker.Add(Line("a"));
    ticker.Add(Line("b"));
    EXPECT_EQ(ticker.Init(), 0);
    EXPECT_EQ(ticker.Count(), 0u);
    ticker.Update();  // nothing to move
}

TEST(NoticeTicker, DrawsItsBandOnlyInTheFieldAndTheRoomMatch) {
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    const int savedState = GAME_SUN;
    NoticeTicker ticker;
    ticker.Add(Line("notice"));
    for (int state : {4, 7, 8, 9, 14}) {
        ClearPage(1, 0xFFFF);
        FetchPagePointer(1);
        GAME_SUN = state;
        ticker.Draw();
        const DrawPage* page = GetPage(1);
        const bool shown = state == 7 || state == 9;
        // The page was cleared to 0xFFFF, so any other value in row 517 means the band was
        // painted; rows 509 and 530 lie outside it.
        EXPECT_EQ(page->Row(517)[2] != 0xFFFF, shown) << state;
        EXPECT_EQ(page->Row(509)[2], 0xFFFF) << state;
        EXPECT_EQ(page->Row(530)[2], 0xFFFF) << state;
    }
    GAME_SUN = savedState;
}

}  // namespace
