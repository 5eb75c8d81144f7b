// The popup menus between players: the user action menu (8) over a clicked
// player and its note input (9); the party, guild, friend and card questions
// (21, 22, 23, 24, 26, 44, 54, 58), the dungeon entry (27) and the plain
// arena leave (39), which nothing opens yet; the party browser (66 list, opened
// by the P key, 67 window, 68 title); the nickname change (63) and the shout
// (78) of their items.
#pragma once
#include <cstdint>
#include <string>

enum SocialMenuId : int {
    kMenuNoteInput = 9,
    kMenuDungeonEntry = 27,
    kMenuArenaExit = 39,
    kMenuFriendDelete = 44,
    kMenuTimedNotice = 58,
};

inline constexpr int kUserMenuRowCount = 9;
inline constexpr int kUserMenuRowTop = 264, kUserMenuRowPitch = 23;
inline constexpr int kMaxFriends = 50;
inline constexpr uint32_t kQuestionTimeoutMs = 10000;

// The zone the dungeon question (27) goes to; nothing sets it yet.
extern int16_t g_DungeonQuestionZone;

// The answer shape the question menus share, read only while the menu is on
// top: OK (a click, or the Enter edge, which it takes) runs `ok` and closes
// the menu, before or after the action as the member needs; Cancel closes.
// The answer comes back for the members' own extras (time-outs).
enum class QuestionAnswer { None, Ok, Cancel };
enum class CloseOrder { AfterOk, BeforeOk };
QuestionAnswer AnswerQuestion(int slot, void (*ok)(), CloseOrder order = CloseOrder::AfterOk);

// The rows of menu 8 as PrepareUserMenu wrote them (row 4 follows the party
// state while the menu is on top) and the index of its close row.
extern std::string g_UserMenuRows[kUserMenuRowCount];
extern int g_UserMenuCloseRow;
// Fills the rows for the selected user: heading, trade, friend, note, party,
// guild, delete friend (friends only), close.
void PrepareUserMenu();
// The hit rectangle of row k.
inline int UserMenuRowY(int k) { return kUserMenuRowTop + kUserMenuRowPitch * k; }

// What the party row does for the selected user.
enum class PartyEntry {
    Leave,         // the selected user is the local player
    JoinRequest,   // no party; the selected user leads one
    Invite,        // no party, or leading and the user is not a member
    Kick,          // leading and the user is among the first six
    KickBlocked,   // as Kick in a zone of mission type 1: closes, sends nothing
    NoZoneRecord,  // as Kick without a zone record: nothing at all
    None,          // a member who does not lead
};
PartyEntry DecidePartyEntry();

// The local player leaves its party: number -1, the chat line, not leader,
// an empty party list and request 59.
void LeaveLocalParty();

// Menu 63's OK for a typed name.
enum class NicknameAnswer { AskForName, Silent, Refused, Sent };
NicknameAnswer AnswerNicknameChange(const std::string& typed);

// For the input script's probe: " party=<id>,<role> members=<rows>" and the
// last line of the field log, blanks as '_'.
std::string SocialProbeText();

// The P hot key on the zone screen opens the party list (66) while no other
// window or the chat line holds the keys.
void HandlePartyKey();

void RegisterSocialMenus();
