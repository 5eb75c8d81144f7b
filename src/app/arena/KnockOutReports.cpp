/*
 * Reports the local player's knock-out, keeps tournament fighters and spectators in their areas,
 * and runs the field's keys and timers. The two report functions cover different game states but
 * share the deathReported flag: they act only while hit points are 0 or below and the flag is
 * clear, and they set it before sending, so calls in later frames do not report the same knock-out
 * again. Neither clears it.
 */
#include "app/arena/KnockOutReports.h"

#include <algorithm>

#include "app/social/ChatPanel.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "effects/Effects.h"
#include "effects/ParticleSystem.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/AttackInput.h"
#include "items/PersonalShop.h"
#include "media/TextTable.h"
#include "messages/SendPacket.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "online/peer/PeerLink.h"
#include "online/place/OwnInfo.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/ArenaBoards.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// ConfineTournamentFighters sets this to 1 only while a bout runs with the local player as one of
// its two fighters.
uint8_t g_ZoneEventActive = 0;


namespace {

constexpr int kCountedRoundState = 2;
// The older field routine's holiday banner (ms) and the chat tabs F11 cycles.
constexpr uint32_t kHolidayBannerMs = 300000;
constexpr int kChatTabs = 6;
constexpr uint8_t kVkF6 = VK_F1 + 5, kVkF9 = VK_F1 + 8;

// The knock-out is new: the local player is down and nothing was reported.
bool NewKnockOut(const User& local) { return local.hp <= 0 && g_pGame && !g_pGame->deathReported; }

bool IsPlaceRow(int row) { return row >= 0 && row < kPlaceUserCount; }

// The killer's 64-bit id; -10 for a knock-out no row caused.
uint64_t KillerId(int killerRow) {
    const User* killer = UserRow(killerRow);
    // The cast turns -10 into 0xFFFFFFFFFFFFFFF6, so it has to be read as a signed number to get
    // -10 back.
    return killer ? killer->serial : static_cast<uint64_t>(static_cast<int64_t>(kNoPlayerKiller));
}

// The request is one type byte, one byte for the kind of knock-out and the eight-byte killer id,
// in that order.
void SendZoneKnockOut(uint8_t sub, uint64_t killerId) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kDeathReport));
    PutU8(request, sub);
    PutU64(request, killerId);
    SendToGameServer(request);
}

bool IsBoutFighter(int row) {
    // Without the test for 0 a row of -1 would match a fighter slot that also holds -1.
    return row >= 0 && (row == g_Tournament.fighters[0] || row == g_Tournament.fighters[1]);
}

}  // namespace

void ReportRoomDeath(int killerRow) {
    if (GAME_SUN != kStateMatch) return;
    const User* local = LocalUser();
    if (!local || !NewKnockOut(*local) || local->roundState < kCountedRoundState) return;
    g_pGame->deathReported = 1;
    SendKnockOut(killerRow);
}

void ReportLocalDeath(int killerRow) {
    if (GAME_SUN != kStateZone) return;
    const User* local = LocalUser();
    if (!local) return;
    const int zone = local->zone;
    // A tournament zone in any other bracket state matches none of the special zones and is
    // reported by the last branch, like an ordinary field.
    if (zone == kTournamentZone && g_Tournament.state == kBracketReportState) {
        if (!NewKnockOut(*local)) return;
        // The flag is set before the killer is checked, so a knock-out by no player is used up
        // without a request.
        g_pGame->deathReported = 1;
        // a knock-out by no player names no account: nothing to report
        if (!IsPlaceRow(killerRow)) return;
        PayloadWriter request;
        PutU8(request, ToByte(RequestType::kDeathReport));
        PutU8(request, kKnockOutTournament);
        PutString(request, UserRow(killerRow)->accountId.c_str());
        SendToGameServer(request);
    } else if (zone == kTeamBattleZone) {
        if (!NewKnockOut(*local)) return;
        g_pGame->deathReported = 1;
        // Before the battle runs a knock-out is marked but not sent, and the battle starting
        // afterwards does not send it late.
        if (g_TeamBattleBoard.running) SendZoneKnockOut(kKnockOutTeamBattle, KillerId(killerRow));
    } else if (zone >= kFirstCastleZone && zone <= kLastCastleZone) {
        if (!NewKnockOut(*local)) return;
        g_pGame->deathReported = 1;
        SendZoneKnockOut(kKnockOutCastle, KillerId(killerRow));
    } else {
        // This returns before the flag is set, so if the player is still down when the change
        // ends, a later call can report it.
        if (local->monsterChange.IsActive()) return;
        if (!NewKnockOut(*local) || local->roundState < kCountedRoundState) return;
        g_pGame->deathReported = 1;
        SendKnockOut(killerRow);
    }
}

