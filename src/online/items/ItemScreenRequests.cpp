/*
 * Turns the actions of the item screens into requests for the game server. A request built here
 * starts with its type byte, then a sub-code where the type has one, then its numbers. Cash
 * purchases and sorts go out through SendAndWaitForAnswer, the other payloads built here through
 * SendToGameServer. Equipping takes the longest path: MayEquip may refuse, the equipment request
 * leaves, and SwitchCharacter may then change the local fighter. GAME_SUN decides which shop a
 * purchase belongs to and blocks moves and sorts during a trade.
 */
#include "online/items/ItemScreenRequests.h"

#include <initializer_list>

#include "core/GameState.h"
#include "items/CashShopState.h"
#include "fight/FighterMessages.h"
#include "items/Item.h"
#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "items/ItemRequests.h"
#include "items/ItemTables.h"
#include "items/PersonalShop.h"
#include "items/ShopItemList.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "online/OnlineSeams.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/UiSeams.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
// Flipped by SendInventorySort between 0 and 1; it lives across calls so that repeated sorts
// alternate.
uint8_t g_SortToggle = 0;

constexpr int kVillageZone = 1;
constexpr int kOldDungeonBoxCount = 3000;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

PayloadWriter Request(RequestType type) {
    PayloadWriter w;
    PutU8(w, ToByte(type));
    return w;
}

// The sub-code has to follow the type byte directly, so it is written here before the caller adds
// any number.
PayloadWriter Request(RequestType type, uint8_t sub) {
    PayloadWriter w = Request(type);
    PutU8(w, sub);
    return w;
}

// Keeps the low 16 bits of each value, in list order: -1 travels as 65535, and 70000 would travel
// as 4464.
void PutU16s(PayloadWriter& w, std::initializer_list<int> values) {
    for (int v : values) PutU16(w, static_cast<uint16_t>(v));
}


// Null while there is no user table or the local index is not valid, so callers test it before
// touching the row.
User* Local() {
    User* rows = GameData::Instance()->GetUsers();
    return rows && IsValidUserIndex(g_localUserIndex) ? &rows[g_localUserIndex] : nullptr;
}

// A zone without a row in the zone table counts as not being a mission zone.
bool InMissionZone(const User& me) {
    const ZoneBase* zone = FindZoneBase(me.zone);
    return zone && zone->MISSIONZONE;
}

// Both ends of each range belong to it: 760 is refused by MayEquip, 761 is not.
bool IsOldDungeonItem(int32_t index) {
    return (index >= 701 && index <= 760) || (index >= 4001 && index <= 4420) || (index >= 6000 && index <= 6041);
}

// Kinds 6 to 8 fall between the two ranges, so equipping one of them leaves the fighter's
// character as it is.
bool SwitchesCharacter(int kind) { return (kind >= 1 && kind <= 5) || (kind >= 9 && kind <= 11); }

// The refusals of equipping the item at (page, slot); true when it may go.
bool MayEquip(const User& me, int kind, const Item& item) {
    // The zone matters for flying mobiles alone; a mobile whose animation is not an air one passes
    // this test in a mission zone too.
    if (kind == kEquipKindMobile && InMissionZone(me) && IsAirMobileAni(GetMobileAniIndex(item.GetIndex()))) {
        ShowSystemMessage(Text("_TEXT_NO_EQUIP_DUNGEON_AIRMOBILE__", "던전에서는 비행모빌을 탑승할 수 없습니다."), 50);
        return false;
    }
    // A negative character means the item is tied to none, and the ownership test is skipped.
    const int8_t character = item.GetCharacter();
    if (character >= 0 && !me.HasCharacter(character, true)) {
        ShowMessageBox(Text("_TEXT_MSGBOX_NO_EXIST_ANY_CHARACTER__", "해당 캐릭터가 없습니다"));
        return false;
    }
    if (IsOldDungeonItem(item.GetIndex())) {
        // The box is opened empty and its two lines are filled in afterwards, each bounded by
        // kBoxLineSize.
        ShowMessageBox("");
        g_MessageBox.MessageBoxCountdown = kOldDungeonBoxCount;
        plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize, Text("_TEXT_OLD_DUNGEON_ITEM_NOUSE01_MSG__", ""));
        plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize, Text("_TEXT_OLD_DUNGEON_ITEM_NOUSE02_MSG__", ""));
        return false;
    }
    return true;
}

