// The peer link over real loopback sockets: the game's UDP socket against the
// test UDP server (registration, relay) and bare datagram sockets standing in
// for the other players; the upkeep on an injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "fight/FighterMessages.h"
#include "media/TextTable.h"
#include "net/GameUdpSocket.h"
#include "net/NetSeams.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "online/peer/LinkPeerHandlers.h"
#include "online/peer/PeerDispatcher.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "player/User.h"
#include "servers/RawUdpClient.h"
#include "servers/UdpServer.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "world/LinkMessages.h"
#include "world/PlaceMessages.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "support/CoreReset.h"
#include "support/WorldResets.h"

namespace {

// Both rows fit in one byte, so a test can write one as a low byte followed by a zero: row 17 goes
// out as 17, 0.
constexpr int kLocal = 3;
constexpr int kPeer = 17;

// The real routing behind the front doors.
class RoutingSink final : public SendSink {
public:
    // Being constructed is enough to take over sending. The sink it replaced is kept and put back
    // on destruction, so nested sinks must go in the reverse order of their coming.
    RoutingSink() : previous_(SetSendSink(this)) {}
    ~RoutingSink() override { SetSendSink(previous_); }
    // There is no game server here: packets for it are refused, and only the peer side of the sink
    // leads to a real socket.
    bool GameServerConnected() const override { return false; }
    bool SendGameServerPacket(uint16_t, std::span<const uint8_t>) override { return false; }
    bool PeerLinkOpen() const override { return GetGameUdpSocket().IsOpen(); }
    void SendPeerPacket(int userIndex, uint16_t opcode, std::span<const uint8_t> body, bool direct) override {
        // The packet goes through the program's own routing, so the choice between relay, public
        // and LAN address is part of what these tests exercise.
        RoutePeerPacket(userIndex, opcode, body, direct);
    }
    void SendPeerPacketTo(const SockAddr& to, uint16_t opcode, std::span<const uint8_t> body) override {
        SendPeerPacketToAddress(to, opcode, body);
    }

private:
    SendSink* previous_;
};

// A user row holds its port with the two bytes swapped: 7010 is 0x1B62 and is stored as 0x621B.
UserSockAddr Loopback(uint16_t port) {
    UserSockAddr a;
    a.family = kPeerAddressFamily;
    a.port = static_cast<uint16_t>((port >> 8) | (port << 8));
    a.address = 0x0100007F;  // 127.0.0.1 as the wire holds it
    return a;
}

// Swapping twice gives the number back, so this undoes the swap in Loopback and lets tests compare
// with plain port numbers.
uint16_t PortOf(const UserSockAddr& a) { return static_cast<uint16_t>((a.port >> 8) | (a.port << 8)); }

// Low byte first, then a cast to signed, so FF FF reads as -1. There is no length check: the body
// must hold at least at + 2 bytes.
int16_t I16At(const wire::Bytes& body, size_t at) { return static_cast<int16_t>(body[at] | (body[at + 1] << 8)); }

// Each value becomes two bytes, low byte first, and higher bits are cut: 400 gives 90 01, and -1
// gives FF FF.
wire::Bytes I16s(std::initializer_list<int> values) {
    wire::Bytes b;
    for (int v : values) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return b;
}

// The fixture ties the real link code to a server and sockets on this machine. Two clocks are at
// work: timeouts in the link follow clock_, which moves only when a test advances it, while
// datagrams need real time to travel. That is why tests both advance the clock and wait.
class PeerLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        TextTable::GetInstance();
        ResetCoreState();
        // The rows must exist before Place writes into one at the end of this method, and the zone
        // lists are emptied first so that no earlier test's rows remain in them.
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        ResetRoomState();
        ResetPeerLink();
        g_UdpServerCheck = 0;
        g_MessageBox = MessageBoxState{};
        g_localUserIndex = kLocal;
        GetLoginState() = LoginState{};
        GetLoginState().channels[0].address = "127.0.0.1";
        // server_ is a member and so is already constructed when SetUp runs; its port can be read
        // here and is the one the link will register with.
        GetLoginState().channels[0].port = server_.ChannelPort();
        GetLoginState().selectedChannel = 0;
        ResetPeerDispatchCounts();
        // Every pumped datagram takes the dispatcher's full path, source check included. The
        // header is cut off by passing a view into the frame, which is valid only during this
        // call, and the arrival time is handed on unchanged.
        seams_.Put(g_NetSeams.HandlePeerDatagram, [](Packet& frame, const SockAddr& source, uint32_t at) {
            DispatchPeerMessage(frame.GetOpcode(), {frame.GetBuffer() + Packet::kHeaderSize, frame.GetBodyLength()},
                                source, at);
        });
        Place(kLocal, kTournamentZone);
        GAME_SUN = kStateZone;
    }
    void TearDown() override {
        GetGameUdpSocket().Close();
        ResetPeerLink();  // the registration the test started waits no more
        TextTable::DestroyAndFree();
    }

    static User& U(int row) { return GameData::Instance()->GetUsers()[row]; }
    // The row and the zone's list are both filled because address learning asks for both: a row
    // with the right zone number that is missing from the list is refused.
    static void Place(int row, int zone) {
        U(row).present = 1;
        U(row).userIndex = static_cast<int16_t>(row);
        U(row).zone = static_cast<int16_t>(zone);
        g_ZoneUserLists[zone].AddUser("id", "name", row);
    }
    // The local socket open on a free port, registered with the server.
    uint16_t OpenRegistered() {
        // This opens the socket and sends the first registration. The server's answer is left in
        // the queue, so a test that doesn't want it mixed with later datagrams pumps once before
        // it goes on.
        StartVillageLink(0);
        // the server notes the registration before it logs the datagram: wait for both
        if (!server_.WaitFor([&] { return server_.Registration(kLocal).has_value() && !server_.Log().empty(); })) {
            ADD_FAILURE() << "the registration did not arrive";
            // Zero can't be a bound port, so callers can test for it. The failure itself is
            // already recorded by ADD_FAILURE.
            return 0;
        }
        return GetGameUdpSocket().GetPort();
    }
    // Applies what came, once `count` datagrams wait (or two seconds passed).
    static int PumpWhen(size_t count) {
        // 200 rounds of 10 ms make the two seconds. The pump runs even if too few came, so a lost
        // datagram shows up as a smaller return value and not as a hang.
        for (int i = 0; i < 200 && GetGameUdpSocket().QueuedCount() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return GetGameUdpSocket().Pump();
    }
    // Only this client's: under a parallel test run another process's client
    // may still be retrying towards a port this server has just taken.
    int AuthsSent() const {
        // The log is copied, so the server may go on receiving while the entries are counted.
        const auto log = server_.Log();
        const uint16_t own = GetGameUdpSocket().GetPort();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [own](const wire::UdpReceived& r) {
            return r.opcode == kPeerUdpAuth && r.fate == wire::UdpFate::Registered && r.source.port == own;
        }));
    }
    // The other player behind a bare socket, its public address known.
    void PeerAt(const wire::RawUdpClient& peer, int zone = kTournamentZone) {
        // Public and second address are the same port here, so direct and routed messages both
        // reach this socket. A test that must tell the two apart sets them itself.
        Place(kPeer, zone);
        U(kPeer).SetPeerAddress(Loopback(peer.Port()));
        U(kPeer).SetPeerSecondAddress(Loopback(peer.Port()));
    }

    // The local fighter's action states (5) the server got from this client.
    int ActionStatesSent() const {
        // Only messages that reached the server are seen, which makes this a count of what went by
        // the relay; a message sent straight to the peer's socket would not appear.
        const auto log = server_.Log();
        const uint16_t own = GetGameUdpSocket().GetPort();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [own](const wire::UdpReceived& r) {
            return r.opcode == kPeerActionState && r.source.port == own;
        }));
    }
    // Members are destroyed from the bottom up: the seams and the sink are put back while the
    // server and the clock still exist.
    ManualClock clock_;
    wire::UdpServer server_;
    RoutingSink sink_;
    MessageBoxRecorder boxes_;
    SeamOverrides seams_;
};

