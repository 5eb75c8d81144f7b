/*
 * Drives the server and channel selection screens by latching a click, drawing the screen once and
 * comparing the recorded server calls, the program state and the message box. A server pick takes
 * two stages: the draw disconnects the server list and starts the fade, and UpdateServerPick
 * connects once the delay on the manual clock has passed. A channel pick does both within one
 * draw. Login state, menus and the box are globals, so tests that loop over cases set them anew
 * before each click.
 */
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "online/ScreenFixture.h"
#include "online/peer/PeerLink.h"
#include "online/road/ServerScreens.h"
#include "media/Sprite.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "ui/UiResources.h"
#include "writers/Painter.h"

namespace {

using Calls = std::vector<std::string>;

// Differs from the backdrop and from the filler frames of the sheet, so a pixel of this colour can
// only come from the highlight.
const uint16_t kRowHighlight = paint::Rgb(250, 200, 60);

// The source text is UTF-8 while the game's words are CP949, so expected words are converted
// before comparing.
std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// Frame 0 is the full-screen backdrop and frame 1 the row highlight; the rest are filler. Both are
// assigned without a check, so frames must be at least 2. The number of frames also tells the
// sheets apart: 8 for the server list, 15 for the channels.
std::vector<uint8_t> Sheet(const char* name, int frames) {
    std::vector<SpriteImage> f(static_cast<size_t>(frames), SolidFrame(100, 30, paint::Rgb(60, 90, 150)));
    f[0] = SolidFrame(800, 600, paint::Rgb(16, 24, 48));
    f[1] = SolidFrame(kServerRowRight - kServerRowLeft, kServerRowHeight, kRowHighlight);
    return BuildSpriteFile(name, f);
}

// Prepares the server list with its sheet loaded from memory. The sprite is global, so it is
// released before loading and again at the end.
class ServerScreens : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_BackgroundSprite.Release();
        ASSERT_TRUE(g_BackgroundSprite.LoadFromMemory("ServerList.spr", "ServerList.spr", Sheet("ServerList.spr", 8)));
        GAME_SUN = kStateServerSelect;
    }
    void TearDown() override {
        g_BackgroundSprite.Release();
        ScreenTest::TearDown();
    }
    void Server(int row, int id, const std::string& name, int users = 10, int capacity = 2000) {
        ServerEntry& s = GetLoginState().servers[static_cast<size_t>(row)];
        s.id = id;
        s.displayName = name;
        s.users = static_cast<int16_t>(users);
        s.capacity = static_cast<int16_t>(capacity);
        s.address = "10.0.0." + std::to_string(id);
        s.port = static_cast<uint16_t>(9000 + id);
    }
    // Takes the top y of a line and clicks 10 pixels below it. The state is set back first because
    // an earlier pick leaves it at the fade.
    void ClickServerLineAt(int y) {
        GAME_SUN = kStateServerSelect;
        ClickAt(500, y + 10);
        DrawServerSelectScreen();
    }
};

TEST(Crowding, WordsByUsersOnEachList) {
    struct Case {
        Crowding (*of)(int);
        int users;
        Crowding expected;
    };
    // The values sit on both sides of each limit: servers change at 500 and 1800 users, channels
    // at 150 and 350. A limit itself belongs to the busier word.
    const Case cases[] = {
        {ServerCrowding, 0, Crowding::Smooth},     {ServerCrowding, 499, Crowding::Smooth},
        {ServerCrowding, 500, Crowding::Normal},   {ServerCrowding, 1799, Crowding::Normal},
        {ServerCrowding, 1800, Crowding::Crowded}, {ChannelCrowding, 149, Crowding::Smooth},
        {ChannelCrowding, 150, Crowding::Normal},  {ChannelCrowding, 349, Crowding::Normal},
        {ChannelCrowding, 350, Crowding::Crowded}, {ChannelCrowding, 400, Crowding::Crowded},
    };
    for (const Case& c : cases) EXPECT_EQ(c.of(c.users), c.expected) << c.users;
    EXPECT_EQ(std::string(CrowdingWord(Crowding::Smooth)), Cp949("원활"));
    EXPECT_EQ(std::string(CrowdingWord(Crowding::Normal)), Cp949("보통"));
    EXPECT_EQ(std::string(CrowdingWord(Crowding::Crowded)), Cp949("혼잡"));
    EXPECT_EQ(CrowdingColour(Crowding::Smooth), 0x53E096u);
    EXPECT_EQ(CrowdingColour(Crowding::Normal), 0x6BC0FFu);
    EXPECT_EQ(CrowdingColour(Crowding::Crowded), 0x325AFFu);
}

