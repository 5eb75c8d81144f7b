// The per-step animation and motion of one enemy slot. Every client runs it
// for every slot so that animation, motion and missiles come out alike
// everywhere; only the zone host decides which move state a slot enters.
#pragma once


// The idle-voice time shared by all slots back to its start (tests).
void ResetEnemyActionState();
