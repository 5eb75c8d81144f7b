/*
 * Typed lines go through ProcessChatCommand, and the tests compare the exact request bodies a
 * recorder receives, the lines that appear in the chat logs and the state left on the local
 * player. A handled command empties the line it was given, while plain text is left for the
 * caller. Later tests call the message functions directly to check which logs a chat type and
 * target write to, and in which colour. TakeRequests returns only what was sent since its last
 * call, so each step must collect its own requests before the next one starts.
 */
#include <optional>
#include <string>
#include <vector>

#include "ChatFixture.h"
#include "messages/ChatMessage.h"
#include "messages/MessagesSeams.h"
#include "messages/SendPacket.h"
#include "platform/Settings.h"
#include "support/TempDir.h"
#include "support/SeamOverride.h"

namespace {

// Adds a known zone for the local player and fakes for the two record lookups, so that the
// commands' checks depend on numbers chosen here and not on game data.
class ChatCommands : public ChatTest {
protected:
    SeamOverrides seams;
    void SetUp() override {
        ChatTest::SetUp();
        Local().zone = 7;
        // Zone 12 exists and 13 does not, which is what separates the two /Goto cases. The local
        // player's own zone 7 must exist too, or /Recall sends nothing.
        seams.Put(g_MessagesSeams.ZoneRecordExists, [](int zone) { return zone == 7 || zone == 12; });
        // 250 has a record on purpose: its refusal can then come only from the limit of 200, while
        // 151 is refused for want of a record.
        seams.Put(g_MessagesSeams.MonsterChangeExists, [](int id) { return id == 150 || id == 250; });
    }

    // Runs a typed line; the line must come back empty.
    void Run(const std::string& typed) {
        // The command edits its argument in place, so it works on a copy and the typed text stays
        // available for the failure message.
        std::string line = typed;
        ProcessChatCommand(line);
        EXPECT_EQ(line, "") << typed;
    }
};

// Request 92: the command as the table writes it, the line as typed, then the fields.
std::string Operator(const char* command, const std::string& line, const std::string& fields) {
    // The body starts with the opcode, 0x5c being 92. The command keeps the table's spelling even
    // when the line was typed in another case, as in /stopserver.
    return std::string(1, '\x5c') + Str(command) + Str(line) + fields;
}

TEST_F(ChatCommands, OperatorCommandsSendRequest92WithTheirFields) {
    struct Case {
        std::string line;
        std::optional<std::string> request;  // none: nothing is sent
    };
    const std::string me = Str("me");
    // The cases pin down how arguments are read. Room numbers are typed from 1 and sent from 0, so
    // 162 goes out as 161 and is the last one accepted. A missing amount is sent as 0, as in
    // /IncMoney Bob. A 32-bit amount that is too large stops at 0x7FFFFFFF, while /SetExp carries
    // 5000000000 whole in 64 bits. /Notice keeps the space before its text, and /InsertCard drops
    // a fourth number.
    const std::vector<Case> cases = {
        {"/RefreshDefine", Operator("/RefreshDefine", "/RefreshDefine", me)},
        {"/stopserver", Operator("/StopServer", "/stopserver", me)},
        {"/SkillPointUp now", Operator("/SkillPointUp", "/SkillPointUp now", me)},
        {"/Notice hello all", Operator("/Notice", "/Notice hello all", me + Str(" hello all"))},
        {"/Notice", std::nullopt},
        {"/Recall Bob", Operator("/Recall", "/Recall Bob", Str("Bob") + U32(7))},
        {"/DestroyRoom 1", Operator("/DestroyRoom", "/DestroyRoom 1", me + U16(0))},
        {"/DestroyRoom 162", Operator("/DestroyRoom", "/DestroyRoom 162", me + U16(161))},
        {"/DestroyRoom 163", std::nullopt},
        {"/DestroyRoom 0", std::nullopt},
        {"/DestroyRoom", std::nullopt},
        {"/DropUser Bob later", Operator("/DropUser", "/DropUser Bob later", Str("Bob"))},
        {"/BlockUser Bob 30", Operator("/BlockUser", "/BlockUser Bob 30", Str("Bob") + U32(30))},
        {"/SetExp Bob 5000000000", Operator("/SetExp", "/SetExp Bob 5000000000", Str("Bob") + U64(5000000000))},
        {"/IncMoney Bob", Operator("/IncMoney", "/IncMoney Bob", Str("Bob") + U64(0))},
        {"/GiveItem Bob -1", Operator("/GiveItem", "/GiveItem Bob -1", Str("Bob") + U32(0xFFFFFFFF))},
        {"/FillUpCard Bob 99999999999", Operator("/FillUpCard", "/FillUpCard Bob 99999999999", Str("Bob") + U32(0x7FFFFFFF))},
        {"/Goto 12", Operator("/Goto", "/Goto 12", me + U32(12))},
        {"/Goto 13", std::nullopt},
        {"/CHANGE -1", Operator("/CHANGE", "/CHANGE -1", me + U32(0xFFFFFFFF))},
        {"/change 150", Operator("/CHANGE", "/change 150", me + U32(150))},
        {"/CHANGE 151", std::nullopt},  // no such record
        {"/CHANGE 250", std::nullopt},  // a record, but 200 or more
        {"/InsertCard Bob 1 2 3 4", Operator("/InsertCard", "/InsertCard Bob 1 2 3 4", Str("Bob") + U32(1) + U32(2) + U32(3))},
        {"/xyz", std::nullopt},
    };
    for (const Case& c : cases) {
        Run(c.line);
        const std::vector<std::string> sent = TakeRequests();
        if (c.request) {
            // Stops the test here on a wrong count, because the next line indexes the first
            // request.
            ASSERT_EQ(sent.size(), 1u) << c.line;
            EXPECT_EQ(sent[0], *c.request) << c.line;
            // The recorder keeps every request of the test, so the newest entry is the one this
            // case sent.
            EXPECT_EQ(recorder_.Requests().back().opcode, 92) << c.line;
        } else {
            EXPECT_TRUE(sent.empty()) << c.line;
        }
    }
}

TEST_F(ChatCommands, ConditionsOnTheLocalPlayer) {
    // a zone without a record: no recall
    Local().zone = 8;
    // Zone 8 is unknown to the faked lookup, so the recall has no valid zone to send.
    Run("/Recall Bob");
    // riding: no monster change
    Local().mobileId = 3;
    // The same line is sent in the table test, where mobileId is left alone.
    Run("/CHANGE -1");
    EXPECT_TRUE(TakeRequests().empty());

    // /DEAD ends a monster change and reports the own knock-out
    Run("/DEAD");
    // With no monster change active, /DEAD has nothing to end and sends nothing.
    EXPECT_TRUE(TakeRequests().empty());
    Local().monsterChange.SetId(40);
    Local().serial = 0x0102030405060708;
    Local().x = 300;
    Local().y = -2;
    Run("/dead");
    EXPECT_FALSE(Local().monsterChange.IsActive());
    // The serial takes eight bytes and each coordinate two, so y = -2 is sent as 0xFFFE.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x16\x01") + U64(0x0102030405060708) + U16(300) +
                                                       U16(0xFFFE)});
}

