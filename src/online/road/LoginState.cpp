#include "online/road/LoginState.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "net/HandoffText.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "platform/WinTypes.h"

std::string g_AuthCookie;
std::string g_Cpcookie;
std::string g_SpareParam;
std::string g_ExtraLauncherParam;
std::string g_LaunchDataText;
std::string g_ServerAddress;
int g_ServerPort = 0;
LauncherVersion g_LauncherVersion;

namespace {
constexpr size_t kHandOffTextBytes = 2047;
constexpr size_t kHandoffAddressChars = 17;  // an address this long or longer refuses the hand-off
constexpr int kHandoffFields = 6;
constexpr int kHandoffFieldsNeeded = 5;

int ParseInt(const char* text, int fallback) {
    int value = fallback;
    const char* end = text + std::char_traits<char>::length(text);
    auto [p, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && p == end ? value : fallback;
}
// The launcher's server goes into the selected channel row, when there is one.
void PutServerInChannelRow() {
    LoginState& state = GetLoginState();
    const int row = state.selectedChannel;
    if (row < 0 || row >= kChannelRows) return;
    state.channels[row].address = g_ServerAddress;
    state.channels[row].port = g_ServerPort;
}

}  // namespace

int LauncherChannelNumber(std::string_view address, int port) {
    if (address.empty() || port < kChannelMapFirstPort || port >= kChannelMapFirstPort + kChannelMapPortsPerAddress)
        return 0;
    for (int a = 0; a < 2; ++a) {
        const std::string mapped = plat::GetSetting(kChannelMapAddressSettings[a], "");
        if (!mapped.empty() && mapped == address)
            return a * kChannelMapPortsPerAddress + (port - kChannelMapFirstPort) + 1;
    }
    return 0;
}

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
void ResetLoginState() { GetLoginState() = LoginState{}; }

bool ReadHandoffFile(const std::string& path, std::string_view pass, std::string& plain, bool clear) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return false;
    // the text ends at its terminator, as the launcher wrote it
    std::string text(bytes.begin(), bytes.end());
    text.resize(strnlen(text.c_str(), text.size()));
    if (clear) plat::RemoveFile(path);
    std::string decoded;
    if (!DecodeHandoffText(text, pass, decoded) || decoded.size() + 1 > kHandoffTextBytes) return false;
    plain = std::move(decoded);
    return true;
}

namespace {

bool g_launcherArguments = false;

// Where fields 3 to 6 of a hand-off go: the file carries the data text
// fourth; the clipboard's reader has no data text and keeps a sixth value.
using HandoffLayout = std::string* const[kHandoffFields - 2];
const HandoffLayout kFileLayout = {&g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam};
const HandoffLayout kClipboardLayout = {&g_AuthCookie, &g_Cpcookie, &g_SpareParam, &g_ExtraLauncherParam};

// The fields of a deciphered hand-off into the globals; false (globals untouched) on a refusal.
bool TakeHandoffText(const std::string& plain, const HandoffLayout& layout) {
    if (plain.empty()) return false;
    std::vector<std::string> fields;
    std::string piece;
    for (bool more = NextToken(plain.c_str(), ',', piece); more && static_cast<int>(fields.size()) < kHandoffFields;
         more = NextToken(nullptr, ',', piece))
        fields.push_back(piece.substr(0, kHandOffTextBytes));
    if (static_cast<int>(fields.size()) < kHandoffFieldsNeeded || fields[0].size() >= kHandoffAddressChars)
        return false;
    fields.resize(kHandoffFields);
    g_ServerAddress = fields[0];
    g_ServerPort = std::atoi(fields[1].c_str());
    for (int i = 2; i < kHandoffFields; ++i) *layout[i - 2] = fields[i];
    // the launcher's channel server is the one to go back to
    GetLoginState().selectedServer = -1;
    if (const int channel = LauncherChannelNumber(g_ServerAddress, g_ServerPort)) GetLoginState().selectedChannel = channel;
    PutServerInChannelRow();
    return true;
}

}  // namespace

bool ReadLauncherHandoff(const std::string& path, std::string_view pass) {
    // no pass, no hand-off: the program holds none of its own
    std::string plain;
    return !pass.empty() && ReadHandoffFile(path, pass, plain, true) && TakeHandoffText(plain, kFileLayout);
}

bool ReadLauncherClipboard(std::string_view pass) {
    if (pass.empty()) return false;
    std::string plain;
    // read once, as the file is: a hand-off leaves the clipboard with its
    // cookies even when its fields are refused; a text that does not
    // decipher is the user's own and stays
    if (!ReadClipboardHandoff(plain, pass, true)) return false;
    return TakeHandoffText(plain, kClipboardLayout);
}

bool LauncherArgumentsGiven() { return g_launcherArguments; }

bool ReadLauncherCommandLine(int argc, char** argv) {
    g_launcherArguments = argc > 1;
    if (argc <= 1) return true;
    // the hand-off through a file: a failure starts without launcher parameters
    if (std::string_view(argv[1]) == kHandoffFileOption) {
        if (argc >= 3) ReadLauncherHandoff(argv[2], plat::GetSetting(kHandoffPassSetting, ""));
        return true;
    }
    if (argc < 4) {
        plat::SystemMessageBox("Please execute Tumblebrawl.exe file", "Error", MB_OK);
        return false;
    }
    const int version = ParseInt(argv[1], g_LauncherVersion.maxVersion + 1);
    if (version > g_LauncherVersion.maxVersion) return true;
    g_LauncherVersion.reached = version >= g_LauncherVersion.threshold;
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
    const int channel = LauncherChannelNumber(g_ServerAddress, g_ServerPort);
    GetLoginState().selectedChannel = channel ? channel : 1;
    PutServerInChannelRow();
    return true;
}

ServerListEndpoint GetServerListEndpoint() {
    ServerListEndpoint e;
    e.address = plat::GetSetting("ServerListAddress", "");
    const int port = ParseInt(plat::GetSetting("ServerListPort", std::to_string(kDefaultServerListPort)).c_str(), -1);
    e.port = port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kDefaultServerListPort;
    return e;
}

bool OnlineRoadConfigured() { return !GetServerListEndpoint().address.empty(); }
