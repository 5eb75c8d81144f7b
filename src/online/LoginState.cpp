/*
 * Holds what the login needs to know between connections: the chosen server and channel, and the
 * address, port and texts handed over on the command line. The selections sit in one LoginState
 * object that ResetLoginState replaces with a fresh one, while the handed-over values are separate
 * globals that a reset leaves alone. The server list's address and port come from the settings
 * instead.
 */
#include "online/LoginState.h"

#include <charconv>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include "platform/Settings.h"

std::string g_AuthCookie;
std::string g_Cpcookie;
std::string g_SpareParam;
std::string g_ServerAddress;
int g_ServerPort = 0;

namespace {
constexpr int kMaxLauncherVersion = 5;
constexpr size_t kHandOffTextBytes = 2047;

// The whole text must be a number: "12a", an empty text or a value too large for an int gives the
// fallback.
int ParseInt(const char* text, int fallback) {
    int value = fallback;
    const char* end = text + std::char_traits<char>::length(text);
    auto [p, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && p == end ? value : fallback;
}
}  // namespace

LoginState& GetLoginState() {
    static LoginState state;
    return state;
}

uint16_t SelectedChannelUdpPort() {
    const LoginState& state = GetLoginState();
    const int row = state.selectedChannel;
    // With no valid row selected the port counts as 0, so the result is 10; a channel on port 9000
    // gives 9010.
    const int32_t port = row >= 0 && row < kChannelRows ? state.channels[row].port : 0;
    return static_cast<uint16_t>(static_cast<uint32_t>(port) + 10u);
}
void ResetLoginState() { GetLoginState() = LoginState{}; }

bool ReadLauncherCommandLine(int argc, char** argv) {
    if (argc <= 1) return true;
    if (argc < 4) {
        plat::SystemMessageBox("Please execute Tumblebrawl.exe file", "Error", MB_OK);
        return false;
    }
    // An unreadable version becomes 6, one above the limit, and so ends here like a newer one: the
    // call succeeds but no argument is stored.
    if (ParseInt(argv[1], kMaxLauncherVersion + 1) > kMaxLauncherVersion) return true;
    g_ServerAddress.assign(argv[2]);
    if (g_ServerAddress.size() > kTableTextChars) g_ServerAddress.resize(kTableTextChars);
    g_ServerPort = ParseInt(argv[3], 0);
    // until the player picks a server row, the launcher's channel server is the one to go back to
    GetLoginState().selectedServer = -1;
    auto take = [&](int i, std::string& out) {
        out.assign(argc > i ? argv[i] : "");
        if (out.size() > kHandOffTextBytes) out.resize(kHandOffTextBytes);
    };
    take(4, g_AuthCookie);
    take(5, g_Cpcookie);
    take(6, g_SpareParam);
    return true;
}

ServerListEndpoint GetServerListEndpoint() {
    ServerListEndpoint e;
    e.address = plat::GetSetting("ServerListAddress", "");
    const int port = ParseInt(plat::GetSetting("ServerListPort", std::to_string(kDefaultServerListPort)).c_str(), -1);
    // A setting such as "70000" or "abc" falls back to the default port.
    e.port = port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kDefaultServerListPort;
    return e;
}

bool OnlineRoadConfigured() { return !GetServerListEndpoint().address.empty(); }
