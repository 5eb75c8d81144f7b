/*
 * Turns what the player typed into either chat or a slash command. SubmitChatLine hands the line
 * to ProcessChatCommand first, which empties it if it began with "/"; whatever is left goes
 * through the chat filter and out on the channel. A command is found in kCommands by its prefix,
 * cut into fields by CommandLine and carried out by RunCommand, mostly as one operator request
 * whose layout depends on the command's Action. Whisper and location commands search the users
 * present in this place first, and unknown names of a location search are also asked of the
 * server.
 */
#include "messages/ChatCommand.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "core/Options.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatHistory.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "messages/MessageRows.h"
#include "messages/MessagesSeams.h"
#include "messages/SelectedUser.h"
#include "messages/SendPacket.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "ui/TextInput.h"

// Channel of the last channel command: 0 for /N, 1 for /P, 2 for /F, 3 for /G.
uint8_t g_ChatMode = 0;
std::string g_WhisperReplyName;

namespace {

constexpr size_t kWordSize = 100;  // at most 99 bytes of a word count
// Rooms are typed as 1 to 162 but stored and sent from 0.
constexpr int kRoomCount = 162;
constexpr int kMonsterChangeLimit = 200;

const char* Text(const char* key, const char* defaultUtf8) { return TextTable::GetInstance()->GetText(key, defaultUtf8); }

// Folds only A to Z, whatever the locale, so the comparison does not depend on system settings.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// The field up to the first blank, and what follows that blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// Decimal as atoi reads it: blanks, a sign, digits; held within the type.
int64_t ReadNumber(std::string_view text, int64_t low, int64_t high) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, so the value cannot overflow. With high 2147483647 and value
        // 214748364, a digit 7 passes (limit 214748364), while 8 lowers the limit to 213748363 +
        // 1000000 = 214748363 and returns high.
        if (negative ? value < (low + digit) / 10 : value > (high - digit) / 10) return negative ? low : high;
        // Negative numbers are built downwards, because the lowest value has no positive
        // counterpart in the type.
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}
int32_t AtoI(std::string_view text) { return static_cast<int32_t>(ReadNumber(text, INT32_MIN, INT32_MAX)); }
int64_t AtoI64(std::string_view text) { return ReadNumber(text, INT64_MIN, INT64_MAX); }

// A negative room number means the user is in no room; without a local user the answer is false as
// well.
bool LocalInRoom() {
    const User* local = LocalMessageUser();
    return local && local->roomNumber >= 0;
}

// The present rows of this place whose nickname or account id is the name.
std::vector<const User*> FindPresentUsers(std::string_view name) {
    std::vector<const User*> found;
    for (int row = 0; row < kPlaceUserCount; ++row) {
        const User* user = MessageUserRow(row);
        if (user && user->present && (EqualsNoCase(user->nickname, name) || EqualsNoCase(user->accountId, name)))
            found.push_back(user);
    }
    return found;
}

// Commands are grouped by the fields they need rather than by meaning: /SetExp and /IncMoney share
// one action because the request itself carries the command word that tells them apart.
enum class Action {
    kOwnId,
    kNotice,
    kRecall,
    kDestroyRoom,
    kDropUser,
    kBlockUser,
    kNameU64,
    kNameU32,
    kWhisper,
    kWhere,
    kStop,
    kGoto,
    kChannel,
    kChange,
    kDead,
    kInsertCard,
};

// A word that begins other words must stand below them in the table, since matching is by prefix:
// /Recall before /R, /WHERE before /W, /Goto before /G, /Notice before /N.
struct Command {
    // Serves both as the prefix to match and as the first string of an operator request, so its
    // spelling is part of what is sent.
    const char* word;
    Action action;
    bool needsArgument;
    // Read only for kChannel.
    int channel = 0;
};

