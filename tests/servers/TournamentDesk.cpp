/*
 * Runs a knockout bracket as a state machine that the caller drives: a Step holds the messages to
 * send and what to do after them. stages_ has a slot list per round, with -1 for an empty slot,
 * and stage_ and pair_ mark the pair in turn. Draw fills the first round, Next passes byes until
 * two fighters meet, StartBout opens their bout, and Report or Left settles it before Next is
 * called again. Public methods that use this state lock mutex_; Advance and Finish expect it to be
 * held already.
 */
#include "servers/TournamentDesk.h"

#include <algorithm>

namespace wire {

namespace {
constexpr uint8_t kTournament = 52, kBoutWinner = 53, kClose = 54, kFieldDeath = 48;
// the state each message carries: a match list (2) shows the bracket; the
// bouts run in state 4
constexpr uint8_t kWelcome = 0, kStarted = 1, kMatchList = 2, kBouts = 4;
// the host speaks by the state of sub 50, the arena's own message
constexpr uint8_t kSubHost = 50, kSubDraw = 2, kSubIntro = 3, kSubResult = 4, kSubStart = 5, kSubWhole = 6,
                  kSubTimeUp = 7, kSubLeft = 8;
constexpr int16_t kGain = 1000;
}  // namespace

bool TournamentDesk::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

TournamentDesk::Step TournamentDesk::Welcome() const {
    return {{Writer().U8(kTournament).U8(kSubHost).U8(kWelcome)}, Then::kNext};
}

TournamentDesk::Step TournamentDesk::Draw(const std::vector<Entrant>& entrants) {
    std::lock_guard lock(mutex_);
    // The refused Step still has the default kNext, so its empty message list is what tells it
    // apart.
    if (running_) return {};
    running_ = true;
    entrants_.assign(entrants.begin(), entrants.begin() + std::min<size_t>(entrants.size(), kStageSizes[0]));
    // Later rounds are cleared too, so nothing of an earlier tournament is left. With 5 entrants,
    // slots 5 to 15 of the first round stay -1 and turn into byes or empty pairs.
    for (int s = 0; s < kStages; ++s) stages_[static_cast<size_t>(s)].assign(static_cast<size_t>(kStageSizes[s]), -1);
    for (size_t i = 0; i < entrants_.size(); ++i) stages_[0][i] = entrants_[i].user;
    stage_ = 0;
    pair_ = 0;
    inBout_ = false;
    Writer draw;
    draw.U8(kTournament).U8(kSubDraw).U8(kMatchList);
    for (int16_t user : stages_[0]) draw.I16(user);
    return {{Writer().U8(kTournament).U8(kSubHost).U8(kStarted), draw}, Then::kNext};
}

// Sub 4: the winner into the next stage at the pair's place there.
Bytes TournamentDesk::Advance(int position, int16_t winner) {
    // Needs a next stage, so callers check stage_ < kStages - 1 first. The winner of pair 3 (slots
    // 6 and 7) takes slot 3 of the next stage, where it belongs to pair 1 (slots 2 and 3).
    stages_[static_cast<size_t>(stage_ + 1)][static_cast<size_t>(position)] = winner;
    // Without an award function the totals are 0. The call is made with mutex_ held, so the
    // function must not call back into a method that locks it.
    const auto [experience, money] = award_ ? award_(winner, kGain) : std::pair<uint64_t, uint64_t>{0, 0};
    (void)money;
    return Writer().U8(kTournament).U8(kSubResult).U8(kBouts).U8(static_cast<uint8_t>(stage_)).I16(
        static_cast<int16_t>(position)).I16(winner).U64(experience).I16(kGain);
}

TournamentDesk::Step TournamentDesk::Finish(int16_t champion) {
    running_ = false;
    Step s;
    s.then = Then::kOver;
    Writer winner;
    winner.U8(kBoutWinner).I16(champion);
    // A champion of -1 means nobody is left; the message then ends after the user field.
    if (champion >= 0) {
        // The gain is 0 here, unlike the kGain passed for a pair won in an earlier stage.
        const auto [experience, money] = award_ ? award_(champion, 0) : std::pair<uint64_t, uint64_t>{0, 0};
        winner.U64(experience).U64(money);
    }
    s.messages.push_back(winner);
    return s;
}

Bytes TournamentDesk::Close() { return Writer().U8(kClose); }

TournamentDesk::Step TournamentDesk::Next() {
    std::lock_guard lock(mutex_);
    Step s;
    if (!running_) return s;
    // Each turn handles one pair or steps to the next stage; messages for byes pile up in s until
    // a bout or the end is reached.
    for (;;) {
        const std::vector<int16_t>& here = stages_[static_cast<size_t>(stage_)];
        // A stage of 16 slots is played once pair_ reaches 8.
        if (pair_ * 2 >= static_cast<int>(here.size())) {
            // the stage is played: one left wins; otherwise the next stage
            const auto left = std::count_if(here.begin(), here.end(), [](int16_t u) { return u >= 0; });
            // Counts the stage just played, not the next one. After a draw of two, the first stage
            // still counts 2, so the winner passes a bye in the second stage and is named at its
            // end.
            if (left <= 1) {
                const auto it = std::find_if(here.begin(), here.end(), [](int16_t u) { return u >= 0; });
                Step end = Finish(it == here.end() ? int16_t{-1} : *it);
                // The byes passed on the way come before the winner's message.
                end.messages.insert(end.messages.begin(), s.messages.begin(), s.messages.end());
                return end;
            }
            ++stage_;
            pair_ = 0;
            continue;
        }
        const int16_t a = here[static_cast<size_t>(pair_ * 2)], b = here[static_cast<size_t>(pair_ * 2 + 1)];
        if (a >= 0 && b >= 0) {
            fighters_[0] = a;
            fighters_[1] = b;
            // The position sent is the pair's first slot, 6 for pair 3. pair_ stays where it is
            // until the bout is settled.
            s.messages.push_back(Writer().U8(kTournament).U8(kSubIntro).U8(kBouts).U8(
                static_cast<uint8_t>(stage_)).I16(static_cast<int16_t>(pair_ * 2)).I16(a).I16(b));
            s.then = Then::kWaitIntro;
            return s;
        }
        // a bye: the one there goes on (the final's pair has no next stage)
        if ((a >= 0 || b >= 0) && stage_ < kStages - 1) s.messages.push_back(Advance(pair_, a >= 0 ? a : b));
        // Empty pairs come here too. In the final pair_ becomes 1, so the next turn finds the
        // stage played and names the one left.
        ++pair_;
    }
}

int TournamentDesk::Bout() const {
    std::lock_guard lock(mutex_);
    return bout_;
}

std::optional<Bytes> TournamentDesk::WholeBracket() const {
    std::lock_guard lock(mutex_);
    if (!running_ || !inBout_) return std::nullopt;
    Writer w;
    w.U8(kTournament).U8(kSubWhole).U8(kBouts);
    // Sends 16 + 8 + 4 + 2 = 30 slots, the empty ones as -1.
    for (const std::vector<int16_t>& stage : stages_)
        for (int16_t user : stage) w.I16(user);
    w.U8(static_cast<uint8_t>(stage_)).I16(static_cast<int16_t>(pair_ * 2)).I16(fighters_[0]).I16(fighters_[1]);
    return Bytes(w);
}

TournamentDesk::Step TournamentDesk::StartBout() {
    std::lock_guard lock(mutex_);
    inBout_ = true;
    // Draw does not reset this number, so a timer from an earlier tournament cannot match a later
    // bout.
    ++bout_;
    return {{Writer().U8(kTournament).U8(kSubStart).U8(kBouts).I16(fighters_[0]).I16(fighters_[1])},
            Then::kWaitBout};
}

TournamentDesk::Step TournamentDesk::TimeUp(int bout) {
    std::lock_guard lock(mutex_);
    // A timer set for bout 3 does nothing once bout 3 is settled or bout 4 has started.
    if (!inBout_ || bout != bout_) return {};
    return {{Writer().U8(kTournament).U8(kSubTimeUp).U8(kBouts)}, Then::kWaitResult};
}

std::optional<TournamentDesk::Step> TournamentDesk::Report(int16_t user, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kFieldDeath || r.U8() != 1) return std::nullopt;
    const std::string winnerAccount = r.Str16();
    std::lock_guard lock(mutex_);
    // Only the two fighters are heard, and only until the bout is settled.
    if (r.failed() || !running_ || !inBout_ || (user != fighters_[0] && user != fighters_[1])) return std::nullopt;
    const int16_t other = user == fighters_[0] ? fighters_[1] : fighters_[0];
    const auto named = std::find_if(entrants_.begin(), entrants_.end(),
                                    [&](const Entrant& e) { return e.account == winnerAccount; });
    // the loser names the other fighter; a name of nobody in the bout counts as that too
    const int16_t winner = named != entrants_.end() && (named->user == fighters_[0] || named->user == fighters_[1])
                               ? named->user
                               : other;
    // Cleared so that a second report or a late TimeUp for this bout comes to nothing.
    inBout_ = false;
    Step s;
    // The final is stage 3 and has no slot to advance to, so its winner goes straight to Finish.
    if (stage_ < kStages - 1) {
        s.messages.push_back(Advance(pair_, winner));
        ++pair_;
        s.then = Then::kNext;
        return s;
    }
    return Finish(winner);
}

