/*
 * Answers the ranking requests: the request gives the kind and the first rank, and RankingPage
 * turns the players into one page of rows. For the guild kind the players are first folded into
 * one row a guild, then the same sort serves both kinds. The page has a fixed number of rows, so a
 * short list is filled up with empty ones. Nothing is kept between calls; each page is computed
 * from the list the caller hands in.
 */
#include "servers/Rankings.h"

#include <algorithm>
#include <map>

namespace wire {

namespace {

constexpr uint8_t kRankingMessage = 22, kPageRequest = 14, kOwnRankRequest = 88;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int kShownRows = 17;
constexpr int8_t kClosed = -1;  // the screen shows 17 of a page and pages by 17

// Best first: the higher score, then the name.
void Rank(std::vector<RankedPlayer>& players) {
    // Players equal in both score and name keep the order they came in, because the sort is
    // stable.
    std::stable_sort(players.begin(), players.end(), [](const RankedPlayer& a, const RankedPlayer& b) {
        return a.score != b.score ? a.score > b.score : a.nickname < b.nickname;
    });
}

// Kind 4: one entry a guild, its name in the guild field.
std::vector<RankedPlayer> Guilds(const std::vector<RankedPlayer>& players) {
    std::map<std::string, RankedPlayer> byName;
    std::map<std::string, uint32_t> members;
    for (const RankedPlayer& p : players) {
        if (p.guild.empty()) continue;
        // The first member seen opens the guild's row and lends its name; a master found later in
        // the list replaces that name. The zero level is filled in after the count is known.
        auto [it, fresh] = byName.try_emplace(p.guild, RankedPlayer{p.nickname, p.guild, 0, 0, 0, 0, false});
        if (p.master) it->second.nickname = p.nickname;
        it->second.score += p.score;
        it->second.wins += p.wins;
        it->second.losses += p.losses;
        ++members[p.guild];
    }
    std::vector<RankedPlayer> guilds;
    for (auto& [name, g] : byName) {
        // The level byte of a guild row carries the member count, so it is capped: 300 members
        // show as 255 instead of wrapping to 44.
        g.level = static_cast<uint8_t>(std::min<uint32_t>(members[name], 255));
        guilds.push_back(g);
    }
    return guilds;
}

}  // namespace

Bytes RankingPage(int8_t kind, uint32_t firstRank, std::vector<RankedPlayer> players) {
    if (kind == kGuildRankingKind) players = Guilds(players);
    Rank(players);
    // Rank 0 is read as rank 1, or the subtraction below would wrap.
    if (firstRank < 1) firstRank = 1;
    Writer w;
    w.U8(kRankingMessage).I8(kind).U32(firstRank);
    for (uint32_t i = 0; i < kRankingPageRows; ++i) {
        // Counted in 64 bits, so a first rank near the top of the 32-bit range runs past the list
        // instead of wrapping to its start. First rank 19 begins at index 18.
        const uint64_t at = uint64_t{firstRank} - 1 + i;
        const RankedPlayer* p = at < players.size() ? &players[at] : nullptr;
        const uint32_t rank = p ? static_cast<uint32_t>(at + 1) : kNone;
        if (kind == kGuildRankingKind) {
            // the guild first, the number of members beside it, its master's name (or its first member's)
            w.U32(rank).Str16(p ? p->guild : "").U32(p ? p->level : kNone).Str16(p ? p->nickname : "");
            w.U32(p ? static_cast<uint32_t>(p->score) : kNone).U32(p ? p->wins : kNone).U32(p ? p->losses : kNone);
            continue;
        }
        w.U32(rank).Str16(p ? p->nickname : "").Str16(p ? p->guild : "");
        w.U64(p ? p->score : ~uint64_t{0}).U32(p ? p->wins : kNone).U32(p ? p->losses : kNone).U8(p ? p->level : 255);
    }
    return w;
}

std::optional<Bytes> AnswerRanking(const Bytes& request, const std::vector<RankedPlayer>& players,
                                   const std::string& asker) {
    Reader r(request);
    const uint8_t type = r.U8();
    if (type != kPageRequest && type != kOwnRankRequest) return std::nullopt;
    const int8_t kind = r.I8();
    uint32_t first = type == kPageRequest ? r.U32() : 1;
    if (r.failed()) return std::nullopt;
    if (type == kOwnRankRequest) {
        std::vector<RankedPlayer> ranked = players;
        Rank(ranked);
        const auto me = std::find_if(ranked.begin(), ranked.end(),
                                     [&](const RankedPlayer& p) { return p.nickname == asker; });
        const auto at = static_cast<uint32_t>(me == ranked.end() ? 0 : me - ranked.begin());
        // The page starts at a multiple of the 17 shown rows: index 20 gives 20 / 17 * 17 + 1 =
        // 18. An asker not in the list counts as index 0 and gets the first page.
        first = at / kShownRows * kShownRows + 1;
    }
    return RankingPage(kind, first, players);
}

std::optional<Bytes> AnswerClosedRanking(const Bytes& request) {
    if (request.empty() || (request[0] != kPageRequest && request[0] != kOwnRankRequest)) return std::nullopt;
    return Writer().U8(kRankingMessage).I8(kClosed);
}

}  // namespace wire
