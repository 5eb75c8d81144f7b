// The per-step animation and motion of one enemy slot. Every client runs it
// for every slot so that animation, motion and missiles come out alike
// everywhere; only the zone host decides which move state a slot enters.
#pragma once

// The action update of slot n: the boss gauge request (its pending flag and
// delay are the slow-motion object's, shared by all slots), hit stop, idle
// voice, hazard (zone host), ceiling, clamp, fall start, boss events, the
// move state's handler. A slot without a record only does the gauge steps.
void UpdateEnemyAction(int n);

// The idle-voice time shared by all slots back to its start (tests).
void ResetEnemyActionState();
