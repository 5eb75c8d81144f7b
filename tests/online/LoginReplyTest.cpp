/*
 * Feeds the game server's login answer to the dispatcher as raw bytes and checks what it leaves
 * behind. The messages are number 1, a signed result byte and that result's payload; the result
 * decides the game state, message box, login flag, village link, remembered place and reconnect
 * count. These live in globals, so the fixture gives them recognisable start values first and the
 * tests compare them afterwards. Tests that walk a table call SetUp and TearDown by hand around
 * each row.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DispatchFixture.h"
#include "net/GameUdpSocket.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginReply.h"
#include "online/social/EventMessages.h"
#include "servers/RawUdpClient.h"

namespace {

constexpr int kStartState = kStateFade;  // the channel click's fade is over when the answer comes
// Neither 0 nor the maximum, so a count left alone (3), raised (4) and reset (0) can be told
// apart.
constexpr int kStartReconnects = 3;
constexpr int kListedRow = 5;

class LoginReplyTest : public DispatchTest {
protected:
    // The table tests call this again right after the framework's own call, with no TearDown
    // between, so it must stand being run twice in a row.
    void SetUp() override {
        DispatchTest::SetUp();
        GAME_SUN = kStartState;
        GetLoginState().iReConnectCount = kStartReconnects;
        GameData::Instance()->GetUsers()[kListedRow].present = 1;
        g_PlaceUsers.AddUser("someone", "Someone", kListedRow);
        SetTypedText("typed");
        g_UdpServerCheck = 0;
        g_RecommendEventValue = 0;
        ResetPeerLink();
        // the village link binds the channel's port + 10: one that nobody holds now
        GetLoginState().channels[kPickedChannel].port = FreeUdpPort() - 10;
    }
    void TearDown() override {
        GetGameUdpSocket().Close();
        ResetPeerLink();
        DispatchTest::TearDown();
    }
    // The probe gives up its port when it goes out of scope, which leaves it free for the link. If
    // the probe got 50000, the channel port becomes 49990 and the village link binds 50000.
    static int FreeUdpPort() {
        const wire::RawUdpClient probe;
        return probe.Port();
    }
    // Needs both halves: the row's present flag cleared and the place's user list empty.
    static bool PlaceForgotten() { return !GameData::Instance()->GetUsers()[kListedRow].present && g_PlaceUsers.Count() == 0; }
};

struct ResultCase {
    const char* name;
    // Message number, result, payload. The result is a signed byte, so 0xFF is -1 and 0xFE is -2.
    std::vector<uint8_t> message;
    int state;
    const char* box;  // Korean default; null: no box
    // Countdown, mode and closable are compared when a box is expected; in rows without one they
    // are fillers.
    int countdown;
    int mode;
    bool closable;
    // Also decides the expected local row: 9 from the payload when true, otherwise 0.
    bool loggedIn;
    bool village;  // the village link starts
    bool placeForgotten;
    bool typedCleared;
    int reconnects;
};

// Payload numbers are little-endian: 9, 0 after "accepted" is row 9, and the village answer
// carries a flag byte and then a four-byte event value, here 0x2A.
const ResultCase kResults[] = {
    {"accepted", {1, 0, 9, 0}, kStartState, nullptr, 0, 0, false, true, false, false, false, kStartReconnects},
    {"village", {1, 1, 1, 0x2A, 0, 0, 0}, kStartState, "마을에 입장합니다.", kVillageBoxCountdown, 0, false, false,
     true, false, true, 0},
    {"village, account flagged", {1, 0xFE, 1}, kStartState, "마을에 입장합니다.", kVillageBoxCountdown, 0, false,
     false, true, false, true, 0},
    {"version mismatch", {1, 0xFF}, kStateChannelSelect, "버젼이 맞지 않습니다", 50000, kMessageBoxLeaveGameServer,
     true, false, false, true, false, kStartReconnects},
    {"server full", {1, 2}, kStateChannelSelect, "채널접속에 실패하였습니다.다른 채널을 이용해 주세요", 50000,
     kMessageBoxLeaveGameServer, true, false, false, false, false, kStartReconnects + 1},
    {"already connected", {1, 3}, kStateChannelSelect, "이미 접속되어 있습니다.", 50000, kMessageBoxQuit, true, false,
     false, false, false, kStartReconnects},
    {"wrong account or password", {1, 4}, kStateFighterSelect, "아이디나 패스워드가 맞지 않습니다", 140,
     kMessageBoxPlain, true, false, false, false, true, kStartReconnects},
    {"level does not match", {1, 5}, kStateChannelSelect,
     "             레벨이 맞지 않습니다.             다른 채널을 이용해 주세요", 5000, kMessageBoxPlain, true, false,
     false, true, true, kStartReconnects},
    {"connection failed", {1, 6}, kStateChannelSelect, "접속에 실패했습니다.", 50000, kMessageBoxLeaveGameServer, true,
     false, false, true, false, kStartReconnects},
    // any other result leaves every state as it was
    {"7", {1, 7, 9, 0, 1, 0, 0, 0}, kStartState, nullptr, 0, 0, false, false, false, false, false, kStartReconnects},
    {"127", {1, 127, 9, 0}, kStartState, nullptr, 0, 0, false, false, false, false, false, kStartReconnects},
    {"-3", {1, 0xFD, 9, 0}, kStartState, nullptr, 0, 0, false, false, false, false, false, kStartReconnects},
};

TEST_F(LoginReplyTest, EachResultSetsItsStateAndBox) {
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.name);
        SetUp();
        Dispatch(c.message);
        // Holds for the unknown results too: they are ignored, not counted as broken messages.
        EXPECT_EQ(GetGameDispatchCounts().undecodable, 0u);
        EXPECT_EQ(GAME_SUN, c.state);
        if (c.box) {
            EXPECT_EQ(BoxText(), K(c.box));
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, c.countdown);
            EXPECT_EQ(g_MessageBox.mode, c.mode);
            EXPECT_EQ(g_MessageBox.closable, c.closable);
        } else {
            EXPECT_FALSE(g_MessageBox.open);
        }
        EXPECT_EQ(GameServerLoggedIn(), c.loggedIn);
        EXPECT_EQ(g_localUserIndex, c.loggedIn ? 9 : 0);
        EXPECT_EQ(GetGameUdpSocket().IsOpen(), c.village);
        EXPECT_EQ(g_UdpAuthPending, c.village ? 1 : 0);
        if (c.village) {
            EXPECT_EQ(GetGameUdpSocket().GetPort(), GetLoginState().channels[kPickedChannel].port + 10);
        }
        EXPECT_EQ(PlaceForgotten(), c.placeForgotten);
        EXPECT_EQ(std::string(TypedText()), c.typedCleared ? "" : "typed");
        EXPECT_EQ(GetLoginState().iReConnectCount, c.reconnects);
        // (the village's background sheet is missing here, which ends the program by the sheets' rule)
        if (!c.village) {
            EXPECT_FALSE(g_bGameExit);
        }
        // No login result may make the client send a request of its own.
        EXPECT_TRUE(recorder_.Requests().empty());
        TearDown();
    }
}

TEST_F(LoginReplyTest, TheVillageKeepsItsFlagAndEventValueAndAFlaggedAccountIsTold) {
    LentUiState lent;
    // A marker value: any change to it shows that the village answer set the time.
    lent.ui.loginTime = 0xFFFF0000u;
    // The event value's bytes 2A 01 00 00 read low byte first give 0x12A; the byte before them is
    // the check flag.
    Dispatch({1, kLoginVillage, 1, 0x2A, 0x01, 0, 0});
    EXPECT_NE(lent.ui.loginTime, 0xFFFF0000u);  // the three-minute wait of the registration starts
    EXPECT_EQ(g_UdpServerCheck, 1);
    EXPECT_EQ(g_RecommendEventValue, 0x12Au);
    EXPECT_EQ(GetSystemMessageList().Count(), 0u);

    g_RecommendEventValue = 5;
    // The flag byte is 0 here, so the 1 left by the first answer must be overwritten, while the
    // event value must survive.
    Dispatch({1, static_cast<uint8_t>(kLoginVillageFlagged), 0});
    EXPECT_EQ(g_UdpServerCheck, 0);
    EXPECT_EQ(g_RecommendEventValue, 5u);  // not part of this answer
    // Stops here on a wrong count, because the lines below dereference the first entry.
    ASSERT_EQ(GetSystemMessageList().Count(), 1u);
    EXPECT_EQ(GetSystemMessageList().First()->text,
              K("게임접속이 차단된 아이디입니다. 1:1게시판에 문의해 주시기 바랍니다."));
    EXPECT_EQ(GetSystemMessageList().First()->frames, 250);
}

TEST_F(LoginReplyTest, TheLocalRowMustBeAPlayerOfThePlace) {
    const struct {
        // The accepted range is 0 to 399, tested on both sides of each end and at the lowest
        // 16-bit value.
        int16_t row;
        bool accepted;
    } kRows[] = {{-1, false}, {0, true}, {399, true}, {400, false}, {410, false}, {-32768, false}};
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.row);
        SetUp();
        // A marker that a refused answer must leave in place.
        g_localUserIndex = 123;
        // Going through unsigned makes the byte split well defined for negative rows: -1 becomes
        // FF FF, and 400 (0x0190) becomes 90 01.
        const uint16_t raw = static_cast<uint16_t>(c.row);
        Dispatch({1, kLoginAccepted, static_cast<uint8_t>(raw), static_cast<uint8_t>(raw >> 8)});
        EXPECT_EQ(GameServerLoggedIn(), c.accepted);
        EXPECT_EQ(g_localUserIndex, c.accepted ? c.row : 123);
        // A row outside the range makes the whole message count as undecodable.
        EXPECT_EQ(GetGameDispatchCounts().undecodable, c.accepted ? 0u : 1u);
        TearDown();
    }
}

TEST_F(LoginReplyTest, TheEleventhFullServerEndsTheProgramAndTheVillageStartsTheCountAgain) {
    GetLoginState().iReConnectCount = 0;
    // Reaching the maximum is still allowed; the exit comes with the answer after it.
    for (int i = 1; i <= kMaxReConnects; ++i) Dispatch({1, kLoginServerFull});
    EXPECT_EQ(GetLoginState().iReConnectCount, kMaxReConnects);
    EXPECT_FALSE(g_bGameExit);
    Dispatch({1, kLoginServerFull});
    EXPECT_TRUE(g_bGameExit);

    // The reset does not depend on the exit flag, which is already set at this point.
    Dispatch({1, kLoginVillage, 0, 0, 0, 0, 0});
    EXPECT_EQ(GetLoginState().iReConnectCount, 0);
}

}  // namespace
