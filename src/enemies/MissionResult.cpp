/*
 * Runs the screen that follows a mission. Show starts the result sheet, which fades in and then
 * lets its rows slide in one by one; after kBoardPhaseMs the panel takes over, with its choices of
 * the next stage or the way back. Update moves this state along and Draw only reads it, both led
 * by the showing flag, the phase counter and g_MissionBoardOn. While the revival prompt is open,
 * the board is held hidden. Both buttons lead out of the zone, either to the following stage of
 * the mission group or to the single mode loading.
 */
#include "enemies/MissionResult.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/Options.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "fight/FightSeams.h"
#include "fight/HitReactions.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/CSound.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/UiOverlays.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

MissionResultBoard* g_MissionResultBoard = nullptr;

namespace {

// The reward pick shared with the server's card-selection answer.
uint8_t g_RewardPickState = 0;
uint8_t g_RewardPickShown = 0;
uint8_t g_RewardPickKind = 0;
uint8_t g_RewardPickFrame = 13;
uint32_t g_RewardPickTick = 0;
uint8_t g_RewardPickChoice = 0;
int16_t g_RewardPickItem = -1;

constexpr int kRowStopSound = 292;
// A starting row moves fast and slows by 0.1 a step, with the speed cut to whole pixels: the first
// step is 20 - 0.1 = 19.9 and moves it 19.
constexpr float kRowStartSpeed = 20.0f;
constexpr float kRowSlowdown = 0.1f;
constexpr int kRowTop = 197, kRowGap = 37;
constexpr int kNextTop = 247, kNextBottom = 301, kReturnTop = 302, kReturnBottom = 356;
constexpr int kRevivalHp = 500;
constexpr int kRevivalHiddenSteps = 200;
constexpr uint32_t kExtrasAfterMs = 5000;
constexpr uint32_t kRewardFrameMs = 200;
constexpr int kRewardBoxX[3] = {399, 524, 649};
constexpr int kRewardBoxY = 431;
constexpr int kRewardClosedFrame = 13, kRewardOpenFrame = 16;

int PanelX() { return CenterOnScreenX(kPanelWidth); }
int PanelY() { return CenterOnScreenY(kPanelHeight); }

// Null without a local player or when the zone has no record, so callers have to test it.
const ZoneBase* LocalZone() {
    const User* me = LocalUser();
    return me ? FindZoneBase(me->zone) : nullptr;
}

// A sheet without frames counts as missing, so callers need only the null test before drawing.
const Sprite* ScreenSheet() {
    const Sprite* s = g_EnemiesSeams.ZoneScreenSheet();
    return s && s->FrameCount() > 0 ? s : nullptr;
}

// The arcade dungeon gets the local player up again once the board is on.
void ReviveInArcadeDungeon(User& me) {
    if (g_pGame) {
        g_pGame->knockedOut = 0;
        g_pGame->deathReported = 0;
    }
    me.visible = 1;
    me.respawnCounter = kRevivalHiddenSteps;
    // The HP above 0 also stops UpdatePanel from calling this again at its next step.
    me.SetHp(kRevivalHp, g_localUserIndex);
    g_FightSeams.SendGetUp(1);
}

// The arcade dungeon's one clock runs over all its stages: once it has run
// out, a later stage would open at 0:00 and wipe its player out at once, so
// the panel leads only back.
bool ArcadeClockRanOut() {
    // A clock without a limit never counts as run out, whatever its remaining time says.
    const ZoneBase* zone = LocalZone();
    return zone && zone->MISSION_TYPE == kArcadeMissionType && MissionCountdown.limited &&
           MissionCountdown.g_MissionTimeLeft <= 0;
}

void GoToNextZone(User& me) {
    if (UserList* list = ZoneUserList(me.zone)) list->Clear();
    // Looked up by the zone the player is still in, so it must come before the move is requested.
    const int next = NextMissionZone(me.zone);
    // after the last stage the dungeon is done: back to the arcade menu
    if (next < 0) {
        StartSingleModeLoading();
        return;
    }
    if (g_pGame) g_pGame->knockedOut = 0;
    me.visible = 1;
    me.SetHp(me.GetMaxHp(), g_localUserIndex);
    g_CurrentMusicTrack = -1;
    // online the game server places the player: it is asked for the next stage
    AskOrFadeToZone(next, 0, 1);
}

// Falls back to score row 0 while the local index is outside the table. Kind 0 is the nickname
// row, which DrawBoardPhase draws as text without asking here.
int64_t RowValue(int kind) {
    const MissionScores& s = g_MissionScores[g_localUserIndex >= 0 && g_localUserIndex < kUserCount ? g_localUserIndex : 0];
    switch (kind) {
    case 1: return s.koCount;
    case 2: return static_cast<int64_t>(s.exp);
    case 3: return s.timeBonus;
    default: return s.money;
    }
}

// Passed to the party list as a callback; a row outside the table gives an empty score instead of
// reading past the end.
PartyMissionScore PartyScoresOf(int row) {
    if (row < 0 || row >= kUserCount) return {};
    const MissionScores& s = g_MissionScores[row];
    return {s.koCount, s.exp, s.money};
}

// First frame of the digit set for a row, the sets being ten frames apart: KO count 26, experience
// 36, time bonus and money 46.
int RowDigitFrame(int kind) {
    switch (kind) {
    case 1: return 26;
    case 2: return 36;
    default: return 46;
    }
}

}  // namespace

