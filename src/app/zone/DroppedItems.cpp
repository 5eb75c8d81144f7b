/*
 * Moves, draws and hands out the items lying in a place. UpdateDroppedItems gives each entry with
 * a known definition one step: out of walls, inside the map edges, flight, landing, and, unless it
 * landed just now, a pick-up try for the local player. DrawDroppedItems changes only the blink
 * counters. The motion state lives in the entry, while the pick-up key flag in g_pGame is shared
 * by the whole pass.
 */
#include "app/zone/DroppedItems.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/EnemyDrops.h"
#include "fight/MapContact.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"

// The entry's motion fields: `spare` counts the flight steps for the
// gravity, `steps` the drawn frames of the blink, `spareCounter` the phase.
namespace {

constexpr int kAlwaysTaken = kAlwaysPickedUpItem;
constexpr int kLandedAbove = 34;
constexpr int kFullMessageFrames = 50;

const ItemInfo* Definition(int item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

// Codes 3 to 49 and negative ones are walls, so 3, 15, 16 and 19 block an item sideways and also
// let it land from above.
bool IsWall(int code) { return code != 0 && code != 1 && code != 2 && code < 50; }
bool IsLanding(int code) { return code == 1 || code == 2 || code == 3 || code == 15 || code == 16 || code == 19; }

int PictureHeight(const ItemInfo& d) {
    const Sprite* sheet = LoadedItemPictureSheet();
    return sheet ? sheet->GetHeight(d.spriteIndex) : 0;
}

bool HasFreeSlot(const User& me) {
    const int pages = me.inventoryPages < kInventoryPages ? me.inventoryPages : kInventoryPages;
    for (int p = 0; p < pages; ++p)
        for (const Item& slot : me.inventory[p])
            if (slot.IsEmpty()) return true;
    return false;
}

// A full bag still takes an item that is already held and can stack, that is, whose maximum count
// is above 1.
bool CanTake(const User& me, int item) {
    if (item == kAlwaysTaken || HasFreeSlot(me)) return true;
    return HasItemCount(item, 1, false) && GetItemMaxCount(item) > 1;
}

// With me.x 100 and bodyWidth 20 the item's x must lie between 48 and 135, both excluded.
bool InReach(const UserListEntry& e, const User& me) {
    return me.x - me.bodyWidth < e.x + 32 && e.x - 15 < me.x + me.bodyWidth && me.y - me.bodyHeight - 30 < e.y + 50 &&
           e.y - 15 < me.y + 60;
}

void TryPickUp(UserListEntry& e, const User& me) {
    if (!g_pGame || me.hp <= 0 || !e.pickable || !g_pGame->pickUpPressed || !InReach(e, me)) return;
    if (g_pUiState) g_pUiState->pickUpHint = 1;
    if (me.actionState != kActCrouch && me.actionState != kActThrow) return;
    if (ExchangeScreen::IsPetPartBlocked(e.itemIndex)) return;
    if (CanTake(me, e.itemIndex))
        SendItemPickUp(0, e.key, e.itemIndex);
    else {
        ShowSystemMessage(TextTable::GetInstance()->GetText("_TEXT_MSG_FULL_INVENTORY__", "보관함이 가득차 있습니다"),
                          kFullMessageFrames);
        g_MessageBox.g_MessageBoxDelay = kFullBagBoxDelay;
    }
    // One press serves one item: later entries of the same pass then stop at the first test. A
    // wrong stance or a blocked item returns earlier and leaves the press pending.
    g_pGame->pickUpPressed = 0;
}

void Step(UserListEntry& e, const ItemInfo& d, const User* me) {
    if (IsWall(GetMapAttribute(e.x + 32, e.y))) e.x -= 32;
    if (IsWall(GetMapAttribute(e.x - 32, e.y))) e.x += 32;
    const int right = (CurrentMap().max_x - 5) * 32;
    if (e.x > right) e.x = right;
    if (e.x < kDropLeftEdge) e.x = kDropLeftEdge;
    // Read before the move, so landing is judged from where the item stood when the step began.
    const int ground = GetGroundAttributeAt(e.x, e.y + PictureHeight(d));
    const int probeY = CurrentMap().probe_y;
    const bool flying = e.speedX != 0;
    if (flying) {
        e.x += e.speedX;
        // Each third flight step lowers speedY by 1, when spare is found at 2. Positive speedY
        // moves up, so a start at 5 climbs 5, 5, then 4.
        if (e.spare++ > 1) {
            e.spare = 0;
            if (--e.speedY < kDropFastestFall) e.speedY = kDropFastestFall;
        }
        e.y -= e.speedY;
    }
    // An item that is still rising passes through a platform. Zeroing speedX ends the flight,
    // because that field is the flying mark tested above.
    if (IsLanding(ground) && e.speedY < 0 && flying) {
        e.speedX = 0;
        e.y = probeY - kLandedAbove;
        return;
    }
    if (me) TryPickUp(e, *me);
}

}  // namespace

void UpdateDroppedItems(UserList& list) {
    const User* me = LocalUser();
    // indexes: a pick-up never changes the list, but stay safe against it
    for (size_t i = 0; i < list.Entries().size(); ++i) {
        UserListEntry& e = list.Entries()[i];
        if (const ItemInfo* d = Definition(e.itemIndex)) Step(e, *d, me);
    }
}

void DrawDroppedItems(UserList& list) {
    const Sprite* sheet = LoadedItemPictureSheet();
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (UserListEntry& e : list.Entries()) {
        const ItemInfo* d = Definition(e.itemIndex);
        if (!d) continue;
        // The phase flips on every seventh draw, when steps is found at 6.
        if (e.steps++ > 5) {
            e.steps = 0;
            e.spareCounter = !e.spareCounter;
        }
        const int sx = e.x - vx, sy = e.y - vy;
        DrawTextCenteredColorF(sx + 16, sy - 14, DropNameColour(d->Base().type), "%1%", d->name);
        if (!sheet) continue;
        sheet->Draw(sx, sy, d->spriteIndex, kFacingRight);
        if (e.spareCounter) sheet->DrawSilhouette(sx, sy, d->spriteIndex, kFacingRight, MakeColor16(255, 255, 255));
    }
}
