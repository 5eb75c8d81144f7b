// The local servers that loopback_servers runs, driven by bare test clients:
// the command line, and what the game server does between its users.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BareClients.h"
#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/Guilds.h"
#include "servers/RawClient.h"
#include "servers/Items.h"
#include "servers/Rooms.h"
#include "servers/Skills.h"
#include "servers/Towns.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

TEST(LocalServersOptions, ReadsOptionsAndPortsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        bool help;
        uint16_t list, channel, game;
        int idleMs = -1;
    } cases[] = {
        {{}, true, false, 27700, 27701, 27702},
        {{"--stop-when-idle", "30", "0"}, true, false, 0, 27701, 27702, 30000},
        {{"--stop-when-idle", "soon"}, false, false, 0, 0, 0},
        {{"--stop-when-idle"}, false, false, 0, 0, 0},
        {{"--help"}, true, true, 27700, 27701, 27702},
        {{"--items", "0", "9001"}, true, false, 0, 9001, 27702},
        {{"--scene", "--square"}, true, false, 27700, 27701, 27702},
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
        EXPECT_EQ(o->stopWhenIdleMs, c.idleMs);
        EXPECT_EQ(o->scene && o->square, c.args.size() == 2 && c.args[0] == "--scene");
    }
}

// The servers stop a while after the last connection closed, and not before
// anyone came; a player that comes back in time keeps them.
TEST(LocalServersLifetime, DesertedOnlyOnceTheLastConnectionHasBeenClosedForTheWhile) {
    LocalServersOptions o;
    o.listPort = o.channelPort = o.gamePort = 0;
    o.registrationWaitMs = 0;
    // long enough that a loaded machine reconnects within it
    o.stopWhenIdleMs = 2000;
    LocalServers servers(o);
    const auto deserted = [&](int ms) { return servers.Game().WaitFor([&] { return servers.Deserted(); }, ms); };
    EXPECT_FALSE(deserted(600)) << "nobody came yet";
    auto first = std::make_unique<RawClient>();
    ASSERT_TRUE(first->Connect(servers.Game().Port()));
    ASSERT_TRUE(servers.Game().WaitFor([&] { return servers.Game().OpenConnections() == 1; }));
    EXPECT_FALSE(deserted(600)) << "a player is connected";
    first.reset();
    ASSERT_TRUE(servers.Game().WaitFor([&] { return servers.Game().OpenConnections() == 0; }));
    // back within the while, on another server
    auto back = std::make_unique<RawClient>();
    ASSERT_TRUE(back->Connect(servers.ServerListPort()));
    EXPECT_FALSE(deserted(600));
    back.reset();
    EXPECT_TRUE(deserted(15000));
}

