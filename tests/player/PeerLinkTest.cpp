/*
 * Checks the peer connection fields of a user: an attempt goes from idle to pending to settled and
 * can start again, and storing an address normalises its family and updates the flag that tells
 * whether the two addresses differ. Each test works on a fresh User, and only the attempt test
 * needs the manual clock, whose time is stamped into the row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "player/User.h"
#include "support/ManualClock.h"

namespace {

TEST(PeerLink, AttemptsGoPendingAndSettleFromAnyState) {
    ManualClock clock;
    auto u = std::make_unique<User>();
    EXPECT_EQ(u->peerConnectPending, 0);  // idle
    u->BeginPeerConnect();
    EXPECT_EQ(u->peerConnectPending, 1);
    // The manual clock starts at 1000, so after the 500 added below a new attempt is stamped 1500.
    EXPECT_EQ(u->peerConnectStart, 1000u);
    EXPECT_EQ(u->peerConnectLastTry, 1000u);
    u->SettlePeerLink();
    EXPECT_EQ(u->peerLinkSettled, 1);
    EXPECT_EQ(u->peerConnectPending, 0);
    u->SettlePeerLink();  // a second success keeps it settled
    EXPECT_EQ(u->peerLinkSettled, 1);
    EXPECT_EQ(u->peerConnectPending, 0);

    // starting again from settled, with relay
    u->viaRelay = 1;
    clock.Advance(500);
    u->BeginPeerConnect();
    // A new attempt drops the result of the last one, the relay flag included.
    EXPECT_EQ(u->peerLinkSettled, 0);
    EXPECT_EQ(u->viaRelay, 0);
    EXPECT_EQ(u->peerConnectPending, 1);
    EXPECT_EQ(u->peerConnectStart, 1500u);
}

TEST(PeerLink, AddressesAlwaysCarryTheIpv4Family) {
    auto u = std::make_unique<User>();
    UserSockAddr a;
    // Whatever family comes in, here 23 and then 0, is stored as 2.
    a.family = 23;
    a.address = 0x0100007F;
    u->SetPeerAddress(a);
    EXPECT_EQ(u->peerAddress.family, 2);
    a.family = 0;
    u->SetPeerSecondAddress(a);
    EXPECT_EQ(u->peerLanAddress.family, 2);
}

TEST(PeerLink, EitherAddressRefreshesWhetherTheTwoDiffer) {
    auto u = std::make_unique<User>();
    UserSockAddr a, b;
    a.address = 0x0100007F;
    b.address = 0x0201A8C0;
    u->SetPeerAddress(a);
    EXPECT_EQ(u->peerAddressesDiffer, 1);  // the LAN address is still 0
    u->SetPeerSecondAddress(a);
    EXPECT_EQ(u->peerAddressesDiffer, 0);
    b.port = 99;  // only the IPv4 address counts
    a.port = 7;
    u->SetPeerSecondAddress(a);
    EXPECT_EQ(u->peerAddressesDiffer, 0);
    u->SetPeerSecondAddress(b);
    EXPECT_EQ(u->peerAddressesDiffer, 1);
    u->SetPeerAddress(b);
    EXPECT_EQ(u->peerAddressesDiffer, 0);
}

}  // namespace
