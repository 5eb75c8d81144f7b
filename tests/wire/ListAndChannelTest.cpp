// The server-list and channel servers driven by a bare test client.
#include <gtest/gtest.h>

#include "servers/ChannelServer.h"
#include "servers/RawClient.h"
#include "servers/ServerListServer.h"

namespace {

using namespace wire;

// Reduces a log to its opcodes in order of arrival, so that a whole conversation can be compared
// with one list.
std::vector<uint16_t> Opcodes(const std::vector<Received>& log) {
    std::vector<uint16_t> out;
    for (const Received& r : log) out.push_back(r.opcode);
    return out;
}

TEST(ServerListServer, AsksForAuthAnswersWithTheResultAndSendsEveryRow) {
    ServerListConfig config;
    config.loginResult = 3;
    // Nearly all fields depend on i, so a row or field out of place shows: row 3 is listed, has
    // port 9003 and 15 users.
    for (uint32_t i = 1; i <= 14; ++i) config.rows.push_back({i, i % 2, "10.0.0." + std::to_string(i), uint16_t(9000 + i), 5 * i, 100});
    ServerListServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));

    auto hello = client.Next();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->opcode, serverlist::kAuthRequest);
    EXPECT_EQ(hello->sequence, 1);
    // Even an empty body is sent with its pad, so it is compared with Padded({}) and not with
    // nothing.
    EXPECT_EQ(hello->body, Padded({}));

    client.SendFrame(serverlist::kAuthLogin, Writer().U32(1));
    auto result = client.Next();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->opcode, serverlist::kAuthLogin);
    EXPECT_EQ(result->body, Padded(Writer().I8(3)));

    // The alive check gets no reply: the next frame the client reads is already the list.
    client.SendFrame(serverlist::kAliveCheck, {});
    client.SendFrame(serverlist::kList, {});
    auto list = client.Next();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->opcode, serverlist::kList);
    Reader r(list->body);
    ASSERT_EQ(r.U32(), 14u);
    for (const ServerRow& row : config.rows) {
        EXPECT_EQ(r.U32(), row.id);
        EXPECT_EQ(r.U32(), row.listed);
        EXPECT_EQ(r.Str32(), row.address);
        EXPECT_EQ(r.U16(), row.port);
        EXPECT_EQ(r.U32(), row.users);
        EXPECT_EQ(r.U32(), row.capacity);
    }
    // After the last row there may be nothing but the pad, so a surplus field would be noticed
    // here.
    EXPECT_TRUE(r.AtPaddedEnd());

    ASSERT_TRUE(server.WaitForFrames(3));
    EXPECT_EQ(Opcodes(server.Log()), (std::vector<uint16_t>{2, 3, 4}));
    // The client numbers its own frames from 1, unanswered ones included, so the list request is
    // the third.
    EXPECT_EQ(server.Log()[2].sequence, 3);
    EXPECT_TRUE(server.Failures().empty());
}

