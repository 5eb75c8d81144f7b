/*
 * Opens the cash shop screen and puts the reveals into their starting state. Open switches the
 * game state, loads the sheet, builds the goods of the first tab and then asks the server for the
 * list. The reveal starters only fill the per-card arrays and record the start time; revealKind
 * tells which reveal is running.
 */
#include "items/CashShopState.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "items/ShopGoods.h"
#include "media/TextTable.h"
#include "net/SessionRequests.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"

CashShop g_CashShop;

namespace {

void StartCards(CashShop& shop, int kind, int count) {
    CloseAllMenus();
    shop.revealKind = static_cast<int8_t>(kind);
    // Only the first count cards are prepared; a five-card start leaves elements 5 to 9 as they
    // were.
    for (int i = 0; i < count; ++i) {
        shop.flipFrames[i] = 0;
        shop.steps[i] = 10;
        shop.stopRequested[i] = 0;
        shop.glowOn[i] = 0;
        shop.active[i] = 1;
        shop.glowDirection[i] = kGlowRising;
        shop.glowFrames[i] = 20;
    }
    shop.revealStart = timeGetTime();
}

}  // namespace

void CashShop::Open() {
    // Without this check a second call would save the shop's own state in SAVE_SUN and lose the
    // screen it was opened from.
    if (GAME_SUN == kStateCashShop) return;
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    // Missing options count as a closed shop.
    if (!options || (*options)[GameOptions::kCashShopOpen] == 0) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_READYING_OPEN_MYSHOP__", "상점오픈을 준비중입니다"));
        return;
    }
    CloseAllMenus();
    ClearTextInput();
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(".\\Data\\CashShop.spr", "CashShop.spr", ".\\Data\\", "Sprite0009.ark");
    SAVE_SUN = GAME_SUN;
    GAME_SUN = kStateCashShop;
    // The tab must be set before the goods list is built for it.
    g_ShopGoods.tab = static_cast<uint8_t>(kCashShopTabs[0].value);
    BuildShopGoodsList();
    g_CashShop.SendOpenRequest();
}

void CashShop::UpdateTabs() {
    bool clicked = false;
    for (const CashShopTab& t : kCashShopTabs)
        if (IsMouseClicked(t.left, kCashShopTabTop, t.right, kCashShopTabBottom)) {
            g_ShopGoods.tab = static_cast<uint8_t>(t.value);
            clicked = true;
        }
    // The list is rebuilt after the loop, once per click, and also when the chosen tab is clicked
    // again.
    if (clicked) BuildShopGoodsList();
}

void CashShop::ResetQuantities() {
    for (int32_t& q : quantities) q = 1;
    chosenQuantity = 1;
}

void CashShop::StartFiveCardReveal() { StartCards(*this, kRevealFiveCards, 5); }

void CashShop::StartTenCardReveal() { StartCards(*this, kRevealTenCards, kRevealCardCount); }

void CashShop::FlipOpenCards() {
    for (int i = 0; i < kRevealCardCount; ++i) {
        // Cards still active keep their current frame and step.
        if (active[i]) continue;
        flipFrames[i] = 1;
        steps[i] = kRevealedStep;
        stopRequested[i] = 1;
    }
}

void CashShop::StartPrizeReveal(int kind) {
    // Kinds outside 3 to 7 return before anything changes, so a running reveal is left alone.
    if (kind < kRevealMagicBox || kind > kRevealFourthBox) return;
    if (GAME_SUN == kStateSkillPoints) GAME_SUN = kStateZone;
    CloseAllMenus();
    revealKind = static_cast<int8_t>(kind);
    revealStart = timeGetTime();
    steps[0] = 10;
    stopRequested[0] = 0;
    glowFrames[0] = 0;
}

void CashShop::StartGlow(int card) {
    // A card already glowing keeps its first start time instead of beginning again.
    if (card < 0 || card >= kRevealCardCount || glowOn[card]) return;
    glowOn[card] = 1;
    glowTimes[card] = timeGetTime();
}

void CashShop::ReloadEffectSheet() {
    effectSheet.Release();
    effectSheet.Load(".\\Data\\MagicBoxOpenEffect.spr", "MagicBoxOpenEffect.spr", ".\\Data\\", "Sprite0004.ark");
}

bool CashShop::SendRefreshRequest() { return SendCashShopRefresh(); }

bool CashShop::SendOpenRequest() {
    // Cleared before the request goes out, so counts from an earlier visit do not remain while the
    // reply is pending.
    for (int32_t& v : limitedSaleCounts) v = 0;
    return SendCashShopListRequest();
}
