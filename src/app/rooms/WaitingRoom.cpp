/*
 * Runs the waiting room from entry until a match starts or the player leaves. An entry function
 * loads the sheets, notes where the player came from and sets the waiting state; the update then
 * handles one step at a time, reading buttons in a fixed order and returning early once the state
 * changes. The practice room edits its own record and bots directly, while other rooms send
 * requests. All of it shares the room record, the list entry of the current room and the own and
 * host slots, so these must be filled in before the first update.
 */
#include <string>

#include "app/kit/FrameRate.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/social/InvitePickerMenus.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "enemies/Bot.h"
#include "fight/FighterMessages.h"
#include "fight/Projectiles.h"
#include "hud/UserDraw.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/BattleRoomTables.h"
#include "world/LinkMessages.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

ImageButton g_DifficultyButtons[3];
ImageButton g_ReadyButton, g_StartButton;
namespace {
ImageButton g_TeamAButton, g_TeamBButton;
}  // namespace
ImageButton g_MapPrevButton, g_MapNextButton, g_KindPrevButton, g_KindNextButton;

namespace {
constexpr uint8_t kVkF5 = 0x74, kVkF6 = 0x75;
// Least time in milliseconds between the last stamped request and a new team or kind request.
constexpr uint32_t kRequestGateMs = 1000;
// The kind arrows walk these two lists in order and wrap round, so 20 is followed by 17 here and
// 18 by 3 below.
constexpr int kQuizCycle[] = {17, 19, 20};
constexpr int kMainCycle[] = {3, 2, 8, 9, 1, 10, 11, 4, 5, 12, 6, 18};
constexpr int kUnchangeableKind = 7;
constexpr int kGuildKind = 7, kCastleKind = 6, kBossKind = 10, kVolleyKind = 5;
constexpr int kBotStandX = 67, kBotStandY = 93;
// The same spot a placed bot gets at the seat drawn at (507, 48): 507 + 67 and 48 + 93.
constexpr int kPracticeBotX = 574, kPracticeBotY = 141;
constexpr int kWaitingMusic = 4;
constexpr int kTextFrames = 150;
constexpr int kBandChatType = 5, kBandChatLog = 1;

// The grid: rows of cells naming base types (rectangles with both edges in).
constexpr int kGridLeft[4] = {317, 359, 401, 443};
constexpr int kGridTop[3] = {111, 152, 195};
constexpr int kGridBottom[3] = {149, 191, 234};
// The last row begins 9, 8, so a type cannot be worked out from row and column and has to be
// looked up.
constexpr int kGridTypes[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {9, 8, 10, 11}};
constexpr int kCellWidth = 39;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void ClickSound() { PlaySoundEffect(0, 1); }

}  // namespace

bool RoomInvitesOpen() {
    return GAME_SUN == kStateWaitingRoom && g_RoomNumber != -1 && CurrentRoomEntry().category != kCategoryPractice;
}

