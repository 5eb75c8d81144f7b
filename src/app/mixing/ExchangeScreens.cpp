/*
 * Drives the exchange screens from two tables: kCountedScreens for offers whose allowed number is
 * already worked out in g_ExchangeScreen, and kMarkScreens for screens that divide the count of
 * one inventory item by a row's cost. Open() loads the sheet and resets the shared state, the
 * update functions check a click and send the offer's kind, and the draw functions show the
 * numbers from the same table rows. g_ExchangeRequestPending links them: SendOffer sets it, and
 * further offers are ignored until it is cleared. InstallExchangeScreens() ties each state to its
 * update and draw functions.
 */
#include "app/mixing/ExchangeScreens.h"

#include "items/MixState.h"

#include "app/items/InventoryPanel.h"
#include "app/items/ScreenDrops.h"
#include "app/mixing/CardSlotExchange.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemScreen.h"
#include "items/ItemTooltip.h"
#include "items/MixState.h"
#include "items/PersonalShop.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemMessages.h"
#include "online/OnlineSeams.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"

namespace {

constexpr int kShortageBoxCount = 30;
constexpr int kOfferNormal = 30, kOfferHover = 31, kOfferPressed = 32;
constexpr COLORREF kYellow = 0x00FFFF;  // 0x00BBGGRR

Sprite& Sheet() { return g_SingleModeSprite; }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// One button of a counted screen. The button and its number have their own positions, kind is the
// value sent in the request, and shortageKey names the text for a click while the count is below
// 1.
struct Offer {
    int buttonX, buttonY, countX, countY, kind;
    const char* shortageKey;
};

// The counted-item screens: their background frame, offers and counters.
struct CountedScreen {
    int state, background;
    const Offer* offers;
    int offerCount;
    bool refusesWithOwnShop;
    // A function and not a pointer, because the key screens gather their numbers anew at each
    // call.
    const int32_t* (*counters)();
};

// The row order has to match g_ExchangeScreen.gems, since row i shows and tests counters[i]. The
// kinds do not follow that order: the fifth row reads counter 4 and sends kind 2.
constexpr Offer kGemOffers[] = {
    {386, 178, 308, 180, 4, "_TEXT_NO_BASICBOSUK__"},   {386, 236, 308, 238, 14, "_TEXT_NO_MAGICBOSUK__"},
    {386, 294, 308, 296, 15, "_TEXT_NO_RAREBOSUK__"},   {386, 352, 308, 354, 16, "_TEXT_NO_SPECIALBOSUK__"},
    {386, 410, 308, 412, 2, "_TEXT_NO_UNIQUEBOSUK__"},  {386, 468, 308, 470, 3, "_TEXT_NO_EPICBOSUK__"},
    {386, 526, 308, 528, 5, "_TEXT_NO_HEROBOSUK__"},
};
constexpr Offer kGemSetOffers[] = {
    {379, 205, 244, 215, 4, "_TEXT_SHORTAGE_BOSUK__"},  {379, 261, 244, 271, 5, "_TEXT_SHORTAGE_BOSUK__"},
    {379, 317, 244, 326, 6, "_TEXT_SHORTAGE_BOSUK__"},  {379, 373, 244, 382, 7, "_TEXT_SHORTAGE_BOSUK__"},
    {379, 427, 244, 437, 8, "_TEXT_SHORTAGE_BOSUK__"},  {379, 479, 244, 490, 9, "_TEXT_SHORTAGE_BOSUK__"},
    {379, 535, 244, 546, 10, "_TEXT_SHORTAGE_BOSUK__"},
};
constexpr Offer kKeyOffers[] = {
    {363, 279, 276, 259, 10, "_TEXT_SHORTAGE_KEY__"},
    {363, 415, 276, 387, 11, "_TEXT_SHORTAGE_KEY__"},
    {362, 549, 307, 520, 12, "_TEXT_SHORTAGE_KEY_SOULSTONE__"},
};
constexpr Offer kTrophyOffers[] = {
    {363, 279, 276, 259, 7, "_TEXT_SHORTAGE_TROPHY__"},
    {363, 415, 276, 387, 8, "_TEXT_SHORTAGE_TROPHY__"},
    {362, 549, 307, 520, 9, "_TEXT_SHORTAGE_TROPHY_SOULSTONE__"},
};
constexpr Offer kGiftBagOffers[] = {{363, 414, 282, 379, 17, "_TEXT_SHORTAGE_GIFTBOX__"}};
constexpr Offer kFishOffers[] = {
    {399, 135, 213, 146, 20, "_TEXT_SHORTAGE_FISH__"}, {399, 176, 213, 189, 21, "_TEXT_SHORTAGE_FISH__"},
    {399, 217, 213, 230, 22, "_TEXT_SHORTAGE_FISH__"}, {399, 258, 213, 270, 23, "_TEXT_SHORTAGE_FISH__"},
    {399, 299, 213, 312, 24, "_TEXT_SHORTAGE_FISH__"}, {399, 366, 213, 377, 25, "_TEXT_SHORTAGE_FISH__"},
};

// The key screens show total, total / 20 and the pairs.
const int32_t* KeyCounters() {
    // Static so that the returned pointer stays valid after the call. The key and trophy screens
    // share it, and each call overwrites the numbers of the one before.
    static int32_t shown[3];
    const int32_t* o = g_ExchangeScreen.keyOffers;
    shown[0] = o[kKeyTotal];
    shown[1] = o[kKeyTwenties];
    shown[2] = o[kKeyPairs];
    return shown;
}

// A row's offerCount must not exceed the numbers its counters function points at: gift bags return
// the address of a single integer, so that screen can have one offer only.
constexpr CountedScreen kCountedScreens[] = {
    {kStateGemExchange, 0, kGemOffers, 7, true, [] { return static_cast<const int32_t*>(g_ExchangeScreen.gems); }},
    {kStateGemSetExchange, 1, kGemSetOffers, 7, false,
     [] { return static_cast<const int32_t*>(g_ExchangeScreen.gemSets); }},
    {kStateKeyExchange, 1, kKeyOffers, 3, true, &KeyCounters},
    {kStateTrophyExchange, 2, kTrophyOffers, 3, true, &KeyCounters},
    {kStateGiftBagExchange, 4, kGiftBagOffers, 1, false, []() -> const int32_t* { return &g_ExchangeScreen.giftBags; }},
    {kStateFishExchange, 3, kFishOffers, 6, false, [] { return static_cast<const int32_t*>(g_ExchangeScreen.fish); }},
};

// Shared by the counted screens, as UpdateCounted sets the positions again on each update. Seven
// is the largest offerCount in the table; a longer offer list needs a larger array.
ImageButton g_offerButtons[7];

const CountedScreen& Screen(int state) {
    for (const CountedScreen& s : kCountedScreens)
        if (s.state == state) return s;
    // Falls back to the gem screen so that the reference is valid for an unknown state too.
    return kCountedScreens[0];
}

// The close button or the Escape edge: back to the zone; true when left.
bool LeaveAsked() {
    const ItemScreenLayout& l = g_ItemScreenLayout;
    if (!IsCloseButtonClicked(l.closeLeft, l.closeTop, l.closeRight, l.closeBottom) && !KeyPressed(VK_ESCAPE))
        return false;
    ConsumeKeyPress(VK_ESCAPE);
    GAME_SUN = kStateZone;
    return true;
}

void SendOffer(int kind) {
    g_ExchangeRequestPending = 1;
    SendExchangeRequest(kind);
}

void UpdateCounted(const CountedScreen& s) {
    for (int i = 0; i < s.offerCount; ++i) {
        const Offer& o = s.offers[i];
        g_offerButtons[i].Init(o.buttonX, o.buttonY, kOfferNormal, kOfferHover, kOfferPressed, 0, 0);
    }
    const int32_t* counters = s.counters();
    for (int i = 0; i < s.offerCount; ++i) {
        if (!g_offerButtons[i].CheckClick(kMouseClick, g_ButtonSprite)) continue;
        if (s.refusesWithOwnShop && ExchangeScreen::RefuseWhilePersonalShopOpen()) return;
        if (g_ExchangeRequestPending) continue;
        // The counter holds how often the offer can be made, not what it costs, so 1 is enough for
        // any offer.
        if (counters[i] < 1) {
            ShowMessageBox(Text(s.offers[i].shortageKey, ""));
            g_MessageBox.MessageBoxCountdown = kShortageBoxCount;
            continue;
        }
        SendOffer(s.offers[i].kind);
    }
    if (LeaveAsked()) return;
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void DrawCounted(const CountedScreen& s) {
    Sheet().Draw(0, 0, s.background, kFacingRight);
    const int32_t* counters = s.counters();
    for (int i = 0; i < s.offerCount; ++i)
        DrawTextPlain(s.offers[i].countX, s.offers[i].countY, FormatText("%d", counters[i]).c_str(), kBlack);
    // Process uses the positions set by UpdateCounted, so an update has to come before the first
    // draw of a screen.
    for (int i = 0; i < s.offerCount; ++i) g_offerButtons[i].Process(kMouseClick, g_ButtonSprite);
}

// Kept apart from DrawCounted because the fish screen draws its item info between the panel and
// the menus.
void DrawCountedEnd() {
    DrawInventoryPanel(kPanelItemScreenLayout);
    DrawMenus();
}

// The attendance and mark exchanges: one counted item, rows of costs.
struct MarkScreen {
    int state, background;
    int32_t item;
    // Only the first "rows" entries are used. The rest are 0 and must stay out of reach, as
    // DrawMarkExchange divides by the cost.
    int costs[10];
    int rows, firstKind, clickTop, drawTop, countX;
    const char* headerKey;
    int headerX, headerY;
    const char* shortageKey;
};

// Row r sends firstKind + r, so the screens take the kinds 37 to 46, 47 to 56, 57 to 61 and 74 to
// 82. An eleventh row on the first screen would run into kind 47 of the second.
constexpr MarkScreen kMarkScreens[] = {
    {kStateAttendanceExchange, 18, 359, {1, 5, 10, 15, 20, 25, 30, 40, 50, 60}, 10, 37, 180, 180, 194,
     "_TEXT_MY_ATTENDUP__", 365, 144, "_TEXT_SHORTAGE_ATTENDITEM__"},
    {kStateAttendanceExchange2, 19, 361, {1, 5, 10, 15, 20, 25, 30, 40, 50, 60}, 10, 47, 148, 148, 194,
     "_TEXT_MY_ATTENDUP__", 340, 90, "_TEXT_SHORTAGE_ATTENDITEM__"},
    {kStateMarkExchange, 20, 5200, {10, 20, 30, 50, 100}, 5, 57, 149, 148, 194, "_TEXT_MY_MARKUP__", 340, 90,
     "_TEXT_SHORTAGE_EVENTITEM__"},
    {kStateMarkExchange2, 28, 5200, {5, 10, 15, 20, 30, 60, 80, 100, 120}, 9, 74, 149, 148, 200,
     "_TEXT_MY_MARKUP__", 340, 90, "_TEXT_SHORTAGE_EVENTITEM__"},
};
constexpr int kRowStep = 41, kRowLeft = 399, kRowRight = 480, kRowHeight = 26;

const MarkScreen* Marks(int state) {
    for (const MarkScreen& m : kMarkScreens)
        if (m.state == state) return &m;
    return nullptr;
}

int32_t LocalCount(int32_t item) { return CountUserItem(g_localUserIndex, item); }

constexpr int32_t kFishRewards[] = {8211, 8193, 8199, 8205, 8216};

}  // namespace

void ExchangeScreen::Open(int state) {
    CloseAllMenus();
    ClearTextInput();
    // The mixing screens draw from the same g_SingleModeSprite with other frames, so the sheet is
    // loaded anew at each opening.
    Sheet().Release();
    Sheet().Load(".\\Data\\Event.spr", "Event.spr", ".\\Data\\", "Sprite0002.ark");
    // Has to come before GAME_SUN changes, or the state being left would be lost.
    SAVE_SUN = GAME_SUN;
    GAME_SUN = state;
    // A request left unanswered on an earlier screen would otherwise block the offers here.
    g_ExchangeRequestPending = 0;
    g_ShopFirstRow = 0;
    // the card slot screen's card is the first of them
    for (int16_t& slot : g_MixWindow.cardSlot) slot = -1;
    g_ExchangeScreen.resultValue = 0;
}

bool ExchangeScreen::RefuseWhilePersonalShopOpen() {
    if (!ThePersonalShop().OwnShopOpen()) return false;
    ShowMessageBox(Text("_TEXT_MYSHOP_NO_CHANGE__", "개인상점이 있을땐 교환 불가능합니다"));
    return true;
}

void ExchangeScreen::UpdateGemExchange() { UpdateCounted(Screen(kStateGemExchange)); }
void ExchangeScreen::UpdateGemSetExchange() { UpdateCounted(Screen(kStateGemSetExchange)); }
void ExchangeScreen::UpdateKeyExchange() { UpdateCounted(Screen(kStateKeyExchange)); }
void ExchangeScreen::UpdateTrophyExchange() { UpdateCounted(Screen(kStateTrophyExchange)); }
void ExchangeScreen::UpdateGiftBagExchange() { UpdateCounted(Screen(kStateGiftBagExchange)); }
void ExchangeScreen::UpdateFishExchange() { UpdateCounted(Screen(kStateFishExchange)); }

void ExchangeScreen::DrawGemExchange() {
    DrawCounted(Screen(kStateGemExchange));
    DrawCountedEnd();
}
void ExchangeScreen::DrawGemSetExchange() {
    DrawCounted(Screen(kStateGemSetExchange));
    DrawCountedEnd();
}
void ExchangeScreen::DrawKeyExchange() {
    DrawCounted(Screen(kStateKeyExchange));
    DrawCountedEnd();
}
void ExchangeScreen::DrawTrophyExchange() {
    DrawCounted(Screen(kStateTrophyExchange));
    DrawCountedEnd();
}
void ExchangeScreen::DrawGiftBagExchange() {
    DrawCounted(Screen(kStateGiftBagExchange));
    DrawCountedEnd();
}
void ExchangeScreen::DrawFishExchange() {
    DrawCounted(Screen(kStateFishExchange));
    DrawInventoryPanel(kPanelItemScreenLayout);
    for (int i = 0; i < 5; ++i) {
        // The reward boxes are 38 high and 41 apart: box 3 spans 253 to 291. The gaps leave at
        // most one of them under the mouse, hence the break.
        const int top = 130 + kRowStep * i;
        if (!IsMouseOver(253, top, 291, top + 38)) continue;
        DrawItemInfoPanel(kFishRewards[i], 256, 180, 0, 1);
        break;
    }
    DrawMenus();
}

void ExchangeScreen::UpdateMarkExchange() {
    const MarkScreen* m = Marks(GAME_SUN);
    // Leaving is tested before the rows, so a frame that closes the screen sends nothing.
    if (!m || LeaveAsked()) return;
    const int32_t count = LocalCount(m->item);
    for (int r = 0; r < m->rows; ++r) {
        const int top = m->clickTop + kRowStep * r;
        if (!IsMouseClicked(kRowLeft, top, kRowRight, top + kRowHeight) || g_ExchangeRequestPending) continue;
        // Room for the reward comes first: with a full inventory and too few items the player
        // reads only about the space.
        if (!HasFreeInventorySlot())
            ShowMessageBox(Text("_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__", "보관함 공간이 부족합니다"));
        else if (count < m->costs[r])
            ShowMessageBox(Text(m->shortageKey, ""));
        else
            SendOffer(m->firstKind + r);
    }
    ProcessMenuInput();
    UpdateInventoryPanel(kPanelItemScreenLayout);
}

void ExchangeScreen::DrawMarkExchange() {
    const MarkScreen* m = Marks(GAME_SUN);
    if (!m) return;
    Sheet().Draw(0, 0, m->background, kFacingRight);
    const int32_t count = LocalCount(m->item);
    DrawTextFontF(m->headerX, m->headerY, kYellow, g_FontBold16A, "%s : %d", Text(m->headerKey, ""), count);
    for (int r = 0; r < m->rows; ++r) {
        const int top = m->drawTop + kRowStep * r;
        // Integer division gives the whole exchanges: 23 items show 23, 4, 2, 1 and 1 for the
        // costs 1, 5, 10, 15 and 20, and 0 for the higher ones.
        DrawTextPlain(m->countX, top + 15, FormatText("%d", count / m->costs[r]).c_str(), kBlack);
        DrawButtonHover(kRowLeft, top, kRowRight, top + kRowHeight, kOfferHover, kOfferPressed, g_ButtonSprite);
    }
    DrawCountedEnd();
}

namespace {

// A card let go on the character card slot goes into it.
bool DropCardOnCardSlot(int cardSlot) {
    // The answer says that the drop was over the slot, not that the card was taken: a card of
    // another grade gives true too. The rectangle repeats the one in CardSlotExchange.cpp and has
    // to change with it.
    if (!IsMouseOver(198, 126, 314, 275)) return false;
    PutCardIntoExchangeSlot(cardSlot);
    return true;
}

}  // namespace

void InstallExchangeScreens() {
    RegisterScreen(kStateGemExchange, &ExchangeScreen::UpdateGemExchange, &ExchangeScreen::DrawGemExchange);
    RegisterScreen(kStateGemSetExchange, &ExchangeScreen::UpdateGemSetExchange, &ExchangeScreen::DrawGemSetExchange);
    RegisterScreen(kStateKeyExchange, &ExchangeScreen::UpdateKeyExchange, &ExchangeScreen::DrawKeyExchange);
    RegisterScreen(kStateTrophyExchange, &ExchangeScreen::UpdateTrophyExchange, &ExchangeScreen::DrawTrophyExchange);
    RegisterScreen(kStateGiftBagExchange, &ExchangeScreen::UpdateGiftBagExchange, &ExchangeScreen::DrawGiftBagExchange);
    RegisterScreen(kStateFishExchange, &ExchangeScreen::UpdateFishExchange, &ExchangeScreen::DrawFishExchange);
    // The four states share one pair of functions, which look up their row by GAME_SUN, so a new
    // row in kMarkScreens is registered without further code.
    for (const MarkScreen& m : kMarkScreens)
        RegisterScreen(m.state, &ExchangeScreen::UpdateMarkExchange, &ExchangeScreen::DrawMarkExchange);
    RegisterScreen(kStateCharacterCardSlot, &UpdateCharacterCardSlot, &DrawCharacterCardSlot);
    RegisterScreenDrops(kStateCharacterCardSlot, {.cardDrop = &DropCardOnCardSlot});
}
