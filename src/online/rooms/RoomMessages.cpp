/*
 * Applies the server's word on the room list and on entering and leaving rooms. The handlers read
 * and check their fields first, then write g_RoomList, the user's roomNumber and, for the current
 * room, g_Room. Entering takes a user off the place's lists through LeavePlaceLists; leaving and
 * being kicked meet in UserLeftRoom, which puts the user back. When the local user leaves,
 * OwnLeave also takes down the room screens, restores the lobby character and links to the zone's
 * peers again. A negative room number is mostly ignored, while one past the list throws.
 */
#include "online/rooms/RoomMessages.h"

#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "enemies/Bot.h"
#include "fight/FighterMessages.h"
#include "media/CSound.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerLink.h"
#include "online/place/OwnInfo.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/RoomMatchState.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kPracticeBotX = 574, kPracticeBotY = 141;
constexpr int kCastleKind = 6;
constexpr int kInvitationSound = 2;
constexpr int kRevivedProtection = 200;
constexpr int kActionStateToPlace = 1;
constexpr int kHpToPeersKind = 0;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// A row a room message names: 0..410 (the computer fighters' rows included).
User& UserAt(int index) {
    Check(IsValidUserIndex(index) && GameData::Instance()->GetUsers());
    return GameData::Instance()->GetUsers()[index];
}

void CheckRoom(int room) { Check(room >= 0 && room < kRoomListSize); }

// With count set the box gets the countdown of 30; without it the countdown stays as
// ShowMessageBox left it.
void RefusalBox(const char* key, const char* utf8, bool count) {
    ShowMessageBox(Text(key, utf8));
    if (count) g_MessageBox.MessageBoxCountdown = kRoomRefusalBoxCount;
}

// Back to the screen the room request came from.
void GoBackFromRoomRequest() {
    // The lobby has to be entered through its own call, while another saved state can simply be
    // written back.
    if (g_SavedGameState == kStateRoomLobby)
        g_OnlineSeams.ReturnToRoomLobby();
    else
        GAME_SUN = g_SavedGameState;
}

// A user in a room is no longer shown in the place.
void LeavePlaceLists(const User& u) {
    // ZoneUserList may give null for the zone, but the place's own list is cleaned either way.
    // UserLeftRoom later adds the user to both kinds of list again.
    if (UserList* list = ZoneUserList(u.zone)) list->RemoveByName(u.accountId.c_str());
    g_PlaceUsers.RemoveByName(u.accountId.c_str());
}

void SeatPracticeBot() {
    g_Room.botDifficulty = 0;
    g_Room.practiceOption = 1;
    g_Room.botCursor = 0;
    // Earlier bots go first, so the practice room holds exactly this one. With the cursor at 0 it
    // takes the row kFirstBotRow.
    GetBotManager().Clear();
    AddBot(g_Room.botCursor, kFirstBotRow + g_Room.botCursor, 0, kPracticeBotX, kPracticeBotY, g_Room.botDifficulty);
    g_Room.botPlacing = 0;
}

// OwnLeave must ask this before LeaveRoomScreens, which sets g_RoomNumber to -1 and so makes it
// false.
bool InRoomScreens() { return g_RoomNumber >= 0 && (GAME_SUN == kStateWaitingRoom || GAME_SUN == kStateFade); }

// Steps 1 to 4 of the local user's way out of a room: the room forgotten,
// the zone back, a fallen fighter revived, the action and holds reset.
void LeaveRoomScreens(User& me) {
    g_RoomNumber = -1;
    g_MatchEnded = 0;
    g_Sound.StopMusic();
    ClearTextInput();
    CloseAllMenus();
    if (g_MapInfo) g_MapInfo->playingTrack = -1;  // the zone starts its music again
    g_OnlineSeams.ReloadZoneAfterRoom();
    // Someone who leaves while knocked out would otherwise stand in the zone with no hit points.
    // SetHp comes before SendUdpHp, which is handed no value of its own.
    if (me.hp < 1) {
        me.visible = 1;
        me.respawnCounter = kRevivedProtection;
        me.SetHp(me.GetMaxHp(), g_localUserIndex);
        SendUdpHp(kHpToPeersKind);
        if (g_pGame) {
            g_pGame->knockedOut = 0;
            g_pGame->deathReported = 0;
        }
        me.balloonTime = 0;
    }
    me.ResetAction();
    if (g_pGame) g_pGame->ResetHoldCounters();
}

