// Writes the chat command fuzz seeds: every command of the table with the
// arguments it reads, in the scenes that change what it does (the local row,
// a room, a mobile, a monster change, the screen).
#include <string>
#include <utility>

#include "seeds/SeedCorpus.h"

namespace {

constexpr const char* kTarget = "messages_chat_command_fuzz";
// the target's scene byte
constexpr char kLocal = 1, kInRoom = 2, kMounted = 4, kChanged = 8, kLobby = 1 << 4, kWaitingRoom = 2 << 4;

void WriteSeedCorpus() {
    const std::pair<const char*, const char*> lines[] = {
        {"refresh", "/RefreshDefine"},
        {"notice", "/Notice the server restarts soon"},
        {"recall", "/Recall beta"},
        {"destroy-room", "/DestroyRoom 162"},
        {"drop-user", "/DropUser beta"},
        {"block-user", "/BlockUser beta 3"},
        {"set-exp", "/SetExp alpha 123456789012345"},
        {"inc-money", "/IncMoney beta -9223372036854775809"},
        {"fill-card", "/FillCard alpha 2"},
        {"give-item", "/GiveItem beta +77"},
        {"whisper", "/Whisper beta hello there"},
        {"whisper-short", "/w alpha hi"},
        {"reply", "/R nobody are you there"},
        {"where", "/WHERE beta"},
        {"stop", "/STOP"},
        {"goto", "/Goto 12"},
        {"guild", "/G guild words"},
        {"party", "/P"},
        {"change", "/CHANGE 5"},
        {"change-back", "/CHANGE -1"},
        {"dead", "/DEAD"},
        {"insert-card", "/InsertCard alpha 1 2 3"},
        {"unknown", "/nothing at all"},
    };
    for (const auto& [name, line] : lines) WriteSeed(kTarget, name, std::string(1, kLocal) + line);
    WriteSeed(kTarget, "where-in-lobby", std::string(1, kLocal | kLobby) + "/WHERE alpha");
    WriteSeed(kTarget, "where-in-room", std::string(1, kLocal | kInRoom | kWaitingRoom) + "/WHERE beta");
    WriteSeed(kTarget, "change-mounted", std::string(1, kLocal | kMounted) + "/CHANGE 5");
    WriteSeed(kTarget, "dead-changed", std::string(1, kLocal | kChanged) + "/DEAD");
    WriteSeed(kTarget, "notice-no-local", std::string(1, 0) + "/Notice x");
    // a name of Korean text (code page 949) and a word past 99 bytes
    WriteSeed(kTarget, "whisper-korean", std::string(1, kLocal) + "/W \xB0\xA1\xB3\xAA hi");
    WriteSeed(kTarget, "long-word", std::string(1, kLocal) + "/DropUser " + std::string(150, 'x'));
}

const SeedWriter kWriteSeedCorpus("chat_command", &WriteSeedCorpus);

}  // namespace