// With the clock at t when the registration goes out, the retries are due at t + 1000 and t +
// 2000.
TEST_F(PeerLinkTest, RegistrationCarriesTheBoundPortAndRetriesEverySecondUntilTheServerAnswers) {
    // The connect reply moves the client on only before the village, so the state must be an
    // earlier one for the box at the end to open.
    GAME_SUN = kStateChannelSelect;
    const uint16_t bound = OpenRegistered();
    ASSERT_NE(bound, 0);
    const auto first = server_.Log().front();
    EXPECT_EQ(first.group, kLocal % 10);
    // The body names the port the socket was really bound to, which is known only after opening;
    // the server logs it with its padding, so the expected body is padded too.
    EXPECT_EQ(first.body, wire::Padded(wire::udp::AuthBody(kLocal, bound)));
    EXPECT_EQ(GetPeerServerAddress().port, server_.PortFor(kLocal));

    clock_.Advance(999);
    UpdatePeerLink();  // 999 ms: not yet, more than 999 must pass
    EXPECT_EQ(AuthsSent(), 1);
    clock_.Advance(1);
    UpdatePeerLink();
    // The send happens at once on the manual clock but the datagram arrives in real time, hence
    // the wait before the count is trusted.
    ASSERT_TRUE(server_.WaitFor([&] { return AuthsSent() == 2; }));
    clock_.Advance(999);
    UpdatePeerLink();
    clock_.Advance(1);
    UpdatePeerLink();
    ASSERT_TRUE(server_.WaitFor([&] { return AuthsSent() == 3; }));

    // the three answers move the client on once; the pending flag ends the retries
    EXPECT_EQ(PumpWhen(3), 3);
    EXPECT_EQ(g_UdpAuthPending, 0);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 90000);
    // Five seconds is five times the retry interval, so a retry that was still armed would
    // certainly be due.
    clock_.Advance(5000);
    UpdatePeerLink();
    // Absence can only be shown by giving a stray datagram real time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(AuthsSent(), 3);
    EXPECT_TRUE(server_.Failures().empty());
}

