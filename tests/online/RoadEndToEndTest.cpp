// The real program, headless, walks the online road against the loopback test
// servers: the title's START, the server list, the channel's login with no
// character yet, the creation screen, the new character's comic, the channel
// list and the game server that takes the login.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TwoClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/ServerListServer.h"
#include "support/GameProcess.h"

namespace {

// "state=S loggedIn=L" of a probe.
std::string Road(const std::string& probe) {
    return probe.substr(0, probe.find(' ')) + " loggedIn=" + ProbeValue(probe, "loggedIn");
}

TEST(RoadEndToEnd, FromTheTitleThroughCreationToLoggedIn) {
    wire::GameServerConfig gameConfig;
    gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(0)})};
    wire::GameServer game(gameConfig);
    wire::ChannelConfig channelConfig;
    channelConfig.loginResult = 2;  // no character yet
    channelConfig.rows = {{0, "127.0.0.1", "Loopback 1", game.Port()}};
    wire::ChannelServer channel(channelConfig);
    wire::ServerListConfig listConfig;
    listConfig.rows = {{1, 1, "127.0.0.1", channel.Port(), 0, 100}};
    wire::ServerListServer serverList(listConfig);

    const std::string folder = LinkSampleGameFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::remove(folder + "/Settings.ini");
    std::ofstream(folder + "/Settings.ini") << "ServerListAddress = 127.0.0.1\nServerListPort = " << serverList.Port()
                                             << "\n";
    // Clicks stay 500 ms apart; the mouse rests on a place before it clicks,
    // as the creation screen finds the fighter under it while it draws. Each
    // answer of a server is waited for; the server list's rows come one round
    // trip after its screen.
    using two_clients::Until;
    const std::string script =
        "wait 500\n"
        "click 270 520\n" + Until("state", "2") + "wait 500\nprobe\n" +  // title: START connects the server list
        "move 575 248\nwait 200\nclick 575 248\n" +                     // the listed server's row
        Until("state", "6") + "probe\n" +                                 // the channel: no character yet
        "move 60 45\nwait 200\nclick 60 45\nwait 500\n"                  // the first fighter
        "move 730 575\nwait 200\nclick 730 575\nwait 500\n"              // OK: the nickname popup
        "text brawler\nwait 300\n"
        "move 330 368\nwait 200\nclick 330 368\nwait 500\n"              // its OK: the question
        // Enter: created, its introduction comic; Escape closes it: the channel list
        "keydown 13\nwait 100\nkeyup 13\n" + Until("state", "40") + "probe\n" +
        "keydown 27\nwait 100\nkeyup 27\n" + Until("state", "3") + "probe\n" +
        "wait 500\nmove 200 377\nwait 200\nclick 200 377\n" +          // the first channel: the game server
        Until("loggedIn", "1") + "probe\n"
        "close\n";
    const GameRun run = RunGame(folder, script);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> seen;
    for (const std::string& probe : run.probes) seen.push_back(Road(probe));
    const std::vector<std::string> expected = {
        "state=2 loggedIn=0",   // the server list
        "state=6 loggedIn=0",   // character creation
        "state=40 loggedIn=0",  // the comic viewer
        "state=3 loggedIn=0",   // the channel list
        "state=-1 loggedIn=1",  // the game server took the login
    };
    EXPECT_EQ(seen, expected);
    if (run.probes.size() > 2) EXPECT_EQ(ProbeValue(run.probes[2], "comic"), "Cro,1") << "the first fighter's comic";
    EXPECT_EQ(game.Accepted(), 1);
    EXPECT_EQ(serverList.Failures(), std::vector<std::string>{});
    EXPECT_EQ(channel.Failures(), std::vector<std::string>{});
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
}

}  // namespace
