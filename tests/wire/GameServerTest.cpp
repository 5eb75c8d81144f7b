// The scriptable game server driven by a bare test client: the key message,
// the key switch, the script's checks.
#include <gtest/gtest.h>

#include "servers/GameServer.h"
#include "servers/RawClient.h"

namespace {

using namespace wire;

// The client's address as LoginRequest carries it; the log check further down finds the same four
// bytes right behind the port.
const uint8_t kHere[4] = {192, 168, 5, 9};

// Three steps: one exact login request with its answer, two messages sent without being asked for,
// and any request of type 9, which gets no reply. The tests count these steps, so adding one
// changes the StepsDone values they wait for.
GameServerConfig LoginScript() {
    GameServerConfig config;
    config.script = {
        GameStep::Expect(LoginRequest(kHere, 7011, "cp", "third"), {LoginAccepted(17)}),
        GameStep::Push({Writer().U8(2).Str16("notice"), Writer().U8(0x80)}),
        GameStep::ExpectType(9, {}),
    };
    return config;
}

TEST(GameServer, SendsTheSessionKeyUnderTheDefaultKeyAndUsesItFromTheNextFrame) {
    const GameServerConfig config = LoginScript();
    GameServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));

    auto key = client.Next();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->opcode, 0);
    EXPECT_EQ(key->sequence, 1);
    // The body is the type byte 0 followed by the session key, filled up with the zero pad.
    Bytes expected{0};
    expected.insert(expected.end(), config.sessionKey.begin(), config.sessionKey.end());
    EXPECT_EQ(key->body, Padded(expected));

    // a request still sealed with the default key does not open
    client.SendFrame(0, LoginRequest(kHere, 7011, "cp", "third"));
    // The server takes the frame in its own time, so the test waits for the failure to be recorded
    // before it reads the list.
    ASSERT_TRUE(server.WaitFor([&] { return !server.Failures().empty(); }));
    EXPECT_NE(server.Failures()[0].find("does not open"), std::string::npos);
    // A frame that does not open is a failure but never reaches the log of requests.
    EXPECT_TRUE(server.Log().empty());
}

TEST(GameServer, FollowsItsScriptAndChecksEveryByte) {
    GameServer server(LoginScript());
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    // The key message is sealed with the default key, so it has to be read before the client
    // switches to the session key.
    client.Next();
    // This comes from a second LoginScript, not from the server's own config; it fits because the
    // script leaves the session key at its default.
    client.SetKey(LoginScript().sessionKey);

    client.SendFrame(0, LoginRequest(kHere, 7011, "cp", "third"));
    auto login = client.Next();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->opcode, 1);
    // The server's numbering runs on across the key switch: the key message was 1.
    EXPECT_EQ(login->sequence, 2);
    EXPECT_EQ(login->body, Padded(Bytes{1, 0, 17, 0}));
    // the pushed replies follow at once; a negative type widens with its sign
    auto notice = client.Next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->opcode, 2);
    auto negative = client.Next();
    ASSERT_TRUE(negative);
    // The type byte 0x80 is -128 as a signed byte, and -128 in sixteen bits is 0xFF80.
    EXPECT_EQ(negative->opcode, 0xFF80);

    client.SendFrame(9, Writer().U8(9).Str16("1:0:1"));
    ASSERT_TRUE(server.WaitFor([&] { return server.StepsDone() == 3; }));
    // The text after << is evaluated only when the check fails, so [0] is not read from an empty
    // list.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
    // The log holds the login and the type 9 request; what the server pushed is not in it.
    ASSERT_EQ(server.Log().size(), 2u);
    // In the login request the port stands high byte first, 7011 = 0x1B63, while the counts before
    // the strings are little-endian u16: 2 before cp and 5 before third.
    EXPECT_EQ(server.Log()[0].body, Padded(Writer()
                                               .U8(0)
                                               .U16(2).U8(0x1B).U8(0x63).U8(192).U8(168).U8(5).U8(9).U64(0)
                                               .U16(2).U8('c').U8('p')
                                               .U16(5).Raw({'t', 'h', 'i', 'r', 'd'})
                                               .U8(0).U32(32)));
}

