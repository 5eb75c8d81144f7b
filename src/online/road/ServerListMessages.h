// The server-list server's messages, by opcode: its authentication request,
// the login result and the server list. A message that does not decode is
// dropped whole.
#pragma once

class Packet;

void HandleServerListMessage(Packet& packet);
