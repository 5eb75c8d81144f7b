// Game messages 2 (server and event notices, the ticker) and 21 (another
// user's chat line): bytes written by hand from the message tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VillageFixture.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "core/Options.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "support/WireFields.h"
#include "ui/NoticeTicker.h"
#include "ui/UiState.h"
#include "ui/WordFilter.h"
#include "world/QuizZone.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

// SetUp gives both zones a record in zones_; only 180 carries the MISSIONZONE and ENABLE_PARTY
// entries, so the same chat line can be tried under both rules.
constexpr int kPlainZone = 3, kPartyZone = 180;
constexpr int16_t kSender = 30;

// Gives each test a zone screen, empty chat logs, ticker and filter, and two users standing
// together in the plain zone. The UI state and the zone table are members lent to globals, so
// whatever SetUp lends TearDown must take back before the fixture object is destroyed.
class NoticeMessagesTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The field screen is the starting point; the test that goes through other screens
        // overwrites this value for each of its cases.
        GAME_SUN = kStateZone;
        ResetChatState();
        savedUi_ = g_pUiState;
        g_pUiState = &ui_;
        GameData& data = *GameData::Instance();
        // The options, ticker and filter are created only when nothing has made them yet. They
        // stay in the GameData singleton after the test, which is why their contents are reset
        // here and again in TearDown.
        if (!data.GetGameOptions()) data.SetGameOptions(MakeOwned<GameOptions>());
        (*data.GetGameOptions())[GameOptions::kEventNotices] = 0;
        if (!GameData::Instance()->GetNoticeTicker()) data.Held(GameData::kNoticeTicker) = OwnedHandle(MakeOwned<NoticeTicker>());
        if (!GameData::Instance()->GetChatFilter()) data.Held(GameData::kChatFilter) = OwnedHandle(MakeOwned<WordFilter>());
        GameData::Instance()->GetNoticeTicker()->Clear();
        GameData::Instance()->GetChatFilter()->Clear();
        // Sender and listener are both present and share a zone that has a record, so a test only
        // has to break one of these conditions to see its effect.
        for (const int row : {int{kLocalRow}, int{kSender}}) {
            Row(row).present = 1;
            Row(row).zone = kPlainZone;
        }
        // base flag 12 (MISSIONZONE) marks the party zone
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 3\n}\n*ZONE_INFO\n{\n*INDEX 180\n*MISSIONZONE 1\n*ENABLE_PARTY 1\n}\n");
        LendZoneTable(&zones_);
    }
    // Undoes SetUp before the base class tears down: the table and UI pointers must stop pointing
    // at members of this object, and the option, ticker and filter must not carry over into the
    // next test.
    void TearDown() override {
        LendZoneTable(nullptr);
        GameData::Instance()->GetNoticeTicker()->Clear();
        GameData::Instance()->GetChatFilter()->Clear();
        (*GameData::Instance()->GetGameOptions())[GameOptions::kEventNotices] = 0;
        g_pUiState = savedUi_;
        ResetChatState();
        VillageTest::TearDown();
    }
    static int Lines(ChatLogId id) { return GetChatLog(id).LineCount(); }
    // An empty log gives an empty string instead of reading line -1, so a line that never arrived
    // shows up as a failed comparison.
    static std::string LastLine(ChatLogId id) {
        const ChatLog& log = GetChatLog(id);
        return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
    }
    // Sums over the logs, so a line shown in two of them counts twice. The tests use it where the
    // total has to be 0.
    static int AllLines() {
        int n = 0;
        for (int i = 0; i < kChatLogCount; ++i) n += Lines(static_cast<ChatLogId>(i));
        return n;
    }
    // u8 balloon style, u8 kind, i16 sender, str account id, str name, str text
    static WireFields Chat(int kind, const std::string& text = "hi", int sender = kSender, int style = 0,
                           const std::string& account = "acct30", const std::string& name = "Bob") {
        return WireFields{}.U8(21).U8(style).U8(kind).U16(sender).Str(account).Str(name).Str(text);
    }

    UiState ui_;
    UiState* savedUi_ = nullptr;
    ZoneTable zones_;
};