namespace {

bool ChatTyping() { return g_pGame && g_pGame->inputDisabled; }

template <size_t N>
int CycleStep(const int (&cycle)[N], int kind, int delta) {
    // Adding N before the remainder keeps a step back in range: index 0 of 3 with delta -1 gives
    // (0 + 3 - 1) % 3 = 2.
    for (size_t i = 0; i < N; ++i)
        if (cycle[i] == kind) return cycle[(i + N + delta) % N];
    return kind;  // a kind outside the cycle does not move
}

// The fade state is set after the return to the lobby, so it stands whatever state that call
// leaves behind.
void LeaveRoom() {
    ReturnToRoomLobby();
    GAME_SUN = kStateFade;
    StartSingleModeLoading();
}

// Starts the match locally, with no request to the server. Without a bot it does nothing and the
// state stays at the waiting room, which is how the caller can tell.
void StartPracticeMatch() {
    BotManager& bots = GetBotManager();
    if (bots.CountBots() < 1) return;
    bots.SetDifficultyAll(g_Room.botDifficulty);
    // Option 1 comes from the one-at-a-time button and begins with the bots deactivated; the
    // all-at-once option activates them together.
    if (g_Room.practiceOption == 1) {
        bots.DeactivateAll();
        bots.VanishFirstStanding();
    } else {
        bots.ActivateAll();
    }
    bots.ClearKnockOutReports();
    // the match is played on the map that the arrows show
    const int variant = CurrentRoomEntry().variant;
    // The variant was read beforehand, because a new room number can change which list entry is
    // the current one. It is then written into entry 0, which the match uses.
    g_RoomNumber = 0;
    g_RoomList[0].category = kCategoryPractice;
    g_RoomList[0].variant = static_cast<int8_t>(variant);
    LoadMatchResources(variant);
    CloseAllMenus();
    g_Room.reward.picked = 0;
    // Both countdowns start from this one clock reading, so they tick in step.
    const uint32_t now = timeGetTime();
    g_Room.secondsLeft = kMatchSeconds;
    g_Room.lastSecondTick = now;
    g_Room.tagSeconds = kTagSeconds;
    g_Room.lastTagTick = now;
    g_MatchInPlay = 1;
    g_DownFrames = 0;
    GAME_SUN = kStateMatch;
    bots.MatchAllToLocalUser();
    g_Room.botsDown = 0;
    g_Room.localDown = 0;
    GetProjectileManager().Clear();
}

// Checks what the host must have before asking for a start: the others ready, at least two
// players, and equal teams where the mode needs them. It only sends the request and leaves the
// state alone, so the waiting room goes on running.
void StartOnlineMatch() {
    const RoomListEntry& e = CurrentRoomEntry();
    // The host's seat is passed over because the update keeps its ready flag at 0; testing it
    // would refuse each start.
    for (int s = 0; s < kRoomSeats; ++s)
        if (g_Room.players[s] != -1 && s != g_HostSlot && !g_Room.ready[s]) {
            ShowSystemMessage(Text("_TEXT_MSG_EXIST_NOT_READY_USER__", "준비되지 않은 유저가 있습니다"), 50);
            return;
        }
    if (e.playerCount < 2) return;
    // Category 4 and quiz variants other than 1 take uneven teams. Elsewhere 3 against 2 ends in
    // the message box.
    const bool anySizes = e.category == 4 || (e.category == kCategoryQuiz && e.variant != 1);
    if (!anySizes) {
        int a = 0, b = 0;
        for (int s = 0; s < kRoomSeats; ++s) {
            if (g_Room.players[s] == -1) continue;
            if (g_Room.teams[s] == kTeamA) ++a;
            else if (g_Room.teams[s] == kTeamB) ++b;
        }
        if (a != b) {
            ShowMessageBox(Text("_TEXT_MSG_NOT_MATCH_TEAM__", "팀원수가 맞지 않습니다"));
            return;
        }
    }
    SendMatchStart(g_Room.teams, g_Room.botDifficulty, g_Room.practiceOption);
}

// Asks for the other team without changing the own one here. The request carries the current and
// the wanted team, and the pending flag blocks further team requests and the start button while it
// is set.
void RequestTeamChange(int wanted) {
    const uint32_t now = timeGetTime();
    // The subtraction is unsigned, so the gate still works when the millisecond clock wraps to 0.
    if (now - g_Room.lastRequestTime < kRequestGateMs || g_Room.requestPending) return;
    g_Room.requestedAsHost = IsLocalHost() ? 1 : 0;
    if (CurrentRoomEntry().category == kCategoryGuild) return;
    ClickSound();
    g_Room.requestPending = 1;
    g_Room.lastRequestTime = now;
    SendRoomTeamChange(g_OwnSlot, g_Room.teams[g_OwnSlot], wanted);
}

void ChangeKind(int delta) {
    const uint32_t now = timeGetTime();
    if (now - g_Room.lastRequestTime < kRequestGateMs) return;
    // Stamped before the new kind is known, so a click that changes nothing also starts the
    // one-second gate.
    g_Room.lastRequestTime = now;
    RoomListEntry& e = CurrentRoomEntry();
    int next = e.kind;
    if (e.category == kCategoryQuiz) next = CycleStep(kQuizCycle, e.kind, delta);
    else if (e.kind != kUnchangeableKind) next = CycleStep(kMainCycle, e.kind, delta);
    // Kind 7 and kinds missing from the cycles end here without a request. The list entry is not
    // written in this function; only the wanted kind is sent.
    if (next == e.kind) return;
    ClickSound();
    SendRoomKindChange(next, e.itemUse);
}

// False when the click ends the step.
bool ChangeMap(int delta) {
    RoomListEntry& e = CurrentRoomEntry();
    const int c = e.category;
    bool allowed = false;
    if (c == 5 || c == 4 || c == 8 || c == 1 || c == 10) {
        allowed = g_Room.IsAnyoneNotReady();
    } else if (c == 3 && e.extra != kExtraOneAtATime) {
        // A host alone in the room may change the map even when ready flags would forbid it.
        if (e.playerCount <= 1 || g_Room.IsAnyoneNotReady()) allowed = true;
        else ShowMessageBox(Text("_TEXT_MSG_NO_CHANGE_TEAM_ALLREADY__", "모두 레디한 상태에선 바꿀수 없습니다"));
    } else {
        return false;
    }
    // A refused change still returns true, so the step goes on to the character pick. Only
    // categories without a map choice return false and end it.
    if (!allowed) return true;
    ClickSound();
    // The limit is the highest variant, not a count. Steps stop at both ends instead of wrapping:
    // with a limit of 4, variant 4 plus 1 stays 4. A category outside the table can only have
    // variant 0.
    const int limit = c >= 0 && c < kArenaCategoryCount ? g_MapChoiceLimit[c] : 0;
    int v = e.variant + delta;
    if (v < 0) v = 0;
    if (v > limit) v = limit;
    // Unlike the kind, the variant is written to the list entry at once and then sent.
    e.variant = static_cast<int8_t>(v);
    SendRoomVariantChange(v);
    return true;
}

// The type a click on the grid picks, -1 none.
int PickFromGrid() {
    const int base = CharacterGridCell(MouseX(), MouseY());
    // The cell is tested before the click is consumed, so a click outside the grid stays available
    // to others.
    if (base < 0 || !MouseClicked()) return -1;
    ConsumeMouseClick();
    ClickSound();
    const User* u = LocalUser();
    if (!u) return -1;
    const int upgraded = base + kUpgradeOffset;
    // Operators and players in the practice room need not own the base type, it only must not be
    // disabled. Everyone else must own what they pick.
    if (IsOperatorAccount(u->accountId.c_str()) || CurrentRoomEntry().category == kCategoryPractice) {
        if (IsCharacterTypeDisabled(base)) return -1;
        // While bots are being placed the base type is used even if the player owns the upgraded
        // one.
        return u->HasCharacter(upgraded, true) && g_Room.botPlacing == 0 ? upgraded : base;
    }
    int pick = -1;
    if (u->HasCharacter(base, true)) pick = base;
    // Tested last so that the upgraded type wins when both are owned. With neither owned the
    // result stays -1 and the click has no effect beyond its sound.
    if (u->HasCharacter(upgraded, true)) pick = upgraded;
    return pick;
}

// Routes a picked type to a bot seat, to the player's fighter, or to one of the two fighters of a
// tag pair. The pick is dropped when the player is already ready or the waiting room is no longer
// the current state.
void ApplyPick(int type) {
    User* u = LocalUser();
    if (!u || g_Room.ready[g_OwnSlot] || GAME_SUN != kStateWaitingRoom) return;
    const RoomListEntry& e = CurrentRoomEntry();
    const int row = g_localUserIndex;
    if (e.category == kCategoryPractice) {
        if (g_Room.botPlacing == 1) {
            const int cursor = g_Room.botCursor;
            // A closed bot seat ignores the pick, and the cursor stays on it.
            if (!g_Room.seatOpen[kRoomTeamSeats + cursor]) return;
            // Whatever bot holds this id goes first, so that the seat does not end up with two.
            GetBotManager().RemoveById(cursor);
            const SeatPlace p = SeatPosition(kRoomTeamSeats + cursor);
            AddBot(cursor, kFirstBotRow + cursor, type, p.x + kBotStandX, p.y + kBotStandY, g_Room.botDifficulty);
            // The next pick fills the next bot seat. After the last one the cursor returns to 0
            // and replaces the first bot.
            g_Room.botCursor = static_cast<uint8_t>((cursor + 1) % kBotSeats);
        } else if (type == g_ArcadeFighterType) {
            // Reached only for the type that StartBattleRoom noted, so in practice the player
            // keeps the character brought along.
            g_Room.firstCharacters[g_OwnSlot] = static_cast<uint8_t>(type);
            SetUserCharacterType(row, type, 0);
            TakeBaseStats(*u);
        }
        return;
    }
    if (e.category != kCategoryTagPair) {
        SendRoomCharacterChoice(g_OwnSlot, 1, type);
        g_Room.firstCharacters[g_OwnSlot] = static_cast<uint8_t>(type);
        SetUserCharacterType(row, type, 0);
        // The stats are looked up by the current type, so this must follow the type change and
        // come before the stats are sent.
        TakeBaseStats(*u);
        SendUdpBaseStats();
        return;
    }
    // Picks in a tag-pair room alternate: phase 1 sets the first fighter and moves to phase 2,
    // which sets the second and moves back. The base stats are taken again only for the first
    // fighter, yet they are sent after both.
    if (g_TagPickPhase == 1) {
        SendRoomCharacterChoice(g_OwnSlot, 1, type);
        g_Room.firstCharacters[g_OwnSlot] = static_cast<uint8_t>(type);
        SetUserCharacterType(row, type, 0);
        TakeBaseStats(*u);
        g_TagPickPhase = 2;
    } else {
        SendRoomCharacterChoice(g_OwnSlot, 2, type);
        g_Room.secondCharacters[g_OwnSlot] = static_cast<uint8_t>(type);
        SetUserCharacterType(row, type, 1);
        g_TagPickPhase = 1;
    }
    SendUdpBaseStats();
}

// Tells the player the head count a kind asks for. It is only a notice: nothing is blocked here,
// and kinds without such a rule show nothing.
void ShowStartNotice(int kind) {
    const char* text = nullptr;
    switch (kind) {
    case kCastleKind: text = Text("_TEXT_MSGBOX_START_CASTLE_BATTLE_MORETHAN_4USER__", "[공성전은 4명이상일때만 시작됩니다]"); break;
    case kBossKind: text = Text("_TEXT_MSGBOX_START_BOSS_BATTLE_MORETHAN_4USER__", "[보스전은 4명이상일때만 시작됩니다]"); break;
    case kVolleyKind:
        text = Text("_TEXT_MSGBOX_START_VOLLEYBALL_MODE_LESSTHAN_6USER__", "[배구모드는 6명이하일때만 시작됩니다]");
        break;
    case kGuildKind: text = Text("_TEXT_MSGBOX_START_GILD_MODE_LESSTHAN_6USER__", "[길드모드는 6명이상일때만 시작됩니다]"); break;
    default: return;
    }
    ShowSystemMessage(text, kTextFrames);
}

// Takes the first band whose upper level reaches the given one, so the table must stay in rising
// order. Level 15 passes the band ending at 10 and stops at the one ending at 20. Levels below 1
// or above 40 add no message.
void ShowLevelBand(int level) {
    struct Band {
        int high;
        const char *key1, *text1, *key2, *text2;
    };
    static const Band kBands[] = {
        {10, "_TEXT_MSG_CREATE_BEGINNER_ROOM__", "초보방을 개설하였습니다.", "_TEXT_MSG_CAN_ENTER_BEGINNER_ROOM_LV_1_10__",
         "초보방은 레벨 1~10까지만 입장할수 있습니다."},
        {20, "_TEXT_MSG_CREATE_JUNIOR_ROOM__", "중수방을 개설하였습니다.", "_TEXT_MSG_CAN_ENTER_JUNIOR_ROOM_LV_11_20__",
         "중수방은 레벨 11~20까지만 입장할수 있습니다."},
        {30, "_TEXT_MSG_CREATE_SENIOR_ROOM__", "고수방을 개설하였습니다.", "_TEXT_MSG_CAN_ENTER_SENIOR_ROOM_LV_21_30__",
         "고수방은 레벨 21~30까지만 입장할수 있습니다."},
        {40, "_TEXT_MSG_CREATE_MAJESTY_ROOM__", "지존방을 개설하였습니다.", "_TEXT_MSG_CAN_ENTER_MAJESTY_ROOM_LV_31_40__",
         "지존방은 레벨 31~40까지만 입장할수 있습니다."},
    };
    if (level < 1) return;
    for (const Band& b : kBands) {
        if (level > b.high) continue;
        AddChatMessage(-1, Text(b.key1, b.text1), kBandChatType, kBandChatLog);
        AddChatMessage(-1, Text(b.key2, b.text2), kBandChatType, kBandChatLog);
        return;
    }
}

// Each level moves 57 px right and two frames on: level 2 sits at x 430 with frame 83.
void LayOutDifficultyButtons() {
    for (int level = 0; level < 3; ++level)
        g_DifficultyButtons[level].Init(316 + 57 * level, 488, -1, 79 + 2 * level, 79 + 2 * level, 0, 0);
}

void LoadWaitingSheet() {
    g_WaitingSheet.Release();
    g_WaitingSheet.Load(".\\Data\\GameWait.spr", "GameWait.spr", ".\\Data\\", "Sprite0011.ark");
    LoadRoomSheet();
    // the daily event offer does not follow the player into a room
    if (g_pUiState && g_pUiState->infoPopupKind == kPopupDailyEvent) g_pUiState->infoPopupOpen = 0;
}

void EnterPlace() {
    // Saved before the next line overwrites the current place.
    g_RoomLobby.previousPlace = g_RoomLobby.place;
    g_RoomLobby.place = kPlaceRoom;
    PlayMusicTrack(kWaitingMusic, 0);
    if (const User* u = LocalUser()) {
        g_RoomReturnX = u->x;
        g_RoomReturnY = u->y;
    }
}
}  // namespace

