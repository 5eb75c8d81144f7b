// The lists of who is where: one list of users per zone id and the lists of
// the current place. An entry names its player row by user index (its key);
// the rows hold everything else. Lists keep the order of arrival.
#pragma once
#include <cstdint>
#include <vector>

inline constexpr int kZoneCount = 683;  // zone ids 0..682
inline constexpr int kUserListNameSize = 30;

struct UserListEntry {
    char accountId[kUserListNameSize] = {};
    char nickname[kUserListNameSize] = {};
    int32_t key = 0;  // the user index in lists of users
};

class UserList {
public:
    // Appends unless an entry already has the key; true when added. Names
    // longer than 29 bytes are cut.
    bool AddUser(const char* accountId, const char* nickname, int userIndex);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool ContainsIndex(int key) const;
    // False for an empty list; else every listed user other than the local
    // one stands in the local user's zone.
    bool AllInLocalZone() const;

    const std::vector<UserListEntry>& Entries() const { return entries_; }

private:
    std::vector<UserListEntry> entries_;
};

extern UserList g_ZoneUserLists[kZoneCount];
extern UserList g_PlaceUsers;
extern UserList g_WaitingUsers;
extern UserList g_PartyList;
extern UserList g_DroppedItems;

// The list of a zone id; null outside 0..682.
UserList* ZoneUserList(int zone);
// Empties every list above.
void ClearAllUserLists();
