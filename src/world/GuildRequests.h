// The guild requests to the game server: list pages, information, creation,
// joining, leaving, the applicants, the members, the sub-masters and the
// guild's two texts. Each sends once and keeps nothing; the replies come back
// as guild messages.
#pragma once
#include <cstdint>
#include <string>

#include "world/GuildState.h"

enum GuildTextKind : uint8_t { kGuildTextNotice = 1, kGuildTextMessage = 2 };

// 24: the guild list from that guild id on.
bool SendGuildListRequest(uint32_t firstGuildId);
// 51: one guild's information page.
bool SendGuildInfoRequest(uint32_t guildId);
// 25: a new guild with its name, mark and the two colours after the pixels.
bool SendGuildCreate(const std::string& name, const uint16_t (&pixels)[kMarkPixels], uint16_t nameColour,
                     uint16_t outlineColour);
// 26: apply to join the guild.
bool SendGuildJoinRequest(uint32_t guildId);
// 27: withdraw the application (nothing in the client sends it).
bool SendGuildJoinCancel();
// 28: leave the own guild.
bool SendGuildLeave();
// 29: the applicants' page from that key.
bool SendGuildApplicantListRequest(uint32_t key);
// 30 sub 1 / sub 2: take the applicant in or turn it away.
bool SendGuildApplicantAccept(uint64_t userId);
bool SendGuildApplicantReject(uint64_t userId);
// 95: forget every applicant.
bool SendGuildApplicantListClear();
// 31: the members' page from that key.
bool SendGuildMemberListRequest(uint32_t key);
// 32: remove the member.
bool SendGuildMemberKick(uint64_t userId);
// 46 / 47: make the member sub-master, or a member again.
bool SendGuildSubmasterAppoint(uint64_t userId);
bool SendGuildSubmasterDismiss(uint64_t userId);
// 52: a new notice (1) or message of the day (2); a text beyond the
// codec's bound sends nothing.
bool SendGuildMessageChange(GuildTextKind kind, const std::string& text);
// 50: the guild's mark text and colours (nothing in the client sends it).
bool SendGuildMarkUpdate(uint32_t guildId, const std::string& text, uint16_t nameColour, uint16_t outlineColour);
