/*
 * Applies the server's guild messages to the users' guild fields, the guild window and the pending
 * invitation. A leading result code or user row decides which fields follow, so handlers stop
 * reading as soon as it is refused. Messages that name a user row change that row for whoever it
 * is, while the box or chat line about it appears only for the local user. Answers to the user's
 * own requests show a box, and several also set GAME_SUN, which switches the screen.
 */
#include "online/social/GuildMessages.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "messages/MessageRows.h"
#include "net/Packet.h"
#include "platform/TextCodec.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "world/GuildRequests.h"
#include "world/GuildState.h"
#include "world/SocialRequests.h"

namespace {

constexpr int kResultBoxFrames = 40;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// The countdown is written after the box is shown, so the caller's number of frames is the one
// that stands.
void Box(const std::string& text, int frames) {
    ShowMessageBox(text);
    g_MessageBox.MessageBoxCountdown = frames;
}

void Box(const char* key, const char* defaultUtf8, int frames) { Box(Text(key, defaultUtf8), frames); }

// Back to the zone with a short box.
void ZoneBox(const char* key, const char* defaultUtf8) {
    Box(key, defaultUtf8, kResultBoxFrames);
    GAME_SUN = kStateZone;
}

std::string ReadText(PayloadReader& in) {
    std::string text;
    GetStdString(in, text);
    return text;
}

template <size_t N>
void StoreCut(char (&field)[N], const std::string& text, size_t kept) {
    // One byte is added for the terminator, and the field's size is the upper bound: keeping 12 in
    // a field of 20 gives 13, keeping 30 gives 20. The field is zeroed first, so nothing of a
    // longer old name remains behind the new one.
    const size_t cap = kept + 1 < N ? kept + 1 : N;
    std::fill(field, field + N, '\0');
    plat::CopyTextBounded(field, cap, text);
}

// A user 0..399 of the message, or null (the message stops there).
User* GuildUserRow(int16_t index) { return index >= 0 && index < kPlaceUserCount ? MessageUserRow(index) : nullptr; }

bool IsLocal(int16_t index) { return index == g_localUserIndex; }

void GuildChatLine(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetCurrent); }

}  // namespace

void HandleGuildListRow(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    if (result == 0) ShowMessageBox(Text("_TEXT_MSG_NO_EXIST_GUILD__", "길드가 존재하지 않습니다"));
    // Result 1 alone carries a list row; 0 has shown its box and other values do nothing.
    if (result != 1) return;
    // Read as signed, so a byte of 200 becomes -56 and is ignored like any row outside the list.
    const int8_t row = static_cast<int8_t>(GetU8(in));
    if (row < 0 || row >= kGuildListSlots) return;
    const uint32_t guildId = GetU32(in);
    const std::string name = ReadText(in);
    const uint32_t number = GetU32(in);
    const std::string master = ReadText(in);
    GuildListSlot& slot = g_GuildWindow.list[row];
    slot.guildId = static_cast<int32_t>(guildId);
    StoreCut(slot.name, name, kGuildListNameKept);
    slot.number = static_cast<int32_t>(number);
    StoreCut(slot.masterName, master, kGuildListMasterKept);
    // The first row starts a page of the list, so its guild id becomes the cursor; later rows
    // leave it alone.
    if (row == 0) g_GuildWindow.listCursor = static_cast<int32_t>(guildId);
}

void HandleGuildCreateResult(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    switch (result) {
    case 1: {
        const uint32_t guildId = GetU32(in);
        const std::string name = ReadText(in);
        const uint64_t money = GetU64(in);
        User* me = LocalMessageUser();
        if (!me) return;
        // The fields have been read by now, so a message that breaks off does not leave the user
        // with a guild but the old money.
        SetUserGuild(*me, static_cast<int32_t>(guildId), name);
        me->money = static_cast<int64_t>(money);
        g_GuildMarkEditor.ClearPixels();
        ZoneBox("_TEXT_MSGBOX_SUCCESS_GUILD_CREATE__", "길드생성 성공");
        // Without a valid guild id the success box still shows, but there is no guild to select or
        // to ask about.
        if (me->guildId < 1) return;
        g_GuildWindow.editingNotice = g_GuildWindow.editingMessage = 0;
        g_GuildWindow.selectedGuild = me->guildId;
        // The answer arrives in HandleGuildInfo, which fills the window's record; until then the
        // window holds the earlier one.
        SendGuildInfoRequest(static_cast<uint32_t>(me->guildId));
        g_GuildWindow.section = kGuildSectionMine;
        me->guildRank = kGuildRankMaster;
        return;
    }
    // Someone's new guild is only noted in their row: no box, no change of screen.
    case 2: {
        const int16_t user = GetI16(in);
        const uint32_t guildId = GetU32(in);
        const std::string name = ReadText(in);
        if (User* row = GuildUserRow(user)) SetUserGuild(*row, static_cast<int32_t>(guildId), name);
        return;
    }
    case 0:
        ZoneBox("_TEXT_MSGBOX_FAIL_GUILD_CREATE__", "길드생성 실패");
        return;
    case 3:
        ZoneBox("_TEXT_MSGBOX_EXIST_EQUAL_GUILD_NAME__", "같은 이름의 길드가 있습니다.");
        return;
    default:
        return;
    }
}

