// "Settings.ini": every setting a player may change, at its default, each
// under a comment saying what it does, so the file shows what can be set.
// A file the player already has is kept as it is.
#include <cstdio>
#include <string>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Settings.h"

namespace {

struct Line {
    const char* comment;
    const char* name;
    std::string value;
};

std::string SettingsText() {
    const Line lines[] = {
        {"The web page the HOME buttons open in the browser; empty: none.", "HomePage", ""},
        {"The face file of the normal text (a game path or a disk path); one that cannot be opened gives way to this "
         "built-in face.",
         "FontFile", std::string(plat::DefaultFontFile(false))},
        {"The face file of the bold text, likewise.", "FontFileBold", std::string(plat::DefaultFontFile(true))},
        {"How pictures reach the screen: auto, accelerated or software.", "Renderer", "auto"},
        {"The seed of the game's random numbers (0 to 4294967295); empty: taken from the clock.", "RandomSeed", ""},
    };
    std::string text =
        "# Tumblebrawl settings: one \"name = value\" a line; lines starting with # are comments.\n"
        "# A setting left out or removed takes the value shown here.\n";
    for (const Line& l : lines) {
        text += "\n# " + std::string(l.comment) + "\n";
        text += std::string(l.name) + " =" + (l.value.empty() ? "" : " " + l.value) + "\n";
    }
    text +=
        "\n# The cipher keys of the data files, their name headers and the network (32 hexadecimal digits each)\n"
        "# are built in; set one only to use content or a server made with other keys.\n"
        "# FileBodyKey = <32 hexadecimal digits>\n"
        "# NameHeaderKey = <32 hexadecimal digits>\n"
        "# PacketKey = <32 hexadecimal digits>\n";
    return text;
}

bool WriteSettings(const SampleContext&) {
    if (plat::FileExists(plat::kSettingsFile)) {
        std::printf("make_sample: keeping the existing %s\n", plat::kSettingsFile);
        return true;
    }
    const std::string text = SettingsText();
    return plat::WriteFileAtomic(plat::kSettingsFile, text.data(), text.size());
}

SampleStep step("settings", 0, &WriteSettings);

}  // namespace
