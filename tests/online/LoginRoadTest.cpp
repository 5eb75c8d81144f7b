// The login road's messages and closes, fed straight to the connections'
// handlers: what each result does to the game state and the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HandoffText.h"
#include "online/road/ChannelMessages.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/road/GameServerLink.h"
#include "online/OnlineSeams.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerListMessages.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "support/HandoffFile.h"
#include "support/TempDir.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "RoadFixture.h"

namespace {

using LoginRoad = RoadFixture;

// What a message leaves visible to the player, used both for the expected and for the observed
// result.
struct Outcome {
    int state;
    std::string text;  // the box's text (a key's text is the key here), "" for no box
    int mode;
    int countdown;
};

// Joins the box's lines into one text so a case can compare a single string. A closed box gives an
// empty text and mode -1, whatever the box held before.
Outcome Now() {
    if (!g_MessageBox.open) return {GAME_SUN, "", -1, 0};
    std::string text;
    for (const auto& line : g_MessageBox.lines) text += line;
    return {GAME_SUN, text, g_MessageBox.mode, g_MessageBox.MessageBoxCountdown};
}

void ExpectOutcome(const Outcome& want, const std::string& what) {
    const Outcome got = Now();
    EXPECT_EQ(got.state, want.state) << what;
    EXPECT_EQ(got.text, want.text) << what;
    // With no box expected, mode and countdown are skipped, so the 0, 0 in such cases does not
    // clash with the -1 that Now() reports. The empty text itself is still compared, so a waiting
    // box left open with its text fails the check.
    if (!want.text.empty()) {
        EXPECT_EQ(got.mode, want.mode) << what;
        EXPECT_EQ(got.countdown, want.countdown) << what;
    }
}

// The situation while an answer is awaited: the fade state with a long-running box. A handler has
// to close or replace that box, and results that leave the state alone show up as kStateFade.
void StartWaiting() {
    GAME_SUN = kStateFade;
    OpenWaitingBox(500000);
}

// Appends one row in the order the server-list message carries it: id, listed flag, address, port,
// users, capacity. The packet is taken and returned by value, so the caller must assign the result
// back.
Packet ServerRow(Packet p, int32_t id, uint32_t listed, const std::string& address, uint16_t port, uint32_t users,
                 uint32_t capacity) {
    p.WriteI32(id);
    p.WriteU32(listed);
    p.WriteStdString(address);
    p.WriteU16(port);
    p.WriteU32(users);
    p.WriteU32(capacity);
    return p;
}

TEST_F(LoginRoad, ServerListLoginResultsSetTheStateAndTheBox) {
    const std::string dismatch = "_TEXT_MSGBOX_DISMATCH_ID_OR_PASSWORD__";
    // Result 0 closes the waiting box and moves on, and 2 returns to the fighter selection with a
    // box that does not quit. The others keep the state and open a quitting box; 5 and -1 share
    // one text, so a negative result is covered as well.
    const struct {
        int8_t result;
        Outcome want;
    } cases[] = {
        {0, {kStateServerSelect, "", 0, 0}},
        {1, {kStateFade, "Invaild Version", kMessageBoxQuit, 50000}},
        {2, {kStateFighterSelect, dismatch, kMessageBoxPlain, 60}},
        {3, {kStateFade, "Not Server Ready", kMessageBoxQuit, 50000}},
        {4, {kStateFade, "Not Connection a Place", kMessageBoxQuit, 50000}},
        {5, {kStateFade, "_TEXT_MSGBOX_CONNECTED_FAIL_TRY_AGAIN__", kMessageBoxQuit, 50000}},
        {-1, {kStateFade, "_TEXT_MSGBOX_CONNECTED_FAIL_TRY_AGAIN__", kMessageBoxQuit, 50000}},
    };
    for (const auto& c : cases) {
        // Each case needs the state and the waiting box afresh, since the case before has changed
        // them.
        StartWaiting();
        Packet p(2);
        p.WriteI8(c.result);
        HandleServerListMessage(p);
        ExpectOutcome(c.want, "server-list result " + std::to_string(c.result));
    }
}

TEST_F(LoginRoad, TheServerListStoresTwelveOfFourteenRowsAndNamesOnlyListedOnes) {
    // Row 3 is sent with listed flag 0, so this name must outlive the message even though the rest
    // of the row is replaced.
    GetLoginState().servers[3].displayName = "kept";
    Packet p(4);
    // Two rows more than the table holds. They are well-formed, so the message is accepted and the
    // surplus must not be written past the end.
    p.WriteU32(14);
    for (int i = 0; i < 14; ++i)
        p = ServerRow(p, i + 1, i == 3 ? 0 : 1, "10.0.0." + std::to_string(i), static_cast<uint16_t>(9000 + i), 10 * i,
                      1000);
    HandleServerListMessage(p);
    const LoginState& s = GetLoginState();
    // The last slot was filled at i = 11: id 12, port 9000 + 11 and 10 * 11 users.
    EXPECT_EQ(s.servers[11].id, 12);
    EXPECT_EQ(s.servers[11].address, "10.0.0.11");
    EXPECT_EQ(s.servers[11].port, 9011);
    EXPECT_EQ(s.servers[11].users, 110);
    EXPECT_EQ(s.servers[11].capacity, 1000);
    // The number is padded to a fixed width, so 1 has two spaces before it and 10 has one.
    EXPECT_EQ(s.servers[0].displayName, "_TEXT_TUMBLEBRAWL_SERVER__  1");
    EXPECT_EQ(s.servers[9].displayName, "_TEXT_TUMBLEBRAWL_SERVER__ 10");
    // id 7: the beginners' server
    EXPECT_EQ(s.servers[6].displayName, "_TEXT_PRACTICE_EXCLUSIVEUSE_SERVER__");
    // listed flag 0: stored, but the name is not written
    EXPECT_EQ(s.servers[3].id, 4);
    EXPECT_EQ(s.servers[3].displayName, "kept");
}

TEST_F(LoginRoad, AServerListThatDoesNotDecodeChangesNothing) {
    const std::string longAddress(60, 'a');
    // A valid list comes first, so the broken ones have a stored row with id 1 that they could
    // spoil.
    Packet good(4);
    good.WriteU32(1);
    good = ServerRow(good, 1, 1, longAddress, 1, 2, 3);
    HandleServerListMessage(good);
    // texts are cut to the table's 49 bytes
    EXPECT_EQ(GetLoginState().servers[0].address, std::string(49, 'a'));

    Packet truncated(4);
    truncated.WriteU32(2);
    // This row is complete and would be valid alone. It must still not be stored, so the whole
    // list has to decode before the table is touched.
    truncated = ServerRow(truncated, 5, 1, "1.2.3.4", 1, 2, 3);
    truncated.WriteI32(6);  // the second row stops here
    HandleServerListMessage(truncated);
    EXPECT_EQ(GetLoginState().servers[0].id, 1);

    Packet longString(4);
    longString.WriteU32(1);
    longString.WriteI32(9);
    longString.WriteU32(1);
    // The length is written by hand and the 2048 bytes really follow, so the message is refused
    // for the length itself and not for running out of data.
    longString.WriteU32(2048);  // past what a string may count
    longString.Write(std::string(2048, 'x').data(), 2048);
    HandleServerListMessage(longString);
    EXPECT_EQ(GetLoginState().servers[0].id, 1);
}

TEST_F(LoginRoad, ChannelLoginResultsSetTheStateTheBoxAndTheTexts) {
    // Results 0 and 2 are the successful ones and carry three texts; the rest have no payload and
    // open a quitting box without moving the state.
    const struct {
        int8_t result;
        Outcome want;
        bool texts;
    } cases[] = {
        {0, {kStateFighterSelect, "", 0, 0}, true},
        {2, {kStateCharacterCreate, "", 0, 0}, true},
        {3, {kStateFighterSelect, "_TEXT_MSGBOX_BLOCKED_ID_CALL_INFO_CENTER__", kMessageBoxQuit, 500000}, false},
        {6, {kStateFighterSelect, "Invaild Version", kMessageBoxQuit, 50000}, false},
        {1, {kStateFighterSelect, "_TEXT_MSGBOX_LOGIN_FAIL_PLEASE_RECONNECT__", kMessageBoxQuit, 50000}, false},
    };
    for (const auto& c : cases) {
        // Clears the texts of the case before; otherwise a failing result would still show "third"
        // from an earlier success.
        ResetLoginState();
        GAME_SUN = kStateFighterSelect;  // the channel's connect set it
        OpenWaitingBox(500000);
        Packet p(3);
        p.WriteI8(c.result);
        if (c.texts)
            for (const char* t : {"first", "second", "third"}) p.WriteStdString(t);
        HandleChannelMessage(p);
        ExpectOutcome(c.want, "channel result " + std::to_string(c.result));
        const std::string third = c.texts ? "third" : "";
        // Checking the last of the three texts also shows that the two before it were read at
        // their right lengths.
        EXPECT_EQ(GetLoginState().loginTexts[2], third) << "channel result " << int(c.result);
    }
}

TEST_F(LoginRoad, TheChannelListReplacesEveryRowAndShowsTheList) {
    // A leftover value that the new list has to overwrite.
    GetLoginState().channels[9].port = 1;
    Packet p(4);
    p.WriteI16(12);
    for (int i = 0; i < 12; ++i) {
        // Row order is users (16-bit), address, name, port (32-bit). Row 9 therefore has 109 users
        // and port 7009.
        p.WriteI16(static_cast<int16_t>(100 + i));
        p.WriteStdString("127.0.0." + std::to_string(i));
        p.WriteStdString("ch" + std::to_string(i));
        p.WriteI32(7000 + i);
    }
    HandleChannelMessage(p);
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);
    EXPECT_EQ(GetLoginState().channels[9].name, "ch9");
    EXPECT_EQ(GetLoginState().channels[9].port, 7009);
    EXPECT_EQ(GetLoginState().channels[9].users, 109);