// Beginner rows first from 195, the other named rows from 232 (where a second
// beginner row also lies, and takes the click first); unnamed rows take no line.
TEST_F(ServerScreens, ListedRowsTakeTheirLinesAndAClickConnectsThatRowsChannelServer) {
    const std::string beginner = BeginnerServerName();
    Server(0, 1, "one");
    Server(1, 7, beginner);
    Server(2, 2, "");
    Server(3, 3, "three");
    Server(4, 8, beginner);
    struct Case {
        int lineY;
        Calls expected;
        int selected;
    };
    // Lines are 37 pixels apart. Beginner rows 1 and 4 lie at 195 and 232, plain rows 0 and 3 at
    // 232 and 269, and row 2 has no name. At 232 row 4 therefore wins over row 0, and 306 is past
    // the last line.
    const Case cases[] = {
        {195, {"DisconnectServerList", "ConnectChannelServer 10.0.0.7:9007"}, 1},
        {232, {"DisconnectServerList", "ConnectChannelServer 10.0.0.8:9008"}, 4},
        {269, {"DisconnectServerList", "ConnectChannelServer 10.0.0.3:9003"}, 3},
        {306, {}, -5},
    };
    for (const Case& c : cases) {
        calls.clear();
        // No row has the number -5, so finding it afterwards proves that the click selected
        // nothing.
        GetLoginState().selectedServer = -5;
        g_UdpAuthPending = 1;
        ClickServerLineAt(c.lineY);
        // the connect waits 700 ms on the game's clock, the steps running on
        const Calls atOnce(c.expected.begin(), c.expected.begin() + (c.expected.empty() ? 0 : 1));
        EXPECT_EQ(calls, atOnce) << c.lineY;
        // One millisecond short of the delay only the disconnect may have been recorded; the next
        // one completes it.
        clock.Advance(kServerPickConnectDelayMs - 1);
        UpdateServerPick();
        EXPECT_EQ(calls, atOnce) << c.lineY;
        clock.Advance(1);
        UpdateServerPick();
        // A further update must not connect again, since the pick is used up by the first connect.
        UpdateServerPick();
        EXPECT_EQ(calls, c.expected) << c.lineY;
        EXPECT_EQ(GetLoginState().selectedServer, c.selected) << c.lineY;
        // a connect leaves no UDP registration of the last server waiting
        EXPECT_EQ(g_UdpAuthPending, c.expected.empty() ? 1 : 0) << c.lineY;
        EXPECT_EQ(GAME_SUN, c.expected.empty() ? kStateServerSelect : kStateFade) << c.lineY;
    }
}

TEST_F(ServerScreens, TheRoadLogsTheChannelServerItTries) {
    Server(0, 1, "one");
    Server(1, 7, "seven");
    GetLoginState().selectedServer = -5;
    // Without beginner rows the plain ones still start at 232, so row 1 lies at 269.
    ClickServerLineAt(269);  // the second of the plain rows
    clock.Advance(kServerPickConnectDelayMs);
    // Capturing starts after the click and the delay, so the exact comparison covers only what the
    // connect itself writes.
    testing::internal::CaptureStderr();
    UpdateServerPick();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[road] _TEXT_LOG_CONNECT_TRY_IN_SERVER_LIST__ 10.0.0.7:9007\n");
}

