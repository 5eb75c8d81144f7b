/*
 * Runs the extras of particular zones in three passes: UpdateZoneContent steps them,
 * DrawZoneContent draws them and DrawZoneOverlay adds notices and boards. Most choices go by the
 * zone of the loaded map, through CurrentZone. The market, castle town and war fields go by the
 * local player's own zone instead, so they are tested outside the switches and can apply together
 * with a case there. Both lookups give -1 when there is nothing to ask. Blink counters, quest mark
 * frames and the last drawn zone persist between calls.
 */
#include "app/zone/ZoneContent.h"

#include "app/arena/CastleGates.h"
#include "app/arena/GuildWarHud.h"
#include "app/arena/KnockOutReports.h"
#include "app/shops/PersonalShop.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneAmbience.h"
#include "core/Input.h"
#include "core/ZoneId.h"
#include "hud/StatusBar.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/QuizZone.h"
#include "world/Tournament.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
int CurrentZone() { return g_MapInfo ? g_MapInfo->zone : -1; }

// The zone the content was last drawn for: the stay limit starts when the
// player arrives in its zone, not when the game started.
int g_lastDrawnZone = -1;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void AdvanceQuestMarks() {
    if (!g_pUiState) return;
    UiState& ui = *g_pUiState;
    // The old count is compared, so eleven calls return here and the twelfth moves both marks on
    // by one frame.
    if (ui.markTick++ <= 10) return;
    ui.markTick = 0;
    // The two marks cycle through separate frame ranges of the sheet, 12 to 16 here and 17 to 21
    // below, wrapping to the first frame after the last.
    ui.acceptMarkFrame = static_cast<int16_t>(ui.acceptMarkFrame >= 16 ? 12 : ui.acceptMarkFrame + 1);
    ui.handInMarkFrame = static_cast<int16_t>(ui.handInMarkFrame >= 21 ? 17 : ui.handInMarkFrame + 1);
}

// The rectangle is in map pixels, so the view position must be taken off before comparing it with
// the mouse.
struct SignPost {
    int left, top, right, bottom;
    const char* key;
    const char* utf8;
};
const SignPost kSignPosts[3] = {
    {1200, 1711, 1273, 1768, "_TEXT_WORLD_ZONE_QUIZ_ZONE__", "퀴즈존 |퀴즈문제를 모두 맞추면 지급됩니다."},
    {3392, 1740, 3503, 1795, "_TEXT_WORLD_ZONE_BATTLE_ZONE__", "대전방 |대전방 결과창에서 랜덤하게 지급됩니다."},
    {2897, 1355, 3007, 1407, "_TEXT_WORLD_ZONE_BEST_OF_BEST_ZONE__", "천하제일격투장 |격투장에서 우승하면 지급됩니다."},
};

void DrawSignPostTips() {
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (const SignPost& s : kSignPosts) {
        // With the view at (1000, 1500), the first post answers to the mouse from (200, 211) to
        // (273, 268) on the screen.
        if (!IsMouseOver(s.left - vx, s.top - vy, s.right - vx, s.bottom - vy)) continue;
        const int mx = MouseX(), my = MouseY();
        // The tip is 200 by 50 pixels and follows the mouse, starting 50 to its right. The text
        // begins 5 pixels inside and wraps at 190, which leaves the same margin on the right.
        TintBox(mx + 50, my - 20, mx + 250, my + 30, 40, 40, 40);
        DrawBox(mx + 50, my - 20, mx + 250, my + 30, MakeColor16(255, 255, 255));
        DrawTextWrapped(mx + 55, my - 15, 190, Text(s.key, s.utf8), 0);
    }
}

void DrawMissionTimer() {
    const User* local = LocalUser();
    const ZoneBase* base = FindZoneBase(CurrentZone());
    // The timer is for players below level 10 in zones marked as mission zones; from level 10 on
    // nothing is drawn.
    if (!local || !base || local->level >= 10 || !base->MISSIONZONE) return;
    g_ScreenSheet.DrawAlpha(631, 330, 57, kFacingRight, 180);
    g_ScreenSheet.Draw(655, 336, 58, kFacingRight);
    const int s = MissionCountdown.g_MissionTimeLeft;
    // Seconds are padded to two digits, so 125 seconds left reads 2:05.
    DrawTextCenteredF(400, 80, "Time %d:%02d", s / 60, s % 60);
}

// The market is the local player's zone: its stalls stand on whatever map shows it.
bool InMarket() {
    const User* local = LocalUser();
    return local && local->zone == kMarketZone;
}

// The castles and the war fields follow the local player's zone as well.
int LocalPlayerZone() {
    const User* local = LocalUser();
    return local ? local->zone : -1;
}
bool InCastleTown() { return LocalPlayerZone() == kCastleTownZone; }
// Both ends of the castle zone range count as war fields.
bool OnWarField() { return LocalPlayerZone() >= kFirstCastleZone && LocalPlayerZone() <= kLastCastleZone; }

}  // namespace

