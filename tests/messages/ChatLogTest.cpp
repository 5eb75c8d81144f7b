/*
 * The first tests fill, wrap and clear chat logs and check the scroll figures that follow from the
 * line count. The click tests draw a log into an in-memory display and look at which user menu
 * opens. The history tests send typed text through the input handler and SubmitChatLine, then
 * recall it. Recall and CanUseMacro share a time gate run by the fixture's manual clock, so a test
 * must advance that clock past the gate before it can expect a recall to succeed.
 */
#include <string>

#include "ChatFixture.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "messages/ChatMessage.h"
#include "messages/SelectedUser.h"
#include "platform/TypedText.h"
#include "platform/Window.h"
#include "ui/ImeContext.h"
#include "ui/TextInput.h"

namespace {

TEST_F(ChatTest, AFullLogDropsItsOldestLineAndTheScrollExtentStops) {
    ChatLog& log = GetChatLog(ChatLogId::kField);
    // 173 pixels high: 173 / 16 + 1 lines
    EXPECT_EQ(log.VisibleLines(), 11);
    // An empty log leaves the thumb at the top of its track.
    EXPECT_EQ(log.ThumbTop(), 275 + 13);
    for (int i = 0; i < 301; ++i) log.AddLine("line " + std::to_string(i), -1, 0xFFFFFF, 0);
    EXPECT_EQ(log.LineCount(), kChatLogLines);
    EXPECT_EQ(log.Line(0).text, "line 1");
    EXPECT_EQ(log.Line(kChatLogLines - 1).text, "line 300");
    // The extent counts lines added, not lines kept: (301 - 11) * 15 = 4350.
    EXPECT_EQ(log.ScrollExtent(), (301 - 11) * 15);
    EXPECT_EQ(log.FirstVisibleLine(), 301 - 11);
    EXPECT_EQ(log.ThumbLength(), kChatThumbMinLength);
    EXPECT_EQ(log.ThumbTop(), 448 - 2 - kChatThumbMinLength);

    // Without a limit, 6301 lines would give (6301 - 11) * 15 = 94350.
    for (int i = 0; i < 6000; ++i) log.AddLine("more", -1, 0xFFFFFF, 0);
    EXPECT_EQ(log.ScrollExtent(), kChatScrollExtentMax);
    EXPECT_EQ(log.LineCount(), kChatLogLines);

    ClearAllChatLogs();
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(log.ScrollExtent(), 0);
    EXPECT_EQ(log.FirstVisibleLine(), 0);
    EXPECT_EQ(log.ThumbTop(), 275 + 13);
}

TEST_F(ChatTest, ATextWrapsIntoALogAtAWidthOfItsOwn) {
    ChatLog& log = GetChatLog(ChatLogId::kTrade);
    // Six characters fit the width of 30. The "|" ends its line early and stays on it, so "ghij|"
    // has only five.
    WrapTextIntoChatLog("abcdefghij|k", 30, log, 0x123456, -1);
    ASSERT_EQ(log.LineCount(), 3);
    EXPECT_EQ(log.Line(0).text, "abcdef");
    EXPECT_EQ(log.Line(1).text, "ghij|");
    EXPECT_EQ(log.Line(2).text, "k");
    EXPECT_EQ(log.Line(2).colour, 0x123456u);
    EXPECT_EQ(log.Line(2).outline, 0u);
    WrapTextIntoChatLog("", 30, log, 0x123456, -1);
    EXPECT_EQ(log.LineCount(), 3);
}

class ChatLogClicks : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Drawing needs a page to write to, so one is created in memory and fetched before any
        // click.
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        AddPlayer(5, "bobby", "Bob");
        AddPlayer(6, "gone", "Gone");
    }

    // One drawn step with a click on the sender name of the log's first visible line.
    static void ClickFirstLine(ChatLog& log) {
        g_MouseX = log.Left() + 20;
        g_MouseY = log.Top() + 5;
        g_MouseClicked = 1;
        g_LastClickAcceptTime = 0;
        log.Draw(true);
        // Cleared so that a later draw does not see the same click again.
        g_MouseClicked = 0;
    }
};

TEST_F(ChatLogClicks, OnlyALineOfAnotherPresentPlayerOpensTheUserMenu) {
    ChatLog& log = GetChatLog(ChatLogId::kWaitingRoom);
    // No sender, the local player, a player marked absent, and a row this fixture never fills.
    const int senders[] = {-1, 0, 6, 400};
    for (int sender : senders) {
        log.Clear();
        log.AddLine("hi", sender, 0xFFFFFF, 0);
        Row(6).present = 0;
        ClickFirstLine(log);
        EXPECT_EQ(MenuDepth(), 0) << sender;
    }

    log.Clear();
    log.AddLine("[Bob] : hi", 5, 0xFFFFFF, 0);
    // the names are those the row had when the line came
    Row(5).nickname = "Bobby2";
    ClickFirstLine(log);
    EXPECT_TRUE(IsMenuOpen(kMenuUserAction));
    EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, 5);
    EXPECT_EQ(g_SelectedUser.g_TargetAccountId, "bobby");
    EXPECT_EQ(g_SelectedUser.g_TargetNickname, "Bob");

    // over the user menu on top: it opens again for the new sender
    Row(6).present = 1;
    log.Clear();
    log.AddLine("[Gone] : x", 6, 0xFFFFFF, 0);
    ClickFirstLine(log);
    // The depth stays at 1: the menu is replaced, not stacked on the old one.
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, 6);

    // the user menu lower in the stack: nothing changes
    OpenMenu(3);
    log.Clear();
    log.AddLine("[Bob] : y", 5, 0xFFFFFF, 0);
    ClickFirstLine(log);
    // Menu 3 now lies on top, so the click leaves the earlier target, row 6, in place.
    EXPECT_EQ(MenuDepth(), 2);
    EXPECT_EQ(g_SelectedUser.g_TargetUserIndex, 6);
}

