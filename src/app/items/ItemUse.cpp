/*
 * Decides what using an inventory item does, whether the use comes straight from its slot or
 * through a quick slot key. UseInventoryItem makes the checks common to all items, packs what it
 * found into a Use and hands it to DecideUse, which picks a handler by item index, equip type or
 * item type. A handler starts a local effect, sends a request, or opens a menu and leaves the slot
 * in g_SelectedItemPage and g_SelectedItemSlot for it. Opening a personal shop also switches to
 * the fade screen, and UpdateItemUseWait has to run each frame to end that wait.
 */
#include "app/items/ItemUse.h"

#include <ctime>
#include <initializer_list>

#include "world/Room.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "enemies/BoobyTraps.h"
#include "enemies/MonsterChange.h"
#include "fight/FighterMessages.h"
#include "fight/ThrownObjects.h"
#include "hud/QuickSlots.h"
#include "hud/StatusBar.h"
#include "items/Cooldown.h"
#include "items/Item.h"
#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "items/ItemRequests.h"
#include "online/items/ItemScreenRequests.h"
#include "items/ItemTables.h"
#include "items/CashShopState.h"
#include "items/ItemUseState.h"
#include "items/ItemUseTables.h"
#include "items/PersonalShop.h"
#include "items/PersonalShopListing.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserOperations.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiOverlays.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
// The inventory position of quick slot 0..7; false when it is empty.
bool QuickSlotPosition(int index, int& page, int& slot) {
    // When this returns false, page and slot keep the caller's values.
    if (index < 0 || index >= kQuickSlotCount || g_QuickSlotBar.IsEmpty(index)) return false;
    page = g_QuickSlotBar.tabs[index];
    slot = g_QuickSlotBar.slots[index];
    return true;
}
}  // namespace

namespace {

// Serves both as the equipType that marks a mobile and as the first argument of its use request.
constexpr int kEquipMobile = 8;
constexpr int kTypeUsable = 5;

// Time of the last use that CheckItemUseInterval let through.
uint32_t g_itemUseTime = 0;
// 1 from the press of a quick slot key until its release is seen, so holding the key uses the item
// once.
uint8_t g_quickSlotLatches[kQuickSlotCount] = {};
// These three belong together: a shop request is out, the screen to return to, and when the wait
// began.
bool g_shopReplyWaiting = false;
int g_shopReplyState = 0;
uint32_t g_shopReplyStart = 0;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void ChatLine(const char* key, const char* defaultUtf8, int target = kChatTargetCurrent) {
    AddChatMessage(-1, Text(key, defaultUtf8), kChatPersonal, target);
}

// The box is opened empty first and its two lines are then written in place, each cut to the line
// size.
void TwoLineBox(const char* first, const char* second) {
    OpenMessageBox("");
    plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize, first);
    plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize, second);
}

bool IsAnyOf(int32_t v, std::initializer_list<int32_t> values) {
    for (int32_t x : values)
        if (x == v) return true;
    return false;
}

// GAME_SUN holds the current screen state.
bool InRoomMatch() { return GAME_SUN == kStateMatch; }

// In a room match only an item match allows items.
bool RoomAllowsItems() { return !InRoomMatch() || CurrentRoomItemMatch(); }

bool Riding(const User& u) { return u.GetMobileId() != -1; }

// The slots are listed by hand. A new throw slot has to be added here, or fishing could start
// while that throw is running.
bool AnyThrowActive(const User& u) {
    const ThrowSlots& t = u.throwSlots;
    for (const ThrowSlot* s : {&t.action22, &t.action21, &t.action27, &t.action23, &t.action25, &t.action26,
                               &t.action19[0], &t.action19[1], &t.action19[2], &t.action20})
        if (s->active) return true;
    return false;
}

bool CanRideMobileHere(const ZoneBase& zone, int zoneId) {
    if (zoneId >= kFirstCastleZone && zoneId <= kLastCastleZone) return false;
    return zone.ENABLE_MOBILE && !zone.MISSIONZONE;
}