    // Moves off the channel list again, so the next check proves that an empty list shows it too.
    GAME_SUN = kStateFade;
    Packet empty(4);
    empty.WriteI16(0);
    HandleChannelMessage(empty);
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);
    // An empty list is a valid answer: rows from the earlier list are cleared, not kept.
    EXPECT_EQ(GetLoginState().channels[0].port, 0);
    EXPECT_EQ(GetLoginState().channels[9].port, 0);

    // a negative count or a short row drops the message
    GAME_SUN = kStateFade;
    Packet negative(4);
    negative.WriteI16(-1);
    HandleChannelMessage(negative);
    Packet shortRow(4);
    shortRow.WriteI16(1);
    // Only the user count is present; address, name and port are missing.
    shortRow.WriteI16(5);
    HandleChannelMessage(shortRow);
    // One check covers both messages, since accepting either would have switched to the channel
    // list.
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(LoginRoad, CreationAndDeletionResults) {
    const std::string exists = "_TEXT_MSGBOX_EXIST_EQUAL_NICKNAME__";
    const std::string failed = "_TEXT_MSGBOX_FAIL_CHARACTER_CREATE_PLEASE_TRY_AGAIN__";
    // Success and the two known failures each set a state. Result 3 is unknown and must leave both
    // the state and the box alone.
    const struct {
        int8_t result;
        Outcome want;
    } creation[] = {
        {0, {kStateChannelSelect, "", 0, 0}},
        {1, {kStateCharacterCreate, exists, kMessageBoxPlain, 50}},
        {2, {kStateCharacterCreate, failed, kMessageBoxPlain, 50}},
        {3, {kStateFade, "", 0, 0}},
    };
    for (const auto& c : creation) {
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateFade;
        // A known old text shows whether the answer replaced it; only result 0 brings a new one.
        GetLoginState().loginTexts[0] = "old";
        Packet p(5);
        p.WriteI8(c.result);
        if (c.result == 0) p.WriteStdString("new");
        HandleChannelMessage(p);
        ExpectOutcome(c.want, "creation result " + std::to_string(c.result));
        EXPECT_EQ(GetLoginState().loginTexts[0], c.result == 0 ? "new" : "old");
    }
    // Deletion answers carry a 32-bit result, unlike the single byte of the creation answers.
    // Success leads to character creation, the two known failures stay on the channel list with a
    // box, and 7 changes nothing.
    const struct {
        int32_t result;
        Outcome want;
    } deletion[] = {
        {0, {kStateCharacterCreate, "", 0, 0}},
        {1, {kStateChannelSelect, "_TEXT_MSGBOX_FAIL_IN_CHARACTER_DELETE__", kMessageBoxPlain, 140}},
        {2, {kStateChannelSelect, "_TEXT_MSGBOX_FAIL_IN_GUILDJOIN_CHARACTER_DELETE__", kMessageBoxPlain, 140}},
        {7, {kStateChannelSelect, "", 0, 0}},
    };
    for (const auto& c : deletion) {
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateChannelSelect;
        Packet p(6);
        p.WriteI32(c.result);
        HandleChannelMessage(p);
        ExpectOutcome(c.want, "deletion result " + std::to_string(c.result));
    }
}