TEST_F(NoticeMessagesTest, ANormalLineGoesToTheFieldAndLobbyLogsAndOverTheSender) {
    // Style 1 instead of the helper's default 0, so that the bigBalloon check below sees the byte
    // from the message.
    Send(Chat(0, "hello there", kSender, 1));
    EXPECT_EQ(LastLine(ChatLogId::kField), "[Bob] : hello there");
    EXPECT_EQ(Lines(ChatLogId::kLobby), 1);
    EXPECT_EQ(GetChatLog(ChatLogId::kField).Line(0).sender, kSender);
    EXPECT_EQ(Row(kSender).bigBalloon, 1);
    EXPECT_GT(Row(kSender).balloonTime, 0);
    EXPECT_STREQ(Row(kSender).balloonLines[0], "hello there");
    EXPECT_EQ(Refused(), 0u);
}

// Each kind by the screen it reaches: which logs get the line and how long
// the balloon over the sender lasts (0: none).
TEST_F(NoticeMessagesTest, EachChatKindReachesItsLogsAndBalloonByScreen) {
    using L = ChatLogId;
    // state, chatMode and guild set up the listener's side, guild being the local user's own guild
    // id. logs is the complete set that may receive the line, and balloon is the exact balloonTime
    // expected afterwards.
    struct Case {
        const char* what;
        int state, kind, chatMode, guild;
        bool friendListed;
        std::vector<L> logs;
        int balloon;
    };
    // In these rows only a normal line raises a balloon: 140 in the field and lobby, 400 in the
    // waiting room and none in a match. During a match the chat mode also redirects it: mode 2
    // sends it to the friends log alone and mode 3 to the guild log alone, without the lobby copy.
    const Case cases[] = {
        {"normal, field", kStateZone, 0, 0, 0, false, {L::kField, L::kLobby}, 140},
        {"normal, waiting room", kStateWaitingRoom, 0, 0, 0, false, {L::kWaitingRoom, L::kLobby}, 400},
        {"normal, match", kStateMatch, 0, 0, 0, false, {L::kRoomMatch, L::kLobby}, 0},
        {"normal, match in team mode", kStateMatch, 0, 2, 0, false, {L::kFriends}, 0},
        {"normal, match in guild mode", kStateMatch, 0, 3, 0, false, {L::kGuild}, 0},
        {"normal, lobby", kStateRoomLobby, 0, 0, 0, false, {L::kLobby}, 140},
        {"party", kStateZone, 1, 0, 0, false, {L::kParty, L::kField}, 0},
        {"friend, listed", kStateZone, 2, 0, 0, true, {L::kFriends, L::kField}, 0},
        {"friend, not listed", kStateZone, 2, 0, 0, false, {}, 0},
        {"guild, with a guild", kStateZone, 3, 0, 4, false, {L::kGuild, L::kField}, 0},
        {"guild, without one", kStateZone, 3, 0, 0, false, {}, 0},
        {"kind 4", kStateWaitingRoom, 4, 0, 0, false, {L::kChannel4, L::kWaitingRoom}, 0},
        {"trade", kStateZone, 8, 0, 0, false, {L::kTrade}, 0},
        {"kind 9, field", kStateZone, 9, 0, 0, false, {L::kField, L::kLobby}, 0},
        {"kind 9, waiting room", kStateWaitingRoom, 9, 0, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Logs, friend list and balloon are global state that the previous case has just filled,
        // so each case starts by emptying them.
        ClearAllChatLogs();
        g_FriendList.Clear();
        // A message that raises no balloon would leave the old time standing: the first match row
        // follows the waiting room's 400 and expects 0.
        Row(kSender).balloonTime = 0;
        GAME_SUN = c.state;
        g_ChatMode = static_cast<uint8_t>(c.chatMode);
        Row(kLocalRow).guildId = c.guild;
        if (c.friendListed) g_FriendList.AddUser("acct30", "Bob", kSender);
        Send(Chat(c.kind));
        // Walks through every log, not just the expected ones, so a line that also lands somewhere
        // it shouldn't fails the case.
        for (int i = 0; i < kChatLogCount; ++i) {
            const L id = static_cast<L>(i);
            const bool expected = std::find(c.logs.begin(), c.logs.end(), id) != c.logs.end();
            EXPECT_EQ(Lines(id), expected ? 1 : 0) << "log " << i;
        }
        EXPECT_EQ(Row(kSender).balloonTime, c.balloon);
    }
    g_FriendList.Clear();
    Row(kLocalRow).guildId = 0;
}

// In a zone with base flag 12 only a party member's normal line shows.
TEST_F(NoticeMessagesTest, InAPartyZoneOnlyPartyMembersAreHeard) {
    // Both users move together, which leaves the missing party membership as the one thing that
    // can silence the first line.
    Row(kSender).zone = Row(kLocalRow).zone = kPartyZone;
    Send(Chat(0));
    EXPECT_EQ(AllLines(), 0);
    EXPECT_EQ(Row(kSender).balloonTime, 0);
    // The second message is identical to the first; the party entry is the only change between
    // silence and a shown line.
    g_PartyList.AddUser("acct30", "Bob", kSender);
    Send(Chat(0));
    EXPECT_EQ(Lines(ChatLogId::kField), 1);
    EXPECT_GT(Row(kSender).balloonTime, 0);
}

// Lines that show nothing: an absent sender, a sender zone without a record,
// a negative sender (which ends the message before its texts), an unknown kind.
TEST_F(NoticeMessagesTest, LinesThatShowNothing) {
    Send(Chat(7));
    // 0xFFFF reads as -1 in the signed 16-bit sender field. No texts follow, so a reader that
    // asked for them would refuse the message and break the Refused() check at the end.
    Send(WireFields{}.U8(21).U8(1).U8(0).U16(0xFFFF));
    Row(kSender).zone = 77;
    Send(Chat(0));
    // The zone is put right again before the sender is made absent, so each line is silenced by
    // one cause only.
    Row(kSender).zone = kPlainZone;
    Row(kSender).present = 0;
    Send(Chat(0));
    Send(Chat(8));
    EXPECT_EQ(AllLines(), 0);
    EXPECT_EQ(Row(kSender).balloonTime, 0);
    // Showing nothing is not an error: all of these messages are accepted as well formed.
    EXPECT_EQ(Refused(), 0u);
}

// The quiz's silent rule (kind 9) mutes everyone in the quiz zone, but the
// balloon style is still stored.
TEST_F(NoticeMessagesTest, TheQuizZoneMutesChatWhileItsSilentRuleHolds) {
    // The quiz state is a global that the test changes twice, so a copy is kept and written back
    // at the end.
    const QuizState saved = g_QuizState;
    Row(kSender).present = 1;
    Row(kLocalRow).zone = Row(kSender).zone = kQuizZone;
    // The quiz zone needs a record of its own, because a sender zone without one hides the line
    // whatever the quiz rule says.
    zones_.ParseText("*ZONE_INFO\n{\n*INDEX 14\n}\n");
    g_QuizState.kind = 9;
    Send(Chat(0, "hi", kSender, 1));
    EXPECT_EQ(AllLines(), 0);
    EXPECT_EQ(Row(kSender).bigBalloon, 1);
    // Any other rule lifts the mute: with kind 8 the same user in the same zone is heard.
    g_QuizState.kind = 8;
    Send(Chat(0));
    EXPECT_EQ(Lines(ChatLogId::kField), 1);
    g_QuizState = saved;
}

// The three texts fill buffers of 264, 256 and 515 bytes with their
// terminator: one byte more refuses the line and changes nothing.
TEST_F(NoticeMessagesTest, EachChatTextIsBoundByItsBuffer) {
    // The longest texts that still fit, one character short of each buffer: 263 + 1 = 264, 255 + 1
    // = 256 and 514 + 1 = 515.
    const std::string fit[3] = {std::string(263, 'a'), std::string(255, 'n'), std::string(514, 't')};
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        std::string texts[3] = {"acct30", "Bob", "hi"};
        // Only one field is too long in each round while the other two stay short, so the refusal
        // can be traced to that field.
        texts[field] = fit[field] + "x";
        ClearAllChatLogs();
        // The message asks for style 1, so a handler that stored the style before checking the
        // texts would leave a 1 here.
        Row(kSender).bigBalloon = 0;
        Send(Chat(0, texts[2], kSender, 1, texts[0], texts[1]));
        // The refusal count is never reset inside the loop, so it climbs 1, 2, 3 with the field.
        EXPECT_EQ(Refused(), static_cast<uint32_t>(field + 1));
        EXPECT_EQ(AllLines(), 0);
        EXPECT_EQ(Row(kSender).bigBalloon, 0);
    }
    // All three texts at their limits in one message must pass, leaving the count at 3. The log
    // may break a 514-character line into several rows, so the check asks for more than none
    // instead of exactly one.
    Send(Chat(0, fit[2], kSender, 0, fit[0], fit[1]));
    EXPECT_EQ(Refused(), 3u);
    EXPECT_GT(Lines(ChatLogId::kField), 0);
}