TEST_F(PeerLinkTest, TheConnectReplyMovesTheClientOnOnlyWhilePendingAndBeforeTheVillage) {
    struct Case {
        bool pending;
        int state;
        bool movesOn;
    };
    // The first case meets both conditions; each of the others breaks exactly one, so a failure
    // points at the check concerned.
    for (const Case c : {Case{true, kStateChannelSelect, true}, Case{false, kStateChannelSelect, false},
                         Case{true, kStateZone, false}}) {
        SCOPED_TRACE(testing::Message() << "pending " << c.pending << " state " << c.state);
        GAME_SUN = kStateChannelSelect;
        OpenRegistered();
        // Left in the queue, this answer would be pumped in place of the one pushed below. It also
        // opens the box and clears the flag, so both are set again afterwards.
        PumpWhen(1);  // the registration's own answer
        g_MessageBox = MessageBoxState{};
        g_UdpAuthPending = c.pending ? 1 : 0;
        GAME_SUN = c.state;
        ASSERT_TRUE(server_.Push(kLocal, kPeerUdpConnect, {}));
        ASSERT_EQ(PumpWhen(1), 1);
        EXPECT_EQ(g_MessageBox.open, c.movesOn);
        // A reply that comes in the wrong state leaves the flag as it was: in the third case it
        // stays 1.
        EXPECT_EQ(g_UdpAuthPending, c.movesOn ? 0 : (c.pending ? 1 : 0));
        GetGameUdpSocket().Close();
    }
}

// A silent UDP server: after three minutes the firewall box ends the wait
// where the player is; nothing else goes, and nothing is asked again.
TEST_F(PeerLinkTest, AfterThreeMinutesWithoutAnswerTheFirewallBoxEndsTheWait) {
    GAME_SUN = kStateFade;  // the village entry's
    OpenRegistered();
    // The wait is measured from this stamp. The test never pumps the socket, so whatever the
    // server answers is not applied and the link sees only silence.
    g_PeerLinkTimers.authWaitStart = clock_.now;
    // One millisecond short of the limit the wait still runs; at exactly the limit it ends.
    clock_.Advance(kUdpAuthGiveUpMs - 1);
    UpdatePeerLink();
    EXPECT_EQ(g_UdpAuthPending, 1);
    EXPECT_FALSE(g_MessageBox.open);
    clock_.Advance(1);
    UpdatePeerLink();
    EXPECT_EQ(g_UdpAuthPending, 0);
    EXPECT_TRUE(GetGameUdpSocket().IsOpen());
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_TRUE(g_MessageBox.closable);
    EXPECT_EQ(g_MessageBox.mode, kMessageBoxPlain);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 90000);
    // The box keeps its text cut into lines. Joined with nothing between them they must give the
    // whole text back.
    std::string text;
    for (const auto& line : g_MessageBox.lines) text += line;
    EXPECT_EQ(text, TextTable::GetInstance()->GetText(kFirewallTextKey, kFirewallTextDefault));

    // a registration sent stamps the phase time
    const uint32_t lastSent = g_UdpPhaseTime;
    // Closed by hand so that a second opening would show. The four half waits that follow add up
    // to two full give-up times.
    g_MessageBox.open = false;
    for (int i = 0; i < 4; ++i) {
        clock_.Advance(kUdpAuthGiveUpMs / 2);
        UpdatePeerLink();
    }
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(g_UdpPhaseTime, lastSent);
}

// The exchange is seen from the requester's side: a request with the local place goes out, the
// peer's echo comes back, and from then on neither requests nor the relay fallback may follow.
TEST_F(PeerLinkTest, WorldHandshakeSendsSecondConnectsEvery500msAndTheEchoEstablishesTheLink) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    wire::RawUdpClient peer;
    PeerAt(peer);
    U(kLocal).x = 120;
    U(kLocal).y = 340;
    U(kLocal).hostile = 1;
    // The row's pending state says whom to ask, the world flag arms the phase, and the phase time
    // starts the count for both the 500 ms interval and the fallback.
    U(kPeer).BeginPeerConnect();
    g_WorldPeerConnect = 1;
    g_UdpPhaseTime = clock_.now;

    clock_.Advance(499);
    UpdatePeerLink();
    EXPECT_FALSE(peer.Next(100).has_value());
    clock_.Advance(1);
    UpdatePeerLink();
    const auto request = peer.Next();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->opcode, kPeerSecondConnect);
    // The request holds the sender, x and y as two bytes each, then the fight flag as a single
    // byte at offset 6.
    EXPECT_EQ(I16At(request->body, 0), kLocal);
    EXPECT_EQ(I16At(request->body, 2), 120);
    EXPECT_EQ(I16At(request->body, 4), 340);
    EXPECT_EQ(request->body[6], 1);

    // An echo names the requester first and the answerer second, so the local row leads although
    // the peer sends it.
    peer.Send(local, kPeerSecondConnectEcho, I16s({kLocal, kPeer}));
    ASSERT_EQ(PumpWhen(1), 1);
    EXPECT_EQ(U(kPeer).peerLinkSettled, 1);
    EXPECT_EQ(U(kPeer).peerConnectPending, 0);
    EXPECT_EQ(U(kPeer).viaRelay, 0);
    EXPECT_EQ(U(kPeer).lastReceiveTime, clock_.now);  // a fresh link is not already silent
    // The full fallback time passes after the echo; a row still counted as pending would now go to
    // the relay and be asked again.
    clock_.Advance(kWorldRelayFallbackMs);
    UpdatePeerLink();
    EXPECT_EQ(U(kPeer).viaRelay, 0);
    EXPECT_FALSE(peer.Next(100).has_value());
}