// The new character's introduction comic opens in the movie house, which asks
// for the channel list when it closes.
TEST_F(LoginRoad, ACreatedCharacterFirstSeesItsIntroductionComic) {
    // Static so that the lambda can write them without a capture. They keep their values between
    // cases, which is why the loop clears them first.
    static std::string opened;
    static int pages;
    // Stands in for the comic's opening and records the request, so the test needs no movie house.
    SeamOverride fake(g_OnlineSeams.OpenIntroComic, [](const char* name, int count) {
        opened = name;
        pages = count;
    });
    const struct {
        int8_t chosen;
        const char* name;
        int pages;
    } cases[] = {{0, "Cro", 12}, {3, "KangHyuk", 18}, {7, "Ryol", 23}, {8, "", 0}};
    for (const auto& c : cases) {
        opened.clear();
        pages = 0;
        GAME_SUN = kStateFade;
        // The chosen fighter's index picks the comic's name and page count. Index 8 is outside the
        // table, so nothing may be opened.
        g_CharacterCreateScreen.chosen = c.chosen;
        Packet p(5);
        p.WriteI8(0);
        p.WriteStdString("new");
        HandleChannelMessage(p);
        EXPECT_EQ(opened, c.name) << int(c.chosen);
        EXPECT_EQ(pages, c.pages) << int(c.chosen);
        // outside the table the channel list comes at once
        EXPECT_EQ(GAME_SUN, c.pages ? kStateFade : kStateChannelSelect) << int(c.chosen);
    }
    // Back to no choice: the creation test expects the channel list at once, which a chosen
    // fighter with a comic would hold back.
    g_CharacterCreateScreen.chosen = -1;
}