void ConfineTournamentFighters() {
    const bool bout = g_Tournament.boutRunning != 0;
    if (bout) {
        // Written again on each call during a bout, so only the two fighters can fight. Without a
        // bout the fight flag is left as it was.
        g_FightEnabled = IsBoutFighter(g_localUserIndex) ? 1 : 0;
        g_ZoneEventActive = static_cast<uint8_t>(g_FightEnabled);
    } else {
        g_ZoneEventActive = 0;
    }
    const UserList* list = ZoneUserList(kTournamentZone);
    if (!list) return;
    for (const UserListEntry& e : list->Entries()) {
        User* u = UserRow(e.key);
        if (!u) continue;
        // Between bouts everyone in the zone is kept at or below the spectator line. During a bout
        // the fighters are held inside the ring, and of the others only the local player is moved;
        // remote spectators stay where their rows put them.
        if (!bout) {
            u->y = std::max<int16_t>(u->y, kSpectatorTop);
        } else if (IsBoutFighter(e.key)) {
            u->hostile = 1;
            u->x = std::clamp<int16_t>(u->x, kBoutLeft, kBoutRight);
            u->y = std::min<int16_t>(u->y, kBoutLowest);
        } else if (e.key == g_localUserIndex) {
            u->y = std::max<int16_t>(u->y, kSpectatorTop);
        }
    }
}

void UpdateFieldLegacy() {
    UiState* ui = g_pUiState;
    if (!g_pGame || !ui) return;
    Game& game = *g_pGame;
    TickClickDelay();
    ThePersonalShop().CheckEnterTimeout();
    const bool alt = IsPhysicalKeyDown(VK_MENU);
    // Alt is tested first, so without it neither key press is taken here.
    if (alt && (TakeKeyPress(kVkF6) || TakeKeyPress(VK_F10))) SetQuitFlag(true);
    if (alt && TakeKeyPress(VK_CONTROL)) game.hudVisible = !game.hudVisible;
    if (game.WasKeyPressed(game.keys[kKeyM])) {
        const User* local = LocalUser();
        const ZoneBase* zone = local ? FindZoneBase(local->zone) : nullptr;
        // The key does nothing in a zone that is unknown or does not allow the map view.
        if (zone && zone->ENABLE_MAPVIEW) g_MinimapOn = !g_MinimapOn;
    }
    StepPendingRegistration(ui->loginTime);
    const uint32_t now = timeGetTime();
    if (now - ui->udpCheckTime >= kUdpReauthMs) SendPeriodicReauth();  // restamps the check time
    if (GetOwnInfo().newYearEvent && now - ui->fieldStepTime >= kHolidayBannerMs) {
        // The stamp moves only when the banner is shown, so it comes at most once in five minutes.
        ui->fieldStepTime = now;
        ui->ShowBanner(TextTable::GetInstance()->GetText(
            "_TEXT_NEW_YEARS_DAY_EVENT_01__", "설날 특별 이벤트!! 토,일,월 3일간 대전방에서 전 캐릭터 사용 가능!!"));
    }
    // The remainder wraps the tabs: after 5 comes 0.
    if (TakeKeyPress(VK_F11)) g_ChatTab = static_cast<uint8_t>((g_ChatTab + 1) % kChatTabs);
    // F9 together with Ctrl is left alone; F9 without it swaps the key scheme and saves the
    // options at once.
    if (!IsPhysicalKeyDown(VK_CONTROL) && TakeKeyPress(kVkF9)) {
        g_KeyScheme = !g_KeyScheme;
        SaveOptions();
    }
    ui->TickUdpKeepAlive();
    ui->RefreshLocalLevel();
}

void InstallFieldServices() {
    InstallEffects();
}

