/*
 * Keeps the client's copy of the market's stalls and of one shop's goods, and turns clicks, drops
 * and typed prices into requests to the server. A listing runs from BeginRegister, which stores
 * the source, through the price menu, which stores the price and sends the request, to
 * CommitRegistration, which reads the stored source. Goods are held twice: the slot arrays are
 * what is shown, the owner arrays what the player listed. Their inventory places sit in
 * g_PersonalShopListing, which has to be freed along with them.
 */
#include "items/PersonalShop.h"

#include <limits>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemRequests.h"
#include "media/ArkArchive.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/ScreenRect.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"

// Map coordinates of each stall's foot; the array index is the stall number used in stalls and in
// the requests. Neighbours lie at least 160 apart on one axis, which with a reach of 80 keeps a
// player from standing at two stalls at once.
static const StallPosition kStallPositions[kPersonalShopStalls] = {
    {526, 708},   {686, 708},   {846, 708},   {1006, 708},  {1166, 708},  {1326, 708},  {1582, 580},
    {1742, 580},  {1902, 580},  {2062, 580},  {2222, 580},  {2382, 580},  {2542, 580},  {462, 996},
    {622, 996},   {782, 996},   {1102, 996},  {1262, 996},  {1422, 996},  {2030, 996},  {2190, 996},
    {2350, 996},  {2510, 996},  {2670, 996},  {2830, 996},  {462, 1283},  {622, 1283},  {782, 1283},
    {942, 1283},  {1102, 1283}, {1262, 1283}, {1422, 1283}, {1742, 1283}, {1902, 1283}, {2062, 1283},
    {2222, 1283}, {2382, 1283}, {2542, 1283}, {2702, 1283}, {2862, 1283},
};

PersonalShop& ThePersonalShop() { return HeldOrMade<PersonalShop>(GameData::kPersonalShop); }

namespace {

// An item's place is a page and slot pair, so both go together. The caller must work out the kind
// before it empties the slot.
void FreeSource(int slot, bool item) {
    PersonalShopListing& l = g_PersonalShopListing;
    if (item)
        l.itemPage[slot] = l.itemSlot[slot] = kNoListedSource;
    else
        l.card[slot] = kNoListedSource;
}

}  // namespace

std::string OpenedStallCaption(const std::string& nickname) {
    TextTable* t = TextTable::GetInstance();
    return FormatText("%s%s %s", nickname.c_str(), t->GetText("_TEXT_MYSHOP_WHO__", "님의"),
                      t->GetText("_TEXT_MYSHOP_SHOP__", "상점입니다"));
}

PersonalShop::PersonalShop() {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        stalls[i].x = kStallPositions[i].x;
        stalls[i].y = kStallPositions[i].y;
    }
}

void PersonalShop::Init() {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        // Wipes owner, state and captions, but also the spot, which is why the coordinates are
        // copied in again.
        stalls[i] = Stall{};
        stalls[i].x = kStallPositions[i].x;
        stalls[i].y = kStallPositions[i].y;
    }
    earnings = 0;
    viewedStall = ownStall = -1;
    ownView = false;
    selectedSlot = 0;
    selectedKind = 0;
    selectedPage = selectedItemSlot = selectedCardSlot = -1;
    expiryText.clear();
    savedCaption.clear();
    enteringTime = 0;
    ClearSlots(true);
    ResetListedSources();
}

void PersonalShop::ClearSlots(bool both) {
    titleEditing = titleWait = entering = false;
    for (int i = 0; i < kPersonalShopSlots; ++i) {
        slotItems[i].Reset();
        slotCards[i].Reset();
        slotPrices[i] = 0;
        // Without `both`, the owner's copies and sold flags outlast the shown goods. The listed
        // sources are untouched either way; Init and the close row of the own-stall menu reset
        // them separately.
        if (!both) continue;
        ownerItems[i].Reset();
        ownerCards[i].Reset();
        sold[i] = 0;
    }
}