// Tested in this order; the first whose word begins the line runs.
const Command kCommands[] = {
    {"/RefreshDefine", Action::kOwnId, false},
    {"/Notice", Action::kNotice, true},
    {"/Recall", Action::kRecall, true},
    {"/DestroyRoom", Action::kDestroyRoom, true},
    {"/DropUser", Action::kDropUser, true},
    {"/StopServer", Action::kOwnId, false},
    {"/ReadyCastleWar", Action::kOwnId, false},
    {"/StartCastleWar", Action::kOwnId, false},
    {"/StopCastleWar", Action::kOwnId, false},
    {"/BlockUser", Action::kBlockUser, true},
    {"/SetExp", Action::kNameU64, true},
    {"/IncMoney", Action::kNameU64, true},
    {"/FillCard", Action::kNameU32, true},
    {"/FillUpCard", Action::kNameU32, true},
    {"/GiveItem", Action::kNameU32, true},
    {"/Whisper", Action::kWhisper, true},
    {"/R", Action::kWhisper, true},
    {"/WHERE", Action::kWhere, false},
    {"/W", Action::kWhisper, true},
    {"/STOP", Action::kStop, false},
    {"/Goto", Action::kGoto, true},
    {"/G", Action::kChannel, true, 3},
    {"/P", Action::kChannel, true, 1},
    {"/F", Action::kChannel, true, 2},
    {"/N", Action::kChannel, true, 0},
    {"/BIGBEE", Action::kOwnId, false},
    {"/SNAIL", Action::kOwnId, false},
    {"/ClearDungeon", Action::kOwnId, false},
    {"/KillAllEnemy", Action::kOwnId, false},
    {"/SkillPointUp", Action::kOwnId, false},
    {"/CHANGE", Action::kChange, true},
    {"/DEAD", Action::kDead, false},
    {"/InsertCard", Action::kInsertCard, true},
};

// The parts of a typed command line.
struct CommandLine {
    // Held by reference, and argument and rest are views into it, so the typed line must stay
    // unchanged while this object is in use.
    const std::string& line;
    size_t wordLength;
    std::string_view argument;  // from the character after the one that follows the command
    std::string word;           // the argument up to its first blank, at most 99 bytes
    std::string_view rest;      // after that blank

    // For "/W Bob hi there" the command length is 2, giving argument "Bob hi there", word "Bob"
    // and rest "hi there". The character after the command is skipped whatever it is.
    CommandLine(const std::string& typed, size_t commandLength) : line(typed), wordLength(commandLength) {
        // a line that ends at the command has no argument
        if (line.size() > wordLength) argument = std::string_view(line).substr(wordLength + 1);
        auto [first, after] = SplitWord(argument);
        char buf[kWordSize];
        word.assign(buf, plat::CopyTextBounded(buf, sizeof buf, first));
        rest = after;
    }
    // Counts the command, one separator and at least one more character: "/W " with its 3 bytes
    // has no argument, "/W B" has.
    bool HasArgument() const { return line.size() >= wordLength + 2; }
};

// Request 92: the command as the table writes it, the whole line, the own
// account id when one is given, then the command's own fields. Account ids
// come from the server's bounded reads, so the codec's length check does not
// fire; should it, the caller sends nothing.
template <class Fields>
void SendOperatorCommand(const Command& command, const CommandLine& parts, const User* ownId, Fields&& fields) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kOperatorCommand));
    PutString(request, command.word);
    PutString(request, parts.line.c_str());
    // With a null ownId the field is left out altogether, not sent empty, so each action must keep
    // to its own layout.
    if (ownId) PutCString(request, ownId->accountId);
    fields(request);
    // Sending comes last, so an exception from an earlier field leaves nothing half sent.
    SendToGameServer(request);
}

void NoFields(PayloadWriter&) {}