void UpdateZoneContent() {
    AdvanceQuestMarks();
    if (InMarket()) ThePersonalShop().UpdateMarket(GetMapViewX(), GetMapViewY());
    // The old value is compared here too, so the name plate blink flips on every 22nd call.
    if (g_NamePlateBlinkCounter++ > 20) {
        g_NamePlateBlinkCounter = 0;
        g_NamePlateBlink = !g_NamePlateBlink;
    }
    const int zone = CurrentZone();
    switch (zone) {
    case kMainVillageZone:
        UpdateVillageDecorations();
        UpdateZoneNpcs(zone, g_ScreenSheet);
        break;
    case 47:
    case 322:
    case kIrasiaVillageZone:
    case kCliffVillageZone:
        UpdateZoneNpcs(zone, g_ScreenSheet);
        break;
    case kQuizZone:
        // The quiz is stepped first, so the flag set below follows the question as it stands after
        // this step.
        QuizZone::Update();
        // the key handlers let the local player fight only in a kind-3 question
        g_ZoneEventActive = g_QuizState.active && g_QuizState.kind == 3;
        break;
    case kTutorialZone:
        Tutorial::Update();
        break;
    case kReversedGatesZone:
    case kSkyArenaZone:
        g_ZoneCritters.UpdateBirds();
        break;
    case kFishingZone:
        UpdateZoneNpcs(zone, g_ScreenSheet);
        g_ZoneCritters.UpdateButterflies();
        g_ZoneCritters.UpdateFish();
        break;
    default:
        break;
    }
    // These tests stand outside the switch because they ask the player's zone, not the map's.
    if (InCastleTown()) UpdateCastleTownZone();
    if (OnWarField()) UpdateWarFieldZone();
    if (OnWarField()) UpdateCastleGates();
}

void DrawZoneContent() {
    if (InMarket()) ThePersonalShop().DrawMarket(GetMapViewX(), GetMapViewY());
    const int zone = CurrentZone();
    // The clock is taken on the first draw after another zone, before the next line records the
    // zone and before DrawStayCountdown runs in this same call. Swapping the two lines would mean
    // the start is never set. Leaving and coming back restarts it.
    if (zone == kStayZone && g_lastDrawnZone != kStayZone && g_pUiState) g_pUiState->stayStart = timeGetTime();
    g_lastDrawnZone = zone;
    switch (zone) {
    case kMainVillageZone:
        g_ScreenSheet.Draw(1079 - GetMapViewX(), 1774 - GetMapViewY(), 24, kFacingRight);
        DrawSignPostTips();
        DrawVillageDecorations(g_ScreenSheet);
        break;
    case 47:
    case 322:
    case kIrasiaVillageZone:
    case kCliffVillageZone:
        DrawZoneNpcs(zone, g_ScreenSheet);
        break;
    case kQuizZone:
        QuizZone::DrawHook();
        break;
    case kTutorialZone:
        // The hint is drawn before the tutorial itself, so the tutorial's drawing lands on top
        // where they overlap.
        if (Tutorial::IsBotHintShown()) Tutorial::DrawBotHint();
        Tutorial::Draw();
        break;
    case kStayZone:
        DrawStayCountdown();
        break;
    case kReversedGatesZone:
    case kSkyArenaZone:
        g_ZoneCritters.DrawBirds();
        break;
    case kFishingZone:
        DrawZoneNpcs(zone, g_ScreenSheet);
        // Fish go first so that butterflies pass over them.
        g_ZoneCritters.DrawFish();
        g_ZoneCritters.DrawButterflies();
        break;
    default:
        break;
    }
    if (InCastleTown()) DrawCastleMarks();
    if (OnWarField()) GetGuildWar().DrawField(g_ScreenSheet);
    if (OnWarField()) DrawCastleGates(g_ScreenSheet);
}

void DrawZoneOverlay() {
    const int zone = CurrentZone();
    // the hall's notice board stands until the bracket covers the screen
    if (zone == kTournamentZone && !g_Tournament.shown) {
        g_ScreenSheet.DrawAlpha(138, 38, 0, kFacingRight, 125);
        g_ScreenSheet.Draw(163, 56, 74, kFacingRight);
    }
    // The quiz draws in two layers: DrawHook during DrawZoneContent and this part with the
    // overlay.
    if (zone == kQuizZone) QuizZone::Draw();
    if (InCastleTown()) DrawWarBoard(g_ScreenSheet);
    if (OnWarField()) DrawWarFieldOverlay(g_ScreenSheet);
    // Both ends of the zone range show the notice.
    if (zone >= kFirstHellStoneZone && zone <= kLastHellStoneZone)
        DrawTextFontF(20, 130, 0x00FFFF, g_FontBold16A, "%s", Text("_TEXT_HELL_STON_01__", "헬스톤을 공략하시면 크리스탈을 드립니다"));
    // Asked in all zones, since the function makes its own level and zone tests; coming last, it
    // draws over the other overlays.
    DrawMissionTimer();
}
