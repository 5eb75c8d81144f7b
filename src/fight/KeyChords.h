// Chord mode: attack keys pressed together within 50 ms make one move.
#pragma once
#include <cstdint>

// Reads both key groups: the action id of a complete chord, 0 or 1 for a
// plain punch or kick pressed in the air, else -1 (a plain attack on the
// ground starts here). -1 in command mode.
int ReadKeyChord(int variant);
// Clears every chord flag, latch and time (the window's focus changed).
void ResetChordState();