void PersonalShop::ClearSlot(int slot) {
    if (slot == -1) {
        for (int i = 0; i < kPersonalShopSlots; ++i) {
            slotItems[i].Reset();
            slotCards[i].Reset();
            slotPrices[i] = 0;
        }
        return;
    }
    if (!IsShopSlot(slot)) return;
    // Must come before the resets: the item test decides whether an item or a card source is
    // freed, and on an emptied slot it would take the card branch.
    FreeSource(slot, !slotItems[slot].IsEmpty());
    slotItems[slot].Reset();
    slotCards[slot].Reset();
    ownerItems[slot].Reset();
    ownerCards[slot].Reset();
    sold[slot] = 0;
    slotPrices[slot] = 0;
}

void PersonalShop::ResetListedSources() { g_PersonalShopListing.ResetListedSources(); }

int PersonalShop::FindShopPosition(int x, int y, int localUser) const {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = stalls[i];
        // Both bounds are exclusive: at (600, 708) stall 0 is 74 away and matches, stall 1 is 86
        // away and does not, while x = 606 lies midway and matches neither.
        if (x <= s.x - kStallReach || x >= s.x + kStallReach || y <= s.y - kStallReach || y >= s.y + kStallReach)
            continue;
        // Ownership is tested only once a spot is in reach, so an owner standing elsewhere gets
        // kNoFreeStall. It goes before the free test so that an owner is not offered a second
        // stall.
        for (const Stall& other : stalls)
            if (other.owner >= 0 && other.owner == localUser) return kStallAlreadyOwned;
        if (s.owner == -1) return i;
    }
    return kNoFreeStall;
}

void PersonalShop::SetStandOwner(int stall, int owner) {
    if (IsStallIndex(stall)) stalls[stall].owner = owner;
}

void PersonalShop::MarkSlotSold(int slot, int seller) {
    if (!IsShopSlot(slot)) return;
    // Only a sale from the player's own stall marks the slot and frees its source. The kind is
    // read from the owner's copy, which stays filled while the shown goods are emptied below.
    if (IsStallIndex(ownStall) && stalls[ownStall].owner == seller) {
        sold[slot] = 1;
        FreeSource(slot, !ownerItems[slot].IsEmpty());
    }
    slotItems[slot].Reset();
    slotCards[slot].Reset();
    slotPrices[slot] = 0;
}

void PersonalShop::CommitRegistration(const Item* item, const Card* card) {
    const int s = selectedSlot;
    if (!IsShopSlot(s)) return;
    PersonalShopListing& l = g_PersonalShopListing;
    // The kind chosen at the drop and the pointer given must agree; otherwise nothing changes. The
    // source comes from the fields BeginRegister stored, and the price is already in slotPrices
    // from the price menu.
    if (selectedKind == 0 && item) {
        slotItems[s].CopyFrom(*item);
        l.itemPage[s] = static_cast<int16_t>(selectedPage);
        l.itemSlot[s] = static_cast<int16_t>(selectedItemSlot);
    } else if (selectedKind == 1 && card) {
        slotCards[s].CopyFrom(*card);
        l.card[s] = static_cast<int16_t>(selectedCardSlot);
    } else {
        return;
    }
    ownerItems[s].Reset();
    ownerCards[s].Reset();
    sold[s] = 0;
    ownerItems[s].CopyFrom(slotItems[s]);
    ownerCards[s].CopyFrom(slotCards[s]);
}

bool PersonalShop::SlotHoldsGoods(int slot) const {
    return IsShopSlot(slot) && (!slotItems[slot].IsEmpty() || !slotCards[slot].IsEmpty());
}

// Clearing `entering` ends the wait; left set, it would let CheckEnterTimeout send the player back
// to the market. Viewing another's shop leaves ownStall as it was.
void PersonalShop::Enter(int stall, bool own) {
    entering = false;
    ownView = own;
    if (own) ownStall = stall;
    viewedStall = stall;
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(kMarketSheetPath, kMarketSheetName, ".\\Data\\", kMarketArchive);
    GAME_SUN = kStatePersonalShop;
}