int16_t g_RoomReturnX = 0, g_RoomReturnY = 0;

// Base stats of the account's record of the local row's current type.
void TakeBaseStats(User& u) {
    const int index = u.GetCurrentCharacterIndex();
    // Without a valid record the earlier base stats stay as they are.
    if (index < 0 || index >= kCharacterRecordCount) return;
    const Card& c = u.characters[index];
    u.baseHp = static_cast<int16_t>(c.GetHp());
    u.baseKi = static_cast<int16_t>(c.GetMp());
    u.basePunch = static_cast<int16_t>(c.GetHandAttack());
    u.baseKick = static_cast<int16_t>(c.GetFootAttack());
    u.baseDefence = static_cast<int16_t>(c.GetDefence());
}

// Each team has two columns, even seats left and odd seats right, with two seats to a row. Seat 0
// is at (18, 48) and seat 1 at (156, 48); the second team uses x 507 and 645 with the same rows.
SeatPlace SeatPosition(int seat) {
    static const int kRows[5] = {48, 148, 248, 347, 447};
    const bool b = seat >= kRoomTeamSeats;
    const bool odd = seat % 2 == 1;
    const int x = b ? (odd ? 645 : 507) : (odd ? 156 : 18);
    return {x, kRows[(seat % kRoomTeamSeats) / 2]};
}