// The memo is addressed by account id even if a nickname was typed, and goes to the first match
// only. The typed name enters the notice as a format argument, so a "%" in it is plain text.
void Whisper(const CommandLine& parts) {
    const std::vector<const User*> users = FindPresentUsers(parts.word);
    if (!users.empty()) {
        SendMemo(users.front()->accountId, std::string(parts.rest));
        return;
    }
    AddChatMessage(-1, FormatText(Text("_TEXT_USER_NO_USING_ARE__", "%1%님은 사용중이 아닙니다."), parts.word),
                   kChatPersonal, LocalInRoom() ? kChatTargetWaitingRoom : kChatTargetField);
}

// A setting other than 0 or 1 is left alone and nothing is reported.
void ToggleRefuseWhispers() {
    const char* text = nullptr;
    if (g_RefuseWhispers == 0) {
        g_RefuseWhispers = 1;
        text = Text("_TEXT_MSGBOX_DENY_RECEIVE__", "수신거부 합니다");
    } else if (g_RefuseWhispers == 1) {
        g_RefuseWhispers = 0;
        text = Text("_TEXT_MSGBOX_ACCEPT_RECEIVE__", "수신을 합니다");
    }
    if (!text) return;
    if (LocalInRoom())
        AddChatMessage(-1, text, kChatSpecial7, kChatTargetWaitingRoom);
    else
        AddChatMessage(-1, text, kChatPersonal, kChatTargetField);
}

// Commands that need the local user's id, zone or state do nothing while there is no local user.
void RunCommand(const Command& command, const CommandLine& parts) {
    User* local = LocalMessageUser();
    const auto word = [&](PayloadWriter& w) { PutString(w, parts.word.c_str()); };
    switch (command.action) {
    case Action::kOwnId:
        if (local) SendOperatorCommand(command, parts, local, NoFields);
        break;
    case Action::kNotice:
        // The text starts right after the command word and so keeps the separator: "/Notice hello"
        // sends " hello".
        if (local)
            SendOperatorCommand(command, parts, local,
                                [&](PayloadWriter& w) { PutString(w, parts.line.c_str() + parts.wordLength); });
        break;
    case Action::kRecall:
        // The zone sent is the local user's own, and it must have a record.
        if (local && g_MessagesSeams.ZoneRecordExists(local->zone))
            SendOperatorCommand(command, parts, nullptr, [&](PayloadWriter& w) {
                word(w);
                PutU32(w, static_cast<uint32_t>(local->zone));
            });
        break;
    case Action::kDestroyRoom: {
        // "/DestroyRoom 12" sends 11. Text without digits reads as 0 and is turned away by the
        // lower bound.
        const int32_t room = AtoI(parts.argument);
        if (local && room >= 1 && room <= kRoomCount)
            SendOperatorCommand(command, parts, local,
                                [&](PayloadWriter& w) { PutU16(w, static_cast<uint16_t>(room - 1)); });
        break;
    }
    case Action::kDropUser:
        SendOperatorCommand(command, parts, nullptr, word);
        break;
    case Action::kBlockUser:
    case Action::kNameU32:
        // "/GiveItem Bob 12" sends "Bob" and 12. A missing number goes out as 0, and one beyond
        // the signed 32-bit range is held at its limit before the cast.
        SendOperatorCommand(command, parts, nullptr, [&](PayloadWriter& w) {
            word(w);
            PutU32(w, static_cast<uint32_t>(AtoI(parts.rest)));
        });
        break;
    case Action::kNameU64:
        // Same layout as the 32-bit form, but the number is read and sent with 64 bits.
        SendOperatorCommand(command, parts, nullptr, [&](PayloadWriter& w) {
            word(w);
            PutU64(w, static_cast<uint64_t>(AtoI64(parts.rest)));
        });
        break;
    case Action::kWhisper:
        Whisper(parts);
        break;
    case Action::kWhere:
        ReportUserLocation(parts.word);
        break;
    case Action::kStop:
        ToggleRefuseWhispers();
        break;
    case Action::kGoto: {
        const int32_t zone = AtoI(parts.argument);
        if (local && g_MessagesSeams.ZoneRecordExists(zone))
            SendOperatorCommand(command, parts, local, [&](PayloadWriter& w) { PutU32(w, static_cast<uint32_t>(zone)); });
        break;
    }
    case Action::kChannel:
        // only the first word goes out
        if (!parts.word.empty()) {
            SendChatMessage(parts.word, command.channel, true);
            g_ChatMode = static_cast<uint8_t>(command.channel);
        }
        break;
    case Action::kChange: {
        const int32_t id = AtoI(parts.argument);
        // Refused unless the local user's mobile id is -1.
        if (!local || local->GetMobileId() != -1) break;
        // -1 stands for no change and has no record to look up; other ids need a record and must
        // also lie below kMonsterChangeLimit.
        if (id != -1 && !g_MessagesSeams.MonsterChangeExists(id)) break;
        if (id >= -1 && id < kMonsterChangeLimit)
            SendOperatorCommand(command, parts, local, [&](PayloadWriter& w) { PutU32(w, static_cast<uint32_t>(id)); });
        break;
    }
    case Action::kDead:
        // Works only during an active monster change, which is ended locally before the knock-out
        // is sent.
        if (local && local->monsterChange.IsActive()) {
            local->monsterChange.SetId(-1);
            SendKnockOut(g_localUserIndex);
        }
        break;
    case Action::kInsertCard: {
        // "/InsertCard Bob 5 2 1" leaves "5 2 1" in rest, split into "5" and "2 1", then "2" and
        // "1". Numbers not typed are sent as 0.
        const auto numbers = SplitWord(parts.rest);
        const auto lastTwo = SplitWord(numbers.second);
        SendOperatorCommand(command, parts, nullptr, [&](PayloadWriter& w) {
            word(w);
            PutU32(w, static_cast<uint32_t>(AtoI(numbers.first)));
            PutU32(w, static_cast<uint32_t>(AtoI(lastTwo.first)));
            PutU32(w, static_cast<uint32_t>(AtoI(lastTwo.second)));
        });
        break;
    }
    }
}

