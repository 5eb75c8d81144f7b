// A zone of players for the peer benchmarks: the local user in row 0 and the
// rows 1..rows-1 in the same zone, each with a known address.
#pragma once
#include <cstdint>
#include <string>

#include "core/GameState.h"
#include "net/Send.h"
#include "net/SockAddr.h"
#include "online/peer/PeerDispatcher.h"
#include "player/User.h"
#include "world/UserList.h"

inline const SockAddr kBenchUdpServer{2, 7010, {127, 0, 0, 1}};

inline SockAddr BenchPeerAddress(int row) {
    return SockAddr{2, static_cast<uint16_t>(8000 + row), {10, 0, 0, 1}};
}

inline void SetUpBenchZone(int zone, int rows) {
    CreateUserRows();
    SetSendSink(nullptr);
    g_localUserIndex = 0;
    GAME_SUN = kStateZone;
    SetPeerServerAddress(kBenchUdpServer);
    ZoneUserList(zone)->Clear();
    for (int row = 0; row < rows; ++row) {
        User& u = GameData::Instance()->GetUsers()[row];
        u.present = 1;
        u.zone = zone;
        u.SetPeerAddress(ToUserSockAddr(BenchPeerAddress(row)));
        u.SetPeerSecondAddress(ToUserSockAddr(BenchPeerAddress(row)));
        ZoneUserList(zone)->AddUser(std::to_string(row).c_str(), "", row);
    }
}
