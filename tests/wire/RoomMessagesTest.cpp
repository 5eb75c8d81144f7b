// The room messages byte for byte from their tables, and the room flow taking
// two bare clients from creation to the match start, a goal, a tag and the end.
#include <gtest/gtest.h>

#include <cstdio>

#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/Rooms.h"

namespace {

using namespace wire;

// The expected hex is written as adjacent literals, which the language joins, so the gaps only
// mark the fields. In this table numbers go out low byte first and a string follows its two-byte
// length: room 3 is 0300 and "ab" is 02006162.
TEST(RoomMessages, ByteForByte) {
    RoomCreated made;
    made.creator = 1, made.room = 3, made.kind = 8, made.title = "ab", made.minLevel = 1, made.maxLevel = 10;
    RoomValues joined;
    // The two guild values pin byte order and sign: 0x01020304 must come out as 04030201, and -1
    // as ffffffff.
    joined.playerCount = 2, joined.itemUse = 1, joined.guild1 = 0x01020304, joined.guild2 = -1;
    RoomValues listed;
    listed.title = "t", listed.minLevel = 1, listed.maxLevel = 10;
    RoomLeft left;
    // The optional tail adds twelve bytes to the message: the 64-bit value as 0807060504030201,
    // then 9 as 09000000. The copy below with its tail reset must end right before them.
    left.user = 2, left.room = 3, left.inUse = 0, left.count = 1, left.localTail = {{0x0102030405060708ull, 9}};
    // The refused copy keeps the room fields of the accepted one, so its row shows that a result
    // of 2 drops them and leaves the two bytes 0602.
    RoomCreated refused = made;
    refused.result = 2;
    RoomLeft otherLeft = left;
    otherLeft.localTail.reset();
    struct Case {
        const char* what;
        // Filled when the table is initialised, so the values above have to be complete by then;
        // changing one of them later would not alter its row.
        Bytes built;
        const char* hex;
    } cases[] = {
        {"created", RoomCreateResult(made),
         "0601" "0100" "0300" "08" "00" "02006162" "0000" "00000000" "00000000" "00" "0100" "0a00" "00"},
        {"creation refused: the result alone", RoomCreateRefused(), "0600"},
        {"any result but 1 goes alone", RoomCreateResult(refused), "0602"},
        {"list entry", RoomListed(3, listed),
         "07" "0300" "010074" "0000" "01" "14" "00" "04" "05" "00" "01" "01" "00000000" "00000000" "0100" "0a00"},
        {"joined", UserJoined(1, 3, joined), "0801" "0100" "0300" "02" "08" "01" "05" "01" "04030201" "ffffffff" "01"},
        {"joined, short", UserJoinedShort(1, 3, joined), "0804" "0100" "0300" "08" "01" "05" "01"},
        {"join refused", JoinRefused(), "0800"},
        {"join refused for the level", JoinRefusedForLevel(), "0802"},
        {"extra member 2", ExtraMember(2, 7), "0805020700"},
        {"extra member 3 goes alone", ExtraMember(3, 7), "080503"},
        {"seat", SeatMessage({10, 0, 1, 1, 'B', 4, 5}), "09" "0a" "00" "0100" "01" "42" "04" "05"},
        {"match end", MatchEnd('B'), "0b42"},
        {"entry counts", RoomEntryCounts(3, 1, 2, 5, 6), "0c01" "0300" "01" "02" "05000000" "06000000"},
        {"entry playing", RoomEntryPlaying(3, 1), "0c02" "0300" "01"},
        {"host", HostChange(10), "0d0a"},
        {"own leave", RoomLeave(left), "0e" "0200" "0300" "00" "01" "00000000" "00000000" "0807060504030201" "09000000"},
        {"another's leave", RoomLeave(otherLeft), "0e" "0200" "0300" "00" "01" "00000000" "00000000"},
        {"match start", MatchStart(), "0f01"},
        {"ready", ReadyFlag(10, 1), "10" "0a00" "01"},
        {"loading", MatchLoading(1, 0, 10), "11" "01" "0000" "0a00" "ffff" "ffff"},
        {"team mode", TeamMode(0, 'A'), "13" "00" "41"},
        {"seat change done", SeatChangeDone(), "1400"},
        {"seat team", SeatTeam(11, 'B'), "1401" "0b00" "42"},
        {"seat move", SeatMove(1, 0, 10, 'B', 3, 4), "1402" "0100" "0000" "0a00" "42" "03" "04"},
        {"variant", RoomVariant(2), "1802"},
        {"kind change", RoomKindChange(3, 9, 1), "1c01" "0300" "09" "01"},
        {"characters of another room", RoomCharacters(3, std::nullopt), "1c02" "0300"},
        {"kick", RoomKick(2, 3, 1), "1d" "0200" "0300" "01" "00000000" "00000000"},
        {"udp setting", UdpSetting(1, 2), "05" "01" "0200"},
        {"join request", RoomJoinRequest(3, 0), "03" "0300" "00"},
        {"ready request", ReadyRequest(10, 1), "05" "0a00" "01"},
        {"seat win claim", SeatWinClaim(10), "1001" "0a00"},
        {"team win claim", TeamWinClaim('A'), "1002" "41"},
        {"goal", BallScore(3, 'A'), "1b01" "0300" "41"},
        {"goal of a ball nobody sent", BallScore(-1, 'B'), "1b01" "ffff" "42"},
        {"gatekeeper down", BallScoreKnockDown(3, 'B', 10, 2, 1), "1b02" "0300" "42" "0a00" "0200" "0100"},
        {"result flag", MatchResultFlag(1), "3001"},
        {"tag switch", TagSwitch(0, 1, 1, 400), "58" "0000" "0100" "01" "9001"},
        {"fighter knocked out", FighterKo(10), "64" "0a00"},
        {"goal request", BallScoreRequest(0xFFFF, 'A'), "13" "ffff" "41"},
        {"tag request", TagRequest(10, 11, 0, 700), "54" "0a00" "0b00" "00" "bc02"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each row that differs, named
    // by its text.
    for (const Case& c : cases) EXPECT_EQ(Hex(c.built), c.hex) << c.what;

    std::array<int16_t, kSeats> members;
    // An empty seat goes out as -1, ffff. With seat 0 holding user 4, the message is 0400 and then
    // 19 seats of four hex digits each, which fixes the seat count at 20.
    members.fill(-1);
    members[0] = 4;
    EXPECT_EQ(Hex(MemberList(members)), "17" "0400" + std::string(19 * 4, 'f'));
    std::array<uint8_t, kSeats> open{};
    // Opening the last seat checks that the flags run in seat order to the end: 19 zero bytes are
    // 38 hex digits, then 01.
    open[19] = 1;
    EXPECT_EQ(Hex(SeatOpenFlags(open)), "0803" + std::string(38, '0') + "01");
    std::array<uint8_t, kSeats> teams;
    teams.fill('A');
    // The request is its type, one team letter for each of the 20 seats ('A' is 41), then the two
    // trailing values as single bytes.
    EXPECT_EQ(Hex(StartRequest(teams, 2, 1)), "06" + [] {
        std::string s;
        for (int i = 0; i < kSeats; ++i) s += "41";
        return s;
    }() + "02" "01");
}

// Only occupied seats carry a user and two addresses, the LAN one first.
TEST(RoomMessages, PeerAddressesCarryTheLanAddressBeforeThePublicOne) {
    std::array<PeerEntry, kSeats> entries;
    // The message begins every seat's entry with its number, even an empty one, so all twenty must
    // be set and not just the occupied seat 10.
    for (int s = 0; s < kSeats; ++s) entries[s].seat = static_cast<uint8_t>(s);
    entries[10].user = 1;
    // Inside an address the port goes high byte first, unlike the other numbers in these messages:
    // 13010 is 0x32d2 and is sent as 32d2. An address takes 16 bytes: 0200, the port, four address
    // bytes and eight zeros.
    entries[10].lan = {{192, 168, 0, 7}, 13010};
    entries[10].publicAddress = {{81, 2, 3, 4}, 40000};
    std::string expected = "65";
    for (int s = 0; s < kSeats; ++s) {
        // Room for two hex digits and the terminator, which is enough for seats up to 19 (13).
        char seat[3];
        std::snprintf(seat, sizeof seat, "%02x", s);
        expected += seat;
        if (s == 10)
            expected += "0100" "0200" "32d2" "c0a80007" "0000000000000000" "0200" "9c40" "51020304" "0000000000000000";
    }
    EXPECT_EQ(Hex(PeerAddresses(entries)), expected);
}

TEST(RoomMessages, TheCreateRequestIsReadFieldByField) {
    const auto r = ReadRoomCreate(FromHex("02" "14" "08" "00" "02006869" "0000" "01" "000000"));  // zero pad after
    // ASSERT and not EXPECT, since the lines below read through the optional and must not run when
    // it is empty.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->playerLimit, 20);
    EXPECT_EQ(r->kind, 8);
    EXPECT_EQ(r->title, "hi");
    EXPECT_EQ(r->password, "");
    EXPECT_EQ(r->gradeFlag, 1);
    // The bytes stop after the first half of the title's two-byte length, so the reader has to
    // return nothing instead of a partly filled request.
    EXPECT_FALSE(ReadRoomCreate(FromHex("0214080002")));  // cut inside the title
    EXPECT_FALSE(ReadRoomCreate(FromHex("0314080000000000")));
}

// --- the flow over the game server, with two bare clients

constexpr uint16_t kHostPort = 7101, kGuestPort = 7102;

// Connection n is user n - 1 with character n + 2, so the host is user 0 with character 3 and the
// guest user 1 with character 4. The seat messages expected below rest on these numbers and on
// level 5.
RoomMember MemberOf(int connection) {
    RoomMember m;
    m.user = static_cast<int16_t>(connection - 1);
    m.level = 5;
    m.character = static_cast<uint8_t>(connection + 2);
    m.lan.port = m.publicAddress.port = connection == 1 ? kHostPort : kGuestPort;
    return m;
}

struct Bare {
    RawClient client;
    // The server's first message is taken before the key is set; the frames after it use the key.
    // The key must be the one in the server's config, or the two sides would not understand each
    // other.
    bool Connect(uint16_t port, const Key& key) {
        if (!client.Connect(port) || !client.Next()) return false;
        client.SetKey(key);
        return true;
    }
    // The frame's type is the body's own first byte, so a request must not be empty.
    void Send(const Bytes& request) { client.SendFrame(request[0], request); }
    // The next n messages, fewer when none comes in time.
    std::vector<Bytes> Take(size_t n, int timeoutMs = 2000) {
        // The timeout runs anew for each message, so Take(5) may last close to ten seconds.
        // Messages beyond n stay queued and would turn up in the next Take, so a test has to take
        // all it is sent, in order.
        std::vector<Bytes> got;
        while (got.size() < n)
            if (auto f = client.Next(timeoutMs)) got.push_back(f->body); else break;
        return got;
    }
};

// Reads the first byte of each message, which must therefore not be empty; as ints the types print
// as numbers when a comparison fails.
std::vector<int> Types(const std::vector<Bytes>& messages) {
    std::vector<int> t;
    for (const Bytes& m : messages) t.push_back(m[0]);
    return t;
}

TEST(RoomFlow, TakesAHostAndAGuestFromCreationThroughTheMatchToItsEnd) {
    // The flow needs a way to push to the server, while the server's config needs the flow's
    // scripts first. The callback therefore captures this pointer by reference, and it is set once
    // the server exists, before a client connects.
    GameServer* server = nullptr;
    RoomFlowConfig config;
    config.room = 3;
    config.memberOf = MemberOf;
    config.pushTo = [&server](int connection, std::vector<Bytes> m) { server->PushTo(connection, std::move(m)); };
    RoomFlow flow(config);
    GameServerConfig gameConfig;
    gameConfig.connectionScripts = {flow.HostRoad(1), flow.GuestRoad(2)};
    // Scripts are indexed from 0, connections from 1. The goal is appended before the win claim
    // because the host sends them in that order further down.
    gameConfig.connectionScripts[0].push_back(flow.Goal(1));
    gameConfig.connectionScripts[0].push_back(flow.WinClaim(1));
    gameConfig.connectionScripts[1].push_back(flow.Tag(2));
    // Declared after the flow and before the clients: locals are destroyed in reverse, so the
    // clients go first, then the server, and the flow its scripts came from last.
    GameServer game(gameConfig);
    server = &game;
    Bare host, guest;
    ASSERT_TRUE(host.Connect(game.Port(), gameConfig.sessionKey));
    ASSERT_TRUE(guest.Connect(game.Port(), gameConfig.sessionKey));

    // the host creates a graded room: its band comes back, the guest hears the list entry
    host.Send(RoomCreateRequestBytes({20, 8, 0, "hi", "", 0}));
    RoomCreated made;
    made.creator = 0, made.room = 3, made.kind = 8, made.title = "hi", made.minLevel = 1, made.maxLevel = 10;
    const std::vector<Bytes> created = host.Take(3);
    ASSERT_EQ(created.size(), 3u);
    // Received bodies still carry their padding, so whole messages are compared with padded ones;
    // the hex checks cut off a prefix instead.
    EXPECT_EQ(created[0], Padded(RoomCreateResult(made)));
    EXPECT_EQ(created[1], Padded(SeatMessage({0, 0, 0, 0, 'A', 3, 5})));
    // each seat's second fighter follows it (10: seat, fighter), the first until one is picked
    EXPECT_EQ(Hex(created[2]).substr(0, 6), "0a" "00" "03");
    const std::vector<Bytes> listed = guest.Take(1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(Hex(listed[0]).substr(0, 14), "070300" "0200" "6869");

    // the guest joins: both hear 8 sub 1 and both seats, the guest in seat 10 of team B
    guest.Send(RoomJoinRequest(3, 0));
    for (Bare* b : {&guest, &host}) {
        const std::vector<Bytes> m = b->Take(5);
        // Type 8 is the join, then a 9 and a 10 for each occupied seat, seat 0 first. That makes
        // m[3] and m[4] the guest's, and the assertion also guards the indexing below.
        ASSERT_EQ(Types(m), (std::vector<int>{8, 9, 10, 9, 10}));
        EXPECT_EQ(Hex(m[0]).substr(0, 14), "0801" "0100" "0300" "02");
        EXPECT_EQ(m[3], Padded(SeatMessage({10, 0, 1, 0, 'B', 4, 5})));
        EXPECT_EQ(Hex(m[4]).substr(0, 6), "0a" "0a" "04");
    }
    guest.Send(ReadyRequest(10, 1));
    for (Bare* b : {&guest, &host}) EXPECT_EQ(b->Take(1), std::vector<Bytes>{Padded(ReadyFlag(10, 1))});
    std::array<uint8_t, kSeats> teams;
    teams.fill('A');
    // Seat 10 has to stand in team B here to agree with the seat message above and with the match
    // end expected for its win claim.
    teams[10] = 'B';
    host.Send(StartRequest(teams, 0, 0));
    for (Bare* b : {&guest, &host}) EXPECT_EQ(b->Take(1), std::vector<Bytes>{Padded(MatchLoading(1, 0, 10))});

    // each loading client gets the addresses of both seats
    for (Bare* b : {&host, &guest}) {
        b->Send(Writer().U8(7));
        const std::vector<Bytes> m = b->Take(1);
        ASSERT_EQ(Types(m), std::vector<int>{101});
        // One type byte, 20 seat numbers, and for both occupied seats a two-byte user and two
        // 16-byte addresses: 1 + 20 + 2 * 34 = 89 bytes before padding.
        EXPECT_EQ(m[0].size(), Padded(Bytes(1 + 20 + 2 * (2 + 32), 0)).size());
        b->Send(Writer().U8(87));
        b->Send(Writer().U8(65));
    }
    // the match starts only when both have settled
    host.Send(Writer().U8(93));
    // Silence can only be shown by waiting out the timeout, hence the shorter 300 ms. It also
    // shows that the host's 87 and 65 brought it no answer.
    EXPECT_TRUE(host.Take(1, 300).empty());
    guest.Send(Writer().U8(93));
    // Compared as one list, so both settings must arrive before the start, 0 ahead of 1.
    const std::vector<Bytes> start{Padded(UdpSetting(1, 0)), Padded(UdpSetting(1, 1)), Padded(MatchStart())};
    for (Bare* b : {&guest, &host}) EXPECT_EQ(b->Take(3), start);

    // the host's goal for A counts on both screens, for the ball's last sender
    host.Send(BallScoreRequest(1, 'A'));
    for (Bare* b : {&host, &guest}) EXPECT_EQ(b->Take(1), std::vector<Bytes>{Padded(BallScore(1, 'A'))});
    // the guest's tag reaches both as the switch it asked for
    guest.Send(TagRequest(10, 11, 1, 420));
    for (Bare* b : {&host, &guest}) EXPECT_EQ(b->Take(1), std::vector<Bytes>{Padded(TagSwitch(10, 11, 1, 420))});

    // a win claim for the guest's seat ends the match for team B
    host.Send(SeatWinClaim(10));
    for (Bare* b : {&host, &guest}) EXPECT_EQ(b->Take(1), std::vector<Bytes>{Padded(MatchEnd('B'))});
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    const std::vector<std::string> log = flow.Log();
    // Prints the log when the count is off; a step added to or taken from the roads may change the
    // 11.
    EXPECT_EQ(log.size(), 11u) << ::testing::PrintToString(log);
}

// The lobby's list entry and the join result carry the category, variant and
// extra value of the kind the host created, not those the room started from.
TEST(RoomFlow, ARoomTakesTheCategoryVariantAndExtraValueOfItsKind) {
    struct Case {
        uint8_t kind, category, variant, extra;
    } const cases[] = {{8, 4, 1, 5}, {9, 4, 0, 4}, {3, 3, 1, 5}, {4, 2, 2, 4} /* soccer keeps the extra value */};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GameServer* server = nullptr;
        RoomFlowConfig config;
        config.room = 3;
        // These starting values equal the row for kind 9, so that row shows they survive their own
        // kind. The other rows differ from them in at least two values and would fail if the room
        // kept what it started with.
        config.values.kind = 9;  // a free brawl, as the local servers start
        config.values.category = 4;
        config.values.variant = 0;
        config.values.extra = 4;
        config.memberOf = MemberOf;
        config.pushTo = [&server](int connection, std::vector<Bytes> m) { server->PushTo(connection, std::move(m)); };
        RoomFlow flow(config);
        GameServerConfig gameConfig;
        gameConfig.connectionScripts = {{flow.Create(1)}, {flow.Join(2)}};
        GameServer game(gameConfig);
        server = &game;
        Bare host, guest;
        ASSERT_TRUE(host.Connect(game.Port(), gameConfig.sessionKey));
        ASSERT_TRUE(guest.Connect(game.Port(), gameConfig.sessionKey));
        host.Send(RoomCreateRequestBytes({20, c.kind, 0, "hi", "", 1}));
        ASSERT_EQ(Types(host.Take(3)), (std::vector<int>{6, 9, 10}));
        const std::vector<Bytes> listed = guest.Take(1);
        ASSERT_EQ(Types(listed), std::vector<int>{7});
        Reader entry(listed[0]);
        // The reader moves on with each call, and commas keep the calls in order. Skipped here are
        // the type, the room, title and password, and three single bytes; category and extra value
        // come next, then two more bytes before the variant.
        entry.U8(), entry.I16(), entry.Str16(), entry.Str16(), entry.U8(), entry.U8(), entry.U8();
        const uint8_t category = entry.U8(), extra = entry.U8();
        entry.U8(), entry.U8();
        const uint8_t variant = entry.U8();
        EXPECT_EQ(std::vector<int>({category, variant, extra}), std::vector<int>({c.category, c.variant, c.extra}));
        guest.Send(RoomJoinRequest(3, 0));
        const std::vector<Bytes> joined = guest.Take(5);
        ASSERT_EQ(Types(joined), (std::vector<int>{8, 9, 10, 9, 10}));
        Reader join(joined[0]);
        // Passes over type, sub-type, user, room and player count. Kind, variant and extra value
        // follow directly, in another order than in the list entry.
        join.U8(), join.U8(), join.I16(), join.I16(), join.U8();
        const uint8_t kind = join.U8(), joinVariant = join.U8(), joinExtra = join.U8();
        EXPECT_EQ(std::vector<int>({kind, joinVariant, joinExtra}), std::vector<int>({c.kind, c.variant, c.extra}));
        EXPECT_EQ(game.Failures(), std::vector<std::string>{});
    }
}

TEST(RoomFlow, AJoinForAnotherRoomOrBeforeAnyRoomIsRefused) {
    GameServer* server = nullptr;
    RoomFlowConfig config;
    config.room = 3;
    config.memberOf = MemberOf;
    config.pushTo = [&server](int connection, std::vector<Bytes> m) { server->PushTo(connection, std::move(m)); };
    RoomFlow flow(config);
    GameServerConfig gameConfig;
    // The first connection's road has the join ahead of the creation, so a refused join must still
    // let the road go on to its next step.
    gameConfig.connectionScripts = {{flow.Join(1), flow.Create(1)}, {flow.Join(2)}};
    GameServer game(gameConfig);
    server = &game;
    Bare first, second;
    ASSERT_TRUE(first.Connect(game.Port(), gameConfig.sessionKey));
    ASSERT_TRUE(second.Connect(game.Port(), gameConfig.sessionKey));
    // Room 3 is the configured number, so the refusal can only come from the room not having been
    // created yet.
    first.Send(RoomJoinRequest(3, 0));
    EXPECT_EQ(first.Take(1), std::vector<Bytes>{Padded(JoinRefused())});
    first.Send(RoomCreateRequestBytes({20, 8, 0, "x", "", 1}));
    ASSERT_EQ(Types(first.Take(3)), (std::vector<int>{6, 9, 10}));
    // The second client hears of the new room as well; this entry must be taken, or the next Take
    // would return it in place of the refusal.
    EXPECT_EQ(Types(second.Take(1)), std::vector<int>{7});
    // Now the room exists but the number is wrong: 4 against the configured 3.
    second.Send(RoomJoinRequest(4, 0));
    EXPECT_EQ(second.Take(1), std::vector<Bytes>{Padded(JoinRefused())});
    // A refused join is an ordinary answer and must not be recorded as a failure of the script.
    EXPECT_EQ(game.Failures(), std::vector<std::string>{});
}

}  // namespace
