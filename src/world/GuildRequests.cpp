/*
 * Turns each guild action into one packet for the game server. A packet is a type byte from Begin
 * followed by its fields, and their order is the wire format, so fields must not be swapped. Most
 * requests go through a helper for their shape: bare, one 32-bit value, one 64-bit user id, or sub
 * code plus user id. The bool is SendToGameServer's result, or false when a text is too long to be
 * packed.
 */
#include "world/GuildRequests.h"

#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"

namespace {

PayloadWriter Begin(RequestType type) {
    PayloadWriter request;
    PutU8(request, ToByte(type));
    return request;
}

bool SendU32(RequestType type, uint32_t value) {
    PayloadWriter request = Begin(type);
    PutU32(request, value);
    return SendToGameServer(request);
}

bool SendU64(RequestType type, uint64_t value) {
    PayloadWriter request = Begin(type);
    PutU64(request, value);
    return SendToGameServer(request);
}

bool SendBare(RequestType type) { return SendToGameServer(Begin(type)); }

// Accept and reject share one request type; the sub code before the user id, 1 or 2, tells them
// apart.
bool SendApplicant(uint8_t sub, uint64_t userId) {
    PayloadWriter request = Begin(RequestType::kGuildApplicant);
    PutU8(request, sub);
    PutU64(request, userId);
    return SendToGameServer(request);
}

// Counts bytes, not characters, so a multi-byte character uses up more than one. A text exactly at
// the bound still passes.
bool Fits(const std::string& text) { return text.size() <= kMaxPutStringBytes; }

}  // namespace

bool SendGuildListRequest(uint32_t firstGuildId) { return SendU32(RequestType::kGuildList, firstGuildId); }

bool SendGuildInfoRequest(uint32_t guildId) { return SendU32(RequestType::kGuildInfo, guildId); }

bool SendGuildCreate(const std::string& name, const uint16_t (&pixels)[kMarkPixels], uint16_t nameColour,
                     uint16_t outlineColour) {
    // Checked before anything is written, so an oversized name leaves no half-built packet.
    if (!Fits(name)) return false;
    PayloadWriter request = Begin(RequestType::kGuildCreate);
    PutString(request, name.c_str());
    // The cast only changes the sign seen by PutI16, not the bits: 0xFFFF goes in as -1. The 225
    // pixels and two colours follow the mark file's order, 450 + 4 = 454 bytes.
    for (uint16_t pixel : pixels) PutI16(request, static_cast<int16_t>(pixel));
    PutI16(request, static_cast<int16_t>(nameColour));
    PutI16(request, static_cast<int16_t>(outlineColour));
    return SendToGameServer(request);
}

bool SendGuildJoinRequest(uint32_t guildId) { return SendU32(RequestType::kGuildJoin, guildId); }

bool SendGuildJoinCancel() { return SendBare(RequestType::kGuildJoinCancel); }

bool SendGuildLeave() { return SendBare(RequestType::kGuildLeave); }

bool SendGuildApplicantListRequest(uint32_t key) { return SendU32(RequestType::kGuildApplicantList, key); }

bool SendGuildApplicantAccept(uint64_t userId) { return SendApplicant(1, userId); }

bool SendGuildApplicantReject(uint64_t userId) { return SendApplicant(2, userId); }

bool SendGuildApplicantListClear() { return SendBare(RequestType::kGuildApplicantListClear); }

bool SendGuildMemberListRequest(uint32_t key) { return SendU32(RequestType::kGuildMemberList, key); }

bool SendGuildMemberKick(uint64_t userId) { return SendU64(RequestType::kGuildMemberKick, userId); }

bool SendGuildSubmasterAppoint(uint64_t userId) { return SendU64(RequestType::kGuildSubmasterAppoint, userId); }

bool SendGuildSubmasterDismiss(uint64_t userId) { return SendU64(RequestType::kGuildSubmasterDismiss, userId); }

bool SendGuildMessageChange(GuildTextKind kind, const std::string& text) {
    if (!Fits(text)) return false;
    PayloadWriter request = Begin(RequestType::kGuildMessageChange);
    // The kind byte comes before the text and selects which of the guild's two texts is replaced.
    PutU8(request, kind);
    PutCString(request, text);
    return SendToGameServer(request);
}

bool SendGuildMarkUpdate(uint32_t guildId, const std::string& text, uint16_t nameColour, uint16_t outlineColour) {
    if (!Fits(text)) return false;
    PayloadWriter request = Begin(RequestType::kGuildMarkUpdate);
    PutU32(request, guildId);
    PutString(request, text.c_str());
    PutI16(request, static_cast<int16_t>(nameColour));
    PutI16(request, static_cast<int16_t>(outlineColour));
    return SendToGameServer(request);
}
