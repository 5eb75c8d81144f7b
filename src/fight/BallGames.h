// The ball of the soccer and volleyball maps. Every client moves the ball by
// the same integer rules; only the host kicks, hits and reports goals, and
// sends the ball to the others after each kick or hit.
#pragma once
#include <cstdint>

struct Room;

// The ball's motions, numbered as keypad directions.
inline constexpr int16_t kBallResting = 0;
inline constexpr int16_t kBallRollingLeft = 4;
inline constexpr int16_t kBallRollingRight = 6;
inline constexpr int16_t kBallFalling = 22;
inline constexpr int16_t kBallFlyingLeft = 48;   // up and to the left
inline constexpr int16_t kBallFlyingRight = 68;  // up and to the right
inline constexpr int16_t kBallBouncing = 88;     // straight up

// One step of the soccer ball: the host's goal test, then the motion.
void UpdateSoccerBall();
// The host's kicks: every seated fighter's attack box against the ball.
void KickSoccerBall(Room& room);
// One step of the volleyball: the host's goal test, then the motion.
void UpdateVolleyball();
// The host's hits: every seated fighter's body against the ball.
void HitVolleyball(Room& room);
// Peer message 17 to one user; to every other seated player (the local user
// becomes the last sender).
void SendUdpBallStateTo(int user);
void BroadcastBallState();
