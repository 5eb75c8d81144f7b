// The game server's messages that carry a room from the waiting room into the
// match: loading starts (17), the members' peer addresses (101), a member
// loaded and linked (5) and the match start with its item records (15). The
// loading screen (state 11) walks its phases between them.
#pragma once
#include <cstdint>

class PayloadReader;

inline constexpr int kBossHp = 30000;               // each boss of a KO-the-boss room
inline constexpr int kLoadedMotion = 12;            // a member that finished loading
inline constexpr int kStartNoticeFrames = 80;
inline constexpr int kBallGameStartSound = 38;

void HandleMatchLoading(PayloadReader& in);
void HandleRoomPeerAddresses(PayloadReader& in);
void HandleUdpSetting(PayloadReader& in);
void HandleMatchStart(PayloadReader& in);
