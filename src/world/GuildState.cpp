/*
 * Holds the one guild window state and the one mark editor, and resets their lists, rows and
 * pixels.
 */
#include "world/GuildState.h"

#include <cstring>

#include "platform/TextCodec.h"
#include "player/User.h"

GuildWindowState g_GuildWindow;
GuildMarkEditor g_GuildMarkEditor;

void GuildWindowState::EmptyList() {
    for (GuildListSlot& slot : list) slot = GuildListSlot{};
}

void GuildWindowState::EmptyRows() {
    for (GuildRow& row : rows) row = GuildRow{};
}

void GuildMarkEditor::ClearPixels() { std::memset(pixels, 0, sizeof pixels); }

void SetUserGuild(User& row, int32_t guildId, const std::string& name) {
    row.guildId = guildId;
    // Clearing all bytes first leaves nothing of a longer old name behind a shorter one.
    std::memset(row.guildName, 0, sizeof row.guildName);
    plat::CopyTextBounded(row.guildName, sizeof row.guildName, name);
}

