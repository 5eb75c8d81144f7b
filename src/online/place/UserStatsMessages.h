// The game server's word on every player's numbers: stats and attack powers
// (31), the local gains (68), the armed counter effect (76), the room result
// values (78), knock-outs and revivals (89), experience and levels (96),
// skill levels (98), and the account messages (99): kicks, the local totals
// and card box, the end of a monster change and a zone change.
#pragma once
#include <cstdint>

class PayloadReader;

void HandleUserStats(PayloadReader& in);
void HandleRewardGain(PayloadReader& in);
void HandleUserCounterEffect(PayloadReader& in);
void HandleUserRecord(PayloadReader& in);
void HandleUserKo(PayloadReader& in);
void HandleLevelUp(PayloadReader& in);
void HandleSkillLevel(PayloadReader& in);
void HandleAccountMessage(PayloadReader& in);
