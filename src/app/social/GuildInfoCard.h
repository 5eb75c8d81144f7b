// Menu 16: the information card of one guild over the guild window: its mark
// twice its size, its name in the guild's own colours, the master, the numbers
// and texts of the guild's information message, and a close button.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kMenuGuildInfo = 16;

// What the card shows, read each time it draws.
struct GuildCardView {
    int32_t guildId = 0;  // 0 or below: no guild shown
    std::string name, masterName;
    // the four numbers and two texts in the order of the information message
    int32_t firstValue = 0;
    int32_t memberCount = 0, memberLimit = 0;
    int32_t secondValue = 0;
    std::string notice;   // one line
    std::string message;  // wrapped
};

// Where the card reads the shown guild: the guild window, which keeps it, sets
// this once. Unset (or null), the card shows no guild, only its close button.
void SetGuildCardSource(GuildCardView (*source)());

// Menu 16 in the popup stack.
void RegisterGuildInfoMenu();
