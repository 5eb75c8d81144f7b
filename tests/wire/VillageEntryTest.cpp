// The village entry's game messages, byte for byte from their tables, and the
// game server walking two clients into the village at once.
#include <gtest/gtest.h>

#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/Village.h"

namespace {

using namespace wire;

// Takes a plain function pointer, which a lambda without captures converts to, so a table row can
// build its MyInfo in place with only the fields it cares about.
MyInfo Info(void (*set)(MyInfo&)) {
    MyInfo m;
    set(m);
    return m;
}

TEST(VillageMessages, TheShortOnesByteForByte) {
    UserRecord logout;
    // This message has no sub-command: after the type 03 comes the account with its 16-bit length
    // (02 00 61 62), the nickname (01 00 63), the index 9, the room -1 as ff ff and the last
    // argument as 01 00.
    logout.account = "ab", logout.nickname = "c", logout.index = 9, logout.room = -1;
    struct Case {
        const char* what;
        Bytes built;
        const char* hex;
    } cases[] = {
        {"enter the village", LoginEnterVillage(1, 0x01020304), "01010104030201"},
        {"HP refill", EnterHpRefill(7), "04030700"},
        {"zone entry done", ZoneEntryDone(-2), "2b03feff"},
        {"page value", ZonePageValue(300, 2), "2b042c0102000000"},
        {"tournament flags", MyInfoMessage(Info([](MyInfo& m) { m.tournamentRunning = 1, m.tournamentZone = 5; }), 8),
         "26080105"},
        // the page count follows only a page value of 1
        {"page value 2", MyInfoMessage(Info([](MyInfo& m) { m.pageValue = 2, m.pageCount = 3; }), 9), "260902000000"},
        {"page value 1", MyInfoMessage(Info([](MyInfo& m) { m.pageValue = 1, m.pageCount = 3; }), 9),
         "26090100000003"},
        {"logout", UserLogout(logout, 1), "03020061620100630900ffff0100"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(c.built), c.hex) << c.what;
}

TEST(VillageMessages, RecordsCarryTheLanAddressBeforeThePublicOneUnderBothTypes) {
    UserRecord r;
    r.index = 258;
    r.nickname = "Nick";
    r.account = "acc";
    r.lan = {{192, 168, 0, 7}, 13010};
    r.publicAddress = {{81, 2, 3, 4}, 40000};
    r.character = 5;
    r.stats = {1, 2, 3, 4, 5};
    r.x = 640, r.y = -3, r.zone = 11;
    r.experience = 0x0102030405060708ull;
    r.guildName = "g";
    r.partyNumber = 4;
    r.skills = "1:2:3";
    r.beastForm = 1;
    for (const Bytes& m : {EnterRecord(r), ZoneRecord(r)}) {
        SCOPED_TRACE(int{m[0]});
        Reader in(m);
        // The high byte is read in a statement of its own because C++ does not fix the order in
        // which the two operands of | are evaluated; two reads in one expression could swap the
        // bytes.
        auto port = [&] {
            const int hi = in.U8();
            return hi << 8 | in.U8();
        };
        in.U8();
        EXPECT_EQ(in.U8(), 1);
        EXPECT_EQ(in.I16(), 258);
        EXPECT_EQ(in.Str16(), "Nick");
        EXPECT_EQ(in.Str16(), "acc");
        // family 2 little-endian, then port and address in network order, 8 zeros
        EXPECT_EQ(in.U16(), 2);
        EXPECT_EQ(port(), 13010);
        EXPECT_EQ(in.U32(), 0x0700A8C0u);
        EXPECT_EQ(in.U32() | in.U32(), 0u);
        EXPECT_EQ(in.U16(), 2);
        EXPECT_EQ(port(), 40000);
        EXPECT_EQ(in.U32(), 0x04030251u);
        EXPECT_EQ(in.U32() | in.U32(), 0u);
        EXPECT_EQ(in.U8(), 5);
        for (int16_t s : {1, 2, 3, 4, 5}) EXPECT_EQ(in.I16(), s);
        EXPECT_EQ(in.I16(), -1);  // room
        EXPECT_EQ(in.I16(), 640);
        EXPECT_EQ(in.I16(), -3);
        EXPECT_EQ(in.I16(), 11);
        in.U32(), in.U8(), in.U32(), in.U32();
        // Two 32-bit reads show the byte order of the 64-bit value: the low half comes first.
        EXPECT_EQ(in.U32(), 0x05060708u);  // the experience, a u64
        EXPECT_EQ(in.U32(), 0x01020304u);
        in.U32();
        EXPECT_EQ(in.Str16(), "g");
        in.U8(), in.U8(), in.U8();
        EXPECT_EQ(in.I16(), 4);
        in.U8();
        EXPECT_EQ(in.Str16(), "1:2:3");
        in.U8();
        EXPECT_EQ(in.U8(), 1);
        EXPECT_FALSE(in.failed());
        // The terms follow the reads above: 32 is two address blocks of 16, 10 the five stats, 8
        // the room, x, y and zone. The total of 109 also catches bytes that the reads would leave
        // over at the end.
        EXPECT_EQ(m.size(), 2 + 2 + 6 + 5 + 32 + 1 + 10 + 8 + 4 + 1 + 8 + 8 + 4 + 3 + 3 + 2 + 1 + 7 + 2u);
    }
    EXPECT_EQ(EnterRecord(r)[0], 4);
    EXPECT_EQ(ZoneRecord(r)[0], 43);
}

TEST(VillageMessages, ViewsPagesAndTheAccountBlock) {
    UserView v;
    v.index = 3;
    v.characterOptions = {"1:5", ""};
    v.account = 77;
    v.privilege = 2;
    v.buffs = {{12, 600}};
    // After the index 3 and an unset field of ff ff comes the number of option strings, 2, then
    // each with its 16-bit length, so the empty one is just 00 00. The account 77 takes 8 bytes,
    // the privilege 2, and one buff follows its count as the pair 12 and 600 (0x258).
    EXPECT_EQ(Hex(ZoneView(v)),
              "2b020300ffff02" "0300313a35" "0000" "4d00000000000000" "0200" "01" "0c000000" "58020000");
    EXPECT_EQ(Hex(EnterView(v)).substr(0, 4), "0402");

    // an item record without options is 39 bytes; other slot numbers stand alone
    MyInfo m;
    m.currency = 5;
    m.pages[0][0].slot = 0;
    m.pages[0][0].item.index = 1203;
    m.pages[1][29].slot = 29;
    m.pages[1][29].item.options = "7:1";
    // A page has 30 places. A filled one takes its slot number and the item, 1 + 39 bytes; the 29
    // others take one byte each. Only sub 1 has the 10 bytes of currency and flags in front, which
    // is why sub 2 below starts straight with its places.
    EXPECT_EQ(MyInfoMessage(m, 1).size(), 2 + 1 + 8 + 1 + (1 + 39) + 29u);
    // The options "7:1" add just 3 bytes, since their length field is already part of the 39.
    EXPECT_EQ(MyInfoMessage(m, 2).size(), 2 + 29 + (1 + 39 + 3) + 0u);
    EXPECT_EQ(Hex(MyInfoMessage(m, 1)).substr(0, 34), "2601" "00" "0500000000000000" "00" "00" "b3040000");
    // A page with nothing in it is 30 slot numbers of -1, hence 30 bytes of 0xFF.
    EXPECT_EQ(MyInfoMessage(m, 5), Writer().U8(38).U8(5).Raw(Bytes(30, 0xFF)).bytes());
    EXPECT_EQ(MyInfoMessage(m, 6).size(), 72u);

    // sub 7: 30 cards (an empty one is 19 bytes), then the tutorial step
    m.tutorialStep = 0;
    m.castleOwners = {1, 2, 3, 4};
    CardRecord card;
    card.kind = 0, card.character = 3, card.name = "ab";
    m.characters = {card};
    m.guildMessage = "hi";
    m.pageCount = 2;
    m.skillPoints2 = 9;
    const Bytes seven = MyInfoMessage(m, 7);
    Reader in(seven);
    in.U8(), in.U8();
    // The cards carry no count, so a reader has to take exactly 30 of them, empty ones marked by
    // kind -1, before the tutorial step. The account's own characters further down do have a
    // count.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(in.I8(), -1);
        in.I8(), in.I8(), in.U8(), in.Str16();
        for (int f = 0; f < 5; ++f) in.I16();
        in.I8(), in.Str16();
    }
    EXPECT_EQ(in.I16(), 0);
    in.U8();
    for (uint32_t owner : {1u, 2u, 3u, 4u}) EXPECT_EQ(in.U32(), owner);
    in.U8(), in.U8();
    EXPECT_EQ(in.U8(), 1);  // the character count, then the card
    EXPECT_EQ(in.I8(), 0);
    in.I8();
    EXPECT_EQ(in.I8(), 3);
    in.U8();
    EXPECT_EQ(in.Str16(), "ab");
    for (int f = 0; f < 5; ++f) in.I16();
    in.I8(), in.Str16();
    in.U8(), in.U8(), in.U8();
    EXPECT_EQ(in.Str16(), "hi");
    EXPECT_EQ(in.U8(), 2);
    // Only skillPoints2 was set, so the 0 followed by 9 shows which of the two values comes first.
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U32(), 9u);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(2 + 30 * 19 + 2 + 1 + 16 + 2 + 1 + 21 + 3 + 4 + 1 + 8u, seven.size());
}

