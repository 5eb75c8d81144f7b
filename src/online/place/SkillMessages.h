// The skill screen's raise: request 91 asks the game server for one more point
// on a (base type, stat kind); its answer (message 98) sets the list and ends
// the wait. One raise waits at a time, for as long as the answer takes.
#pragma once
#include <cstdint>

// Request 91 (u8 base type, u8 stat kind); false when it did not leave (offline).
bool SendSkillPointRaise(int baseType, int kind);
// Sends the raise unless one waits; a raise that left waits for its answer.
// False when nothing left.
bool RequestSkillRaise(int baseType, int kind);
