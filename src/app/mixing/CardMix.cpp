/*
 * Drives the four screens that mix three cards, change a job, convert a card with a stone or add a
 * skill to a card. They share one update and one draw path, and GAME_SUN picks the layout row, the
 * timer and the inputs. The chosen cards and the stone are kept in g_MixWindow as positions, not
 * pointers. A click on the action button runs that screen's checks and opens its menu, which
 * carries its own readiness test, fee and request kind. ShowCardMixResult draws the cards, but
 * also clears stale choices and moves the result state back to idle.
 */
#include "app/mixing/CardMix.h"

#include "app/items/InventoryPanel.h"
#include "app/mixing/MixingWindow.h"
#include "core/GameState.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemListStrip.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTooltip.h"
#include "items/MixState.h"
#include "items/QuestRequests.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/WorldRows.h"

namespace {

constexpr int kCountBoxFrames = 50;
constexpr int kFailureBoxFrames = 5000;
constexpr int kShopZoneA = 527, kShopZoneB = 528;
// COLORREF keeps red in the lowest byte and green in the next, so this is full red plus full
// green.
constexpr COLORREF kYellow = 0x0000FFFF;

Sprite& Sheet() { return g_SingleModeSprite; }

// What differs between the four screens.
struct CardScreen {
    int state;
    int background, overlayA, overlayB;
    int listId;
    int offset;  // b: the vertical offset of the card boxes
    MixRect button;
};

// The offset shifts the card layout down. Here 29 puts the top card at 73 + 29 = 102 and the side
// cards at 233 + 29 = 262, the same tops as in kMixBoxes, so the two must be changed together.
constexpr CardScreen kMix = {kStateCardMix, 0, 44, 48, 1, 29, {213, 566, 294, 592}};
constexpr CardScreen kJobChange = {kStateJobChangeCardMix, 1, 45, 49, 2, 50, {213, 534, 294, 560}};
constexpr CardScreen kConversion = {kStateCardConversion, 2, 46, 50, 3, 0, {213, 534, 294, 560}};
constexpr CardScreen kNewSkill = {kStateNewSkillCardMix, 35, 47, 51, 4, 14, {210, 535, 291, 561}};

const CardScreen& ScreenOf(int state) {
    // A state other than the three named gets the card mix row, and TimerOf falls back the same
    // way.
    switch (state) {
    case kStateJobChangeCardMix: return kJobChange;
    case kStateCardConversion: return kConversion;
    case kStateNewSkillCardMix: return kNewSkill;
    default: return kMix;
    }
}

// The index is the mix slot. A box both takes the click that removes its card and places the hint
// shown while the slot is empty.
constexpr MixRect kMixBoxes[4] = {{197, 102, 305, 243}, {49, 262, 157, 403}, {344, 262, 452, 403}, {208, 402, 322, 549}};
constexpr MixRect kJobBoxes[3] = {{197, 123, 305, 264}, {49, 283, 157, 424}, {344, 283, 452, 424}};
constexpr MixRect kConversionCard = {49, 233, 157, 374}, kConversionStone = {230, 285, 271, 326},
                  kConversionResult = {344, 233, 452, 374};
constexpr MixRect kNewSkillCard = {46, 242, 160, 389}, kNewSkillItem = {224, 293, 276, 345},
                  kNewSkillResult = {341, 242, 455, 389};

// The result animation has one timer per screen, while the two kinds of failure share
// g_failureTimer.
MixAnimTimer g_resultTimer[4];
MixAnimTimer g_failureTimer;
int g_noticeCounter = 0;

MixAnimTimer& TimerOf(int state) {
    switch (state) {
    case kStateJobChangeCardMix: return g_resultTimer[1];
    case kStateCardConversion: return g_resultTimer[2];
    case kStateNewSkillCardMix: return g_resultTimer[3];
    default: return g_resultTimer[0];
    }
}

void QuestEvent(int id) { OnQuestEvent(id); }

bool Filled(int slot) { return MixSlotCard(slot) != nullptr; }

// A filled slot adds 1, giving 0 to 3. Slot 3 is left out because the card in it is optional.
int MaterialCount() { return Filled(0) + Filled(1) + Filled(2); }

bool StoneChosen() { return g_MixWindow.stonePage >= 0 && g_MixWindow.stoneSlot >= 0; }

// The stone is remembered by page and slot, so it is looked up anew at each use and may be another
// item by then. Callers have to expect null.
Item* StoneItem() { return StoneChosen() ? LocalItem(g_MixWindow.stonePage, g_MixWindow.stoneSlot) : nullptr; }

void DropStone() {
    g_MixWindow.stonePage = -1;
    g_MixWindow.stoneSlot = -1;
}

// Fewer than three material cards: the count text, and the update goes on.
bool CountRefused() {
    if (MaterialCount() >= 3) return false;
    RefuseMix("_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__");
    g_MessageBox.MessageBoxCountdown = kCountBoxFrames;
    return true;
}

// The action button's checks; false when a refusal ends the frame's update.
bool CardMixChecks() {
    if (CountRefused()) return true;
    // CountRefused has just shown that the three slots are filled, so these pointers can be
    // dereferenced.
    const Card* c[3] = {MixSlotCard(0), MixSlotCard(1), MixSlotCard(2)};
    // Grade 10 is the highest that passes. The comma runs RefuseMix first and then yields false,
    // which ends this frame's update.
    for (const Card* card : c)
        if (card->GetGrade() >= 11) return RefuseMix("_TEXT_NO_MIXCARD__"), false;
    const int grade = c[0]->GetGrade();
    // The fourth card has to match the grade too, unless its kind is kCardMixSuccess. Three cards
    // of grade 5 with a grade 4 card of another kind are refused.
    bool equal = c[1]->GetGrade() == grade && c[2]->GetGrade() == grade;
    if (const Card* support = MixSlotCard(3); support && support->GetKind() != kCardMixSuccess)
        equal = equal && support->GetGrade() == grade;
    if (!equal) return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__"), false;
    // Upgraded characters mix among themselves: counts of 0 and 3 pass, 1 and 2 are refused.
    int upgraded = 0;
    for (const Card* card : c) upgraded += IsUpgradedCharacter(card->GetCharacter());
    if (upgraded > 0 && upgraded < 3) return RefuseMix("_TEXT_NO_MIXCARD__"), false;
    // Raised as soon as the checks pass, before the player has answered the fee menu.
    QuestEvent(81);
    OpenMenuIfClosed(kMenuCardMixFee);
    return true;
}

bool JobChangeChecks() {
    if (CountRefused()) return true;
    const Card* c[3] = {MixSlotCard(0), MixSlotCard(1), MixSlotCard(2)};
    // Grades are compared first, so the tests below deal with a set of one grade. The fourth card
    // gets no exemption by kind, unlike in CardMixChecks.
    const int grade = c[0]->GetGrade();
    bool equal = c[1]->GetGrade() == grade && c[2]->GetGrade() == grade;
    if (const Card* extra = MixSlotCard(3)) equal = equal && extra->GetGrade() == grade;
    if (!equal) return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_GRADE_CARD__"), false;
    for (const Card* card : c)
        if (card->GetGrade() < 4) return RefuseMix("_TEXT_CARD_UPGRADE__"), false;
    for (const Card* card : c)
        if (IsUpgradedCharacter(card->GetCharacter())) return RefuseMix("_TEXT_NO_UPGRADECARD__"), false;
    // The last two tests narrow the characters down: base types first, then the same one on the
    // three cards. Comparing the second and third with the first is enough for that.
    for (const Card* card : c)
        if (!IsBaseCharacterType(card->GetCharacter())) return RefuseMix("_TEXT_NO_CHARACTERCARD__"), false;
    if (c[1]->GetCharacter() != c[0]->GetCharacter() || c[2]->GetCharacter() != c[0]->GetCharacter())
        return RefuseMix("_TEXT_MSGBOX_CAN_MIXING_ONLY_EQUAL_CHARACTER_CARD__"), false;
    OpenMenuIfClosed(kMenuJobChangeFee);
    return true;
}

bool ConversionChecks() {
    const Card* card = MixSlotCard(1);
    if (!card) return RefuseMix("_TEXT_CARD_CHANGE_UPCARD__"), false;
    const Item* stone = StoneItem();
    if (!stone) return RefuseMix("_TEXT_CHANGESTONE_UP__"), false;
    // A stone of the card's own character would change nothing, so the two have to differ. The new
    // skill screen demands the opposite: there they must be equal.
    if (card->GetCharacter() == stone->GetCharacter()) return RefuseMix("_TEXT_EQUEL_CHARACTER_NOCHANGE__"), false;
    if (IsUpgradedCharacter(card->GetCharacter())) return RefuseMix("_TEXT_NORMAL_CHARACTER_CARD_CAN__"), false;
    // Grade 8 still passes, grade 9 does not.
    if (card->GetGrade() > 8) return RefuseMix("_TEXT_NOCHANGE_NORMAL_ZETACARD__"), false;
    QuestEvent(85);
    OpenMenuIfClosed(kMenuCardConversionFee);
    return true;
}

// Slots 1..5 of a new-skill item are the card options 7..11.
int NewSkillOption(const Item& item) {
    // The slot number is read from the item's max life. A value of 1 gives option 7 and 5 gives
    // 11; other values give -1, which means there is no option to test.
    const int slot = item.GetMaxLife();
    return slot >= 1 && slot <= 5 ? 6 + slot : -1;
}

bool NewSkillChecks() {
    const Card* card = MixSlotCard(1);
    if (!card) return RefuseMix("_TEXT_CARD_ADDSKILL_UPCARD__"), false;
    const Item* item = StoneItem();
    if (!item) return RefuseMix("_TEXT_ADDSKILLSTONE_UP__"), false;
    if (card->GetCharacter() != item->GetCharacter()) return RefuseMix("_TEXT_EQUEL_CHARACTER_CHANGE__"), false;
    // An item without a level requirement suits cards up to grade 3. From grade 4 on, the item
    // must have one.
    if (item->GetRequiredLevel() == 0 && card->GetGrade() >= 4)
        return RefuseMix("_TEXT_ADDSKILL_UNIQUE_LOW_CAN_USE__"), false;
    // An option value of 0 or more means the place is already taken. With option -1 this test is
    // skipped and the menu opens.
    if (const int option = NewSkillOption(*item); option >= 0 && card->GetOptionValue(option) >= 0)
        return RefuseMix("_TEXT_ALREADY_ADDSKILL__"), false;
    OpenMenuIfClosed(kMenuNewSkillMix);
    return true;
}

void RemoveInputs(int state) {
    // Clicks on the boxes are ignored while the click delay runs. Removing a card just forgets its
    // index; the card itself stays among the user's cards.
    if (!IsClickDelayOver()) return;
    int16_t* slots = g_MixWindow.cardSlot;
    switch (state) {
    case kStateCardMix:
        for (int i = 0; i < 4; ++i)
            if (slots[i] != -1 && kMixBoxes[i].Clicked()) slots[i] = -1;
        break;
    case kStateJobChangeCardMix:
        for (int i = 0; i < 3; ++i)
            if (slots[i] != -1 && kJobBoxes[i].Clicked()) slots[i] = -1;
        break;
    case kStateCardConversion:
        // Slot 1 is the input card on this screen and on the new skill one. Slot 2 shows the
        // outcome there, so a click does not clear it.
        if (slots[1] != -1 && kConversionCard.Clicked()) slots[1] = -1;
        if (StoneChosen() && kConversionStone.Clicked()) DropStone();
        break;
    default:
        if (slots[1] != -1 && kNewSkillCard.Clicked()) slots[1] = -1;
        if (StoneChosen() && kNewSkillItem.Clicked()) DropStone();
        break;
    }
}

void UpdateCardScreen(bool (*checks)()) {
    // The reference points at a constant row, so the rest of the update keeps working for the
    // screen it started on even if GAME_SUN changes on the way.
    const CardScreen& s = ScreenOf(GAME_SUN);
    if (s.button.Clicked() && !checks()) return;
    UpdateMixMenusAndPanel();
    RemoveInputs(s.state);
    LeaveMixingWindowIfAsked(true);
}

void DrawBackground(const CardScreen& s) {
    Sheet().Draw(0, 0, s.background, kFacingRight);
    const User* me = LocalUser();
    // Without a local user the zone is -1, which matches neither shop zone, so no overlay is
    // drawn.
    const int zone = me ? me->zone : -1;
    if (zone == kShopZoneA) Sheet().Draw(0, 0, s.overlayA, kFacingRight);
    if (zone == kShopZoneB) Sheet().Draw(0, 0, s.overlayB, kFacingRight);
}

void DrawHints(int state) {
    // Runs after ShowCardMixResult in the same frame, so a slot that was just cleared there gets
    // its hint back without delay.
    switch (state) {
    case kStateCardMix:
        for (int i = 0; i < 3; ++i)
            if (!Filled(i)) DrawMixHint(kMixBoxes[i], "_TEXT_CARD_MIX_EQUAL_CARD_MIX_CAN__");
        if (!Filled(3)) DrawMixHint(kMixBoxes[3], "_TEXT_RAISE_SPACE_IN_CARD_MIX__");
        break;
    case kStateJobChangeCardMix:
        for (int i = 0; i < 3; ++i)
            if (!Filled(i)) DrawMixHint(kJobBoxes[i], "_TEXT_UPGRADE_CAN_CARD__");
        break;
    case kStateCardConversion:
        if (!Filled(1)) DrawMixHint(kConversionCard, "_TEXT_CARD_CHANGE_UPCARD__");
        if (!StoneChosen()) DrawMixHint(kConversionStone, "_TEXT_CHANGESTONE_UP__");
        if (!Filled(2)) DrawMixHint(kConversionResult, "_TEXT_CHANGESTONE_CHANGECARD__");
        break;
    default:
        if (!Filled(1)) DrawMixHint(kNewSkillCard, "_TEXT_CARD_ADDSKILL_UPCARD__");
        if (!StoneChosen()) DrawMixHint(kNewSkillItem, "_TEXT_ADDSKILLSTONE_UP__");
        if (!Filled(2)) DrawMixHint(kNewSkillResult, "_TEXT_ADDSKILL_CHANGECARD__");
        break;
    }
}

void DrawActionButton(const CardScreen& s) {
    const MixRect& r = s.button;
    switch (s.state) {
    case kStateCardMix:
        g_ButtonSprite.Draw(r.left, r.top, 24, kFacingRight);
        DrawButtonHover(r.left, r.top, r.right, r.bottom, 25, 26, g_ButtonSprite);
        break;
    case kStateJobChangeCardMix:
        Sheet().Draw(r.left, r.top, 29, kFacingRight);
        DrawButtonHover(r.left, r.top, r.right, r.bottom, 30, 31, Sheet());
        break;
    case kStateCardConversion:
        Sheet().Draw(r.left, r.top, 32, kFacingRight);
        DrawButtonHover(r.left, r.top, r.right, r.bottom, 33, 34, Sheet());
        break;
    default:
        // No idle frame is drawn for this button, unlike for the other three; just the hover and
        // pressed frames are handed over.
        DrawButtonHover(r.left, r.top, r.right, r.bottom, 36, 37, Sheet());
        break;
    }
}

void DrawCardScreen() {
    const CardScreen& s = ScreenOf(GAME_SUN);
    DrawBackground(s);
    DrawItemListIcons(317, 37, s.listId);
    ShowCardMixResult();
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawHints(s.state);
    DrawActionButton(s);
    ShowItemListTooltips(317, 37, s.listId);
    DrawMenus();
}

// The end of a lucky-card or insurance-card failure's animation.
void EndFailureAnimation() {
    // Read before the state is reset, because it picks the message. The reset to kMixIdle at the
    // end keeps this from running again on the next frame.
    const bool lucky = g_MixWindow.resultState == kMixLuckyFailure;
    RefuseMix(lucky ? "_TEXT_DISAPPEAR_ONLY_1CARD_LUCK_CARD_USE__" : "_TEXT_NO_DELETE_FOR_INSURANCE_CARD_USE__");
    g_MessageBox.MessageBoxCountdown = kFailureBoxFrames;
    if (User* me = LocalUser()) SettleMixFailure(me->cards);
    g_MixWindow.resultState = kMixIdle;
}

void CardTooltipOver(int slot, const MixRect& r) {
    const Card* card = MixSlotCard(slot);
    if (card && r.Over()) DrawCardTooltip(*card, false, 0, 0);
}

// A menu's inputs are complete; menus close themselves while drawing when not.
bool MaterialsComplete() { return MaterialCount() == 3; }
// The new skill menu uses this test as well. It looks at the card alone; the stone is tested by
// StoneScreenReady.
bool ConversionComplete() { return Filled(1); }

int64_t CardMixFee() { return GetCardMixFee(MixSlotCard(0), MixSlotCard(1), MixSlotCard(2)); }
int64_t JobChangeFee() {
    // Slot 0 speaks for the three cards, since the checks demand equal grades. An empty slot gives
    // a fee of 0.
    const Card* c = MixSlotCard(0);
    return c ? GetJobChangeFee(c->GetGrade()) : 0;
}
int64_t ConversionFee() { return GetCardConversionFee(MixSlotCard(1)); }

bool MaterialsReady() {
    // The same count as in CountRefused with the opposite sense: true means go on. It is tested
    // again because RemoveInputs can take a card out after the menu has opened.
    if (MaterialCount() >= 3) return true;
    RefuseMix("_TEXT_MSGBOX_ENABLE_IF_PUT_MORETHAN_CARD_3SHEET__");
    g_MessageBox.MessageBoxCountdown = kCountBoxFrames;
    return false;
}

bool StoneScreenReady(const char* noCard, const char* noStone) {
    // The card is asked for before the stone, in the same order as in the action button's checks.
    if (!Filled(1)) return RefuseMix(noCard), false;
    if (!StoneChosen()) return RefuseMix(noStone), false;
    return true;
}
bool ConversionReady() { return StoneScreenReady("_TEXT_CARD_CHANGE_UPCARD__", "_TEXT_CHANGESTONE_UP__"); }
bool NewSkillReady() { return StoneScreenReady("_TEXT_CARD_ADDSKILL_UPCARD__", "_TEXT_ADDSKILLSTONE_UP__"); }

constexpr MixMenu kCardMixMenu = {&MaterialsReady, false, &CardMixFee, [] { return MixRequest::kCardMix; }, true,
                                  nullptr};
constexpr MixMenu kJobChangeMenu = {&MaterialsReady, false, &JobChangeFee, [] { return MixRequest::kJobChange; }, true,
                                    nullptr};
constexpr MixMenu kConversionMenu = {&ConversionReady, true, &ConversionFee, [] { return MixRequest::kConversion; },
                                     true, nullptr};
// The fee function is null here, and DrawNewSkillMixMenu accordingly has no fee line.
constexpr MixMenu kNewSkillMenu = {&NewSkillReady, true, nullptr, [] { return MixRequest::kNewSkill; }, true, nullptr};

// Draws the panel; false when the menu closed itself.
bool DrawMenuPanel(bool complete) {
    // A card can leave its slot while the menu is up. A false result means the menu has just been
    // closed, so the caller must return without drawing its text or buttons.
    if (!complete) {
        CloseTopMenu();
        return false;
    }
    DrawMixMenuPanel();
    return true;
}

}  // namespace

