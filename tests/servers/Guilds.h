// The guild messages of the game server, built field by field from the message
// tables: a guild list row (32), creation results (33), a guild's information
// page (55); and the creation request the client sends (25), read back into
// the mark file the mark server keeps for the new guild.
#pragma once
#include <optional>
#include <string>

#include "servers/Wire.h"

namespace wire {

// Type 32 result 1: u8 row, u32 guild, str name, u32 number, str master.
Bytes GuildListRow(uint8_t row, uint32_t guild, const std::string& name, uint32_t number, const std::string& master);
// Type 33 result 1 (the asker's own guild): u32 guild, str name, u64 currency left.
Bytes GuildCreated(uint32_t guild, const std::string& name, uint64_t currency);
// Type 33 result 2 (another user's): i16 user, u32 guild, str name.
Bytes GuildCreatedBy(int16_t user, uint32_t guild, const std::string& name);
// Type 55: str name, str master, u32 first, u32 members, u32 limit, u32 second, str notice, str message.
Bytes GuildInformation(const std::string& name, const std::string& master, uint32_t first, uint32_t members,
                       uint32_t limit, uint32_t second, const std::string& notice, const std::string& message);

// Type 37 result 1 (a join request) or 5 (a member, with its rank): i8 row,
// str name, u32 key, u64 user id, u64 experience[, u8 rank].
Bytes GuildWindowRow(uint8_t result, int8_t row, const std::string& name, uint32_t key, uint64_t userId,
                     uint64_t experience, uint8_t rank = 0);

// Request 25: str name, 225 x i16 pixels, i16 text colour, i16 outline colour.
struct GuildCreateRequest {
    std::string name;
    Bytes markFile;  // the 450 pixel bytes and the two colours, as the mark file holds them
};
// Null when the body is not a whole request 25.
std::optional<GuildCreateRequest> ReadGuildCreate(const Bytes& body);

}  // namespace wire
