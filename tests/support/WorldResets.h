// The tests' resets of the world's and the castles' globals: each puts the
// objects back as the start of a run has them, so a test starts clean whatever
// ran before it. The game itself never resets them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/GameState.h"
#include "player/CastleHolders.h"
#include "world/ArenaBoards.h"
#include "world/DungeonWorld.h"
#include "world/GuildState.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/Npc.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldMap.h"
#include "world/Zone.h"

inline void ResetCastleState() { g_CastleState = CastleState(); }

inline void ResetArenaBoards() {
    g_TeamBattleBoard = TeamBattleBoard();
    g_SkyZoneBoard = SkyZoneBoard();
}

inline void ResetGuildState() {
    g_GuildWindow = GuildWindowState{};
    g_GuildMarkEditor = GuildMarkEditor{};
}

// The running war object as a fresh one, its animations unloaded.
inline void ResetGuildWar() {
    GuildWar& w = GetGuildWar();
    w.Reset();
    w.ResetFlags();
    w.captureClock = 0;
    w.captureGauge = 0;
    w.notice = kNoticeNone;
    w.noticeTime = 0;
    for (Ani& a : w.flagAni) a.Clear();
    for (Ani& a : w.soldierFlagAni) a.Clear();
}

inline void ResetMissionState() {
    g_MissionRunning = 0;
    MissionCountdown = MissionCountdownState{};
    g_MissionCleared = 0;
}

inline void ResetPartyRequests() {
    g_PartyInvitation = PartyInvitation{};
    g_GuildInvitation = GuildInvitation{};
}

inline void ResetRoomMatchState() {
    g_Ball = BallState();
    for (Gatekeeper& g : g_Gatekeepers) g = Gatekeeper();
    g_Gem = GemState();
    g_GemHolder = -1;
    g_ModeCountdown = 0;
    g_CountdownReported = 0;
    for (FallingObject& o : g_ThrowingStars.records) o = FallingObject();
    for (RoomItemSlot& s : g_RoomItemSlots) s = RoomItemSlot();
    g_MatchMapIndex = 0;
    g_MatchInPlay = 0;
    g_DownFrames = 0;
    g_LoadingPhase = 0;
    g_LoadingTime = 0;
    g_MatchEnded = 0;
    g_MatchEndTime = 0;
    g_MatchOutcome = 0;
    g_WinningTeam = 0;
    g_TeamScoreA = g_TeamScoreB = 0;
}

// No wait, the room lobby as the screen left.
inline void ResetRoomAnswerWait() {
    CancelRoomAnswerWait();
    g_SavedGameState = kStateRoomLobby;
}

inline void ResetRoomLobbyShared() {
    g_SelectedRoom = -1;
    std::fill(std::begin(g_RoomMemberPopup), std::end(g_RoomMemberPopup), int16_t{-1});
    g_InviterName.clear();
    g_InvitedRoom = -1;
    g_NoGame = 0;
    g_RoomLobby = RoomLobbyState();
    ResetRoomAnswerWait();
}

// Fresh room, room list, match objects and lobby values.
inline void ResetRoomState() {
    g_Room = Room();
    ResetRoomMatchState();
    for (RoomListEntry& e : g_RoomList) e = RoomListEntry();
    g_RoomNumber = -1;
    g_HostSlot = 0;
    g_OwnSlot = 0;
    g_KicksUsed = 0;
    g_TagPickPhase = 1;
    g_RoomListPage = 0;
    g_LobbyQuizFlag = 0;
    g_ArcadeFighterType = -1;
    ResetRoomLobbyShared();
}

// The world as at start: empty lists, no mission, a fresh war (its board
// shown), fresh map information and world map, both grids reset.
inline void ResetWorldState() {
    ClearAllUserLists();
    ResetMissionState();
    ResetGuildWar();
    ReleaseMaps();
    g_FieldMap.Reset();
    g_RoomMap.Reset();
    ReleaseMapInfo();
    ReleaseWorldMap();
    g_MapInfo = new MapInfo();
    g_pWorldMap = new WorldMap();
    g_MarkerFrames = MarkerFrames{};
    g_DungeonWorld = DungeonWorld{};
    g_QuizState = QuizState{};
    g_QuizSheet.Release();
    MinimapZoomed = 0;
    RequestPending = 0;
    ResetTownNpcs();
}
