#include <cstdlib>
#include <cstring>
#include <string>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/kit/RandBelow.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/GameState.h"
#include "fight/Damage.h"
#include "fight/GateJewelModes.h"
#include "fight/FightSeams.h"
#include "fight/HitMessages.h"
#include "fight/Invincibility.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "net/Packet.h"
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
#include "world/WorldRows.h"

uint32_t g_LastFallingSpawn = 0;

namespace {
constexpr uint16_t kPeerFallingObject = 33;
constexpr int kWordTypedSound = 18;
constexpr int kObjectSize = 20;
constexpr int kSuddenDeathDamage = 500, kMissileDamage = 250, kWordDamage = 500;
constexpr int kLastObjectFrame = 11;
constexpr int kWordPeriodStart = 3000, kWordPeriodStep = 500, kWordPeriodMin = 1000, kWavesPerSpeedUp = 11;
constexpr int kMissilePeriodStep = 50;

int MapW() { return g_RoomMap.max_x; }
int MapH() { return g_RoomMap.max_y; }

bool HitsWall(int x, int y) {
    const int a = GetMapAttribute(x, y);
    return a == kAttrWall || a == kAttrBlock;
}

int SpawnLimit() {
    const RoomListEntry& e = CurrentRoomEntry();
    return FindBattleMap(e.category, g_MatchMapIndex).mode == kModeMissile ? 20 : 10;
}

void HurtLocal(User& u, int damage) {
    const int row = g_localUserIndex;
    u.SetHp(u.hp - damage, row);
    g_FightSeams.SpawnDustPuff(u.dustEffects[RandBelow(3)], u.x, u.y, u.facing);
    SendUdpBeingHit(2, u.facing, -1, 0);
    PlaySoundEffect(4 + RandBelow(4));
    PlayHurtVoice(row, u.characterType);
}

void SpawnFallingObject(FallingObject& o) {
    int target = -1;
    for (int s = 0; s < 6 && target < 0; ++s) {
        const User* m = FighterRow(g_Room.players[s]);
        if (m && RandBelow(2) == 1 && m->hp > 0) target = s;
    }
    if (target < 0) {
        o.dx = static_cast<int16_t>(RandBelow(5) - RandBelow(5));
        o.dy = static_cast<int16_t>(RandBelow(5) - RandBelow(5));
        if (o.dx == 0) o.dx = 1;
        if (o.dy == 0) o.dy = 1;
    }
    const int w = MapW(), h = MapH();
    o.x = static_cast<int16_t>(static_cast<int64_t>(w) * 32 * GameRand() / 32768);
    o.y = static_cast<int16_t>(static_cast<int64_t>(h - 5) * 32 * GameRand() / 32768 - 50);
    o.frame = kFirstFallingObjectFrame;
    o.tick = 0;
    if (o.y > 0) {
        if (o.x < w * 16) o.x = 0;
        else if (o.x > w * 16) o.x = static_cast<int16_t>(w * 32);
    }
    if (target >= 0) {
        const User* m = FighterRow(g_Room.players[target]);
        int ddx = m->x - o.x, ddy = m->y - o.y;
        const int d = std::abs(ddx) + std::abs(ddy);
        if (d != 0) {
            ddx = ddx * 5 / d;
            ddy = ddy * 5 / d;
        }
        o.dx = static_cast<int16_t>(ddx);
        o.dy = static_cast<int16_t>(ddy);
    }
    o.active = 1;
}

void MoveFallingObject(FallingObject& o) {
    o.x = static_cast<int16_t>(o.x + o.dx);
    o.y = static_cast<int16_t>(o.y + o.dy);
    if (HitsWall(o.x, o.y) || o.x < -50 || o.x > MapW() * 32 + 50 || o.y < -60 || o.y > MapH() * 32 + 50) o.active = 0;
}

void DrawFallingObject(FallingObject& o) {
    g_RoomSheet.Draw(o.x - GetMapViewX(), o.y - GetMapViewY(), o.frame, kFacingRight);
    if (o.tick++ > 2) {
        o.tick = 0;
        o.frame = o.frame >= kLastObjectFrame ? kFirstFallingObjectFrame : o.frame + 1;
    }
}

// Moves every object and hurts the local player on contact.
void MoveAndTest(int damage, bool missile) {
    User* u = LocalUser();
    for (FallingObject& o : g_FallingObjects) {
        if (!o.active) continue;
        MoveFallingObject(o);
        if (!u || !o.active) continue;
        const int half = u->bodyWidth;  // already the half width
        const bool contact = u->x - half < o.x + kObjectSize && o.x < u->x + half && u->y - u->bodyHeight < o.y + kObjectSize &&
                             o.y < u->y;
        if (!contact || u->jumping || u->hp <= 0 || !u->visible) continue;
        if (missile && u->savedActionState == kActDashForward) continue;
        HurtLocal(*u, damage);
    }
}
}  // namespace

void SpawnFallingObjects() {
    const uint32_t now = timeGetTime();
    if (now - g_LastFallingSpawn < static_cast<uint32_t>(g_Room.starInterval)) return;
    g_LastFallingSpawn = now;
    const int limit = SpawnLimit();
    for (int i = 0; i < limit; ++i) {
        FallingObject& o = g_FallingObjects[i];
        if (o.active) continue;
        SpawnFallingObject(o);
        PayloadWriter w;
        PutU8(w, static_cast<uint8_t>(i));
        PutI16(w, o.x);
        PutI16(w, o.y);
        PutI16(w, o.dx);
        PutI16(w, o.dy);
        g_Room.SendToOthers(kPeerFallingObject, w);
        return;
    }
}

void UpdateSuddenDeathObjects() { MoveAndTest(kSuddenDeathDamage, false); }

void UpdateMissileObjects() {
    MoveAndTest(kMissileDamage, true);
    if (!IsLocalHost()) return;
    const uint32_t now = timeGetTime();
    if (now - g_Room.lastSecondTick < 1000) return;
    g_Room.lastSecondTick = now;
    // the mode's clock counts up from the loading's 0 and every member shows the host's
    ++g_ModeCountdown;
    SendUdpRoomCountdown();
    if (++g_Room.starTicks > 30) {
        g_Room.starTicks = 0;
        g_Room.starInterval = static_cast<int16_t>(std::max(kMissilePeriodStep, g_Room.starInterval - kMissilePeriodStep));
    }
}

void DrawFallingObjects() {
    for (FallingObject& o : g_FallingObjects)
        if (o.active) DrawFallingObject(o);
}

void ClearFallingObjects() {
    for (FallingObject& o : g_FallingObjects) o.active = 0;
}

void ClearWordRain() {
    for (auto& seat : g_Room.words)
        for (TypingWordLine& line : seat) line.active = 0;
    g_Room.wordPeriod = kWordPeriodStart;
    g_Room.wordWaves = 0;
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
