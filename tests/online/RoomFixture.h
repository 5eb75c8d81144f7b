// The server's room messages on top of the village fixture: a fresh room
// record, room list and lobby values, a game object, and fakes of the room
// screens' seams that note their calls. The local user (row 5) has the lobby
// character 2 and stands in zone 2 with its zone list.
#pragma once
#include <string>
#include <vector>

#include "VillageFixture.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/Bot.h"
#include "messages/ChatLog.h"
#include "online/place/OwnInfo.h"
#include "servers/Wire.h"
#include "ui/PopupMenu.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"
#include "world/UserList.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"
#include "support/WorldResets.h"

inline constexpr int kRoomZone = 2;
inline constexpr int kLobbyCharacter = 2;

struct RoomCalls {
    std::vector<std::vector<int>> waitingRooms;  // kind, grade flag, own row, room
    std::vector<std::pair<int, int>> guestEntries;
    int lobbyReturns = 0;
    int zoneReloads = 0;
    int botsAtEntry = -1;
};

class RoomTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        ResetRoomState();
        ResetRoomLobbyShared();
        GetBotManager().Clear();
        ClearAllChatLogs();
        CloseAllMenus();
        g_pGame = &game_;
        g_FightEnabled = 0;
        g_FightEnabledSaved = 0;
        GetOwnInfo().lobbyCharacter = kLobbyCharacter;
        room_ = RoomCalls{};
        seams_.Put(g_OnlineSeams.EnterWaitingRoom, [](int kind, int grade, int row, int room) {
            room_.waitingRooms.push_back({kind, grade, row, room});
            room_.botsAtEntry = GetBotManager().Count();
            GAME_SUN = kStateWaitingRoom;
        });
        seams_.Put(g_OnlineSeams.EnterWaitingRoomAsGuest, [](int row, int room) {
            room_.guestEntries.push_back({row, room});
            GAME_SUN = kStateWaitingRoom;
        });
        seams_.Put(g_OnlineSeams.ReturnToRoomLobby, [] {
            ++room_.lobbyReturns;
            GAME_SUN = kStateRoomLobby;
        });
        seams_.Put(g_OnlineSeams.ReloadZoneAfterRoom, [] { ++room_.zoneReloads; });
        zones_.ParseText("*ZONE_INFO\n{\n*INDEX 0\n}\n*ZONE_INFO\n{\n*INDEX 2\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 3\n*ENABLE_NOGAME 1\n}\n"
                         "*ZONE_INFO\n{\n*INDEX 4\n*FIELD_MOP_ZONE 1\n}\n");
        LendZoneTable(&zones_);
        for (const int row : {int{kLocalRow}, 30, 40, 41}) Person(row, kRoomZone);
    }
    void TearDown() override {
        CloseAllMenus();
        GetBotManager().Clear();
        LendZoneTable(nullptr);
        g_pGame = nullptr;
        ResetRoomState();
        ResetRoomLobbyShared();
        VillageTest::TearDown();
    }

    // A present user of the zone, in its zone's list, in no room.
    static void Person(int row, int zone) {
        User& u = Row(row);
        u.present = 1;
        u.zone = static_cast<int16_t>(zone);
        u.roomNumber = -1;
        u.accountId = "acct" + std::to_string(row);
        u.nickname = "nick" + std::to_string(row);
        ZoneUserList(zone)->AddUser(u.accountId.c_str(), u.nickname.c_str(), row);
    }
    // The local user seated in seat 0 of room `room` with others in the seats given.
    static void SeatLocalUserIn(int16_t room, std::vector<std::pair<int, int>> others = {}) {
        g_Room.ResetSlots();
        g_RoomNumber = room;
        g_RoomList[room].InitForKind(3);
        g_Room.players[0] = kLocalRow;
        g_OwnSlot = 0;
        Row(kLocalRow).roomNumber = room;
        for (const auto& [seat, row] : others) {
            g_Room.players[seat] = static_cast<int16_t>(row);
            Row(row).roomNumber = room;
        }
        GAME_SUN = kStateWaitingRoom;
    }
    static bool InZoneList(int row, int zone = kRoomZone) {
        return ZoneUserList(zone)->ContainsName(Row(row).accountId.c_str());
    }
    // A log's text, its lines joined (the logs are not laid out here, so they wrap anywhere).
    static std::string LogText(ChatLogId log) {
        std::string all;
        const ChatLog& l = GetChatLog(log);
        for (int i = 0; i < l.LineCount(); ++i) all += l.Line(i).text;
        return all;
    }

    Game game_;
    ZoneTable zones_;
    inline static RoomCalls room_;
};
