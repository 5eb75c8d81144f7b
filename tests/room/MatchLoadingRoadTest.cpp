// The road from the waiting room into the match across the server's messages,
// the loading screen and the peer link's room phase, step by step on a manual
// clock: 17 -> request 7 -> 101 (request 87, phase -2) -> the peer handshake
// or the phase's time-out -> 65 -> more than 2,999 ms -> 93 -> 5 per member
// -> 15 -> state 9.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/zone/RewardRequests.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "support/SendRecorder.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerDispatcher.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameDispatcher.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "support/ManualClock.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "world/BattleRoomTables.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "zone/PracticeGame.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kLocal = 2;
constexpr int kPeer = 5;
constexpr int kPeerSeat = 10;
constexpr int kStepMs = 20;
const SockAddr kPeerPublic = {2, 7205, {10, 0, 0, 5}};

Bytes Address(const SockAddr& a) {
    return {2, 0, static_cast<uint8_t>(a.port >> 8), static_cast<uint8_t>(a.port), a.ip[0], a.ip[1], a.ip[2], a.ip[3],
            0, 0, 0, 0, 0, 0, 0, 0};
}

struct LoadingRoad : ::testing::Test {
    InGameFolder game;
    ManualClock clock;
    SeamOverrides seams;
    SendRecorder sent;

    void SetUp() override {
        ASSERT_TRUE(game.ok());
        StartFightingGame(seams);
        InstallBattleRoom();
        ResetPeerLink();
        g_UdpServerCheck = 0;
        seams.Put(g_OnlineSeams.LoadLoadingSheets, &LoadLoadingSheets);
        seams.Put(g_OnlineSeams.RestoreRoomPlayersHp, &RestoreRoomPlayersHp);
        SetGameServerLoggedIn(true);
        g_localUserIndex = kLocal;
        g_RoomNumber = 3;
        RoomListEntry& e = g_RoomList[3];
        e.InitForKind(2);  // team brawl
        e.playerCount = 2;
        g_Room.ResetSlots();
        g_Room.players[0] = kLocal;
        g_Room.players[kPeerSeat] = kPeer;
        g_Room.teams[kPeerSeat] = kTeamB;
        g_OwnSlot = 0;
        for (int row : {kLocal, kPeer}) {
            FighterRow(row)->present = 1;
            FighterRow(row)->roomNumber = 3;
        }
        GAME_SUN = kStateWaitingRoom;
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        ResetPeerLink();
        g_UdpServerCheck = 0;
        ResetGameState();
    }

    // One step of the frame while loading: the peer link's upkeep, then the loading screen.
    void Step() {
        UpdatePeerLink();
        RunMatchLoadingScreen();
        clock.Advance(kStepMs);
    }
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent.Requests()) out.push_back(r.body);
        return out;
    }
    static Bytes PeerAddresses() {
        Bytes m = {101};
        for (int s = 0; s < kRoomSeats; ++s) {
            m.push_back(static_cast<uint8_t>(s));
            if (s != 0 && s != kPeerSeat) continue;
            const int row = s == 0 ? kLocal : kPeer;
            const SockAddr pub = s == 0 ? SockAddr{2, 7202, {10, 0, 0, 2}} : kPeerPublic;
            m.insert(m.end(), {static_cast<uint8_t>(row), 0});
            for (const Bytes& a : {Address(pub), Address(pub)}) m.insert(m.end(), a.begin(), a.end());
        }
        return m;
    }
    // From 17 to the peer phase: loaded, reported, addresses in.
    void LoadAndLink() {
        DispatchGameMessage(Bytes{17, 0, 0, 0, kPeerSeat, 0, 0xFF, 0xFF, 0xFF, 0xFF});
        ASSERT_EQ(GAME_SUN, kStateMatchLoading);
        Step();
        ASSERT_EQ(g_LoadingPhase, -10);
        Step();
        ASSERT_EQ(Requests(), (std::vector<Bytes>{{7}}));
        DispatchGameMessage(PeerAddresses());
        ASSERT_EQ(g_LoadingPhase, -2);
        ASSERT_EQ(g_RoomPeerConnect, 1);
    }
    int SecondConnectsTo(int row) const {
        int n = 0;
        for (const SentPeerMessage& m : sent.PeerMessages()) n += m.opcode == 43 && m.userIndex == row && m.direct;
        return n;
    }
    // The rest of the road once the peer phase is over: 65, 93 after more than 2,999 ms, the marks, the start.
    void FinishRoad(const std::vector<Bytes>& before) {
        std::vector<Bytes> want = before;
        want.push_back({65});
        EXPECT_EQ(Requests(), want);
        EXPECT_EQ(g_LoadingPhase, -3);
        const uint32_t reported = g_LoadingTime;
        while (clock.now - reported <= kLoadingSettleMs) {
            EXPECT_EQ(g_LoadingPhase, -3);
            Step();
        }
        Step();
        EXPECT_EQ(g_LoadingPhase, -4);
        want.push_back({93});
        EXPECT_EQ(Requests(), want);
        for (int row : {kLocal, kPeer}) DispatchGameMessage(Bytes{5, 1, static_cast<uint8_t>(row), 0});
        EXPECT_EQ(g_Room.loaded[0], 1);
        EXPECT_EQ(g_Room.loaded[kPeerSeat], 1);
        DispatchGameMessage(Bytes{15, 1});
        EXPECT_EQ(GAME_SUN, kStateMatch);
        EXPECT_EQ(g_MatchInPlay, 1);
        EXPECT_EQ(FighterRow(kPeer)->hp, FighterRow(kPeer)->GetMaxHp());
    }
};