// The find-user replies go to the waiting room in a room, else to the field
// or lobby log of the screen.
int LocationReplyTarget() {
    // Tested before the screen state, so being in a room decides the target on every screen.
    if (LocalInRoom()) return kChatTargetWaitingRoom;
    if (GAME_SUN == kStateZone) return kChatTargetField;
    if (GAME_SUN == kStateRoomLobby) return kChatTargetLobby;
    return kChatTargetNone;
}

void AddLocationReply(const char* key, const char* defaultUtf8, const std::string& name, int target) {
    AddChatMessage(-1, FormatText(Text(key, defaultUtf8), name), kChatPersonal, target);
}

// Shows the stored room number plus one: room 11 is reported as 12, the number /DestroyRoom takes.
void AddRoomReply(const std::string& name, const User& user) {
    AddChatMessage(-1, FormatText(Text("_TEXT_USER_ROOM_NUMBER__", "%1% 님은 %2% 번 방에 있습니다."), name,
                                  user.roomNumber + 1),
                   kChatPersonal, LocationReplyTarget());
}

// A name the name filter rejects is not sent to the server.
void AskServerWhere(const std::string& name) {
    if (PassesFilter(GameData::Instance()->GetNameFilter(), name)) SendUserLocationQuery(name);
}

}  // namespace