class ChatHistoryUse : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        ImeContext::Init(kKoreanLanguageId);
        SetTextLengthLimit(kTypedTextSize);
        ClearTextInput();
    }
    static void Submit(const char* typed) {
        // The text is played as window messages, so it passes through the same handler as real
        // typing.
        for (const WinMsg& m : plat::TypedTextMessages(typed)) HandleTextInputMessage(nullptr, m.message, m.wParam, m.lParam);
        SubmitChatLine(g_ChatMode, true);
    }
    const std::string notice_ = K("3초간 입력하실수 없습니다");
};

TEST_F(ChatHistoryUse, UpRecallsFromTheNewestLineBackwards) {
    // an empty history gives an empty line and leaves the flag
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "");
    EXPECT_FALSE(g_ChatHistory.Recalled());

    Submit("A");
    Submit("B");
    Submit("C");
    EXPECT_EQ(TypedText(), std::string());
    EXPECT_EQ(TakeRequests().size(), 3u);
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "C");
    EXPECT_TRUE(g_ChatHistory.Recalled());
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "B");
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "A");
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "C");  // wraps to the newest
    // Turning round repeats the line just shown before moving on; the next step then wraps from
    // the newest line to the oldest.
    EXPECT_EQ(g_ChatHistory.Recall(kRecallNewer), "C");
    EXPECT_EQ(g_ChatHistory.Recall(kRecallNewer), "A");

    // commands are not remembered
    Submit("/xyz");
    EXPECT_EQ(g_ChatHistory.Count(), 3);

    // ten lines at most; the eleventh takes the oldest place
    for (int i = 0; i < 9; ++i) Submit(std::to_string(i).c_str());
    EXPECT_EQ(g_ChatHistory.Count(), kChatHistorySize);
    clock_.Advance(kChatRepeatGateMs);  // "0" went out while "C" was the recalled line
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "8");

    g_ChatHistory.Reset();
    // Reset also closes the gate. Without this step the empty result could come from the closed
    // gate instead of the empty history.
    clock_.Advance(kChatRepeatGateMs);
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "");
    EXPECT_TRUE(g_ChatHistory.Recalled());  // left as it was
}

TEST_F(ChatHistoryUse, LayingOutTheLogsEmptiesTheHistoryAndClosesTheGate) {
    Submit("A");
    ASSERT_EQ(g_ChatHistory.Count(), 1);
    LayoutChatLogs();
    EXPECT_EQ(g_ChatHistory.Count(), 0);
    // Laying out the logs restarts the gate's time as well, so the wait begins again from here.
    EXPECT_FALSE(g_ChatHistory.CanUseMacro());
    clock_.Advance(kChatRepeatGateMs);
    EXPECT_TRUE(g_ChatHistory.CanUseMacro());
}

TEST_F(ChatHistoryUse, ASentRecalledLineClosesTheGateForOneSecond) {
    Submit("hello");
    ASSERT_EQ(g_ChatHistory.Recall(kRecallOlder), "hello");
    // Sending while the recalled flag is set is what closes the gate.
    Submit("hello");  // the recalled line, sent
    clock_.Advance(kChatRepeatGateMs - 1);
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "");
    EXPECT_FALSE(g_ChatHistory.Recalled());
    EXPECT_FALSE(g_ChatHistory.CanUseMacro());
    const ChatLog& field = Log(ChatLogId::kField);
    EXPECT_EQ(LastText(ChatLogId::kField), notice_);
    EXPECT_EQ(field.Line(field.LineCount() - 1).colour, 0x00FF00u);
    // Recall and CanUseMacro were both refused, and the last two lines both carry the notice.
    EXPECT_EQ(field.Line(field.LineCount() - 2).text, notice_);

    // The last millisecond: the gate opens exactly at kChatRepeatGateMs, not one step after it.
    clock_.Advance(1);
    EXPECT_TRUE(g_ChatHistory.CanUseMacro());
    EXPECT_EQ(g_ChatHistory.Recall(kRecallOlder), "hello");
}

TEST_F(ChatHistoryUse, TheStartUpOpensTheGateOneSecondLater) {
    // SetUp has already moved the clock past the gate, so it has to be closed again to test the
    // wait.
    g_ChatHistory.Reset();
    EXPECT_FALSE(g_ChatHistory.CanUseMacro());
    clock_.Advance(kChatRepeatGateMs);
    EXPECT_TRUE(g_ChatHistory.CanUseMacro());
}

TEST_F(ChatHistoryUse, APlainLineGoesOutOnItsChannel) {
    // with no filter loaded nothing is refused; an empty line sends nothing
    SubmitChatLine(0, true);
    EXPECT_TRUE(TakeRequests().empty());
    Submit("hi there");
    // The length 3 is needed because the body contains zero bytes, at which a plain literal would
    // end. Unlike the channel commands, a plain line is sent whole.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x0d\x00\x00", 3) + Str("hi there")});
    EXPECT_EQ(LastText(ChatLogId::kField), "[Me] : hi there");
}

}  // namespace
