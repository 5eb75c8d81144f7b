/*
 * Takes a room through loading to the running match by writing server data into g_Room, the user
 * rows and a few globals. HandleMatchLoading clears the loaded flags and notes map and bosses,
 * HandleRoomPeerAddresses starts the peer connects, HandleUdpSetting marks members as loaded, and
 * HandleMatchStart runs StartMatch or stores one inventory item. StartMatch relies on the map
 * index and boss rows that the loading message left behind. Wire values used as an index are
 * range-checked first; a bad one either throws through Check or ends the handler quietly.
 */
#include "online/rooms/MatchMessages.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/Bot.h"
#include "fight/FighterMessages.h"
#include "fight/Projectiles.h"
#include "items/ItemRecords.h"
#include "items/QuestWindow.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/SessionRequests.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerLink.h"
#include "online/place/UserRecordWire.h"
#include "platform/Clock.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/BattleRoomTables.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"

namespace {

constexpr int kSubStart = 1, kSubItem = 2;
constexpr int kKoTheBossVariant = 5;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

bool IsSeat(int seat) { return seat >= 0 && seat < kRoomSeats; }

// Arena categories 3, 4 and 5 field one fighter per team at a time.
bool OneFighterPerTeam(int category) { return category >= 3 && category <= 5; }

// An empty seat holds a negative row and gives null. The seat itself is not checked, so callers
// must pass one in range.
User* SeatRow(int seat) {
    const int row = g_Room.players[seat];
    return row >= 0 ? FighterRow(row) : nullptr;
}

const BattleMapRecord& CurrentBattleMap() {
    return FindBattleMap(CurrentRoomEntry().category, g_MatchMapIndex);
}

// Only the timed KO category looks at the entry's extra: 1 gives 240 seconds, any other value 180,
// the same as all other categories.
int MatchSeconds(const RoomListEntry& e) {
    if (e.category == kCategoryTimedKo) return e.extra == 1 ? 240 : 180;
    return 180;
}

// The card of the character the own seat plays gives the five base stats.
void TakeSeatCharacterStats(User& me) {
    // Without a valid own seat there is no first character to look up, so the base stats stay as
    // they were.
    if (!IsSeat(g_OwnSlot)) return;
    const Card& card = me.characters[me.FindCharacterIndex(g_Room.firstCharacters[g_OwnSlot])];
    me.baseHp = static_cast<int16_t>(card.GetHp());
    me.baseKi = static_cast<int16_t>(card.GetMp());
    me.basePunch = static_cast<int16_t>(card.GetHandAttack());
    me.baseKick = static_cast<int16_t>(card.GetFootAttack());
    me.baseDefence = static_cast<int16_t>(card.GetDefence());
}

// The order matters near the end: the base stats are set before the room's HP is restored, the
// boss HP is written after the restore so that it is not overwritten, and the stats update is sent
// last so that it carries the resulting HP.
void StartMatch() {
    Room& room = g_Room;
    const RoomListEntry& e = CurrentRoomEntry();
    const uint32_t now = timeGetTime();
    CloseAllMenus();
    room.reward.picked = 0;
    room.secondsLeft = MatchSeconds(e);
    room.lastSecondTick = now;
    room.tagSeconds = 60;
    room.lastTagTick = now;
    g_MatchInPlay = 1;
    g_DownFrames = 0;
    GAME_SUN = kStateMatch;
    g_QuestWindow.panelUnfolded = 0;  // a match starts with the quest panel folded
    if (e.category == kCategoryPractice) GetBotManager().MatchAllToLocalUser();
    if (g_pGame) g_pGame->matchLoadTime = now;
    // HandleTagSwitch later moves this time forward as well, so after a tag it no longer marks the
    // beginning of the match.
    room.matchStartTime = now;
    for (uint8_t& ready : room.ready) ready = 0;
    ShowSystemMessage(TextTable::GetInstance()->GetText("_TEXT_DECREASE_500_EXP_IF_LEAVE_GAMING__",
                                                        "게임경기중 나가시면 경험치 500점이 차감됩니다"),
                      kStartNoticeFrames);
    // The map is found by the room's category together with the index stored by
    // HandleMatchLoading, so that message must have come first.
    const BattleMapRecord& map = CurrentBattleMap();
    if (map.mode == kModeSoccer || map.mode == kModeVolleyball) PlaySoundEffect(kBallGameStartSound);
    RoomQuiz::Start();
    User* me = LocalPlaceRow();
    if (me) TakeSeatCharacterStats(*me);
    g_OnlineSeams.RestoreRoomPlayersHp();
    // bossMembers holds user rows, not seats. A negative entry means no boss and is skipped.
    if (e.category == kCategoryModes && e.variant == kKoTheBossVariant)
        for (const int16_t boss : room.bossMembers)
            // above the row's maximum, which its setter would cut to
            if (User* u = boss >= 0 ? FighterRow(boss) : nullptr) u->hp = kBossHp;
    if (me && IsSeat(g_OwnSlot)) SendUdpStatsUpdate(room.firstCharacters[g_OwnSlot], me->hp);
    room.botCursor = 0;
    room.botPlacing = 0;
    GetProjectileManager().Clear();
}

}  // namespace