// Both rounds run the same steps with one row that never answers, and differ in the phase flag,
// the waiting time and whether the fallback settles the link.
TEST_F(PeerLinkTest, WithoutEchoTheWorldFallsBackToTheRelayAfter10sAndTheRoomAfter8s) {
    struct Case {
        bool room;
        uint32_t fallbackMs;
        uint8_t settled;  // the world fallback settles the link, the room's does not
    };
    for (const Case c : {Case{false, kWorldRelayFallbackMs, 1}, Case{true, kRoomRelayFallbackMs, 0}}) {
        SCOPED_TRACE(c.room ? "room" : "world");
        wire::RawUdpClient peer;
        PeerAt(peer);
        U(kPeer).BeginPeerConnect();
        g_UdpPhaseTime = clock_.now;
        if (c.room) {
            GAME_SUN = kStateMatch;
            g_Room.ResetSlots();
            g_Room.players[0] = kLocal;
            g_Room.players[1] = kPeer;
            g_RoomPeerConnect = 1;
        } else {
            g_WorldPeerConnect = 1;
        }
        // Sending the registration stamps the phase time again. The manual clock has not moved
        // since the stamp above, so the fallback still counts from the same moment.
        OpenRegistered();
        // The server's log is kept from round to round, so only the difference from this count
        // says what the fallback itself sent.
        const int actionStatesBefore = ActionStatesSent();
        clock_.Advance(c.fallbackMs - 1);
        UpdatePeerLink();
        EXPECT_EQ(U(kPeer).peerConnectPending, 1);
        EXPECT_EQ(U(kPeer).viaRelay, 0);
        clock_.Advance(1);
        UpdatePeerLink();
        EXPECT_EQ(U(kPeer).peerConnectPending, 0);
        EXPECT_EQ(U(kPeer).viaRelay, 1);
        EXPECT_EQ(U(kPeer).peerLinkSettled, c.settled);
        // relayed messages now go to the UDP server (and, in the world, the
        // local fighter's action state went ahead of this one)
        PayloadWriter w;
        // The target comes first and the sender second, because the relay needs to find the target
        // to forward the message.
        PutI16(w, kPeer);
        PutI16(w, kLocal);
        SendUdpToUser(kPeer, 7, w);
        // Waiting until 7 is the last entry also lets the action state, which was sent ahead of
        // it, reach the log before it is counted.
        EXPECT_TRUE(server_.WaitFor([&] {
            const auto log = server_.Log();
            return !log.empty() && log.back().opcode == 7;
        }));
        EXPECT_EQ(ActionStatesSent() - actionStatesBefore, c.room ? 0 : 1);
        // The socket, the room and both phase flags are put back so the next round begins from the
        // same state as the first.
        GetGameUdpSocket().Close();
        ResetRoomState();
        g_WorldPeerConnect = g_RoomPeerConnect = 0;
        GAME_SUN = kStateZone;
    }
}

TEST_F(PeerLinkTest, TheRoomPhaseEndsOnceEverySeatIsEstablished) {
    wire::RawUdpClient peer;
    PeerAt(peer);
    GAME_SUN = kStateMatch;
    g_Room.ResetSlots();
    g_Room.players[0] = kLocal;
    g_Room.players[1] = kPeer;
    g_Room.players[2] = 40;  // a seat whose row is gone waits for nobody
    g_RoomPeerConnect = 1;
    // The clock stands still in this test, so neither a fallback nor a timeout can end the phase;
    // only settling the link does.
    g_UdpPhaseTime = clock_.now;
    U(kPeer).BeginPeerConnect();
    UpdatePeerLink();
    EXPECT_EQ(g_RoomPeerConnect, 1);
    U(kPeer).SettlePeerLink();
    UpdatePeerLink();
    EXPECT_EQ(g_RoomPeerConnect, 0);
}