TEST_F(ChatCommands, TheTableOrderAndTheArgumentPosition) {
    AddPlayer(3, "bobby", "Bob");
    // The nickname is upper case so that the match with the typed "sdom" has to ignore case.
    AddPlayer(4, "acct4", "SDOM");
    // /where is tested before /W: a reply, no note
    Run("/where Bob");
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(LastText(ChatLogId::kField), K("Bob 님은 마을에 있습니다"));
    // the argument starts one character after the command: /Wisdom names "sdom"
    Run("/Wisdom hi there");
    // "/W" matches the first two characters, the "i" is skipped as if it were the separator, and
    // the name runs from "sdom" to the next space. The request carries the account id, not the
    // nickname.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x25") + Str("acct4") + Str("hi there")});
    // the full word, any case, by nickname or account id
    Run("/whisper BOBBY hi");
    // The name was typed as an account id in capitals, yet the stored spelling "bobby" is what is
    // sent.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x25") + Str("bobby") + Str("hi")});
    // /r is a whisper too; a note without text is refused by the filter rule
    Run("/R Bob");
    EXPECT_TRUE(TakeRequests().empty());
    // a plain line is left for the caller
    std::string plain = "hello /W Bob";
    // Called directly because Run expects an emptied line. A command in the middle of a line is
    // not recognised.
    ProcessChatCommand(plain);
    EXPECT_EQ(plain, "hello /W Bob");
}