class LocalGameServer : public ::testing::Test {
protected:
    explicit LocalGameServer(const LocalServersOptions& options = Options()) : servers_(options) {}
    static LocalServersOptions Options() { return bare_clients::Options(); }
    // Logs in and enters the village as the next user.
    std::unique_ptr<RawClient> Enter(const std::string& cookie = "cookie") {
        auto c = std::make_unique<RawClient>();
        if (!c->Connect(servers_.Game().Port())) return nullptr;
        c->Next();  // the session key
        c->SetKey(GameServerConfig().sessionKey);
        const uint8_t here[4] = {127, 0, 0, 1};
        c->SendFrame(0, LoginRequest(here, 0, cookie, ""));
        c->SendFrame(1, Bytes{1});
        return c;
    }
    // The same, once the game server has taken both requests as connection n.
    std::unique_ptr<RawClient> EnterAs(int connection, const std::string& cookie = "cookie") {
        return bare_clients::Enter(servers_, cookie, connection);
    }
    // The channel's login result for the cookie, after creating a character
    // under it when one is given.
    int8_t ChannelLogin(const std::string& cookie, const std::string& nickname = "", int8_t character = -1) {
        RawClient c;
        if (!c.Connect(servers_.ChannelPort())) return -100;
        c.Next();  // the auth request
        c.SendFrame(channel::kAuthLogin, Writer().Str32(cookie));
        const auto login = c.Next();
        if (!login || login->body.empty()) return -100;
        if (!nickname.empty()) {
            c.SendFrame(channel::kCreate, Writer().Str32(nickname).I8(character));
            c.Next();
        }
        return static_cast<int8_t>(login->body[0]);
    }
    // The next frame of that type, skipping the rest.
    // A room of kind 9 for 20, as a player makes one.
    static RoomCreateRequest FreeRoom() {
        RoomCreateRequest create;
        create.playerLimit = 20;
        create.kind = 9;
        create.title = "room";
        return create;
    }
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
    auto first = EnterAs(1);
    ASSERT_TRUE(first);
    auto second = EnterAs(2);
    ASSERT_TRUE(second);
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

struct Entered {
    int16_t index = -1;
    std::string nickname;
    uint8_t character = 0;
    uint64_t money = 0;
    int32_t secondItem = -1;  // the item of inventory place (0, 1)
    uint32_t wins = 0, losses = 0;
};

// The own record (4 sub 1, the first) and the money and first page (38 sub 1)
// of a village entry.
std::optional<Entered> ReadEntry(RawClient& c) {
    Entered e;
    for (int i = 0; i < 200; ++i) {
        const auto f = c.Next();
        if (!f) return std::nullopt;
        Reader r(f->body);
        const uint8_t type = r.U8(), sub = r.U8();
        if (type == 4 && sub == 1 && e.index < 0) {
            e.index = r.I16();
            e.nickname = r.Str16();
            r.Str16();
            for (int w = 0; w < 8; ++w) r.U32();  // both addresses
            e.character = r.U8();
            for (int v = 0; v < 9; ++v) r.I16();  // the base stats, room, place and zone
            r.U32();
            r.U8();  // the level
            e.wins = r.U32();
            e.losses = r.U32();
        } else if (type == 38 && sub == 1) {
            r.U8();
            e.money = static_cast<uint64_t>(r.U32()) | static_cast<uint64_t>(r.U32()) << 32;
            r.U8();
            for (uint8_t place = r.U8(); place < 30 && !r.failed(); place = r.U8()) {
                const int32_t item = r.I32();
                if (place == 1) e.secondItem = item;
                r.U32(); r.U8();
                for (int v = 0; v < 6; ++v) r.U16();
                r.Str16();
                r.U32(); r.U32(); r.U32(); r.U32();
            }
            return e;
        }
    }
    return std::nullopt;
}

TEST_F(LocalGameServer, EachCookieKeepsItsCharacterNicknameIndexAndMoneyAcrossVisits) {
    EXPECT_EQ(ChannelLogin("player0", "brawler", 3), 2) << "no character yet";
    EXPECT_EQ(ChannelLogin("player0"), 0);
    EXPECT_EQ(ChannelLogin("player1", "kicker", 5), 2) << "another cookie has none of its own";

    auto first = Enter("player0");
    ASSERT_TRUE(first);
    auto entry = ReadEntry(*first);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->index, 0);
    EXPECT_EQ(entry->nickname, "brawler");
    EXPECT_EQ(entry->character, 3);
    EXPECT_EQ(entry->money, 10000u);
    auto second = Enter("player1");
    ASSERT_TRUE(second);
    entry = ReadEntry(*second);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->index, 1);
    EXPECT_EQ(entry->nickname, "kicker");
    EXPECT_EQ(entry->character, 5);

    // the training shoes (4,000 Tubo) into place (0, 1); then away and back
    first->SendFrame(33, Writer().U8(33).U8(1).U16(3631));
    ASSERT_TRUE(NextOfType(*first, 39));
    first.reset();
    ASSERT_TRUE(NextOfType(*second, 3)) << "the others hear it leave";
    auto guest = Enter("");
    ASSERT_TRUE(guest);
    entry = ReadEntry(*guest);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->index, 2) << "a guest takes no cookie's slot";
    EXPECT_EQ(entry->nickname, "user2");
    auto back = Enter("player0");
    ASSERT_TRUE(back);
    entry = ReadEntry(*back);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->index, 0);
    EXPECT_EQ(entry->nickname, "brawler");
    EXPECT_EQ(entry->money, 6000u);
    EXPECT_EQ(entry->secondItem, 3631);
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// A guest keeps the character the first guest typed on the channel (its
// nickname and fighter); a second guest inside at once keeps "user n".
// A friend added is served without a log line and comes back, ahead of the
// place's users, with the account's next entry.
TEST_F(LocalGameServer, GuestsKeepTheTypedCharacterAndFriendsComeBackWithTheNextEntry) {
    EXPECT_EQ(ChannelLogin("", "drifter", 4), 2);
    auto guest = Enter("");
    ASSERT_TRUE(guest);
    auto entry = ReadEntry(*guest);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->nickname, "drifter");
    EXPECT_EQ(entry->character, 4);
    auto second = Enter("");
    ASSERT_TRUE(second);
    entry = ReadEntry(*second);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->nickname, "user1");
    EXPECT_EQ(entry->character, 4);

    auto player = Enter("player");
    ASSERT_TRUE(player);
    ASSERT_TRUE(ReadEntry(*player));
    player->SendFrame(53, Writer().U8(53).Str16("acct0").Str16("drifter"));
    player->SendFrame(53, Writer().U8(53).Str16("acct0").Str16("drifter"));  // once is enough
    player->SendFrame(37, Writer().U8(37).Str16("acct0").Str16("hi"));
    ASSERT_TRUE(NextOfType(*guest, 41)) << "the requests before it were taken";
    player.reset();
    auto back = Enter("player");
    ASSERT_TRUE(back);
    std::vector<Bytes> friends;
    for (auto f = back->Next(); f && f->body[0] != 4; f = back->Next())
        if (f->body[0] == 56) friends.push_back(f->body);
    EXPECT_EQ(friends, std::vector<Bytes>{Padded(Writer().U8(56).Str16("acct0").Str16("drifter"))});
    for (const std::string& line : servers_.NewLogLines())
        EXPECT_EQ(line.find("request type 53"), std::string::npos) << line;
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