TEST_F(LoginRoad, ACloseDuringTheLoginReturnsToTheChannelListAndCounts) {
    // Both states count as still logging in, so each close is handled the same way and adds one to
    // the reconnect count, 2 after the loop.
    for (int state : {kStateFade, kStateFighterSelect}) {
        GAME_SUN = state;
        // Set on purpose, so that the check below proves the close clears it.
        SetGameServerLoggedIn(true);
        GetGameServerSocket().OnClose();
        EXPECT_EQ(GAME_SUN, kStateChannelSelect);
        EXPECT_STREQ(g_MessageBox.lines[0], "_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__");
        EXPECT_STREQ(g_MessageBox.lines[1], "_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE2__");
        EXPECT_EQ(g_MessageBox.mode, kMessageBoxLeaveGameServer);
        EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50000);
        EXPECT_FALSE(GameServerLoggedIn());
    }
    EXPECT_EQ(GetLoginState().iReConnectCount, 2);

    // in the world the loss ends the program when the box closes, uncounted
    GAME_SUN = kStateZone;
    GetGameServerSocket().OnClose();
    ExpectOutcome({kStateZone, "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__", kMessageBoxQuit, 50000}, "in the world");
    // Still 2: losing the connection in the world must not use up login attempts.
    EXPECT_EQ(GetLoginState().iReConnectCount, 2);
}

