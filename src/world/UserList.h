// The lists of who is where: one list of users per zone id and the lists of
// the current place. An entry names its player row by user index (its key);
// the rows hold everything else. Lists keep the order of arrival.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Options.h"  // g_FightEnabled

inline constexpr int kZoneCount = 683;  // zone ids 0..682
inline constexpr int kUserListNameSize = 30;
inline constexpr int kUserListTitleSize = 168;
inline constexpr int kPartyIdCount = 400;  // party ids 0..399
// A page of a list's panel: ten rows, 24 px apart.
inline constexpr int kPanelRows = 10;
inline constexpr int kPanelRowStep = 24;
inline constexpr int kPartyMenu = 67;

class Sprite;

// What a party row of a mission view shows of a member's mission.
struct PartyMissionScore {
    int32_t koCount = 0;
    uint64_t exp = 0;
    int32_t counter = 0;  // the first of the two further mission counters
};

struct UserListEntry {
    char accountId[kUserListNameSize] = {};
    char nickname[kUserListNameSize] = {};
    char title[kUserListTitleSize] = {};  // the party name on the party board
    // The user index in lists of users, the party id on the party board, the
    // drop key of a dropped item.
    int32_t key = 0;
    int32_t online = 0;  // friends only
    // Dropped items only.
    uint8_t pickable = 0;
    int32_t itemIndex = 0, x = 0, y = 0, speedX = 0, speedY = 0, spare = 0;
    uint8_t steps = 0, spareCounter = 0;
};

// Names are cut on a character boundary to fit their fields.
class UserList {
public:
    // Appends; never refuses, so a name can be listed twice.
    void AddNames(const char* accountId, const char* nickname);
    // Append unless an entry already has the key; true when added.
    bool AddUser(const char* accountId, const char* nickname, int userIndex);
    bool AddIndexName(int key, const char* title);
    bool AddRecord(int key, int itemIndex, int x, int y, int speedX, int speedY);
    // Remove the first match only; false when nothing matched.
    bool RemoveByName(const char* accountId);
    bool RemoveByIndex(int key);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool ContainsIndex(int key) const;
    // Matches the account id or the nickname.
    bool ContainsName(const char* name) const;
    void SetIndexByName(const char* accountId, int userIndex);
    void SetOnlineByName(const char* accountId, int online);
    // A party has at most six members.
    bool IsAmongFirstSix(int userIndex) const;
    // 0 for an empty list, -1 when no entry has the account id.
    int64_t GetUserSerialByName(const char* accountId) const;
    // False for an empty list; else every listed user other than the local
    // one stands in the local user's zone.
    bool AllInLocalZone() const;
    // False for an empty list.
    bool AllAtLeastLevel(int level) const;
    bool AnyTransformed() const;
    // Every present listed user's monster-change gauge goes back to 0.
    void ResetMonsterChangeGauges() const;
    // Transformed users whose monster has the king flag, and the others.
    int CountTransformedKings() const;
    int CountTransformedNonKings() const;
    // The local entry sets the place's fight flag, present users their own.
    void SetFightFlags(int flag);
    void ClearStatusAndAfterEffects();
    // The darkened view of a mission: last frame's light goes onto the page,
    // then the light map restarts from the ambient level with a light over
    // every present listed user.
    void DrawLightAroundUsers() const;
    // The mission view's party rows: the first six entries but the local one
    // (which still takes its place), from y 62, 64 px apart: the face from the
    // view's sheet, the nickname, the KO count, the experience and the counter,
    // each member's scores as the mission keeps them (scoresOf).
    void DrawPartyMissionScores(const Sprite& faces, PartyMissionScore (*scoresOf)(int row)) const;
    // The same under the name the mission result board uses.
    void DrawLightOverlay() const { DrawLightAroundUsers(); }

    // The party board's page (menu 66): of the page's ten entries, the
    // parties that have members among the user rows, each with its name and
    // member count; a click on one, 300 ms or more after the last menu
    // change, chooses it for the party menu (67) and opens that. False when
    // the page lies past the end of the board.
    bool DrawPartyPage(int x, int y, int page) const;
    bool DrawPartyBoardPage(int x, int y, int page) const { return DrawPartyPage(x, y, page); }

    // Party names by party id (party board); ids outside 0..399 are refused.
    bool SetPartyName(int partyId, const char* name);
    const std::string& PartyName(int partyId) const;

    const std::vector<UserListEntry>& Entries() const { return entries_; }
    std::vector<UserListEntry>& Entries() { return entries_; }

    int32_t page = 0;  // page of the party-board panel

private:
    UserListEntry* FindByName(const char* accountId);
    std::vector<UserListEntry> entries_;
    // The party board's names by party id, made on the first name: only that
    // list keeps names, and there are close to 700 lists.
    std::unique_ptr<std::array<std::string, kPartyIdCount>> partyNames;
};

extern UserList g_ZoneUserLists[kZoneCount];
extern UserList& g_SkyZoneUsers;  // the sky arena's list: the users of its match
extern UserList g_PlaceUsers;
extern UserList g_WaitingUsers;
extern UserList g_PartyList;
extern UserList g_FriendList;
extern UserList g_GuildMembers;
extern UserList g_PartyBoard;
extern UserList g_DroppedItems;
extern UserList g_SpareNameList;

// The party id the party menu (67) acts on.
extern int32_t g_PartyMenuId;

// Guild-war phase: 0 none, 1 and 2 while a war is on.
extern int8_t g_GuildWarPhase;
// The castle town's guild-war board is shown; Tab there flips it.
extern uint8_t g_GuildWarBoardShown;
// The fight flag last applied to the local user.
extern uint8_t g_FightEnabledApplied;

// A user entering the place joins the lists: its zone's list (in mission
// zones only a party member), the waiting users and the place's users when
// it stands in the local zone. False when its zone has no record.
bool EnterUserIntoPlaceLists(int row);

// The list of a zone id; null outside 0..682.
UserList* ZoneUserList(int zone);
// Empties every list above (the spare list included).
void ClearAllUserLists();
// Leaving the place (the game server): the eight lists of the place (all but
// the zone lists) emptied, and every projectile gone.
void ClearPlaceLists();
