// The friend removal: the local friend list forgets the name first, then
// request 54 tells the server.
#pragma once
#include <string>

void SendFriendRemove(const std::string& accountId);