// One use in progress.
struct Use {
    int page;
    int slot;
    // The references point at the user row, the item and the tables, so a Use must not outlive the
    // call that built it.
    User& user;
    Item& item;
    int32_t index;
    const ItemBase& base;
    const ZoneBase& zone;
    int zoneId;
    // Set by Request. UseInventoryItem reads it afterwards to spend the page's flag in a room
    // match; handlers that call RequestUseItem directly leave it false.
    bool pageRemembered = false;

    int32_t Count() const { return item.GetCount(); }
    bool IsCash() const { return base.cashPrice > 0; }
    void Request() {
        RequestUseItem(page, slot);
        pageRemembered = true;
    }
};

// The thrown-object slot that must be free for a throw, if any.
using ThrowBusy = bool (*)(const User&);
// A null busy test means that no throw slot has to be free.
struct ThrowRow {
    int32_t item;
    int action;
    ThrowBusy busy;
};
// Maps an item to its throw action. Item 12, for example, starts action 22, provided the slot of
// action 22 is not active.
const ThrowRow kThrowRows[] = {
    {11, 20, [](const User& u) { return u.throwSlots.action20.active != 0; }},
    {12, 22, [](const User& u) { return u.throwSlots.action22.active != 0; }},
    {16, 21, [](const User& u) { return u.throwSlots.action21.active != 0; }},
    {15, 27, [](const User& u) { return u.throwSlots.action27.active != 0; }},
    {13, 19, nullptr},
    {17, 23, nullptr},
    {19, 25, [](const User& u) { return u.throwSlots.action25.active != 0; }},
    {20, 26, [](const User& u) { return u.throwSlots.action26.active != 0; }},
    {18, 24, [](const User& u) { return u.throwSlots.action23.active != 0; }},
};

void StartThrow(Use& use, const ThrowRow& row) {
    const User& u = use.user;
    // Any of these refuses the throw without a message. The null test on row.busy has to stand
    // before the call through it.
    if (!RoomAllowsItems() || (row.busy && row.busy(u)) || Riding(u) || u.fishingState || u.actionState == kActJump)
        return;
    StartItemThrowAction(row.action);
    use.Request();
}

void OpenPersonalShop(Use& use) {
    if (use.zoneId != kMarketZone) {
        ShowMessageBox(Text("_TEXT_NO_MYSHOP__", "투보시장에서만 개설할수 있습니다"));
        return;
    }
    PersonalShop& shop = ThePersonalShop();
    // 0 or more is a position. -1 means no shop can stand here and -2 that one is already open;
    // any other negative result ends the use silently.
    const int position = shop.FindShopPosition(use.user.x, use.user.y, g_localUserIndex);
    if (position == -1) {
        ShowMessageBox(Text("_TEXT_NOPOS_MYSHOP__", "상점개설 위치가 아닙니다."));
        return;
    }
    if (position == -2) {
        ShowMessageBox(Text("_TEXT_ALREADY_OPEN_MYSHOP__", "이미 상점을 개설하였습니다"));
        return;
    }
    if (position < 0) return;
    if (use.item.HasUsePeriod()) {
        const std::time_t end = static_cast<std::time_t>(use.item.GetEndTime());
        // localtime gives null for a time it cannot convert, and the text is then left alone. Its
        // year counts from 1900 and its month from 0, so 124 and 0 print as 2024/1.
        if (const std::tm* t = std::localtime(&end))  // main thread only
            shop.expiryText = FormatText("%d/%d/%d by %d:%02d", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                                         t->tm_hour, t->tm_min);
    }
    shop.ClearSlots(true);
    CloseAllMenus();
    // only a request that left waits for its answer: offline the screen stays
    const int previous = GAME_SUN;
    if (!SendOpenPersonalShop(position)) return;
    g_shopReplyWaiting = true;
    g_shopReplyState = previous;
    g_shopReplyStart = timeGetTime();
    // The fade screen is also the mark of the wait: UpdateItemUseWait takes any other state as the
    // answer.
    GAME_SUN = kStateFade;
}

