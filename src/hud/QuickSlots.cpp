/*
 * Keeps eight shortcuts that name inventory records by page and slot and hold no item themselves,
 * so the record is looked up again at each use. HandleInput drops shortcuts that no longer fit and
 * passes clicks to the item-use seam, while Draw and DrawTooltip only read. RemoveUsedItem repairs
 * shortcuts after a record is spent. The bar is stored as a fixed-size image tied to the account,
 * so the local user and the inventory must be filled in before Load.
 */
#include "hud/QuickSlots.h"

#include <cstring>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "hud/HudSeams.h"
#include "hud/HudSprites.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"
#include "items/ItemListStrip.h"
#include "items/ItemPictures.h"
#include "items/ItemRequests.h"
#include "items/ItemTables.h"
#include "items/ItemUseState.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "platform/Files.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"

QuickSlotBar g_QuickSlotBar;

namespace {

constexpr int kEquipKindPet = 7;
constexpr int kUseTypeNotForSlots = 6;
constexpr int kTooltipGreen = 0x00FF00;  // COLORREF of RGB(0, 255, 0)

// Null without an item table, so callers test the result before reading the definition.
const ItemInfo* DefinitionOf(int32_t itemIndex) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(itemIndex) : nullptr;
}

// Slot 0 starts at 235 and slot 7 at 235 + 41 * 7 = 522.
int SlotLeft(int i) { return kQuickSlotX + kQuickSlotStep * i; }

// The bar is neither drawn nor clickable here; in the darkened zones it is drawn.
bool BarHiddenInZone(int zone) { return zone == kSkyArenaZone || zone == kTeamBattleZone; }

const Item* SlotItem(const QuickSlotBar& bar, int i) {
    return LocalInventoryItemAt(bar.tabs[i], bar.slots[i]);
}

void DarkenBox(int left, int top, int right, int bottom) { TintBox(left, top, right, bottom, 30, 30, 30); }

}  // namespace

// The equipped positions start at 0, whereas ClearEquipSlots later marks them with -1.
QuickSlotBar::QuickSlotBar() {
    Clear();
    for (auto& kind : equippedPositions)
        for (int16_t& v : kind) v = 0;
}

// IsEmpty looks at slots alone; EmptySlot therefore leaves the old page number in tabs, and only
// this function resets both.
void QuickSlotBar::Clear() {
    for (int i = 0; i < kQuickSlotCount; ++i) {
        tabs[i] = 255;
        slots[i] = -1;
    }
}

// Saving the emptied bar also overwrites the stored shortcuts, so they do not come back with the
// next Load.
void QuickSlotBar::Reset() {
    Clear();
    if (User* me = LocalUser()) me->mobileId = -1;
    Save();
}

// Bytes 0..29 hold the account id padded with zeros, followed by three bytes a slot: page, then
// the record's low and high byte. Slot 2 starts at 30 + 3 * 2 = 36, and 30 + 3 * 8 gives the 54
// bytes of the file.
void EncodeQuickSlots(const QuickSlotBar& bar, const char* accountId, uint8_t (&out)[kQuickSlotFileSize]) {
    std::memset(out, 0, sizeof out);
    const size_t n = accountId ? strnlen(accountId, kQuickSlotAccountSize - 1) : 0;
    std::memcpy(out, accountId, n);
    for (int i = 0; i < kQuickSlotCount; ++i) {
        uint8_t* p = out + kQuickSlotAccountSize + 3 * i;
        p[0] = bar.tabs[i];
        // An empty slot's -1 is written as FF FF, which the decoder's cast to int16_t turns back
        // into -1.
        const uint16_t s = static_cast<uint16_t>(bar.slots[i]);
        p[1] = static_cast<uint8_t>(s & 0xFF);
        p[2] = static_cast<uint8_t>(s >> 8);
    }
}

// All checks come before the first slot is written, so the bar is unchanged whenever this returns
// false.
bool DecodeQuickSlots(const uint8_t* bytes, size_t size, const char* accountId, QuickSlotBar& bar) {
    if (size < static_cast<size_t>(kQuickSlotFileSize) || !accountId) return false;
    // the field must hold its terminator within its 30 bytes
    const void* end = std::memchr(bytes, 0, kQuickSlotAccountSize);
    if (!end) return false;
    const size_t len = static_cast<const uint8_t*>(end) - bytes;
    if (len != std::strlen(accountId) || std::memcmp(bytes, accountId, len) != 0) return false;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        const uint8_t* p = bytes + kQuickSlotAccountSize + 3 * i;
        const int16_t slot = static_cast<int16_t>(p[1] | p[2] << 8);
        bar.tabs[i] = p[0];
        // The page is stored even for a rejected record, since -1 in slots is enough to mark the
        // slot empty.
        bar.slots[i] = IsInventoryPosition(p[0], slot) ? slot : -1;
    }
    return true;
}

