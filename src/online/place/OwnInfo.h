// Game-server message 38: the local user's own record, in nine parts. Part 7
// is the last message of the login road: it enters the first zone.
#pragma once
#include <cstdint>
#include <string>

class PayloadReader;
struct User;

inline constexpr int kCastleCount = 4;
inline constexpr int kMissionClearBytes = 70;  // 7 groups of 10

// What the own record carries beside the user row.
struct OwnInfoState {
    uint32_t castleOwners[kCastleCount] = {};  // guild numbers
    std::string guildMessage;  // CP949, the guild's message of the day
    int lobbyCharacter = 0;    // restored when the user leaves a room
    uint8_t eventFlag = 0;     // the own record's first byte, and message 104
    uint8_t newYearEvent = 0;  // set by an event message
};
OwnInfoState& GetOwnInfo();

void HandleMyInfo(PayloadReader& in);

// The world connect phase, and a link to every peer of the local zone that
// stands outside rooms and has none yet.
void ConnectZonePeers(const User& me);
