// The tournament of zone 1 as the game server runs it, built field by field
// from the message tables. While it is open (the own record's tournament
// flags) a player may come to the arena (request 106 for zone 1). Once enough
// players stand there the host speaks (type 52 sub 50 in state 0, then in
// state 1), draws the bracket of 16 from them in the order they came into the game (sub
// 2 in state 2, the match list) and runs it stage by stage in state 4: an
// entrant without an opponent goes on at once, a pair fights a bout (sub 3
// the versus intro, sub 5 its start, sub 7 when its time is up; one who
// comes while a bout runs gets the whole bracket, sub 6). The loser's client
// names the winner
// (request 48 sub 1: the winner's account id), who goes on into the next
// stage with experience (sub 4: u8 stage, i16 position, i16 winner, u64 its
// experience total, i16 the gain). The last one left wins the tournament
// (type 53: i16 user, u64 experience, u64 Tubo); the arena closes (type 54)
// once the winner's card has been up a while, which sends everyone there
// back to the village.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "servers/Wire.h"

namespace wire {

inline constexpr int16_t kTournamentArena = 1;

class TournamentDesk {
public:
    struct Entrant {
        int16_t user = -1;
        std::string account;
    };
    // What happens next: messages for everyone in the arena, and what the
    // servers do then (kOver: the winner is named, the close comes later).
    enum class Then { kWaitIntro, kWaitBout, kWaitResult, kNext, kOver };
    struct Step {
        std::vector<Bytes> messages;
        Then then = Then::kNext;
    };
    // The gains: the winner's new experience total for the gain, and its Tubo.
    using Award = std::function<std::pair<uint64_t, uint64_t>(int16_t user, int16_t gain)>;

    explicit TournamentDesk(Award award) : award_(std::move(award)) {}
    // Whether a tournament runs (from the draw to its end).
    bool Running() const;
    // The host's welcome (sub 50, state 0).
    Step Welcome() const;
    // The start and the draw of these entrants (at most 16); false-y steps
    // (no messages) when one runs already.
    Step Draw(const std::vector<Entrant>& entrants);
    // The next bout's intro (kWaitIntro), or the byes it passes first; at the
    // end the winner (kOver).
    Step Next();
    // The arena closes (type 54).
    static Bytes Close();
    // The bout starts (sub 5), then its time runs (kWaitBout).
    Step StartBout();
    // Its time is up (sub 7): the loser's client reports (kWaitResult);
    // nothing when that bout (StartBout's number) ended meanwhile.
    Step TimeUp(int bout);
    int Bout() const;
    // The whole bracket at once (sub 6 in state 4: the four stages' entries,
    // the stage, the pair's first entry and its two fighters) for one who
    // comes while a bout runs; nothing between bouts.
    std::optional<Bytes> WholeBracket() const;
    // Request 48 sub 1 from the bout's loser (its user row): the winner goes
    // on (kNext); nothing for another request or one from outside the bout.
    std::optional<Step> Report(int16_t user, const Bytes& request);
    // A user left: it leaves the bracket (sub 8); its bout's other fighter
    // goes on when the bout was running.
    std::optional<Step> Left(int16_t user);

private:
    static constexpr int kStages = 4;
    static constexpr int kStageSizes[kStages] = {16, 8, 4, 2};
    Bytes Advance(int position, int16_t winner);
    Step Finish(int16_t champion);

    mutable std::mutex mutex_;
    Award award_;
    bool running_ = false;
    std::array<std::vector<int16_t>, kStages> stages_;
    std::vector<Entrant> entrants_;
    int stage_ = 0, pair_ = 0;
    bool inBout_ = false;
    int bout_ = 0;  // the bouts started
    int16_t fighters_[2] = {-1, -1};
};

}  // namespace wire
