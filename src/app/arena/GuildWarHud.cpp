#include "app/arena/GuildWarHud.h"

#include <algorithm>

#include "core/ZoneId.h"
#include "hud/HudSprites.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "player/CastleHolders.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/CastleSiege.h"
#include "world/GuildMarks.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kHudFrame = 5;
constexpr int kCaptureGaugeFrame = 147, kGaugeFillFrame = 148;
constexpr int kSide0Digits = 149, kSide1Digits = 159, kCountDigits = 189;
constexpr int kNoticeBoxFrame = 199, kFirstNoticeFrame = 200;
constexpr uint32_t kNoticeMs = 4999;
constexpr int kVictoryFrame = 17, kDefeatFrame = 112;
constexpr int kBannerX = 224, kBannerY = 110, kBannerStep = 20;
constexpr uint32_t kBannerHoldMs = 19999;

// The war field is the local player's zone.
int CurrentZone() {
    const User* me = LocalUser();
    return me ? me->zone : -1;
}

// Marks come from the guild mark list; ids of 0 and below draw nothing.
void MarkScaled(int x, int y, int guildId, int scale) { DrawGuildMarkScaled(x, y, guildId, scale); }
void MarkPercent(int x, int y, int guildId, int wp, int hp) {
    if (guildId > 0) TheGuildMarkList().DrawMarkPercent(x, y, guildId, wp, hp);
}

}  // namespace

void UpdateCastleTownZone() {
    UpdateCastleTown();
    GetGuildWar().UpdateWarBoard();
}

void UpdateWarFieldZone() {
    GuildWar& war = GetGuildWar();
    war.UpdateWarField();
    war.UpdateWarFlags();
}

void DrawWarFieldOverlay(const Sprite& fieldSheet) {
    DrawWarHud(fieldSheet);
    const int field = CurrentZone() - kFirstCastleZone;
    DrawTextCenteredF(400, 35, "- %s -", CastleName(field));
    DrawWarMiniMap();
}

void DrawCastleMarks() {
    const int vx = GetMapViewX(), vy = GetMapViewY();
    const CastleSiege& siege = GetCastleSiege();
    const GuildWar& war = GetGuildWar();
    const bool atWar = g_GuildWarPhase == kWarBegun || g_GuildWarPhase == kWarBattle;
    for (int r = 0; r < kWarCastleCount; ++r) {
        if (atWar) {
            const int x = siege.warMarkX[r] - vx, y = siege.warMarkY[r] - vy;
            if (war.warTable[r][0] > 0) MarkScaled(x, y, war.warTable[r][0], 2);
            if (war.warTable[r][1] > 0) MarkScaled(x + 74, y, war.warTable[r][1], 2);
        } else if (g_CastleState.holders[r] > 0) {
            MarkScaled(kCastleHolderMarkX[r] - vx, kCastleHolderMarkY[r] - vy, g_CastleState.holders[r], 3);
        }
    }
    for (int i = 0; i < kCastleBackEffects; ++i) {
        const BackEffectPlace& p = kCastleBackEffectPlaces[i];
        siege.backEffects[i].Draw(p.x - vx, p.y - vy, p.facing, &Hud().backEffect);
    }
}

void DrawWarFlags(const Sprite& field) {
    const GuildWar& war = GetGuildWar();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int k = 0; k < kWarFlagCount; ++k) {
        const int fx = war.flagX[k] - vx, fy = war.flagY[k] - vy;
        war.flagAni[k].Draw(fx, fy, kFacingRight, &field);
        if (!war.capturing || war.targetFlag != k) continue;
        TintBox(fx - 99, fy - 170, fx + 99, fy - 151, 20, 20, 20);
        field.DrawLeftPart(fx - 99, fy - 167, kGaugeFillFrame, war.captureGauge);
        field.Draw(fx - 99, fy - 170, kCaptureGaugeFrame, kFacingRight);
    }
}