// Seen from the answering side: a request is always answered and its place applied, but the
// sender's address is stored only if this client is itself waiting for that player.
TEST_F(PeerLinkTest, TheAnswererLearnsTheRequesterOnlyWhileItsOwnHandshakeIsPending) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    wire::RawUdpClient peer;
    PeerAt(peer);
    // Port 1 is a marker no test socket has, so a later look at the row shows whether the address
    // was replaced.
    U(kPeer).SetPeerAddress(Loopback(1));  // stale
    U(kPeer).SetPeerSecondAddress(Loopback(1));

    // not pending: answered, but nothing learnt
    peer.Send(local, kPeerSecondConnect, I16s({kPeer, 50, 60, 0}));
    ASSERT_EQ(PumpWhen(1), 1);
    EXPECT_EQ(PortOf(U(kPeer).peerAddress), 1);
    EXPECT_EQ(U(kPeer).x, 50);
    EXPECT_EQ(U(kPeer).peerSecondConnectSeen, 1);
    // Both answers reach the peer's socket while its row still says port 1, so they go to the
    // source of the request and not to the stored address.
    const auto notice = peer.Next();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->opcode, kPeerAddressNotice);
    EXPECT_EQ(I16At(notice->body, 0), kLocal);
    const auto echo = peer.Next();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->opcode, kPeerSecondConnectEcho);
    EXPECT_EQ(I16At(echo->body, 0), kPeer);
    EXPECT_EQ(I16At(echo->body, 2), kLocal);

    // pending: the source becomes the public address, from the notice as from the request
    U(kPeer).BeginPeerConnect();
    EXPECT_EQ(U(kPeer).peerSecondConnectSeen, 0);  // a new attempt waits for a new one
    peer.Send(local, kPeerAddressNotice, I16s({kPeer}));
    ASSERT_EQ(PumpWhen(1), 1);
    EXPECT_EQ(PortOf(U(kPeer).peerAddress), peer.Port());
}

// A player who comes back takes the other into its place again (off screen
// until that one's request tells where it stands); that one may have settled
// its own handshake already, with a request answered before the return was
// applied. Its answer to the first new request carries its place once more.
TEST_F(PeerLinkTest, ASettledAnswererSendsItsOwnRequestOnceToARequesterWhoStartedAgain) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    U(kLocal).x = 120;
    U(kLocal).y = 340;
    struct Case {
        const char* what;
        bool pending, seen;
        bool tellsItsPlace;
    };
    for (const Case c : {Case{"settled, no request since it came into view", false, false, true},
                         Case{"settled, a request seen already", false, true, false},
                         Case{"still pending: its own upkeep sends the request", true, false, false}}) {
        SCOPED_TRACE(c.what);
        wire::RawUdpClient peer;
        PeerAt(peer);
        // Starting an attempt clears the seen mark, so the mark must be set after this call and
        // not before it.
        U(kPeer).BeginPeerConnect();
        if (!c.pending) U(kPeer).SettlePeerLink();
        U(kPeer).peerSecondConnectSeen = c.seen ? 1 : 0;
        // The first request marks the row as seen, so the second, identical one must bring an echo
        // and nothing more.
        for (int round = 0; round < 2; ++round) {
            peer.Send(local, kPeerSecondConnect, I16s({kPeer, 50, 60, 0}));
            ASSERT_EQ(PumpWhen(1), 1);
            std::vector<uint16_t> answers;
            // A datagram that is expected gets two seconds; otherwise 200 ms of silence end the
            // loop. The break on the own request leaves later datagrams unread, so the echo must
            // have come before it for the count below to be 1.
            while (const auto got = peer.Next(round == 0 && c.tellsItsPlace ? 2000 : 200)) {
                answers.push_back(got->opcode);
                if (got->opcode == kPeerSecondConnect) {
                    EXPECT_EQ(I16At(got->body, 0), kLocal);
                    EXPECT_EQ(I16At(got->body, 2), 120);
                    EXPECT_EQ(I16At(got->body, 4), 340);
                    break;
                }
            }
            const bool told = std::count(answers.begin(), answers.end(), kPeerSecondConnect) > 0;
            EXPECT_EQ(told, round == 0 && c.tellsItsPlace) << "round " << round;
            EXPECT_EQ(std::count(answers.begin(), answers.end(), kPeerSecondConnectEcho), 1) << "round " << round;
        }
    }
}

