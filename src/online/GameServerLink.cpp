#include "online/GameServerLink.h"

// Stand in until the connections land.
void SetGameServerKey(const uint8_t[16]) {}
void DisconnectGameServer() {}