// Mounts the mobile, or dismounts when the player is already riding.
void MountMobile(Use& use) {
    User& u = use.user;
    if (InRoomMatch() || u.monsterChange.IsActive()) return;
    // Tested before CanRideMobileHere, which refuses every mobile in a mission zone but says
    // nothing; this way an air mobile gets its message.
    if (use.zone.MISSIONZONE && IsAirMobileAni(GetMobileAniIndex(use.index))) {
        ShowSystemMessage(Text("_TEXT_NO_EQUIP_DUNGEON_AIRMOBILE__", "던전에서는 비행모빌을 탑승할 수 없습니다."), 50);
        return;
    }
    if (!CanRideMobileHere(use.zone, use.zoneId)) return;
    if (u.level < use.item.GetRequiredLevel()) {
        ShowMessageBox(Text("_TEXT_MSGBOX_NO_EQUIP_BECAUSE_LOW_LEVEL__", "레벨이 부족하여 착용이 안됩니다"));
        return;
    }
    // A player who is fishing is not held up by the interval, but the call still runs and restarts
    // it when it has passed.
    if (!CheckItemUseInterval() && !u.fishingState) return;
    if (Riding(u)) {
        // Page and slot -1 stand for no mobile. Dismounting comes before the standing still test,
        // so it also works while moving.
        SendItemUse(kEquipMobile, -1, -1, 0);
        g_QuickSlotBar.SetSlot(-1, -1, kEquipMobile, 0);
        return;
    }
    if (u.actionState == kActAction || !IsLocalUserStandingStill(true)) return;
    SendItemUse(kEquipMobile, use.page, use.slot, 0);
    g_QuickSlotBar.SetSlot(use.page, use.slot, kEquipMobile, 0);
}

// Items 31 and the fishing rods share their first checks; false ends the use.
bool FishingItemAllowed(const User& u) {
    // The interval stands last because passing it restarts it; a use refused by the first two
    // tests must not cost the player that time.
    return !AnyThrowActive(u) && u.actionState != kActAction && CheckItemUseInterval();
}

// Fishing already: the item ends it. Otherwise true when fishing may start here.
bool ToggleFishingOff(Use& use) {
    // False sends the caller on to CanStartFishing; true means fishing has just ended and the use
    // is over.
    if (!use.user.fishingState) return false;
    use.user.fishingState = 0;
    SendFishingState(0);
    return true;
}

bool CanStartFishing(const Use& use) {
    return GAME_SUN == kStateZone && use.zone.ENABLE_FISHING && use.user.actionState == kActStand && !Riding(use.user);
}

// The zone rule is the reverse of the rods': item 31 is refused in the fishing zone and works in
// other zones that enable fishing.
void UseRandomFind(Use& use) {
    if (!FishingItemAllowed(use.user)) return;
    if (use.zoneId == kFishingZone) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CANT_USE_PLACE__", "사용할수 없는 곳입니다"));
        return;
    }
    // Stopping is tried first, since a player who is already fishing need not meet the conditions
    // for starting.
    if (ToggleFishingOff(use) || !CanStartFishing(use)) return;
    ChatLine("_TEXT_MSG_RANDOM_ACQUIRE_TUBO_OR_ITEM__", "랜덤하게 투보나 아이템을 획득합니다", kChatTargetField);
    g_FishingStartTime = timeGetTime();
    use.user.fishingState = 1;
    SendFishingState(1);
}

void UseFishingRod(Use& use) {
    if (!FishingItemAllowed(use.user)) return;
    if (use.zoneId != kFishingZone) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_USE_FISHINGZONE__", "낚시터에서만 사용이 가능합니다."));
        return;
    }
    if (ToggleFishingOff(use) || !CanStartFishing(use)) return;
    // Emptied first so that no entry of an earlier menu remains behind the three set here.
    for (std::string& t : NpcMenuOptions) t.clear();
    NpcMenuOptions[0] = Text("_TEXT_AUTO_FISHING__", "자동낚시");
    NpcMenuOptions[1] = Text("_TEXT_FIGHTING_FISHING__", "파이팅낚시");
    NpcMenuOptions[2] = Text("_TEXT_CLOSE__", "닫 기");
    if (g_pUiState) {
        const int32_t i = use.index;
        // Rods 1613, 1619 and 1917 give kind 2, 1918 gives 3 and 1919 gives 4; the remaining rod,
        // 1620, gives 0.
        g_pUiState->fishingKind = IsAnyOf(i, {1613, 1619, 1917}) ? 2 : i == 1918 ? 3 : i == 1919 ? 4 : 0;
    }
    OpenMenuIfClosed(kMenuFishing);
}

