// The game server's answer to the login request (message type 1).
#pragma once
#include <cstdint>

class PayloadReader;

enum LoginResult : int8_t {
    kLoginVillageFlagged = -2,  // enter the village, then the blocked-account notice
    kLoginVersionMismatch = -1,
    kLoginAccepted = 0,  // the local row; requests may flow
    kLoginVillage = 1,
    kLoginServerFull = 2,
    kLoginAlreadyConnected = 3,
    kLoginWrongPassword = 4,
    kLoginLevelMismatch = 5,
    kLoginFailed = 6,
};

// Frames the village box waits for the village data.
inline constexpr int kVillageBoxCountdown = 90000;

// From the login results that enter the village: register again with the UDP
// server when set, and the friend-recommendation event's value.
extern uint8_t g_UdpServerCheck;
extern uint32_t g_RecommendEventValue;

void HandleLoginResult(PayloadReader& in);
