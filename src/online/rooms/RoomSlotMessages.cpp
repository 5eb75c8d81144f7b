/*
 * Keeps the seats and settings of the current room in step with the server. Most handlers read a
 * seat, check it and write that seat's place in g_Room's arrays; where a player sits there, the
 * user row gets the same character or pose through SeatedRow. The settings handlers go through
 * CurrentEntry instead and do nothing outside a room. g_OwnSlot and g_HostSlot follow the seat
 * messages, so they hold seat numbers, not user rows. Values that later serve as an index are
 * checked before they are stored.
 */
#include "online/rooms/RoomSlotMessages.h"

#include "core/FighterType.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "player/CharacterAssetSet.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"

namespace {

constexpr int kFreePlaySeats = 6;
constexpr int kKindCategoryVariantRule = 8, kCategoryVariantRule = 4;
constexpr int kKindVariantOneRule = 7;
constexpr int8_t kExtraOneAtATimeTeams = 5, kExtraAllAtOnce = 4;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

void CheckSeat(int seat) { Check(seat >= 0 && seat < kRoomSeats); }
// A seat's player: -1 empty, else a row 0..410.
void CheckPlayer(int index) { Check(index == -1 || IsValidUserIndex(index)); }
void CheckCharacter(int type) { Check(type >= 0 && type < kFighterTypeCount); }

// The row of a seated player, null for an empty seat.
User* SeatedRow(int seat) {
    // The caller must have checked the seat. The player stored there may be -1, which gives null
    // rather than a row.
    const int player = g_Room.players[seat];
    User* users = GameData::Instance()->GetUsers();
    return users && IsValidUserIndex(player) ? &users[player] : nullptr;
}

// The current room's entry; null outside rooms.
RoomListEntry* CurrentEntry() {
    return g_RoomNumber >= 0 && g_RoomNumber < kRoomListSize ? &g_RoomList[g_RoomNumber] : nullptr;
}

}  // namespace

void HandleRoomSlotInfo(PayloadReader& in) {
    const int8_t seat = static_cast<int8_t>(GetU8(in));
    // The byte is read as signed: 255 becomes -1 and is ignored, while a seat of kRoomSeats or
    // more throws below.
    if (seat < 0) return;
    CheckSeat(seat);
    const uint8_t host = GetU8(in);
    const int16_t player = GetI16(in);
    const uint8_t ready = GetU8(in);
    const uint8_t team = GetU8(in);
    const uint8_t character = GetU8(in);
    const uint8_t level = GetU8(in);
    // The message is read to its end and checked before the first write, so a bad one cannot leave
    // a seat half changed.
    CheckSeat(host);
    CheckPlayer(player);
    CheckCharacter(character);
    g_HostSlot = host;
    g_Room.players[seat] = player;
    g_Room.ready[seat] = ready;
    g_Room.teams[seat] = team;
    g_Room.firstCharacters[seat] = character;
    // Looks the row up through the player just stored, so it has to come after that write. An
    // empty seat ends here with its arrays updated.
    User* row = SeatedRow(seat);
    if (!row) return;
    row->level = static_cast<int8_t>(level);
    SetUserCharacterType(player, character, 0);
    // This is how the local user first learns the own seat; HandleRoomSlotChange moves it later.
    if (player == g_localUserIndex) g_OwnSlot = static_cast<uint8_t>(seat);
}

void HandleRoomSecondCharacter(PayloadReader& in) {
    const int8_t seat = static_cast<int8_t>(GetU8(in));
    if (seat < 0) return;
    CheckSeat(seat);
    const uint8_t character = GetU8(in);
    CheckCharacter(character);
    g_Room.secondCharacters[seat] = character;
    if (SeatedRow(seat)) SetUserCharacterType(g_Room.players[seat], character, 1);
}

void HandleRoomCharacterChange(PayloadReader& in) {
    const int16_t seat = GetI16(in);
    if (seat < 0) return;
    CheckSeat(seat);
    const uint8_t which = GetU8(in);
    if (which != 1 && which != 2) return;
    const uint8_t character = GetU8(in);
    const uint8_t cardGrade = GetU8(in);
    CheckCharacter(character);
    (which == 1 ? g_Room.firstCharacters : g_Room.secondCharacters)[seat] = character;
    User* row = SeatedRow(seat);
    if (!row) return;
    // The message counts the two characters from 1, the user row from 0: which 1 sets slot 0 and
    // which 2 sets slot 1.
    SetUserCharacterType(g_Room.players[seat], character, which == 1 ? 0 : 1);
    row->cardGrade = static_cast<int8_t>(cardGrade);
}

void HandleRoomTeamMode(PayloadReader& in) {
    const uint8_t teamMode = GetU8(in);
    const uint8_t letter = GetU8(in);
    // Goes over the first six seats only. With teamMode 0 they get teams 0 to 5, and the ready
    // flags are dropped in either mode.
    for (int s = 0; s < kFreePlaySeats; ++s) {
        g_Room.ready[s] = 0;
        // in free play every fighter is its own team
        g_Room.teams[s] = teamMode ? letter : static_cast<uint8_t>(s);
    }
}