TEST_F(LoginRoad, TheEleventhLostLoginQuitsAndNotesItInGameExit) {
    ManualClock clock;
    for (int i = 1; i <= 10; ++i) {
        // Needed on every round, because the close handler itself moves the state to the channel
        // list, and only a close during the login is counted.
        GAME_SUN = kStateFade;
        GetGameServerSocket().OnClose();
    }
    // After ten closes the count is 10, which is not above the limit; the eleventh makes it 11.
    EXPECT_FALSE(g_bGameExit);
    EXPECT_FALSE(plat::FileExists("GameExit.txt"));
    GAME_SUN = kStateFade;
    GetGameServerSocket().OnClose();
    EXPECT_TRUE(g_bGameExit);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile("GameExit.txt", bytes));
    const std::string line(bytes.begin(), bytes.end());
    // "[mm/dd/yy hh:mm:ss] " and the line
    ASSERT_EQ(line.size(), 20 + std::string("GameServerProcess 38(if ( iReConnectCount > 10 ))\n").size()) << line;
    // The stamp is a bracket, 17 characters of date and time, a bracket and a space, 20 in all.
    // The closing bracket is therefore at index 18, where the next comparison starts, so the time
    // itself does not matter.
    EXPECT_EQ(line[0], '[');
    EXPECT_EQ(line.substr(18), "] GameServerProcess 38(if ( iReConnectCount > 10 ))\n");
}

TEST_F(LoginRoad, ARequestBuiltBeforeTheLoginIsDropped) {
    // Puts the game server's own sink in place for this test; the previous one is restored at the
    // end so later tests are not affected.
    SendSink* previous = SetSendSink(&GameServerSendSink());
    const uint8_t chat[] = {5, 1, 2};
    // The first byte is the message number. Anything but the login request is refused before the
    // login and counted under beforeLogin.
    EXPECT_FALSE(SendToGameServer(chat, sizeof chat));
    EXPECT_EQ(GetSendDropCounts().beforeLogin, 1u);
    // the login request passes the gate; with no connection it goes nowhere
    const uint8_t login[] = {0, 1};
    EXPECT_FALSE(SendToGameServer(login, sizeof login));
    // Unchanged at 1: the login request failed later, at the missing connection, and is counted
    // there instead.
    EXPECT_EQ(GetSendDropCounts().beforeLogin, 1u);
    EXPECT_EQ(GetSendDropCounts().noConnection, 1u);
    SetSendSink(previous);
}

