// What the selection and creation screens ask of the server connections. The
// connections fill these at start-up; until a call is filled it does nothing
// (tests fill the ones they watch).
#pragma once
#include <functional>
#include <string>

struct ServerScreenActions {
    // server list
    std::function<void(const std::string& address, int port)> ConnectServerList;
    std::function<void()> DisconnectServerList;
    std::function<void()> SendServerListInfo;
    // channel server
    std::function<void(const std::string& address, int port)> ConnectChannelServer;
    std::function<void()> DisconnectChannelServer;
    std::function<void()> SendChannelInfo;
    std::function<void(const std::string& nickname, int character)> SendCharacterCreate;
    std::function<void()> SendCharacterDelete;
    // game server: negative when the connect failed at once
    std::function<int(const std::string& address, int port)> ConnectGameServer;
    // the pending UDP authentication of the login result
    std::function<void()> ClearUdpAuthPending;
};

ServerScreenActions& GetServerScreenActions();