TEST_F(LocalGameServer, AnInvitationFromTheRoomReachesTheInvitedUserOnly) {
    auto host = EnterAs(1);
    ASSERT_TRUE(host);
    auto guest = EnterAs(2);
    ASSERT_TRUE(guest);
    const Bytes invite = Writer().U8(18).Str16("acct1");
    // from outside any room: nothing comes before the note that follows it
    host->SendFrame(18, invite);
    host->SendFrame(37, Writer().U8(37).Str16("acct1").Str16("hi"));
    std::optional<Frame> first;
    for (int i = 0; i < 200 && !(first && (first->body[0] == 25 || first->body[0] == 41)); ++i) first = guest->Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body[0], 41);
    host->SendFrame(2, RoomCreateRequestBytes(FreeRoom()));
    ASSERT_TRUE(NextOfType(*host, 6));
    host->SendFrame(18, invite);
    const auto invitation = NextOfType(*guest, 25);
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->body, Padded(Writer().U8(25).Str16("user0").I16(1)));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// A room's host whose program ends (its connection closes) closes the room:
// its guest hears the host leave and its own leave (the room not in use), so
// it goes back to the lobby, and a user in the village hears both without the
// totals; the restarted host makes a new room, which the guest joins.
TEST_F(LocalGameServer, AHostWhoseConnectionClosesClosesItsRoomAndTheRestartedHostMakesAnother) {
    auto host = EnterAs(1, "host");
    ASSERT_TRUE(host);
    auto guest = EnterAs(2, "guest");
    ASSERT_TRUE(guest);
    auto walker = EnterAs(3, "walker");
    ASSERT_TRUE(walker);
    host->SendFrame(2, RoomCreateRequestBytes(FreeRoom()));
    ASSERT_TRUE(NextOfType(*host, 6));
    ASSERT_TRUE(NextOfType(*guest, 7));
    guest->SendFrame(3, RoomJoinRequest(1, 0));
    ASSERT_TRUE(NextOfType(*guest, 8));
    walker->SendFrame(2, RoomCreateRequestBytes(FreeRoom()));
    EXPECT_EQ(NextOfType(*walker, 6)->body, Padded(RoomCreateRefused())) << "one room at a time";

    host.reset();
    RoomLeft hostLeft;
    hostLeft.user = 0;
    hostLeft.room = 1;
    hostLeft.inUse = 0;
    RoomLeft guestLeft = hostLeft;
    guestLeft.user = 1;
    for (RawClient* c : {guest.get(), walker.get()}) {
        const bool own = c == guest.get();
        SCOPED_TRACE(own ? "the guest" : "the walker");
        EXPECT_EQ(NextOfType(*c, 14)->body, Padded(RoomLeave(hostLeft)));
        RoomLeft heard = guestLeft;
        // its experience runs on from where its level 5 begins
        if (own) heard.localTail = std::make_pair(uint64_t{4426}, uint32_t{0});
        EXPECT_EQ(NextOfType(*c, 14)->body, Padded(RoomLeave(heard)));
        ASSERT_TRUE(NextOfType(*c, 3)) << "and the host's logout";
    }

    auto back = EnterAs(4, "host");
    ASSERT_TRUE(back);
    back->SendFrame(2, RoomCreateRequestBytes(FreeRoom()));
    EXPECT_EQ(NextOfType(*back, 6)->body[1], 1) << "made";
    ASSERT_TRUE(NextOfType(*guest, 7));
    guest->SendFrame(3, RoomJoinRequest(1, 0));
    const auto joined = NextOfType(*guest, 8);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->body[1], 1);
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// The village allows parties: the servers keep them. user1 asks to join the
// party user0 made on the board; user0 lets it in; both hear what the party
// tables give, and a user who comes in later sees user0 lead it.
TEST_F(LocalGameServer, KeepsThePartiesOfThePlace) {
    auto leader = EnterAs(1, "leader");
    ASSERT_TRUE(leader);
    auto asker = EnterAs(2, "asker");
    ASSERT_TRUE(asker);
    leader->SendFrame(107, Writer().U8(107).Str16("Hawks"));
    EXPECT_EQ(NextOfType(*leader, 59)->body, Padded(Writer().U8(59).U8(5).I16(0)));
    EXPECT_EQ(NextOfType(*asker, 62)->body, Padded(Writer().U8(62).I16(0).U8(1).I16(0).Str16("Hawks")));
    asker->SendFrame(58, Writer().U8(58).U8(1).U16(0));
    EXPECT_EQ(NextOfType(*leader, 60)->body, Padded(Writer().U8(60).U8(1).I16(1)));
    leader->SendFrame(58, Writer().U8(58).U8(2).U16(1));
    EXPECT_EQ(NextOfType(*leader, 59)->body, Padded(Writer().U8(59).U8(2).I16(0).I16(1)));
    EXPECT_EQ(NextOfType(*asker, 59)->body,
              Padded(Writer().U8(59).U8(3).I16(0).I16(0).I16(1).I16(-1).I16(-1).I16(-1).I16(-1)));
    auto later = Enter("later");
    ASSERT_TRUE(later);
    // the leader's record (43 sub 1, the fields in order): party state 1 (leader), party number 0
    std::optional<Frame> record;
    for (int i = 0; i < 5 && !(record && record->body[1] == 1 && record->body[2] == 0); ++i) record = NextOfType(*later, 43);
    ASSERT_TRUE(record);
    Reader r(record->body);
    r.U8(), r.U8();
    ASSERT_EQ(r.I16(), 0);
    r.Str16(), r.Str16();
    for (int i = 0; i < 8; ++i) r.U32();  // both addresses
    r.U8();
    for (int i = 0; i < 9; ++i) r.I16();  // the stats, room, x, y, zone
    r.U32(), r.U8(), r.U32(), r.U32(), r.U32(), r.U32(), r.U32();  // ..., experience, guild
    r.Str16(), r.U8(), r.U8();
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.I16(), 0);
    for (const std::string& line : servers_.NewLogLines()) EXPECT_EQ(line.find("not served"), std::string::npos) << line;
}