void UseTownReturn(Use& use) {
    if (!RoomAllowsItems()) return;
    if (use.zone.MISSIONZONE || GAME_SUN != kStateZone) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CANT_RETURN_PLACE__", "귀환할수 없는 장소입니다"));
        return;
    }
    // With the menu already open, the slot remembered for it must not change.
    if (IsMenuOpen(kMenuTownChoice)) return;
    OpenMenu(kMenuTownChoice);
    // No request is sent here; the town menu is given the slot of the item it was opened with.
    g_SelectedItemPage = static_cast<int16_t>(use.page);
    g_SelectedItemSlot = static_cast<int16_t>(use.slot);
    ClearTextInput();
}

void UseMessageItem(Use& use) {
    if (!RoomAllowsItems() || IsMenuOpen(kMenuShout)) return;
    OpenMenu(kMenuShout);
    // The message item gets a second pair of its own, because the other handlers here overwrite
    // the selected pair.
    g_SelectedItemPage = g_MessageItemPage = static_cast<int16_t>(use.page);
    g_SelectedItemSlot = g_MessageItemSlot = static_cast<int16_t>(use.slot);
    ClearTextInput();
}

// Starts the item's cooldowns; a running one refuses with the chat line.
bool CooldownFree(Use& use) {
    CooldownManager* cooldowns = GameCooldowns();
    if (!cooldowns || cooldowns->StartItem(&use.item) == 0) return true;
    ChatLine("_TEXT_MSG_BEING_COOL_TIME__", "쿨타임입니다.");
    return false;
}

void UsePetItem(Use& use) {
    if (LocalPetGrade() == 4 || !CooldownFree(use)) return;
    // Sent directly instead of through use.Request, so the page's flag in a room match is not
    // spent.
    RequestUseItem(use.page, use.slot);
}

// Callers change the hp first, so the message goes out after the change.
void Heal() {
    StartHealEffect(g_localUserIndex);
    SendUdpHp(1);
}

// h goes to the hp and k to the ki. Six branches cover hp only, ki only and both, each for the
// player alone or for the group: 50 and 0 without group takes the first, with group the second. A
// use for the player alone is refused when nothing is missing, while a group use goes ahead
// because others may need it.
void UseRecovery(Use& use, int32_t h, int32_t k, bool group) {
    if (!RoomAllowsItems()) return;
    User& u = use.user;
    // Both are read before anything is added, so the branches judge the state at the moment of
    // use.
    const bool hpFull = u.hp >= RowMaxHp(g_localUserIndex);
    const bool kiFull = g_pGame->GetKi() >= LocalMaxKi();
    if (h > 0 && k == 0 && !group) {
        if (u.hp <= 0) return;
        // Tested before the cooldown, so a use that would restore nothing does not start one.
        if (hpFull) return ChatLine("_TEXT_MSG_FULL_RECOVERED_HP__", "HP가 모두 회복되어 있습니다.");
        if (!CooldownFree(use)) return;
        u.AddHp(h, g_localUserIndex);
        use.Request();
        Heal();
    } else if (h > 0 && k == 0) {
        if (u.hp <= 0 || !CooldownFree(use)) return;
        use.Request();
        // The first argument follows the amounts: 0 for hp only, 3 for ki only, 2 for both.
        SendUdpHealRequest(0, h, 0);
        // At full hp the player's own share is skipped, but the item is still used for the group.
        if (!hpFull) u.AddHp(h, g_localUserIndex);
        Heal();
    } else if (h == 0 && k > 0 && !group) {
        // The ki branches do not look at hp, unlike the others, which refuse at 0 or below.
        if (kiFull) return ChatLine("_TEXT_MSG_FULL_RECOVERED_MP__", "MP가 가득 있습니다");
        if (!CooldownFree(use)) return;
        use.Request();
        g_pGame->AddKi(k);
    } else if (h == 0 && k > 0) {
        if (!CooldownFree(use)) return;
        SendUdpHealRequest(3, 0, k);
        use.Request();
        g_pGame->AddKi(k);
    } else if (!group) {
        // Refused only when both are full: with full hp and missing ki the item is still used.
        if (u.hp <= 0 || (hpFull && kiFull) || !CooldownFree(use)) return;
        use.Request();
        u.AddHp(h, g_localUserIndex);
        g_pGame->AddKi(k);
        SendUdpHp(1);
    } else {
        if (u.hp <= 0 || !CooldownFree(use)) return;
        use.Request();
        SendUdpHealRequest(2, h, k);
        if (!hpFull) u.AddHp(h, g_localUserIndex);
        g_pGame->AddKi(k);
        Heal();
    }
}

