// Game-server messages 4 (a user's record, its arrival in the place, an HP
// refill) and 3 (a user's logout).
#pragma once
#include <optional>

#include "net/SockAddr.h"

class PayloadReader;

void HandleEnter(PayloadReader& in);
void HandleUserLogout(PayloadReader& in);

// The UDP server of the selected channel: its address, port + 10 + (the
// local row mod 10). Nothing for a channel row or address that does not read.
std::optional<SockAddr> ChannelUdpServerAddress();