std::optional<TournamentDesk::Step> TournamentDesk::Left(int16_t user) {
    std::lock_guard lock(mutex_);
    if (!running_) return std::nullopt;
    // Empties the user's slots in every stage. A fighter who goes before StartBout leaves a
    // half-empty pair, which Next passes as a bye.
    for (auto& stage : stages_) std::replace(stage.begin(), stage.end(), user, int16_t{-1});
    entrants_.erase(std::remove_if(entrants_.begin(), entrants_.end(), [&](const Entrant& e) { return e.user == user; }),
                    entrants_.end());
    Step s;
    s.messages.push_back(Writer().U8(kTournament).U8(kSubLeft).I16(user));
    if (inBout_ && (user == fighters_[0] || user == fighters_[1])) {
        inBout_ = false;
        // fighters_ still holds both rows, as only the stages were cleared above.
        const int16_t other = user == fighters_[0] ? fighters_[1] : fighters_[0];
        if (stage_ < kStages - 1) {
            s.messages.push_back(Advance(pair_, other));
            ++pair_;
        } else {
            Step end = Finish(other);
            // Puts the leaving message ahead of the winner's.
            end.messages.insert(end.messages.begin(), s.messages.begin(), s.messages.end());
            return end;
        }
    }
    s.then = Then::kNext;
    return s;
}

}  // namespace wire