// A won match counts for the winning team's members and against the others:
// each member's gains carry its record, and the account keeps it for its
// next entry.
TEST_F(LocalGameServer, AMatchsEndCountsAWinOrALossThatTheNextEntryKeeps) {
    auto host = EnterAs(1, "host");
    ASSERT_TRUE(host);
    auto guest = EnterAs(2, "guest");
    ASSERT_TRUE(guest);
    host->SendFrame(2, RoomCreateRequestBytes(FreeRoom()));
    ASSERT_TRUE(NextOfType(*host, 6));
    ASSERT_TRUE(NextOfType(*guest, 7));
    guest->SendFrame(3, RoomJoinRequest(1, 0));  // seat 10, team B
    ASSERT_TRUE(NextOfType(*guest, 8));
    host->SendFrame(16, TeamWinClaim(kLetterA));
    for (RawClient* c : {host.get(), guest.get()}) {
        SCOPED_TRACE(c == host.get() ? "the host hears" : "the guest hears");
        std::map<int16_t, std::pair<uint32_t, uint32_t>> records;
        for (int member = 0; member < 2; ++member) {
            const auto gains = NextOfType(*c, 78);
            ASSERT_TRUE(gains);
            Reader r(gains->body);
            r.U8();
            const int16_t user = r.I16();
            for (int v = 0; v < 4; ++v) r.I16();
            for (int w = 0; w < 4; ++w) r.U32();  // the experience and money totals
            const uint32_t wins = r.U32();
            records[user] = {wins, r.U32()};
        }
        EXPECT_EQ(records, (std::map<int16_t, std::pair<uint32_t, uint32_t>>{{0, {1, 0}}, {1, {0, 1}}}));
    }
    guest.reset();
    auto back = Enter("guest");
    ASSERT_TRUE(back);
    const auto entry = ReadEntry(*back);
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::make_pair(entry->wins, entry->losses), std::make_pair(0u, 1u));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// A character switch (request 23 sub 1, as a member back from a room sends
// it) reaches every user as type 31 sub 1 with the user's stats, and later
// entries see the new fighter.
TEST_F(LocalGameServer, ACharacterSwitchIsHeardByEveryUserAndKeptInTheRecord) {
    auto first = EnterAs(1);
    ASSERT_TRUE(first);
    auto second = EnterAs(2);
    ASSERT_TRUE(second);
    first->SendFrame(23, Writer().U8(23).U8(1).U8(4));
    const Bytes heard = Writer().U8(31).U8(1).I16(0).U8(4).I16(100).I16(50).I16(10).I16(10).I16(10).U8(0);
    for (RawClient* c : {first.get(), second.get()}) {
        const auto sw = NextOfType(*c, 31);
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->body, Padded(heard));
    }
    auto third = Enter();
    ASSERT_TRUE(third);
    std::optional<uint8_t> character;
    for (auto f = third->Next(); f && !character; f = third->Next()) {
        Reader r(f->body);
        if (r.U8() != 43 || r.U8() != 1 || r.I16() != 0) continue;
        r.Str16(), r.Str16();
        for (int w = 0; w < 8; ++w) r.U32();  // both addresses
        character = r.U8();
    }
    EXPECT_EQ(character, std::optional<uint8_t>(4));
    for (const std::string& line : servers_.NewLogLines())
        EXPECT_EQ(line.find("request type 23"), std::string::npos) << line;
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