TEST(GameServer, RecordsEveryRequestThatIsNotTheScriptsOwn) {
    struct Case {
        const char* what;
        uint16_t opcode;
        Bytes request;
    } cases[] = {
        {"another cookie", 0, LoginRequest(kHere, 7011, "cq", "third")},
        {"another port", 0, LoginRequest(kHere, 7001, "cp", "third")},
        // (a trailing zero byte would hide in the pad: the wire cannot tell them apart)
        {"one more byte", 0, Writer().Raw(LoginRequest(kHere, 7011, "cp", "third")).U8(5)},
        {"an opcode that is not the type byte", 1, LoginRequest(kHere, 7011, "cp", "third")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each case, so the script again awaits the login and the one failure
        // belongs to this case alone.
        GameServer server(LoginScript());
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        client.Next();
        client.SetKey(LoginScript().sessionKey);
        client.SendFrame(c.opcode, c.request);
        ASSERT_TRUE(server.WaitFor([&] { return server.Failures().size() == 1; }));
    }
}

TEST(GameServer, ARequestAfterTheLastStepIsAFailureAndAReconnectStartsAgain) {
    GameServerConfig config;
    config.script = {GameStep::ExpectType(0, {LoginAccepted(1)})};
    GameServer server(config);
    RawClient client;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(client.Connect(server.Port()));
        // The client still holds the session key from the round before, while the key message of a
        // new connection comes under the default key again.
        client.SetKey(DefaultPacketKey());
        ASSERT_EQ(client.Next()->sequence, 1);
        client.SetKey(config.sessionKey);
        client.SendFrame(0, LoginRequest(kHere, 1, "", ""));
        // Reading the answer makes sure the server is through its only step before the client
        // reconnects or sends more.
        ASSERT_TRUE(client.Next());
    }
    EXPECT_TRUE(server.Failures().empty());
    client.SendFrame(9, Writer().U8(9).U16(0));
    ASSERT_TRUE(server.WaitFor([&] { return server.Failures().size() == 1; }));
    EXPECT_NE(server.Failures()[0].find("after the script's end"), std::string::npos);
    // Connections are numbered from 1, so the request after the reconnect belongs to the second.
    EXPECT_EQ(server.Log().back().connection, 2);
}

}  // namespace

// Requests the script does not await are answered when the serve function
// takes them, and go on as unexpected when it does not.
TEST(GameServer, ServesRequestsOutsideItsScriptWheneverTheyCome) {
    GameServerConfig config = LoginScript();
    // The function gets the connection and the request and returns its replies, or nullopt to
    // leave the request to the script. It knows its requests by their first byte, the type.
    config.serve = [](int connection, const Bytes& request) -> std::optional<std::vector<Bytes>> {
        if (request[0] != 34) return std::nullopt;
        return std::vector<Bytes>{Writer().U8(40).U8(static_cast<uint8_t>(connection))};
    };
    GameServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Next();
    client.SetKey(config.sessionKey);
    client.SendFrame(34, Writer().U8(34).U16(0).U16(1));  // before the login step
    auto sold = client.Next();
    ASSERT_TRUE(sold);
    // The 1 is the connection number that the serve function put into its reply.
    EXPECT_EQ(sold->body, Padded(Bytes{40, 1}));
    client.SendFrame(0, LoginRequest(kHere, 7011, "cp", "third"));
    // The login and the push make two; the request served before them used up no step.
    ASSERT_TRUE(server.WaitFor([&] { return server.StepsDone() == 2; }));
    EXPECT_TRUE(server.Failures().empty());
    client.SendFrame(35, Writer().U8(35).U8(1));
    // The serve function declines type 35 and the script now awaits type 9, so the request counts
    // as a failure.
    ASSERT_TRUE(server.WaitFor([&] { return server.Failures().size() == 1; }));
}
