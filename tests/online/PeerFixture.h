// Peer messages without the socket: fresh user rows in zone play, the local
// user at row 0 and two other players of its zone whose addresses are known,
// the UDP server's address set, a recorder in place of the peer link and a
// note of the rows the platform test was asked for.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "support/SendRecorder.h"
#include "online/peer/PeerDispatcher.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "support/SeamOverride.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "support/CoreReset.h"

inline constexpr int kPeerZone = 15;
inline constexpr int kPeerA = 5;
inline constexpr int kPeerB = 399;
inline const SockAddr kUdpServer{2, 7010, {127, 0, 0, 1}};
inline const SockAddr kPeerAAddress{2, 7110, {127, 0, 0, 1}};
inline const SockAddr kPeerBAddress{2, 7110, {10, 1, 2, 3}};
inline const SockAddr kStrangerAddress{2, 7999, {10, 9, 9, 9}};

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreState();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        g_RoomNumber = -1;
        g_localUserIndex = 0;
        GAME_SUN = kStateZone;
        SetPeerServerAddress(kUdpServer);
        ResetPeerDispatchCounts();
        Place(0, kPeerZone, kStrangerAddress);
        Place(kPeerA, kPeerZone, kPeerAAddress);
        Place(kPeerB, kPeerZone, kPeerBAddress);
        platformRows_.clear();
        seams_.Put(g_PlayerSeams.AttachToPlatform, [](int row) { platformRows_.push_back(row); });
    }
    void TearDown() override { GAME_SUN = 0; }

    static void Place(int row, int zone, const SockAddr& address) {
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.zone = static_cast<int16_t>(zone);
        u.SetPeerAddress(ToUserSockAddr(address));
        u.SetPeerSecondAddress(ToUserSockAddr(address));
        ZoneUserList(zone)->AddUser("", "", row);
    }
    static User& Row(int row) { return GameData::Instance()->GetUsers()[row]; }

    inline static std::vector<int> platformRows_;
    SendRecorder recorder_;
    SeamOverrides seams_;
};

// A body of little-endian fields, written as the peers write them.
class Body {
public:
    Body& I8(int v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Body& I16(int v) { return I8(v).I8(v >> 8); }
    Body& I32(int v) { return I16(v).I16(v >> 16); }
    Body& Pad(size_t n) {
        bytes_.resize(bytes_.size() + n);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    operator std::span<const uint8_t>() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
