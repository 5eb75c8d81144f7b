// The ranking page as the game server answers it, from the message table of
// type 22: request 14 (u8 kind, u32 first rank) gets the page of 18 rows from
// that rank, request 88 (u8 kind) the page that holds the asker's own rank.
// The players ranked are those connected; a row past the last one is empty
// (rank, wins and losses -1, score -1, level 255). Kind 4 ranks the guilds
// of the connected players: the guild, its number of members, its first
// member's name, and the members' scores added up. A closed ranking (its
// night's upkeep) answers both requests with kind -1 and nothing after it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "servers/Wire.h"

namespace wire {

struct RankedPlayer {
    std::string nickname, guild;  // guild empty: none
    uint64_t score = 0;
    uint32_t wins = 0, losses = 0;
    uint8_t level = 0;
    bool master = false;  // of its guild: the guild's row names the master
};

inline constexpr int kRankingPageRows = 18;
inline constexpr int8_t kGuildRankingKind = 4;

// Type 22: the page of the kind from the first rank (1-based).
Bytes RankingPage(int8_t kind, uint32_t firstRank, std::vector<RankedPlayer> players);
// The answer to request 14 or 88 (asked by the player of that nickname);
// nothing for any other request.
std::optional<Bytes> AnswerRanking(const Bytes& request, const std::vector<RankedPlayer>& players,
                                   const std::string& asker);
// The closed ranking's answer to request 14 or 88; nothing for any other request.
std::optional<Bytes> AnswerClosedRanking(const Bytes& request);

}  // namespace wire