TEST_F(ServerScreens, HoveredRowIsHighlightedOnePixelInOnTheBeginnerPass) {
    Server(0, 7, BeginnerServerName());
    Server(1, 1, "one");
    MoveTo(500, 205);
    DrawServerSelectScreen();
    // The beginner line starts at 195 but its highlight at 196, also one pixel further right, so
    // the corner pixel keeps another colour. The plain line at 232 is highlighted from its very
    // corner.
    EXPECT_EQ(ReadPixel(kServerRowLeft + 1, 196), kRowHighlight);
    EXPECT_NE(ReadPixel(kServerRowLeft, 195), kRowHighlight);
    MoveTo(500, 242);
    DrawServerSelectScreen();
    EXPECT_EQ(ReadPixel(kServerRowLeft, 232), kRowHighlight);
}

TEST_F(ServerScreens, AFullServerIsRefused) {
    // Users equal to the capacity already count as full. The refusal comes before the disconnect,
    // so no call is recorded and the earlier selection of 3 stays.
    Server(0, 1, "one", 2000, 2000);
    GetLoginState().selectedServer = 3;
    ClickServerLineAt(232);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GAME_SUN, kStateServerSelect);
    EXPECT_EQ(GetLoginState().selectedServer, 3);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 140);
}

TEST_F(ServerScreens, RefreshSendsAtMostOneRequestInTwoSeconds) {
    // Sent, ignored, sent: the third click comes 2 s after the first, and a gap of exactly 2 s is
    // enough. The ignored click must not restart the gap, or the third would be lost too.
    for (int i = 0; i < 3; ++i) {
        ClickAt(kServerRefreshX + 40, kServerRefreshY + 15);
        DrawServerSelectScreen();
    }
    // the clicks came 1 s apart: the second fell inside the 2 s gap
    EXPECT_EQ(calls, (Calls{"SendServerListInfo", "SendServerListInfo"}));
    EXPECT_EQ(GetLoginState().lastListRequestTime, clock.now);
}

TEST_F(ServerScreens, FiveIdleMinutesFadeOutToQuit) {
    // The limit is counted from the connect time set by the base fixture. One millisecond before
    // it nothing happens; at the limit itself the fade begins.
    clock.Advance(kSelectIdleLimitMs - 1);
    DrawServerSelectScreen();
    EXPECT_NE(g_pUiState->fadeType, kFadeOutQuit);
    clock.Advance(1);
    DrawServerSelectScreen();
    EXPECT_EQ(g_pUiState->fadeType, kFadeOutQuit);
    EXPECT_EQ(g_pUiState->fadeAction, kFadeActionQuit);
}