TEST_F(LocalGameServer, ARequestItDoesNotServeGetsALogLineAndNoFault) {
    auto client = EnterAs(1);
    ASSERT_TRUE(client);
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

// A zone change into a place of the sample is let in, into any other refused;
// a party leader's choice of a dungeon stage starts its whole party's loading,
// and nobody else's choice is taken.
TEST_F(LocalGameServer, LetsZoneChangesIntoItsPlacesAndTakesALeadersPartyIntoAStage) {
    auto leader = EnterAs(1, "leader");
    ASSERT_TRUE(leader);
    auto member = EnterAs(2, "member");
    ASSERT_TRUE(member);
    const auto change = [](uint8_t kind, int32_t zone) { return Writer().U8(106).U8(kind).I32(zone); };
    const auto answer = [&](RawClient& c, uint8_t kind, int32_t zone) {
        c.SendFrame(106, change(kind, zone));
        const auto f = NextOfType(c, 111);
        return f ? f->body : Bytes{};
    };
    struct Case {
        uint8_t kind;
        int32_t zone;
        uint8_t code;  // of type 111
    } const alone[] = {{1, 95, 1}, {1, 0, 1}, {1, 47, 10}, {2, 19, 0}};
    for (const Case& c : alone) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(answer(*leader, c.kind, c.zone), Padded(Bytes{111, c.code}));
    }
    // the party: invited, accepted
    leader->SendFrame(57, Writer().U8(57).U8(1).Str16("acct1"));
    const auto invitation = NextOfType(*member, 59);
    ASSERT_TRUE(invitation);
    Reader invited(invitation->body);
    invited.U8();
    invited.U8();
    const uint16_t party = invited.U16();
    member->SendFrame(57, Writer().U8(57).U8(2).U16(party).U64(1000));
    ASSERT_TRUE(NextOfType(*leader, 59));
    EXPECT_EQ(answer(*member, 2, 19), Padded(Bytes{111, 0})) << "a member does not lead";
    EXPECT_EQ(answer(*leader, 2, 95), Padded(Bytes{111, 0})) << "no stage";
    leader->SendFrame(106, change(2, 19));
    const Bytes loading = Padded(Writer().U8(109).U8(1).U16(19).U16(0).U8(0).U32(0));
    for (RawClient* c : {leader.get(), member.get()}) {
        const auto f = NextOfType(*c, 109);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->body, loading);
    }
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// --ranking-closed: every page the ranking screen asks for is answered with
// the closed notice (22, kind -1) and nothing after it.
class LocalClosedRanking : public LocalGameServer {
protected:
    LocalClosedRanking() : LocalGameServer(ClosedOptions()) {}
    static LocalServersOptions ClosedOptions() {
        LocalServersOptions o = Options();
        o.rankingClosed = true;
        return o;
    }
};

TEST_F(LocalClosedRanking, AnswersEveryPageWithTheClosedNotice) {
    auto c = EnterAs(1);
    ASSERT_TRUE(c);
    for (const Bytes& ask : {Bytes(Writer().U8(14).I8(3).U32(1)), Bytes(Writer().U8(88).I8(1))}) {
        c->SendFrame(ask[0], ask);
        const auto f = NextOfType(*c, 22);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->body, Padded(Bytes{22, 0xFF}));
    }
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// --dungeon: into the Darkwood dungeons' entrance (zone 95), with the first
// Darkwood stage and every normal Silver Mountain stage cleared.
class LocalDungeon : public LocalGameServer {
protected:
    LocalDungeon() : LocalGameServer(DungeonOptions()) {}
    static LocalServersOptions DungeonOptions() {
        LocalServersOptions o = Options();
        o.dungeon = true;
        return o;
    }
};

TEST_F(LocalDungeon, ComesIntoTheDarkwoodEntranceWithTheStagesCleared) {
    std::string error;
    const auto parsed = ParseLocalServersOptions({"--dungeon"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->dungeon);
    EXPECT_EQ(ChannelLogin("player0"), 0) << "straight in, as the other modes";
    auto c = Enter();
    ASSERT_TRUE(c);
    std::optional<int16_t> zone;
    std::optional<Bytes> cleared;
    for (int i = 0; i < 200 && (!zone || !cleared); ++i) {
        const auto f = c->Next();
        if (!f || f->body.size() < 2) break;
        Reader r(f->body);
        const uint8_t type = r.U8(), sub = r.U8();
        if (type == 4 && sub == 1 && !zone) {
            r.I16();
            r.Str16();
            r.Str16();
            for (int w = 0; w < 8; ++w) r.U32();  // both addresses
            r.U8();
            for (int v = 0; v < 8; ++v) r.I16();  // five stats, the room, x, y
            zone = r.I16();
        } else if (type == 38 && sub == 6) {
            cleared = Bytes(f->body.begin() + 2, f->body.begin() + 2 + 70);
        }
    }
    ASSERT_TRUE(zone);
    EXPECT_EQ(*zone, 95);
    ASSERT_TRUE(cleared);
    Bytes want(70, 0);
    want[10] = 1;  // the Darkwood's first stage: the second opens too
    for (int stage = 0; stage < 8; ++stage) want[40 + stage] = 1;  // the Silver Mountain's: the hard page opens
    EXPECT_EQ(*cleared, want);
}

// The own record's fields after its type and sub byte (4, 1): the row, the
// zone, the level and the experience.
struct OwnRecord {
    int16_t index = -1, zone = -1;
    int level = 0;
    uint64_t experience = 0;
};
OwnRecord ReadOwnRecord(Reader& r) {
    OwnRecord out;
    out.index = r.I16();
    r.Str16();
    r.Str16();
    for (int w = 0; w < 8; ++w) r.U32();  // both addresses
    r.U8();
    for (int v = 0; v < 8; ++v) r.I16();  // five stats, the room, x, y
    out.zone = r.I16();
    r.U32();
    out.level = r.U8();
    r.U32();
    r.U32();
    out.experience = r.U64();
    return out;
}

// --boss-halls: the fighter comes into the first hall at level 30 (the game
// shows no mission clock from level 10: the halls keep none); the hall
// board's reward request (111) brings a reward reply (118 code 1: no item,
// 1,000 experience added), and a fighter's getting up (85) is taken.
class LocalBossHalls : public LocalGameServer {
protected:
    LocalBossHalls() : LocalGameServer(HallsOptions()) {}
    static LocalServersOptions HallsOptions() {
        LocalServersOptions o = Options();
        o.bossHalls = true;
        return o;
    }
};

TEST_F(LocalBossHalls, ComesInAtLevelThirtyAndTheBoardsRewardRequestIsAnswered) {
    auto c = Enter();
    ASSERT_TRUE(c);
    std::optional<std::pair<int, uint64_t>> record;
    std::optional<int16_t> zone;
    for (int i = 0; i < 200 && !record; ++i) {
        const auto f = c->Next();
        if (!f || f->body.size() < 2) break;
        Reader r(f->body);
        if (r.U8() != 4 || r.U8() != 1) continue;
        const OwnRecord own = ReadOwnRecord(r);
        zone = own.zone;
        record = std::make_pair(own.level, own.experience);
    }
    ASSERT_TRUE(record);
    EXPECT_EQ(zone, 595);
    EXPECT_EQ(record->first, 30);
    c->SendFrame(85, Writer().U8(85).U8(1));
    c->SendFrame(111, Writer().U8(111).U8(5).I32(-1));
    const auto reply = NextOfType(*c, 118);
    ASSERT_TRUE(reply);
    Reader r(reply->body);
    r.U8();
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);  // no item
    EXPECT_EQ(r.U32(), 1000u);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U64(), record->second + 1000);
    for (const std::string& line : servers_.NewLogLines()) EXPECT_EQ(line.find("not served"), std::string::npos) << line;
}

