/*
 * Drops the friend locally without waiting for a server answer.
 */
#include "world/FriendRequests.h"

#include "net/SessionRequests.h"
#include "world/UserList.h"

void SendFriendRemove(const std::string& accountId) {
    g_FriendList.RemoveByName(accountId.c_str());
    SendFriendRemoveRequest(accountId);
}