std::vector<std::pair<int, int>> TypesAndSubs(const std::vector<Bytes>& messages) {
    std::vector<std::pair<int, int>> out;
    // Type 1 gets -1 in place of a sub-command; for the other types the second byte is taken, so
    // those messages need at least two bytes.
    for (const Bytes& m : messages) out.emplace_back(m[0], m[0] == 1 ? -1 : m[1]);
    return out;
}

TEST(VillageMessages, TheEntryGoesUsersOwnRecordWithSevenLastThenTheZone) {
    const VillageUser me = SampleUser(4, 100, 200, 0, 7000), other = SampleUser(9, 300, 200, 0, 7001);
    const auto entry = VillageEntry(me, MyInfo{}, {other});
    const std::vector<std::pair<int, int>> expected = {
        {4, 1}, {4, 2}, {4, 1}, {4, 2},
        {38, 1}, {38, 2}, {38, 3}, {38, 4}, {38, 5}, {38, 6}, {38, 8}, {38, 9}, {38, 7},
        {43, 1}, {43, 2}, {43, 1}, {43, 2}, {43, 3}, {43, 4}, {43, 4}};
    // Another user adds five messages: 4/1 and 4/2 in the first block, 43/1 and 43/2 in the zone
    // block and one more 43/4 at the end. The entry has 20 with one other user and 15 with none.
    EXPECT_EQ(TypesAndSubs(entry), expected);
    EXPECT_EQ(entry[0], EnterRecord(me.record));
    EXPECT_EQ(entry[2], EnterRecord(other.record));
    EXPECT_EQ(entry[15], ZoneRecord(other.record));
    EXPECT_EQ(entry[17], ZoneEntryDone(4));
    EXPECT_EQ(TypesAndSubs(UserArrives(other)),
              (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {43, 1}, {43, 2}, {43, 4}}));
}