// --guilds: the record's experience lies within its level 20, and the
// level-up at the entry brings the experience at which level 21 begins (the
// level table: 102,104 and 119,349), so the client shows 20 and then 21.
class LocalGuilds : public LocalGameServer {
protected:
    LocalGuilds() : LocalGameServer(GuildsOptions()) {}
    static LocalServersOptions GuildsOptions() {
        LocalServersOptions o = Options();
        o.guilds = true;
        return o;
    }
};

TEST_F(LocalGuilds, ComesInAtLevelTwentyAndALevelUpMakesItTwentyOne) {
    auto c = Enter();
    ASSERT_TRUE(c);
    std::optional<std::pair<int, uint64_t>> record;
    std::optional<uint64_t> levelUp;
    int16_t index = -1;
    for (int i = 0; i < 200 && (!record || !levelUp); ++i) {
        const auto f = c->Next();
        if (!f || f->body.size() < 2) break;
        Reader r(f->body);
        const uint8_t type = r.U8();
        if (type == 4 && r.U8() == 1 && !record) {
            const OwnRecord own = ReadOwnRecord(r);
            index = own.index;
            record = std::make_pair(own.level, own.experience);
        } else if (type == 96) {
            r.I16();
            r.U32();  // the free skill points
            levelUp = r.U64();
        }
    }
    ASSERT_TRUE(record);
    EXPECT_EQ(record->first, 20);
    EXPECT_EQ(record->second, 102104u);
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(*levelUp, 119349u);
    // the level-up's one free point buys one raise; the next is refused
    c->SendFrame(91, SkillRaiseRequest(0, 2));
    const auto raised = NextOfType(*c, 98);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->body, Padded(SkillRaised(index, 0, 2, 1, 0)));
    c->SendFrame(91, SkillRaiseRequest(0, 2));
    const auto refused = NextOfType(*c, 98);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body, Padded(SkillRaiseRefused(0)));
}

// The guild window tells the players' guilds as they stand: the guild that
// user 1 masters leads the list under its master's nickname, its page names
// that master, and its members are the players in it.
TEST_F(LocalGuilds, TheGuildWindowShowsThePlayersGuildItsMasterAndItsMembers) {
    auto first = EnterAs(1, "one");
    ASSERT_TRUE(first);
    auto master = EnterAs(2, "two");
    ASSERT_TRUE(master);
    std::string nickname;
    for (int i = 0; i < 200 && nickname.empty(); ++i) {
        const auto f = master->Next();
        if (!f) break;
        Reader r(f->body);
        if (r.U8() == 4 && r.U8() == 1 && r.I16() == 1) nickname = r.Str16();
    }
    ASSERT_FALSE(nickname.empty());
    const std::string name = "Guild1002";
    master->SendFrame(24, Writer().U8(24).U32(0));
    const auto row = NextOfType(*master, 32);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->body, Padded(GuildListRow(0, 1002, name, 1200, nickname)));
    master->SendFrame(51, Writer().U8(51).U32(1002));
    const auto page = NextOfType(*master, 55);
    ASSERT_TRUE(page);
    Reader p(page->body);
    p.U8();
    EXPECT_EQ(p.Str16(), name);
    EXPECT_EQ(p.Str16(), nickname);
    p.U32();
    EXPECT_EQ(p.U32(), 1u) << "one member inside";
    master->SendFrame(31, Writer().U8(31).U32(0));
    const auto member = NextOfType(*master, 37);
    ASSERT_TRUE(member);
    Reader m(member->body);
    m.U8();
    EXPECT_EQ(m.U8(), 5);
    EXPECT_EQ(m.I8(), 0);
    EXPECT_EQ(m.Str16(), nickname);
    m.U32();
    m.U64();
    m.U64();
    EXPECT_EQ(m.U8(), 3) << "the master";
}