void PersonalShop::CheckEnterTimeout() {
    // Unsigned subtraction keeps the wait right when the clock wraps: from 4294967000 to 9704 is
    // 10000 ms, which gives up.
    if (!entering || timeGetTime() - enteringTime < kPersonalShopWaitMs) return;
    entering = false;
    viewedStall = -1;
    GAME_SUN = kStateZone;
}

// ---- the market and the shop's menus

namespace {

constexpr int kMenuGateMs = 300;
constexpr int kStallSignWidth = 122;
constexpr int kPriceDigits = 11;
constexpr int kPriceOkX = 316, kPriceCancelX = 407, kPriceButtonsY = 332;
constexpr int kButtonWidth = 81, kButtonHeight = 26;
constexpr int kPriceMenuFrame = 2;  // of Market.spr
constexpr ScreenRect kPriceButtonRow = {316, 332, 488, 358};

Sprite g_stallSheet;
bool g_stallSheetTried = false;

const char* ShopText(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void ShopBox(const char* key, const char* utf8) { ShowMessageBox(ShopText(key, utf8)); }

// Keeps the click or key that opened a menu from also confirming it: OK and Enter count only from
// 301 ms after the last menu change.
bool MenuGateOpen() { return timeGetTime() - MenuChangeTime() > static_cast<uint32_t>(kMenuGateMs); }

// The stall picture is not part of the market's data: it has a sheet of its
// own, read the first time the market is drawn. Without it the signs stand alone.
const Sprite* StallSheet() {
    if (!g_stallSheetTried) {
        // Set before loading, so a missing sheet is tried once and not read again on every frame.
        g_stallSheetTried = true;
        std::vector<uint8_t> bytes;
        if (LoadMemberOrFile(kStallSheetPath, kStallSheetName, ".\\Data\\", kMarketArchive, bytes))
            g_stallSheet.LoadFromMemory(kStallSheetPath, kStallSheetName, bytes);
    }
    return g_stallSheet.GetFrame(0) && g_stallSheet.GetFrame(0)->HasPixels() ? &g_stallSheet : nullptr;
}

// Places frame 0 with its bottom centre on (sx, sy): a 130 by 190 frame at (400, 300) starts at
// (335, 110). A silhouette is drawn three times, shifted one pixel left, down and right, so the
// picture laid over it leaves a coloured edge on those sides.
void DrawStallPicture(const Sprite& sheet, int sx, int sy, bool silhouette, uint16_t colour) {
    const int left = sx - sheet.GetWidth(0) / 2, top = sy - sheet.GetHeight(0);
    if (!silhouette) {
        sheet.Draw(left, top, 0, kFacingRight);
        return;
    }
    sheet.DrawSilhouette(left - 1, top, 0, kFacingRight, colour);
    sheet.DrawSilhouette(left, top + 1, 0, kFacingRight, colour);
    sheet.DrawSilhouette(left + 1, top, 0, kFacingRight, colour);
}

ScreenRect StallMenuRow(int r) { return {345, 260 + 23 * r, 455, 278 + 23 * r}; }

}  // namespace

bool ParseStallPrice(const std::string& text, int64_t& price) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still gives the largest int64_t and an 8 is refused.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    price = value;
    return true;
}

bool StallMenuOkOrEnter(int x, int y) {
    return IsMouseClicked(x, y, x + kButtonWidth, y + kButtonHeight) || TakeKeyPress(VK_RETURN);
}

void DrawStallMenuButtons(int y, int menuSlot) {
    // under another menu only the box shows
    if (!MenuOnTop(menuSlot)) return;
    g_ButtonSprite.Draw(kPriceOkX, y, 0, kFacingRight);
    g_ButtonSprite.Draw(kPriceCancelX, y, 3, kFacingRight);
    DrawButtonHover(kPriceOkX, y, kPriceOkX + kButtonWidth, y + kButtonHeight, 1, 2, g_ButtonSprite);
    DrawButtonHover(kPriceCancelX, y, kPriceCancelX + kButtonWidth, y + kButtonHeight, 4, 5, g_ButtonSprite);
}