// Row 8 keeps a listed name only on Saturdays from 11:00 to 13:59, under the
// broadcast label; once emptied it stays hidden until a list names it again.
TEST_F(ServerScreens, RowEightShowsOnlyDuringTheBroadcastHours) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t saturdayNoon = 1797076800;  // 12 December 2026, 12:00 UTC
    // The calendar start is in seconds and the clock in milliseconds, so the time already run is
    // subtracted: with the clock at 10000 the start lies 10 s before the wanted moment.
    auto at = [&](int64_t when) { clock.calendarStart = when - clock.now / 1000; };
    Server(kBroadcastRow, 9, "nine");
    at(saturdayNoon);
    DrawServerSelectScreen();
    EXPECT_EQ(GetLoginState().servers[kBroadcastRow].displayName, BroadcastServerName());
    at(saturdayNoon + 2 * 3600);  // 14:00
    DrawServerSelectScreen();
    EXPECT_EQ(GetLoginState().servers[kBroadcastRow].displayName, "");
    // Back inside the hours the row stays empty, because the screen cleared the stored name itself
    // and not just its display.
    at(saturdayNoon);
    DrawServerSelectScreen();
    EXPECT_EQ(GetLoginState().servers[kBroadcastRow].displayName, "");
    // The row is named again so that the Friday check has something to clear.
    Server(kBroadcastRow, 9, "nine");
    at(saturdayNoon - 86400);  // Friday
    DrawServerSelectScreen();
    EXPECT_EQ(GetLoginState().servers[kBroadcastRow].displayName, "");
    // The time zone belongs to the whole process, so it is put back for the tests that follow, or
    // unset if there was none.
    if (oldTz) setenv("TZ", savedTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// The channel sheet comes from memory, but the server list's sheet is also written to a temporary
// game folder, where the Back button finds it when it returns to that screen.
class ChannelScreen : public ScreenTest {
protected:
    TempGameDir dir;
    void SetUp() override {
        ScreenTest::SetUp();
        const std::vector<uint8_t> list = Sheet("ServerList.spr", 8);
        dir.Write("Data/ServerList.spr", std::string(list.begin(), list.end()));
        g_BackgroundSprite.Release();
        ASSERT_TRUE(
            g_BackgroundSprite.LoadFromMemory("ChannelSelect.spr", "ChannelSelect.spr", Sheet("ChannelSelect.spr", 15)));
        GAME_SUN = kStateChannelSelect;
    }
    void TearDown() override {
        g_BackgroundSprite.Release();
        ScreenTest::TearDown();
    }
    // Here the address carries the row number, so a recorded connect names the row even when
    // skipped rows shift its place on the screen. Port 0 makes a row that is not shown.
    void Channel(int row, int users, int port) {
        ChannelEntry& c = GetLoginState().channels[static_cast<size_t>(row)];
        c.users = static_cast<int16_t>(users);
        c.port = port;
        c.address = "10.1.0." + std::to_string(row);
        c.name = "ch" + std::to_string(row);
    }
};

// Shown rows fill two columns (x 37 and 405) row by row from y 360; a row
// without a port takes no place.
TEST_F(ChannelScreen, AClickOnAChannelConnectsItsGameServerUnlessItIsFull) {
    Channel(0, 10, 7000);
    Channel(1, 10, 0);
    Channel(2, 399, 7002);
    Channel(3, 400, 7003);
    struct Case {
        int x, y;
        Calls expected;
        int state;
    };
    // Row 1 has no port, so rows 0, 2 and 3 take the first three places: left and right of the
    // first line, then left of the second. Row 2 with 399 users still connects, row 3 with 400 is
    // full.
    const Case cases[] = {
        {100, 370, {"DisconnectChannelServer", "ConnectGameServer 10.1.0.0:7000"}, kStateFade},
        {500, 370, {"DisconnectChannelServer", "ConnectGameServer 10.1.0.2:7002"}, kStateFade},
        {100, 407, {}, kStateChannelSelect},  // row 3, full
        {500, 407, {}, kStateChannelSelect},  // nothing there
    };
    for (const Case& c : cases) {
        calls.clear();
        // Clears the box that a connect of the case before left open, so each case starts from the
        // same screen.
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateChannelSelect;
        g_UdpAuthPending = 1;
        ClickAt(c.x, c.y);
        DrawChannelSelectScreen();
        EXPECT_EQ(calls, c.expected) << c.x << "," << c.y;
        EXPECT_EQ(g_UdpAuthPending, c.expected.empty() ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(GAME_SUN, c.state) << c.x << "," << c.y;
    }
    // the last connect waits for the server behind a box the player cannot close
    ClickAt(500, 370);
    GAME_SUN = kStateChannelSelect;
    DrawChannelSelectScreen();
    // The selection is the row in the channel list, 2, not its place on the screen, which is the
    // second.
    EXPECT_EQ(GetLoginState().selectedChannel, 2);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_FALSE(g_MessageBox.closable);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 50000);
    // the full row's refusal is an ordinary box
    g_MessageBox = MessageBoxState{};
    ClickAt(100, 407);
    GAME_SUN = kStateChannelSelect;
    DrawChannelSelectScreen();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_TRUE(g_MessageBox.closable);
}

TEST_F(ChannelScreen, AFailedGameServerConnectStaysOnTheChannelList) {
    Channel(0, 10, 7000);
    gameConnectResult = -1;
    ClickAt(100, 370);
    DrawChannelSelectScreen();
    // The channel server has already been left when the connect fails, so both calls are recorded
    // although the state does not change. The box can be closed, unlike the one that waits for a
    // server.
    EXPECT_EQ(calls, (Calls{"DisconnectChannelServer", "ConnectGameServer 10.1.0.0:7000"}));
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_TRUE(g_MessageBox.closable);
}

// The road logs the game server it tries and the one it reached.
TEST_F(ChannelScreen, TheRoadLogsTheConnectsItTriesAndTheOneThatWorked) {
    Channel(0, 10, 7000);
    for (const int result : {0, -1}) {
        gameConnectResult = result;
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateChannelSelect;
        testing::internal::CaptureStderr();
        ClickAt(100, 370);
        DrawChannelSelectScreen();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[road] _TEXT_LOG_CONNECT_TRY_GAMESERVER__\n"), std::string::npos) << result;
        // Compares two truths: the success line must be there for result 0 and must be absent for
        // -1, while the attempt is logged for both.
        EXPECT_EQ(log.find("_TEXT_LOG_SUCCESS_CONNECT_IN_GAME_SERVER__") != std::string::npos, result == 0) << log;
    }
}

TEST_F(ChannelScreen, NoRowTakesAClickWhileAPopupIsOpen) {
    Channel(0, 10, 7000);
    // Any open menu will do; the delete confirmation is simply at hand. The click lands on a row
    // that would otherwise connect.
    OpenMenu(kDeleteConfirmMenu);
    ClickAt(100, 370);
    DrawChannelSelectScreen();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GAME_SUN, kStateChannelSelect);
}

