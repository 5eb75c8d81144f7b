// The launcher's hand-off from each place it comes from outside the game.
// The input's first byte picks the place (bits 0..1) and whether the rest is
// the plain hand-off, enciphered with the pass before it is left there (bit
// 2), or the text as it lies there; the rest:
//   0  the hand-off file, read once (in a game folder of the target's own);
//   1  the clipboard's text (up to its first zero byte);
//   2  the command line: arguments separated by zero bytes; after
//      "--handoff-file" the rest is the file it names (always the target's own);
//   3  the text alone: its leading hex digits and its deciphering.
// The pass is "pass" (the "HandoffPass" setting for the command line).
//
// Nothing may escape; a file read is gone; a taken clipboard text is
// cleared; the globals and the channel row keep their bounds; the selected
// channel is a row or none; the hex value is that of the leading digits and
// a deciphered text is no longer than the blocks it came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OwnFolder.h"
#include "net/HandoffText.h"
#include "online/road/LoginState.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/Window.h"

namespace {

constexpr const char* kPass = "pass";
constexpr const char* kFile = "handoff.txt";
constexpr size_t kFieldMax = 2047;  // a hand-off field or argument is cut to this

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void ResetHandoff() {
    for (std::string* s : {&g_ServerAddress, &g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam}) s->clear();
    g_ServerPort = 0;
    g_LauncherVersion = LauncherVersion{};
    ResetLoginState();
}

// The text as the launcher leaves it: enciphered when the input is the plain hand-off.
std::string AsLeft(const std::string& text, bool plain) {
    if (!plain) return text;
    std::string enciphered;
    EncodeHandoffText(text, kPass, enciphered);
    return enciphered;
}

void WriteFile(const std::string& bytes) {
    std::ofstream(kFile, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FromCommandLine(const std::string& rest, bool plain) {
    std::vector<std::string> args{"tumblebrawl"};
    size_t at = 0;
    while (at <= rest.size() && args.size() < 8) {
        const size_t zero = rest.find('\0', at);
        args.push_back(rest.substr(at, zero == std::string::npos ? std::string::npos : zero - at));
        if (args.back() == kHandoffFileOption) {
            // the file it names is the target's own: what follows is its text
            WriteFile(AsLeft(zero == std::string::npos ? std::string() : rest.substr(zero + 1), plain));
            args.push_back(kFile);
            break;
        }
        if (zero == std::string::npos) break;
        at = zero + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ReadLauncherCommandLine(static_cast<int>(argv.size()), argv.data());
    Check(!plat::FileExists(kFile) || args.size() < 2 || args[1] != kHandoffFileOption);
}

void FromText(const std::string& text) {
    uint32_t value = 0;
    for (char c : text) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    Check(ParseHex(text) == static_cast<int32_t>(value));
    std::string out;
    if (DecodeHandoffText(text, kPass, out)) Check(out.size() <= text.size() / 2);
}

void CheckBounds() {
    Check(g_ServerAddress.size() <= static_cast<size_t>(kTableTextChars));
    for (const std::string* s : {&g_AuthCookie, &g_LaunchDataText, &g_Cpcookie, &g_SpareParam})
        Check(s->size() <= kFieldMax);
    const LoginState& state = GetLoginState();
    Check(state.selectedChannel >= -1 && state.selectedChannel < kChannelRows);
    for (const ChannelEntry& row : state.channels) Check(row.address.size() <= static_cast<size_t>(kTableTextChars));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fuzzsupport::InOwnFolder folder("launcher_handoff_fuzz", "Data");
    if (!folder.Entered()) __builtin_trap();
    // the settings file written is the folder's own
    static const bool video = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
        Check(plat::SetSetting(kHandoffPassSetting, kPass));
        return plat::InitVideoSystem();
    }();
    ResetHandoff();
    const bool plain = (data[0] & 4) != 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] & 3) {
    case 0:
        WriteFile(AsLeft(rest, plain));
        ReadLauncherHandoff(kFile, kPass);
        Check(!plat::FileExists(kFile));
        break;
    case 1: {
        if (!video) break;
        const std::string text = AsLeft(rest.substr(0, rest.find('\0')), plain);
        plat::SetClipboardText(text);
        if (ReadLauncherClipboard(kPass)) Check(plat::GetClipboardText().empty());
        break;
    }
    case 2:
        FromCommandLine(rest, plain);
        plat::RemoveFile(kFile);  // one named past the first argument is not read
        break;
    default:
        FromText(rest);
        break;
    }
    CheckBounds();
    return 0;
}
