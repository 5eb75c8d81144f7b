// Every game-server message enters here: its first byte is its type.
#pragma once
#include <cstdint>
#include <span>

class PayloadReader;

// Hands the message to its type's handler (online/GameMessageTable.h). A type
// outside 0..125 or one that carries nothing is ignored; a type whose handler
// has not landed, or whose fields do not read, is dropped and said once per
// type on stderr. The connection goes on either way.
// While the local player is on its way to another place (the fade-out whose
// end changes zone), messages wait and are handed on, in order, once it
// stands there: that change empties the place's lists, and what the game
// server says meanwhile (the users and the state of the place entered) is
// for the place arrived in.
void DispatchGameMessage(std::span<const uint8_t> message);
// Once per step: hands on what waited, once the player has arrived.
void DispatchWaitingGameMessages();

// What the dispatcher dropped since the last reset, for the tests to read.
struct GameDispatchCounts {
    uint32_t ignored = 0;      // empty, a type outside 0..125, or a type that carries nothing
    uint32_t unhandled = 0;    // the type's handler has not landed
    uint32_t undecodable = 0;  // the handler refused the message
};
GameDispatchCounts GetGameDispatchCounts();
// Also lets every type be said once again and drops what waits (tests).
void ResetGameDispatchCounts();