void UseMonsterChangeItem(Use& use) {
    if (!RoomAllowsItems()) return;
    if (!IsSpecialZone324(use.zoneId)) {
        TwoLineBox(Text("_TEXT_USE_ITEM_PLACE_DISGUISED_DISABLE__", "변신이 불가능한 장소입니다."),
                   Text("_TEXT_USE_ITEM_CAN_DISGUISE_ONLY_BOSS_ZONE2__", "보스존에서만 변신가능합니다"));
        return;
    }
    if (g_pUiState) g_pUiState->StampGateUse();
    // An item with a cash price is confirmed in a menu first and leaves its slot and index for it.
    // Others are sent at once if CanUseMonsterChangeItem agrees.
    if (use.IsCash()) {
        g_SelectedItemPage = static_cast<int16_t>(use.page);
        g_SelectedItemSlot = static_cast<int16_t>(use.slot);
        g_PendingItemIndex = use.index;
        OpenMenuIfClosed(kMenuUseConfirm);
    } else if (CanUseMonsterChangeItem(use.index)) {
        RequestUseItem(use.page, use.slot);
    } else {
        TwoLineBox(Text("_TEXT_USE_ITEM_EXCEED_DISGUISE_USER__", "변신인원을 초과했습니다"),
                   Text("_TEXT_USE_ITEM_CAN_BOSS1_T0_BOSS2__", "보스[1], 몬스터[2]까지 가능합니다"));
    }
}

void UseCashItem(Use& use) {
    if (!RoomAllowsItems()) return;
    // Stored before the choice below, since both the nickname and the confirm menu work on this
    // slot.
    g_SelectedItemPage = static_cast<int16_t>(use.page);
    g_SelectedItemSlot = static_cast<int16_t>(use.slot);
    g_PendingItemIndex = use.index;
    if (use.index == 304 || use.index == 1012) {
        ClearTextInput();
        OpenMenuIfClosed(kMenuNicknameInput);
    } else if (IsDirectUseCashItem(use.index)) {
        RequestUseItem(use.page, use.slot);
    } else if (use.index != 32 || use.user.hp <= 0) {
        OpenMenuIfClosed(kMenuUseConfirm);
    }
}

void UseUsableItem(Use& use) {
    if (!RoomAllowsItems()) return;
    // The same rule for item 193, which is sent only at 0 hp or below.
    if (use.index != 193 || use.user.hp <= 0) RequestUseItem(use.page, use.slot);
}

