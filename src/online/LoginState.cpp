#include "online/LoginState.h"

std::string g_AuthCookie;
std::string g_Cpcookie;

LoginState& GetLoginState() {
    static LoginState state;
    return state;
}

uint16_t SelectedChannelUdpPort() {
    const LoginState& state = GetLoginState();
    const int row = state.selectedChannel;
    const int32_t port = row >= 0 && row < kChannelRows ? state.channels[row].port : 0;
    return static_cast<uint16_t>(static_cast<uint32_t>(port) + 10u);
}