// ---- placing

bool PlaceCardInMixSlot(int slot, int cardIndex) {
    // Without a local user nothing is placed and the result is false; otherwise the overload that
    // takes the card array decides.
    const User* me = LocalUser();
    if (!me) return false;
    return PlaceCardInMixSlot(me->cards, slot, cardIndex);
}

int SelectConversionStone(int32_t itemIndex, int page, int slot, int cardGrade, int requiredLevel) {
    int result = -1;
    // The stone is stored when it fits the card's grade, and the result becomes 0 instead of -1.
    // The level test comes later, so -2 replaces either value and leaves the stored position as it
    // is.
    if (ConversionStoneFits(itemIndex, cardGrade)) {
        g_MixWindow.stonePage = static_cast<int16_t>(page);
        g_MixWindow.stoneSlot = static_cast<int16_t>(slot);
        result = 0;
    }
    const User* me = LocalUser();
    if (me && requiredLevel > me->level) result = -2;
    return result;
}

bool SelectNewSkillItem(int32_t itemIndex, int page, int slot) {
    // Reached just for a new skill item; another item leaves the earlier choice in place.
    if (!IsNewSkillItem(itemIndex)) return false;
    g_MixWindow.stonePage = static_cast<int16_t>(page);
    g_MixWindow.stoneSlot = static_cast<int16_t>(slot);
    return true;
}