TEST_F(PeerLinkTest, AddressesAreLearntOnlyForAPendingRowOfThePlaceAndNeverFromTheRelay) {
    OpenRegistered();
    Place(kPeer, kTournamentZone);
    SockAddr from;
    from.port = 40001;
    struct Case {
        const char* what;
        void (*arrange)();
        bool learnt;
    };
    // The first case leaves the row as prepared; each other case takes away one condition, and the
    // refusal must then come from that one alone.
    const Case cases[] = {
        {"pending row of the zone", [] {}, true},
        {"not pending", [] { U(kPeer).peerConnectPending = 0; }, false},
        {"not in the zone's list", [] { g_ZoneUserLists[kTournamentZone].RemoveByIndex(kPeer); }, false},
        {"absent", [] { U(kPeer).present = 0; }, false},
        {"the local row", [] { g_localUserIndex = kPeer; U(kPeer).zone = kTournamentZone; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may have removed the row, its list entry or the local index, so all of it is set
        // up again before the next one changes it.
        Place(kPeer, kTournamentZone);
        U(kPeer).SetPeerAddress(Loopback(1));
        U(kPeer).BeginPeerConnect();
        g_localUserIndex = kLocal;
        c.arrange();
        EXPECT_EQ(LearnPeerAddress(kPeer, from), c.learnt);
        EXPECT_EQ(PortOf(U(kPeer).peerAddress), c.learnt ? 40001 : 1);
    }
    g_localUserIndex = kLocal;
    Place(kPeer, kTournamentZone);
    // The row meets every condition for learning, so the refusal on the next line can only come
    // from the relay's address.
    U(kPeer).BeginPeerConnect();
    EXPECT_FALSE(LearnPeerAddress(kPeer, GetPeerServerAddress()));
    // the relay is its address and its port: a peer on the same host is not the relay
    SockAddr sameHost = GetPeerServerAddress();
    sameHost.port = static_cast<uint16_t>(sameHost.port + 100);
    EXPECT_TRUE(LearnPeerAddress(kPeer, sameHost));
}

TEST_F(PeerLinkTest, OnlyKnownSourcesMaySpeak) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    wire::RawUdpClient peer, stranger;
    PeerAt(peer);
    // a valid frame naming the peer, from an address nobody knows: dropped before any handler
    stranger.Send(local, kPeerPing, I16s({kPeer, kLocal}));
    stranger.Send(local, kPeerUdpConnect, {});
    peer.Send(local, kPeerPing, I16s({kPeer, kLocal}));
    // All three datagrams must be queued before the clock moves, because each gets its time on
    // arrival.
    for (int i = 0; i < 200 && GetGameUdpSocket().QueuedCount() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const uint32_t arrived = clock_.now;
    clock_.Advance(50);
    // The registration's answer was counted as well, so the counts start afresh for the three
    // datagrams.
    ResetPeerDispatchCounts();
    GetGameUdpSocket().Pump();
    EXPECT_EQ(GetPeerDispatchCounts().refused, 2u);
    EXPECT_EQ(GetPeerDispatchCounts().applied, 1u);
    // The stamp is the arrival time, not the pump's, which is 50 ms later: a slow frame does not
    // make a peer look more recent than it was.
    EXPECT_EQ(U(kPeer).lastReceiveTime, arrived);
}

TEST_F(PeerLinkTest, DirectMessagesUseTheLanAddressBehindOnePublicAddressRoutedOnesThePublic) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    wire::RawUdpClient publicSide, lanSide;
    // The row is filled by hand because this test needs two different addresses, each with its own
    // socket.
    Place(kPeer, kTournamentZone);
    U(kPeer).SetPeerAddress(Loopback(publicSide.Port()));
    U(kPeer).SetPeerSecondAddress(Loopback(lanSide.Port()));
    // Only the IPv4 address decides whether both players sit behind one public address; the ports
    // differ here and the LAN address is still taken.
    U(kLocal).SetPeerAddress(Loopback(local));  // the same public IPv4 address
    PayloadWriter w;
    PutI16(w, kLocal);
    EXPECT_EQ(SendUdpToUserDirect(kPeer, kPeerAddressNotice, w), 0);
    EXPECT_TRUE(lanSide.Next().has_value());
    SendUdpToUser(kPeer, kPeerAddressNotice, w);
    EXPECT_TRUE(publicSide.Next().has_value());

    UserSockAddr elsewhere = Loopback(local);
    elsewhere.address = 0x0100000A;  // 10.0.0.1
    U(kLocal).SetPeerAddress(elsewhere);
    SendUdpToUserDirect(kPeer, kPeerAddressNotice, w);
    EXPECT_TRUE(publicSide.Next().has_value());
    EXPECT_FALSE(lanSide.Next(100).has_value());
    // nothing to the local user, -1 outside the rows
    EXPECT_EQ(SendUdpToUserDirect(kLocal, kPeerAddressNotice, w), 0);
    EXPECT_EQ(SendUdpToUserDirect(400, kPeerAddressNotice, w), -1);
}

TEST_F(PeerLinkTest, PingsGoAfterMoreThan999msOfSilenceOnlyWhereTheLinkIsActive) {
    // The recorder takes the messages before they are routed, so this test needs no open socket
    // and can look at the direct flag.
    SendRecorder recorder;
    Place(kPeer, kTournamentZone);
    Place(40, kMarketZone);  // elsewhere: never pinged
    U(kPeer).lastPingTime = clock_.now;
    U(40).lastPingTime = clock_.now;
    clock_.Advance(999);
    PingPeers();
    EXPECT_TRUE(recorder.PeerMessages().empty());
    clock_.Advance(1);
    PingPeers();
    auto sent = recorder.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, kPeer);
    EXPECT_EQ(sent[0].opcode, kPeerPing);
    EXPECT_FALSE(sent[0].direct);
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{kLocal, 0, kPeer, 0}));
    // Only 500 ms have passed since the last ping. The next 500 complete the second, and by then
    // the player is relayed, so the flag message goes out on the same timer.
    clock_.Advance(500);
    PingPeers();
    EXPECT_EQ(recorder.PeerMessages().size(), 1u);
    // the relay forwards only messages that name their target: a relayed
    // player's keep-alive is the local fight flag addressed to it, which
    // stamps the receiver's time of the sender as the ping does
    U(kPeer).viaRelay = 1;
    U(kLocal).hostile = 1;
    clock_.Advance(500);
    PingPeers();
    sent = recorder.PeerMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].opcode, kPeerFightFlag);
    EXPECT_FALSE(sent[1].direct);
    // The order is turned round compared with the ping: target, sender, flag, where the ping has
    // sender, then target.
    EXPECT_EQ(sent[1].body, I16s({kPeer, kLocal, 1}));
    U(kPeer).viaRelay = 0;

    struct Case {
        const char* what;
        int state;
        int zone;
        int category;
        bool active;
    };
    // In zone play the zone decides; in a match the zone does not matter and only the practice
    // category switches the link off.
    const Case cases[] = {
        {"tournament zone", kStateZone, kTournamentZone, 0, true},
        {"castle field", kStateZone, kFirstCastleZone, 0, true},
        {"team battle", kStateZone, kTeamBattleZone, 0, true},
        {"zone 2", kStateZone, 2, 0, false},
        {"main village", kStateZone, kMainVillageZone, 0, false},
        {"waiting room", kStateWaitingRoom, kTournamentZone, 0, false},
        {"match", kStateMatch, kMainVillageZone, 0, true},
        {"practice match", kStateMatch, kMainVillageZone, kCategoryPractice, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GAME_SUN = c.state;
        U(kLocal).zone = static_cast<int16_t>(c.zone);
        CurrentRoomEntry().category = static_cast<int8_t>(c.category);
        EXPECT_EQ(IsPeerLinkActive(), c.active);
    }
}