// Step 5: the character the lobby knew, on the row and at the server.
void RestoreLobbyCharacter(User& me) {
    const int type = GetOwnInfo().lobbyCharacter;
    // A room may have given the row another fighter through the seat messages, so the row, its
    // assets and the server are all set back to the same type.
    me.SetCharacterType(type);
    SetUserCharacterType(g_localUserIndex, type, 0);
    SendCharacterSelect(type, kCharacterSelectSwitch, 0);
}

// The practice room entered through zone 0's door goes back out of that door.
void LeaveArcadePracticeRoom() {
    ClearAllChatLogs();
    // Cleared here so that the next room the user leaves ends in the lobby again. The caller has
    // already made sure that g_pGame is not null.
    g_pGame->arcadeEntry = 0;
    g_CurrentMusicTrack = -1;
    const int mapZone = g_MapInfo ? g_MapInfo->zone : 0;
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    if (mapZone == 527)
        ChangeLocalZone(527, 3);
    else if (mapZone == 528)
        ChangeLocalZone(528, 4);
    else
        ChangeLocalZone(kMainVillageZone, 3);
}

// A kick and a plain leave share the clean-up but end differently: a kick shows its box and goes
// through ReturnToRoomLobby, a leave sets the lobby state itself and may go on out of the practice
// door. Outside the room screens neither does more than clear g_MatchEnded for a kick.
void OwnLeave(User& me, bool kicked) {
    if (kicked) g_MatchEnded = 0;
    if (!InRoomScreens()) return;
    LeaveRoomScreens(me);
    if (kicked) ShowMessageBox(Text("_TEXT_MSGBOX_KICKED__", "강제퇴장 당하셨습니다"));
    RestoreLobbyCharacter(me);
    if (kicked) g_OnlineSeams.ReturnToRoomLobby();
    ConnectZonePeers(me);
    // The room may have changed whether fighting is allowed; the saved value is put back on both
    // ways out.
    g_FightEnabled = g_FightEnabledSaved;
    if (kicked) return;
    GAME_SUN = kStateRoomLobby;
    if (g_pGame && g_pGame->arcadeEntry) LeaveArcadePracticeRoom();
}

// What types 14 and 29 share once the entry's fields are written.
void UserLeftRoom(int index, int room, User& u, bool kicked) {
    u.roomNumber = -1;
    if (index == g_localUserIndex) OwnLeave(u, kicked);
    // OwnLeave sets g_RoomNumber to -1 when it takes down the room screens, so after that this no
    // longer matches for the local user; it serves the others leaving the room the local user is
    // in.
    if (room == g_RoomNumber) g_Room.RemovePlayer(index);
    RoomListEntry& e = g_RoomList[room];
    // A message 14 that says the room is no longer in use empties the entry here. A kick carries
    // no such flag, so the stored one is used.
    if (!e.inUse) e.Clear();
    if (UserList* list = ZoneUserList(u.zone)) list->AddUser(u.accountId.c_str(), u.nickname.c_str(), index);
    // The rest makes another user appear again in the place on the local screen. Rows from
    // kPlaceUserCount up, such as the computer fighters', have no place there.
    if (index == g_localUserIndex || GAME_SUN != kStateZone || index >= kPlaceUserCount) return;
    const User* me = LocalUser();
    if (!me || u.zone != me->zone) return;
    // off the map until its first move arrives
    u.x = -1000;
    u.y = -1000;
    // Taken before BeginPeerConnect starts the link over; a user who was already linked is also
    // sent the local action state.
    const bool linked = u.peerLinkSettled;
    SetWorldPeerConnect(1);
    RestartUdpPhaseTime();
    u.BeginPeerConnect();
    if (linked) SendUdpActionState(kActionStateToPlace);
    g_PlaceUsers.AddUser(u.accountId.c_str(), u.nickname.c_str(), index);
}

