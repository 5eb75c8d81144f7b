/*
 * Tests the log files and the list of notices posted to the chat. The log tests write into a
 * temporary folder and compare what is read back. The notice tests move a clock by hand and count
 * the lines in the field chat log, which is shared and therefore emptied before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Logs.h"
#include "messages/ChatLog.h"
#include "messages/NoticeList.h"
#include "platform/Files.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

namespace {

std::string Read(const char* file) {
    std::vector<uint8_t> bytes;
    plat::ReadWholeFile(file, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Logs, LinesAreAppendedStampedOrPlainAndCutToTheirLength) {
    TempGameDir dir;
    ManualClock clock;
    ASSERT_EQ(AppendLogLine(true, "a.txt", "first"), 0);
    ASSERT_EQ(AppendLogLine(false, "a.txt", "second"), 0);
    ASSERT_EQ(AppendLogLine(false, "a.txt", std::string(1500, 'x')), 0);
    const std::string text = Read("a.txt");
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(^\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\] first\nsecond\n)"))) << text;
    // The two searches fix the cut: 1023 characters and then the line end, with no run of 1024
    // anywhere.
    EXPECT_NE(text.find(std::string(1023, 'x') + "\n"), std::string::npos);
    EXPECT_EQ(text.find(std::string(1024, 'x')), std::string::npos);
    ASSERT_EQ(LogStartInfo("started"), 0);
    // The 17 characters are the date and the time, eight each, with a space between.
    EXPECT_TRUE(std::regex_search(Read(kStartInfoFile), std::regex(R"(^\[.{17}\] started\n$)")));
    ASSERT_EQ(LogPacketInfo("packet"), 0);
    EXPECT_TRUE(std::regex_search(Read(kPacketInfoFile), std::regex(R"(^\[.{17}\] packet\n$)")));
    ASSERT_EQ(LogTimeLine(std::string(3000, 't')), 0);
    // Time lines have a limit of their own, 2047 characters after the stamp.
    EXPECT_TRUE(std::regex_search(Read(kTimeLineFile), std::regex(R"(^\d+:\d+:\d+ ;t{2047}\n$)")));
    // no log window listens here
    EXPECT_EQ(SendDebugLog(0, __FILE__, __LINE__, "text", "extra"), 0);
    // a file that cannot be opened is skipped
    EXPECT_EQ(AppendLogLine(true, "no/such/folder/a.txt", "lost"), -1);
}

// The call is accepted with its arguments, but no file appears.
TEST(Logs, TheOlderLogRecordWritesNothingAnywhere) {
    TempGameDir dir;
    LogRecord record(2, __FILE__, __LINE__, "net");
    record.Write("%s %d", "text", 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

class NoticeListTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempGameDir dir;
    void SetUp() override {
        GAME_SUN = kStateZone;
        LayoutChatLogs();
        GetChatLog(ChatLogId::kField).Clear();
    }
    void TearDown() override { GetChatLog(ChatLogId::kField).Clear(); }
    int Lines() const { return GetChatLog(ChatLogId::kField).LineCount(); }
    std::string LastLine() const {
        const ChatLog& log = GetChatLog(ChatLogId::kField);
        return log.Line(log.LineCount() - 1).text;
    }
};

TEST_F(NoticeListTest, AnEmptyListNeverPostsAndThreeNoticesTakeTurnsEveryThirtyMinutes) {
    NoticeList empty;
    // Three whole periods pass, so an empty list stays quiet for want of notices and not of time.
    clock.Advance(kNoticeIntervalMs * 3);
    empty.Update();
    EXPECT_EQ(Lines(), 0);

    NoticeList notices;
    notices.SetGameNotices({"one", "two", "three"});
    // The periods already on the clock do not count for this new list; it is one millisecond short
    // of its first.
    clock.Advance(kNoticeIntervalMs - 1);
    notices.Update();
    EXPECT_EQ(Lines(), 0);
    std::vector<std::string> posted;
    for (int i = 0; i < 4; ++i) {
        // The first round adds the missing millisecond, later ones a full period. The fourth post
        // starts again at the first notice.
        clock.Advance(i == 0 ? 1 : kNoticeIntervalMs);
        notices.Update();
        notices.Update();  // once a period
        posted.push_back(LastLine());
    }
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(posted, (std::vector<std::string>{"one", "two", "three", "one"}));
}

TEST_F(NoticeListTest, LoadReadsBothFilesLineByLineAndStopsAtAMissingOne) {
    // Covers three line cases: the carriage return is dropped, 300 characters are cut to 255, and
    // a last line without a line end still counts.
    dir.Write("Data/GameNotice.txt", "first\r\n" + std::string(300, 'n') + "\nlast");
    dir.Write("Data/EventNotice.txt", "event\n");
    NoticeList notices;
    notices.Load();
    EXPECT_EQ(notices.GameNotices(), (std::vector<std::string>{"first", std::string(255, 'n'), "last"}));
    EXPECT_EQ(notices.EventNotices(), std::vector<std::string>{"event"});
    // The event file is still there, but loading stops at the missing first file, and the notices
    // of the earlier load are gone from both lists.
    plat::RemoveFile("Data/GameNotice.txt");
    notices.Load();
    EXPECT_TRUE(notices.GameNotices().empty());
    EXPECT_TRUE(notices.EventNotices().empty());
}

}  // namespace