void DrawWarHud(const Sprite& field) {
    const GuildWar& war = GetGuildWar();
    field.Draw(0, 0, kHudFrame, kFacingRight);
    const int z = CurrentZone() - kFirstCastleZone;
    if (z >= 0 && z < kWarFieldCount) {
        const User* me = LocalUser();
        const int side0 = war.warTable[z][0], side1 = war.warTable[z][1];
        if (side0 >= 0) {
            MarkPercent(6, 15, side0, 220, 220);
            if (me && side0 == me->guildId) DrawTextCenteredF(97, 7, "%s", me->guildName);
        }
        if (side1 >= 0) {
            MarkPercent(761, 15, side1, 220, 220);
            if (me && side1 == me->guildId) DrawTextCenteredF(696, 7, "%s", me->guildName);
        }
    }
    DrawDigits(305, 7, 15, kSide0Digits, war.scores[0], field, 0);
    DrawDigits(431, 7, 15, kSide1Digits, war.scores[1], field, 0);
    int counts[2] = {};
    const User* me = LocalUser();
    if (const UserList* list = me ? ZoneUserList(me->zone) : nullptr)
        for (const UserListEntry& e : list->Entries())
            if (const User* u = UserRow(e.key)) {
                const uint8_t side = war.FindGuildSide(u->guildId);
                if (side < 2) ++counts[side];
            }
    DrawDigits(232, 8, 15, kCountDigits, counts[0], field, 0);
    DrawDigits(523, 8, 15, kCountDigits, counts[1], field, 0);
    DrawWarNotice(field);
}

void DrawWarNotice(const Sprite& field) {
    GuildWar& war = GetGuildWar();
    if (war.notice == kNoticeNone) return;
    if (war.notice != kNoticeWarBegun && timeGetTime() - war.noticeTime > kNoticeMs) {
        war.notice = kNoticeNone;
        return;
    }
    TintBox(271, 136, 529, 186, 30, 30, 30);
    const int frames[2] = {kNoticeBoxFrame, kFirstNoticeFrame + war.notice - 1};
    for (const int f : frames)
        field.Draw((kScreenWidth - field.GetWidth(f)) / 2, (kScreenHeight - field.GetHeight(f)) / 2 - 140, f,
                   kFacingRight);
}

void DrawCastleBanner() {
    CastleState& b = g_CastleState;
    if (b.bannerState <= kBannerIdle || b.bannerState > 6) return;
    const Sprite* sheet = &g_InterfaceSprite;
    const int phase = (b.bannerState - 1) % 3;  // 0 fading in, 1 held, 2 fading out
    const int frame = b.bannerState <= 3 ? kVictoryFrame : kDefeatFrame;
    const int8_t first = b.bannerState <= 3 ? kBannerVictory : kBannerDefeat;
    switch (phase) {
    case 0:
        if (sheet) sheet->DrawAlpha(kBannerX, kBannerY, frame, kFacingRight, b.bannerAlpha);
        b.bannerAlpha = static_cast<int16_t>(b.bannerAlpha - kBannerStep);
        if (b.bannerAlpha < 0) {
            b.bannerAlpha = 0;
            b.bannerTime = timeGetTime();
            b.bannerState = static_cast<int8_t>(first + 1);
        }
        break;
    case 1:
        if (sheet) sheet->Draw(kBannerX, kBannerY, frame, kFacingRight);
        if (timeGetTime() - b.bannerTime > kBannerHoldMs) b.bannerState = static_cast<int8_t>(first + 2);
        break;
    default:
        if (sheet) sheet->DrawAlpha(kBannerX, kBannerY, frame, kFacingRight, b.bannerAlpha);
        b.bannerAlpha = static_cast<int16_t>(b.bannerAlpha + kBannerStep);
        if (b.bannerAlpha > 255) b.bannerState = kBannerIdle;
        break;
    }
    if (first == kBannerVictory && !b.bannerText.empty() && sheet)
        DrawTextCenteredF(kScreenWidth / 2, kBannerY + sheet->GetHeight(frame) + 8, "%s", b.bannerText);
}