void PersonalShop::UpdateMarket(int viewX, int viewY) {
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = stalls[i];
        if (s.owner < 0 || s.owner >= kStallOwnerLimit) continue;
        // a stall still being prepared takes no clicks
        if (s.state != kStallOpen || MenuDepth() != 0) continue;
        const int sx = s.x - viewX, sy = s.y - viewY;
        if (!IsMouseClicked(sx - kStallHalfWidth, sy - kStallHeight, sx + kStallHalfWidth, sy)) continue;
        ownView = false;
        if (s.owner == g_localUserIndex) {
            ownView = true;
            OpenMenuIfClosed(kMenuOwnStall);
        } else {
            SendStallView(i);
        }
        return;
    }
}

void PersonalShop::DrawMarket(int viewX, int viewY) {
    const Sprite* sheet = StallSheet();
    for (int i = 0; i < kPersonalShopStalls; ++i) {
        const Stall& s = stalls[i];
        if (s.owner < 0 || s.owner >= kStallOwnerLimit) continue;
        const int sx = s.x - viewX, sy = s.y - viewY;
        if (sheet) {
            // Outlines go under the picture, and the green hover one after the yellow own-stall
            // one, so hovering turns the player's own stall green as well.
            if (s.owner == g_localUserIndex) DrawStallPicture(*sheet, sx, sy, true, MakeColor16(255, 255, 0));
            if (MenuDepth() == 0 &&
                IsMouseOver(sx - kStallHalfWidth, sy - kStallHeight, sx + kStallHalfWidth, sy))
                DrawStallPicture(*sheet, sx, sy, true, MakeColor16(0, 255, 0));
            DrawStallPicture(*sheet, sx, sy, false, 0);
        }
        const char* sign = s.state == kStallPreparing
                               ? ShopText("_TEXT_READYING_OPEN_MYSHOP__", "상점오픈을 준비중입니다")
                               : s.caption.c_str();
        DrawTextWrapped(sx - 53, sy - 145, kStallSignWidth, sign, 0);
    }
}

void PersonalShop::BeginRegister(int slot, int cardFlag, int pageOrCardSlot, int itemSlot) {
    if (!IsShopSlot(slot)) return;
    if (SlotHoldsGoods(slot)) {
        ShopBox("_TEXT_ALREADY_ADDITEM__", "이미 아이템이 등록되어 있습니다");
        return;
    }
    if (IsStallIndex(ownStall) && stalls[ownStall].state == kStallOpen) {
        ShopBox("_TEXT_NOCHANGE_MYSHOP__", "한번상점을 개설하면 수정이불가능합니다. 다시 개설해 주십시오");
        return;
    }
    if (!IsStallIndex(viewedStall) || stalls[viewedStall].owner != g_localUserIndex) return;
    selectedSlot = slot;
    // The fields of the other kind become -1: a card from box slot 12 is kept as page -1, item
    // slot -1, card slot 12.
    selectedKind = cardFlag ? 1 : 0;
    selectedPage = cardFlag ? -1 : pageOrCardSlot;
    selectedItemSlot = cardFlag ? -1 : itemSlot;
    selectedCardSlot = cardFlag ? pageOrCardSlot : -1;
    ClearTextInput();
    titleEditing = false;
    OpenMenuIfClosed(kMenuStallPrice);
}

