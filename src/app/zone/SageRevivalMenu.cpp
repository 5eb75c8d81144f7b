/*
 * Reads a yes-or-no answer against a countdown and turns it into a potion request, a plain get-up
 * or a handover to the life-potion offer. The question is closed before the chosen branch runs,
 * because the No branch may open another menu. The potion's place and the countdown are globals
 * shared with that other offer.
 */
#include "app/zone/SageRevivalMenu.h"

#include "app/items/ItemUse.h"
#include "app/kit/YesNoMenus.h"
#include "app/zone/ZoneOverlays.h"
#include "app/kit/FreeCamera.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

uint32_t g_SageRevivalTime = 0;

namespace {

constexpr int kKnockoutBannerFrames = 50;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Before the options are loaded, a default-constructed GameOptions decides.
bool ReviveOffersOn() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    return options ? options->reviveOffers() : GameOptions().reviveOffers();
}

// A missing UI state reads as 0, which ProcessSageRevivalMenu takes as the countdown's end.
int CountdownSeconds() { return g_pUiState ? g_pUiState->reviveCountdownSeconds : 0; }

// Yes: the potion at the place the opener's search left, when it is still one.
void UseThePotion() {
    // Stamped before the lookup, so the time changes even when the slot no longer holds a known
    // item and no request follows.
    g_SageRevivalTime = timeGetTime();
    const int page = g_FoundItemPage, slot = g_FoundItemSlot;
    const Item* item = LocalInventoryItemAt(page, slot);
    const ItemInfoTable* items = GameItemTable();
    if (!item || !items || !items->Find(item->GetIndex())) return;
    RequestUseItemAndRemember(page, slot);
}

// No, or the countdown's end: the ordinary get-up, or in a mission the
// life potion's offer when there is one.
void GetUpWithoutThePotion() {
    User* local = LocalUser();
    const ZoneBase* zone = local ? FindZoneBase(local->zone) : nullptr;
    if (!zone || !g_pGame) return;
    if (zone->MISSIONZONE == 0) {
        // The knock-out is started afresh around the player's present position before the get-up
        // request goes out.
        g_pGame->knockoutCounter = kKnockoutBannerFrames;
        g_FreeCameraX = local->x;
        g_FreeCameraY = local->y;
        if (GAME_SUN == kStateZone && zone->DUNGEON_ZONE != -2)
            local->SetChatBalloon(Text("_TEXT_GET_UP_IN_5SEC_AFTER__", "5초 후에 일어납니다"), kChatBalloonSteps);
        g_pGame->knockoutTime = timeGetTime();
        g_pGame->knockedOut = 1;
        g_pGame->deathReported = 0;
        SendGetUp(0);
        return;
    }
    if (!HasLifePotion()) {
        SendGetUp(0);
        return;
    }
    // Restarted before the menu opens: the shared count may already stand at 0, and
    // ProcessRevivalPotionMenu would close at once on that.
    if (g_pUiState) g_pUiState->StartReviveCountdown();
    if (!IsMenuOpen(kMenuRevive)) OpenMenu(kMenuRevive);
}

void ProcessSageRevivalMenu(int slot) {
    if (!ReviveOffersOn()) return;
    if (g_pUiState) g_pUiState->TickRevivalCountdown();
    // Moved to the present in each step, so the time since the knock-out does not build up while
    // the question is open, even under another menu.
    if (g_pGame) g_pGame->knockoutTime = timeGetTime();
    if (!MenuOnTop(slot)) return;
    const YesNo answer = ReadYesNo();
    // Yes is tested first, so it still wins in the step the count reaches 0.
    if (answer == YesNo::Yes) {
        ClearTextInput();
        CloseTopMenu();
        UseThePotion();
    } else if (answer == YesNo::No || CountdownSeconds() <= 0) {
        ClearTextInput();
        CloseTopMenu();
        GetUpWithoutThePotion();
    }
}

void DrawSageRevivalMenu(int slot) {
    if (!ReviveOffersOn()) return;
    DrawYesNoPanel();
    DrawTextCenteredF(400, 260, "%s", Text("_TEXT_HAVE_REVIVE_LIQUID_MEDICINE__", "현자 부활 물약을 보유하고 계십니다."));
    DrawTextCenteredF(400, 275, "%s", Text("_TEXT_REVIVAL_YES_NO__", "부활하시겠습니까?"));
    DrawTextCenteredF(400, 290, "%s",
                      FormatText(Text("_TEXT_REVIVAL_TIME_A__", "부활 타임 : %1%"), CountdownSeconds()));
    if (MenuOnTop(slot)) DrawYesNoButtons();
}

}  // namespace

void RegisterSageRevivalMenu() { RegisterMenu(kMenuSageRevive, &ProcessSageRevivalMenu, &DrawSageRevivalMenu); }