void HandleGuildJoinOfferResult(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    if (result == 0) {
        Box("_TEXT_MSGBOX_NO_MORE_OFFER__", "더이상 신청할수 없습니다", 50);
    } else if (result == 1) {
        // The typed text is cleared only when the application is accepted; after a refusal it
        // stays in the input.
        ClearTextInput();
        Box("_TEXT_MSGBOX_OFFERED__", "신청 했습니다", 30);
    }
}

void HandleGuildOfferCancelResult(PayloadReader& in) {
    if (GetU8(in) != 0) {
        // 0 stands for no guild, the same value that leaving and being expelled write.
        if (User* me = LocalMessageUser()) me->guildId = 0;
        ZoneBox("_TEXT_MSGBOX_CANCELED__", "취소했습니다");
    } else {
        ZoneBox("_TEXT_MSGBOX_NEVER_OFFERED__", "신청한 적이 없습니다");
    }
}

void HandleGuildLeaveResult(PayloadReader& in) {
    if (GetU8(in) == 0) {
        ZoneBox("_TEXT_MSGBOX_CAN_LEAVE_WHEN_NOTHING_GUILD_MEMBER__", "길마는 길드원이 없을때만 탈퇴가 가능합니다");
        return;
    }
    const int16_t user = GetI16(in);
    User* row = GuildUserRow(user);
    if (!row) return;
    row->guildId = 0;
    // For anyone else only the row changes. The local user also loses the open menus and goes back
    // to the zone.
    if (!IsLocal(user)) return;
    ShowMessageBox(Text("_TEXT_MSGBOX_LEAVE_GUILD__", "탈퇴했습니다"));
    CloseAllMenus();
    g_MessageBox.MessageBoxCountdown = kResultBoxFrames;
    GAME_SUN = kStateZone;
}

void HandleGuildAcceptList(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    const char* key = nullptr;
    const char* text = nullptr;
    switch (result) {
    case 0: key = "_TEXT_MSGBOX_NO_EXIST_OFFER__", text = "신청한자가 없습니다"; break;
    case 2: key = "_TEXT_MSGBOX_NO_GUILD_MEMBER__", text = "길드원이 없습니다"; break;
    case 3: key = "_TEXT_MSGBOX_NO_USER_JOINING__", text = "가입한 유저가 없습니다"; break;
    case 4: key = "_TEXT_MSGBOX_CAN_USE_ONLY_GUILD_MASTER__", text = "길마만 사용가능합니다"; break;
    case 1:
    case 5: break;
    default: return;
    }
    // Results 0, 2, 3 and 4 carry nothing more: they show their reason and open the window on the
    // user's own guild. Results 1 and 5 carry one row per message.
    if (key) {
        Box(key, text, kResultBoxFrames);
        GAME_SUN = kStateGuildWindow;
        g_GuildWindow.section = kGuildSectionMine;
        return;
    }
    GAME_SUN = kStateGuildWindow;
    g_MessageBox.open = false;
    const int8_t index = static_cast<int8_t>(GetU8(in));
    // A negative index means that no row follows; the window is open by now and any box closed. An
    // index past the end is treated as a bad message instead.
    if (index < 0) return;
    if (index >= kGuildRowSlots) throw InvalidPacketException();
    GuildRow row;
    GetString(in, row.name, sizeof row.name);
    const uint32_t key32 = GetU32(in);
    row.userId = GetU64(in);
    const int64_t exp = static_cast<int64_t>(GetU64(in));
    // Only result 5 has a rank byte behind the experience; for result 1 the row keeps its default
    // rank.
    if (result == 5) row.rank = GetU8(in);
    // The level is not sent; it is looked up from the experience.
    row.level = static_cast<int8_t>(GetLevelForExp(exp));
    g_GuildWindow.rows[index] = row;
    // Row 0 alone sets nextKey, while each row moves listCursor. Rows 0 to 2 with the keys 70, 65
    // and 60 leave nextKey at 70 and listCursor at 60.
    if (index == 0 && !row.Empty()) g_GuildWindow.nextKey = static_cast<int32_t>(key32);
    g_GuildWindow.listCursor = static_cast<int32_t>(key32);
}