void PersonalShop::ProcessPriceMenu(int menuSlot) {
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    const ScreenRect& row = kPriceButtonRow;
    // A press outside the row cancels without waiting for the gate. The row runs from 316 to 488
    // and so covers the gap between the buttons, where a press does nothing.
    if (MouseDown() && !IsMouseOver(row.left, row.top, row.right, row.bottom)) {
        CloseTopMenu();
        return;
    }
    if (StallMenuOkOrEnter(kPriceOkX, kPriceButtonsY)) {
        if (!MenuGateOpen()) return;
        int64_t price = 0;
        // A refused price sends nothing, but the menu closes all the same. An empty text reads as
        // 0 and is sent.
        if (ParseStallPrice(TypedText(), price) && IsShopSlot(selectedSlot)) {
            const bool card = selectedKind == 1;
            // Stored now because CommitRegistration receives no price. For a card the request
            // carries the box slot where an item has its page, with -1 as item slot.
            slotPrices[selectedSlot] = price;
            SendStallRegister(viewedStall, selectedSlot, selectedKind, card ? selectedCardSlot : selectedPage,
                              selectedItemSlot, price);
        }
        ClearTextInput();
        CloseTopMenu();
        return;
    }
    if (IsMouseClicked(kPriceCancelX, kPriceButtonsY, kPriceCancelX + kButtonWidth, kPriceButtonsY + kButtonHeight) &&
        timeGetTime() - MenuChangeTime() >= 301)
        CloseTopMenu();
}

void PersonalShop::DrawPriceMenu(int menuSlot) {
    g_SingleModeSprite.Draw(CenterOnScreenX(240), CenterOnScreenY(142), kPriceMenuFrame, kFacingRight);
    if (!MenuOnTop(menuSlot)) return;
    DrawInputField(369, 279, kPriceDigits, 0xFFFFFF);
    DrawStallMenuButtons(kPriceButtonsY, menuSlot);
}

void PersonalShop::ProcessStallMenu(int menuSlot) {
    if (!MenuOnTop(menuSlot) || g_MessageBox.open) return;
    for (int r = 0; r < 3; ++r) {
        const ScreenRect row = StallMenuRow(r);
        if (!IsMouseClicked(row.left, row.top, row.right, row.bottom)) continue;
        switch (r) {
        case 0:
            viewedStall = ownStall;
            titleEditing = titleWait = false;
            CloseTopMenu();
            ResetListedSources();
            // the view request clears the shown goods and waits for the answer
            SendStallView(viewedStall);
            break;
        case 1:
            // Clears the local goods and frees the sources at once, without waiting for an answer;
            // ownStall stays set here, and OwnShopOpen with it.
            viewedStall = ownStall;
            ClearSlots(true);
            ResetListedSources();
            CloseTopMenu();
            SendStallClose(ownStall);
            break;
        default:
            viewedStall = -1;
            CloseTopMenu();
            break;
        }
        return;
    }
}

void PersonalShop::DrawStallMenu(int menuSlot) {
    TintBox(337, 246, 462, 341, 30, 30, 30);
    Sprite& world = WorldSheet();
    world.Draw(337, 244, 49, kFacingRight);
    for (int y : {264, 284, 304}) world.Draw(337, y, 50, kFacingRight);
    world.Draw(337, 324, 51, kFacingRight);
    static const char* const kRows[3][2] = {
        {"_TEXT_MYSHOP_IN__", "상점보기"}, {"_TEXT_MYSHOP_CLOSE__", "상점닫기"}, {"_TEXT_MYSHOP_OK__", "닫기"}};
    for (int r = 0; r < 3; ++r) {
        const char* text = ShopText(kRows[r][0], kRows[r][1]);
        DrawTextCenteredF(400, 264 + 23 * r, "%s", text);
        const ScreenRect row = StallMenuRow(r);
        if (!MenuOnTop(menuSlot) || !IsMouseOver(row.left, row.top, row.right, row.bottom)) continue;
        // The fill covers the row, so the text is drawn a second time over it.
        FillBox(row.left, row.top, row.right, row.bottom, MakeColor16(0, 114, 255));
        DrawTextCenteredF(400, 264 + 23 * r, "%s", text);
        DrawBox(row.left, row.top, row.right, row.bottom, MakeColor16(0, 0, 0));
    }
}