TEST_F(ChannelScreen, BackForgetsTheServerNamesAndReconnectsTheServerList) {
    GetLoginState().servers[3].displayName = "three";
    ClickAt(kChannelBackX + 40, kChannelButtonsY + 15);
    DrawChannelSelectScreen();
    // the configured server list, here the default port with no address
    EXPECT_EQ(calls, (Calls{"DisconnectChannelServer", "ConnectServerList :" + std::to_string(kDefaultServerListPort)}));
    EXPECT_EQ(GetLoginState().servers[3].displayName, "");
    EXPECT_EQ(GAME_SUN, kStateFade);
    // The channel sheet has 15 frames, so 8 shows that the other sheet was really loaded from the
    // game folder.
    EXPECT_EQ(g_BackgroundSprite.FrameCount(), 8);  // the server list's sheet
}

TEST_F(ChannelScreen, DeleteOpensTheConfirmationOnlyWithoutAnotherPopup) {
    ClickAt(kChannelDeleteX + 40, kChannelButtonsY + 15);
    DrawChannelSelectScreen();
    EXPECT_TRUE(IsMenuOpen(kDeleteConfirmMenu));
    EXPECT_EQ(MenuDepth(), 1);
    // The same click again, now with the confirmation open, must not stack a second one, so the
    // depth stays 1.
    ClickAt(kChannelDeleteX + 40, kChannelButtonsY + 15);
    DrawChannelSelectScreen();
    EXPECT_EQ(MenuDepth(), 1);
}

TEST_F(ChannelScreen, RefreshAsksForTheChannelListAtMostEveryTwoSeconds) {
    // Clicks one second apart, as on the server list: the first and the third are sent, the second
    // falls inside the gap.
    for (int i = 0; i < 3; ++i) {
        ClickAt(kChannelRefreshX + 40, kChannelButtonsY + 15);
        DrawChannelSelectScreen();
    }
    EXPECT_EQ(calls, (Calls{"SendChannelInfo", "SendChannelInfo"}));
}

}  // namespace