TEST_F(LoadingRoad, ThePeerHandshakeEndsThePeerPhaseAndTheMatchStarts) {
    LoadAndLink();
    EXPECT_EQ(Requests(), (std::vector<Bytes>{{7}, {87}}));
    for (int i = 0; i < 40; ++i) Step();  // 800 ms: a second connect every 333 ms, the screen waits
    EXPECT_EQ(g_LoadingPhase, -2);
    EXPECT_GE(SecondConnectsTo(kPeer), 2);
    // the peer's echo: requester (local), answerer (the peer)
    const Bytes echo = {kLocal, 0, kPeer, 0};
    DispatchPeerMessage(44, echo, kPeerPublic, clock.now);
    EXPECT_EQ(FighterRow(kPeer)->peerLinkSettled, 1);
    Step();
    EXPECT_EQ(g_RoomPeerConnect, 0);
    EXPECT_EQ(FighterRow(kPeer)->viaRelay, 0);
    EXPECT_EQ(g_PeerLinkTimers.reauthStamp, 0u);  // no UDP server check asked for
    FinishRoad({{7}, {87}});
}

TEST_F(LoadingRoad, PeersThatNeverLinkEndThePhaseAfterTenSecondsThroughTheRelay) {
    g_UdpServerCheck = 1;
    LoadAndLink();
    const uint32_t linkStart = g_UdpPhaseTime;
    while (clock.now - linkStart <= kRoomPhaseEndMs) {
        EXPECT_EQ(g_LoadingPhase, -2);
        Step();
    }
    EXPECT_EQ(g_RoomPeerConnect, 1);  // not over within 9,999 ms
    Step();
    EXPECT_EQ(g_RoomPeerConnect, 0);
    EXPECT_EQ(FighterRow(kPeer)->viaRelay, 1);
    // the loading screen re-registers with the UDP server as it goes on
    EXPECT_EQ(g_PeerLinkTimers.reauthStamp, g_LoadingTime);
    FinishRoad({{7}, {87}});
}

// The tips of the sample's text table take turns under the members, four
// seconds each, passing over the tips the table has no words for; the next
// loading goes on with the tip after the last one shown.
TEST_F(LoadingRoad, TheLoadingTipsTakeTurnsUnderTheMembers) {
    ASSERT_TRUE(CreateUiFonts());
    CreatePage(1, 800, 600);
    TextTable::DestroyAndFree();  // the sample folder's table
    std::vector<int> worded;
    for (int tip = 0; tip < kLoadingTipCount; ++tip)
        if (*TextTable::GetInstance()->GetText(LoadingTips[tip].key, LoadingTips[tip].utf8)) worded.push_back(tip);
    ASSERT_GE(worded.size(), 3u) << "the sample holds a few tips";
    ASSERT_LT(worded.size(), size_t(kLoadingTipCount)) << "some tips have no words here";
    const auto after = [&](int tip) {
        const auto at = std::find(worded.begin(), worded.end(), tip);
        EXPECT_NE(at, worded.end()) << "tip " << tip << " has no words";
        return at == worded.end() || at + 1 == worded.end() ? worded.front() : *(at + 1);
    };
    const auto inkInBand = [] {
        int ink = 0;
        for (int y = 546; y < 586; ++y)
            for (int x = 100; x < 700; ++x) ink += ReadPixel(x, y) == MakeColor16(255, 255, 255);
        return ink;
    };

    DispatchGameMessage(Bytes{17, 0, 0, 0, kPeerSeat, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    Step();
    int shown = ShownLoadingTip();
    EXPECT_GT(inkInBand(), 20);
    for (int turn = 0; turn < int(worded.size()) + 1; ++turn) {
        const uint32_t since = clock.now - kStepMs;
        while (clock.now - since < 4000) {
            EXPECT_EQ(ShownLoadingTip(), shown);
            Step();
        }
        Step();
        EXPECT_EQ(ShownLoadingTip(), after(shown)) << "turn " << turn;
        shown = ShownLoadingTip();
    }
    // the match after: its loading opens on the next tip
    DispatchGameMessage(Bytes{17, 0, 0, 0, kPeerSeat, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    Step();
    EXPECT_EQ(ShownLoadingTip(), after(shown));
}

}  // namespace
