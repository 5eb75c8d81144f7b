#include <cstring>
#include <string>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/kit/RandBelow.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/GameState.h"
#include "fight/HitMessages.h"
#include "fight/HitReactions.h"
#include "fight/Invincibility.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/TextInput.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"
#include "world/PlaceMessages.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {
constexpr int kWordTypedSound = 18;
constexpr int kWordDamage = 500;
constexpr int kWordPeriodStart = 3000, kWordPeriodStep = 500, kWordPeriodMin = 1000, kWavesPerSpeedUp = 11;
constexpr int kTypingDownFrames = 150;
}  // namespace

void DrawFallingObjects() { g_ThrowingStars.Draw(g_RoomMarkSprite); }

void ClearWordRain() {
    for (auto& seat : g_Room.words)
        for (TypingWordLine& line : seat) line.active = 0;
    g_Room.wordPeriod = kWordPeriodStart;
    g_Room.wordWaves = 0;
    g_Room.typingDownPhase = 0;
    g_Room.typingDownFrames = 0;
    g_Room.lastWordTime = timeGetTime();
}

void SpawnWord(int seat) {
    if (seat < 0 || seat >= kRoomSeats) return;
    const int r = GameRand();
    for (int line = 0; line < kRoomWordLines; ++line) {
        TypingWordLine& w = g_Room.words[seat][line];
        if (w.active) continue;
        w.active = 1;
        const int word = r * kTypingWordsDrawn / 32768;
        std::strncpy(w.text, TypingWordText(word), kRoomWordChars - 1);
        w.text[kRoomWordChars - 1] = 0;
        w.x = 800;
        const User* m = FighterRow(g_Room.players[seat]);
        w.y = static_cast<int16_t>(RandBelow(140) + (m ? m->y : 0) - 140);
        SendUdpTypingWordShow(seat, word, line, w.y);
        return;
    }
}

// Enter hands the typed word in: each of the own lines showing exactly it goes,
// and the other members hear which.
void HandInTypedWord() {
    if (g_pGame) g_pGame->inputDisabled = 1;  // the typing line stays open
    if (!TakeKeyPress(VK_RETURN)) return;
    const std::string typed = TypedText();
    if (g_OwnSlot < kRoomSeats)
        for (int line = 0; line < kRoomWordLines; ++line) {
            TypingWordLine& w = g_Room.words[g_OwnSlot][line];
            if (!w.active || typed != w.text) continue;
            w.active = 0;
            PlaySoundEffect(kWordTypedSound);
            SendUdpTypingWordClear(g_OwnSlot, line);
        }
    ClearTextInput();
}

// The local fighter emptied by the words: it goes down (the others see the
// knock-down), and after 150 steps it reports that it leaves the round; the
// last side with a typist left wins.
void TypingKnockOut(User& local) {
    if (local.hp > 0 || !g_MatchInPlay) return;
    Room& room = g_Room;
    switch (room.typingDownPhase) {
    case 0:
        room.typingDownPhase = 1;
        room.typingDownFrames = 0;
        break;
    case 1:
        SendUdpBeingHit(2, 1, -1, 0);
        room.typingDownPhase = 2;
        break;
    default:
        if (room.typingDownFrames++ <= kTypingDownFrames) break;
        SendRoomCountdownEnd();
        room.typingDownPhase = 0;
        g_MatchInPlay = 0;
        g_FreeCameraX = local.x;
        g_FreeCameraY = local.y;
        break;
    }
}

void UpdateWordRain() {
    HandInTypedWord();
    for (int s = 0; s < kRoomSeats; ++s)
        if (User* m = FighterRow(g_Room.players[s])) m->facing = kFacingRight;
    User* local = LocalUser();
    for (int s = 0; s < kRoomSeats; ++s)
        for (TypingWordLine& w : g_Room.words[s]) {
            if (!w.active) continue;
            if (--w.x >= 0) continue;
            w.active = 0;
            if (s != g_OwnSlot || !local || local->hp <= 0) continue;
            local->SetHp(local->hp - kWordDamage, g_localUserIndex);
            SendUdpBeingHit(1, 1, -1, 0);
            PlaySoundEffect(4 + RandBelow(4));
            PlayHurtVoice(g_localUserIndex, local->characterType);
        }
    if (local) TypingKnockOut(*local);
    if (!IsLocalHost()) return;
    const uint32_t now = timeGetTime();
    if (now - g_Room.lastWordTime < static_cast<uint32_t>(g_Room.wordPeriod)) return;
    for (int s = 0; s < kRoomSeats; ++s)
        if (g_Room.players[s] >= 0) SpawnWord(s);
    g_Room.lastWordTime = now;
    if (++g_Room.wordWaves >= kWavesPerSpeedUp) {
        g_Room.wordWaves = 0;
        g_Room.wordPeriod = std::max(kWordPeriodMin, g_Room.wordPeriod - kWordPeriodStep);
    }
}

void DrawWordRain() {
    for (const auto& seat : g_Room.words)
        for (const TypingWordLine& w : seat)
            if (w.active) DrawTextF(w.x - GetMapViewX(), w.y - GetMapViewY(), "%s", w.text);
}
