/*
 * Drives the chat input and the routing of chat messages, then reads the results back from
 * globals, pixels and logs. The first fixture sets held keys, mouse and clock by hand and calls a
 * drawing routine once per simulated frame, because those routines also act on the input. The
 * second fixture adds another player in row 5 and passes hand-built messages to the chat handler,
 * then counts the lines in each log. The typed text, the held-key table and the chat mode are
 * shared by all of this, so a test that holds a key releases it before it ends.
 */
#include "ZoneScreenFixture.h"
#include "app/social/ChatPanel.h"
#include "online/social/Notices.h"
#include "core/Options.h"
#include "messages/ChatHistory.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "player/UserUpkeep.h"
#include "ui/TextInput.h"

namespace {

class ChatPanelTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        g_AppActive = 1;
        LayoutChatLogs();
        SetTextLengthLimit(200);
    }
    // Writes the held-key table directly, so the key stays down over all later draws until a test
    // lifts it.
    static void Hold(uint8_t vk, bool down) { g_KeyHeld[vk] = down ? 1 : 0; }
};

// The command is completed only when it is the whole line: the typed case is kept and a space
// follows the name. An empty name, or even one character after the command, leaves the line as it
// was.
TEST_F(ChatPanelTest, ReplyCompletionTable) {
    struct Case {
        const char* typed;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/R", "Bob", "/R Bob "}, {"/r", "Bob", "/r Bob "}, {"/R", "", "/R"},
        {"/R ", "Bob", "/R "},    {"/Rx", "Bob", "/Rx"},    {"/RBob", "Bob", "/RBob"},
    };
    for (const Case& c : cases) {
        std::string line = c.typed;
        CompleteReplyCommand(line, c.name);
        EXPECT_EQ(line, c.expected) << c.typed << "|" << c.name;
    }
    // Uncut, the result would be 2 + 1 + 300 + 1 = 304 bytes; it has to stop at the chat line's
    // size.
    std::string longName(300, 'a');
    std::string line = "/R";
    CompleteReplyCommand(line, longName);
    EXPECT_EQ(line.size(), kChatLineBytes);
}

TEST_F(ChatPanelTest, TheZoneChatLineCompletesTheTypedReply) {
    g_pGame->inputDisabled = 1;
    g_WhisperReplyName = "Bob";
    SetTypedText("/R");
    DrawZoneChatLine();
    EXPECT_STREQ(TypedText(), "/R Bob ");
}

TEST_F(ChatPanelTest, AMacroWithinOneSecondOfTheLastLineLeavesTheTypedLine) {
    g_ChatMacros[0] = "hello";
    g_ChatHistory.Reset();  // the gate starts now
    SetTypedText("typed");
    Hold(VK_CONTROL, true);
    Hold(0x70, true);  // F1
    DrawChatPanel();
    EXPECT_STREQ(TypedText(), "typed");
    Hold(0x70, false);
    // This draw sees F1 up, so the next hold is a fresh press and the elapsed time is what differs
    // from the first try.
    DrawChatPanel();
    // Exactly 1000 ms after the reset is already enough for the macro to replace the typed line.
    clock.Advance(1000);
    Hold(0x70, true);
    DrawChatPanel();
    EXPECT_STREQ(TypedText(), "hello");
    Hold(VK_CONTROL, false);
    Hold(0x70, false);
}

