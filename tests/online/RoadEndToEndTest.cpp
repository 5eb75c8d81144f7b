// The real program, headless, walks the online road against the loopback test
// servers: the title's START, the server list, the channel's login with no
// character yet, the creation screen, the new character's comic, the channel
// list and the game server that takes the login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/PortLease.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "core/GameState.h"
#include "online/road/ServerScreens.h"
#include "online/road/RoadBoxes.h"
#include "platform/TextCodec.h"
#include "support/GameProcess.h"

namespace {

using two_clients::RoadServers;
using two_clients::RunOnline;
using two_clients::Until;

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
    RoadServers road(game.Port(), channelConfig);

    // Clicks stay 500 ms apart; the mouse rests on a place before it clicks,
    // as the creation screen finds the fighter under it while it draws. Each
    // answer of a server is waited for; the server list's rows come one round
    // trip after its screen.
    const std::string script =
        "wait 500\n"
        "click 270 520\n" + Until("state", "2") + "probe\n" +  // title: START connects the server list
        two_clients::UntilAtLeast("rows", 1) + "wait 300\n" + two_clients::kListedServerClick +  // its row
        Until("state", "6") + "probe\n" +                                 // the channel: no character yet
        "move 60 45\nwait 200\nclick 60 45\nwait 500\n"                  // the first fighter
        "move 730 575\nwait 200\nclick 730 575\nwait 500\n"              // OK: the nickname popup
        "text brawler\nwait 300\n"
        "move 330 368\nwait 200\nclick 330 368\nwait 500\n"              // its OK: the question
        // Enter: created, its introduction comic; Escape closes it: the channel list
        "keydown 13\nwait 100\nkeyup 13\n" + Until("state", "40") + "probe\n" +
        "keydown 27\nwait 100\nkeyup 27\n" + Until("state", "3") + "probe\n" +
        two_clients::UntilAtLeast("rows", 1) + "wait 300\n" + two_clients::kFirstChannelClick +  // the game server
        Until("loggedIn", "1") + "probe\n"
        "close\n";
    const GameRun run = RunOnline(road.serverList.Port(), script);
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
    if (run.probes.size() > 2) {
        EXPECT_EQ(ProbeValue(run.probes[2], "comic"), "Cro,1") << "the first fighter's comic";
    }
    EXPECT_EQ(game.Accepted(), 1);
    EXPECT_EQ(road.serverList.Failures(), std::vector<std::string>{});
    EXPECT_EQ(road.channel.Failures(), std::vector<std::string>{});
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
}

constexpr const char* kStartClick = "move 270 520\nwait 200\nclick 270 520\n";  // the title's START
constexpr const char* kBoxOkClick = "move 485 398\nwait 200\nclick 485 398\nwait 500\n";

// The no-answer box's first line as the probe shows it.
std::string NoAnswerWord() {
    std::string word = plat::Utf8ToCp949(kNoAnswerTextDefault);
    for (char& c : word)
        if (c == ' ') c = '_';
    return word;
}

