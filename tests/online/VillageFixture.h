// The village entry's messages on top of the dispatcher's fixture: the
// servers' own builders make the bytes, the screens' seams are fakes that
// note their calls, the peer link starts from its reset with its stamps
// marked stale, and the local user stands in row 5.
#pragma once
#include <vector>

#include "DispatchFixture.h"
#include "net/RequestType.h"
#include "net/SockAddr.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerAdmission.h"
#include "online/peer/PeerLink.h"
#include "player/User.h"
#include "servers/Village.h"
#include "ui/UiSeams.h"
#include "world/Tournament.h"

inline constexpr int16_t kLocalRow = 5;

// What the fakes saw.
struct VillageCalls {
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
        MarkPeerLinkStale();
        g_Tournament = TournamentBracketState();
        seams_.Put(g_UiSeams.ChangeZone, [](int zone, int start) { calls_.zoneChanges.push_back({zone, start}); });
    }

    void TearDown() override {
        ResetPeerLink();
        DispatchTest::TearDown();
    }

    // The peer link from its reset, its phase time and registration stamp at
    // a time no step of a test reaches: a message that restarts one shows.
    static void MarkPeerLinkStale() {
        ResetPeerLink();
        g_UdpPhaseTime = kStaleStamp;
        g_PeerLinkTimers.reauthStamp = kStaleStamp;
    }
    static bool PhaseRestarted() { return g_UdpPhaseTime != kStaleStamp; }
    static bool RegistrationStamped() { return g_PeerLinkTimers.reauthStamp != kStaleStamp; }
    static constexpr uint32_t kStaleStamp = 0xFFFF0000u;

    static User& Row(int i) { return GameData::Instance()->GetUsers()[i]; }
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