bool QuickSlotBar::Save() const {
    const User* me = LocalUser();
    uint8_t image[kQuickSlotFileSize];
    EncodeQuickSlots(*this, me ? me->accountId.c_str() : "", image);
    return plat::WriteFileAtomic(kQuickSlotFile, image, sizeof image);
}

void QuickSlotBar::Load() {
    std::vector<uint8_t> bytes;
    // A file that cannot be read leaves the bar as it stands and is not replaced.
    if (!plat::ReadWholeFile(kQuickSlotFile, bytes)) return;
    const User* me = LocalUser();
    // Without a local user the stored name is compared with an empty one, and a mismatch clears
    // the bar and rewrites the file.
    if (!DecodeQuickSlots(bytes.data(), bytes.size(), me ? me->accountId.c_str() : "", *this)) {
        Clear();
        Save();
    }
    // The stored positions may name records emptied since the last save. Shortcuts dropped here go
    // from memory only; the file is not written again.
    DropEmptySlots();
}

void QuickSlotBar::DropEmptySlots() {
    for (int i = 0; i < kQuickSlotCount; ++i) {
        if (IsEmpty(i)) continue;
        const Item* item = SlotItem(*this, i);
        // The loop's first test asks whether the shortcut is set, this one whether the record it
        // names still holds an item.
        if (!item || item->IsEmpty()) EmptySlot(i);
    }
}

// Repairs the shortcuts to a used record: a matching slot is emptied when the user has none of the
// item left, or else pointed at a record that still holds it. If (1, 4) was cleared and
// FindInventorySlot gives (2, 0), the shortcut moves to (2, 0).
bool QuickSlotBar::RemoveUsedItem(int tab, int slot, uint8_t clearRecord) {
    Item* record = LocalInventoryItemAt(tab, slot);
    if (!record) return false;
    // Read before Reset, because the count and the search below need the index of the item that
    // was there.
    const int32_t itemIndex = record->GetIndex();
    if (clearRecord) record->Reset();
    bool result = false;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        if (IsEmpty(i) || tabs[i] != tab || slots[i] != slot) continue;
        if (CountUserItem(g_localUserIndex, itemIndex) < 1) {
            EmptySlot(i);
            result = true;
            continue;
        }
        int page = -1, found = -1;
        FindInventorySlot(itemIndex, page, found);
        if (page >= 0) {
            tabs[i] = static_cast<uint8_t>(page);
            slots[i] = static_cast<int16_t>(found);
            break;
        }
        result = true;
    }
    // Skipped for a record that was reset above. One that still holds a pet or mobile item has its
    // equipped position set to (0, 0); the pet case then sends an equipment request and the mobile
    // case makes the player get off.
    if (!record->IsEmpty()) {
        const ItemInfo* info = DefinitionOf(record->GetIndex());
        if (!info) return false;
        if (info->Base().equipType == kEquipKindPet) {
            SetSlot(0, 0, kEquipKindPet, 0);
            const User* me = LocalUser();
            SendEquipmentRequest(kEquipKindPet, -1, -1, 0, me ? me->hp : 0);
        } else if (info->Base().equipType == kEquipKindMobile) {
            SetSlot(0, 0, kEquipKindMobile, 0);
            ForceGetOffLocalMobile();
        }
    }
    return result;
}

// A non-zero keep turns the call into a no-op, and the range check protects the arrays, whose last
// valid kind is 12.
void QuickSlotBar::SetSlot(int first, int second, int kind, int keep) {
    if (keep || kind < 0 || kind >= kEquipKindCount) return;
    equippedPositions[0][kind] = static_cast<int16_t>(first);
    equippedPositions[1][kind] = static_cast<int16_t>(second);
}

void QuickSlotBar::ClearEquipSlots() {
    for (auto& kind : equippedPositions)
        for (int16_t& v : kind) v = -1;
}