// A server of the road that takes the connection and never answers: after
// the wait (on the script's clock) the player is back on the screen the
// connect started from, with one box that says so; its OK closes it and the
// screen goes on (the title, or the server list or the channel list, whose
// server the box connects again).
TEST(RoadEndToEnd, ASilentServerSendsThePlayerBackWithOneBox) {
    enum Silent { kServerList, kChannel, kGame };
    struct Case {
        Silent silent;
        const char* steps;  // after START, to the connect that gets no answer
        int backTo;
    };
    const std::string toServerList = two_clients::PickTheServer();
    const std::string toChannelList = toServerList + two_clients::PickTheChannel();
    const Case cases[] = {
        {kServerList, "", kStateTitle},
        {kChannel, toServerList.c_str(), kStateServerSelect},
        {kGame, toChannelList.c_str(), kStateChannelSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silent);
        wire::GameServerConfig gameConfig;
        gameConfig.faults.silent = c.silent == kGame;
        wire::GameServer game(gameConfig);
        wire::ChannelConfig channelConfig;
        channelConfig.faults.silent = c.silent == kChannel;
        wire::ServerListConfig listConfig;
        listConfig.faults.silent = c.silent == kServerList;
        RoadServers road(game.Port(), channelConfig, listConfig);
        const std::string script = std::string("clock 20\nwait 500\n") + kStartClick + c.steps +
                                   Until("roadbox", NoAnswerWord()) + "probe\n" + kBoxOkClick + Until("roadbox", "-") +
                                   Until("state", std::to_string(c.backTo)) + "probe\nclose\n";
        const GameRun run = RunOnline(road.serverList.Port(), script);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.timeouts, std::vector<std::string>{});
        ASSERT_EQ(run.probes.size(), 2u);
        const std::string back = std::to_string(c.backTo);
        EXPECT_EQ(ProbeValue(run.probes[0], "state"), back);
        EXPECT_EQ(ProbeValue(run.probes[0], "roadbox"), NoAnswerWord());
        EXPECT_EQ(ProbeValue(run.probes[1], "state"), back);
        EXPECT_EQ(ProbeValue(run.probes[1], "roadbox"), "-");
        EXPECT_EQ(road.serverList.Failures(), std::vector<std::string>{});
        EXPECT_EQ(road.channel.Failures(), std::vector<std::string>{});
        EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    }
}

// A game server that stops half-way through the login (after its key, after
// result 0), a UDP server that never answers the village entry's
// registration, and a game server that closes during the login: each ends on
// the channel list with one box, whose OK connects the channel again, so the
// list's refresh and the character's deletion reach the channel server. The
// silent UDP server's three minutes first bring the firewall box where the
// player waits, the game server still connected; the game server's own wait
// then ends the road.
TEST(RoadEndToEnd, AGameServerThatStopsHalfWayLeavesALiveChannelList) {
    using one_client::Click;
    enum Stop { kAfterKey, kAfterResultZero, kUdpSilent, kClosed };
    struct Case {
        Stop stop;
        const char* what;
        int untilMs;  // from the channel's click to the box, on the game's clock
    };
    const Case cases[] = {
        {kAfterKey, "after the key", 60000},
        {kAfterResultZero, "after result 0", 60000},
        {kUdpSilent, "the UDP server silent", 240000},
        {kClosed, "closed during the login", 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire::UdpServerConfig udpConfig;
        if (c.stop == kUdpSilent) udpConfig.faults.drop = 1;
        wire::UdpServer udp(udpConfig);
        const wire::PortLease clientPort;
        wire::GameServerConfig gameConfig;
        gameConfig.port = udp.ChannelPort();
        switch (c.stop) {
        case kAfterKey:
            gameConfig.script = {wire::GameStep::ExpectType(0)};
            break;
        case kAfterResultZero:
            gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(0)})};
            break;
        case kUdpSilent:
            gameConfig.script = {wire::GameStep::ExpectType(0, {wire::LoginAccepted(0), wire::LoginEnterVillage()})};
            break;
        case kClosed:
            gameConfig.faults.closeAfterFrames = 1;  // the login request
            break;
        }
        wire::GameServer game(gameConfig);
        RoadServers road(game.Port());

        // past the three minutes of the UDP server's silence, before the game server's 30 s
        const std::string firewall = c.stop == kUdpSilent ? "wait 190000\nprobe\n" : "";
        const std::string script =
            "clock 20\nudpport " + std::to_string(clientPort.First()) + "\nwait 500\n" + kStartClick +
            two_clients::PickTheServer() + two_clients::PickTheChannel() + "wait 500\n" + firewall +
            Until("state", "3", c.untilMs) + "probe\n" + kBoxOkClick +
            // the channel's login again, then its list
            Until("roadbox", "-") + Until("state", "3") + "probe\n" +
            "wait 2100\n" + Click(kChannelRefreshX + 40, kChannelButtonsY + 15) +
            // the deletion word, its OK and the question's yes (Enter)
            Click(kChannelDeleteX + 40, kChannelButtonsY + 15) + "text 바로삭제\nwait 300\n" +
            Click(345, 483) + "keydown 13\nwait 100\nkeyup 13\n" +
            Until("state", "6") + "probe\nclose\n";
        GameRun run = RunOnline(road.serverList.Port(), script);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.timeouts, std::vector<std::string>{});
        if (c.stop == kUdpSilent) {
            ASSERT_FALSE(run.probes.empty());
            const std::string& waiting = run.probes.front();
            EXPECT_EQ(ProbeValue(waiting, "state"), std::to_string(kStateFade)) << waiting;
            EXPECT_EQ(ProbeValue(waiting, "loggedIn"), "1") << waiting;
            EXPECT_EQ(ProbeValue(waiting, "roadbox").substr(0, 6), plat::Utf8ToCp949(kFirewallTextDefault).substr(0, 6))
                << waiting;
            run.probes.erase(run.probes.begin());
        }
        ASSERT_EQ(run.probes.size(), 3u);
        EXPECT_EQ(ProbeValue(run.probes[0], "state"), "3");
        EXPECT_NE(ProbeValue(run.probes[0], "roadbox"), "-");
        EXPECT_EQ(ProbeValue(run.probes[0], "loggedIn"), "0");
        if (c.stop != kClosed) {
            EXPECT_EQ(ProbeValue(run.probes[0], "roadbox"), NoAnswerWord());
        }
        EXPECT_EQ(ProbeValue(run.probes[1], "roadbox"), "-");
        EXPECT_EQ(ProbeValue(run.probes[2], "state"), std::to_string(kStateCharacterCreate));
        // the second connection took the login, the list, the refresh and the deletion
        std::vector<uint16_t> second;
        for (const wire::Received& r : road.channel.Log())
            if (r.connection == 2 && r.opcode != wire::channel::kAliveCheck) second.push_back(r.opcode);
        EXPECT_EQ(second, (std::vector<uint16_t>{3, 4, 4, 6}));
        EXPECT_EQ(road.serverList.Failures(), std::vector<std::string>{});
        EXPECT_EQ(road.channel.Failures(), std::vector<std::string>{});
        EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    }
}