// True only when revival offers are switched on, the mission has failed and the prompt is open.
// Update and Draw both ask it, so the board neither advances nor shows behind the prompt.
bool RevivalHidesBoard() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options && (*options)[GameOptions::kReviveOffers] && g_MissionFailed == 1 && RevivalPromptOpen();
}

// Searches all zones for the same group with the stage number one higher: from stage 2 only a
// stage 3 will do, and a gap in the numbers ends the mission. Returns -1 after the last stage, for
// a zone with a negative group or stage, and without a table.
int NextMissionZone(int zone) {
    const ZoneTable* table = GameZoneTable();
    if (!table) return -1;
    const int group = table->GetMissionGroup(zone);
    const int stage = table->GetMissionStage(zone);
    if (group < 0 || stage < 0) return -1;
    for (const auto& [id, record] : table->GetRecords())
        if (table->GetMissionGroup(id) == group && table->GetMissionStage(id) == stage + 1) return id;
    return -1;
}

void ResetMissionBoardGlobals() {
    g_RewardPickState = 0;
    g_RewardPickShown = 0;
    g_RewardPickKind = 0;
    g_RewardPickFrame = kRewardClosedFrame;
    g_RewardPickTick = 0;
    g_RewardPickChoice = 0;
    g_RewardPickItem = -1;
}

// Restarts the board from the beginning. Phase 256 is the start of the fade, and a row with speed
// 0 at kRowRestX counts as not yet started, which is how UpdateBoardPhase finds the next one.
void MissionResultBoard::Show() {
    const uint32_t now = timeGetTime();
    phase = 256;
    startTime = now;
    nextRowTime = now;
    g_RewardPickState = 0;
    g_RewardPickShown = 0;
    g_RewardPickFrame = kRewardClosedFrame;
    g_RewardPickTick = now;
    showing = 1;
    for (int k = 0; k < kResultRows; ++k) {
        rowSpeed[k] = 0;
        rowX[k] = kRowRestX;
        rowKind[k] = static_cast<uint8_t>(k);
    }
}

// Leaves g_MissionBoardOn alone. If that is still set once the prompt closes, Update goes on with
// the panel and not with the rows.
void MissionResultBoard::Hide() {
    phase = 256;
    showing = 0;
    startTime = timeGetTime();
}

