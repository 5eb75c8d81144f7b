/*
 * Keeps the gates' positions and hit counts and turns local attacks and occupation tries into
 * game-server requests. SetupCastles fills the gate positions, so it has to run before
 * HitCastleGate and BlockAtCastleGate, which read them together with the hit points in g_Castles.
 * A hit passes from HitCastleGate, which counts overlapping calls, to ReportCastleHit, which
 * limits how often a request goes out.
 */
#include "world/CastleSiege.h"

#include "core/ZoneId.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/RankingList.h"
#include "world/WorldRows.h"

// Row i belongs to backEffects[i]: UpdateCastleTown plays that object with the row's animation
// number, so rows and objects must keep the same order.
const BackEffectPlace kCastleBackEffectPlaces[kCastleBackEffects] = {
    {1429, 922, 2, 31}, {1571, 915, 2, 31}, {3430, 1005, 1, 32}, {3225, 996, 1, 32},
    {682, 2091, 2, 34}, {824, 2084, 2, 34}, {3656, 2351, 1, 33}, {3452, 2346, 1, 33},
};
const int kCastleHolderMarkX[kWarCastleCount] = {1286, 3524, 541, 3751};
const int kCastleHolderMarkY[kWarCastleCount] = {709, 789, 1876, 2138};

namespace {
constexpr int kTile = 32;
constexpr int kBackEffectSlots = 40;
constexpr int kWarMarkX[kWarCastleCount] = {1479, 3279, 730, 3505};
constexpr int kWarMarkY[kWarCastleCount] = {675, 758, 1844, 2105};
constexpr int kHitsToShake = 6;

// Bounds the gate arrays and g_Castles, not the shorter war mark arrays of kWarCastleCount.
bool ValidCastle(int castle) { return castle >= 0 && castle < kCastleTableSize; }
}  // namespace

CastleSiege& GetCastleSiege() {
    static CastleSiege siege;
    return siege;
}

void SetupCastles() {
    CastleSiege& s = GetCastleSiege();
    for (int c = 0; c < kCastleTableSize; ++c) {
        // This loop also writes g_Castles, so kCastleTableSize must not exceed kCastleValueCount.
        g_Castles.values[c] = kCastleInfo[c].maxHp;
        s.gateX[c] = kCastleInfo[c].x * kTile;
        s.gateY[c] = kCastleInfo[c].y * kTile;
        s.hitCounter[c] = 0;
        s.occupyAsked[c] = 0;
        g_Castles.flashCounters[c] = 0;
    }
    for (int c = 0; c < kWarCastleCount; ++c) {
        s.warMarkX[c] = kWarMarkX[c];
        s.warMarkY[c] = kWarMarkY[c];
    }
    if (!s.setUp)  // the one animation file, loaded once for the run
        for (Ani& a : s.backEffects)
            a.Load(".\\data\\BackEffect.ani", "BackEffect.ani", kBackEffectSlots, ".\\data\\", "Ani0002.ark");
    s.setUp = 1;
}

void UpdateCastleTown() {
    CastleSiege& s = GetCastleSiege();
    for (int i = 0; i < kCastleBackEffects; ++i) s.backEffects[i].Play(kCastleBackEffectPlaces[i].animation, true);
}

void ResetRankingList() { g_RankingList.Reset(); }

void ReportCastleHit(int castle, int attackPower) {
    if (!ValidCastle(castle)) return;
    CastleSiege& s = GetCastleSiege();
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps; hitReported lets the
    // first hit through whatever the clock reads.
    if (s.hitReported && now - s.lastHitTime < kCastleHitSpacingMs) return;
    s.hitReported = 1;
    s.lastHitTime = now;
    const int span = kLastCastleHitCode - kFirstCastleHitCode + 1;
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kCastleAction));
    // A draw of 0..32767 is scaled to 0..span-1: with codes 4..99 the span is 96, and a draw of
    // 16384 gives 4 + 48 = 52.
    PutU8(request, static_cast<uint8_t>(kFirstCastleHitCode + GameRand() * span / 32768));
    PutU8(request, static_cast<uint8_t>(castle));
    PutU16(request, static_cast<uint16_t>(attackPower));
    SendToGameServer(request);
}

void TryOccupyCastle(int castle) {
    if (!ValidCastle(castle)) return;
    const User* me = LocalUser();
    if (!me) return;
    if (me->guildId <= 0) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_CAN_OCCUPATION_CASTLE_ONLY_JOINED_GUILD__",
                                                          "길드에 가입한 사람만 점령할 수 있습니다"));
        return;
    }
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kCastleOccupy));
    PutU8(request, static_cast<uint8_t>(castle));
    SendToGameServer(request);
}

void HitCastleGate(int castle, int left, int top, int right, int bottom, int attackPower) {
    if (!ValidCastle(castle)) return;
    CastleSiege& s = GetCastleSiege();
    const int gx = s.gateX[castle], gy = s.gateY[castle];
    if (right < gx || left > gx + kCastleGateWidth || bottom < gy || top > gy + kCastleGateHeight) return;
    // The count rises before the hit points are tested and is not cleared when the box leaves the
    // gate, so the six overlaps need not be consecutive.
    if (++s.hitCounter[castle] < kHitsToShake || g_Castles.values[castle] <= 0) return;
    s.hitCounter[castle] = 0;
    // The shake and the sound follow even when ReportCastleHit drops the request for coming too
    // soon.
    g_Castles.flashCounters[castle] = kCastleFlashSteps;
    ReportCastleHit(castle, attackPower);
    PlaySoundEffect(kCastleHitSound);
}

void BlockAtCastleGate(int castle, int row, int side) {
    if (!ValidCastle(castle)) return;
    User* u = UserRow(row);
    const CastleSiege& s = GetCastleSiege();
    if (!u || g_Castles.values[castle] <= 0) return;
    const int gx = s.gateX[castle], gy = s.gateY[castle];
    if (u->y < gy - kCastleHoldAbove || u->y > gy + kCastleHoldBelow) return;
    // With the gate at x 1000, side 1 is held at 990 or less and the other side at 1170 or more.
    if (side == 1) {
        if (u->x > gx - 10) u->x = static_cast<int16_t>(gx - 10);
    } else if (u->x < gx + 170) {
        u->x = static_cast<int16_t>(gx + 170);
    }
}

void EnterCastleZone(int zone) {
    // Runs on each entry, so hit points start at their maximum again.
    SetupCastles();
    if (zone >= kFirstCastleZone && zone <= kLastCastleZone) GetGuildWar().LoadFlags();
}