// A server list that refuses the connect: one box on the title, and its OK
// leads nowhere else, so START can try again.
TEST(RoadEndToEnd, ARefusedServerListLeavesOneBoxOnTheTitle) {
    wire::ServerListConfig listConfig;
    listConfig.faults.refuse = true;
    wire::ServerListServer serverList(listConfig);
    const std::string script =
        std::string("clock 20\nwait 500\n") + kStartClick + "wait 1000\nprobe\n" + kBoxOkClick + "wait 1000\nprobe\nclose\n";
    const GameRun run = RunOnline(serverList.Port(), script);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 2u);
    EXPECT_EQ(ProbeValue(run.probes[0], "state"), std::to_string(kStateTitle));
    EXPECT_NE(ProbeValue(run.probes[0], "roadbox"), "-");
    EXPECT_EQ(ProbeValue(run.probes[1], "state"), std::to_string(kStateTitle)) << run.probes[1];
    EXPECT_EQ(ProbeValue(run.probes[1], "roadbox"), "-") << run.probes[1];
}

// Another socket holds the client's UDP port (as the local UDP server does
// when the bind port is left to the channel's): the client binds a free port
// and tells it in its login request and its registration, so a game server
// that hands the login request's address to the peers (as the message tables
// have it) names the port they reach; it enters the village.
TEST(RoadEndToEnd, ATakenUdpPortStillLeadsIntoTheVillage) {
    one_client::Setup setup;
    setup.udpPortTaken = true;
    setup.addressesFromLogin = true;
    const one_client::Played played = one_client::Play("probe\nclose\n", std::move(setup));
    EXPECT_EQ(played.run.status, 0);
    EXPECT_EQ(played.run.timeouts, std::vector<std::string>{});
    EXPECT_NE(played.reportedUdpPort, 0);
    EXPECT_EQ(played.reportedUdpPort, played.registeredUdpPort);
    ASSERT_EQ(played.run.probes.size(), 1u);
    EXPECT_EQ(ProbeValue(played.run.probes[0], "state"), std::to_string(kStateZone));
    EXPECT_EQ(played.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(played.udpFailures, std::vector<std::string>{});
}

}  // namespace
