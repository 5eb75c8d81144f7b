/*
 * Keeps the items an enemy has dropped, from the throw to the pick-up. Each drop is one index
 * across the enemy's parallel drop arrays, and dropActive decides whether that index is in use.
 * SetDroppedItem fills an index, UpdateEnemyDroppedItems moves it until it rests and only then
 * lets the local player take it, and DrawEnemyDroppedItems shows it. A successful pick-up clears
 * the index locally first and then reports it to the game server.
 */
#include "enemies/EnemyDrops.h"

#include "core/Game.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemySlots.h"
#include "fight/MapContact.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemScreen.h"
#include "items/ItemTables.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/PlaceMessages.h"
#include "world/WorldRows.h"


namespace {

constexpr int kPickUpSound = 17;

bool IsWall(int attribute) { return attribute >= 3 && attribute <= 49; }

// Null when the table is missing or the item is unknown. Callers then skip the drop for that step
// but leave it active.
const ItemInfo* FindItem(int item) {
    const ItemInfoTable* table = GameItemTable();
    return table ? table->Find(item) : nullptr;
}

// The height is the distance from the drop's top to its ground probe, so a missing sheet or an
// empty picture falls back to the box size instead of 0.
int PictureHeight(const ItemInfo& info) {
    const Sprite* sheet = LoadedItemPictureSheet();
    const int h = sheet ? sheet->GetHeight(info.spriteIndex) : 0;
    return h > 0 ? h : kDropBoxSize;
}

bool HasRoomFor(const User& me, int item) {
    // The page count is capped at the array size before it is used as a loop limit.
    const int pages = me.inventoryPages < kInventoryPages ? me.inventoryPages : kInventoryPages;
    for (int p = 0; p < pages; ++p)
        for (const Item& slot : me.inventory[p])
            if (slot.IsEmpty()) return true;
    // With no empty slot, an item still fits if the player already holds one and its kind can
    // stack.
    return item != kAlwaysPickedUpItem && HasItemCount(item, 1, false) && GetItemMaxCount(item) > 1;
}

// Steps 1..3: out of walls, inside the map, off a resting cell.
void KeepInMap(Enemy& e, int i) {
    // The second probe uses the x left by the first: at x 100 with a wall at 132 the drop moves to
    // 68, and the left side is then tested at 36.
    if (IsWall(GetMapAttribute(e.dropX[i] + 32, e.dropY[i]))) e.dropX[i] -= 32;
    if (IsWall(GetMapAttribute(e.dropX[i] - 32, e.dropY[i]))) e.dropX[i] += 32;
    // The right limit lies five cells inside the map: max_x 100 gives 3040.
    const int right = (CurrentMap().max_x - 5) * 32;
    if (e.dropX[i] > right) e.dropX[i] = static_cast<int16_t>(right);
    if (e.dropX[i] < kDropLeftEdge) e.dropX[i] = kDropLeftEdge;
    if (GetGroundAttributeAt(e.dropX[i], e.dropY[i]) == 2) e.dropY[i] -= 32;
}

// True while falling (nothing else happens to the drop this step).
bool Fall(Enemy& e, int i, int height) {
    // dropY is the top of the picture, so the probe looks one picture height lower. Positive
    // dropVy moves up. From 5 with dropAge 0 the steps are 5, 5, 4, 4, 4, 3, because the third
    // step lowers the speed before using it.
    if (GetGroundAttributeAt(e.dropX[i], e.dropY[i] + height) != 0) return false;
    e.dropX[i] += e.dropVx[i];
    // vy drops by one every third step
    if (e.dropAge[i]++ > 1) {
        e.dropAge[i] = 0;
        --e.dropVy[i];
    }
    if (e.dropVy[i] < kDropFastestFall) e.dropVy[i] = kDropFastestFall;
    e.dropY[i] -= e.dropVy[i];
    return true;
}

// An overlap test of two boxes; edges that merely meet do not count. The player's box reaches 30
// px above the body height and 60 px below y.
bool TouchesLocalPlayer(const Enemy& e, int i, const User& me) {
    const int l = e.dropX[i], t = e.dropY[i], r = l + kDropBoxSize, b = t + kDropBoxSize;
    const int ul = me.x - me.bodyWidth, ur = me.x + me.bodyWidth;
    const int ut = me.y - me.bodyHeight - 30, ub = me.y + 60;
    return l < ur && ul < r && t < ub && ut < b;
}

void TryPickUp(Enemy& e, int n, int i, const User& me) {
    // The early returns leave pickUpPressed set, so another drop in the same step can still use
    // the press. Once a drop is taken or refused for lack of room the press is spent, so one press
    // takes at most one item.
    if (!g_pGame || !g_pGame->pickUpPressed || me.hp <= 0 || !TouchesLocalPlayer(e, i, me)) return;
    if (g_pUiState) g_pUiState->pickUpHint = 1;
    if (me.actionState != kActCrouch && me.actionState != kActThrow) return;
    const int item = e.dropItem[i];
    if (ExchangeScreen::IsPetPartBlocked(item)) return;
    if (item == kAlwaysPickedUpItem || HasRoomFor(me, item)) {
        // The drop disappears here at once, without waiting for an answer from the server.
        e.dropActive[i] = 0;
        PlaySoundEffect(kPickUpSound);
        SendItemPickUp(n, i, item);
    } else {
        g_EnemiesSeams.AddChatNotice(TextTable::GetInstance()->GetText("_TEXT_MSG_FULL_INVENTORY__", "보관함이 가득차 있습니다"));
        g_MessageBox.g_MessageBoxDelay = kFullBagBoxDelay;
    }
    // the next try needs a new action state (its broadcast arms it again)
    g_pGame->pickUpPressed = 0;
}

}  // namespace

