/*
 * Moves and draws the sliding banner and the rain, launches timed missiles for the whole party,
 * and decides how a knocked-out local player gets up. Motion advances a fixed amount per Update
 * call, while the banner's hold and the missile interval run on timeGetTime. Banner and rain state
 * sit in two globals that the zone screen steps, draws and resets; the missile timer is private
 * and is reset through its own function. The revive functions look at the local player's potions,
 * then open a menu or send the get-up request, with the knockout itself recorded in g_pGame.
 */
#include "app/zone/ZoneOverlays.h"

#include <algorithm>

#include "app/kit/RandBelow.h"
#include "app/kit/FreeCamera.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "media/Draw16.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

DropBanner g_DropBanner;
RainField g_RainField;

namespace {
constexpr int kBannerHoldY = 30;
constexpr uint32_t kBannerHoldMs = 5000;
constexpr int kFallingMissileKind = 24;
constexpr uint32_t kFallingMissileEveryMs = 5000;


uint32_t g_FallingMissileTimer = 0;
bool g_FallingMissileTimerStarted = false;

// A drop's streak meets a body box standing at (bx, by).
bool DropMeetsBody(int x, int y, int length, int bx, int by, int halfWidth, int height) {
    // y is the streak's upper end and by the box's lower edge. The tests are strict: with bx 100
    // and halfWidth 16, x 115 hits and 116 misses.
    return x < bx + halfWidth && bx - halfWidth < x && y < by && by - height < y + length;
}

void ArmReviveMenu(int menu) {
    // Without this return, repeated calls would restart the countdown of a menu already showing.
    if (IsMenuOpen(menu)) return;
    if (g_pUiState) g_pUiState->StartReviveCountdown();
    OpenMenu(menu);
}

void MarkKnockedOutNow() {
    // The zone step measures the get-up delay from this time, so stamping it again postpones the
    // get-up. Callers must have checked g_pGame.
    g_pGame->knockoutTime = timeGetTime();
    g_pGame->knockedOut = 1;
    g_pGame->deathReported = 0;
}
}  // namespace

SlidingBanner::SlidingBanner() : frame(-1) {}

void DropBanner::Update() {
    if (state == 1) {
        speed += 0.05f;
        // The cast drops the fraction, so the banner stands still until speed reaches 1, about 20
        // steps from a speed of 0.
        y += static_cast<int>(speed);
        if (y >= -62) transparency = std::max(0, transparency - 5);
        if (y > kBannerHoldY) {
            y = kBannerHoldY;
            // startTime is not renewed on arrival, so time spent sliding down counts toward the
            // hold. Speed is at least 1 by now and pushes y past the stop again each step, which
            // keeps this check running.
            if (timeGetTime() - startTime >= kBannerHoldMs) {
                speed = 0.1f;
                startTime = timeGetTime();
                state = 2;
            }
        }
    } else if (state == 2) {
        speed += 0.1f;
        y -= static_cast<int>(speed);
        transparency = std::min(256, transparency + 7);
        if (y < -100) state = 0;
    }
}

void DropBanner::Draw() const {
    // Looked up once, on the first call, and a null result is kept too, so the sheet must be
    // available by then.
    static const Sprite* const NaviSheet = FindInterfaceSheet(kNaviSheetPath);
    if (state == 0 || !NaviSheet) return;
    NaviSheet->DrawAlpha(145, y, 0, kFacingRight, transparency);
    NaviSheet->DrawAlpha(238, y + 37, frame, kFacingRight, transparency);
}

void RainField::Clear() { *this = RainField(); }

void RainField::Spawn(int dropCount) {
    count = std::clamp(dropCount, 0, kRainDropMax);
    for (int i = 0; i < count; ++i) {
        x[i] = RandBelow(GetMapRightColumn() * 32);
        // Heights are spread over the whole map so the rain starts in mid-fall.
        y[i] = RandBelow(GetMapBottomRow() * 32);
        length[i] = RandBelow(10) + 15;
        state[i] = 1;
        splashSteps[i] = 0;
        speed[i] = RandBelow(10) + 10;
    }
}

void RainField::Update() {
    const int bottom = GetMapBottomRow() * 32;
    for (int i = 0; i < count; ++i) {
        y[i] += speed[i];
        // A drop past the bottom is reborn below in this same step; a finished splash waits for
        // the next one.
        if (y[i] > bottom) state[i] = 0;
        if (state[i] == 1) {
            bool splash = false;
            for (int n = 0; n < kEnemySlots && !splash; ++n) {
                const Enemy* e = EnemySlot(n);
                if (e && e->lifeState != kEnemyFree)
                    splash = DropMeetsBody(x[i], y[i], length[i], e->x, e->y, e->halfWidth, e->height);
            }
            for (const UserListEntry& e : g_PartyList.Entries()) {
                const User* u = UserRow(e.key);
                if (!splash && u && DropMeetsBody(x[i], y[i], length[i], u->x, u->y, u->bodyWidth, u->bodyHeight))
                    splash = true;
            }
            // Tests the streak's lower tip. The roll repeats each step inside nonzero cells, so
            // drops splash at varying depths instead of all at the first such cell.
            if (!splash && GetMapAttribute(x[i], y[i] + length[i]) != 0 && RandBelow(50) == 2) splash = true;
            if (splash) {
                state[i] = 2;
                speed[i] = 0;
            }
        }
        if (state[i] == 0) {
            x[i] = RandBelow(GetMapRightColumn() * 32);
            length[i] = RandBelow(10) + 15;
            // A length of 20 gives y -20, which puts the tip at the map's top edge.
            y[i] = -length[i];
            state[i] = 1;
            splashSteps[i] = 0;
            speed[i] = RandBelow(10) + 10;
        } else if (state[i] == 2) {
            // The old value is compared, so 0 to 5 keep the splash and the seventh pass, reading
            // 6, ends it.
            if (splashSteps[i]++ > 5) state[i] = 0;
        }
    }
}

