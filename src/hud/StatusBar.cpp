/*
 * Draws the local player's status bar and runs the heal effect, the stay countdown and the
 * timed-item report beside it. DrawLocalStatusBar paints the strip first and then the portrait,
 * buttons, experience bar and gauges on top. The KI flash and the heal step counters live in file
 * statics, while the button animations and the loaded portrait type live in g_pUiState;
 * ResetStatusBar puts the statics and the portrait back to their start. A heal effect is begun by
 * StartHealEffect, advanced by UpdateHealEffect and painted by DrawHealEffect, which changes
 * nothing.
 */
#include "hud/StatusBar.h"

#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "hud/HudSeams.h"
#include "hud/HudSprites.h"
#include "hud/QuickSlots.h"
#include "items/ItemRequests.h"
#include "items/ItemUseState.h"
#include "media/Draw16.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "player/UserStats.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/RoomLobby.h"
#include "world/WorldRows.h"

static KiFlashState g_KiFlash;

namespace {

constexpr uint32_t kKiFlashIntervalMs = 100;
constexpr int kFieldKiFlashLevel = 120, kFieldKiFlashFull = 200;
constexpr uint32_t kTimedItemReportMs = 5000;
// The step counters of the heal sparkles, one per row.
uint32_t g_healSteps[kUserCount] = {};

// Hover animation of a status-bar button: played and drawn at (x, y) over the interface sheet.
void DrawButtonAni(int which, int animation, int x, int y) {
    if (!g_pUiState) return;
    Ani& ani = g_pUiState->buttonAnis[which];
    ani.Play(animation, true);
    ani.Draw(x, y, kFacingRight, &InterfaceSprite());
}

// The portrait is loaded only when the character type differs from faceType. That field is set
// even when the file was missing, so the search is not repeated on each draw. A type out of range
// leaves the current face in place.
void DrawFace(const User& me) {
    if (!g_pUiState) return;
    int8_t& loaded = g_pUiState->faceType;
    if (me.characterType >= 0 && me.characterType < kFaceTypeCount && me.characterType != loaded) {
        // the portrait is optional: without its file the face stays empty
        LoadOptionalSheet(Hud().face, kFaceFiles[me.characterType], kFaceArchive);
        loaded = me.characterType;
    }
    const Sprite& face = Hud().face;
    // Keeps the picture's bottom edge at 600 whatever its height.
    face.Draw(0, 600 - face.GetHeight(0), 0, kFacingRight);
}

void DrawKeySchemeButton() {
    const bool hover = IsMouseOver(645, 539, 701, 583);
    if (g_KeyScheme == 1) {
        if (hover)
            DrawButtonAni(kNormalControlAni, 0, 651, 583);
        else
            InterfaceSprite().Draw(651, 542, 78, kFacingRight);
    } else {
        if (hover)
            DrawButtonAni(kBeginnerControlAni, 0, 645, 583);
        else
            InterfaceSprite().Draw(645, 539, 74, kFacingRight);
    }
    // Read after the drawing, so the button shows the other scheme from the next draw on.
    if (IsMouseClicked(645, 539, 701, 583)) g_KeyScheme = g_KeyScheme == 1 ? 0 : 1;
}

bool Over(const ScreenBox& b) { return IsMouseOver(b.left, b.top, b.right, b.bottom); }

void DrawOtherButtons() {
    if (Over(kItemButtonBox))
        DrawButtonAni(kInventoryButtonAni, 0, kItemButtonBox.left, 583);
    else
        InterfaceSprite().Draw(kItemButtonBox.left, kItemButtonBox.top, 84, kFacingRight);
    if (Over(kMenuButtonBox))
        DrawButtonAni(kMenuButtonAni, 0, kMenuButtonBox.left, 582);
    else
        InterfaceSprite().Draw(kMenuButtonBox.left, kMenuButtonBox.top, 96, kFacingRight);
    // Unlike the other buttons this one is animated in both states, with animation 0 under the
    // mouse and 1 otherwise.
    DrawButtonAni(kCashShopButtonAni, Over(kCashButtonBox) ? 0 : 1, kCashButtonBox.left, 583);
}

void DrawExpBar(const User& me) {
    int64_t permille = 0;
    if (ExpPermille(me.level, me.exp, permille)) {
        const int64_t width = permille * kExpBarWidth / 1000;
        // 250 permille fills a quarter of kExpBarWidth. At 0 or below nothing is painted, the tick
        // marks included.
        if (permille > 0 && width >= 0) {
            const int right = kExpBarX + static_cast<int>(width);
            FillBox(kExpBarX, kExpBarTop, right, kExpBarBottom, MakeColor16(241, 169, 54));
            DrawLine(kExpBarX, 589, right, 589, MakeColor16(229, 145, 16));
            DrawLine(kExpBarX, 590, right, 590, MakeColor16(239, 222, 104));
            DrawLine(kExpBarX, 597, right, 597, MakeColor16(229, 145, 16));
            for (int x : {252, 388, 524, 660}) InterfaceSprite().Draw(x, kExpBarTop, kExpTickFrame, kFacingRight);
        }
    }
    if (!IsMouseOver(94, 587, 800, 599)) return;
    TintBox(300, 490, 500, 520, 30, 30, 30);
    DrawBox(300, 490, 500, 520, MakeColor16(255, 255, 255));
    // At the cap there is no next level to measure against, so the experience stands alone.
    if (me.level < kExpBarLevelCap)
        DrawTextCenteredF(400, 500, "%1%/%2%", me.exp, GetExpForLevel(me.level + 1));
    else
        DrawTextCenteredF(400, 500, "%1%", me.exp);
}

// The KI gauge's flash over the drawn gauge (divisions truncate towards zero).
void DrawKiFlash(int ki, int maxKi, int percent, int width) {
    const bool room = IsRoomBattlePlace();
    const int toggleLevel = room ? maxKi / 2 : kFieldKiFlashLevel;
    const uint32_t now = timeGetTime();
    // The unsigned subtraction stays right when the millisecond clock wraps. The phase changes
    // only while KI is at the level or above: with maxKi 300 that is 150 in a room battle and 120
    // elsewhere.
    if (ki >= toggleLevel && now - g_KiFlash.toggleTime >= kKiFlashIntervalMs) {
        g_KiFlash.on = !g_KiFlash.on;
        g_KiFlash.frameIndex = (g_KiFlash.frameIndex + 1) % 4;
        g_KiFlash.toggleTime = now;
    }
    if (!g_KiFlash.on || percent <= 0) return;
    const int flashFrame = kKiFlashFrames[g_KiFlash.frameIndex];
    // In a room battle full means the maximum. Elsewhere it means 200, or the maximum when that is
    // lower: with maxKi 150 the gauge is full at 150, with maxKi 300 already at 200.
    const bool full = room ? ki >= maxKi : ki >= kFieldKiFlashFull || (maxKi < kFieldKiFlashFull && ki >= maxKi);
    if (full)
        InterfaceSprite().DrawLeftPart(kKiGaugeX, kKiGaugeY, flashFrame, width);
    else if (ki >= toggleLevel)
        InterfaceSprite().FillLeftPart(kKiGaugeX, kKiGaugeY, kKiGaugeFrame, width, MakeColor16(255, 255, 255));
}

// False when the transformed player's monster has no record (the draw ends).
bool DrawGauges(const User& me) {
    int maxHp = me.GetMaxHp();
    if (me.monsterChange.IsActive()) {
        // A transformed player's HP is measured against the monster record instead of the user's
        // own maximum.
        maxHp = g_HudSeams.MonsterChangeRecordHp(me.monsterChange.GetId());
        if (maxHp < 0) return false;
    }
    // a record HP of 0 gives no gauge rather than a division by zero
    if (maxHp > 0) {
        // Widened to 64 bits so that hp * 100 cannot overflow; 450 of 600 gives 75 percent.
        const int percent = static_cast<int>(static_cast<int64_t>(me.hp) * 100 / maxHp);
        if (percent > 0) InterfaceSprite().DrawLeftPart(kHpGaugeX, kHpGaugeY, kHpGaugeFrame, percent * kHpGaugeWidth / 100);
    }
    const int ki = g_pGame ? g_pGame->GetKi() : 0;
    const int maxKi = me.GetMaxKi();
    // Without a KI maximum only this gauge is left out; true lets the caller carry on.
    if (maxKi <= 0) return true;
    const int percent = static_cast<int>(static_cast<int64_t>(ki) * 100 / maxKi);
    const int width = percent * kKiGaugeWidth / 100;
    if (percent > 0)
        InterfaceSprite().DrawLeftPart(kKiGaugeX, kKiGaugeY, ki >= maxKi ? kKiFullFrame : kKiGaugeFrame, width);
    // Comes after the gauge because the flash is painted over it with the same width.
    DrawKiFlash(ki, maxKi, percent, width);
    return true;
}

}  // namespace

