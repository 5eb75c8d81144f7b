// The game server's verdicts on fights (message 30): knock-outs in rooms, the
// field and the two-team zone battle, shoot-downs in the sky zone, the local
// user's own knock-out and the experience notices.
#pragma once
#include <cstdint>

class PayloadReader;

// A KO maker of -10 in the two-team battle is the boss.
inline constexpr int16_t kBossKoMaker = -10;

void HandleCombatNotice(PayloadReader& in);