TEST_F(ChatPanelTest, CtrlAndShiftTogetherHideTheLogAndTheMacros) {
    // with the chat line open in a zone with ENABLE_CHATBG the log's area is tinted first
    zones.ParseText(Zone(61, "*ENABLE_CHATBG 1\n"));
    Enter(61);
    g_pGame->inputDisabled = 1;
    const uint16_t grey = MakeColor16(200, 200, 200);
    // A flat known colour makes the tint visible: a changed pixel at (100, 300) means the log's
    // area was drawn, an unchanged one that it was hidden.
    ClearPage(1, grey);
    DrawChatPanel();
    EXPECT_NE(ReadPixel(100, 300), grey);
    ClearPage(1, grey);
    g_ChatMacros[0] = "hello";
    // Moves past the one-second gate, so that the text left untouched below is owed to Ctrl and
    // Shift and not to the gate.
    clock.Advance(2000);
    SetTypedText("typed");
    Hold(VK_CONTROL, true);
    Hold(VK_SHIFT, true);
    Hold(0x70, true);
    DrawChatPanel();
    EXPECT_EQ(ReadPixel(100, 300), grey);
    EXPECT_STREQ(TypedText(), "typed");
    Hold(VK_CONTROL, false);
    Hold(VK_SHIFT, false);
    Hold(0x70, false);
}

TEST_F(ChatPanelTest, HoldingUpRecallsOneLinePerPress) {
    g_ChatHistory.Reset();
    g_ChatHistory.Push("first");
    g_ChatHistory.Push("second");
    clock.Advance(2000);
    g_pGame->inputDisabled = 1;
    Hold(g_pGame->keys[kKeyUp], true);
    DrawChatPanel();
    // Which of the two lines comes back is left open here; the test needs some recalled text to
    // compare with after the next draw.
    const std::string once = TypedText();
    EXPECT_FALSE(once.empty());
    // Time passes again so that the clock cannot be what stops a second recall; the key that was
    // never released is.
    clock.Advance(2000);
    DrawChatPanel();  // still held: nothing more
    EXPECT_EQ(std::string(TypedText()), once);
    Hold(g_pGame->keys[kKeyUp], false);
}

TEST_F(ChatPanelTest, ReleasingTheTabListAwayFromTheButtonsSelectsTabZero) {
    struct Case {
        int x, y, tab;
    };
    // The tabs count down as y grows, from 5 at y 350 to 1 at y 440. The last three points miss
    // the list above, to the right and below, and give 0.
    const Case cases[] = {{20, 350, 5}, {20, 370, 4}, {20, 400, 3}, {20, 420, 2}, {20, 440, 1},
                          {20, 339, 0}, {300, 350, 0}, {20, 470, 0}};
    for (const Case& c : cases) EXPECT_EQ(TabAtListPoint(c.x, c.y), c.tab) << c.x << "," << c.y;
    GAME_SUN = kStateMatch;
    g_ChatTab = 3;
    g_ChatTabListOpen = 1;
    // The button is up while the list is still open, which counts as the release. The point (600,
    // 100) is off the list, so tab 3 is given up for tab 0.
    g_MouseDown = 0;
    g_MouseX = 600;
    g_MouseY = 100;
    DrawMatchChatLine();
    EXPECT_EQ(g_ChatTabListOpen, 0);
    EXPECT_EQ(g_ChatTab, 0);
}

// ---- notices and chat lines

class ChatRoutingTest : public ChatPanelTest {
protected:
    void SetUp() override {
        ChatPanelTest::SetUp();
        // The row number has to match the sender index that Line() puts in its messages, or the
        // balloon checks would look at the wrong player.
        other = UserRow(5);
        other->present = 1;
        other->zone = 0;
        other->userIndex = 5;
        other->balloonTime = 0;
    }
    // Builds a line from Bob that differs only in its kind. The account id matters as well: the
    // friends test adds the same id to the friend list to let the line through.
    ChatLineMessage Line(uint8_t kind) const {
        ChatLineMessage m;
        m.chatKind = kind;
        m.senderIndex = 5;
        m.accountId = "bob";
        m.senderName = "Bob";
        m.text = "hi";
        return m;
    }
    static int Lines(ChatLogId id) { return GetChatLog(id).LineCount(); }
    User* other = nullptr;
};