// Both edges of a cell count as inside and the gaps between cells give -1. The first column covers
// x 317 to 356, so 357 and 358 hit nothing and 359 opens the second.
int CharacterGridCell(int mx, int my) {
    for (int r = 0; r < 3; ++r) {
        if (my < kGridTop[r] || my > kGridBottom[r]) continue;
        for (int c = 0; c < 4; ++c)
            if (mx >= kGridLeft[c] && mx <= kGridLeft[c] + kCellWidth) return kGridTypes[r][c];
    }
    return -1;
}

// Has to run before the waiting room is used: it gives the buttons their places and frames, and
// fills the limits that ChangeMap clamps to.
void InitRoomScreens() {
    for (RoomListEntry& e : g_RoomList) e.Clear();
    g_Room.ResetSlots();
    LayOutDifficultyButtons();
    g_TeamAButton.Init(317, 438, 13, 14, 15, 0, 0);
    g_TeamBButton.Init(400, 438, 16, 17, 18, 0, 0);
    g_ReadyButton.Init(316, 392, 7, 8, 9, 0, 0);
    g_StartButton.Init(316, 392, 4, 5, 6, 0, 0);
    g_MapPrevButton.Init(315, 320, 22, 23, 24, 0, 0);
    g_MapNextButton.Init(465, 320, 25, 26, 27, 0, 0);
    g_KindPrevButton.Init(317, 355, 28, 29, 30, 0, 0);
    g_KindNextButton.Init(463, 355, 31, 32, 33, 0, 0);
    // Indexed by category, each value being the last variant allowed. Entry 4 is 9, so category 4
    // runs from 0 to 9.
    static const int32_t kLimits[kArenaCategoryCount] = {12, 1, 4, 8, 9, 1, 2, 4, 1, 2, 4};
    for (int c = 0; c < kArenaCategoryCount; ++c) g_MapChoiceLimit[c] = kLimits[c];
    g_RoomListPage = 0;
}

