/*
 * Runs the character-card exchange screen, split between an update that handles clicks and keys
 * and a draw that also advances the bar. The button sets g_ExchangeRequestPending, which here
 * means that the bar is running; the draw function counts the progress up and sends the card's box
 * slot once the bar is full. Because nothing is sent before that, clearing the flag earlier
 * cancels the exchange. The chosen card is kept only as a slot number, so it is looked up and
 * tested again on each draw.
 */
#include "app/mixing/CardSlotExchange.h"

#include "app/items/InventoryPanel.h"
#include "app/mixing/ExchangeScreens.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/MixState.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"

CardSlotExchange g_CardSlotExchange;

namespace {

constexpr int kBackground = 21, kBarFrame = 27, kBoxFrame = 24, kOkHover = 25, kOkPressed = 26;
constexpr int kButtonHover = 22, kButtonPressed = 23;
constexpr int kButtonX = 194, kButtonY = 336;
constexpr int kCardX = 201, kCardY = 129;
constexpr int kSlotLeft = 198, kSlotTop = 126, kSlotRight = 314, kSlotBottom = 275;
constexpr int kBarX = 141, kBarY = 390;
constexpr int kOkLeft = 394, kOkTop = 338, kOkRight = 478, kOkBottom = 353;
constexpr uint32_t kStepMs = 9;
constexpr int kBoxCount = 30;

Sprite& Sheet() { return g_SingleModeSprite; }

// Null covers a missing player row, no chosen card (-1) and a slot number out of range. The card
// it does return can still be empty, so callers test IsEmpty() as well.
const Card* SlotCard() {
    const User* me = FighterRow(g_localUserIndex);
    const int slot = MixCardSlot(0);
    if (!me || slot < 0 || slot >= kCardSlotCount) return nullptr;
    return &me->cards[slot];
}

}  // namespace

bool PutCardIntoExchangeSlot(int cardBoxSlot) {
    const User* me = FighterRow(g_localUserIndex);
    // An occupied slot refuses the drop: the first card has to be taken out before another goes
    // in.
    if (!me || cardBoxSlot < 0 || cardBoxSlot >= kCardSlotCount || MixCardSlot(0) >= 0) return false;
    const Card& card = me->cards[cardBoxSlot];
    if (card.IsEmpty() || card.GetGrade() != kCardSlotGrade) return false;
    SetMixCardSlot(0, cardBoxSlot);
    return true;
}

void UpdateCharacterCardSlot() {
    CardSlotExchange& x = g_CardSlotExchange;
    x.button.Init(kButtonX, kButtonY, -1, kButtonHover, kButtonPressed, 0, 0);
    if (x.button.CheckClick(kMouseClick, Sheet())) {
        if (ExchangeScreen::RefuseWhilePersonalShopOpen()) return;
        // A click while the bar runs is ignored; otherwise the bar would start again from 0.
        if (!g_ExchangeRequestPending) {
            if (MixCardSlot(0) < 0) {
                ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_NO_CHARACTER_CARD_IN_SLOT__",
                                                                 "슬롯에 캐릭터카드가 없습니다"));
                g_MessageBox.MessageBoxCountdown = kBoxCount;
            } else {
                g_ExchangeRequestPending = 1;
                x.progress = 0;
                x.stepTime = timeGetTime();
            }
        }
    }
    const ItemScreenLayout& l = g_ItemScreenLayout;
    if (IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom)) {
        // leaving stops the bar: nothing is sent
        g_ExchangeRequestPending = 0;
        GAME_SUN = kStateZone;
        return;
    }
    if (KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        // Escape works in two stages: the first press only stops a running bar, the next one
        // leaves the screen.
        if (g_ExchangeRequestPending) {
            g_ExchangeRequestPending = 0;
        } else {
            GAME_SUN = kStateZone;
            return;
        }
    }
    if (g_ExchangeScreen.resultValue > 0 && IsMouseClicked(kOkLeft, kOkTop, kOkRight, kOkBottom))
        g_ExchangeScreen.resultValue = 0;
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void DrawCharacterCardSlot() {
    CardSlotExchange& x = g_CardSlotExchange;
    Sheet().Draw(0, 0, kBackground, kFacingRight);
    const Card* card = SlotCard();
    if (!g_ExchangeRequestPending) {
        if (card && card->IsEmpty()) {
            SetMixCardSlot(0, -1);
        } else if (card) {
            DrawCardLarge(kCardX, kCardY, *card);
            // A click on the card takes it out, but only in this branch: with the bar running the
            // card is fixed.
            if (IsMouseClicked(kSlotLeft, kSlotTop, kSlotRight, kSlotBottom)) SetMixCardSlot(0, -1);
        }
    } else if (!card || card->IsEmpty()) {
        // the card left the box: the bar stops without sending
        SetMixCardSlot(0, -1);
        g_ExchangeRequestPending = 0;
    } else {
        DrawCardLarge(kCardX, kCardY, *card);
        Sheet().DrawLeftPart(kBarX, kBarY, kBarFrame, x.progress);
        const uint32_t now = timeGetTime();
        // At most one step is made per draw and more than 9 ms must have passed, so 229 steps take
        // at least 229 * 10 = 2290 ms. The unsigned difference stays right when timeGetTime wraps
        // to 0.
        if (now - x.stepTime > kStepMs) {
            x.stepTime = now;
            ++x.progress;
        }
        if (x.progress >= kCardSlotSteps) {
            // Without clearing the flag, the full bar would send the request again on the next
            // draw.
            g_ExchangeRequestPending = 0;
            SendCharacterCardExchange(MixCardSlot(0));
        }
    }
    x.button.Process(kMouseClick, Sheet());
    DrawInventoryPanel(kPanelItemScreenLayout);
    if (g_ExchangeScreen.resultValue > 0) {
        Sheet().Draw(CenterOnScreenX(321), CenterOnScreenY(175), kBoxFrame, kFacingRight);
        DrawTextCenteredF(479, 298, "%d", g_ExchangeScreen.resultValue);
        DrawButtonHover(kOkLeft, kOkTop, kOkRight, kOkBottom, kOkHover, kOkPressed, Sheet());
    }
    DrawMenus();
}