TEST_F(ChatRoutingTest, KindAndStateDecideTheLogsAndTheBalloon) {
    struct Case {
        uint8_t kind;
        int state;
        ChatLogId log;  // the log that gets the line
        int balloon;    // steps, 0 none
    };
    const Case cases[] = {
        {0, kStateZone, ChatLogId::kField, kChatBalloonSteps},
        {0, kStateWaitingRoom, ChatLogId::kWaitingRoom, kWaitingRoomBalloonDuration},
        {0, kStateMatch, ChatLogId::kRoomMatch, 0},
        {1, kStateZone, ChatLogId::kParty, 0},
        {4, kStateZone, ChatLogId::kChannel4, 0},
        {8, kStateZone, ChatLogId::kTrade, 0},
        {9, kStateZone, ChatLogId::kField, 0},
    };
    for (const Case& c : cases) {
        // Several cases share a log, such as the field log for kinds 0 and 9, so old lines would
        // break the count of exactly one.
        ClearAllChatLogs();
        other->balloonTime = 0;
        GAME_SUN = c.state;
        HandleChat(Line(c.kind));
        EXPECT_EQ(Lines(c.log), 1) << int(c.kind) << " in " << c.state;
        // These two kinds are also copied to the lobby log, whichever of the listed states the
        // game is in.
        if (c.kind == 0 || c.kind == 9) { EXPECT_EQ(Lines(ChatLogId::kLobby), 1) << int(c.kind); }
        EXPECT_EQ(other->balloonTime, c.balloon) << int(c.kind) << " in " << c.state;
    }
}

// In the room match a normal line takes the colour and log of the friends or
// guild channel while the local chat mode is on one of them.
TEST_F(ChatRoutingTest, TheMatchChatModeTurnsNormalLinesIntoItsChannel) {
    GAME_SUN = kStateMatch;
    for (const uint8_t mode : {2, 3}) {
        ClearAllChatLogs();
        g_ChatMode = mode;
        HandleChat(Line(0));
        EXPECT_EQ(Lines(mode == 2 ? ChatLogId::kFriends : ChatLogId::kGuild), 1) << int(mode);
        EXPECT_EQ(Lines(ChatLogId::kRoomMatch), 0) << int(mode);
    }
    // The mode is a global; left at 3 it would keep turning normal match lines into guild lines in
    // later tests.
    g_ChatMode = 0;
}

TEST_F(ChatRoutingTest, LinesThatAreNotShown) {
    GAME_SUN = kStateWaitingRoom;
    HandleChat(Line(9));  // kind 9 only in the lobby and the zone
    HandleChat(Line(3));  // a guild line without a guild
    HandleChat(Line(2));  // not a friend
    ChatLineMessage negative = Line(0);
    negative.senderIndex = -1;
    HandleChat(negative);
    // Looks through all the logs, so a refused line that lands in an unexpected one is caught too.
    for (int i = 0; i < kChatLogCount; ++i) EXPECT_EQ(GetChatLog(static_cast<ChatLogId>(i)).LineCount(), 0) << i;
    // The guild and friend lines are refused above for want of these two things. With them set,
    // the same messages pass in the same state.
    me->guildId = 3;
    g_FriendList.AddUser("bob", "Bob", 5);
    HandleChat(Line(3));
    HandleChat(Line(2));
    EXPECT_EQ(Lines(ChatLogId::kGuild), 1);
    EXPECT_EQ(Lines(ChatLogId::kFriends), 1);
}

TEST_F(ChatRoutingTest, NoticesAndTheTicker) {
    // The leading slash keeps this notice off the screen: the last notice has the same kind
    // without a slash and is shown.
    HandleServerNotice({1, "/hidden", ""});
    EXPECT_EQ(g_pUiState->topNoticeShown, 0);
    HandleServerNotice({2, "event", ""});  // the event-notice option is off
    EXPECT_EQ(g_pUiState->topNoticeShown, 0);
    HandleServerNotice({1, "%s%n maintenance", ""});  // shown as it is, never as a format
    EXPECT_EQ(g_pUiState->topNoticeShown, 1);
}

}  // namespace
