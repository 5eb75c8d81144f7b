// The channel server's messages, by opcode: its authentication request, the
// login result, the channel list and the character creation and deletion
// results. A message that does not decode is dropped whole.
#pragma once

class Packet;

void HandleChannelMessage(Packet& packet);