// Writes to slot n, not to the object it is called on, and replaces whatever that drop index held.
// Clearing dropAge starts the three-step speed rhythm afresh.
void Enemy::SetDroppedItem(int n, int dropSlot, int item, int x, int y, int vx, int vy) {
    Enemy* e = EnemySlot(n);
    if (!e || dropSlot < 0 || dropSlot >= kEnemyDropSlots) return;
    e->dropActive[dropSlot] = 1;
    e->dropItem[dropSlot] = static_cast<int16_t>(item);
    e->dropX[dropSlot] = static_cast<int16_t>(x);
    e->dropY[dropSlot] = static_cast<int16_t>(y);
    e->dropVx[dropSlot] = static_cast<int16_t>(vx);
    e->dropVy[dropSlot] = static_cast<int16_t>(vy);
    e->dropAge[dropSlot] = 0;
}

// Occupied indexes are skipped and not made up for: a count of 3 with index 1 in use creates two
// drops, at 0 and 2.
void Enemy::CreateRandomDrops(int n, int count) {
    for (int i = 0; i < count && i < kEnemyDropSlots; ++i) {
        if (dropActive[i]) continue;
        const int item = EnemyRoll(kRandomDropItems);
        const int dropX = x, dropY = y - height - 32;
        // The difference of two equal rolls centres the sideways speed on zero, with small values
        // the likeliest.
        const int dropVx = EnemyRoll(7) - EnemyRoll(7);
        const int dropVy = EnemyRoll(4) + 3;
        SetDroppedItem(n, i, item, dropX, dropY, dropVx, dropVy);
        // Sends the rolled values themselves, since peers rolling on their own would get a
        // different drop.
        SendUdpEnemyDrop(n, i, item, dropX, dropY, dropVx, dropVy);
    }
}

// Drops keep falling without a local user; only the pick-up needs one. The result is false on
// every path.
bool UpdateEnemyDroppedItems(int n) {
    Enemy* e = EnemySlot(n);
    const User* me = LocalUser();
    if (!e) return false;
    for (int i = 0; i < kEnemyDropSlots; ++i) {
        if (!e->dropActive[i]) continue;
        const ItemInfo* info = FindItem(e->dropItem[i]);
        if (!info) continue;
        KeepInMap(*e, i);
        if (Fall(*e, i, PictureHeight(*info))) continue;
        if (me) TryPickUp(*e, n, i, *me);
    }
    return false;
}

uint32_t DropNameColour(int grade) {
    // Red sits in the lowest byte, so rgb(255, 255, 0) is 0x00FFFF.
    auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; };
    switch (grade) {
    case 0: return rgb(244, 244, 244);
    case 1: return rgb(255, 255, 0);
    case 2: return rgb(0, 255, 255);
    case 3: return rgb(235, 162, 122);
    case 4: return rgb(0, 0, 0);
    case 7: return rgb(239, 0, 255);
    case 8: return rgb(0, 255, 12);
    case 9: return rgb(58, 179, 255);
    case 10: return rgb(255, 0, 0);
    default: return rgb(255, 255, 255);
    }
}

void DrawEnemyDroppedItems(int n) {
    Enemy* e = EnemySlot(n);
    if (!e) return;
    const Sprite* sheet = LoadedItemPictureSheet();
    for (int i = 0; i < kEnemyDropSlots; ++i) {
        if (!e->dropActive[i]) continue;
        const ItemInfo* info = FindItem(e->dropItem[i]);
        if (!info) continue;
        // a 7-draw rhythm
        if (e->dropBlink[i]++ > 5) {
            e->dropBlink[i] = 0;
            e->dropBlinkOn[i] = !e->dropBlinkOn[i];
        }
        // Drop positions are map coordinates; subtracting the view origin gives screen ones. The
        // name is drawn before the sheet test, so it appears even without a picture.
        const int sx = e->dropX[i] - GetMapViewX(), sy = e->dropY[i] - GetMapViewY();
        DrawTextCenteredColorF(sx + 16, sy - 14, DropNameColour(info->Base().type), "%1%", info->name);
        if (!sheet) continue;
        sheet->Draw(sx, sy, info->spriteIndex, 1);
        // The white silhouette covers the picture for seven draws and is then left off for seven.
        if (e->dropBlinkOn[i]) sheet->DrawSilhouette(sx, sy, info->spriteIndex, 1, MakeColor16(255, 255, 255));
    }
}

void SendItemPickUp(int n, int dropSlot, int item) {
    const Enemy* e = EnemySlot(n);
    const User* me = LocalUser();
    if (!e || !me) return;
    // The tutorial zone lets a single request through; the flag is set before the packet is built,
    // so later calls stop here.
    if (me->zone == kTutorialZone) {
        if (g_EnemiesSeams.TutorialPickUpSent()) return;
        g_EnemiesSeams.SetTutorialPickUpSent(true);
    }
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kItemPickUp));
    // Field order and widths are the message layout: dropSlot takes 32 bits, the other numbers 16.
    PutU16(w, static_cast<uint16_t>(e->reportTag));
    PutU16(w, static_cast<uint16_t>(n));
    PutU32(w, static_cast<uint32_t>(dropSlot));
    PutU16(w, static_cast<uint16_t>(item));
    SendToGameServer(w);
}

void ResetItemPickUps() {
    if (g_pUiState) g_pUiState->pickUpHint = 0;
}