TEST_F(LoginRoad, TheLauncherArgumentsAreOptional) {
    char program[] = "tumblebrawl";
    char* none[] = {program};
    // No arguments is a normal start: it succeeds, fills nothing and shows no box.
    EXPECT_TRUE(ReadLauncherCommandLine(1, none));
    EXPECT_EQ(g_AuthCookie, "");
    EXPECT_TRUE(systemBoxes.calls.empty());

    char version[] = "3";
    char* two[] = {program, version};
    // A version without a server address is refused, and the player is told which program to
    // start.
    EXPECT_FALSE(ReadLauncherCommandLine(2, two));
    ASSERT_EQ(systemBoxes.calls.size(), 1u);
    EXPECT_EQ(systemBoxes.calls[0].text, "Please execute Tumblebrawl.exe file");

    char address[] = "127.0.0.1", port[] = "9100", auth[] = "secret-a", cp[] = "secret-c";
    // The order is version, address, port, auth cookie, cp cookie. The arrays are writable because
    // the arguments are passed as char**, as main receives them.
    char* full[] = {program, version, address, port, auth, cp};
    EXPECT_TRUE(ReadLauncherCommandLine(6, full));
    EXPECT_EQ(g_ServerAddress, "127.0.0.1");
    EXPECT_EQ(g_ServerPort, 9100);
    EXPECT_EQ(g_AuthCookie, "secret-a");
    EXPECT_EQ(g_Cpcookie, "secret-c");
    EXPECT_EQ(GetLoginState().selectedServer, -1);
    // These globals outlive the test, and other tests expect them to start empty.
    g_AuthCookie.clear();
    g_Cpcookie.clear();
    g_ServerAddress.clear();
    g_ServerPort = 0;
}