// Thousandths of the way from this level's threshold to the next. With thresholds 1000 and 3000,
// experience 1500 gives 500 * 1000 / 2000 = 250. On false, permille is left untouched; the test
// for equal thresholds prevents a division by zero. Experience below the current threshold gives a
// negative result, which DrawExpBar does not paint.
bool ExpPermille(int level, int64_t exp, int64_t& permille) {
    if (level >= kExpBarLevelCap) return false;
    const int64_t next = GetExpForLevel(level + 1);
    const int64_t current = GetExpForLevel(level);
    if (next <= 0 || next == current) return false;
    permille = (exp - current) * 1000 / (next - current);
    return true;
}

void DrawLocalStatusBar() {
    const User* me = LocalUser();
    if (!me) return;
    InterfaceSprite().Draw(0, 539, kStatusStripFrame, kFacingRight);
    DrawFace(*me);
    DrawKeySchemeButton();
    DrawOtherButtons();
    DrawExpBar(*me);
    if (!DrawGauges(*me)) return;
    // Not reached when DrawGauges finds no monster record. The flag is only raised here, and this
    // function does not lower it again.
    if (FindZone(me->zone) && !UiState::IsBlockingMenuOpen() && !g_InteractionLock && me->throwSlots.action25.active)
        g_NoGame = 1;
}

