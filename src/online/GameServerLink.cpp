#include "online/GameServerLink.h"

// Stands in until the connections land.
void SetGameServerKey(const uint8_t[16]) {}