void PingRoomMembers() { g_Room.UpdatePing(); }

// Entry for whoever made the room: slot 0 becomes both own and host slot, in team A. The slots are
// reset before slot 0 is filled, since a later reset would wipe it.
void EnterWaitingRoom(int kind, int gradeFlag, int ownRow, int roomNumber, int) {
    LayOutDifficultyButtons();
    LoadWaitingSheet();
    EnterPlace();
    SetFrameRate(50);
    g_Room.ResetSlots();
    CloseAllMenus();
    g_RoomNumber = static_cast<int16_t>(roomNumber);
    g_OwnSlot = 0;
    g_HostSlot = 0;
    g_Room.players[0] = static_cast<int16_t>(ownRow);
    g_Room.teams[0] = kTeamA;
    User* u = FighterRow(ownRow);
    const int type = u ? u->characterType : 0;
    // First and second fighter both begin as the current type, so a tag pair has its second one
    // before any pick is made.
    g_Room.firstCharacters[0] = static_cast<uint8_t>(type);
    g_Room.secondCharacters[0] = static_cast<uint8_t>(type);
    g_Room.confirmedFirst[0] = static_cast<uint8_t>(type);
    if (u) {
        u->SetCharacterType(type);
        SetUserCharacterType(ownRow, type, 0);
        SetUserCharacterType(ownRow, type, 1);
    }
    GAME_SUN = kStateWaitingRoom;
    // The logs are emptied before the level band is announced, otherwise its messages would be
    // lost at once.
    ClearAllChatLogs();
    ClearTextInput();
    ShowStartNotice(kind);
    if (gradeFlag == 0 && u) ShowLevelBand(u->level);
    // Starting the gate now makes the first team or kind request wait a second as well.
    g_Room.lastRequestTime = timeGetTime();
}