TEST_F(PeerLinkTest, TimeOutsRelayAnEstablishedPeerThenDropARelayedOneAndTheGameGoesOn) {
    Place(kPeer, kTournamentZone);
    // The row is entered in the place's list as well as the zone's, so that the drop can be shown
    // to clear both.
    g_PlaceUsers.AddUser("id", "name", kPeer);
    U(kPeer).SettlePeerLink();
    U(kPeer).lastReceiveTime = clock_.now;
    clock_.Advance(kEstablishedTimeoutMs);
    EXPECT_FALSE(U(kPeer).IsPeerTimedOut(clock_.now));
    EXPECT_EQ(CheckPeerTimeouts(), 0);
    clock_.Advance(1);
    EXPECT_TRUE(U(kPeer).IsPeerTimedOut(clock_.now));
    EXPECT_EQ(CheckPeerTimeouts(), 1);
    EXPECT_EQ(U(kPeer).viaRelay, 1);
    EXPECT_EQ(U(kPeer).present, 1);
    // The silence since the last message is already longer than the relayed limit, yet nothing
    // times out: that limit counts from the switch to the relay.
    clock_.Advance(kRelayedTimeoutMs);
    EXPECT_EQ(CheckPeerTimeouts(), 0);
    clock_.Advance(1);
    EXPECT_EQ(CheckPeerTimeouts(), 1);
    EXPECT_EQ(U(kPeer).present, 0);
    EXPECT_FALSE(U(kPeer).IsPeerTimedOut(clock_.now));  // an absent row never times out
    EXPECT_FALSE(g_ZoneUserLists[kTournamentZone].ContainsIndex(kPeer));
    EXPECT_FALSE(g_PlaceUsers.ContainsIndex(kPeer));
    EXPECT_TRUE(g_ZoneUserLists[kTournamentZone].ContainsIndex(kLocal));
    EXPECT_FALSE(g_bGameExit);
    // a pending, unsettled link never times out: the handshake decides it
    Place(41, kTournamentZone);
    U(41).BeginPeerConnect();
    clock_.Advance(60000);
    EXPECT_FALSE(U(41).IsPeerTimedOut(clock_.now));
    EXPECT_EQ(CheckPeerTimeouts(), 0);
    EXPECT_EQ(U(41).present, 1);
}

TEST(PeerLinkProbe, GaugeBands) {
    // Each band is tried at its first and last value. From 50 ms on the bands are 30 ms wide and
    // add 3 each; the last one is open at the top and jumps from 25 to 34.
    const std::pair<int32_t, int16_t> cases[] = {{0, 4},    {14, 4},   {15, 7},   {49, 7},   {50, 10},
                                                  {79, 10}, {80, 13},  {109, 13}, {110, 16}, {139, 16},
                                                  {140, 19}, {169, 19}, {170, 22}, {199, 22}, {200, 25},
                                                  {229, 25}, {230, 34}, {5000, 34}};
    for (const auto& [roundTrip, width] : cases) EXPECT_EQ(ConnectionGaugeFor(roundTrip), width) << roundTrip;
}

TEST_F(PeerLinkTest, TheProbeReplyCountsTheRoundTripToTheDatagramsArrival) {
    GAME_SUN = kStateWaitingRoom;
    g_OwnSlot = 0;
    // All probes count as sent at 1000. The reply arrives at 1049, which gives 49 ms, the last
    // value of the band with width 7.
    for (uint32_t& t : g_Room.probeTimes) t = 1000;
    const uint8_t seatTwo[] = {2};
    PayloadReader reply(seatTwo, 1);
    HandleUdpLinkProbeReply(reply, PeerDatagram{kPeerUdpLinkProbeReply, {}, 1049});
    EXPECT_EQ(g_Room.roundTrips[2], 49);
    EXPECT_EQ(g_Room.gauges[2], 7);
    // The own seat's gauge follows the measurement too, although the reply named seat 2.
    EXPECT_EQ(g_Room.gauges[0], 7);
    // 0xFF names no seat. Had it been taken, an arrival at 2000 would mean 1000 ms and a gauge of
    // 34, so the unchanged 7 shows that it was ignored.
    const uint8_t noSeat[] = {0xFF};
    PayloadReader bad(noSeat, 1);
    HandleUdpLinkProbeReply(bad, PeerDatagram{kPeerUdpLinkProbeReply, {}, 2000});
    EXPECT_EQ(g_Room.gauges[0], 7);
}

