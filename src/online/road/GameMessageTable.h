// The game server's message types 0..125 and the handler of each. A handler
// reads the type's fields from a cursor on the byte behind the type byte; a
// field past the end throws InvalidPacketException, which the dispatcher
// catches around the one message.
//
// A handler lands by filling its row in GameMessageTable.cpp with a function
// of this library, declared in its family's header; what it needs of the
// screens above this library it asks through OnlineSeams.
#pragma once
#include "net/Packet.h"

inline constexpr int kGameMessageTypes = 126;

using GameMessageHandler = void (*)(PayloadReader& in);

struct GameMessageEntry {
    int type;
    const char* name;            // null: the type carries nothing and is ignored
    GameMessageHandler handler;  // null: the handler has not landed yet
};

// The row of a type 0..125.
const GameMessageEntry& GameMessageEntryOf(int type);