// Unlike the maker's entry, this leaves the slots and the own and host slots as they are, so they
// must already be set. The notices depend on the list entry and its map, which is why the room
// number is stored before they are chosen.
void EnterWaitingRoomAsGuest(int, int roomNumber) {
    LoadWaitingSheet();
    EnterPlace();
    g_RoomNumber = static_cast<int16_t>(roomNumber);
    CloseAllMenus();
    const RoomListEntry& e = CurrentRoomEntry();
    const BattleMapRecord& map = FindBattleMap(e.category, e.variant);
    if (e.category == kCategoryFixedGames && map.mode == kModeCastle)
        ShowMessageBox(Text("_TEXT_MSGBOX_START_CASTLE_BATTLE_MORETHAN_4USER__", "[공성전은 4명이상일때만 시작됩니다]"));
    if (e.category == kCategoryModes && map.mode == kModeBoss)
        ShowMessageBox(Text("_TEXT_MSGBOX_START_BOSS_BATTLE_MORETHAN_4USER__", "[보스전은 4명이상일때만 시작됩니다]"));
    if (e.category == kCategoryFixedGames && map.mode == kModeVolleyball)
        ShowMessageBox(
            Text("_TEXT_MSGBOX_START_VOLLEYBALL_MODE_LESSTHAN_6USER__", "[배구모드는 6명이하일때만 시작됩니다]"));
    if (e.category == kCategoryGuild)
        ShowMessageBox(Text("_TEXT_MSGBOX_START_GILD_MODE_LESSTHAN_6USER__", "[길드모드는 6명이상일때만 시작됩니다]"));
    GAME_SUN = kStateWaitingRoom;
    ClearAllChatLogs();
    ClearTextInput();
    g_Room.lastRequestTime = timeGetTime();
}

