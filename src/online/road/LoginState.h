// What the login road keeps between its connections: the server and channel
// tables the lists fill, the rows the player picked, the channel server's
// login texts, the launcher's cookies and the reconnect count. Main thread only.
//
// The cookies are secrets: never logged, drawn or written to a file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kServerRows = 12;
inline constexpr int kChannelRows = 10;
inline constexpr int kTableTextChars = 49;
// More losses of the game server than this before a login completes end the program.
inline constexpr int kMaxReConnects = 10;  // a table text holds at most this many bytes

struct ServerEntry {
    int32_t id = 0;
    std::string address;  // the channel server's, at most kTableTextChars bytes
    uint16_t port = 0;
    int16_t users = 0;
    int16_t capacity = 0;
    std::string displayName;  // empty: the row is not shown
};

struct ChannelEntry {
    int16_t users = 0;
    std::string address;  // the game server's
    std::string name;
    int32_t port = 0;  // 0 or less: the row is not shown
};

struct LoginState {
    std::array<ServerEntry, kServerRows> servers{};
    std::array<ChannelEntry, kChannelRows> channels{};
    int selectedServer = 0;   // a row of servers, or -1 for the launcher's channel address
    int selectedChannel = -1;
    std::array<std::string, 3> loginTexts{};  // from channel message 3; the third goes in the login request
    int iReConnectCount = 0;
    uint32_t lastConnectTime = 0;
    uint32_t lastListRequestTime = 0;
    // a picked server's channel connect, due kServerPickConnectDelayMs after the pick
    bool channelConnectPending = false;
    uint32_t serverPickTime = 0;
};

LoginState& GetLoginState();
// Forgets the tables, the picks, the texts and the count (start-up, tests).
void ResetLoginState();

// The launcher's hand-off (command line); empty when none was given.
extern std::string g_AuthCookie;
extern std::string g_Cpcookie;

// The selected channel's port + 10, the local UDP port of the village link;
// a selection outside the channel table counts as port 0.
uint16_t SelectedChannelUdpPort();
extern std::string g_SpareParam;
extern std::string g_ExtraLauncherParam;  // the clipboard hand-off's sixth value
extern std::string g_ServerAddress;  // the launcher's channel server, at most kTableTextChars bytes
extern int g_ServerPort;

// The launcher's data text, the fourth field of the hand-off.
extern std::string g_LaunchDataText;

// The launcher's hand-off through a file, where another system has a private
// clipboard format: "--handoff-file PATH" names it; it holds the enciphered
// text, is read once and removed. The pass text is the "HandoffPass" setting
// (none: no hand-off is read). Fields, comma separated: address (under 17
// characters), port, authentication text, data text, second cookie, spare.
inline constexpr const char* kHandoffFileOption = "--handoff-file";
inline constexpr const char* kHandoffPassSetting = "HandoffPass";
// The deciphered text; false when the file is missing, its text does not
// decipher or is too long. Removed after reading when asked.
bool ReadHandoffFile(const std::string& path, std::string_view pass, std::string& plain, bool clear);
// Fills the globals from the hand-off file; false (globals untouched) on any refusal.
bool ReadLauncherHandoff(const std::string& path, std::string_view pass);
// The same from the clipboard's text (a launcher that cannot leave a file puts
// the enciphered text there; the video must be up); a text that deciphers is
// cleared from the clipboard, taken or refused, and any other text stays.
bool ReadLauncherClipboard(std::string_view pass);
// The program was started with launcher arguments or a hand-off file.
bool LauncherArgumentsGiven();

// The launcher's version as the command line gave it: nothing but the reader
// uses it. A version at or above the threshold is marked reached.
struct LauncherVersion {
    int32_t reserved0 = 0;
    int32_t reserved1 = -1;
    int32_t maxVersion = 5;
    int32_t threshold = 3;
    int32_t reserved2 = 2;
    int32_t reached = 0;
};
extern LauncherVersion g_LauncherVersion;

// The fixed channel table of the hand-off: each of the two configured
// addresses with the ports 10000..10003 is a channel, 1..4 for the first and
// 5..8 for the second. The addresses are settings (none: no match).
inline constexpr const char* kChannelMapAddressSettings[2] = {"ChannelMapAddress1", "ChannelMapAddress2"};
inline constexpr int kChannelMapFirstPort = 10000;
inline constexpr int kChannelMapPortsPerAddress = 4;
// The channel number of the address and port in the table, 0 when none.
int LauncherChannelNumber(std::string_view address, int port);

// The launcher's arguments: VERSION ADDRESS PORT [AUTH-COOKIE [CP-COOKIE
// [SPARE]]], or "--handoff-file PATH" (never a failure). None at all: no
// hand-off, the globals stay empty (true). One or two: the launcher's "Please
// execute" box, and false (the program ends). A version above 5 is refused:
// the hand-off is ignored (true). Nothing read is logged. A taken hand-off
// selects channel 1, or the channel the fixed table gives the address and
// port, and puts the address and port in that channel row; the hand-off
// file selects the table's channel only when it matches.
bool ReadLauncherCommandLine(int argc, char** argv);

// The server-list server of the road ("ServerListAddress", an IPv4 address or
// a host name, and "ServerListPort" in Settings.ini). An empty address is the
// arcade edition: the title's START goes to the fighter choice as ever.
inline constexpr uint16_t kDefaultServerListPort = 9500;
struct ServerListEndpoint {
    std::string address;
    uint16_t port = 0;
};
ServerListEndpoint GetServerListEndpoint();
bool OnlineRoadConfigured();