class LocalQuizRoom : public LocalGameServer {
protected:
    LocalQuizRoom() : LocalGameServer(QuizRoomOptions()) {}
    static LocalServersOptions QuizRoomOptions() {
        LocalServersOptions o = Options();
        o.quizRoom = true;
        return o;
    }
    // Enters and accepts Sunny's invitation into the quiz room.
    std::unique_ptr<RawClient> Join(int connection) {
        auto c = EnterAs(connection);
        if (!c) return nullptr;
        std::optional<Frame> invitation;  // three seconds after the entry
        for (int wait = 0; wait < 5 && !invitation; ++wait) invitation = NextOfType(*c, 25);
        if (!invitation) return nullptr;
        Reader r(invitation->body);
        r.U8();
        r.Str16();
        c->SendFrame(3, RoomJoinRequest(static_cast<uint16_t>(r.I16()), 0));
        return NextOfType(*c, 8) ? std::move(c) : nullptr;
    }
};

TEST_F(LocalQuizRoom, SunnyInvitesEveryoneAndTheHostsPacingAsksTheQuestionsAndTheEnd) {
    auto host = Join(1);
    ASSERT_TRUE(host);
    auto guest = Join(2);
    ASSERT_TRUE(guest);
    guest->SendFrame(103, Bytes{103, 1});  // only the host paces
    host->SendFrame(103, Bytes{103, 1});
    const auto question = NextOfType(*guest, 51);
    ASSERT_TRUE(question);
    Reader r(question->body);
    EXPECT_EQ(r.U8(), 51);
    EXPECT_EQ(r.U8(), 2);
    EXPECT_EQ(r.I16(), 2) << "the answer phase";
    ASSERT_TRUE(NextOfType(*host, 51)) << "to the host too, once";
    // the first question's right strip is 1: the guest's is told to both
    host->SendFrame(98, Bytes{98, 2});
    EXPECT_EQ(NextOfType(*host, 106)->body, Padded(Bytes{106, 3}));
    guest->SendFrame(98, Bytes{98, 1});
    EXPECT_EQ(NextOfType(*guest, 106)->body, Padded(Writer().U8(106).U8(2).I16(1)));
    EXPECT_EQ(NextOfType(*host, 106)->body, Padded(Writer().U8(106).U8(2).I16(1)));
    // the end: team B (the guest's) answered more
    host->SendFrame(103, Bytes{103, 2});
    EXPECT_EQ(NextOfType(*host, 11)->body, Padded(Bytes{11, 'B'}));
    EXPECT_EQ(NextOfType(*guest, 11)->body, Padded(Bytes{11, 'B'}));
    // the gains pay the right answers: 50 for the guest's one, none for the host
    std::map<int16_t, int16_t> paid;
    for (int i = 0; i < 2; ++i) {
        const auto gains = NextOfType(*guest, 78);
        ASSERT_TRUE(gains);
        Reader g(gains->body);
        g.U8();
        const int16_t user = g.I16();
        const int16_t exp = g.I16();
        g.I16();
        EXPECT_EQ(g.I16(), exp) << "money as experience";
        paid[user] = exp;
    }
    EXPECT_EQ(paid, (std::map<int16_t, int16_t>{{0, 0}, {1, 50}}));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// The quiz room is the servers' own: when its host leaves it stays, and the
// member left hosts it; a newcomer takes the seat the host left.
TEST_F(LocalQuizRoom, WhenTheHostLeavesTheNextMemberHostsAndANewcomerTakesTheFreeSeat) {
    auto host = Join(1);
    ASSERT_TRUE(host);
    auto guest = Join(2);
    ASSERT_TRUE(guest);
    host.reset();
    RoomLeft left;
    left.user = 0;
    left.room = 1;
    left.inUse = 1;
    left.count = 1;
    EXPECT_EQ(NextOfType(*guest, 14)->body, Padded(RoomLeave(left)));
    EXPECT_EQ(NextOfType(*guest, 13)->body, Padded(HostChange(10)));
    auto next = Join(3);
    ASSERT_TRUE(next);
    const auto seat = NextOfType(*next, 9);
    ASSERT_TRUE(seat);
    const auto other = NextOfType(*next, 9);
    ASSERT_TRUE(other);
    // every seat, the host's first: seat 10 hosts, the newcomer (the old host's
    // account, user 0 again) sits in seat 0
    EXPECT_EQ(seat->body, Padded(SeatMessage({10, 10, 1, 0, kLetterB, 0, 5})));
    EXPECT_EQ(other->body, Padded(SeatMessage({0, 10, 0, 0, kLetterA, 0, 5})));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

}  // namespace

// A zone change into another village is granted (111 code 1) and the others
// hear the user go (42 sub 1); once its fade has brought it there, it and
// whoever is already in that village see each other (43 sub 1). A zone the
// sample has no place for is refused.
TEST_F(LocalGameServer, UsersTravelBetweenTheVillagesAndMeetThere) {
    auto first = EnterAs(1);
    ASSERT_TRUE(first);
    auto second = EnterAs(2);
    ASSERT_TRUE(second);
    first->SendFrame(106, ZoneChangeRequest(1, 527));
    const auto granted = NextOfType(*first, 111);
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->body, Padded(ZoneChangeResult(1)));
    const auto gone = NextOfType(*second, 42);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->body, Padded(UserMoved(0, 0, 527)));

    second->SendFrame(106, ZoneChangeRequest(1, 527));
    ASSERT_TRUE(NextOfType(*second, 111));
    // each hears of the other in the Irasia village
    for (const auto& [client, other] : {std::pair{first.get(), int16_t{1}}, std::pair{second.get(), int16_t{0}}}) {
        // the other's record (sub 1), among the mover's own and the rest of the entry
        std::optional<int16_t> met;
        for (int i = 0; i < 8 && !met; ++i) {
            const auto f = NextOfType(*client, 43);
            ASSERT_TRUE(f);
            Reader r(f->body);
            r.U8();
            if (r.U8() == 1) met = r.I16();
        }
        EXPECT_EQ(met, other);
    }
    // a zone the sample has no place for is refused, and the mover stays
    first->SendFrame(106, ZoneChangeRequest(1, 600));
    const auto refused = NextOfType(*first, 111);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->body.at(1), 1);
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// Pago's work on the Dark Wood glove, bought in the shops with its mix stone,
// striking stone and unbind token: three gloves mix into a stronger one in the
// first one's place, which is then enchanted (an enchant fewer left) and
// unbound; each uses up its stone or token, whose place's update comes first. A
// request whose inputs are gone, and a card enchant, are refused (code 2).
TEST_F(LocalGameServer, PagoMixesEnchantsAndUnbindsTheDarkWoodGlove) {
    auto c = Enter();
    ASSERT_TRUE(c);
    ASSERT_TRUE(ReadEntry(*c));
    // into places (0, 1) .. (0, 6) beside the training glove: 10,000 - 5,400 - 2,800 Tubo
    for (uint16_t item : {9001, 9001, 9001, 8209, 8197, 8529}) {
        c->SendFrame(33, ShopBuyRequest(item));
        ASSERT_TRUE(NextOfType(*c, 39)) << item;
    }
    ItemRecord glove;
    glove.index = kDarkWoodGlove;
    glove.count = 1;
    glove.character = 0xFF;
    glove.life = 100;
    glove.punch = 8;
    glove.options = "19:3";
    const ItemRecord none;
    auto expect = [&](const std::vector<Bytes>& want) {
        for (const Bytes& w : want) {
            const auto got = NextOfType(*c, w[0]);
            ASSERT_TRUE(got);
            EXPECT_EQ(got->body, Padded(w));
        }
    };

    c->SendFrame(74, ItemMixRequest({{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    glove.punch = 10;
    Writer mixed;
    mixed.U8(77).U8(12).U32(0).I16(0).I16(1);
    PutItem(mixed, glove);
    mixed.I32(600);
    expect({ItemSlotUpdate(0, 4, none), mixed});

    c->SendFrame(74, ItemWorkRequest(7, 0, 1, 0, 5));
    glove.punch = 13;
    glove.options = "19:2";
    Writer enchanted;
    enchanted.U8(77).U8(14).U32(0).I16(0).I16(1);
    PutItem(enchanted, glove);
    enchanted.I32(600);
    expect({ItemSlotUpdate(0, 5, none), enchanted});

    c->SendFrame(74, ItemWorkRequest(7, 0, 1, 0, 5));  // the stone is used up
    expect({Writer().U8(77).U8(2)});
    c->SendFrame(74, Writer().U8(74).U8(6).U16(0).U16(0).U16(0));
    expect({Writer().U8(77).U8(2)});

    c->SendFrame(74, ItemWorkRequest(8, 0, 1, 0, 6));
    Writer unbound;
    unbound.U8(77).U8(15).I16(0).I16(1);
    PutItem(unbound, glove);
    expect({ItemSlotUpdate(0, 6, none), unbound});
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}

// The return scroll's use takes one: its place's update says what is left;
// the use of another item is not served here.
TEST_F(LocalGameServer, AReturnScrollIsUsedUp) {
    auto c = Enter();
    ASSERT_TRUE(c);
    ASSERT_TRUE(ReadEntry(*c));
    c->SendFrame(33, ShopBuyRequest(kReturnScroll));
    ASSERT_TRUE(NextOfType(*c, 39));
    c->SendFrame(36, InventoryItemUseRequest(0, 1));
    const auto used = NextOfType(*c, 73);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->body, Padded(ItemSlotUpdate(0, 1, ItemRecord{})));
    c->SendFrame(36, InventoryItemUseRequest(0, 0));  // the training glove
    c->SendFrame(36, InventoryItemUseRequest(0, 1));  // gone
    bool logged = false;
    ASSERT_TRUE(servers_.Game().WaitFor([&] {
        for (const std::string& line : servers_.NewLogLines()) logged |= line.find("request type 36") != std::string::npos;
        return logged;
    }));
    EXPECT_EQ(servers_.Failures(), std::vector<std::string>{});
}
