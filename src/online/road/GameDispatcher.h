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
// An invitation that opens a question (a room's, a party's, a join wish, a
// guild's, a trade's, the event zone's) that comes while a fade runs or the
// screen awaits the game server waits until the fade is over: its handler
// then finds the place's screen, and no fade's end closes it again.
void DispatchGameMessage(std::span<const uint8_t> message);
// Once per step: hands on what waited, once the player has arrived and the fade is over.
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
