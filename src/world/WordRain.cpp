/*
 * Runs the typing round of a room: words slide in from the right on each seat's own lines, and the
 * player removes his own by typing them and pressing Enter. UpdateWordRain drives one step in a
 * fixed order: typed word first, then movement and damage, then the knock-out, and last the new
 * wave, which the host alone starts. Words of other seats move here too, but a missed word costs
 * hit points only on the machine that owns the seat. ClearWordRain has to run before a round,
 * since the pace, the wave count and the knock-out phase carry over between updates.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Game.h"
#include "core/Input.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "ui/TextInput.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/PlaceMessages.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"

namespace {
constexpr int kWordTypedSound = 18;
constexpr int kWordDamage = 500;
constexpr int kWordPeriodStart = 3000, kWordPeriodStep = 500, kWordPeriodMin = 1000, kWavesPerSpeedUp = 11;
constexpr int kTypingDownFrames = 150;

// Scales a draw to 0..n-1 as long as GameRand stays below 32768: a draw of 16384 with n = 140
// gives 70. The product is taken in 64 bits so that a large n cannot overflow it.
int RandBelow(int n) { return static_cast<int>(static_cast<int64_t>(GameRand()) * n / 32768); }

// Enter hands the typed word in: each of the own lines showing exactly it goes,
// and the other members hear which.
void HandInTypedWord(Room& room) {
    if (g_pGame) g_pGame->inputDisabled = 1;  // the typing line stays open
    if (!TakeKeyPress(VK_RETURN)) return;
    const std::string typed = TypedText();
    if (g_OwnSlot < kRoomSeats)
        for (int line = 0; line < kRoomWordLines; ++line) {
            TypingWordLine& w = room.words[g_OwnSlot][line];
            if (!w.active || typed != w.text) continue;
            w.active = 0;
            PlaySoundEffect(kWordTypedSound);
            SendUdpTypingWordClear(g_OwnSlot, line);
        }
    // The line is emptied after a miss as well, so a wrong word has to be typed again from the
    // start.
    ClearTextInput();
}

// The local fighter emptied by the words: it goes down (the others see the
// knock-down), and after 150 steps it reports that it leaves the round; the
// last side with a typist left wins.
void TypingKnockOut(Room& room, User& local) {
    // Called on each update; the phase kept in the room spreads the steps over several calls, and
    // the guard holds them back while the fighter still has hit points.
    if (local.hp > 0 || !g_MatchInPlay) return;
    switch (room.typingDownPhase) {
    case 0:
        room.typingDownPhase = 1;
        room.typingDownFrames = 0;
        break;
    case 1:
        g_WorldSeams.SendUdpBeingHit(2, 1, -1, 0);
        room.typingDownPhase = 2;
        break;
    default:
        // The old count is compared, so counts 0 to 150 wait and the call that finds 151 goes on.
        if (room.typingDownFrames++ <= kTypingDownFrames) break;
        SendRoomCountdownEnd();
        room.typingDownPhase = 0;
        // With the match no longer in play the guard at the top stops later calls, so phase 0 does
        // not begin the knock-out again.
        g_MatchInPlay = 0;
        g_WorldSeams.SetFreeCamera(local.x, local.y);
        break;
    }
}

}  // namespace

// Gives back the input lock that HandInTypedWord sets on each update, so it belongs after the last
// update of the round.
void CloseMatchTypingLine() {
    if (!g_pGame || !g_pGame->inputDisabled) return;
    g_pGame->inputDisabled = 0;
    ClearTextInput();
}

void Room::ClearWordRain() {
    for (auto& seat : words)
        for (TypingWordLine& line : seat) line.active = 0;
    wordPeriod = kWordPeriodStart;
    wordWaves = 0;
    typingDownPhase = 0;
    typingDownFrames = 0;
    // Counting from now delays the first wave by a full period of 3000 ms.
    lastWordTime = timeGetTime();
}

// Uses the first free line of the seat; when none is free, no word is added and nothing is sent.
void Room::SpawnWord(int seat) {
    if (seat < 0 || seat >= kRoomSeats) return;
    const int r = GameRand();
    for (int line = 0; line < kRoomWordLines; ++line) {
        TypingWordLine& w = words[seat][line];
        if (w.active) continue;
        w.active = 1;
        const int word = r * kTypingWordsDrawn / 32768;
        // strncpy leaves out the terminator when the word fills the buffer, hence the explicit
        // zero after it.
        std::strncpy(w.text, TypingWordText(word), kRoomWordChars - 1);
        w.text[kRoomWordChars - 1] = 0;
        w.x = 800;
        const User* m = FighterRow(players[seat]);
        // The height falls 1 to 140 above the seat's fighter: with y = 600 the word lands on
        // 460..599.
        w.y = static_cast<int16_t>(RandBelow(140) + (m ? m->y : 0) - 140);
        SendUdpTypingWordShow(seat, word, line, w.y);
        return;
    }
}

void Room::UpdateWordRain() {
    HandInTypedWord(*this);
    for (int s = 0; s < kRoomSeats; ++s)
        if (User* m = FighterRow(players[s])) m->facing = kFacingRight;
    User* local = LocalUser();
    for (int s = 0; s < kRoomSeats; ++s)
        for (TypingWordLine& w : words[s]) {
            if (!w.active) continue;
            // A word starting at 800 reaches 0 after 800 updates and is taken off by the next one.
            if (--w.x >= 0) continue;
            w.active = 0;
            if (s != g_OwnSlot || !local || local->hp <= 0) continue;
            local->SetHp(local->hp - kWordDamage, g_localUserIndex);
            g_WorldSeams.SendUdpBeingHit(1, 1, -1, 0);
            PlaySoundEffect(4 + RandBelow(4));
            g_WorldSeams.PlayHurtVoice(g_localUserIndex, local->characterType);
        }
    if (local) TypingKnockOut(*this, *local);
    if (!IsLocalHost()) return;
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the millisecond timer wraps to zero.
    if (now - lastWordTime < static_cast<uint32_t>(wordPeriod)) return;
    for (int s = 0; s < kRoomSeats; ++s)
        if (players[s] >= 0) SpawnWord(s);
    lastWordTime = now;
    // After each 11 waves the period drops by 500 ms, from 3000 down to the floor of 1000, which
    // is reached after 44 waves.
    if (++wordWaves >= kWavesPerSpeedUp) {
        wordWaves = 0;
        wordPeriod = std::max(kWordPeriodMin, wordPeriod - kWordPeriodStep);
    }
}

void Room::DrawWordRain() {
    for (const auto& seat : words)
        for (const TypingWordLine& w : seat)
            if (w.active) DrawTextF(w.x - GetMapViewX(), w.y - GetMapViewY(), "%s", w.text);
}
