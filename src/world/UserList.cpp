#include "world/UserList.h"

#include <algorithm>
#include <cstring>

#include "player/User.h"
#include "world/WorldRows.h"

UserList g_ZoneUserLists[kZoneCount];
UserList g_PlaceUsers;
UserList g_WaitingUsers;
UserList g_PartyList;
UserList g_DroppedItems;

namespace {
void CopyName(char (&out)[kUserListNameSize], const char* text) {
    const size_t n = text ? strnlen(text, kUserListNameSize - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}
}  // namespace

bool UserList::AddUser(const char* accountId, const char* nickname, int userIndex) {
    if (ContainsIndex(userIndex)) return false;
    UserListEntry entry;
    CopyName(entry.accountId, accountId);
    CopyName(entry.nickname, nickname);
    entry.key = userIndex;
    entries_.push_back(entry);
    return true;
}

bool UserList::ContainsIndex(int key) const {
    return std::any_of(entries_.begin(), entries_.end(), [key](const UserListEntry& e) { return e.key == key; });
}

bool UserList::AllInLocalZone() const {
    const User* local = LocalUser();
    if (entries_.empty() || !local) return false;
    for (const UserListEntry& e : entries_) {
        if (e.key == g_localUserIndex) continue;
        const User* row = UserRow(e.key);
        if (!row || row->zone != local->zone) return false;
    }
    return true;
}

UserList* ZoneUserList(int zone) { return zone >= 0 && zone < kZoneCount ? &g_ZoneUserLists[zone] : nullptr; }

void ClearAllUserLists() {
    for (UserList& list : g_ZoneUserLists) list.Clear();
    g_PlaceUsers.Clear();
    g_WaitingUsers.Clear();
    g_PartyList.Clear();
    g_DroppedItems.Clear();
}
