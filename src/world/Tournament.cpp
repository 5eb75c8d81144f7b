/*
 * Keeps the knockout bracket and the timing of a bout's versus intro. Stage turns a stage number
 * into its array, so that clearing and removal walk the four arrays with the sizes in
 * kBracketStageSize, and -1 marks an empty entry. AnimateBracketIntro is a small state machine on
 * the shared g_Tournament: each call does one step of the current phase.
 */
#include "world/Tournament.h"

#include <algorithm>

#include "player/User.h"
#include "world/WorldRows.h"

TournamentBracketState g_Tournament;

TournamentBracketState::TournamentBracketState() { ClearStages(); }

int16_t* TournamentBracketState::Stage(int s) {
    switch (s) {
    case 0: return last16;
    case 1: return last8;
    case 2: return last4;
    case 3: return finalPair;
    default: return nullptr;
    }
}

// Reuses the switch above, which writes nothing; the cast only picks that overload.
const int16_t* TournamentBracketState::Stage(int s) const { return const_cast<TournamentBracketState*>(this)->Stage(s); }

void TournamentBracketState::ClearStages() {
    for (int s = 0; s < kBracketStages; ++s) std::fill_n(Stage(s), kBracketStageSize[s], int16_t{-1});
}

void RemovePlayerFromBracket(int row) {
    if (row < 0) return;
    for (int s = 0; s < kBracketStages; ++s) {
        int16_t* entries = g_Tournament.Stage(s);
        std::replace(entries, entries + kBracketStageSize[s], static_cast<int16_t>(row), int16_t{-1});
    }
}

int BoutHpShare(int row) {
    const User* u = row >= 0 && row < kPlaceUserCount ? UserRow(row) : nullptr;
    if (!u) return 0;
    const int max = u->GetMaxHp();
    // Whole percents, rounded down: 50 of 120 HP gives 41. A maximum of 0 gives 0 instead of a
    // division by zero.
    return max > 0 ? u->hp * 100 / max : 0;
}

int BoutLoserAtTimeUp(int shareLeft, int shareRight) { return shareRight < shareLeft ? 1 : 0; }

void AnimateBracketIntro(uint32_t now) {
    TournamentBracketState& b = g_Tournament;
    if (!b.introOn || b.fighters[0] < 0 || b.fighters[1] < 0) return;
    constexpr int kSlide = 40;
    switch (b.introPhase) {
    case kIntroSlideIn:
        // From -800 and 800 the portraits need 20 calls of 40 px; the clamps stop them exactly at
        // 0.
        b.leftX = static_cast<int16_t>(std::min(0, b.leftX + kSlide));
        b.rightX = static_cast<int16_t>(std::max(0, b.rightX - kSlide));
        if (b.leftX >= 0 && b.rightX < 1) {
            b.introPhase = kIntroHold;
            b.introTime = now;
        }
        break;
    case kIntroHold:
        // The unsigned difference stays right when the millisecond clock wraps.
        if (now - b.introTime > 999) {
            b.introPhase = kIntroVersus;
            b.introTime = now;
        }
        break;
    case kIntroVersus:
        if (now - b.introTime > 2499) {
            b.introPhase = kIntroSlideOut;
            b.introTime = now;
        }
        break;
    default:
        // off the screen, without bound, until the next message ends the intro
        if (b.leftX > -30000) b.leftX = static_cast<int16_t>(b.leftX - kSlide);
        // The limit keeps the 16-bit position from wrapping: a last step reaches 30039 at most.
        if (b.rightX < 30000) b.rightX = static_cast<int16_t>(b.rightX + kSlide);
        break;
    }
}