// Puts the practice room back to its starting form: list entry 0 set up for the practice kind, old
// bots cleared, one bot added, and the player entered as host.
void RebuildPracticeRoom() {
    if (g_pGame) {
        g_pGame->roomTitle.clear();
        g_pGame->roomKind = kPracticeRoomKind;
    }
    g_RoomList[0].InitForKind(kPracticeRoomKind);
    if (User* u = LocalUser()) u->roomNumber = 0;
    g_Room.botCursor = 0;
    g_Room.botDifficulty = 0;
    g_Room.practiceOption = 1;
    g_Room.botPlacing = 0;
    GetBotManager().Clear();
    // The cursor was just set to 0, so the bot gets id 0, the first bot row and type 0.
    AddBot(g_Room.botCursor, kFirstBotRow + g_Room.botCursor, g_Room.botCursor, kPracticeBotX, kPracticeBotY,
           g_Room.botDifficulty);
    g_KicksUsed = 0;  // a room the local player makes starts with no kicks spent
    EnterWaitingRoom(kPracticeRoomKind, g_pGame ? g_pGame->roomSetting : 0, g_localUserIndex, 0, 0);
}

void StartBattleRoom() {
    if (g_MapInfo) g_MapInfo->zone = 0;
    if (User* u = LocalUser()) {
        u->zone = 0;
        g_ArcadeFighterType = u->characterType;
    }
    g_HostSlot = 0;
    g_OwnSlot = 0;
    RebuildPracticeRoom();
}

namespace {
// 1 while a click held back from the waiting room is still owed to the picker.
int g_PickerClick = 0;
}  // namespace

void HoldClickForPicker() {
    if (GAME_SUN != kStateWaitingRoom || !IsMenuOpen(kMenuInvitePicker) || !MouseClicked()) return;
    g_PickerClick = 1;
    ConsumeMouseClick();
}

void HandClickToPicker() {
    // Puts back the click that the update consumed. The mark is cleared right after, so one click
    // is handed over only once.
    if (g_PickerClick) g_MouseClicked = 1;
    g_PickerClick = 0;
}