TEST_F(ChatCommands, ChannelCommandsSendTheFirstWordAndSwitchTheChannel) {
    // Guild chat needs a guild to go to; the /P step below shows the outcome when the party is
    // missing.
    Local().guildId = 5;
    g_pGame->chatDisplay = 1;
    Run("/G hello world");
    // Only the first word after the command is sent, so "world" is lost. The third byte is the
    // channel number, the same 3 that g_ChatMode holds afterwards.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x0d\x01\x03") + Str("hello")});
    EXPECT_EQ(g_ChatMode, 3);
    EXPECT_EQ(Local().bigBalloon, 1);
    EXPECT_EQ(LastText(ChatLogId::kGuild), "[Me] : hello");
    EXPECT_EQ(LastText(ChatLogId::kField), "[Me] : hello");

    // party chat without a party: nothing echoed or sent, the channel still changes
    Run("/P hi");
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(g_ChatMode, 1);
    EXPECT_EQ(Log(ChatLogId::kParty).LineCount(), 0);

    // The argument starts one character after /N, which is the second space, so the first word
    // ends at once. Unlike the party case, the channel stays at 1.
    Run("/N  x");  // the word is empty
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(g_ChatMode, 1);
    Run("/n hi");
    EXPECT_EQ(g_ChatMode, 0);
    EXPECT_EQ(TakeRequests().size(), 1u);
    // /n writes its echo to the lobby log even though the current state is the zone.
    EXPECT_EQ(LastText(ChatLogId::kLobby), "[Me] : hi");
}

TEST_F(ChatCommands, WhisperToAnAbsentNameIsReportedInTheLogOfThePlace) {
    // The row keeps its names but is marked absent, so the whisper finds nobody to send to.
    AddPlayer(3, "bobby", "Bob").present = 0;
    const std::string notice = K("Bob님은 사용중이 아닙니다.");
    Run("/W Bob hi");
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(LastText(ChatLogId::kField), notice);
    EXPECT_EQ(LastText(ChatLogId::kPersonal), notice);
    EXPECT_EQ(Log(ChatLogId::kField).Line(0).colour, 0x4393FFu);
    EXPECT_EQ(Log(ChatLogId::kField).Line(0).sender, -1);

    // With a room number set, the notice moves to the waiting room's log; the field log still has
    // only the line from the first whisper.
    Local().roomNumber = 2;
    Run("/W Bob hi");
    EXPECT_EQ(LastText(ChatLogId::kWaitingRoom), notice);
    EXPECT_EQ(Log(ChatLogId::kField).LineCount(), 1);
}

