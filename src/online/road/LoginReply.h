// The game server's login messages: the server-issued key (type 0), which
// sends the login request, and the answer to it (type 1).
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

// Type 0: installs the server-issued key and sends the login request.
void HandleServerKey(PayloadReader& in);
void HandleLoginResult(PayloadReader& in);