// The invitation opens its menu only where the local user may follow it.
// The player count and the two sides' guild ids that several messages carry in a row.
struct CountAndGuilds {
    uint8_t count;
    int32_t guild1, guild2;
};
// Returns the fields instead of storing them, so a message that ends early throws before the entry
// is touched.
CountAndGuilds GetCountAndGuilds(PayloadReader& in) {
    CountAndGuilds c;
    c.count = GetU8(in);
    c.guild1 = static_cast<int32_t>(GetU32(in));
    c.guild2 = static_cast<int32_t>(GetU32(in));
    return c;
}
void PutCountAndGuilds(RoomListEntry& e, const CountAndGuilds& c) {
    e.playerCount = static_cast<int8_t>(c.count);
    e.guildIds[0] = c.guild1;
    e.guildIds[1] = c.guild2;
}

// More than a test: once the user's own conditions hold it closes the open menus, leaving the
// screen free for the invitation. The caller must have checked room, which indexes the list here.
bool InvitationShows(int room) {
    if (UiState::IsBlockingMenuOpen()) return false;
    const User* me = LocalUser();
    if (!me) return false;
    const ZoneBase* zone = FindZoneBase(me->zone);
    // The main village passes whatever its record says; another zone passes only with a negative
    // FIELD_MOP_ZONE.
    if (!zone || (me->zone != kMainVillageZone && zone->FIELD_MOP_ZONE >= 0)) return false;
    if (GAME_SUN != kStateRoomLobby && GAME_SUN != kStateZone) return false;
    // the zone's no-game flag: from its record, or set while the player plays there
    const bool noGame = zone->ENABLE_NOGAME || g_NoGame;
    if (me->roomNumber >= 0 || g_RefuseRoomInvites || noGame || me->fishingState != 0) return false;
    CloseAllMenus();
    if (GAME_SUN == kStateRoomLobby) {
        const bool quizRoom = g_RoomList[room].category == kCategoryQuiz;
        // The lobby's kind and the room's must agree: a quiz room is not offered in the ordinary
        // lobby, nor an ordinary room in the quiz lobby.
        if (quizRoom != (g_LobbyQuizFlag != 0)) return false;
    }
    return true;
}

}  // namespace

void HandleRoomCreateResult(PayloadReader& in) {
    if (GetU8(in) != 1) {
        RefusalBox("_TEXT_MSGBOX_CAN_NOT_CREATE_ROOM__", "방을 만들수 없습니다", true);
        g_OnlineSeams.ReturnToRoomLobby();
        return;
    }
    const int16_t creator = GetI16(in);
    const int16_t room = GetI16(in);
    if (creator < 0 || room < 0) return;
    User& u = UserAt(creator);
    CheckRoom(room);
    // A scratch entry, so that the stored one changes only after the last byte has been read.
    RoomListEntry read;
    const uint8_t kind = GetU8(in);
    read.itemUse = GetU8(in);
    GetStdString(in, read.title);
    GetStdString(in, read.password);
    read.guildIds[0] = static_cast<int32_t>(GetU32(in));
    read.guildIds[1] = static_cast<int32_t>(GetU32(in));
    const uint8_t gradeFlag = GetU8(in);
    read.minLevel = GetI16(in);
    read.maxLevel = GetI16(in);
    // This byte is not used, but reading it makes a message without it fail before anything is
    // stored.
    GetU8(in);

    RoomListEntry& e = g_RoomList[room];
    e.itemUse = read.itemUse;
    e.title = read.title;
    e.password = read.password;
    e.guildIds[0] = read.guildIds[0];
    e.guildIds[1] = read.guildIds[1];
    e.minLevel = read.minLevel;
    e.maxLevel = read.maxLevel;
    e.InitForKind(kind);
    u.roomNumber = room;
    if (creator == g_localUserIndex) {
        // The bot is seated before the waiting room is entered, so it is already there when the
        // screen opens.
        if (kind == kPracticeRoomKind) SeatPracticeBot();
        g_KicksUsed = 0;
        g_OnlineSeams.EnterWaitingRoom(kind, gradeFlag, creator, room);
    }
    LeavePlaceLists(u);
}