void RainField::Draw() const {
    const uint16_t grey = MakeColor16(169, 169, 169);
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int i = 0; i < count; ++i) {
        const int sx = x[i] - vx, sy = y[i] - vy;
        if (state[i] == 1) {
            DrawLine(sx, sy, sx, sy + length[i], grey);
        } else if (state[i] == 2) {
            DrawLine(sx, sy, sx - 3, sy - 3, grey);
            DrawLine(sx, sy, sx, sy - 3, grey);
            DrawLine(sx, sy, sx + 3, sy - 3, grey);
        }
    }
}

void ResetFallingMissileTimer() {
    g_FallingMissileTimer = 0;
    g_FallingMissileTimerStarted = false;
}

void SpawnRandomFallingMissile() {
    const uint32_t now = timeGetTime();
    if (!g_FallingMissileTimerStarted) {
        g_FallingMissileTimerStarted = true;
        g_FallingMissileTimer = now;
    }
    // Each client rolls its own glow; unlike the missile below, it is not sent to the party.
    if (RandBelow(30) == 5) {
        const int x = RandBelow(GetMapRightColumn() * 32);
        const int y = RandBelow(GetMapBottomRow() * 32);
        GetEnemyMissileManager().SpawnAmbientEffect(x, y);  // the ambient glow (kind 140)
    }
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps to 0.
    if (now - g_FallingMissileTimer < kFallingMissileEveryMs) return;
    // Restarted before the role check, so a player who takes over role 1 continues the rhythm
    // instead of firing at once.
    g_FallingMissileTimer = now;
    const User* local = LocalUser();
    if (!local || local->partyRole != 1) return;
    const int x = RandBelow((GetMapRightColumn() - 2) * 32) + 100;
    const int y = GetMapBottomRow();
    SendFallingMissileToParty(x, y);
    GetEnemyMissileManager().SpawnEnemyMissile(x, y, 1, kFallingMissileKind, 1, 0, -1, 0);
}

void SendFallingMissileToParty(int x, int y) {
    for (const UserListEntry& e : g_PartyList.Entries()) {
        // The sender spawns its own missile directly after this call.
        if (e.key == g_localUserIndex) continue;
        PayloadWriter message;
        PutU16(message, static_cast<uint16_t>(e.key));
        PutI16(message, static_cast<int16_t>(x));
        PutI16(message, static_cast<int16_t>(y));
        SendUdpToUser(e.key, kPeerFallingMissile, message);
    }
}

void SendGetUp(int reviveKind) {
    const User* local = LocalUser();
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kGetUp));
    PutU8(request, static_cast<uint8_t>(reviveKind));
    // Without a local player the request still goes out, with position 0, 0.
    PutU16(request, static_cast<uint16_t>(local ? local->x : 0));
    PutU16(request, static_cast<uint16_t>(local ? local->y : 0));
    SendToGameServer(request);
}

void OfferRevive() {
    // The sage potion takes precedence when both kinds are held.
    if (HasSageRevivalPotion()) {
        ArmReviveMenu(kMenuSageRevive);
    } else if (HasLifePotion()) {
        ArmReviveMenu(kMenuRevive);
    } else {
        SendGetUp(0);
    }
}

void ScheduleGetUp() {
    User* local = LocalUser();
    if (!g_pGame || !local) return;
    if (HasSageRevivalPotion()) {
        // Returning before the knockout is marked keeps repeated calls from renewing its time.
        if (IsMenuOpen(kMenuSageRevive)) return;
        MarkKnockedOutNow();
        ArmReviveMenu(kMenuSageRevive);
        return;
    }
    g_pGame->knockoutCounter = 50;
    g_FreeCameraX = local->x;
    g_FreeCameraY = local->y;
    const ZoneBase* zone = FindZoneBase(local->zone);
    // An unknown zone stops here: the counter and camera are already set, but no knockout is
    // marked and no request sent.
    if (!zone) return;
    if (GAME_SUN == kStateZone && zone->DUNGEON_ZONE != -2 && zone->MISSIONZONE == 0)
        local->SetChatBalloon(TextTable::GetInstance()->GetText("_TEXT_GET_UP_IN_5SEC_AFTER__", "5초 후에 일어납니다"),
                              kChatBalloonSteps);
    MarkKnockedOutNow();
    SendGetUp(0);
}