// ---- the four screens

void UpdateCardMix() { UpdateCardScreen(&CardMixChecks); }
void UpdateJobChangeCardMix() { UpdateCardScreen(&JobChangeChecks); }
void UpdateCardConversion() { UpdateCardScreen(&ConversionChecks); }
void UpdateNewSkillCardMix() { UpdateCardScreen(&NewSkillChecks); }

void DrawCardMix() { DrawCardScreen(); }
void DrawJobChangeCardMix() { DrawCardScreen(); }
void DrawCardConversion() { DrawCardScreen(); }
void DrawNewSkillCardMix() { DrawCardScreen(); }

void ShowCardMixResult() {
    const int state = GAME_SUN;
    if (state == kStateCardConversion || state == kStateNewSkillCardMix) {
        const bool conversion = state == kStateCardConversion;
        if (StoneChosen()) {
            const Item* item = StoneItem();
            // A position that no longer holds an item gives -1, which has to fail both kind tests
            // because the item is dereferenced below. A stale choice is dropped and the rest of
            // the drawing waits for the next frame.
            const int32_t index = item ? item->GetIndex() : -1;
            if (conversion ? !IsConversionStone(index) : !IsNewSkillItem(index)) {
                DropStone();
                return;
            }
            DrawItemAt(*item, 231, conversion ? 282 : 296);
        }
    }
    const CardScreen& s = ScreenOf(state);
    const int b = s.offset;
    const bool newSkill = state == kStateNewSkillCardMix;
    const int sideY = newSkill ? b + 227 : b + 233;
    // Indexed by mix slot: top, left, right, bottom and middle. With offset 29 their tops are 102,
    // 262, 262, 421 and 262. The new skill screen uses 227 for the sides, so its offset of 14
    // gives 241.
    const int at[kMixSlotCount][2] = {{197, b + 73}, {49, sideY}, {344, sideY}, {197, b + 392}, {197, b + 233}};
    for (int i = 0; i < kMixSlotCount; ++i) {
        if (g_MixWindow.cardSlot[i] == -1) continue;
        const Card* card = MixSlotCard(i);
        // Slots 0 to 3 are freed when their card is gone, so they count as empty from here on.
        // Slot 4 keeps its index and is simply not drawn.
        if (i < 4 && (!card || card->IsEmpty())) {
            g_MixWindow.cardSlot[i] = -1;
            continue;
        }
        if (card && !card->IsEmpty()) DrawCardLarge(at[i][0], at[i][1], *card);
    }
    CardTooltipOver(4, {197, b + 233, 305, b + 374});
    if (state == kStateCardConversion || newSkill) CardTooltipOver(2, {344, b + 233, 452, b + 374});
    if (newSkill) CardTooltipOver(1, {46, b + 224, 160, b + 371});
    // A true return from AnimateMixResult is taken as the end of the animation. The failure branch
    // also waits until no message box is open, since EndFailureAnimation puts up one of its own.
    if (g_MixWindow.resultState == kMixAnimating) {
        if (AnimateMixResult(TimerOf(state), 157, b + 209)) g_MixWindow.resultState = kMixIdle;
    } else if ((g_MixWindow.resultState == kMixLuckyFailure || g_MixWindow.resultState == kMixInsuranceFailure) &&
               !g_MessageBox.open) {
        if (AnimateMixResult(g_failureTimer, 157, 364)) EndFailureAnimation();
    }
    if (state == kStateCardMix) {
        // The counter runs from 0 to 21 and moves once per draw: 11 draws in white for 0 to 10,
        // then 11 in yellow for 11 to 21.
        const COLORREF colour = g_noticeCounter <= 10 ? kWhite : kYellow;
        DrawTextFontF(15, 87, colour, g_FontBold16B, "%s", MixText("_TEXT_UPGRADECARD_MSG__"));
        g_noticeCounter = g_noticeCounter >= 21 ? 0 : g_noticeCounter + 1;
    }
}

