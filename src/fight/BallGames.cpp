#include "fight/BallGames.h"

void UpdateSoccerBall() {}
void KickSoccerBall(Room&) {}
void UpdateVolleyball() {}
void HitVolleyball(Room&) {}
void SendUdpBallStateTo(int) {}
void BroadcastBallState() {}
