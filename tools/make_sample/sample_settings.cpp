// "Settings.ini": every setting a player may change, at its default, each
// under a comment saying what it does, so the file shows what can be set.
// Values the player already set are kept; settings new to this version are
// added at their defaults.
#include <string>
#include <utility>
#include <vector>

#include "SampleMaker.h"
#include "online/road/LoginState.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Settings.h"
#include "world/GuildMarks.h"

namespace {

// The value is a std::string because some defaults are built at run time, such as the ports; the
// other two point at text that outlives the table.
struct Line {
    const char* comment;
    const char* name;
    std::string value;
};

// The player's value where the existing file sets the setting, else its default.
using Existing = std::vector<std::pair<std::string, std::string>>;
// The first entry of that exact name wins, and one the player left empty still counts as set, so
// it does not fall back to the default. The result refers into one of the arguments, so both must
// outlive its use.
const std::string& ValueOf(const Existing& existing, const char* name, const std::string& fallback) {
    for (const auto& [n, v] : existing)
        if (n == name) return v;
    return fallback;
}

// Rebuilds the whole file from names and values alone: the listed settings in table order, then
// the player's unlisted ones, then the key hints. Comments and layout of the old file are not
// carried over.
std::string SettingsText(const Existing& existing) {
    // The order here is the order in the file, and "Its port." only makes sense right after its
    // host's line. A comment must hold no line break, since only its start gets the "# " mark.
    const Line lines[] = {
        {"The web page the HOME buttons open in the browser; empty: none.", "HomePage", ""},
        {"The face file of the normal text (a game path or a disk path); one that cannot be opened gives way to this "
         "built-in face.",
         "FontFile", std::string(plat::DefaultFontFile(false))},
        {"The face file of the bold text, likewise.", "FontFileBold", std::string(plat::DefaultFontFile(true))},
        {"How pictures reach the screen: auto, accelerated or software.", "Renderer", "auto"},
        {"The seed of the game's random numbers (0 to 4294967295); empty: taken from the clock.", "RandomSeed", ""},
        {"Character names treated as game operators, exact and separated by commas; empty: none.",
         "OperatorCharacters", ""},
        {"Account ids treated as game operators, exact and separated by commas; empty: none.", "OperatorAccounts", ""},
        {"The server-list server of the online game (an IPv4 address or a host name); empty: the arcade game, "
         "offline.",
         "ServerListAddress", ""},
        {"Its port.", "ServerListPort", std::to_string(kDefaultServerListPort)},
        {"The pass text the launcher enciphers its hand-off file (--handoff-file PATH) with; empty: no hand-off is "
         "read.",
         kHandoffPassSetting, ""},
        {"The host of the cash shop's refill page, opened in the system browser over https; empty: the page "
         "cannot be opened.",
         "CashRefillHost", ""},
        {"The local port of the peer datagrams, in place of the channel's port + 10, so that several clients share "
         "one host; empty: that port.",
         "UdpBindPort", ""},
        {"Quests online: 0 off, 1 or 2 on with the first or the second chain of basic quests.", "QuestMode", "0"},
        {"The guild-mark server (an IPv4 address or a host name), asked over http for the marks missing from "
         "Data\\GuildMark; empty: none, guilds show no mark.",
         "GuildMarkHost", ""},
        {"Its port.", "GuildMarkPort", std::to_string(kGuildMarkDefaultPort)},
    };
    std::string text =
        "# Tumblebrawl settings: one \"name = value\" a line; lines starting with # are comments.\n"
        "# A setting left out or removed takes the value shown here.\n";
    for (const Line& l : lines) {
        text += "\n# " + std::string(l.comment) + "\n";
        const std::string& value = ValueOf(existing, l.name, l.value);
        // An empty value ends the line at the equals sign, as in "HomePage =", while a filled one
        // gets a space first, as in "Renderer = auto".
        text += std::string(l.name) + " =" + (value.empty() ? "" : " " + value) + "\n";
    }
    // anything else the player set (a cipher key, a registry value) stays
    std::string others;
    // A name in the table was already written above, so only the rest are gathered; writing it
    // again would set it twice.
    for (const auto& [name, value] : existing) {
        bool listed = false;
        for (const Line& l : lines) listed |= name == l.name;
        if (!listed) others += name + " = " + value + "\n";
    }
    if (!others.empty()) text += "\n# Set by the player.\n" + others;
    // These lines stay comments even when the player has set a key: the real entry is not in the
    // table and so stands in the block above.
    text +=
        "\n# The cipher keys of the data files, their name headers and the network (32 hexadecimal digits each)\n"
        "# are built in; set one only to use content or a server made with other keys.\n"
        "# FileBodyKey = <32 hexadecimal digits>\n"
        "# NameHeaderKey = <32 hexadecimal digits>\n"
        "# PacketKey = <32 hexadecimal digits>\n"
        "# UdpPacketKey = <32 hexadecimal digits>\n";
    return text;
}

bool WriteSettings(const SampleContext&) {
    // Stays empty when the file cannot be read, and every setting then gets its default.
    Existing existing;
    std::vector<uint8_t> bytes;
    if (plat::ReadWholeFile(plat::kSettingsFile, bytes))
        existing = plat::ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const std::string text = SettingsText(existing);
    return plat::WriteFileAtomic(plat::kSettingsFile, text.data(), text.size());
}

// Needs no other step's output: it reads and writes only the settings file.
SampleStep step("settings", 0, &WriteSettings);

}  // namespace