// One step of the waiting room, skipped entirely without a local user. Animations come first
// because they also run during match loading, then the buttons, and last those that are held back
// while the player types. Leaving or starting a match returns at once, so that later stages do not
// act on a room already left.
void UpdateWaitingRoom(Room& room) {
    User* local = LocalUser();
    if (!local) return;
    // Must come before the first button test, or a click on the open picker would also press what
    // lies under it.
    HoldClickForPicker();
    RoomListEntry& e = CurrentRoomEntry();
    const bool practice = e.category == kCategoryPractice;
    // 1. difficulty, also while typing
    for (int level = 0; level < 3; ++level)
        if (g_DifficultyButtons[level].CheckClick(kMouseClick, g_WaitingSheet)) {
            ClickSound();
            room.botDifficulty = static_cast<uint8_t>(level);
        }
    // 2. the local player stands ready to fight
    local->actionState = 0;
    // Repeated each step, so damage and shots from an earlier match do not linger. The HP is
    // filled first because the beast form is worked out from it.
    local->SetHp(local->GetMaxHp(), g_localUserIndex);
    local->UpdateBeastFormByHp();
    GetProjectileManager().Clear();
    // 3.
    if (practice)
        for (int s = 1; s < kRoomTeamSeats; ++s) room.seatOpen[s] = 0;
    // 4. animations
    for (int s = 0; s < kRoomSeats; ++s) {
        User* u = FighterRow(room.players[s]);
        if (!u) continue;
        // In the waiting state the second fighter is animated only for tag pairs; in other states
        // both are.
        if (GAME_SUN == kStateWaitingRoom) {
            u->bodyAni.Play(u->motion, true);
            if (e.category == kCategoryTagPair) u->alternateAni.Play(u->motion, true);
        } else {
            u->bodyAni.Play(u->motion, true);
            u->alternateAni.Play(u->motion, true);
        }
        u->UpdateEffects();
    }
    if (practice) GetBotManager().AnimateAll();
    // Match loading shares the animations above but takes no input.
    if (GAME_SUN == kStateMatchLoading) return;
    // 5.
    if (e.playerCount >= 2) g_Room.UpdatePing();
    // 6.
    if (!room.seatOpen[g_OwnSlot]) {
        // The own seat has been closed, so the player is sent out the same way as by the close
        // button.
        LeaveRoom();
        return;
    }
    // 7.
    if (!IsMenuOpen(4)) {
        if (GAME_SUN == kStateWaitingRoom && g_RoomNumber != -1 &&
            (IsMouseClicked(kRoomCloseButton) || KeyPressed(VK_ESCAPE))) {
            // Escape is used up even if the player is ready and therefore stays. A guest has to
            // take back ready before leaving.
            ConsumeKeyPress(VK_ESCAPE);
            if (!room.ready[g_OwnSlot]) {
                LeaveRoom();
                return;
            }
        }
        if (RoomInvitesOpen() && IsMouseClicked(kRoomInviteButton)) {
            ClickSound();
            OpenMenuIfClosed(kMenuInvitePicker);
        }
        if (practice) {
            if (IsMouseClicked(kPracticeOneAtATime)) {
                ClickSound();
                room.practiceOption = 1;
                // From now on a click on the character grid places bots instead of choosing the
                // player's own type.
                room.botPlacing = 1;
            } else if (IsMouseClicked(kPracticeAllAtOnce)) {
                ClickSound();
                room.practiceOption = 0;
                room.botPlacing = 1;
            }
        } else if (!room.ready[g_OwnSlot]) {
            // Teams can change only before the player is ready. Clicking the button of the own
            // team sends nothing, while F6 always asks for the opposite one.
            const uint8_t own = room.teams[g_OwnSlot];
            if (g_TeamAButton.CheckClick(kMouseClick, g_WaitingSheet)) {
                if (own == kTeamB) RequestTeamChange(kTeamA);
            } else if (g_TeamBButton.CheckClick(kMouseClick, g_WaitingSheet)) {
                if (own == kTeamA) RequestTeamChange(kTeamB);
            } else if (TakeKeyPress(kVkF6)) {
                RequestTeamChange(own == kTeamA ? kTeamB : kTeamA);
            }
        }
    }
    // 8.
    if (ChatTyping()) return;
    // 9. kind
    if (IsLocalHost() && !practice) {
        // The second arrow is tested only when the first was not clicked, so one step moves in one
        // direction at most.
        const bool prev = g_KindPrevButton.CheckClick(kMouseClick, g_WaitingSheet);
        const bool next = !prev && g_KindNextButton.CheckClick(kMouseClick, g_WaitingSheet);
        if (prev || next) {
            ChangeKind(prev ? -1 : 1);
            // In a quiz room the step ends here after an arrow click, so the ready, start and map
            // stages wait for the next one.
            if (e.category == kCategoryQuiz) return;
        }
    }
    // 10. ready and start
    if (!IsLocalHost()) {
        const bool clicked = GAME_SUN == kStateWaitingRoom && g_ReadyButton.CheckClick(kMouseClick, g_WaitingSheet);
        if (clicked || (GAME_SUN == kStateWaitingRoom && TakeKeyPress(kVkF5))) {
            if (clicked) ClickSound();
            // Flipped locally first, then the new value is sent. Pressing again takes ready back.
            room.ready[g_OwnSlot] = room.ready[g_OwnSlot] ? 0 : 1;
            if (User* u = FighterRow(room.players[g_OwnSlot])) {
                u->bodyAni.Reset();
                u->alternateAni.Reset();
            }
            SendRoomReady(g_OwnSlot, room.ready[g_OwnSlot]);
        }
    } else {
        // The host never counts as ready. Clearing the flag on each step keeps leaving, team
        // changes and character picks open to the host.
        room.ready[g_HostSlot] = 0;
        g_StartButton.Init(316, 392, 4, 5, 6, 0, 0);
        // A pending team request holds the start back, since the teams sent with it might be about
        // to change.
        if (GAME_SUN == kStateWaitingRoom && !room.requestPending &&
            (g_StartButton.CheckClick(kMouseClick, g_WaitingSheet) || KeyPressed(kVkF5))) {
            ConsumeKeyPress(kVkF5);
            ClickSound();
            if (practice) StartPracticeMatch();
            else StartOnlineMatch();
            // A practice match has changed the state by now, so the map and pick stages must not
            // run. After an online request the state is unchanged and the step goes on.
            if (GAME_SUN != kStateWaitingRoom) return;
        }
    }
    // 11. map choice
    if (IsLocalHost()) {
        const bool prev = g_MapPrevButton.CheckClick(kMouseClick, g_WaitingSheet);
        const bool next = !prev && g_MapNextButton.CheckClick(kMouseClick, g_WaitingSheet);
        if ((prev || next) && !ChangeMap(prev ? -1 : 1)) return;
    }
    // 12 and 13. character pick
    const int pick = PickFromGrid();
    // Type 0 is a real character, so only negative values mean that nothing was picked.
    if (pick >= 0) ApplyPick(pick);
}