void MissionResultBoard::Update() {
    if (RevivalHidesBoard()) {
        Hide();
        return;
    }
    if (!g_MissionBoardOn) return;
    const uint32_t now = timeGetTime();
    if (showing) {
        // The unsigned difference stays right when the millisecond clock wraps around.
        if (now - startTime >= kBoardPhaseMs) {
            showing = 0;
            phase = 256;
            return;
        }
        UpdateBoardPhase(now);
        return;
    }
    phase += 3;
    // Both ways into this part leave the phase at 256, so the first step makes it 259 and sends a
    // pending request at once. The flag is cleared before the request, so it goes out only once.
    if (phase >= 200 && !g_MissionFailed && g_MissionRewardPending) {
        g_MissionRewardPending = 0;
        g_EnemiesSeams.RequestMissionReward();
    }
    // UpdatePanel sets the phase back to kPanelPhase, and the 3 added at the next step passes it
    // again, so the panel keeps running at every step.
    if (phase <= kPanelPhase) return;
    UpdatePanel();
}

// The result sheet fades in (the phase falls to 0), then a row starts every
// 800 ms and slides in until it stops at x 110.
void MissionResultBoard::UpdateBoardPhase(uint32_t now) {
    if (phase > 0) {
        phase = std::max(0, phase - kBoardFadeStep);
        return;
    }
    if (now - nextRowTime >= kRowStartMs) {
        // Starts the first row still at rest and then stops looking, so the rows come in from top
        // to bottom, one for each interval.
        for (int k = 0; k < kResultRows; ++k)
            if (rowX[k] == kRowRestX && rowSpeed[k] == 0) {
                rowSpeed[k] = kRowStartSpeed;
                nextRowTime = now;
                break;
            }
    }
    for (int k = 0; k < kResultRows; ++k) {
        if (rowSpeed[k] <= 0) continue;
        // The speed is held at 0.1 or more because 0 stands for a row that is waiting or has
        // arrived.
        rowSpeed[k] = std::max(kRowSlowdown, rowSpeed[k] - kRowSlowdown);
        rowX[k] += static_cast<int>(rowSpeed[k]);
        // Sets the row exactly on its stop position, since a step of several pixels can carry it
        // past.
        if (rowX[k] > kRowStopX) {
            rowX[k] = kRowStopX;
            rowSpeed[k] = 0;
            PlaySoundEffect(kRowStopSound);
        }
    }
    if (g_RewardPickShown && g_RewardPickFrame < kRewardOpenFrame && now - g_RewardPickTick >= kRewardFrameMs) {
        g_RewardPickTick = now;
        ++g_RewardPickFrame;
    }
}

void MissionResultBoard::UpdatePanel() {
    User* me = LocalUser();
    const ZoneBase* zone = LocalZone();
    if (!me) return;
    // Revival waits until no king is alive and applies only to a local player at 0 HP or less.
    if (zone && zone->MISSION_TYPE == kArcadeMissionType && g_MissionBoardOn && !AnyKingAlive() && me->hp <= 0)
        ReviveInArcadeDungeon(*me);
    phase = kPanelPhase;
    const int bx = PanelX();
    // Only the host can lead on to the next stage, and not after the arcade clock has run out. The
    // return button below has neither condition.
    if (IsLocalZoneHost() && !ArcadeClockRanOut() &&
        IsMouseClicked(bx, kNextTop, bx + kPanelWidth - 1, kNextBottom)) {
        GoToNextZone(*me);
        return;
    }
    if (IsMouseClicked(bx, kReturnTop, bx + kPanelWidth - 1, kReturnBottom)) StartSingleModeLoading();
}

void MissionResultBoard::Draw() {
    if (RevivalHidesBoard() || !g_MissionBoardOn) return;
    const uint32_t now = timeGetTime();
    if (showing)
        DrawBoardPhase(now);
    else
        DrawPanel();
}

