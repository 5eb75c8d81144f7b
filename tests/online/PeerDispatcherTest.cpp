// The peer-message dispatcher over every number: the handlers that have
// landed are called, the numbers that carry nothing are ignored, the rest are
// said once and dropped; the game state, the source and the target decide
// first, and the receipt time is stamped on the applied sender.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "online/peer/PeerAdmission.h"
#include "online/peer/PeerMessageTable.h"
#include "PeerFixture.h"

namespace {

bool FromServer(int n) { return n == 3 || n == 25 || n == 26 || n == 30 || n == 48; }

// A body every number accepts: our target, peer A as its sender wherever the
// layout has one, kind 1 where a kind leads, zero padding behind.
std::vector<uint8_t> BodyFor(int number) {
    std::vector<uint8_t> body(32, 0);
    if (PeerMessageEntryOf(number).targeted) body[2] = 1;  // kind or seat byte
    const int at = PeerSenderOffset(number, body);
    if (at >= 0) {
        body[at] = static_cast<uint8_t>(kPeerA);
        body[at + 1] = 0;
    }
    return body;
}

class PeerDispatch : public PeerTest {
protected:
    static void Send(int number, const std::vector<uint8_t>& body, uint32_t at = 1000) {
        DispatchPeerMessage(static_cast<uint16_t>(number), body, FromServer(number) ? kUdpServer : kPeerAAddress, at);
    }
};

TEST_F(PeerDispatch, EveryNumberIsHandledIgnoredOrSaidOnceAndDropped) {
    const std::set<int> handled = {3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 22, 23, 24,
                                   25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                                   44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60};
    const std::set<int> ignored = {0, 1, 2, 4, 6, 15, 21, 27, 59};
    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < kPeerMessageCount; ++n) Send(n, BodyFor(n));
    const std::string log = testing::internal::GetCapturedStderr();

    const PeerDispatchCounts c = GetPeerDispatchCounts();
    const uint32_t landed = static_cast<uint32_t>(handled.size());
    const uint32_t waiting = kPeerMessageCount - landed - static_cast<uint32_t>(ignored.size());
    EXPECT_EQ(c.applied, 2 * landed);
    EXPECT_EQ(c.ignored, 2 * ignored.size());
    EXPECT_EQ(c.unhandled, 2 * waiting);
    EXPECT_EQ(c.refused + c.notForUs + c.undecodable + c.outOfState, 0u);
    for (int n = 0; n < kPeerMessageCount; ++n) {
        const PeerMessageEntry& e = PeerMessageEntryOf(n);
        const std::string line = "peer message " + std::to_string(n) + " (" + (e.name ? e.name : "") + ") is not handled yet";
        const size_t first = log.find(line);
        if (handled.count(n) || ignored.count(n)) {
            EXPECT_EQ(first, std::string::npos) << n;
        } else {
            ASSERT_NE(first, std::string::npos) << n;
            EXPECT_EQ(log.find(line, first + 1), std::string::npos) << n << " said twice";
        }
    }
}

TEST_F(PeerDispatch, NumbersOutsideTheCatalogueAreIgnored) {
    for (int opcode : {61, 100, 127, 0x80, 0xFF, 0x013D})
        DispatchPeerMessage(static_cast<uint16_t>(opcode), BodyFor(0), kPeerAAddress, 1000);
    EXPECT_EQ(GetPeerDispatchCounts().ignored, 6u);
    EXPECT_EQ(GetPeerDispatchCounts().applied, 0u);
}

TEST_F(PeerDispatch, TheLowByteOfTheOpcodeIsTheNumber) {
    DispatchPeerMessage(0x0105, Body().I16(0).I8(1).I16(kPeerA).I16(321).I16(77).I8(2).I8(2), kPeerAAddress, 1000);
    EXPECT_EQ(GetPeerDispatchCounts().applied, 1u);
    EXPECT_EQ(Row(kPeerA).x, 321);
}

TEST_F(PeerDispatch, AppliesOnlyAboveStateZeroAndDuringFades) {
    const Body move = Body().I16(0).I16(kPeerA).I16(50).I16(60).I8(0).I8(0).I8(1).I8(0).I8(0);
    for (int state : {0, -2, int{kStateFade}, int{kStateZone}, int{kStateMatch}}) {
        GAME_SUN = state;
        ResetPeerDispatchCounts();
        DispatchPeerMessage(7, move, kPeerAAddress, 1000);
        const bool applies = state > 0 || state == kStateFade;
        EXPECT_EQ(GetPeerDispatchCounts().applied, applies ? 1u : 0u) << state;
        EXPECT_EQ(GetPeerDispatchCounts().outOfState, applies ? 0u : 1u) << state;
    }
}

