// The game server's word during and at the end of a room match: the next
// fighter after a knock-out (100), a goal or a fallen gatekeeper (27), the
// winning team (11), the win flag of the six-seat modes (48) and a tag of the
// one-at-a-time modes (88). The match screens read what they leave.
#pragma once

class PayloadReader;

inline constexpr int kBallScoreSound = 16;
inline constexpr int kTagSwitchSound = 39;
inline constexpr int kEnteringSpawnCounter = -50;  // protected for about 100 steps

void HandleFighterKo(PayloadReader& in);
void HandleBallScore(PayloadReader& in);
void HandleMatchEnd(PayloadReader& in);
void HandleMatchResultFlag(PayloadReader& in);
void HandleTagSwitch(PayloadReader& in);
