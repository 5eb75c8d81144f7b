/*
 * Turns the eight attack keys, polled once per call, into at most one move. The keys form two
 * groups of four, each with its own flags and press time. A call first drops old presses, then
 * records new ones, and judges a group once 50 ms have passed since its latest press, so keys
 * pressed slightly apart count as one chord. A returned move leaves its flags set, so later calls
 * can return it again until the press expires or the keys are released.
 */
#include "fight/KeyChords.h"

#include <algorithm>
#include <array>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "fight/AttackInput.h"
#include "fight/FightSeams.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiState.h"
#include "world/Zone.h"

namespace {

constexpr int kKeys = 8;  // Z X C V, then A S D F
constexpr uint32_t kChordWait = 50;
constexpr uint32_t kChordExpiry = 100;
constexpr uint32_t kBeastFormGap = 300;

struct ChordState {
    // Presses that wait for a decision.
    std::array<uint8_t, kKeys> flags{};
    // Keys already counted during the current hold; they matter only when linked attack keys are
    // off.
    std::array<uint8_t, kKeys> latches{};
    // Time of the latest press in each group.
    std::array<uint32_t, 2> times{};
};
ChordState g_chords;

enum : unsigned { kZ = 1, kX = 2, kC = 4, kV = 8 };

bool Held(int key) {
    const Game& g = *g_pGame;
    switch (key) {
        case 0: return g.IsAction1Held();
        case 1: return g.IsAction2Held();
        case 2: return g.IsAction3Held();
        case 3: return g.IsAction4Held();
        case 4: return g.IsAltAction1Held();
        case 5: return g.IsAltAction2Held();
        case 6: return g.IsAltAction3Held();
        default: return g.IsAltAction4Held();
    }
}

bool LinkedKeys() {
    if (const GameOptions* o = GameData::Instance()->GetGameOptions()) return o->linkedAttackKeys();
    return GameOptions{}.linkedAttackKeys();
}

bool TutorialAllows(const User& me, int step) { return me.zone != kTutorialZone || g_FightSeams.TutorialStep() >= step; }

// Bit k stands for key k of the group, matching kZ to kV: the first and third key together give 1
// + 4 = 5.
unsigned GroupFlags(int group) {
    unsigned bits = 0;
    for (int k = 0; k < 4; ++k)
        if (g_chords.flags[group * 4 + k]) bits |= 1u << k;
    return bits;
}

void ClearFlags(int group) { std::fill_n(g_chords.flags.begin() + group * 4, 4, 0); }

// The main group's decision; -2 when nothing was decided and the flags go.
int DecideMain(const User& me, int variant, unsigned f, uint32_t now) {
    // Pairs a move with the tutorial step that unlocks it; before that step the chord is dropped.
    const auto gated = [&](int result, int step) { return TutorialAllows(me, step) ? result : -2; };
    if (f == (kZ | kX)) return gated(8, 11);
    if (f == (kX | kC)) return gated(10, 12);
    if (f == (kC | kV)) return gated(9, 13);
    if (f == (kX | kV)) {
        if (variant != 1) return -2;
        // the stamp of the last return from the beast form
        const uint32_t left = g_pUiState ? g_pUiState->beastFormTime : 0;
        // Answers -1, not -2: the call ends without a move but the flags stay, so the chord can
        // still succeed if the gap runs out before the press expires.
        if (me.characterType == kFighterSarbUp01 && now - left < kBeastFormGap) return -1;
        return 12;
    }
    if (f == (kZ | kC)) return gated(11, 14);
    // The pairs of V with X or C have returned above, so this takes V with Z and any three or four
    // keys that include V.
    if ((f & kV) && f != kV) return gated(13, 15);
    // In the air the punch goes back to the caller as 0. On the ground it starts here, and -2
    // clears the flag so that one press starts one punch.
    if (f == kZ) return TutorialAllows(me, 1) ? (me.jumping == 1 ? 0 : (StartPlainPunch(), -2)) : -2;
    if (f == kX) return TutorialAllows(me, 2) ? (me.jumping == 1 ? 1 : (StartPlainKick(), -2)) : -2;
    return -2;
}

// This group has no tutorial steps, and chords of three or four keys are dropped.
int DecideAlternate(const User& me, int variant, unsigned f) {
    if (f == (kZ | kX)) return 40;
    if (f == (kX | kC)) return 41;
    if (f == (kC | kV)) return 42;
    if (f == (kX | kV)) return variant == 1 ? 44 : -2;
    if (f == (kZ | kC)) return 43;
    if (f == kZ) return me.jumping == 1 ? 0 : (StartPlainPunch(), -2);
    if (f == kX) return me.jumping == 1 ? 1 : (StartPlainKick(), -2);
    return -2;
}

}  // namespace

void ResetChordState() { g_chords = ChordState{}; }

int ReadKeyChord(int variant) {
    User* me = FighterRow(g_localUserIndex);
    if (!me || g_KeyScheme == 0 || g_FightSeams.FighterTrapped()) return -1;
    const uint32_t now = timeGetTime();
    for (int group = 0; group < 2; ++group) {
        // a press left undecided this long is dropped; a key still held arms again below
        if (GroupFlags(group) && now - g_chords.times[group] >= kChordExpiry) ClearFlags(group);
        bool any = false;
        for (int k = 0; k < 4; ++k) any = any || Held(group * 4 + k);
        // Once no key of a group is held, its presses are gone, so a tap released before the 50 ms
        // are over makes no move.
        if (!any) {
            ClearFlags(group);
            std::fill_n(g_chords.latches.begin() + group * 4, 4, 0);
        }
    }
    const bool linked = LinkedKeys();
    for (int key = 0; key < kKeys; ++key) {
        const bool held = Held(key);
        uint8_t& flag = g_chords.flags[key];
        uint8_t& latch = g_chords.latches[key];
        if (!held) {
            latch = 0;
            // With linked keys a chord needs all its keys still down when it is judged; otherwise
            // one held key keeps the whole group alive.
            if (linked) flag = 0;
            continue;
        }
        // With linked keys a held key arms again after its flag is cleared, so holding repeats the
        // move. Otherwise the latch demands a release first.
        if (linked ? !flag : !latch) {
            flag = 1;
            // Each new press restarts the group's wait: Z at 0 ms and X at 40 ms are judged from
            // 90 ms on.
            g_chords.times[key / 4] = now;
        }
        if (!linked) latch = 1;
    }
    for (int group = 0; group < 2; ++group) {
        const unsigned f = GroupFlags(group);
        if (!f) continue;
        if (me->fishingState != 0) {
            ClearFlags(group);
            return -1;
        }
        // A group that is still waiting does not hold up the other one.
        if (now - g_chords.times[group] < kChordWait) continue;
        const int result = group == 0 ? DecideMain(*me, variant, f, now) : DecideAlternate(*me, variant, f);
        if (result != -2) return result;
        ClearFlags(group);
    }
    return -1;
}