// An empty line on return tells the caller that nothing is left to send as chat; a line without a
// leading "/" comes back untouched.
void ProcessChatCommand(std::string& line) {
    if (line.empty() || line[0] != '/') return;
    for (const Command& command : kCommands) {
        const std::string_view word = command.word;
        // No blank is required after the word, so "/Good hi" matches /G, skips one character and
        // yields the word "od".
        if (line.size() < word.size() || !EqualsNoCase(std::string_view(line).substr(0, word.size()), word)) continue;
        const CommandLine parts(line, word.size());
        if (!command.needsArgument || parts.HasArgument()) {
            try {
                RunCommand(command, parts);
            } catch (const InvalidPacketException&) {
                // a field the codec refused: the request is not sent
            }
        }
        // The first match ends the search even if its argument is missing; otherwise a bare
        // "/Recall" would go on to run as /R with "call" as the name.
        break;
    }
    // Unknown and incomplete commands are swallowed too, so a mistyped command does not appear as
    // chat. The clearing waits until the views into the line are gone.
    line.clear();
}

void SubmitChatLine(int channel, bool withHistory) {
    std::string line = TypedText();
    // Runs before the filter and the history, so commands reach neither.
    ProcessChatCommand(line);
    if (!line.empty()) {
        if (PassesFilter(GameData::Instance()->GetChatFilter(), line)) {
            if (withHistory) g_ChatHistory.Push(line);
            SendChatMessage(line, channel, true);
            if (withHistory && g_ChatHistory.Recalled()) g_ChatHistory.StampInput();
        } else {
            // A rejected line is replaced by a stock sentence on the same channel and is not kept
            // in the history.
            SendChatMessage(Text("_TEXT_YOK_FILTER__", "와~~ 텀블브롤 진짜 재밌다^^"), channel, true);
        }
    }
    ClearTextInput();
}

// In the lobby one reply is given, preferring a match who is in a room; on other screens every
// match gets its own reply. With no match, the negative reply is shown at once and the server is
// asked as well, since the rows cover only this place.
void ReportUserLocation(const std::string& name) {
    const std::vector<const User*> users = FindPresentUsers(name);
    if (GAME_SUN == kStateRoomLobby) {
        for (const User* user : users) {
            if (user->roomNumber >= 0) {
                AddRoomReply(name, *user);
                return;
            }
        }
        // From here on no match is in a room, so the lobby user list decides between the two
        // replies.
        if (!users.empty()) {
            if (g_MessagesSeams.FindLobbyUserPage(name.c_str()))
                AddLocationReply("_TEXT_USER_IN_WAIT_ROOM__", "%1% 님은 대기실에 있습니다.", name, kChatTargetLobby);
            else
                AddLocationReply("_TEXT_USER_NO_WAITROOM_OR_LOGOFF__", "%1% 님은 대전방이나 대기실에 없습니다.", name,
                                 kChatTargetLobby);
            return;
        }
        AddLocationReply("_TEXT_USER_NO_WAITROOM_OR_LOGOFF__", "%1% 님은 대전방이나 대기실에 없습니다.", name,
                         LocationReplyTarget());
        AskServerWhere(name);
        return;
    }
    for (const User* user : users) {
        if (user->roomNumber >= 0)
            AddRoomReply(name, *user);
        else
            AddLocationReply("_TEXT_USER_IN_VILLAGE__", "%1% 님은 마을에 있습니다", name, LocationReplyTarget());
    }
    if (!users.empty()) {
        g_MessagesSeams.FindLobbyUserPage(name.c_str());
        return;
    }
    AddLocationReply("_TEXT_USER_LOGOFF__", "%1% 님은 로그오프중입니다.", name, LocationReplyTarget());
    AskServerWhere(name);
}

// A null name is never an operator; otherwise the settings list decides.
bool IsOperatorCharacter(const char* name) { return name && plat::InSettingList(kOperatorCharactersSetting, name); }
bool IsOperatorAccount(const char* accountId) {
    return accountId && plat::InSettingList(kOperatorAccountsSetting, accountId);
}

// Returns history, log layout, channel and selected user to their starting state;
// g_WhisperReplyName and the whisper refusal setting are kept.
void ResetChatState() {
    g_ChatHistory = ChatHistory{};
    LayoutChatLogs();
    g_ChatMode = 0;
    g_SelectedUser = SelectedUser{};
}