// The local fighter becomes the character of an equipped item where a
// switch may happen now.
bool SwitchCharacter(User& me, int type) {
    // Runs before the tests below, so fishing is stopped even when the switch is then refused.
    StopLocalFishing();
    if (me.zone == kVillageZone || me.actionState != 0 || InMissionZone(me)) return false;
    // the switch is marked pending before the card is looked for
    if (!g_OnlineSeams.TakeCharacterSwitchLatch()) return false;
    // Leaves before the type, the stats or the look are touched, so a type without a record
    // changes none of them.
    if (me.FindCharacterRecordType(type) < 0) return false;
    const Card& card = me.characters[me.FindCharacterIndex(type)];
    // The row takes the type and the card's base stats first, then the look is rebuilt: the call
    // with -1 and 0 comes before the one that sets the new type. The two sends come last and carry
    // the new type. Their results are not looked at, so true means the local switch was done, not
    // that the server heard of it.
    me.SetCharacterType(type);
    me.baseHp = static_cast<int16_t>(card.GetHp());
    me.baseKi = static_cast<int16_t>(card.GetMp());
    me.basePunch = static_cast<int16_t>(card.GetHandAttack());
    me.baseKick = static_cast<int16_t>(card.GetFootAttack());
    me.baseDefence = static_cast<int16_t>(card.GetDefence());
    SetUserCharacterType(g_localUserIndex, -1, 0);
    SetUserCharacterType(g_localUserIndex, type, 1);
    SendUdpStatsUpdate(type, me.hp);
    SendCharacterSelect(type, kCharacterSelectSwitch, 0);
    return true;
}

// Shared by discard, equip and remove, which differ in the sub-code alone. The slot goes as one
// byte, so it must lie in 0 to 255.
bool SendCardSlot(uint8_t sub, int cardSlot) {
    PayloadWriter w = Request(RequestType::kCardSlot, sub);
    PutU8(w, static_cast<uint8_t>(cardSlot));
    return SendToGameServer(w);
}

}  // namespace

bool SendItemUse(int kind, int page, int slot, int characterType) {
    User* me = Local();
    if (!me) return false;
    // Both values must be -1 to mean taking off. A taken-off item needs somewhere to go, hence the
    // free-slot test, which kEquipKindMobile is exempt from.
    const bool takeOff = page == -1 && slot == -1;
    if (kind != kEquipKindMobile && takeOff && !HasFreeInventorySlot()) {
        ShowMessageBox(Text("_TEXT_MSG_LACK_ITEM_SLOT__", "아이템 슬롯이 부족합니다"));
        return false;
    }
    if (page >= 0 && slot >= 0) {
        const Item* item = LocalInventoryItemAt(page, slot);
        if (!item) return false;
        if (!MayEquip(*me, kind, *item)) return false;
    }
    // Sent before the switch, so the HP passed along is the one the fighter had when the item was
    // chosen. A refused switch does not alter the returned value: the equipment request has
    // already been handed over by then.
    const bool sent = SendEquipmentRequest(kind, page, slot, characterType, me->hp);
    if ((page != -1 || slot != -1) && characterType >= 0 && SwitchesCharacter(kind)) SwitchCharacter(*me, characterType);
    return sent;
}

bool SendEquipmentRemove(int baseCharacterType) {
    const User* me = Local();
    // Without a local row the request is still built, with 0 as its HP.
    PayloadWriter w = Request(RequestType::kEquipment, 2);
    PutU16s(w, {baseCharacterType, kEquipSlotPet});
    PutU32(w, static_cast<uint32_t>(me ? me->hp : 0));
    return SendToGameServer(w);
}

