// The room messages of loading, start, notices and cards without the
// connections: the dispatch fixture with a room (number 5) whose seat 0 holds
// the local row 0 and seat 10 row 12, a game object, the peer link at rest, a
// manual clock, and fakes for the loading picture and the HP refill.
#pragma once
#include "DispatchFixture.h"
#include "core/Game.h"
#include "messages/ChatLog.h"
#include "online/peer/PeerLink.h"
#include "support/ManualClock.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

// The user row and the seat of the rival differ on purpose (12 and 10), so code that mixes up a
// seat with a row hits the wrong element and a test shows it.
inline constexpr int kOther = 12;
inline constexpr int kOtherSeat = 10;
inline constexpr int kRoom = 5;

class MatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        ResetRoomState();
        g_Room.ResetSlots();
        ResetPeerLink();
        LayoutChatLogs();
        // Kept before the pointer moves to the fixture's own game, because TearDown has to put the
        // former pointer back before game_ is destroyed.
        savedGame_ = g_pGame;
        g_pGame = &game_;
        SetGameServerLoggedIn(true);
        g_RoomNumber = kRoom;
        g_RoomList[kRoom].InitForKind(1);
        Entry().category = 1;
        Entry().variant = 0;
        Entry().extra = 0;
        Entry().playerCount = 2;
        Seat(0, 0);
        Seat(kOtherSeat, kOther);
        g_OwnSlot = 0;
        Users()[0].nickname = "me";
        Users()[kOther].nickname = "rival";
        GAME_SUN = kStateWaitingRoom;
        // The picture fake writes 0 or 1, so -1 still standing after a dispatch means that no
        // loading picture was asked for.
        quizSheets_ = -1;
        refills_ = 0;
        seams_.Put(g_OnlineSeams.LoadLoadingSheets, [](bool quiz) { quizSheets_ = quiz; });
        // Gives the row of each occupied seat 1000 HP and counts the call. Whatever a handler sets
        // before the refill is overwritten, which lets a test tell the order of the two.
        seams_.Put(g_OnlineSeams.RestoreRoomPlayersHp, [] {
            ++refills_;
            for (int s = 0; s < kRoomSeats; ++s)
                if (g_Room.players[s] >= 0) Users()[g_Room.players[s]].SetHp(1000, g_Room.players[s]);
        });
    }
    void TearDown() override {
        g_pGame = savedGame_;
        ResetRoomState();
        ResetPeerLink();
        ClearAllChatLogs();
        DispatchTest::TearDown();
    }

    static User* Users() { return GameData::Instance()->GetUsers(); }
    static RoomListEntry& Entry() { return g_RoomList[kRoom]; }
    // Puts a row in a seat without emptying a seat it already has, so one row can sit in two seats
    // at once.
    static void Seat(int seat, int row) {
        g_Room.players[seat] = static_cast<int16_t>(row);
        User& u = Users()[row];
        u.present = 1;
        u.roomNumber = kRoom;
    }
    static std::vector<std::vector<uint8_t>> RequestBodies(const SendRecorder& r) {
        std::vector<std::vector<uint8_t>> out;
        for (const SentRequest& s : r.Requests()) out.push_back(s.body);
        return out;
    }
    static std::vector<std::string> LogTexts(ChatLogId id) {
        std::vector<std::string> out;
        const ChatLog& log = GetChatLog(id);
        for (int i = 0; i < log.LineCount(); ++i) out.push_back(log.Line(i).text);
        return out;
    }

    ManualClock clock_;
    Game game_;
    Game* savedGame_ = nullptr;
    // Static because the fakes are lambdas without captures and can reach no fixture object. The
    // values outlive a single test, so SetUp sets them again each time.
    inline static int quizSheets_ = -1;
    inline static int refills_ = 0;
};
