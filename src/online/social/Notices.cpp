/*
 * Shows server notices and chat lines. Each message has a pair of overloads: the one taking a
 * PayloadReader decodes the bytes into a struct, the one taking the struct decides whether and
 * where the text appears. For chat, the sender's row is looked up first, then the quiz can silence
 * the line, and then the chat kind picks the test and the channel.
 */
#include "online/social/Notices.h"

#include <boost/format.hpp>

#include "world/Room.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatMessage.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/NoticeTicker.h"
#include "ui/UiState.h"
#include "ui/WordFilter.h"
#include "world/UserList.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"


namespace {

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void ShowBanner(const char* key, const char* utf8, const std::string& text) {
    if (!g_pUiState) return;
    // the text is an argument, never a format
    g_pUiState->ShowBanner((boost::format("%s : %s") % Text(key, utf8) % text).str());
}

// Missing options count as switched off.
bool EventNoticesOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kEventNotices] != 0;
}

bool SenderPresent(const User* sender) { return sender && sender->present; }

// Normal chat: the sender's zone is known and, in party zones, the sender is in the party.
bool NormalLineShown(const User* sender, int row) {
    if (!SenderPresent(sender)) return false;
    const ZoneBase* zone = FindZoneBase(sender->zone);
    if (!zone) return false;
    return !zone->MISSIONZONE || g_PartyList.ContainsIndex(row);
}

// In a match no balloon is set, and with chat mode 2 or 3 the line is added once, coloured, in
// that mode's channel. In every other case it is added twice, to the current target and to the
// lobby.
void ShowNormalLine(int row, User& sender, const std::string& line, const std::string& text) {
    if (GAME_SUN == kStateWaitingRoom) sender.SetChatBalloon(text.c_str(), kWaitingRoomBalloonDuration);
    else if (GAME_SUN != kStateMatch) sender.SetChatBalloon(text.c_str(), kChatBalloonSteps);
    const int mode = g_ChatMode;
    if (GAME_SUN == kStateMatch && (mode == 2 || mode == 3)) {
        AddChatMessageColored(row, line, mode, 0xFFFFFF, 254);
        return;
    }
    AddChatMessage(row, line, kChatNormal, kChatTargetCurrent);
    AddChatMessage(row, line, kChatLobbyOwn, kChatTargetLobby);
}
}  // namespace

void HandleServerNotice(const ServerNotice& notice) {
    switch (notice.kind) {
    case 1:
        // A server notice that begins with a slash is dropped silently; event notices have no such
        // test.
        if (!notice.text.empty() && notice.text[0] == '/') return;
        ShowBanner("_TEXT_MSG_NOTICE_SERVER__", "[서버공지]", notice.text);
        break;
    case 2:
        if (EventNoticesOn()) ShowBanner("_TEXT_MSG_EVENTNOTICE_SERVER__", "[이벤트공지]", notice.text);
        break;
    case 3: {
        NoticeTicker* ticker = GameData::Instance()->GetNoticeTicker();
        const WordFilter* filter = GameData::Instance()->GetChatFilter();
        // Ticker lines need both the ticker and the word filter; if either is missing, the line is
        // dropped instead of being shown unfiltered.
        if (ticker && filter) AddScrollingNotice(*ticker, *filter, notice.sender, notice.text);
        break;
    }
    default:
        break;
    }
}

void HandleChat(const ChatLineMessage& m) {
    // The reader overload makes the same test, but this one can be called directly, and a default
    // ChatLineMessage has the index -1.
    if (m.senderIndex < 0) return;
    User* sender = UserRow(m.senderIndex);
    if (!sender) return;
    // Set before the tests below, so the sender's balloon style changes even when the line itself
    // is not shown.
    sender->bigBalloon = m.balloonStyle;
    const User* local = LocalUser();
    // During a quiz of kind 9 all chat kinds are silenced for a local user who is in a match of
    // arena category 9 or stands in the quiz zone.
    if (g_QuizState.kind == 9 &&
        ((GAME_SUN == kStateMatch && RoomArenaCategory() == 9) || (local && local->zone == kQuizZone)))
        return;
    const std::string line = (boost::format("[%s] : %s") % m.senderName % m.text).str();
    const int row = m.senderIndex;
    switch (m.chatKind) {
    case 0:
        if (NormalLineShown(sender, row)) ShowNormalLine(row, *sender, line, m.text);
        break;
    case 1:
    // These two kinds pass their own number on as the channel, so the wire values must stay equal
    // to the channel numbers.
    case 4:
        if (SenderPresent(sender)) AddChatMessage(row, line, m.chatKind, kChatTargetCurrent);
        break;
    case 2:
        // Friends are matched by account id, not by the name shown in the line, and the sender
        // need not be present.
        if (g_FriendList.ContainsName(m.accountId.c_str())) AddChatMessage(row, line, kChatFriends, kChatTargetCurrent);
        break;
    case 3:
        if (local && local->guildId >= 1) AddChatMessage(row, line, kChatGuild, kChatTargetCurrent);
        break;
    case 8:
        if (SenderPresent(sender)) AddChatMessage(row, line, kChatTrade, kChatTargetTrade);
        break;
    case 9:
        // Same visibility test as kind 0, but without a balloon and only in the room lobby or on
        // the zone screen.
        if (NormalLineShown(sender, row) && (GAME_SUN == kStateRoomLobby || GAME_SUN == kStateZone)) {
            AddChatMessage(row, line, kChatNormal, kChatTargetCurrent);
            AddChatMessage(row, line, kChatLobbyOwn, kChatTargetLobby);
        }
        break;
    default:
        break;
    }
}

void HandleServerNotice(PayloadReader& in) {
    ServerNotice notice;
    notice.kind = GetU8(in);
    // Kinds 1 and 2 carry a single text, kind 3 a sender and then a text. For any other kind
    // nothing more is read, and the switch in the struct overload ignores it.
    if (notice.kind == 1 || notice.kind == 2) {
        char text[kNoticeTextBytes];
        GetString(in, text, sizeof text);
        notice.text = text;
    } else if (notice.kind == 3) {
        GetStdString(in, notice.sender);
        GetStdString(in, notice.text);
    }
    // The argument is a ServerNotice, so this picks the other overload and does not recurse.
    HandleServerNotice(notice);
}

void HandleChat(PayloadReader& in) {
    ChatLineMessage m;
    m.balloonStyle = GetU8(in);
    m.chatKind = GetU8(in);
    m.senderIndex = GetI16(in);
    // Leaves before the texts are read, as a line without a sender row has nowhere to go.
    if (m.senderIndex < 0) return;
    // all three are read before anything changes: a text too long for its
    // buffer refuses the whole line
    char accountId[kChatAccountIdBytes];
    char senderName[kChatSenderNameBytes];
    char text[kChatTextBytes];
    GetString(in, accountId, sizeof accountId);
    GetString(in, senderName, sizeof senderName);
    GetString(in, text, sizeof text);
    m.accountId = accountId;
    m.senderName = senderName;
    m.text = text;
    HandleChat(m);
}