bool SendShopBuy(int32_t itemIndex, int goldBarRow) {
    // In this state the item table is not consulted: what must exist is the group of the selected
    // row. The default row of -1 is therefore refused here, while the other shops ignore the row.
    if (GAME_SUN == kStateGoldBarShop) {
        const GoldBarShopList* list = GameData::Instance()->GetGoldBarShopList();
        if (!list || goldBarRow < 0 || !list->FindGroup(goldBarRow)) return false;
        PayloadWriter w = Request(RequestType::kShopBuy, 2);
        PutU16(w, static_cast<uint16_t>(itemIndex));
        PutU8(w, static_cast<uint8_t>(goldBarRow));
        return SendToGameServer(w);
    }
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(itemIndex) : nullptr;
    if (!info) return false;
    // The price picks the request. An item with cashPrice 0 and shopTab 3 goes out as kShopBuy sub
    // 1; with shopTab 0 it is not sent at all; with cashPrice 50 it becomes a kPricedShopBuy,
    // whatever its tab.
    if (info->Base().cashPrice < 1) {
        if (info->Base().shopTab == 0) return false;
        PayloadWriter w = Request(RequestType::kShopBuy, 1);
        PutU16(w, static_cast<uint16_t>(itemIndex));
        return SendToGameServer(w);
    }
    PayloadWriter w = Request(RequestType::kPricedShopBuy, 1);
    PutU16(w, static_cast<uint16_t>(itemIndex));
    // the purchase's answer (108 sub -2) gives this state back
    g_CashShop.returnState = static_cast<int16_t>(GAME_SUN);
    // Has to follow the saving of GAME_SUN: waiting puts the screen in state -1, and a later save
    // would keep that instead of the shop to return to.
    return SendAndWaitForAnswer(w);
}

bool SendItemSell(int page, int slot) {
    PayloadWriter w = Request(RequestType::kItemSell);
    PutU16s(w, {page, slot});
    return SendToGameServer(w);
}

bool SendItemDestroy(int page, int slot) {
    PayloadWriter w = Request(RequestType::kItemDestroy);
    PutU16s(w, {page, slot});
    return SendToGameServer(w);
}

// Shares its request type with SendItemMove. The sub-code tells how the third number is read: a
// target slot for 1, a target page for 2.
bool SendItemDivide(int page, int slot, int targetSlot, int quantity) {
    PayloadWriter w = Request(RequestType::kItemSplitMove, 1);
    PutU16s(w, {page, slot, targetSlot, quantity});
    return SendToGameServer(w);
}

bool SendItemMove(int page, int slot, int targetPage, int count) {
    if (GAME_SUN == kStateTrade) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CAN_NOT_MOVE_ON_TRADE__", "거래중에는 이동할 수 없습니다"));
        return false;
    }
    PayloadWriter w = Request(RequestType::kItemSplitMove, 2);
    PutU16s(w, {page, slot, targetPage, count});
    return SendToGameServer(w);
}

bool SendCardDivide(int cardSlot, int quantity) {
    PayloadWriter w = Request(RequestType::kCardDivide);
    PutU16s(w, {cardSlot, quantity});
    return SendToGameServer(w);
}

bool SendInventorySort(int kind, int32_t value) {
    if (ThePersonalShop().OwnShopOpen()) {
        ShowSystemMessage(
            Text("_TEXT_SORT_NOT_PER_MYSHOP_MAKE__", "개인상점을 개설한 상태에서는 정리할수 없습니다"), 80);
        return false;
    }
    if (GAME_SUN == kStateTrade) return false;
    // Flips after the refusals, so a refused sort keeps the direction, but for any kind, even one
    // that does not send it. From the start value 0, kind 2 sends 1, a following kind 1 sends no
    // direction yet flips to 0, and a kind 4 after that sends 1 again.
    g_SortToggle = g_SortToggle ? 0 : 1;
    PayloadWriter w = Request(RequestType::kInventorySort, static_cast<uint8_t>(kind));
    PutU32(w, static_cast<uint32_t>(value));
    if (kind == 2 || kind == 4) PutU8(w, g_SortToggle);
    return SendAndWaitForAnswer(w);
}

bool SendCardDiscard(int cardSlot) { return SendCardSlot(0, cardSlot); }

bool SendCardEquip(int cardSlot) {
    // Comes before the standing test, so the player is off the mobile even when the card request
    // is then held back.
    GetOffLocalMobile();
    if (!g_UiSeams.LocalStandingStill()) return false;
    return SendCardSlot(1, cardSlot);
}

bool SendCardRemove(int cardSlot) { return SendCardSlot(2, cardSlot); }

// Takes the same path as the switch after equipping, but sends no equipment request. False also
// when there is no local row.
bool SwitchLocalCharacter(int type) {
    User* me = Local();
    return me && SwitchCharacter(*me, type);
}

bool SendPetName(const char* name) {
    PayloadWriter w = Request(RequestType::kPetName, 1);
    PutString(w, name);
    return SendToGameServer(w);
}

// After this the next sort of kind 2 or 4 sends direction 1.
void ResetItemScreenRequests() {
    g_SortToggle = 0;
    ResetItemRequestWait();
}