// What the servers hold against a client: each case one wrong frame.
TEST(ServerListServer, RecordsEveryFrameThatBreaksTheTables) {
    struct Case {
        const char* what;
        uint16_t opcode;
        Bytes body;
    } cases[] = {
        {"auth login with u32 2", serverlist::kAuthLogin, Writer().U32(2)},
        {"auth login with a fifth byte", serverlist::kAuthLogin, Writer().U32(1).U8(7)},
        {"list request with a field", serverlist::kList, Writer().U8(1)},
        {"an opcode the server does not know", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so that a failure left by one wrong frame cannot satisfy the
        // wait of the next.
        ServerListServer server({});
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        client.SendFrame(c.opcode, c.body);
        EXPECT_TRUE(server.WaitFor([&] { return !server.Failures().empty(); }));
    }
}

TEST(ServerListServer, HoldsTheClientToItsSequence) {
    ServerListServer server({});
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.SendFrame(serverlist::kAliveCheck, {});                                     // 1: right
    // SendFrame numbers its frames itself, so a gap has to be sealed by hand and sent raw.
    client.SendRaw(Seal(PlainFrame(3, serverlist::kAliveCheck, {}), DefaultPacketKey()));  // 3 where 2 is due
    ASSERT_TRUE(server.WaitFor([&] { return server.Failures().size() == 1; }));
    EXPECT_NE(server.Failures()[0].find("sequence 3 where 2"), std::string::npos) << server.Failures()[0];
}

// The base for the channel tests, which change only the results they need. The id -1 in the second
// row shows that ids are signed.
ChannelConfig TwoChannels() {
    ChannelConfig config;
    config.loginTexts = {"alpha", "beta", "gamma"};
    config.expectedCookie = "cookie-1";
    config.rows = {{12, "127.0.0.1", "One", 7001}, {-1, "10.1.2.3", "Two", 7002}};
    return config;
}

TEST(ChannelServer, WalksLoginCreationListAndDeletion) {
    ChannelConfig config = TwoChannels();
    // With result 2 the answer carries the three login texts, as it does with 0; result 3 in a
    // later test carries none.
    config.loginResult = 2;
    config.createdText = "new-first";
    ChannelServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    ASSERT_EQ(client.Next()->opcode, channel::kAuthRequest);

    client.SendFrame(channel::kAuthLogin, Writer().Str32("cookie-1"));
    EXPECT_EQ(client.Next()->body, Padded(Writer().I8(2).Str32("alpha").Str32("beta").Str32("gamma")));

    client.SendFrame(channel::kCreate, Writer().Str32("Nick").I8(5));
    // 0 reports the creation as done, and only then does the new text follow.
    EXPECT_EQ(client.Next()->body, Padded(Writer().I8(0).Str32("new-first")));

    client.SendFrame(channel::kList, {});
    auto list = client.Next();
    ASSERT_TRUE(list);
    // The ids and the count are signed 16-bit numbers, but the port is written as 32 bits, unlike
    // the 16 bits in the server list.
    EXPECT_EQ(list->body, Padded(Writer()
                                     .I16(2)
                                     .I16(12).Str32("127.0.0.1").Str32("One").I32(7001)
                                     .I16(-1).Str32("10.1.2.3").Str32("Two").I32(7002)));

    client.SendFrame(channel::kAliveCheck, {});
    client.SendFrame(channel::kDelete, {});
    auto deleted = client.Next();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->opcode, channel::kDelete);
    // The deletion's result takes four bytes, where those of login and creation take one.
    EXPECT_EQ(deleted->body, Padded(Writer().I32(0)));

    ASSERT_TRUE(server.WaitForFrames(5));
    // Login, creation, list, alive check, deletion. These opcodes are the channel server's own:
    // its alive check is 2, where the server list has 3.
    EXPECT_EQ(Opcodes(server.Log()), (std::vector<uint16_t>{3, 5, 4, 2, 6}));
    EXPECT_EQ(server.Log()[1].body, Padded(Writer().Str32("Nick").I8(5)));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

TEST(ChannelServer, AnAccountWithACharacterLogsInWithResultZeroOnTheNextConnection) {
    ChannelConfig config = TwoChannels();
    config.loginResult = 2;
    ChannelServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Next();
    client.SendFrame(channel::kCreate, Writer().Str32("Nick").I8(0));
    // Reading the reply makes sure the character exists before the client connects again.
    client.Next();
    ASSERT_TRUE(client.Connect(server.Port()));
    auto hello = client.Next();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->sequence, 1);  // a new connection numbers from 1 again
    client.SendFrame(channel::kAuthLogin, Writer().Str32("cookie-1"));
    // The creation outlives the connection: the result is 0 in place of the configured 2, and the
    // created text takes the place of alpha while the other two texts stay.
    EXPECT_EQ(client.Next()->body, Padded(Writer().I8(0).Str32("created").Str32("beta").Str32("gamma")));
    EXPECT_TRUE(server.Failures().empty());
    EXPECT_EQ(server.Accepted(), 2);
}

TEST(ChannelServer, ResultsWithoutTextsAndFailedCreationsCarryOnlyTheirResult) {
    ChannelConfig config = TwoChannels();
    config.loginResult = 3;
    config.createResult = 1;
    config.deleteResult = 2;
    ChannelServer server(config);
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Next();
    client.SendFrame(channel::kAuthLogin, Writer().Str32("cookie-1"));
    // The config still holds three login texts, but with result 3 none of them may follow.
    EXPECT_EQ(client.Next()->body, Padded(Writer().I8(3)));
    client.SendFrame(channel::kCreate, Writer().Str32("Nick").I8(1));
    EXPECT_EQ(client.Next()->body, Padded(Writer().I8(1)));
    client.SendFrame(channel::kDelete, {});
    EXPECT_EQ(client.Next()->body, Padded(Writer().I32(2)));
}

TEST(ChannelServer, AnotherCookieIsAFailureThatDoesNotRepeatTheCookie) {
    ChannelServer server(TwoChannels());
    RawClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Next();
    client.SendFrame(channel::kAuthLogin, Writer().Str32("secret-xyz"));
    ASSERT_TRUE(server.WaitFor([&] { return !server.Failures().empty(); }));
    // The failure text must not contain the cookie that was sent, so that it cannot end up in test
    // output or logs.
    EXPECT_EQ(server.Failures()[0].find("secret-xyz"), std::string::npos);
    // a cookie sent as a game string (u16 count) breaks the layout
    client.SendFrame(channel::kAuthLogin, Writer().Str16("cookie-1"));
    // The first failure did not end the connection: the second request is still read and adds its
    // own.
    EXPECT_TRUE(server.WaitFor([&] { return server.Failures().size() == 2; }));
}

}  // namespace