TEST_F(PeerLinkTest, TheProberIsAnsweredWithTheOwnSeatDirectly) {
    const uint16_t local = OpenRegistered();
    PumpWhen(1);
    wire::RawUdpClient peer;
    PeerAt(peer);
    GAME_SUN = kStateWaitingRoom;
    // The two seats differ, so the 4 in the reply can only be the answering client's own seat and
    // not the prober's.
    g_Room.players[0] = kPeer;
    g_Room.players[4] = kLocal;
    g_OwnSlot = 4;
    peer.Send(local, kPeerLinkProbe, I16s({kPeer}));
    ASSERT_EQ(PumpWhen(1), 1);
    const auto reply = peer.Next();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->opcode, kPeerUdpLinkProbeReply);
    EXPECT_EQ(reply->body[0], 4);
}

TEST_F(PeerLinkTest, RelayOffAndUnknownIndexesInLinkMessages) {
    Place(kPeer, kTournamentZone);
    U(kPeer).viaRelay = 1;
    const uint8_t offBody[] = {kPeer, 0};
    PayloadReader off(offBody, 2);
    // The handlers are called directly in this test, past the dispatcher's source check, so the
    // refusals further down are their own.
    HandleUdpRelayOff(off, PeerDatagram{kPeerUdpRelayOff, GetPeerServerAddress(), clock_.now});
    EXPECT_EQ(U(kPeer).viaRelay, 0);
    // a second connect naming row 400 changes nothing and answers nothing
    const uint8_t requestBody[] = {0x90, 0x01, 10, 0, 20, 0, 1};
    PayloadReader request(requestBody, sizeof requestBody);
    EXPECT_EQ(HandleUdpSecondConnect(request, PeerDatagram{kPeerSecondConnect, {}, clock_.now}), -1);
    // All rows are searched for x = 10, the value sent, so a write that landed in some other row
    // would be found too.
    for (int row = 0; row < kUserCount; ++row) ASSERT_NE(U(row).x, 10) << row;
    // nor does one naming the local user, even through the relay
    const uint8_t localBody[] = {kLocal, 0, 10, 0, 20, 0, 1};
    PayloadReader fromLocal(localBody, sizeof localBody);
    EXPECT_EQ(HandleUdpSecondConnect(fromLocal, PeerDatagram{kPeerSecondConnect, GetPeerServerAddress(), clock_.now}), -1);
    EXPECT_NE(U(kLocal).x, 10);
    EXPECT_EQ(U(kLocal).hostile, 0);
    // The requester is the local row, as it should be, but the answerer is FF FF, which reads as
    // -1; no row may be settled by it.
    const uint8_t echoBody[] = {kLocal, 0, 0xFF, 0xFF};
    PayloadReader echo(echoBody, sizeof echoBody);
    HandleUdpSecondConnectEcho(echo, PeerDatagram{kPeerSecondConnectEcho, {}, clock_.now});
    for (int row = 0; row < kPlaceUserCount; ++row) ASSERT_EQ(U(row).peerLinkSettled, 0) << row;
}

TEST_F(PeerLinkTest, TheAddressNoticeGoesEvery20sToEstablishedPlayersAndReauthWhenAsked) {
    SendRecorder recorder;
    g_UdpServerCheck = 1;
    Place(kPeer, kTournamentZone);
    // This row is present in the same zone but its link is not settled, so the single message
    // expected below also shows that it was passed over.
    Place(41, kTournamentZone);
    U(kPeer).SettlePeerLink();
    // Both timers start now; at zero they could seem long overdue and fire on the first update.
    g_PeerLinkTimers.addressNoticeTime = clock_.now;
    g_PeerLinkTimers.reauthStamp = clock_.now;
    OpenRegistered();
    clock_.Advance(kAddressNoticeMs - 1);
    UpdatePeerLink();
    EXPECT_TRUE(recorder.PeerMessages().empty());
    clock_.Advance(1);
    UpdatePeerLink();
    const auto sent = recorder.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, kPeer);
    EXPECT_EQ(sent[0].opcode, kPeerAddressNotice);
    EXPECT_TRUE(sent[0].direct);
    // The renewed registration is looked for at the server because it goes out on the socket
    // itself and does not pass through the recorder.
    EXPECT_TRUE(server_.WaitFor([&] {
        const auto log = server_.Log();
        return std::any_of(log.begin(), log.end(), [](const wire::UdpReceived& r) { return r.opcode == 4; });
    }));
}

}  // namespace