TEST_F(NoticeMessagesTest, NoticesBecomeTheBannerUnlessHidden) {
    struct Case {
        const char* what;
        int kind;
        const char* text;
        int eventNotices;
        const char* banner;  // null: none
    };
    // The %s in the first text has to reach the banner unchanged, which shows that the notice is
    // not used as a format string. The server notice appears with the event option off; only kind
    // 2 depends on that option.
    const Case cases[] = {
        {"server notice", 1, "closing at %s", 0, "[서버공지] : closing at %s"},
        {"a slash hides it", 1, "/quiet", 0, nullptr},
        {"event notice, option off", 2, "party", 0, nullptr},
        {"event notice, option on", 2, "party", 1, "[이벤트공지] : party"},
        {"unknown kind", 9, "x", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.topNoticeShown = 0;
        ui_.topNoticeText.clear();
        (*GameData::Instance()->GetGameOptions())[GameOptions::kEventNotices] = static_cast<uint8_t>(c.eventNotices);
        WireFields m = WireFields{}.U8(2).U8(c.kind);
        // The unknown kind is sent without a text, so it must be dropped right after its kind
        // byte. The Refused() check of 0 further down covers this message too.
        if (c.kind != 9) m.Str(K(c.text));
        Send(m);
        EXPECT_EQ(ui_.topNoticeShown, c.banner ? 1 : 0);
        if (c.banner) {
            EXPECT_EQ(ui_.topNoticeText, K(c.banner));
        }
    }
    // Kinds 1 and 2 go to the banner only; a queued ticker line here would mean the kinds were
    // mixed up.
    EXPECT_EQ(GameData::Instance()->GetNoticeTicker()->Count(), 0u);
    // a notice fills a 2,048-byte buffer with its terminator, past the codec's usual 1,024
    ui_.topNoticeShown = 0;
    Send(WireFields{}.U8(2).U8(1).Str(std::string(2047, 'x')));
    EXPECT_EQ(Refused(), 0u);
    EXPECT_EQ(ui_.topNoticeShown, 1);
    // The length is the prefix plus all 2,047 characters, so nothing was cut off. One character
    // more needs 2,049 bytes and is refused.
    EXPECT_EQ(ui_.topNoticeText.size(), K("[서버공지] : ").size() + 2047);
    Send(WireFields{}.U8(2).U8(1).Str(std::string(2048, 'x')));
    EXPECT_EQ(Refused(), 1u);
}

// Kind 3 carries two strings, the heading first and then the body. A line the filter rejects is
// dropped without counting as refused, which is why the first malformed message below brings the
// count to 1, not 2.
TEST_F(NoticeMessagesTest, ATickerLineQueuesFromTheRightEdgeUnlessTheFilterRefusesIt) {
    GameData::Instance()->GetChatFilter()->AddWord("rude");
    Send(WireFields{}.U8(2).U8(3).Str("GM").Str("double points tonight"));
    Send(WireFields{}.U8(2).U8(3).Str("GM").Str("a rude word"));
    ASSERT_EQ(GameData::Instance()->GetNoticeTicker()->Count(), 1u);
    const NoticeLine* line = GameData::Instance()->GetNoticeTicker()->First();
    EXPECT_EQ(line->x, 800);
    EXPECT_EQ(line->body, "double points tonight");
    EXPECT_EQ(line->heading, "GM");
    EXPECT_EQ(ui_.topNoticeShown, 0);
    Send(WireFields{}.U8(2).U8(3).Str("GM"));  // no text
    EXPECT_EQ(Refused(), 1u);
    // the ticker's texts stay within the codec's 1,024 bytes
    Send(WireFields{}.U8(2).U8(3).Str("GM").Str(std::string(1025, 'x')));
    EXPECT_EQ(Refused(), 2u);
    // Neither refused message left a partly filled line in the queue.
    EXPECT_EQ(GameData::Instance()->GetNoticeTicker()->Count(), 1u);
}

}  // namespace