void HandleMatchLoading(PayloadReader& in) {
    CloseAllMenus();
    const uint8_t mapIndex = GetU8(in);
    // A braced list is evaluated from left to right, so these reads follow the order of the
    // payload. The same holds for the boss seats.
    const int16_t firstFighters[2] = {GetI16(in), GetI16(in)};
    const int16_t bossSeats[2] = {GetI16(in), GetI16(in)};
    const int category = CurrentRoomEntry().category;
    const bool oneFighter = OneFighterPerTeam(category);
    // The first fighters matter only in categories 3 to 5. Elsewhere they are read just to reach
    // the boss seats, and their values are neither checked nor used.
    if (oneFighter) Check(IsSeat(firstFighters[0]) && IsSeat(firstFighters[1]));
    // Only the upper bound is checked, because a negative seat is legal and means that the team
    // has no boss. The last loop of this handler skips it.
    for (const int16_t seat : bossSeats) Check(seat < kRoomSeats);

    Room& room = g_Room;
    for (int s = 0; s < kRoomSeats; ++s) {
        // Cleared for empty seats too. HandleUdpSetting sets the flags again one member at a time.
        room.loaded[s] = 0;
        if (User* u = SeatRow(s)) {
            // the per-match flags: the thrown objects and the relay flags, as when the user leaves
            ClearUserFlagsOnLeave(room.players[s]);
            u->motion = 0;
            u->bodyAni.Reset();
        }
    }
    if (oneFighter)
        for (int team = 0; team < 2; ++team) room.SetActiveFighter(team, firstFighters[team]);
    g_OnlineSeams.LoadLoadingSheets(category == kCategoryQuiz);
    GAME_SUN = kStateMatchLoading;
    g_MatchMapIndex = mapIndex;
    g_LoadingPhase = 0;
    g_LoadingTime = timeGetTime();
    // The seats are turned into user rows now, and StartMatch gives the boss HP to those rows.
    for (int team = 0; team < 2; ++team)
        if (bossSeats[team] >= 0) room.bossMembers[team] = room.players[bossSeats[team]];
}

void HandleRoomPeerAddresses(PayloadReader& in) {
    User* users = GameData::Instance()->GetUsers();
    if (!users) return;
    for (int entry = 0; entry < kRoomSeats; ++entry) {
        const uint8_t seat = GetU8(in);
        // a bad entry ends the message: the link stays as the entries before it left it
        if (!IsSeat(seat)) return;
        // For a seat that is empty here, the entry is taken to be its seat byte alone. The local
        // seat table thus decides how much is read, and must agree with the server's or the
        // following reads fall out of step.
        if (g_Room.players[seat] < 0) continue;
        const int16_t row = GetI16(in);
        if (row < 0 || row >= kPlaceUserCount) return;
        SockAddr lan, pub;
        GetSockAddr(in, lan);
        GetSockAddr(in, pub);
        User& u = users[row];
        u.SetPeerSecondAddress(ToUserSockAddr(lan));
        u.SetPeerAddress(ToUserSockAddr(pub));
        // The own row gets its addresses like the others, but no connect is begun to oneself.
        if (row != g_localUserIndex) {
            RestartUdpPhaseTime();
            u.BeginPeerConnect();
        }
    }
    // Reached only after every entry was read, so a message cut short by a bad entry neither
    // reports the setup as done nor moves the loading phase to -2.
    g_RoomPeerConnect = 1;
    SendPeerSetupDone();
    g_LoadingPhase = -2;
}

void HandleUdpSetting(PayloadReader& in) {
    const uint8_t flag = GetU8(in);
    const int16_t row = GetI16(in);
    // A negative row or a zero flag is ignored as nothing to report, while a row beyond the
    // place's users is a bad packet and throws.
    if (row < 0 || flag == 0) return;
    Check(row < kPlaceUserCount);
    Room& room = g_Room;
    // The message names a user row but the loaded flags are kept by seat, so the seats are
    // searched for it.
    for (int s = 0; s < kRoomSeats; ++s)
        if (room.players[s] == row) room.loaded[s] = 1;
    if (User* u = FighterRow(row)) {
        u->motion = kLoadedMotion;
        u->bodyAni.Reset();
    }
    // Practice bots are respawned in the motion a loaded member gets.
    if (CurrentRoomEntry().category == kCategoryPractice) GetBotManager().RespawnAll(kLoadedMotion);
}

void HandleMatchStart(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == kSubStart) {
        StartMatch();
        return;
    }
    if (sub != kSubItem) return;
    const int16_t row = GetI16(in);
    const uint8_t page = GetU8(in);
    const uint8_t slot = GetU8(in);
    // All three indexes are checked before the item is read, since they address the inventory slot
    // that is overwritten below.
    Check(row >= 0 && row < kUserCount && page < kInventoryPages && slot < kInventoryPageSize);
    Item item;
    GetItemInstance(in, item);
    User* users = GameData::Instance()->GetUsers();
    if (users) users[row].inventory[page][slot] = item;
}
