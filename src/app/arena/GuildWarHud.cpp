/*
 * Updates and draws the castle town and war field parts of the guild war, and the castle banner.
 * The zone updates hand each frame on to the castle town and the GuildWar object, while the draws
 * read shared castle and war state and subtract the view's corner to turn map places into screen
 * places. The banner steps its own state as it is drawn: its fades run by draw calls, its hold by
 * the clock.
 */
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

constexpr int kScreenWidth = 800;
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

}  // namespace

void UpdateCastleTownZone() {
    UpdateCastleTown();
    GetGuildWar().UpdateWarBoard();
}

void UpdateWarFieldZone() {
    GuildWar& war = GetGuildWar();
    war.UpdateIdle();
    war.UpdateField();
    war.UpdateKeys();
}

void DrawWarFieldOverlay(const Sprite& fieldSheet) {
    DrawWarHud(fieldSheet);
    // Zone 4 gives field 0, so this belongs only to the castle zones.
    const int field = CurrentZone() - kFirstCastleZone;
    DrawTextCenteredFontF(400, 35, g_FontBold30, 15, "- %s -", CastleName(field));
    DrawWarMiniMap();
}

void DrawCastleMarks() {
    const int vx = GetMapViewX(), vy = GetMapViewY();
    const CastleSiege& siege = GetCastleSiege();
    const GuildWar& war = GetGuildWar();
    const bool atWar = g_GuildWarPhase == kWarBegun || g_GuildWarPhase == kWarBattle;
    for (int r = 0; r < kWarCastleCount; ++r) {
        // During a war the two guilds at each castle replace the holder's mark, the second 74
        // pixels to the right. The holder stays hidden even where both entries are empty.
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

void DrawCastleBanner() {
    CastleState& b = g_CastleState;
    if (b.bannerState <= kBannerIdle || b.bannerState > 6) return;
    const Sprite* sheet = &g_InterfaceSprite;
    // Victory uses states 1 to 3 and defeat 4 to 6, and both share the phases below. State 5 gives
    // (5 - 1) % 3 = 1, the held defeat banner.
    const int phase = (b.bannerState - 1) % 3;  // 0 fading in, 1 held, 2 fading out
    const int frame = b.bannerState <= 3 ? kVictoryFrame : kDefeatFrame;
    const int8_t first = b.bannerState <= 3 ? kBannerVictory : kBannerDefeat;
    switch (phase) {
    case 0:
        if (sheet) sheet->DrawAlpha(kBannerX, kBannerY, frame, kFacingRight, b.bannerAlpha);
        // The value works as transparency: it falls while fading in and rises while fading out.
        // From 255 the thirteenth step reaches -5, which is set to 0 before the hold starts.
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
        // From 0 the thirteenth step reaches 260 and ends the banner.
        if (b.bannerAlpha > 255) b.bannerState = kBannerIdle;
        break;
    }
    // Only a victory has a text line, placed 8 pixels under the picture and shown through all
    // three phases without fading.
    if (first == kBannerVictory && !b.bannerText.empty() && sheet)
        DrawTextCenteredF(kScreenWidth / 2, kBannerY + sheet->GetHeight(frame) + 8, "%s", b.bannerText);
}