// The phase serves as the sheet's alpha value, and the rows wait until it has reached 0. A missing
// player or sheet leaves out only the parts that need it.
void MissionResultBoard::DrawBoardPhase(uint32_t now) const {
    if (g_ResultSheet.FrameCount() > 0) g_ResultSheet.DrawAlpha(0, 0, 0, 1, phase);
    if (phase > 0) return;
    const User* me = LocalUser();
    const Sprite* sheet = ScreenSheet();
    for (int k = 0; k < kResultRows; ++k) {
        // Rows are 37 pixels apart from 197 down: row 2 has y 271, and its digits are drawn at
        // 275.
        const int y = kRowTop + kRowGap * k;
        if (rowKind[k] == 0) {
            if (me) DrawTextColorF(rowX[k], y + 12, 0xFFFFFF, "%1%", me->nickname);
        } else if (sheet) {
            DrawDigits(rowX[k], y + 4, 24, RowDigitFrame(rowKind[k]), RowValue(rowKind[k]), *sheet, 0);
        }
    }
    // The preview, party scores and reward boxes join 5 seconds after Show, counted from startTime
    // and so including the fade.
    if (now - startTime < kExtrasAfterMs) return;
    if (me) g_WorldSeams.DrawEquipPreview(g_localUserIndex, 134, 178, 1);
    if (sheet) g_PartyList.DrawPartyMissionScores(*sheet, &PartyScoresOf);
    if (g_pWorldMap && g_pWorldMap->timeAttackRunning && g_pWorldMap->timeAttackSeconds > 0)
        DrawTextCenteredF(488, 23, "%1%",
                          TextTable::GetInstance()->GetText("_TEXT_RESULT_TIME_ATTACK_BONUS_ADD__", "타임어택 보너스 추가 !!!"));
    if (!sheet) return;
    for (int b = 0; b < 3; ++b) {
        const int x = kRewardBoxX[b];
        if (!g_RewardPickShown || b != g_RewardPickChoice) {
            sheet->Draw(x, kRewardBoxY, kRewardClosedFrame, 1);
            continue;
        }
        if (g_RewardPickFrame < kRewardOpenFrame) {
            sheet->Draw(x, kRewardBoxY, kRewardClosedFrame, 1);
            if (g_RewardPickFrame >= 14) sheet->Draw(x + 17, 415, 14, 1);
            if (g_RewardPickFrame >= 15) sheet->Draw(x + 33, 413, 15, 1);
            continue;
        }
        if (g_RewardPickKind == 3) sheet->Draw(x, kRewardBoxY, 17, 1);
        if (g_RewardPickKind != 4) continue;
        sheet->Draw(x, kRewardBoxY, 16, 1);
        const ItemInfoTable* items = GameItemTable();
        const ItemInfo* info = items ? items->Find(g_RewardPickItem) : nullptr;
        const Sprite* icons = LoadedItemPictureSheet();
        if (info && icons)
            icons->DrawCentered(x + 55, 505, info->spriteIndex, 1, true, true);
    }
}

void MissionResultBoard::DrawPanel() const {
    // the stage lies dark under the panel, lit only around its players
    if (const User* me = LocalUser())
        if (const UserList* list = ZoneUserList(me->zone)) list->DrawLightAroundUsers();
    const Sprite* sheet = ScreenSheet();
    if (!sheet) return;
    const int bx = PanelX(), by = PanelY();
    sheet->Draw(bx, by, 18, 1);
    if (!IsLocalZoneHost()) return;
    // Uses the same rectangle and the same host and clock conditions as the click test in
    // UpdatePanel. Change both together, or the highlight will no longer match what a click does.
    if (!ArcadeClockRanOut() && IsMouseOver(bx, kNextTop, bx + kPanelWidth - 1, kNextBottom))
        sheet->Draw(bx, kNextTop, 19, 1);
    if (IsMouseOver(bx, kReturnTop, bx + kPanelWidth - 1, kReturnBottom)) sheet->Draw(bx, kReturnTop, 21, 1);
}