const uint8_t kHere[4] = {127, 0, 0, 1};

// Logs a bare client in and asks to enter; the frames that follow the key.
std::vector<Frame> Enter(RawClient& client, uint16_t port, const Key& key, size_t expected) {
    std::vector<Frame> got;
    // The first frame carries the session key and is read but not returned. The key has to be set
    // before the login goes out, because what follows is exchanged under it.
    if (!client.Connect(port) || !client.Next()) return got;
    client.SetKey(key);
    client.SendFrame(0, LoginRequest(kHere, 7010, "c", "t"));
    client.SendFrame(9, Writer().U8(9).Str16("alive"));  // unscripted: taken whenever
    for (int i = 0; i < 2; ++i)
        if (auto f = client.Next()) got.push_back(*f);
    client.SendFrame(1, Writer().U8(1));
    // Stops at the expected number or at the first wait that brings nothing, so a missing frame
    // gives a short list, which the caller's size check reports, and not an endless loop.
    while (got.size() < expected)
        if (auto f = client.Next()) got.push_back(*f); else break;
    return got;
}

TEST(VillageGameServer, TwoClientsAtOnceEachWithItsOwnScriptAndAPushForTheOneAlreadyIn) {
    const VillageUser first = SampleUser(0, 100, 200, 0, 7000), second = SampleUser(1, 300, 200, 0, 7001);
    GameServerConfig config;
    config.unscripted = {9};
    for (const VillageUser* u : {&first, &second})
        config.connectionScripts.push_back(
            {GameStep::ExpectType(0, {LoginAccepted(u->record.index), LoginEnterVillage(1)}),
             GameStep::ExpectType(1, VillageEntry(*u, MyInfo{}, u == &second ? std::vector{first}
                                                                             : std::vector<VillageUser>{}))});
    GameServer server(config);

    RawClient a, b;
    const auto gotA = Enter(a, server.Port(), config.sessionKey, 2 + 15);
    // Silence after the 17 frames shows that nothing extra was sent, and leaves the queue empty so
    // that the reads after the push see the pushed messages only.
    ASSERT_TRUE(a.Next(300) == std::nullopt);
    // the second comes in while the first stays connected
    const auto gotB = Enter(b, server.Port(), config.sessionKey, 2 + 20);
    ASSERT_EQ(gotA.size(), 17u);
    ASSERT_EQ(gotB.size(), 22u);
    EXPECT_EQ(gotA[0].body, Padded(LoginAccepted(0)));
    EXPECT_EQ(gotA[1].body, Padded(Bytes{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(gotB[0].body, Padded(LoginAccepted(1)));
    // The first two frames answer the login, so entry message n is at 2 + n: message 2 is the
    // record of the user already in, and message 12 the sub 7 that closes the 38 block.
    EXPECT_EQ(gotB[2 + 2].body, Padded(EnterRecord(first.record)));
    EXPECT_EQ(gotB[2 + 12].opcode, 38);
    EXPECT_EQ(gotB[2 + 12].body, Padded(MyInfoMessage(MyInfo{}, 7)));
    // Connections are numbered from 1, and each script has two steps.
    EXPECT_EQ(server.StepsDoneOn(1), 2u);
    EXPECT_EQ(server.StepsDoneOn(2), 2u);

    server.PushTo(1, UserArrives(second));
    for (const Bytes& m : UserArrives(second)) {
        auto f = a.Next();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->opcode, m[0]);
        EXPECT_EQ(f->body, Padded(m));
    }
    // Only connections 1 and 2 exist. A push to 5 is recorded as a failure, and the count of one
    // below also shows that nothing failed earlier in the test.
    server.PushTo(5, {UserLogout(second.record)});
    ASSERT_TRUE(server.WaitFor([&] { return !server.Failures().empty(); }));
    EXPECT_NE(server.Failures()[0].find("not open"), std::string::npos);
    EXPECT_EQ(server.Failures().size(), 1u);
}

}  // namespace