// ---- menus

void ProcessCardMixFeeMenu(int slot) { ProcessMixMenu(kCardMixMenu, slot); }
void ProcessJobChangeFeeMenu(int slot) { ProcessMixMenu(kJobChangeMenu, slot); }
void ProcessCardConversionFeeMenu(int slot) { ProcessMixMenu(kConversionMenu, slot); }
void ProcessNewSkillMixMenu(int slot) { ProcessMixMenu(kNewSkillMenu, slot); }

void DrawCardMixFeeMenu(int slot) {
    if (!DrawMenuPanel(MaterialsComplete())) return;
    // The fee is worked out anew on each draw, after the completeness test has made sure that the
    // three cards are there.
    DrawMixFeeLine(260, "_TEXT_NEED_A_TUBO_FOR_MIX__", CardMixFee());
    DrawMixLine(280, "_TEXT_NEWSKILL_DELETE_MIX__");
    DrawMixLine(300, "_TEXT_DO_YOU_MIX__");
    DrawMixMenuButtons(slot);
}

void DrawJobChangeFeeMenu(int slot) {
    if (!DrawMenuPanel(MaterialsComplete())) return;
    DrawMixFeeLine(260, "_TEXT_NEED_TUBO_A_FOR_JOB_CHANGE__", JobChangeFee());
    DrawMixLine(280, "_TEXT_NEWSKILL_DELETE_MIX__");
    DrawMixLine(300, "_TEXT_DO_YOU_JOB_CHANGE__");
    DrawMixMenuButtons(slot);
}

void DrawCardConversionFeeMenu(int slot) {
    if (!DrawMenuPanel(ConversionComplete())) return;
    // This menu has one line more than the other two with a fee, so its text starts 20 pixels
    // higher and still ends at 300.
    DrawMixFeeLine(240, "_TEXT_NEED_TUBO_FOR_TRANSLATION__", ConversionFee());
    DrawMixLine(260, "_TEXT_NEWSKILL_DELETE_MIX__");
    DrawMixLine(280, "_TEXT_PROBABILITY_DELETE_MIX__");
    DrawMixLine(300, "_TEXT_DO_YOU_TRANSLATION__");
    DrawMixMenuButtons(slot);
}

void DrawNewSkillMixMenu(int slot) {
    if (!DrawMenuPanel(ConversionComplete())) return;
    DrawMixLine(280, "_TEXT_DO_YOU_ADDSKILL__");
    DrawMixMenuButtons(slot);
}