// Each slot is first checked for still being allowed on the bar and only then tested for clicks,
// so a click cannot use an item that has no definition.
void QuickSlotBar::HandleInput() {
    const User* me = LocalUser();
    if (!me || !g_pGame || !g_pGame->hudVisible || me->monsterChange.IsActive()) return;
    if (me->zone == kTeamBattleZone || me->zone == kStayZone || me->zone == kTutorialZone || me->zone == kSkyArenaZone) return;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        if (IsEmpty(i)) continue;
        const Item* item = SlotItem(*this, i);
        const ItemInfo* info = item ? DefinitionOf(item->GetIndex()) : nullptr;
        if (info && info->Base().useType == kUseTypeNotForSlots) {
            EmptySlot(i);
            Save();
            continue;
        }
        // Emptied without a Save, unlike the cases around it, so the file keeps the shortcut until
        // something else saves the bar.
        if (!info) {
            EmptySlot(i);
            continue;
        }
        // Only equipType 0 and the mobile kind may stay on the bar.
        if (info->Base().equipType != 0 && info->Base().equipType != kEquipKindMobile) {
            EmptySlot(i);
            Save();
            continue;
        }
        // An open menu blocks clicks on the slots unless the inventory slide is open.
        if (MenuDepth() > 0 && !IsMenuOpen(kMenuInventorySlide)) continue;
        const int x = SlotLeft(i), y = kQuickSlotY;
        if (IsMouseClicked(x, y, x + 39, y + 39)) {
            if (suppressNextClick) {
                suppressNextClick = 0;
                continue;
            }
            int page = -1, found = -1;
            // The item is searched for again by index, so the record used can differ from the one
            // the shortcut names when several hold the same item.
            FindInventorySlot(item->GetIndex(), page, found);
            if (page >= 0) g_HudSeams.UseQuickSlotItem(page, found);
        } else if (IsMouseRightClicked(x, y, x + 39, y + 39)) {
            EmptySlot(i);
            Save();
        }
    }
}

// The paint order matters: icons, counts and cooldown shades come first, the bar frame goes over
// them, and the darkening comes last so that it covers both.
void QuickSlotBar::Draw() const {
    const User* me = LocalUser();
    if (!me || !g_pGame || !g_pGame->hudVisible || UiState::IsBlockingMenuOpen() || me->monsterChange.IsActive() ||
        BarHiddenInZone(me->zone))
        return;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        if (IsEmpty(i)) continue;
        const Item* item = SlotItem(*this, i);
        if (!item || item->IsEmpty()) continue;
        const int x = SlotLeft(i), y = kQuickSlotY;
        const ItemInfo* info = DefinitionOf(item->GetIndex());
        DrawItemIcon(x, y, item->GetSpriteIndex(), info ? info->Base().useType : 0, info ? info->Base().type : 0,
                            item->GetIndex());
        const int count = CountUserItem(g_localUserIndex, item->GetIndex());
        if (count > 1) DrawTextCenteredF(x + 20, y + 25, "%d", count);
        CooldownManager* cooldowns = GameCooldowns();
        const int percent = cooldowns ? cooldowns->GetItemPercent(item->GetIndex()) : 0;
        // The shade reaches down from the slot's top edge; at 50 percent it covers 50 * 39 / 100 =
        // 19 pixels.
        if (percent != 0) DarkenBox(x, y, x + 40, y + percent * 39 / 100);
    }
    InterfaceSprite().Draw(kQuickBarLeft, kQuickBarTop, kQuickBarFrame, kFacingRight);
    const bool inMatch = GAME_SUN == kStateMatch;
    const bool roomAllowsItems = g_HudSeams.RoomAllowsItems();
    // In a match the whole bar is darkened when the room forbids items; when it allows them, the
    // loop below darkens just the unavailable slots, so no slot is tinted twice.
    if ((inMatch && !roomAllowsItems) ||
        (GAME_SUN == kStateZone && (me->zone == kTournamentZone || me->zone == kStayZone || me->zone == kTutorialZone)))
        DarkenBox(kQuickBarLeft, kQuickBarTop, kQuickBarRight, kQuickBarBottom);
    if (inMatch && roomAllowsItems) {
        for (int i = 0; i < kQuickSlotCount; ++i)
            if (!MatchSlotAvailable[i]) DarkenBox(SlotLeft(i), kQuickSlotY, SlotLeft(i) + 40, kQuickSlotY + 40);
    }
}

void QuickSlotBar::DrawTooltip() const {
    const User* me = LocalUser();
    if (!me || UiState::IsBlockingMenuOpen() || me->monsterChange.IsActive() || BarHiddenInZone(me->zone)) return;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        if (IsEmpty(i)) continue;
        const int x = SlotLeft(i), y = kQuickSlotY;
        // Slots are 41 apart and this box reaches 40 to the right, so at most one slot can be
        // under the mouse.
        if (!IsMouseOver(x, y, x + 40, y + 40)) continue;
        const Item* item = SlotItem(*this, i);
        const ItemInfo* info = item ? DefinitionOf(item->GetIndex()) : nullptr;
        if (!info) return;
        const int mx = MouseX(), my = MouseY();
        // The box sits above the mouse: with the mouse at (400, 560) it spans 285..515 across and
        // 400..550 down.
        DarkenBox(mx - 115, my - 160, mx + 115, my - 10);
        DrawBox(mx - 116, my - 161, mx + 116, my - 9, MakeColor16(255, 255, 255));
        DrawTextOutlined(mx - 110, my - 155, info->name.c_str(), kTooltipGreen, 0);
        DrawTextWrapped(mx - 110, my - 141, 220, info->description.c_str(), 0);
        return;
    }
}