// The hand-off file: four fields are refused, five are taken (the sixth
// stays empty), an address of 17 characters refuses the whole hand-off; the
// file is read once; without a pass nothing is read.
TEST_F(LoginRoad, TheLauncherHandOffFileIsReadOnceWithItsFieldRules) {
    TempGameDir dir;
    struct Case {
        const char* plain;
        bool taken;
    };
    // The refused cases come first, so the address can be seen staying at "before"; the accepted
    // one is last, and its values are checked after the loop.
    const Case cases[] = {
        {"10.0.0.1,9100,auth,data", false},
        {"123.123.123.12345,9100,auth,data,cp", false},
        {"10.0.0.1,9100,auth,data,cp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        g_ServerAddress = "before";
        ASSERT_TRUE(WriteHandoffFile("handoff.txt", c.plain, "pass"));
        EXPECT_EQ(ReadLauncherHandoff("handoff.txt", "pass"), c.taken);
        // The file is gone after a refusal too, so its cookies do not stay on disk.
        EXPECT_FALSE(plat::FileExists("handoff.txt")) << "read once";
        EXPECT_EQ(g_ServerAddress, c.taken ? "10.0.0.1" : "before");
    }
    EXPECT_EQ(g_ServerPort, 9100);
    EXPECT_EQ(g_AuthCookie, "auth");
    // The file's fields are address, port, auth, data, cp and an optional spare, which is empty
    // when five are given.
    EXPECT_EQ(g_LaunchDataText, "data");
    EXPECT_EQ(g_Cpcookie, "cp");
    EXPECT_EQ(g_SpareParam, "");
    EXPECT_EQ(GetLoginState().selectedServer, -1);
    EXPECT_FALSE(ReadLauncherHandoff("handoff.txt", "pass")) << "nothing left to read";
    ASSERT_TRUE(WriteHandoffFile("handoff.txt", "10.0.0.2,1,a,d,c,spare", "pass"));
    EXPECT_FALSE(ReadLauncherHandoff("handoff.txt", "")) << "no pass, no hand-off";
    // through the command line, with the pass from the settings
    ASSERT_TRUE(WriteHandoffFile("handoff.txt", "10.0.0.2,1,a,d,c,spare", "pass"));
    // On the command line only the path is given; the pass has to come from this setting.
    plat::SetSetting(kHandoffPassSetting, "pass");
    char program[] = "tumblebrawl", option[] = "--handoff-file", path[] = "handoff.txt";
    char* args[] = {program, option, path};
    EXPECT_TRUE(ReadLauncherCommandLine(3, args));
    // Takes the pass away again, so later tests do not find one set.
    plat::SetSetting(kHandoffPassSetting, "");
    plat::ReloadSettings();
    EXPECT_EQ(g_ServerAddress, "10.0.0.2");
    EXPECT_EQ(g_SpareParam, "spare");
    for (std::string* s : {&g_ServerAddress, &g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam}) s->clear();
    g_ServerPort = 0;
}

// A launcher without arguments may leave the enciphered hand-off on the
// clipboard instead: read once, and not at all without a pass, with the
// file's counts but its own fields (no data text; a sixth value); a program
// started with arguments does not look. Whatever deciphers as a hand-off
// leaves the clipboard, refused fields too; the user's own text stays.
TEST_F(LoginRoad, TheLauncherHandOffOnTheClipboardIsReadOnce) {
    ASSERT_TRUE(plat::InitVideoSystem());
    std::string text;
    // The second text is made of hex digits but has an odd count, 31, so it cannot be whole bytes.
    // Neither text may be taken or removed.
    for (const char* own : {"a note of the user's own", "0123456789abcdef0123456789abcde"}) {
        ASSERT_TRUE(plat::SetClipboardText(own));
        EXPECT_FALSE(ReadLauncherClipboard("pass"));
        EXPECT_EQ(plat::GetClipboardText(), own) << "not a hand-off: it stays";
    }
    // Four fields are one too few, yet the text deciphers properly, so it is refused and still
    // cleared.
    ASSERT_TRUE(EncodeHandoffText("10.0.0.4,1,a,d", "pass", text));
    ASSERT_TRUE(plat::SetClipboardText(text));
    EXPECT_FALSE(ReadLauncherClipboard("pass")) << "four fields";
    EXPECT_EQ(plat::GetClipboardText(), "") << "a refused hand-off goes with its cookies";
    EXPECT_EQ(g_AuthCookie, "");
    // Here the fields are address, port, auth, cp, spare and extra, with no data text between auth
    // and cp. The seventh value is ignored.
    ASSERT_TRUE(EncodeHandoffText("10.0.0.3,9200,auth,cp,spare,extra,more", "pass", text));
    ASSERT_TRUE(plat::SetClipboardText(text));
    // This call must leave the clipboard alone, because the next one reads the same text with the
    // pass.
    EXPECT_FALSE(ReadLauncherClipboard("")) << "no pass, no hand-off";
    EXPECT_TRUE(ReadLauncherClipboard("pass"));
    EXPECT_EQ(g_ServerAddress, "10.0.0.3");
    EXPECT_EQ(g_ServerPort, 9200);
    EXPECT_EQ(g_AuthCookie, "auth");
    EXPECT_EQ(g_LaunchDataText, "");
    EXPECT_EQ(g_Cpcookie, "cp");
    EXPECT_EQ(g_SpareParam, "spare");
    EXPECT_EQ(g_ExtraLauncherParam, "extra");
    EXPECT_EQ(plat::GetClipboardText(), "");
    EXPECT_FALSE(ReadLauncherClipboard("pass")) << "read once";
    // With five fields the extra value is missing. It has to be emptied, not left at the "extra"
    // of the read before.
    ASSERT_TRUE(EncodeHandoffText("10.0.0.3,9200,auth,cp,spare", "pass", text));
    ASSERT_TRUE(plat::SetClipboardText(text));
    EXPECT_TRUE(ReadLauncherClipboard("pass")) << "five fields";
    EXPECT_EQ(g_SpareParam, "spare");
    EXPECT_EQ(g_ExtraLauncherParam, "");

    char program[] = "tumblebrawl", option[] = "--handoff-file", path[] = "none.txt";
    char* none[] = {program};
    char* file[] = {program, option, path};
    EXPECT_TRUE(ReadLauncherCommandLine(1, none));
    EXPECT_FALSE(LauncherArgumentsGiven());
    // The named file is never written here, and the call still succeeds; what counts is that
    // arguments were present.
    EXPECT_TRUE(ReadLauncherCommandLine(3, file));
    EXPECT_TRUE(LauncherArgumentsGiven());
    for (std::string* s : {&g_ServerAddress, &g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam, &g_ExtraLauncherParam})
        s->clear();
    g_ServerPort = 0;
}

}  // namespace

