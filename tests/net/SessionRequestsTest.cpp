/*
 * Compares each session request with its bytes written out by hand, then checks when a builder
 * refuses to send. A builder call goes through SendToGameServer into the fixture's recorder, and
 * its bool tells whether the request left. Login state and g_InWorld are globals that the fixture
 * opens before each test and closes after it. Refusals must leave the recorder untouched, since a
 * shortened or partial request would be taken for a valid one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/RequestType.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "net/SessionRequests.h"

namespace {
// The wire as the tables write it, spelled out by hand.
std::string U16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Low half first, and U16 puts the low byte first within each half: 0x01020304 becomes 04 03 02
// 01.
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }
std::string Str(const std::string& text) { return U16(static_cast<uint16_t>(text.size())) + text; }
// Also used for other one-byte fields, such as the sub-number of 105 and 109.
std::string Type(int t) { return std::string(1, static_cast<char>(t)); }

// The recorder is a member, so it is the current sink from before SetUp until after TearDown.
class SessionRequests : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameServerLoggedIn(true);
        g_InWorld = true;
        ResetSendDropCounts();
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        g_InWorld = false;
    }
    // Returns the bodies recorded since the test began, not just the new ones; callers compare
    // sizes or take the last. Each opcode is checked on the way, and the 0xFFFF avoids reading the
    // first byte of an empty body.
    std::vector<std::string> Taken() {
        std::vector<std::string> bodies;
        for (const SentRequest& r : recorder_.Requests()) {
            EXPECT_EQ(r.opcode, r.body.empty() ? 0xFFFF : r.body[0]) << "the opcode is the type byte";
            bodies.emplace_back(r.body.begin(), r.body.end());
        }
        return bodies;
    }
    SendRecorder recorder_;
};

// 192.168.0.7, UDP port 13010 + 10
const SockAddr kLan{2, 13020, {192, 168, 0, 7}};
// The length 8 is given because the text holds zero bytes, and the first of them would otherwise
// end the string. The port is 13020 = 0x32DC, high byte first, and eight zero bytes fill the
// address up to sixteen.
const std::string kLanWire = std::string("\x02\x00\x32\xDC\xC0\xA8\x00\x07", 8) + std::string(8, '\0');
}  // namespace

TEST_F(SessionRequests, EachBuilderWritesItsTable) {
    struct Case {
        const char* name;
        std::function<bool()> send;
        std::string wire;
    };
    // Some bytes are not plain copies of the arguments. Login adds a zero byte and the u32 32 by
    // itself, and its empty texts still take a two-byte zero count. In the kill report the 215
    // leaves as 200. The ninth value is never written; in the row where it is -1 and the seventh
    // value is 0, the closing 'B' is left out, which makes that request one byte shorter.
    const std::vector<Case> cases = {
        {"0 login", [] { return SendLogin(kLan, "cookie-2", "text3"); },
         Type(0) + kLanWire + Str("cookie-2") + Str("text3") + std::string(1, '\0') + U32(32)},
        {"0 login without a launcher", [] { return SendLogin(kLan, "", ""); },
         Type(0) + kLanWire + Str("") + Str("") + std::string(1, '\0') + U32(32)},
        {"1 village entry", [] { return SendEnterRequest(); }, Type(1)},
        {"9 keep-alive", [] { return SendGameAliveCheck("3:1:2,7:0:1"); }, Type(9) + Str("3:1:2,7:0:1")},
        {"9 keep-alive without skills", [] { return SendGameAliveCheck(""); }, Type(9) + Str("")},
        {"38 shout", [] { return SendShoutMessage(2, 17, "hello all"); }, Type(38) + U16(2) + U16(17) + Str("hello all")},
        {"53 friend add", [] { return SendFriendAdd("acct7", "nick7"); }, Type(53) + Str("acct7") + Str("nick7")},
        {"54 friend remove", [] { return SendFriendRemoveRequest("acct7"); }, Type(54) + Str("acct7")},
        {"39 position event", [] { return SendUserPositionEvent(1, 2, 300, 400, 5); },
         Type(39) + U16(1) + U16(2) + U16(300) + U16(400) + U16(5)},
        {"62 kill report with a team",
         [] { return SendEnemyKillReport({7, 3, 120, 500, 215, 9, 1, 4, 0, 'B'}); },
         Type(62) + U16(7) + U16(3) + U16(120) + U16(500) + U16(200) + U16(9) + Type(1) + U16(4) + Type('B')},
        {"62 kill report without team play",
         [] { return SendEnemyKillReport({7, 3, 120, 500, 215, 9, 0, 4, -1, 'B'}); },
         Type(62) + U16(7) + U16(3) + U16(120) + U16(500) + U16(200) + U16(9) + Type(0) + U16(4)},
        {"112 scene end", [] { return SendSceneTriggerState(1, 0x01020304); }, Type(112) + Type(1) + U32(0x01020304)},
        {"67 where is", [] { return SendUserLocationQuery("abc123"); }, Type(67) + Str("abc123")},
        {"87 peer set-up done", [] { return SendPeerSetupDone(); }, Type(87)},
        {"94 coupon", [] { return SendCouponCode("abcd-1234-wxyz-567-8", "k"); },
         Type(94) + Str("abcd-1234-wxyz-567-8") + Str("k")},
        {"96 exit notice", [] { return SendExitNotice(); }, Type(96)},
        {"105 sub 1", [] { return SendWebCashItemQuery(); }, Type(105) + Type(1)},
        {"105 sub 2", [] { return SendWebCashItemAccept(0x01020304); }, Type(105) + Type(2) + U32(0x01020304)},
        {"109 sub 1", [] { return SendGiftQuery(); }, Type(109) + Type(1)},
        {"109 sub 2", [] { return SendGiftAccept(77, 0xFFFFFFFF); }, Type(109) + Type(2) + U32(77) + U32(0xFFFFFFFF)},
    };
    for (const Case& c : cases) {
        // The recorder keeps growing over the loop, so one more entry than before proves that the
        // call sent exactly one request and that back() is that one.
        const size_t before = recorder_.Requests().size();
        EXPECT_TRUE(c.send()) << c.name;
        const std::vector<std::string> sent = Taken();
        ASSERT_EQ(sent.size(), before + 1) << c.name;
        EXPECT_EQ(sent.back(), c.wire) << c.name;
    }
}

TEST_F(SessionRequests, BeforeTheLoginReplyOnlyTheLoginLeaves) {
    // g_InWorld stays true from SetUp, so the keep-alive is stopped by the login gate like the
    // other three, and beforeLogin reaches 4.
    SetGameServerLoggedIn(false);
    EXPECT_FALSE(SendEnterRequest());
    EXPECT_FALSE(SendGameAliveCheck(""));
    EXPECT_FALSE(SendExitNotice());
    EXPECT_FALSE(SendGiftQuery());
    EXPECT_TRUE(recorder_.Requests().empty());
    EXPECT_EQ(GetSendDropCounts().beforeLogin, 4u);

    // Login is type 0, which the gate lets through before the reply; otherwise no session could
    // begin.
    EXPECT_TRUE(SendLogin(kLan, "c", "t"));
    ASSERT_EQ(recorder_.Requests().size(), 1u);
    EXPECT_EQ(recorder_.Requests()[0].opcode, ToByte(RequestType::kLogin));
}

TEST_F(SessionRequests, TheKeepAliveWaitsForTheWorld) {
    // The login flag stays set, so the world flag alone decides here.
    g_InWorld = false;
    EXPECT_FALSE(SendGameAliveCheck("1:1:1"));
    EXPECT_TRUE(recorder_.Requests().empty());
    g_InWorld = true;
    EXPECT_TRUE(SendGameAliveCheck("1:1:1"));
}

TEST_F(SessionRequests, TheLocationQuerySendsOnlyDigitsAndLowerCaseLetters) {
    // One id each with an upper-case letter, an underscore, a space and bytes outside ASCII. The
    // query is refused whole; the bad characters are not stripped.
    for (const char* id : {"Abc", "ab_c", "ab c", "\xB0\xA1"}) EXPECT_FALSE(SendUserLocationQuery(id)) << id;
    EXPECT_TRUE(recorder_.Requests().empty());
    // An empty id has no wrong character and is sent, so there is no lower limit on its length.
    EXPECT_TRUE(SendUserLocationQuery(""));
}

TEST_F(SessionRequests, AKillReportForARowOutsideTheUsersSendsNothing) {
    // Rows run from 0 to 399, and these are the values next to both ends. The other fields are
    // ordinary, so the row alone causes the refusal.
    for (int user : {-1, 400}) EXPECT_FALSE(SendEnemyKillReport({user, 3, 120, 500, 215, 9, 0, 4, 0, 'A'})) << user;
    EXPECT_TRUE(recorder_.Requests().empty());
}

TEST_F(SessionRequests, ATextLongerThanItsFieldIsRefusedNotCut) {
    // The longest text that fits, and below it one byte more.
    const std::string field(kMaxPutStringBytes, 'a');
    const std::string over(kMaxPutStringBytes + 1, 'a');
    struct Case {
        const char* name;
        std::function<bool()> send;
        bool sent;
    };
    // Types 67 and 94 are limited as a whole, type byte and counts included. The location query
    // reaches 1 + 2 + 253 = 256 bytes with 253 letters. The coupon shares its room between two
    // texts: 1 + 2 + 200 + 2 + 51 = 256 passes, and one more byte in the second text does not.
    const std::vector<Case> cases = {
        {"login cookie", [&] { return SendLogin(kLan, over, ""); }, false},
        {"login text", [&] { return SendLogin(kLan, "", over); }, false},
        {"login at the field's end", [&] { return SendLogin(kLan, field, ""); }, true},
        {"keep-alive", [&] { return SendGameAliveCheck(over); }, false},
        {"keep-alive at the field's end", [&] { return SendGameAliveCheck(field); }, true},
        {"shout", [&] { return SendShoutMessage(0, 0, over); }, false},
        {"friend add", [&] { return SendFriendAdd("a", over); }, false},
        {"friend remove", [&] { return SendFriendRemoveRequest(over); }, false},
        // the whole request of 67 and 94 is at most 256 bytes
        {"where is, 253 bytes", [] { return SendUserLocationQuery(std::string(253, 'z')); }, true},
        {"where is, 254 bytes", [] { return SendUserLocationQuery(std::string(254, 'z')); }, false},
        {"coupon, 256 bytes in all", [] { return SendCouponCode(std::string(200, '1'), std::string(51, 'k')); }, true},
        {"coupon, 257 bytes in all", [] { return SendCouponCode(std::string(200, '1'), std::string(52, 'k')); }, false},
    };
    for (const Case& c : cases) {
        const size_t before = recorder_.Requests().size();
        EXPECT_EQ(c.send(), c.sent) << c.name;
        // A refused request must not reach the recorder at all, not even in part.
        EXPECT_EQ(recorder_.Requests().size(), before + (c.sent ? 1 : 0)) << c.name;
    }
    // what left was whole: the login with a 2,048-byte cookie
    const std::vector<std::string> sent = Taken();
    ASSERT_FALSE(sent.empty());
    // The first two login cases are refused, so the first request recorded is the one with the
    // full cookie. The sum is type, address, cookie count, cookie, empty text count, zero byte and
    // the closing u32: 1 + 16 + 2 + 2048 + 2 + 1 + 4 = 2074.
    EXPECT_EQ(sent[0].size(), 1 + 16 + 2 + kMaxPutStringBytes + 2 + 1 + 4);
}
