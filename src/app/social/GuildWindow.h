// The guild window, game state 19: five sections chosen by tabs (the guild
// list, creation with the mark editor, the members, the join requests and
// the own guild). Every section shows what the server's replies wrote into
// g_GuildWindow; refusals are message boxes and send nothing.
#pragma once
#include <cstdint>
#include <string>

#include "media/ImageButton.h"

class Sprite;

enum GuildWindowMenuId : int {
    kMenuGuildCreate = 42,
    kMenuGuildLeave = 43,
    kMenuGuildJoinListClear = 49,
};

inline constexpr int kGuildRowY0 = 99, kGuildRowStep = 31;
inline constexpr int kGuildWaitFrames = 500000;


// Closes the popup menus, loads "Guild.spr" into the shared screen sheet,
// places the edit buttons and clears the typed text.
void OpenGuildWindow();
// The game menu's guild entry: the list page without a guild, else the own
// guild's page; then the window.
void EnterGuildWindow();
void UpdateGuildWindow();
void DrawGuildWindow();

// The entry origin of guild list slot i (0..5).
int GuildEntryX(int i);
int GuildEntryY(int i);

// " section=S guild=G rank=R rows=N list=L" of the window and the local user,
// for the input-script probes of end-to-end tests.
std::string GuildWindowProbeText();
// " guildrows=ROW:GUILD,..." of the rows of the place that belong to a guild ("-" none).
std::string GuildRowsProbeText();

// A request that went out waits for its reply: game state -1 under a box
// the player cannot close. A request the front door dropped (offline) waits
// for nothing.
void AwaitGuildReply(bool sent, int frames);

void InstallGuildWindow();
// The window's buttons as at start; its records are the tests' own reset (tests).
void ResetGuildWindow();
