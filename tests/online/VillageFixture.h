// The village entry's messages on top of the dispatcher's fixture: the
// servers' own builders make the bytes, the peer link's and the screens'
// seams are fakes that note their calls, and the local user stands in row 5.
#pragma once
#include <optional>
#include <vector>

#include "net/RequestType.h"
#include "net/SockAddr.h"
#include "DispatchFixture.h"
#include "online/OnlineSeams.h"
#include "player/User.h"
#include "servers/Village.h"
#include "ui/UiSeams.h"
#include "world/Tournament.h"

inline constexpr int16_t kLocalRow = 5;

// What the fakes saw.
struct VillageCalls {
    int worldPeerConnect = -1;
    int phaseRestarts = 0;
    int registrationStamps = 0;
    std::optional<SockAddr> udpServer;
    std::vector<std::pair<int, int>> zoneChanges;
};

class VillageTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        g_localUserIndex = kLocalRow;
        SetGameServerLoggedIn(true);
        GetLoginState().channels[kPickedChannel].address = "10.1.2.3";
        calls_ = VillageCalls{};
        seams_.Put(g_OnlineSeams.SetWorldPeerConnect, [](uint8_t on) { calls_.worldPeerConnect = on; });
        seams_.Put(g_OnlineSeams.RestartUdpPhaseTime, [] { ++calls_.phaseRestarts; });
        seams_.Put(g_OnlineSeams.StampUdpRegistration, [] { ++calls_.registrationStamps; });
        seams_.Put(g_OnlineSeams.SetUdpServerAddress, [](const SockAddr& a) { calls_.udpServer = a; });
        g_TournamentBracket = TournamentBracketState();
        seams_.Put(g_UiSeams.ChangeZone, [](int zone, int start) { calls_.zoneChanges.push_back({zone, start}); });
    }

    static User& Row(int i) { return GetUsers()[i]; }
    static void Send(const wire::Bytes& message) { DispatchGameMessage(message); }
    std::vector<RequestType> RequestTypes() const {
        std::vector<RequestType> types;
        for (const SentRequest& r : recorder_.Requests()) types.push_back(static_cast<RequestType>(r.opcode));
        return types;
    }
    // x and y of a row, compared whole
    static std::pair<int, int> At(int i) { return {Row(i).x, Row(i).y}; }
    uint32_t Refused() const { return GetGameDispatchCounts().undecodable; }

    inline static VillageCalls calls_;
};
