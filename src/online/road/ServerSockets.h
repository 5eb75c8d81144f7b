// The three sockets of the login road and what each does when the pump hands
// it an event: a message goes to its server's handlers (the game server's to
// the game-message dispatcher), a connect starts the wait for the login
// answer, a close shows its box. The connections' commands and their one
// instance each are in online/road/ServerConnections.h.
#pragma once
#include <cstdint>

#include "net/ClientSocket.h"

// How long a connection of the road may stay silent while the player waits on
// it (the server list until its login result, the channel until its list, the
// game server until the own record brings the player into the field) before
// it gives up, instead of holding the player for good. Every frame received
// starts the count again, so a slow server that keeps answering gets through.
inline constexpr uint32_t kLoginAnswerTimeoutMs = 30000;

class ServerListSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    // Sends the keep-alive when connected and the period has passed.
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
    bool awaitingLogin = false;  // connected, its login result not yet in
    uint32_t awaitingSince = 0;
};

class ChannelServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
    bool awaitingList = false;  // connected, the login result or the list not yet in
    uint32_t awaitingSince = 0;  // the connect, or the last frame received
};

class GameServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override;
    void OnConnect(int result) override;
    void OnClose() override;
    void CheckAlive();
    // The logged-in flag that lets requests go out (kept by the send gate).
    static void SetLoggedIn(bool loggedIn);

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 40000;
    // connected, the player not yet in the field (the login results, the
    // village entry after the UDP server's answer)
    bool awaitingLogin = false;
    uint32_t awaitingSince = 0;  // the connect, or the last frame received
};

// Built into the client, but nothing in the game connects it: it speaks no
// message of its own, and its login and keep-alive only log.
class MessengerServerSocket final : public ClientSocket {
public:
    void OnReceive(Packet&) override {}
    void OnConnect(int result) override;
    void OnClose() override;
    void CheckAlive();

    uint32_t lastAliveTime = 0;
    uint32_t alivePeriod = 20000;
};

// The upkeep of the common per-step update: the keep-alives of the three
// connections and the time-outs of their login steps.
void UpdateServerConnections();

// The file the end of the lost logins is noted in.
inline constexpr const char* kGameExitFile = "GameExit.txt";