TEST_F(ChatCommands, StopTogglesTheRefusalOfWhispers) {
    Run("/STOP");
    EXPECT_EQ(g_RefuseWhispers, 1);
    EXPECT_EQ(LastText(ChatLogId::kField), K("수신거부 합니다"));
    // Room numbers start at 0, so 0 already means being in a room and the reply goes to the
    // waiting room's log.
    Local().roomNumber = 0;
    Run("/stop");
    EXPECT_EQ(g_RefuseWhispers, 0);
    EXPECT_EQ(LastText(ChatLogId::kWaitingRoom), K("수신을 합니다"));
    EXPECT_EQ(Log(ChatLogId::kWaitingRoom).Line(0).colour, 0x8C1A00u);
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(ChatCommands, BeforeTheLoginACommandIsDroppedByTheFrontDoor) {
    // SetUp logs the recorder in, so this has to be undone first. Run still expects an empty line:
    // the command is consumed, and only its request is dropped on the way out.
    SetGameServerLoggedIn(false);
    Run("/RefreshDefine");
    EXPECT_TRUE(TakeRequests().empty());
    // SetUp resets the counters, so exactly this one drop is counted.
    EXPECT_EQ(GetSendDropCounts().beforeLogin, 1u);
}

TEST_F(ChatCommands, FindUserRepliesAndTheServerQuery) {
    // Row value 4 is reported as room 5, since players see rooms counted from 1.
    AddPlayer(3, "bobby", "Bob").roomNumber = 4;
    AddPlayer(5, "ann", "Ann");
    struct Case {
        int state;
        const char* name;
        ChatLogId log;
        const char* reply;
        std::optional<std::string> query;
    };
    // The reply repeats the name as it was typed. The server is asked, with 0x43 as the first
    // byte, only for a name found in no player row: "ann" is known and brings no query even where
    // the reply says she is not there.
    const std::vector<Case> cases = {
        {kStateZone, "bob", ChatLogId::kField, "bob 님은 5 번 방에 있습니다.", std::nullopt},
        {kStateZone, "ann", ChatLogId::kField, "ann 님은 마을에 있습니다", std::nullopt},
        {kStateZone, "carl7", ChatLogId::kField, "carl7 님은 로그오프중입니다.", std::string("\x43") + Str("carl7")},
        // only digits and a..z are asked about
        {kStateZone, "Carl", ChatLogId::kField, "Carl 님은 로그오프중입니다.", std::nullopt},
        {kStateRoomLobby, "Bob", ChatLogId::kLobby, "Bob 님은 5 번 방에 있습니다.", std::nullopt},
        // in the lobby but not on its user list
        {kStateRoomLobby, "ann", ChatLogId::kLobby, "ann 님은 대전방이나 대기실에 없습니다.", std::nullopt},
        {kStateRoomLobby, "dan", ChatLogId::kLobby, "dan 님은 대전방이나 대기실에 없습니다.", std::string("\x43") + Str("dan")},
    };
    for (const Case& c : cases) {
        // The state decides both the wording and which log gets the reply; the personal log gets a
        // copy in every case.
        GAME_SUN = c.state;
        ReportUserLocation(c.name);
        EXPECT_EQ(LastText(c.log), K(c.reply)) << c.name;
        EXPECT_EQ(LastText(ChatLogId::kPersonal), K(c.reply)) << c.name;
        const std::vector<std::string> sent = TakeRequests();
        EXPECT_EQ(sent.size(), c.query ? 1u : 0u) << c.name;
        // A wrong count above does not stop the test, so the index is guarded here.
        if (c.query && !sent.empty()) {
            EXPECT_EQ(sent[0], *c.query) << c.name;
        }
    }
    // on the lobby's list
    SeamOverride fakeFindLobbyUserPage(g_MessagesSeams.FindLobbyUserPage, [](const char*) { return true; });
    // The state is still the room lobby from the last case, which this reply depends on.
    ReportUserLocation("Ann");
    EXPECT_EQ(LastText(ChatLogId::kLobby), K("Ann 님은 대기실에 있습니다."));
}

TEST_F(ChatCommands, OperatorListsComeFromTheSettings) {
    EXPECT_FALSE(IsOperatorCharacter("GM"));  // empty by default
    {
        TempGameDir dir;
        // Names are split at commas and trimmed, but an inner space stays part of the name. The
        // trailing comma leaves an empty item, which must not make the empty name an operator.
        dir.Write(plat::kSettingsFile, "OperatorCharacters = GM, Admin Two ,\nOperatorAccounts = gm01\n");
        plat::ReloadSettings();
        EXPECT_TRUE(IsOperatorCharacter("GM"));
        EXPECT_TRUE(IsOperatorCharacter("Admin Two"));
        EXPECT_FALSE(IsOperatorCharacter("gm"));  // exact comparison
        EXPECT_FALSE(IsOperatorCharacter(""));
        EXPECT_FALSE(IsOperatorCharacter(nullptr));
        EXPECT_TRUE(IsOperatorAccount("gm01"));
        // The two lists are separate: a listed character name gives no rights to an account of
        // that name.
        EXPECT_FALSE(IsOperatorAccount("GM"));
    }
    // Runs after the folder's scope has ended, so the lists written above do not stay loaded for
    // later tests.
    plat::ReloadSettings();
}

TEST_F(ChatTest, ChatTypesPickColoursAndLogs) {
    // type 9 to the current screen in the lobby: no log of its own
    GAME_SUN = kStateRoomLobby;
    AddChatMessage(-1, "a", kChatLobbyOwn, kChatTargetCurrent);
    for (int i = 0; i < kChatLogCount; ++i) EXPECT_EQ(Log(static_cast<ChatLogId>(i)).LineCount(), 0) << i;

    GAME_SUN = kStateWaitingRoom;
    // One party message gives two lines, in the party log and in the log of the current screen.
    // Sender 0 is the local player, whose nickname is stored with the line.
    AddChatMessage(0, "b", kChatParty, 255);
    EXPECT_EQ(LastText(ChatLogId::kParty), "b");
    EXPECT_EQ(LastText(ChatLogId::kWaitingRoom), "b");
    EXPECT_EQ(Log(ChatLogId::kParty).Line(0).colour, 0x7AE8F6u);
    EXPECT_EQ(Log(ChatLogId::kParty).Line(0).nickname, "Me");

    AddChatMessage(-1, "c", kChatSpecial6, kChatTargetTrade);
    EXPECT_EQ(Log(ChatLogId::kTrade).Line(0).colour, 0x191E00u);
    EXPECT_EQ(Log(ChatLogId::kTrade).Line(0).outline, 0xFFD2C8u);

    AddChatMessageColored(-1, "d", kChatFriends, 0x123456, kChatTargetField);
    EXPECT_EQ(Log(ChatLogId::kFriends).Line(0).colour, 0x123456u);
    EXPECT_EQ(Log(ChatLogId::kField).Line(0).colour, 0x123456u);
    // A notice ignores the colour passed in and keeps its own, unlike the friends line before it.
    AddChatMessageColored(-1, "e", kChatNotice, 0x123456, kChatTargetField);
    EXPECT_EQ(Log(ChatLogId::kField).Line(1).colour, 0x00FFFFu);

    // a text longer than the log is wide becomes several lines
    AddChatMessage(-1, std::string(100, 'x'), kChatNormal, kChatTargetLobby);
    EXPECT_EQ(Log(ChatLogId::kLobby).LineCount(), 2);
}

TEST_F(ChatTest, WideLinesHaveFiveMoreTypesAndWrapIntoTheSameLogs) {
    // Types 14, 16 and 17 are given as plain numbers. With no target the line still reaches the
    // personal log.
    AddChatMessageW(-1, u"f", 14, kChatTargetNone);
    EXPECT_EQ(LastText(ChatLogId::kPersonal), "f");
    EXPECT_EQ(Log(ChatLogId::kPersonal).Line(0).colour, 0xFF0000u);
    AddChatMessageW(-1, u"\ud55c\uae00 g", 16, kChatTargetTrade);  // "한글 g"
    EXPECT_EQ(LastText(ChatLogId::kTrade), K("한글 g"));
    EXPECT_EQ(Log(ChatLogId::kTrade).Line(0).colour, 0x0000FFu);
    // The single line is the "f" from the first call.
    EXPECT_EQ(Log(ChatLogId::kPersonal).LineCount(), 1) << "type 16 is not copied";
    AddChatMessageW(-1, u"h", 17, kChatTargetTrade);
    EXPECT_EQ(Log(ChatLogId::kTrade).Line(1).colour, 0xFFFFFFu);
    AddChatMessageW(-1, u"i", kChatParty, kChatTargetTrade);
    EXPECT_EQ(LastText(ChatLogId::kParty), "i");

    const std::u16string wide(200, u'x');
    AddChatMessageW(-1, wide, kChatNormal, kChatTargetLobby);
    const ChatLog& lobby = Log(ChatLogId::kLobby);
    ASSERT_GE(lobby.LineCount(), 2);
    std::string joined;
    for (int i = 0; i < lobby.LineCount(); ++i) joined += lobby.Line(i).text;
    // Joining the wrapped lines must give back the full text: nothing is lost or added at a break.
    EXPECT_EQ(joined, std::string(200, 'x'));
}

}  // namespace