void HandleGuildInfo(PayloadReader& in) {
    // The record is filled aside and moved in at the end, so a failed read leaves the window's old
    // record complete.
    GuildRecord record;
    record.name = ReadText(in);
    record.masterName = ReadText(in);
    record.firstValue = static_cast<int32_t>(GetU32(in));
    record.memberCount = static_cast<int32_t>(GetU32(in));
    record.memberLimit = static_cast<int32_t>(GetU32(in));
    record.secondValue = static_cast<int32_t>(GetU32(in));
    record.notice = ReadText(in);
    record.message = ReadText(in);
    g_GuildWindow.record = std::move(record);
}

void HandleGuildJoinApproval(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    switch (result) {
    // Result 1 names the user who has joined and updates their row; results 0, 2 and 3 carry no
    // fields and only show a box.
    case 1: {
        const int16_t user = GetI16(in);
        User* row = GuildUserRow(user);
        if (!row) return;
        const uint32_t guildId = GetU32(in);
        const std::string name = ReadText(in);
        if (IsLocal(user)) GuildChatLine(name + Text("_TEXT_MSG_JOIN_TO_GUILD__", "길드에 가입되었습니다"));
        SetUserGuild(*row, static_cast<int32_t>(guildId), name);
        // A new member starts at rank 0, so a rank left from an earlier guild does not carry over.
        row->guildRank = 0;
        return;
    }
    case 0:
        ShowMessageBox(Text("_TEXT_MSGBOX_CANT_OFFER_FOR_LIMITED_USER__", "제한 인원을 넘어서 더이상 승인해줄수 없습니다"));
        return;
    case 2:
        ShowMessageBox(Text("_TEXT_MSGBOX_USER_JOINED_IN_GUILD__", "다른길드에 가입되어 있는 유저입니다"));
        return;
    case 3:
        ShowMessageBox(Text("_TEXT_MSGBOX_APPROVAL__", "승인했습니다"));
        return;
    default:
        return;
    }
}

void HandleGuildKicked(PayloadReader& in) {
    const int16_t user = GetI16(in);
    User* row = GuildUserRow(user);
    if (!row) return;
    row->guildId = 0;
    if (IsLocal(user)) GuildChatLine(Text("_TEXT_MSG_KICKED_FROM_GUILD__", "길드에서 강퇴당했습니다"));
}

void HandleGuildInvitation(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 1) {
        // An invitation that arrives in any other state, such as during a match, is dropped
        // without being stored.
        if (GAME_SUN != kStateZone && GAME_SUN != kStateRoomLobby) return;
        const uint32_t guildId = GetU32(in);  // kept; accepting names the inviter
        const std::string accountId = ReadText(in);
        const std::string nickname = ReadText(in);
        g_GuildInvitation.guildId = guildId;
        g_GuildInvitation.accountId = accountId;
        g_GuildInvitation.nickname = nickname;
        // A second invitation while the menu is open replaces the stored inviter and guild, but
        // does not open another menu.
        if (!IsMenuOpen(kMenuGuildInvitation)) OpenMenu(kMenuGuildInvitation);
    } else if (sub == 2) {
        std::string name = ReadText(in);
        // The buffer has room for the kept bytes and a terminator, so a longer name is cut before
        // it goes into the box text.
        char kept[kGuildJoinerNameKept + 1] = {};
        plat::CopyTextBounded(kept, sizeof kept, name);
        ShowMessageBox(FormatText(Text("_TEXT_USER_JOIN_GUILD__", "%1%님이 길드에 가입하셨습니다"), std::string(kept)));
    }
}