// The rows of the decision, in order; the first whose item test holds takes the use.
void DecideUse(Use& use) {
    User& u = use.user;
    const int32_t i = use.index;
    const bool counted = use.Count() > 0;
    if (i == 1013) {
        // Any blocking menu, running reveal, interaction lock or monster change keeps this window
        // shut, without a message; the shop row below has the same conditions.
        if (!UiState::IsBlockingMenuOpen() && !g_CashShop.RevealRunning() && !g_InteractionLock && !u.monsterChange.IsActive())
            OpenMenuIfClosed(kMenuGuideBook);
        return;
    }
    if (IsAnyOf(i, {1014, 1015, 1016, 1017, 1018, 20007})) {
        if (!UiState::IsBlockingMenuOpen() && !g_CashShop.RevealRunning() && !g_InteractionLock && !u.monsterChange.IsActive())
            OpenPersonalShop(use);
        return;
    }
    if (counted && IsAnyOf(i, {282, 20024, 20036, 20258})) {
        if (!RoomAllowsItems()) return;
        // These items need a free inventory slot before the request is sent.
        if (HasFreeInventorySlot())
            RequestUseItem(use.page, use.slot);
        else
            ShowMessageBox(Text("_TEXT_MSGBOX_LACK_INVENTORY_SPACE2__", "보관함 공간이 부족합니다"));
        return;
    }
    if (counted && i == 14) {
        if (!RoomAllowsItems() || Riding(u) || u.actionState == kActJump || u.timedItemActive) return;
        // The start time is set before the state is announced and the item requested.
        g_TimedItemStartTime = timeGetTime();
        SendTimedItemState(1);
        use.Request();
        return;
    }
    if (counted) {
        for (const ThrowRow& row : kThrowRows) {
            if (row.item != i) continue;
            StartThrow(use, row);
            return;
        }
    }
    if (counted && use.base.equipType == kEquipMobile) return MountMobile(use);
    if (counted && i == 31) return UseRandomFind(use);
    if (counted && IsAnyOf(i, {1613, 1619, 1620, 1917, 1918, 1919})) return UseFishingRod(use);
    if (counted && i == 270) return UseTownReturn(use);
    if (counted && IsAnyOf(i, {1631, 1632, 1633, 1634, 1635, 20020, 20022})) return UseMessageItem(use);
    if (i == 2101 || i == 2102) return UsePetItem(use);
    int32_t h = 0, k = 0;
    bool group = false;
    // Fills h, k and group when the item is a recovery item; otherwise the decision goes on to the
    // next rows.
    if (counted && GetRecoveryItemAmounts(i, h, k, group)) return UseRecovery(use, h, k, group);
    if (IsMonsterChangeItem(i)) return UseMonsterChangeItem(use);
    // Has to stand before the plain usable row, which has the same type test: the other way round,
    // cash items would skip their menus.
    if (use.base.type == kTypeUsable && use.IsCash()) return UseCashItem(use);
    if (use.base.type == kTypeUsable) return UseUsableItem(use);
}

User* LocalRow() { return UserRow(g_localUserIndex); }

// Shows the message itself, so a caller that gets true just returns.
bool RidingWithMonsterChangeItem(const Item& item) {
    const User* u = LocalRow();
    if (!u || !Riding(*u) || !IsMonsterChangeItem(item.GetIndex())) return false;
    ShowMessageBox(Text("_TEXT_MOBILE_NOTCHANGE_MONSTER__", "탑승중에는 변신할 수 없습니다"));
    return true;
}

}  // namespace

void UseInventoryItem(int page, int slot) {
    User* u = LocalRow();
    Item* item = LocalInventoryItemAt(page, slot);
    if (!u || !item || IsLocalUserTrapped()) return;
    if (g_CashShop.RevealRunning()) return;
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(item->GetIndex()) : nullptr;
    if (!info || g_PersonalShopListing.IsRegistered(false, page, slot)) return;
    // Recorded before the checks below, so it can also name an item whose use is then refused.
    g_LastUsedItemIndex = static_cast<int16_t>(item->GetIndex());

    if (InRoomMatch() && !MatchSlotAvailable[page]) return;
    // hp at 0 alone does not refuse, because items 32 and 193 are used in just that state; the hit
    // reaction must also have reached knock back.
    if (u->hp <= 0 && u->hitReaction >= kReactKnockBack) return;
    if (IsMenuOpen(kMenuItemDivide) || !AppActive()) return;
    const int zoneId = u->zone;
    if (GAME_SUN == kStateZone && (zoneId == kTournamentZone || zoneId == kSkyArenaZone)) return;
    if (zoneId >= kFirstCastleZone && zoneId <= kLastCastleZone) return;
    const ZoneBase* zone = FindZoneBase(zoneId);
    if (!zone) return;

    // Built only now, after each pointer it turns into a reference has been tested for null.
    Use use{page, slot, *u, *item, item->GetIndex(), info->Base(), *zone, zoneId};
    DecideUse(use);
    // A throw or recovery goes through Request and spends the page for this match; a use that only
    // opened a menu does not.
    if (InRoomMatch() && use.pageRemembered && page < kMatchUseFlagCount) MatchSlotAvailable[page] = 0;
}