namespace {

// The launcher's version record and the fixed channel table: the table's
// addresses with ports 10000..10003 are channels 1..4 and 5..8; any other
// server takes channel 1 from the command line, and its row gets the server.
TEST_F(LoginRoad, TheLauncherVersionAndTheFixedChannelTable) {
    plat::SetSetting(kChannelMapAddressSettings[0], "10.1.1.1");
    plat::SetSetting(kChannelMapAddressSettings[1], "10.2.2.2");
    struct Case {
        const char* version;
        const char* address;
        const char* port;
        int channel;
        int reached;
    };
    const Case cases[] = {
        {"3", "10.1.1.1", "10000", 1, 1}, {"5", "10.1.1.1", "10003", 4, 1}, {"2", "10.2.2.2", "10000", 5, 0},
        {"1", "10.2.2.2", "10003", 8, 0}, {"4", "10.2.2.2", "10004", 1, 1}, {"4", "10.3.3.3", "10001", 1, 1},
    };
    char program[] = "tumblebrawl";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + c.port + " v" + c.version);
        // Both records are reset for each case, so a channel or version left by the one before
        // cannot satisfy the checks.
        g_LauncherVersion = LauncherVersion{};
        ResetLoginState();
        // Copies, because the argument array needs writable characters and the case holds
        // literals.
        std::string version = c.version, address = c.address, port = c.port;
        char* args[] = {program, version.data(), address.data(), port.data()};
        ASSERT_TRUE(ReadLauncherCommandLine(4, args));
        const LoginState& state = GetLoginState();
        // Has to stop on a mismatch, as the channel is used as an index into the rows next.
        ASSERT_EQ(state.selectedChannel, c.channel);
        EXPECT_EQ(state.channels[c.channel].address, c.address);
        EXPECT_EQ(state.channels[c.channel].port, std::atoi(c.port));
        EXPECT_EQ(g_LauncherVersion.reached, c.reached);
    }
    // a version above 5 leaves the record and the channel alone
    g_LauncherVersion = LauncherVersion{};
    ResetLoginState();
    char six[] = "6", address[] = "10.1.1.1", port[] = "10000";
    char* refused[] = {program, six, address, port};
    // Refusing the version is not an error for the caller. The server given is in the table and
    // would be channel 1 with an accepted version, so the -1 below comes from the version alone.
    EXPECT_TRUE(ReadLauncherCommandLine(4, refused));
    EXPECT_EQ(g_LauncherVersion.reached, 0);
    EXPECT_EQ(GetLoginState().selectedChannel, -1);

    // the hand-off file moves to the table's channel only when it matches,
    // and with no channel selected writes no row
    TempGameDir dir;
    // An unknown server in the file selects nothing, whereas the command line would fall back to
    // channel 1.
    ASSERT_TRUE(WriteHandoffFile("handoff.txt", "10.9.9.9,10000,a,d,c", "pass"));
    ASSERT_TRUE(ReadLauncherHandoff("handoff.txt", "pass"));
    EXPECT_EQ(GetLoginState().selectedChannel, -1);
    for (const ChannelEntry& row : GetLoginState().channels) EXPECT_TRUE(row.address.empty());
    ASSERT_TRUE(WriteHandoffFile("handoff.txt", "10.2.2.2,10002,a,d,c", "pass"));
    ASSERT_TRUE(ReadLauncherHandoff("handoff.txt", "pass"));
    // Port 10002 at the second address: 2 + 1 + 4 = 7.
    EXPECT_EQ(GetLoginState().selectedChannel, 7);
    EXPECT_EQ(GetLoginState().channels[7].address, "10.2.2.2");
    EXPECT_EQ(GetLoginState().channels[7].port, 10002);

    // Settings, version record and launcher values are shared by the whole program, so they are
    // put back for the tests that follow.
    plat::ReloadSettings();
    g_LauncherVersion = LauncherVersion{};
    for (std::string* s : {&g_ServerAddress, &g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam}) s->clear();
    g_ServerPort = 0;
}

}  // namespace