// Calling this during a running effect starts it afresh at full alpha with no sparkles.
void StartHealEffect(int row) {
    User* u = UserRow(row);
    if (!u) return;
    HealEffect& h = u->healEffect;
    h.active = 1;
    h.height = u->bodyHeight + 20;
    h.alpha = 256;
    for (HealEffect::Sparkle& s : h.sparkles) s = {};
    g_healSteps[row] = 0;
}

void UpdateHealEffect(int row) {
    User* u = UserRow(row);
    if (!u || !u->healEffect.active) return;
    HealEffect& h = u->healEffect;
    // The counter is raised before the test, so updates 1, 4, 7 and so on may start a sparkle. The
    // first free place is taken; when none is free, nothing starts.
    if (++g_healSteps[row] % 3 == 1) {
        for (HealEffect::Sparkle& s : h.sparkles) {
            if (s.life > 0) continue;
            const int a = GameRand() * 40 / 32768;
            // For GameRand values of 0..32767 each term is 0..39, so x falls in -39..39 with
            // values near 0 the most frequent.
            s.x = a - GameRand() * 40 / 32768;
            s.y = GameRand() * u->bodyHeight / 32768 + 5;
            s.life = 6;
            break;
        }
    }
    // From 256 the alpha reaches 1 after 51 updates; the 52nd takes it below zero, where it is
    // clamped and the effect ends.
    h.alpha -= 5;
    if (h.alpha < 0) {
        h.alpha = 0;
        h.active = 0;
    }
    h.height += 1;
    // This also counts a sparkle started in the same update, which therefore leaves with a life of
    // 5.
    for (HealEffect::Sparkle& s : h.sparkles)
        if (s.life > 0) --s.life;
}

void DrawHealEffect(int row, int viewX, int viewY) {
    const User* u = UserRow(row);
    if (!u || !u->healEffect.active) return;
    Hud().effect.DrawAlpha(u->x - viewX - 34, u->y - u->healEffect.height - viewY, 0, kFacingRight,
                           u->healEffect.alpha);
}

void DrawStayCountdown() {
    if (!g_pUiState) return;
    const uint32_t elapsed = timeGetTime() - g_pUiState->stayStart;
    // The signed test catches a stayStart ahead of the clock, whose huge unsigned difference would
    // otherwise pass for a limit already reached.
    if (static_cast<int32_t>(elapsed) < 0 || elapsed < 1000) return;
    if (elapsed >= kStayLimitMs) {
        RequestZoneChange(0, 8, 1);
        return;
    }
    const uint32_t left = kStayLimitMs - elapsed;
    // With 125500 ms left this gives 2 minutes and (125500 - 120000) / 1000 = 5 seconds, drawn as
    // 2, 0 and 5. Minutes serve directly as a frame number, so kStayLimitMs must keep them within
    // the digit frames 0..9.
    const int minutes = static_cast<int>(left / 60000);
    const int seconds = static_cast<int>((left - minutes * 60000u) / 1000);
    const Sprite& sheet = Hud().countdown;
    auto centred = [&sheet](int frame, int cx) { sheet.Draw(cx - sheet.GetWidth(frame) / 2, 52, frame, kFacingRight); };
    sheet.DrawAlpha(20, 10, 11, kFacingRight, 30);
    sheet.Draw(38, 20, 12, kFacingRight);
    centred(minutes, 59);
    sheet.Draw(82, 57, 10, kFacingRight);
    centred(seconds / 10, 109);
    centred(seconds % 10, 139);
}

void ExpireTimedItemState() {
    const User* me = LocalUser();
    if (!me || me->timedItemActive < 1) return;
    const uint32_t now = timeGetTime();
    if (now - g_TimedItemStartTime < kTimedItemReportMs) return;
    // Moving the start time forward makes the next report wait another 5000 ms if the item is
    // still active by then.
    g_TimedItemStartTime = now;
    SendTimedItemState(0);
}

void ResetStatusBar() {
    g_KiFlash = {};
    // The type must be forgotten along with the released sheet, or DrawFace would take the
    // portrait as loaded and draw an empty one.
    if (g_pUiState) g_pUiState->faceType = -1;
    Hud().face.Release();
    for (uint32_t& s : g_healSteps) s = 0;
}