// The riding check sits here rather than in the handlers, so it covers each caller.
void RequestUseItem(int page, int slot) {
    const Item* item = LocalInventoryItemAt(page, slot);
    if (!item || RidingWithMonsterChangeItem(*item)) return;
    SendInventoryItemUse(page, slot, item->GetIndex());
}

// Differs from RequestUseItem in sending the confirmed form and in keeping the item's index in
// g_CashItemBoxItem.
void RequestUseItemAndRemember(int page, int slot) {
    const Item* item = LocalInventoryItemAt(page, slot);
    if (!item || RidingWithMonsterChangeItem(*item)) return;
    SendConfirmedItemUse(page, slot, item->GetIndex());
    g_CashItemBoxItem = item->GetIndex();
}

bool CheckItemUseInterval() {
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the clock wraps: from 4294967290 to 5 it gives 11
    // ms. A refused call leaves the time alone, so repeated tries do not lengthen the wait.
    if (now - g_itemUseTime < kItemUseIntervalMs) return false;
    g_itemUseTime = now;
    return true;
}

void HandleQuickSlotKeys() {
    const User* u = LocalRow();
    if (!u || !g_pGame) return;
    if (IsAnyOf(u->zone, {kTeamBattleZone, kStayZone, kTutorialZone}) || GAME_SUN == kStateTraining) return;
    if (u->hp <= 0 && u->hitReaction == kReactLying) return;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        int page = -1, slot = -1;
        if (!QuickSlotPosition(i, page, slot) || slot == -1) continue;
        if (g_pGame->inputDisabled) continue;
        // An open menu blocks the keys, unless the sliding inventory is among those open.
        if (MenuDepth() > 0 && !IsMenuOpen(kMenuInventorySlide)) continue;
        if (IsMenuOpen(kMenuShout)) continue;
        // Slot 0 answers to key 1, slot 1 to key 2 and so on. The skips above leave the latch as
        // it is, so a key held while a menu opens and closes does not fire again.
        if (!g_pGame->IsKeyDown(static_cast<uint8_t>('1' + i))) {
            g_quickSlotLatches[i] = 0;
            continue;
        }
        if (g_quickSlotLatches[i]) continue;
        g_quickSlotLatches[i] = 1;
        // a quick slot read from the slot file may point anywhere: outside the inventory it is empty
        const Item* placed = LocalInventoryItemAt(page, slot);
        if (!placed) continue;
        int usePage = -1, useSlot = -1;
        // The quick slot only tells which item is wanted. The use takes the position found for
        // that item's index, which may differ from the one stored in the bar.
        FindInventorySlot(placed->GetIndex(), usePage, useSlot);
        if (usePage >= 0) UseInventoryItem(usePage, useSlot);
    }
}

// Ends the wait for the shop's answer; without a wait it does nothing.
void UpdateItemUseWait() {
    if (!g_shopReplyWaiting) return;
    // an answer has set a screen
    if (GAME_SUN != kStateFade) {
        g_shopReplyWaiting = false;
        return;
    }
    if (timeGetTime() - g_shopReplyStart < kPersonalShopReplyTimeoutMs) return;
    g_shopReplyWaiting = false;
    // No answer came within the timeout, so the player gets back the screen from which the shop
    // was opened.
    GAME_SUN = g_shopReplyState;
}

// Drops a running shop wait without restoring the screen; whoever calls this sets GAME_SUN.
void ResetItemUse() {
    g_itemUseTime = 0;
    for (uint8_t& latch : g_quickSlotLatches) latch = 0;
    g_shopReplyWaiting = false;
    g_shopReplyState = 0;
    g_shopReplyStart = 0;
}