void HandleRoomListEntry(PayloadReader& in) {
    const int16_t room = GetI16(in);
    if (room < 0) return;
    CheckRoom(room);
    // Starts from the stored entry because the message does not bring every field; the kind, for
    // one, is kept.
    RoomListEntry read = g_RoomList[room];
    GetStdString(in, read.title);
    GetStdString(in, read.password);
    read.playerCount = static_cast<int8_t>(GetU8(in));
    read.playerLimit = static_cast<int8_t>(GetU8(in));
    read.playing = GetU8(in);
    read.category = static_cast<int8_t>(GetU8(in));
    // the category picks the map-choice limits and the lobby's tabs
    Check(read.category >= 0 && read.category < kArenaCategoryCount);
    read.extra = static_cast<int8_t>(GetU8(in));
    read.itemUse = GetU8(in);
    GetU8(in);  // the team mode: the team-mode message decides the letters
    read.variant = static_cast<int8_t>(GetU8(in));
    read.guildIds[0] = static_cast<int32_t>(GetU32(in));
    read.guildIds[1] = static_cast<int32_t>(GetU32(in));
    read.minLevel = GetI16(in);
    read.maxLevel = GetI16(in);
    read.inUse = 1;
    g_RoomList[room] = read;
}

void HandleRoomJoinResult(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 0:
        RefusalBox("_TEXT_MSGBOX_CAN_NOT_JOIN_IN_ROOM__", "방에 참여 할수 없습니다", true);
        GoBackFromRoomRequest();
        break;
    case 2:
        RefusalBox("_TEXT_MSGBOX_CAN_NOT_ENTER_BECAUSE_LEVEL_NOTMATCH__", "레벨이 맞지 않아 입장 불가능합니다",
                   false);
        GoBackFromRoomRequest();
        break;
    case 1:
    // Sub 4 is the shorter form: it leaves out the player count, the guild ids and the item flag,
    // which keep the values copied from the stored entry.
    case 4: {
        const int16_t index = GetI16(in);
        const int16_t room = GetI16(in);
        if (index < 0 || room < 0) return;
        User& u = UserAt(index);
        CheckRoom(room);
        RoomListEntry read = g_RoomList[room];
        if (sub == 1) read.playerCount = static_cast<int8_t>(GetU8(in));
        read.kind = static_cast<int8_t>(GetU8(in));
        read.variant = static_cast<int8_t>(GetU8(in));
        read.extra = static_cast<int8_t>(GetU8(in));
        GetU8(in);  // the team mode: the team-mode message decides the letters
        if (sub == 1) {
            read.guildIds[0] = static_cast<int32_t>(GetU32(in));
            read.guildIds[1] = static_cast<int32_t>(GetU32(in));
            read.itemUse = GetU8(in);
        }
        // Stored before EnterWaitingRoomAsGuest, so that the waiting room finds the new kind and
        // variant in the list.
        g_RoomList[room] = read;
        u.roomNumber = room;
        if (index == g_localUserIndex) g_OnlineSeams.EnterWaitingRoomAsGuest(index, room);
        LeavePlaceLists(u);
        break;
    }
    case 3: {
        uint8_t open[kRoomSeats];
        // The flags are read in one go, so a short message leaves all the seats as they were.
        GetBytes(in, open, sizeof open);
        for (int s = 0; s < kRoomSeats; ++s) g_Room.seatOpen[s] = open[s];
        break;
    }
    case 5: {
        const uint8_t slot = GetU8(in);
        // There are three slots, 0 to 2; a higher one is ignored, whereas a bad member index below
        // throws.
        if (slot > 2) return;
        const int16_t index = GetI16(in);
        // a member the room's peer messages go to, or none
        Check(index >= -1 && index < kPlaceUserCount);
        g_Room.extraMembers[slot] = index;
        break;
    }
    default:
        break;
    }
}

void HandleRoomListEntryStatus(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub != 1 && sub != 2) return;
    const int16_t room = GetI16(in);
    if (room < 0) return;
    CheckRoom(room);
    if (sub == 1) {
        const uint8_t inUse = GetU8(in);
        const CountAndGuilds c = GetCountAndGuilds(in);
        RoomListEntry& e = g_RoomList[room];
        e.inUse = inUse;
        PutCountAndGuilds(e, c);
    } else {
        // Sub 2 reports just whether the room is playing; its counts and guild ids stay.
        g_RoomList[room].playing = GetU8(in);
    }
}

