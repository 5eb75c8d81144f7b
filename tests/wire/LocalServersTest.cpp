// The local servers that loopback_servers runs, driven by bare test clients:
// the command line, and what the game server does between its users.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

TEST(LocalServersOptions, ReadsOptionsAndPortsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        bool help;
        uint16_t list, channel, game;
    } cases[] = {
        {{}, true, false, 27700, 27701, 27702},
        {{"--help"}, true, true, 27700, 27701, 27702},
        {{"--items", "0", "9001"}, true, false, 0, 9001, 27702},
        {{"--udp-faults", "drop=0.5", "1", "2", "3"}, true, false, 1, 2, 3},
        {{"--udp-faults"}, false, false, 0, 0, 0},
        {{"--udp-faults", "lose=1"}, false, false, 0, 0, 0},
        {{"--bogus"}, false, false, 0, 0, 0},
        {{"70000"}, false, false, 0, 0, 0},
        {{"1", "2", "3", "4"}, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        const auto o = ParseLocalServersOptions(c.args, error);
        ASSERT_EQ(o.has_value(), c.parses);
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->help, c.help);
        EXPECT_EQ(o->listPort, c.list);
        EXPECT_EQ(o->channelPort, c.channel);
        EXPECT_EQ(o->gamePort, c.game);
    }
}

class LocalGameServer : public ::testing::Test {
protected:
    LocalGameServer() : servers_(Options()) {}
    static LocalServersOptions Options() {
        LocalServersOptions o;
        o.listPort = o.channelPort = o.gamePort = 0;
        o.registrationWaitMs = 0;  // these clients never register
        return o;
    }
    // Logs in and enters the village as the next user.
    std::unique_ptr<RawClient> Enter() {
        auto c = std::make_unique<RawClient>();
        if (!c->Connect(servers_.Game().Port())) return nullptr;
        c->Next();  // the session key
        c->SetKey(GameServerConfig().sessionKey);
        const uint8_t here[4] = {127, 0, 0, 1};
        c->SendFrame(0, LoginRequest(here, 0, "cookie", ""));
        c->SendFrame(1, Bytes{1});
        return c;
    }
    // The next frame of that type, skipping the rest.
    static std::optional<Frame> NextOfType(RawClient& c, uint8_t type) {
        for (int i = 0; i < 200; ++i) {
            auto f = c.Next();
            if (!f) return std::nullopt;
            if (!f->body.empty() && f->body[0] == type) return f;
        }
        return std::nullopt;
    }
    LocalServers servers_;
};

TEST_F(LocalGameServer, BringsANoteAsAWhisperAndTellsTheOthersWhenAUserLeaves) {
    auto first = Enter();
    ASSERT_TRUE(first);
    ASSERT_TRUE(servers_.Game().WaitFor([&] { return servers_.Game().StepsDoneOn(1) == 2; }));
    auto second = Enter();
    ASSERT_TRUE(second);
    ASSERT_TRUE(servers_.Game().WaitFor([&] { return servers_.Game().StepsDoneOn(2) == 2; }));
    first->SendFrame(37, Writer().U8(37).Str16("acct1").Str16("see you"));
    const auto whisper = NextOfType(*second, 41);
    ASSERT_TRUE(whisper);
    EXPECT_EQ(whisper->body, Padded(Writer().U8(41).I16(0).Str16("user0").Str16("").Str16("see you")));
    first.reset();
    const auto logout = NextOfType(*second, 3);
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->body, Padded(Writer().U8(3).Str16("acct0").Str16("user0").I16(0).I16(-1).I16(0)));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

TEST_F(LocalGameServer, ARequestItDoesNotServeGetsALogLineAndNoFault) {
    auto client = Enter();
    ASSERT_TRUE(client);
    ASSERT_TRUE(servers_.Game().WaitFor([&] { return servers_.Game().StepsDoneOn(1) == 2; }));
    client->SendFrame(120, Bytes{120, 1, 2});
    std::vector<std::string> lines;
    ASSERT_TRUE(servers_.Game().WaitFor([&] {
        for (const std::string& l : servers_.NewLogLines()) lines.push_back(l);
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("request type 120") != std::string::npos && l.find("not served") != std::string::npos;
        });
    }));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

}  // namespace