TEST_F(PeerDispatch, AMessageForAnotherUserIsDroppedAndSaid) {
    testing::internal::CaptureStderr();
    DispatchPeerMessage(5, Body().I16(3).I8(1).I16(kPeerA).I16(321).I16(77).I8(2).I8(2), kPeerAAddress, 1000);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("5 : 3 != 0"), std::string::npos);
    EXPECT_EQ(GetPeerDispatchCounts().notForUs, 1u);
    EXPECT_NE(Row(kPeerA).x, 321);
}

TEST_F(PeerDispatch, RefusedSourcesChangeNothingAndAreSaidAtMostOnceASecond) {
    const Body state = Body().I16(0).I8(1).I16(kPeerA).I16(321).I16(77).I8(2).I8(2);
    testing::internal::CaptureStderr();
    DispatchPeerMessage(5, state, kStrangerAddress, 1000);
    DispatchPeerMessage(5, state, kPeerBAddress, 1999);  // another row's address
    DispatchPeerMessage(3, {}, kPeerAAddress, 2000);      // the server's message from a peer
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetPeerDispatchCounts().refused, 3u);
    EXPECT_NE(Row(kPeerA).x, 321);
    size_t lines = 0;
    for (size_t at = log.find("dropped"); at != std::string::npos; at = log.find("dropped", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u) << log;
}

TEST_F(PeerDispatch, TheRelayIsKnownByItsPortAsWellAsItsAddress) {
    const Body state = Body().I16(0).I8(1).I16(kPeerB).I16(321).I16(77).I8(2).I8(2);
    DispatchPeerMessage(5, state, SockAddr{2, 7011, {127, 0, 0, 1}}, 1000);
    EXPECT_EQ(Row(kPeerB).x, 0);
    DispatchPeerMessage(5, state, kUdpServer, 1000);
    EXPECT_EQ(Row(kPeerB).x, 321);
}

TEST_F(PeerDispatch, TheAppliedSenderIsStampedWithTheReceiptTime) {
    Row(kPeerA).lastReceiveTime = 5;
    DispatchPeerMessage(5, Body().I16(0).I8(1).I16(kPeerA).I16(1).I16(2).I8(0).I8(1), kPeerAAddress, 123456);
    EXPECT_EQ(Row(kPeerA).lastReceiveTime, 123456u);

    // a sender that holds no player is not applied and not stamped, even through the relay
    Row(kPeerB).present = 0;
    Row(kPeerB).lastReceiveTime = 5;
    DispatchPeerMessage(5, Body().I16(0).I8(1).I16(kPeerB).I16(1).I16(2).I8(0).I8(1), kUdpServer, 9999);
    EXPECT_EQ(Row(kPeerB).lastReceiveTime, 5u);
    EXPECT_EQ(Row(kPeerB).x, 0);
}

TEST_F(PeerDispatch, ShortBodiesAreDroppedOnce) {
    testing::internal::CaptureStderr();
    DispatchPeerMessage(5, Body().I16(0).I8(1).I16(kPeerA).I16(9), kPeerAAddress, 1000);  // cut after x
    DispatchPeerMessage(5, Body().I16(0).I8(1).I16(kPeerA).I16(9), kPeerAAddress, 1000);
    DispatchPeerMessage(7, Body().I8(0), kPeerAAddress, 1000);  // not even a target
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetPeerDispatchCounts().undecodable, 2u);
    EXPECT_EQ(GetPeerDispatchCounts().refused, 1u);  // 7 without its sender
    EXPECT_EQ(Row(kPeerA).x, 0);
    EXPECT_EQ(log.find("did not read"), log.rfind("did not read"));
}

TEST_F(PeerDispatch, SecondConnectsLearnOnlyForRowsOfThePlace) {
    // the link's check hook: a row of the zone from a new source may be learnt
    const Body connect = Body().I16(kPeerA).I16(10).I16(20).I8(0);
    EXPECT_EQ(AdmitLivePeerMessage(43, connect, kStrangerAddress), PeerAdmission::kMayLearn);
    Place(77, kPeerZone + 1, kPeerBAddress);  // present elsewhere
    EXPECT_EQ(AdmitLivePeerMessage(43, Body().I16(77).I16(10).I16(20).I8(0), kStrangerAddress),
              PeerAdmission::kUnknownSource);
    // a room member is of the place wherever it stands
    g_RoomNumber = 3;
    g_Room.players[4] = 77;
    EXPECT_EQ(AdmitLivePeerMessage(24, Body().I16(77), kStrangerAddress), PeerAdmission::kMayLearn);
    g_Room.players[4] = -1;
    g_RoomNumber = -1;
}

}  // namespace