namespace {

// An empty text writes no line; the empty line is written on purpose only.
TEST_F(ChatTest, AnEmptyLineIsWrittenOnlyOnPurpose) {
    GAME_SUN = kStateMatch;
    AddChatMessage(-1, "", kChatParty, kChatTargetRoomMatch);
    EXPECT_EQ(Log(ChatLogId::kRoomMatch).LineCount(), 0);
    EXPECT_EQ(Log(ChatLogId::kParty).LineCount(), 0);

    const struct {
        int chatType;
        // kField serves as a marker here, and the last check of the test confirms that the field
        // log received nothing.
        ChatLogId typeLog;  // kField: none of its own
        COLORREF colour;
    } cases[] = {{kChatNormal, ChatLogId::kField, 0xFFFFFF}, {kChatParty, ChatLogId::kParty, 0x7AE8F6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chatType);
        // Both cases write to the same log, so the count taken beforehand is also the index of the
        // new line.
        const int before = Log(ChatLogId::kRoomMatch).LineCount();
        AddEmptyChatLine(c.chatType, kChatTargetRoomMatch);
        ASSERT_EQ(Log(ChatLogId::kRoomMatch).LineCount(), before + 1);
        const ChatLine& line = Log(ChatLogId::kRoomMatch).Line(before);
        EXPECT_EQ(line.text, "");
        EXPECT_EQ(line.colour, c.colour);
        EXPECT_EQ(line.sender, -1);
        if (c.typeLog != ChatLogId::kField) {
            EXPECT_EQ(Log(c.typeLog).LineCount(), 1);
        }
    }
    EXPECT_EQ(Log(ChatLogId::kField).LineCount(), 0);
}

}  // namespace