void HandleRoomSlotChange(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 0) {
        // Ends the wait for a seat request with nothing moved.
        g_Room.requestPending = 0;
    } else if (sub == 1) {
        const int16_t seat = GetI16(in);
        if (seat < 0) return;
        CheckSeat(seat);
        g_Room.teams[seat] = GetU8(in);
    } else if (sub == 2) {
        const int16_t user = GetI16(in);
        const int16_t from = GetI16(in);
        const int16_t to = GetI16(in);
        // A negative target is ignored before the seat left behind is checked, so that one cannot
        // throw in this case.
        if (to < 0) return;
        CheckSeat(to);
        CheckSeat(from);
        Check(IsValidUserIndex(user) && GameData::Instance()->GetUsers());
        const uint8_t team = GetU8(in);
        const uint8_t first = GetU8(in);
        const uint8_t second = GetU8(in);
        CheckCharacter(first);
        CheckCharacter(second);
        g_Room.teams[to] = team;
        g_Room.firstCharacters[to] = first;
        g_Room.secondCharacters[to] = second;
        // The old seat is emptied before the new one is filled. If both are the same seat, say 2,
        // it ends up holding the user; the other order would leave it empty.
        g_Room.players[from] = -1;
        g_Room.players[to] = user;
        SetUserCharacterType(user, first, 0);
        SetUserCharacterType(user, second, 1);
        // Another user's move leaves the local user's own pending request alone.
        if (user == g_localUserIndex) {
            g_OwnSlot = static_cast<uint8_t>(to);
            g_Room.requestPending = 0;
        }
    }
}

void HandleRoomHostChange(PayloadReader& in) {
    const uint8_t seat = GetU8(in);
    CheckSeat(seat);
    g_HostSlot = seat;
    // The count of kicks belongs to the host, so it starts again with each change.
    g_KicksUsed = 0;
}

void HandleRoomReadyFlag(PayloadReader& in) {
    const int16_t seat = GetI16(in);
    if (seat < 0) return;
    CheckSeat(seat);
    g_Room.ready[seat] = GetU8(in);
    if (User* row = SeatedRow(seat)) {
        // the pose starts from its first frame
        row->bodyAni.Reset();
        row->alternateAni.Reset();
    }
}

void HandleRoomMemberList(PayloadReader& in) {
    int16_t members[kRoomSeats];
    for (int16_t& member : members) {
        member = GetI16(in);
        // The names are checked as they come, and the popup is filled only once the whole list has
        // passed.
        CheckPlayer(member);
    }
    for (int i = 0; i < kRoomSeats; ++i) g_RoomMemberPopup[i] = members[i];
}

void HandleRoomVariant(PayloadReader& in) {
    const uint8_t variant = GetU8(in);
    RoomListEntry* e = CurrentEntry();
    if (!e) return;
    e->variant = static_cast<int8_t>(variant);
    // Two kinds derive the extra value from the variant. In kind 8 with category 4, variants 0 to
    // 2 give 5 and variant 3 gives 4; in kind 7, variant 1 gives 5 and the others 4. The unsigned
    // byte is compared, so a large variant is never taken for a negative one. Other kinds keep
    // their extra.
    if (e->kind == kKindCategoryVariantRule && e->category == kCategoryVariantRule)
        e->extra = variant <= 2 ? kExtraOneAtATimeTeams : kExtraAllAtOnce;
    if (e->kind == kKindVariantOneRule) e->extra = variant == 1 ? kExtraOneAtATimeTeams : kExtraAllAtOnce;
}

void HandleTeamGoal(PayloadReader& in) {
    const uint8_t side = GetU8(in);
    // A side that is neither team scores for nobody.
    if (side != kTeamA && side != kTeamB) return;
    int16_t& score = side == kTeamA ? g_TeamScoreA : g_TeamScoreB;
    score = static_cast<int16_t>(score + 1);  // 16-bit, wraps
}

void HandleRoomExtraValue(PayloadReader& in) {
    const uint8_t extra = GetU8(in);
    // Overwrites what HandleRoomVariant derived, so whichever message comes last decides.
    if (RoomListEntry* e = CurrentEntry()) e->extra = static_cast<int8_t>(extra);
}

void HandleRoomItemMode(PayloadReader& in) {
    const uint8_t itemUse = GetU8(in);
    RoomListEntry* e = CurrentEntry();
    if (!e) return;
    e->itemUse = itemUse;
    TextTable* texts = TextTable::GetInstance();
    // Any value but 1 is announced as a match without items, though the byte is stored as it came.
    const char* line = itemUse == 1 ? texts->GetText("_TEXT_MSG_GAMEMODE_ITEMUSE__", "아이템 전입니다")
                                    : texts->GetText("_TEXT_MSG_GAMEMODE_NO_ITEMUSE__", "노템 전입니다");
    AddChatMessage(-1, line, kChatPersonal, kChatTargetWaitingRoom);
}

void HandleRoomSlotOpen(PayloadReader& in) {
    const uint8_t seat = GetU8(in);
    const uint8_t open = GetU8(in);
    // The seat is unsigned here, so 255 throws instead of being ignored as in the signed seat
    // messages.
    CheckSeat(seat);
    g_Room.seatOpen[seat] = open;
}
