/*
 * Writes the guild messages field by field and reads the creation request back. The order of the
 * calls in each chain is the wire layout, so moving one changes the message.
 */
#include "servers/Guilds.h"

namespace wire {

namespace {
constexpr uint8_t kWindowRow = 37, kListRow = 32, kCreateResult = 33, kInformation = 55, kCreate = 25;
// 225 pixels of 2 bytes are 450, and the two colours add 4.
constexpr size_t kMarkFileBytes = 454;
}  // namespace

Bytes GuildListRow(uint8_t row, uint32_t guild, const std::string& name, uint32_t number, const std::string& master) {
    return Writer().U8(kListRow).U8(1).U8(row).U32(guild).Str16(name).U32(number).Str16(master);
}

Bytes GuildCreated(uint32_t guild, const std::string& name, uint64_t currency) {
    return Writer().U8(kCreateResult).U8(1).U32(guild).Str16(name).U64(currency);
}

Bytes GuildCreatedBy(int16_t user, uint32_t guild, const std::string& name) {
    return Writer().U8(kCreateResult).U8(2).I16(user).U32(guild).Str16(name);
}

Bytes GuildInformation(const std::string& name, const std::string& master, uint32_t first, uint32_t members,
                       uint32_t limit, uint32_t second, const std::string& notice, const std::string& message) {
    return Writer().U8(kInformation).Str16(name).Str16(master).U32(first).U32(members).U32(limit).U32(second)
        .Str16(notice).Str16(message);
}

Bytes GuildWindowRow(uint8_t result, int8_t row, const std::string& name, uint32_t key, uint64_t userId,
                     uint64_t experience, uint8_t rank) {
    Writer w;
    w.U8(kWindowRow).U8(result).I8(row).Str16(name).U32(key).U64(userId).U64(experience);
    // The rank goes out for members alone; with another result the argument is ignored and the
    // message ends at the experience.
    if (result == 5) w.U8(rank);
    return w;
}

// The fields are read without a check between them; a body cut short shows in r.failed() at the
// end, before anything is returned. Bytes left over after the mark also give null, except the zero
// pad.
std::optional<GuildCreateRequest> ReadGuildCreate(const Bytes& body) {
    Reader r(body);
    if (r.U8() != kCreate) return std::nullopt;
    GuildCreateRequest out;
    out.name = r.Str16();
    // pixels and the two colours are little-endian 16-bit words, as in the file
    for (size_t i = 0; i < kMarkFileBytes; ++i) out.markFile.push_back(r.U8());
    if (r.failed() || !r.AtPaddedEnd()) return std::nullopt;
    return out;
}

}  // namespace wire