void HandleRoomInvitation(PayloadReader& in) {
    std::string inviter;
    GetStdString(in, inviter);
    const int16_t room = GetI16(in);
    CheckRoom(room);
    // Kept even when the menu is not shown, so the two always name the latest invitation.
    g_InviterName = inviter;
    g_InvitedRoom = room;
    if (!InvitationShows(room)) return;
    PlaySoundEffect(kInvitationSound);
    OpenMenu(kMenuRoomInvitation);
}

void HandleRoomLeave(PayloadReader& in) {
    const int16_t index = GetI16(in);
    const int16_t room = GetI16(in);
    if (index < 0 || room < 0) return;
    User& u = UserAt(index);
    CheckRoom(room);
    const uint8_t inUse = GetU8(in);
    const CountAndGuilds c = GetCountAndGuilds(in);
    // The message carries these two values only when it names the local user, and both are read
    // before either is stored.
    if (index == g_localUserIndex) {
        const uint64_t exp = GetU64(in);
        const uint32_t value = GetU32(in);
        u.exp = static_cast<int64_t>(exp);
        u.losses = static_cast<int32_t>(value);  // the row field after the wins that message 4 fills
    }
    RoomListEntry& e = g_RoomList[room];
    // Has to be set before UserLeftRoom, which clears an entry that is no longer in use.
    e.inUse = inUse;
    PutCountAndGuilds(e, c);
    UserLeftRoom(index, room, u, false);
}

void HandleRoomKick(PayloadReader& in) {
    const int16_t index = GetI16(in);
    const int16_t room = GetI16(in);
    if (index < 0 || room < 0) return;
    User& u = UserAt(index);
    CheckRoom(room);
    // The fields are read as an argument, so they are complete before the entry is written.
    PutCountAndGuilds(g_RoomList[room], GetCountAndGuilds(in));
    UserLeftRoom(index, room, u, true);
}

void HandleRoomModeChange(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub != 1 && sub != 2) return;
    const int16_t room = GetI16(in);
    if (room < 0) return;
    CheckRoom(room);
    if (sub == 1) {
        const uint8_t kind = GetU8(in);
        const uint8_t itemUse = GetU8(in);
        RoomListEntry& e = g_RoomList[room];
        e.itemUse = itemUse;
        // For another room the item flag is all that is taken; the ready flags and chat lines
        // belong to the waiting room the user is in.
        if (room != g_RoomNumber) return;
        for (uint8_t& ready : g_Room.ready) ready = 0;
        AddChatMessage(-1, Text("_TEXT_MSG_CHANGE_GAMEMODE__", "게임모드가 변경되었습니다."), kChatPersonal,
                       kChatTargetWaitingRoom);
        if (kind == kCastleKind)
            AddChatMessage(-1,
                           Text("_TEXT_MSG_START_CASTLE_BATTLE_ONLY_4USER__", "[공성전은 4명일때만 시작됩니다]"),
                           kChatPersonal, kChatTargetWaitingRoom);
        e.SetKind(kind);
        return;
    }
    if (room != g_RoomNumber) return;
    uint8_t pairs[kRoomSeats][2];
    GetBytes(in, pairs, sizeof pairs);
    // All pairs are checked before the first is stored, so one bad character type leaves every
    // seat unchanged.
    for (const auto& pair : pairs) Check(pair[0] < kFighterTypeCount && pair[1] < kFighterTypeCount);
    for (int s = 0; s < kRoomSeats; ++s) {
        g_Room.firstCharacters[s] = pairs[s][0];
        g_Room.secondCharacters[s] = pairs[s][1];
        const int player = g_Room.players[s];
        // An empty seat keeps its pair in g_Room but has no user row to dress.
        if (!IsValidUserIndex(player)) continue;
        SetUserCharacterType(player, pairs[s][0], 0);
        SetUserCharacterType(player, pairs[s][1], 1);
        // The local user's pair is also kept in g_pGame, beside the seat's copy.
        if (s == g_OwnSlot && g_pGame) {
            g_pGame->roomCharacters[0] = pairs[s][0];
            g_pGame->roomCharacters[1] = pairs[s][1];
        }
    }
}
