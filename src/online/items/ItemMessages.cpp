/*
 * Applies the game server's answers about shopping, inventory, equipment, cards and drops to the
 * client's copy of that state. The handlers mostly read a result or sub-code byte, then the fields
 * in wire order, and check positions before they write to a user row, the bank or the ground list.
 * A negative position usually ends a message quietly, while one past its table throws
 * InvalidPacketException. Money and experience arrive as new totals that replace the stored ones.
 * Where a slot is emptied, the quick-slot bar has to drop its entry too, and anything read from
 * the old item must be read before its Reset.
 */
#include "online/items/ItemMessages.h"

#include <string>

#include "core/FighterType.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "effects/AfterEffectList.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionState.h"
#include "fight/ThrownObjects.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemAniTables.h"
#include "items/ItemInfo.h"
#include "items/ItemRecords.h"
#include "items/ItemRequests.h"
#include "items/ItemTables.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/SessionRequests.h"
#include "online/OnlineSeams.h"
#include "online/items/ExchangeScreenState.h"
#include "online/items/ItemScreenRequests.h"
#include "online/place/UserRecordWire.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/CharacterAssetSet.h"
#include "player/ItemQueries.h"
#include "player/MobileAnimations.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "world/ItemQuestEvents.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// HandleInventoryMove clears this at its end.
uint8_t g_InventoryRequestPending = 0;
// HandleShopBuyResult points these at a bought item before it opens the menu that offers to use
// it.
int16_t g_SelectedInventoryTab = 0, g_SelectedInventorySlot = 0;

// Also clears the exchange screens' pending flag, which is defined with those screens, so that
// neither kind of request stays locked after a reset.
void ResetItemMessages() {
    g_InventoryRequestPending = 0;
    g_ExchangeRequestPending = 0;
    g_SelectedInventoryTab = 0;
    g_SelectedInventorySlot = 0;
}

namespace {

constexpr int kPickUpSound = 17;
constexpr int kStackUsedSound = 293;
constexpr int kBoxCount = 60;
constexpr int kNoticeFrames = 50;
constexpr int kEquipTypeBodyColour = 11;

// Throwing leaves the handler at once, so a check must come before the first change if a refused
// message is to change nothing.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// The countdown is written after the box is shown, so the caller's count is the one that stands.
void Box(const char* key, const char* defaultUtf8, int count) {
    ShowMessageBox(Text(key, defaultUtf8));
    g_MessageBox.MessageBoxCountdown = count;
}

void SystemMessage(const std::string& text, int frames = kNoticeFrames) { ShowSystemMessage(text, frames); }

void ChatLine(const std::string& text, int chatType = kChatPersonal) { AddChatMessage(-1, text, chatType, -1); }

// "%1%" style texts with their values.
template <class... A>
std::string Numbered(const char* key, const char* defaultUtf8, const A&... args) {
    return FormatText(Text(key, defaultUtf8), args...);
}

// Gives an empty string for an item without a name, so the result can go straight into a format
// call.
std::string NameOf(const Item& item) {
    const char* name = item.GetName();
    return name ? name : "";
}

int8_t GetI8(PayloadReader& in) { return static_cast<int8_t>(GetU8(in)); }

// A negative page or slot ends the message (false); one past the inventory refuses it.
bool InventoryPlace(int page, int slot) {
    // Negative is tested first, so -1 is a quiet stop and not a refused message.
    if (page < 0 || slot < 0) return false;
    // The limit is the size of the table, not the number of pages the user owns.
    Check(page < kInventoryPages && slot < kInventoryPageSize);
    return true;
}

// Same contract as InventoryPlace, for a set and a slot of the worn equipment: false ends the
// message, an exception refuses it.
bool EquipmentPlace(int set, int slot) {
    if (set < 0 || slot < 0) return false;
    Check(set < kEquipmentSetCount && slot < kEquipmentSlotCount);
    return true;
}

bool CardPlace(int slot) {
    if (slot < 0) return false;
    Check(slot < kCardSlotCount);
    return true;
}

// A user index of the message: negative ends it, past the rows refuses it.
User* MessageUser(int row) {
    // Callers must test for null before they use the row number as an index elsewhere, because
    // null is how a negative row comes back.
    if (row < 0) return nullptr;
    Check(row < kUserCount);
    User* rows = GameData::Instance()->GetUsers();
    Check(rows != nullptr);
    return &rows[row];
}

// Throws when there is no local row, so the handlers can write through the reference without a
// test of their own.
User& Me() {
    User* me = LocalPlaceRow();
    Check(me != nullptr);
    return *me;
}

// Finds the enemy and checks both indexes. Some callers ignore the result and use it only for the
// check. The drop number is unsigned, so one comparison also refuses a negative value sent in
// those 32 bits. With a negative enemy slot the drop number is not looked at.
Enemy* DropEnemy(int enemySlot, uint32_t drop) {
    if (enemySlot < 0) return nullptr;
    Check(enemySlot < kEnemySlots && drop < static_cast<uint32_t>(kEnemyDropSlots));
    return EnemySlot(enemySlot);
}

void ClearDrop(int enemySlot, uint32_t drop) {
    if (Enemy* e = DropEnemy(enemySlot, drop)) e->dropActive[drop] = 0;
}

void CheckBalloonItem() {
    // This only switches the display on; losing the item does not switch it off here.
    if (g_pGame && HasChatBalloonItem()) g_pGame->chatDisplay = 1;
}

// Null both when there is no local row and when the row's zone is not in the table, so callers
// have one case to handle.
const ZoneBase* LocalZone() {
    const User* me = LocalPlaceRow();
    return me ? FindZoneBase(me->zone) : nullptr;
}

// The party is searched by account id, while the chat lines show the nickname.
bool InLocalParty(const User& u) { return g_PartyList.ContainsName(u.accountId.c_str()); }

// The remove of a body-colour item tells the server the costume is off.
void ExpireEquipType11(const Item& item) {
    // Reads the equip type and character from the item, so it has to run before the slot is reset.
    if (item.GetEquipType() == kEquipTypeBodyColour) SendItemUse(kEquipTypeBodyColour, -1, -1, item.GetCharacter());
}

// Takes the name from the item, so it too must run before the Reset. It stays for 90 frames
// instead of the usual 50.
void ExpiryMessage(const Item& item) {
    SystemMessage(FormatText("%s %s", NameOf(item),
                             Text("_TEXT_USE_ITEM_EXPIRE_ITEM_USE_PERIOD__", "아이템 기간이 만료되었습니다.")),
                  90);
}

// Opens the box empty and then writes the lines directly, so that opening it cannot overwrite
// them. The index is not bounded here: a caller must pass no more lines than the box has. The
// callers pass one or two.
void BoxLines(std::initializer_list<const char*> lines) {
    ShowMessageBox("");
    int i = 0;
    for (const char* line : lines) plat::CopyTextBounded(g_MessageBox.lines[i++], kBoxLineSize, line);
}

// The item sub-codes of 73: u16 page, u16 slot and the record straight into
// the slot; false when a negative position ended the message.
bool ReadIntoSlot(PayloadReader& in, Item*& slotItem) {
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    if (!InventoryPlace(page, slot)) return false;
    // The record is read into a local item before the slot is touched, so a read that throws
    // leaves the old item in place.
    Item item;
    GetItemInstance(in, item);
    // The caller gets the stored item itself and can take the name from it for the message. When
    // the function returns false the pointer is left unchanged.
    slotItem = &Me().inventory[page][slot];
    slotItem->CopyFrom(item);
    return true;
}

// One row ties a sub-code to its text key and default text. A null key2 means a message of one
// part.
struct AssembledText {
    uint8_t sub;
    const char* key;
    const char* text;
    const char* key2;
    const char* text2;
};

// Searched only after the switch in ItemAcquired, so a code with a case of its own there would
// never reach a row added here. That is why 13, which stores an item without a message, has no
// row.
constexpr AssembledText kAssembled[] = {
    {12, "_TEXT_TX_K_ALLMAKE__", "TX-K 부품을 모두 모았습니다.", "_TEXT_TX_K_ALLMAKE2__", "조립된 TX-K가 보관함에 저장되었습니다."},
    {14, "_TEXT_ARC_ALLMAKE__", "아크 부품을 모두 모았습니다.", "_TEXT_ARC_ALLMAKE2__", "조립된 아크가 보관함에 저장되었습니다."},
    {15, "_TEXT_SNOWMAN_ALLMAKE__", "눈사람 보스 물약이 보관함에 저장되었습니다.", nullptr, nullptr},
    {16, "_TEXT_BOARD_ALLMAKE__", "호버보드 부품을 모두 모았습니다.", nullptr, nullptr},
    {17, "_TEXT_PARKER_ALLMAKE__", "전투펫 파커 부품을 모두 모았습니다.", nullptr, nullptr},
    {18, "_TEXT_HELLY_ALLMAKE__", "전투모빌 헬리 부품을 모두 모았습니다.", nullptr, nullptr},
    {19, "_TEXT_KONGKONGI_ALLMAKE__", "전투모빌 콩콩이 부품을 모두 모았습니다.", nullptr, nullptr},
    {20, "_TEXT_ATTEND_ITEMGET__", "출석표 아이템을 획득하였습니다.", nullptr, nullptr},
    {21, "_TEXT_UNIQUEBOSUK_ITEMGET__", "유니크보석을 선물로 받으셨습니다.", nullptr, nullptr},
    {22, "_TEXT_TAEKUKKI_ITEMGET__", "태극기휘날리며 아이템을 선물로 받으셨습니다.", nullptr, nullptr},
    {23, "_TEXT_ROBOT_RABBIT_ALLMAKE__", "전투펫 로봇토끼 부품을 모두 모았습니다.", nullptr, nullptr},
    {24, "_TEXT_GET_SANTA_GIFT_BOX___", "산타의 선물상자를 선물로 받으셨습니다.", nullptr, nullptr},
};

// Sub-code 1's announcements by exchange screen.
void ItemPickedUp(const Item& item) {
    const std::string line = Numbered("_TEXT_GAINED_ITEM_A__", "아이템 %1% 을 얻었습니다", NameOf(item));
    ChatLine(line);
    ReportItemQuestEvents(item.GetIndex());
    // The fish and gift-bag counts release the pending flag themselves. They run after the new
    // item is in its slot, so the offers already include it.
    switch (GAME_SUN) {
    case kStateFishExchange:
        SystemMessage(line);
        g_ExchangeScreen.CountFish();
        break;
    case kStateGiftBagExchange:
        SystemMessage(line);
        g_ExchangeScreen.CountGiftBags();
        break;
    case kStateAttendanceExchange:
        SystemMessage(line);
        // This screen has no count routine, so the flag is released directly.
        g_ExchangeRequestPending = 0;
        break;
    default:
        break;
    }
}

// Sub-code 3: a drop of an enemy picked up; false when the message stopped.
bool EnemyDropPickedUp(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const int16_t enemySlot = GetI16(in);
    const uint32_t drop = GetU32(in);
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    User* u = MessageUser(row);
    if (!u || enemySlot < 0 || !InventoryPlace(page, slot)) return false;
    DropEnemy(enemySlot, drop);  // range check before anything changes
    Item item;
    GetItemInstance(in, item);
    // Only the local user's inventory is written. For another user the record serves just to name
    // the item in chat.
    if (row == g_localUserIndex) {
        if (!item.IsEmpty()) {
            Me().inventory[page][slot].CopyFrom(item);
            SystemMessage(FormatText("%s %s", Text("_TEXT_ACQUISITION__", "을 획득하였습니다"), NameOf(item)));
            ReportItemQuestEvents(item.GetIndex());
        }
    } else {
        const ZoneBase* zone = LocalZone();
        if (!zone) return false;
        // Another user's pick-up is announced and its drop cleared only in a mission zone. The
        // line appears when the local user has no party or when the one who picked it up is in it,
        // but the drop is cleared either way.
        if (zone->MISSIONZONE) {
            if (!item.IsEmpty() && (Me().partyId < 0 || InLocalParty(*u)))
                ChatLine(Numbered("_TEXT_USER_ACQUISITION_ITEM_A__", "%1%님이 %2%을 획득하였습니다.", u->nickname,
                                  NameOf(item)));
            ClearDrop(enemySlot, drop);
        }
    }
    PlaySoundEffect(kPickUpSound);
    return true;
}

// Sub-code 6: currency of an enemy's drop; false when the message stopped.
bool EnemyMoneyPickedUp(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const int16_t enemySlot = GetI16(in);
    const uint32_t drop = GetU32(in);
    const uint32_t amount = GetU32(in);
    const uint64_t money = GetU64(in);
    User* u = MessageUser(row);
    if (!u || enemySlot < 0) return false;
    // Called for its range check alone, so that a bad drop number is refused before the money
    // changes.
    DropEnemy(enemySlot, drop);
    // The total is stored for whichever user the message names, not just for the local one.
    u->money = static_cast<int64_t>(money);
    if (row == g_localUserIndex) {
        ChatLine(Numbered("_TEXT_ACQUISITION_TUBO_A__", "투보 %1%을 획득하였습니다", amount));
    } else {
        const ZoneBase* zone = LocalZone();
        if (!zone) return false;
        if (Me().partyId >= 0 && zone->MISSIONZONE && InLocalParty(*u))
            ChatLine(Numbered("_TEXT_USER_ACQUISITION_TUBO_A__", "%1% 님이 투보 %2%을 획득하였습니다", u->nickname, amount));
    }
    // the mission board's Tubo; the amount wraps the count as the 32-bit field does
    int32_t& tubo = g_MissionScores[row].money;
    // The sum is made unsigned because signed overflow is undefined in C++: 2147483647 plus 1
    // becomes -2147483648. The row is a valid index here because MessageUser has checked it.
    tubo = static_cast<int32_t>(static_cast<uint32_t>(tubo) + amount);
    PlaySoundEffect(kPickUpSound);
    ClearDrop(enemySlot, drop);
    return true;
}

// Sub-code 7: currency from the ground; false when the message stopped.
bool GroundMoneyPickedUp(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const uint32_t id = GetU32(in);
    const uint32_t amount = GetU32(in);
    const uint64_t money = GetU64(in);
    User* u = MessageUser(row);
    if (!u) return false;
    u->money = static_cast<int64_t>(money);
    if (row == g_localUserIndex) {
        ChatLine(Numbered("_TEXT_ACQUISITION_TUBO_A__", "투보 %1%을 획득하였습니다", amount));
    } else {
        const ZoneBase* zone = LocalZone();
        if (!zone) return false;
        // Here another user's gain is announced by the zone alone, with no party test, unlike
        // money from an enemy.
        if (zone->FIELD_MOP_ZONE >= 0)
            ChatLine(Numbered("_TEXT_USER_ACQUISITION_TUBO_A__", "%1% 님이 투보 %2%을 획득하였습니다", u->nickname, amount));
    }
    PlaySoundEffect(kPickUpSound);
    // The list takes signed ids, so the 32 bits are reinterpreted; HandleGroundItemList converts
    // the same way when it adds or removes, which keeps the ids equal.
    g_DroppedItems.RemoveByIndex(static_cast<int32_t>(id));
    return true;
}

// Sub-codes 101..105: a whole page; the entries are read first and stored
// together so that a page cut short changes nothing.
void PageRefresh(PayloadReader& in, int page) {
    struct Entry {
        int slot;
        Item item;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < kInventoryPageSize; ++i) {
        // The message holds one slot byte for each place on the page. A byte past the page has no
        // item record after it, so the next byte read is already the next slot.
        const uint8_t slot = GetU8(in);
        if (slot >= kInventoryPageSize) continue;
        entries.push_back({slot, Item()});
        GetItemInstance(in, entries.back().item);
    }
    User& me = Me();
    // Slots the message did not name keep their items, and if a slot is named twice the later
    // record wins.
    for (const Entry& e : entries) me.inventory[page][e.slot].CopyFrom(e.item);
}

// Whether a sub-code of 73 ran to its end (false: a stop).
bool ItemAcquired(PayloadReader& in, uint8_t sub) {
    Item* slotItem = nullptr;
    switch (sub) {
    case 255:
        SystemMessage(Text("_TEXT_NO_GET_ITEM__", "다른사람의 아이템입니다."));
        return true;
    case 1:
        // The slot has already been overwritten at this point, so an empty record clears it and
        // then ends the message without an announcement.
        if (!ReadIntoSlot(in, slotItem) || slotItem->IsEmpty()) return false;
        ItemPickedUp(*slotItem);
        return true;
    case 2:
        // A refusal for lack of space also answers an exchange, so the screen is released here as
        // well.
        g_ExchangeRequestPending = 0;
        SystemMessage(Text("_TEXT_MSG_NO_SPACE_FOR_ACQUIRE__", "보유 할수 있는 공간이 없습니다"));
        return true;
    case 3:
        return EnemyDropPickedUp(in);
    case 4:
        if (!ReadIntoSlot(in, slotItem)) return false;
        // Item 193 has its own text and is tested first; any other item that is not empty gets the
        // general line.
        if (slotItem->GetIndex() == 193)
            SystemMessage(FormatText("%s %s", Text("_TEXT_CELEBRATION__", "축하합니다."),
                                     Text("_TEXT_RECIEVED_LIFE_POTION_F0R_GIFT__", "선물로 생명수를 지급 받으셨습니다.")));
        else if (!slotItem->IsEmpty())
            SystemMessage(Numbered("_TEXT_GAINED_ITEM2_A__", "아이템 %1% 을(를) 얻었습니다", NameOf(*slotItem)));
        return true;
    case 5:
        if (!ReadIntoSlot(in, slotItem)) return false;
        SystemMessage(Numbered("_TEXT_OPERATOR_GIVE_ITEM_A__", "운영자님이 아이템 %1%을 지급하였습니다", NameOf(*slotItem)));
        return true;
    case 6:
        return EnemyMoneyPickedUp(in);
    case 7:
        return GroundMoneyPickedUp(in);
    case 8:
        if (!ReadIntoSlot(in, slotItem)) return false;
        Box("_TEXT_MSGBOX_RECEIVE_SELECTED_ITEM_CHECK_INVEN__",
            "        선택하신 아이템을 지급받았습니다.        보관함에서 확인하세요", kPurchaseBoxCount);
        // Set after the box is opened, so that the mode belongs to this box.
        g_MessageBox.mode = kMessageBoxItemOffer;
        return true;
    case 9: {
        // The amount is only for the chat line; the balance is the total that follows it.
        const uint32_t amount = GetU32(in);
        const uint64_t money = GetU64(in);
        Me().money = static_cast<int64_t>(money);
        ChatLine(Numbered("_TEXT_ACQUISITION_TUBO_A__", "투보 %1%을 획득하였습니다", amount));
        return true;
    }
    case 10: {
        const uint32_t amount = GetU32(in);
        const uint64_t exp = GetU64(in);
        Me().exp = static_cast<int64_t>(exp);
        ChatLine(Numbered("_TEXT_ACQUISITION_EXP_A__", "경험치 %1%을 획득하였습니다", amount));
        return true;
    }
    case 11:
        if (!ReadIntoSlot(in, slotItem)) return false;
        ChatLine(Numbered("_TEXT_ACQUISITION_ITEM_A__", "아이템 %1% 을 획득하였습니다", NameOf(*slotItem)), kChatNotice);
        return true;
    case 13:
        // Stores the item without a message.
        return ReadIntoSlot(in, slotItem);
    case 55: {
        const int16_t page = GetI16(in);
        const int16_t slot = GetI16(in);
        if (!InventoryPlace(page, slot)) return false;
        Item item;
        GetItemInstance(in, item);
        std::string text;
        // The text is read before the item is stored, so a message that breaks off inside it
        // changes nothing.
        GetStdString(in, text);
        Me().inventory[page][slot].CopyFrom(item);
        if (!text.empty()) SystemMessage(text, 100);
        return true;
    }
    case 99: {
        const int16_t enemySlot = GetI16(in);
        const uint32_t drop = GetU32(in);
        if (enemySlot < 0) return false;
        // Clears the drop without naming a user or an item.
        ClearDrop(enemySlot, drop);
        PlaySoundEffect(kPickUpSound);
        return true;
    }
    case 100:
        g_DroppedItems.RemoveByIndex(static_cast<int32_t>(GetU32(in)));
        PlaySoundEffect(kPickUpSound);
        return true;
    default:
        break;
    }
    if (sub >= 101 && sub <= 105) {
        // The sub-code gives the page: 101 is page 0 and 105 is page 4.
        PageRefresh(in, sub - 101);
        return true;
    }
    for (const AssembledText& a : kAssembled) {
        if (a.sub != sub) continue;
        if (!ReadIntoSlot(in, slotItem)) return false;
        if (a.key2) SystemMessage(FormatText("%s %s", Text(a.key, a.text), Text(a.key2, a.text2)));
        else SystemMessage(Text(a.key, a.text));
        return true;
    }
    // An unknown sub-code reads nothing more and still counts as run to its end.
    return true;
}

// Re-applies the look of a row whose costume item of its own type changed.
void ReapplyLookFor(User& u, const ItemInfo* info) {
    if (!info) return;
    const int equipType = info->Base().equipType;
    if (equipType < kEquipSlotColourA || equipType > kEquipSlotBodyColour) return;
    // A costume item made for another character does not change how this one looks.
    if (info->Base().character != u.characterType) return;
    SetUserCharacterType(u.Row(), u.characterType, 0);
    SetUserCharacterType(u.Row(), u.characterType, 1);
}

constexpr int kMountSounds[] = {295, 296, 299, 310, 311};

// Updates what a change of worn equipment does to a user: mount, pet, HP, look and back effect.
// The item records in the equipment sets are not written here; HandleEquipment's other sub-codes
// do that. All fields are read before the first test.
void EquipmentChanged(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const int16_t slot = GetI16(in);
    const int16_t newItem = GetI16(in);
    const int16_t previousItem = GetI16(in);
    const uint32_t hp = GetU32(in);
    User* u = MessageUser(row);
    if (!u || slot < 0) return;
    Check(slot < kEquipmentSlotCount);
    // An item of -1 means that the slot was emptied, so mobileId becomes -1 when the user
    // dismounts.
    if (slot == kEquipKindMobile) u->mobileId = newItem;
    if (slot == kEquipSlotPet && newItem == -1) {
        if (IsGrowthPetAni(GetPetAniIndex(u->GetPetItemId()), 2)) u->pet.Clear();
        if (u->mobileId >= 0 && IsGrowthPetMobileAni(GetMobileAniIndex(u->mobileId), 2)) {
            u->pet.Clear();
            GetOffLocalMobile();
        }
    }
    // Has to come before the dismount branch below, which chooses between standing and knocked out
    // by the HP stored here.
    u->SetHp(static_cast<int32_t>(hp), row);
    if (slot >= kEquipSlotColourA && slot <= kEquipSlotBodyColour) {
        const ItemInfoTable* table = GameItemTable();
        // When a costume item is taken off there is no new item to look up, so the previous one
        // tells whether the look of this character is concerned.
        if (table) ReapplyLookFor(*u, table->Find(newItem == -1 ? previousItem : newItem));
    }
    if (slot == kEquipSlotPet && newItem != -1) LoadUserPetAnimation(row);
    if (slot == kEquipSlotBack) {
        if (newItem == -1) u->backEffectIndex = -1;
        else u->LoadBackEffect();
    }
    if (slot == kEquipKindMobile) {
        // Mounting ends here; everything after this block is for getting off.
        if (newItem != -1) {
            LoadUserMobileAnimations(row);
            return;
        }
        // A user of these two character types in beast form goes back to the beast body and not to
        // the ordinary one.
        if ((u->characterType == 10 || u->characterType == 22) && u->beastForm)
            u->bodyAni.Assign(g_CharacterAssetSets[u->characterType].beastBody);
        for (const int sound : kMountSounds) StopSoundEffect(sound);
        // A user with HP left starts a fresh action. At zero HP the local user's knockout begins
        // instead, and the knockedOut test keeps a repeated message from restarting its counter
        // and clock.
        if (u->hp > 0) {
            u->ResetAction();
        } else if (row == g_localUserIndex && g_pGame && !g_pGame->knockedOut) {
            g_pGame->knockedOut = 1;
            g_pGame->deathReported = 0;
            g_pGame->knockoutCounter = 50;
            g_pGame->knockoutTime = timeGetTime();
        }
    }
}

// Sub 4 and 5: a range of a set's slots written anew.
void EquipmentSetRefresh(PayloadReader& in, bool lookInArena) {
    const int16_t row = GetI16(in);
    const uint8_t first = GetU8(in);
    const uint8_t last = GetU8(in);
    const int16_t set = GetI16(in);
    User* u = MessageUser(row);
    if (!u || set < 0) return;
    Check(set < kEquipmentSetCount && last < kEquipmentSlotCount);
    // Both ends are included: first 2 and last 4 read three slot bytes. With first above last
    // nothing is read.
    for (int position = first; position <= last; ++position) {
        u->equipment[set][position].Reset();
        // Each position is emptied before its byte is read, so a negative byte leaves it empty.
        // Otherwise the byte, not the loop position, says where the record goes.
        const int8_t slot = GetI8(in);
        if (slot < 0) continue;
        Check(slot < kEquipmentSlotCount);
        Item& item = u->equipment[set][slot];
        GetItemInstance(in, item);
        if (slot == kEquipSlotPet) LoadUserPetAnimation(row);
        if (slot == kEquipSlotBack) u->LoadBackEffect();
        // The look is applied again only for a costume item of the character the user is playing,
        // and only when the caller allows it.
        const int equipType = item.GetEquipType();
        if (equipType >= kEquipSlotColourA && equipType <= kEquipSlotBodyColour && item.GetCharacter() == u->characterType &&
            lookInArena) {
            SetUserCharacterType(row, u->characterType, 0);
            SetUserCharacterType(row, u->characterType, 1);
        }
    }
}

// Sub 10: HP (never for the training robot), the spawn protection, and the
// local user's special actions of kinds 7..11.
void ApplyItemEffect(User& u, int row, uint8_t team, uint8_t kind) {
    // Adds to the HP this client holds, unlike EquipmentChanged, which stores a value sent by the
    // server.
    if (kind == 4 && u.characterType != kFighterRobot) u.SetHp(u.hp + 1000, row);
    // a team heal: whoever used it, each client heals its own fighter when on that team
    User* me = LocalPlaceRow();
    if (kind == 5 && me && me->characterType != kFighterRobot && static_cast<uint8_t>(me->team) == team)
        me->SetHp(me->hp + 500, g_localUserIndex);
    if (kind == 6) {
        u.visible = 0;  // the spawn protection's flag and counter
        u.respawnCounter = -500;
    }
    // The throw actions below belong to the local fighter, while the effects above can touch any
    // row.
    if (row != g_localUserIndex) return;
    struct SpecialAction {
        uint8_t kind;
        int actionId;
    };
    // Pairs a message kind with an action id. Each kind stands here once, so at most one action
    // starts.
    static constexpr SpecialAction kSpecialActions[] = {{10, 20}, {7, 26}, {8, 24}, {11, 19}, {9, 22}};
    for (const SpecialAction& a : kSpecialActions)
        if (a.kind == kind) StartItemThrowAction(a.actionId);
}

// The height of a board effect over a rider, by the ride's animation set.
int BoardEffectHeight(const User& u, bool second) {
    // Without a mount the ride is -1, which matches no case and gives height 0.
    const int ride = u.mobileId >= 0 ? GetMobileAniIndex(u.mobileId) : -1;
    if (ride == 19 || ride == 20) return -54;
    if (ride == 17 || ride == 18 || ride == 21) return -37;
    // Only these two rides tell the effects apart: -70 for the first, -37 for the second.
    if (ride == 24 || ride == 26) return second ? -37 : -70;
    return 0;
}

// Sub 11: the sky-zone board's effect code (effect + 10) with its time and
// its after-effects.
void ApplyBoardEffect(User& u, int row, uint8_t effect) {
    constexpr uint32_t kBoardEffectMs = 10000;
    // Kept as an int, so a large effect byte cannot wrap into a valid code: 255 becomes 265 and is
    // ignored below.
    const int code = effect + 10;
    // Effect 11 gives code 21, which sets a duration of 6 and no start time, unlike the timed
    // codes below.
    if (code == 21) {
        u.arenaItemEffectDuration = 6;
        u.arenaItemEffect = static_cast<uint8_t>(code);
        return;
    }
    // Codes 16 and 17 fall in the gap and change nothing, as does anything outside 11 to 20.
    if (!((code >= 11 && code <= 15) || code == 18 || code == 19 || code == 20)) return;
    u.arenaItemEffectStart = timeGetTime();
    u.arenaItemEffectDuration = kBoardEffectMs;
    u.arenaItemEffect = static_cast<uint8_t>(code);
    // The other codes have only the stored effect and time. On ride 24 this one is placed at -70
    // and the one for code 12 at -37.
    if (code == 11) AfterEffectList::Instance().Add(0, BoardEffectHeight(u, false), 0, true, false, kBoardEffectMs, row);
    if (code == 12) AfterEffectList::Instance().Add(70, BoardEffectHeight(u, true), 1, true, true, kBoardEffectMs, row);
}

bool RoomIsArenaCategory1() {
    // The room number is tested first, so being in no room gives false and never indexes the list.
    return g_RoomNumber >= 0 && g_RoomNumber < kRoomListSize && g_RoomList[g_RoomNumber].category == kCategoryTagPair;
}

}  // namespace

// Results 1 and 7 bring balances, a position and an item record; 5 brings balances only; the rest
// read nothing more. Paths that break out of the switch end in the balloon check, because the
// purchase may have brought that item.
void HandleShopBuyResult(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    switch (result) {
    case 0:
        Box("_TEXT_MSGBOX_LACK_TUBO__", "투보가 부족합니다", kBoxCount);
        break;
    case 1:
    case 7: {
        const uint64_t money = GetU64(in);
        const uint32_t goldBars = GetU32(in);
        const int16_t page = GetI16(in);
        const int16_t slot = GetI16(in);
        User& me = Me();
        // The balances are stored before the position is looked at, so a message with slot -1
        // still updates them.
        me.money = static_cast<int64_t>(money);
        me.cash = static_cast<int32_t>(goldBars);
        if (slot < 0) return;
        // Unlike InventoryPlace, a negative page with a usable slot is refused here and not passed
        // over.
        Check(page >= 0 && page < kInventoryPages && slot < kInventoryPageSize);
        Item item;
        GetItemInstance(in, item);
        me.inventory[page][slot].CopyFrom(item);
        if (result == 1)
            Box("_TEXT_MSGBOX_BUY_SELECTED_ITEM_CHECK_INVENTORY__",
                "        선택하신 아이템을 구입하였습니다.        보관함에서 확인하세요", kPurchaseBoxCount);
        else
            Box("_TEXT_MSGBOX_RECEIVE_SELECTED_ITEM_CHECK_INVEN__",
                "        선택하신 아이템을 지급받았습니다.        보관함에서 확인하세요", kPurchaseBoxCount);
        const ItemInfoTable* table = GameItemTable();
        const ItemInfo* info = table ? table->Find(item.GetIndex()) : nullptr;
        if (!info) break;
        if (info->Base().cashPrice > 0) {
            if (result == 1) SendCashShopRefresh();
            const int32_t index = item.GetIndex();
            if (index == 304 || index == 267 || index == 268 || index == 20196 || index == 20197) {
                // For these items the purchase box is closed again and the use menu takes its
                // place. The tab and slot are set before the menu opens, so that it finds the
                // bought item.
                g_MessageBox.open = 0;
                g_SelectedInventoryTab = page;
                g_SelectedInventorySlot = slot;
                OpenMenuIfClosed(kUseBoughtItemMenu);
            }
        }
        // Comes after Box, so the mode applies to the box just opened.
        if (result == 7) g_MessageBox.mode = kMessageBoxWebItemRequest;
        break;
    }
    case 2:
        Box("_TEXT_MSGBOX_NO_ACQUIRE_SPACE__", "보유 할수 있는 공간이 없습니다", kBoxCount);
        break;
    case 3:
        Box("_TEXT_MSGBOX_CANT_BUY_BECAUSE_LOW_LEVEL__", "레벨이 낮아 해당 아이템을 구입 할 수 없습니다.", kBoxCount);
        break;
    case 4:
        OpenMenuIfClosed(kCashShortageMenu);
        break;
    case 5: {
        const uint64_t money = GetU64(in);
        const uint32_t goldBars = GetU32(in);
        User& me = Me();
        me.money = static_cast<int64_t>(money);
        me.cash = static_cast<int32_t>(goldBars);
        break;
    }
    case 6:
        Box("_TEXT_MSGBOX_LACK_CARD_INVENTORY_SPACE__", "카드함 공간이 부족합니다.", 30);
        break;
    case 8:
        Box("_TEXT_MSGBOX_LACK_GOLD__", "금괴가 부족합니다", kBoxCount);
        break;
    case 9:
        Box("_TEXT_MSG_ITEM_BUY_NO_VIP_USE__", "VIP 회원이 아니어서 아이템을 구매할수 없습니다.", kBoxCount);
        break;
    // Shows the purchase text but stores nothing and reads no balance.
    case 10:
        Box("_TEXT_MSGBOX_BUY_SELECTED_ITEM_CHECK_INVENTORY__",
            "        선택하신 아이템을 구입하였습니다.        보관함에서 확인하세요", kPurchaseBoxCount);
        break;
    default:
        break;
    }
    CheckBalloonItem();
}

void HandleItemNotice(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 1:
    case 3: {
        const int16_t page = GetI16(in);
        const int16_t slot = GetI16(in);
        const int16_t count = GetI16(in);
        if (!InventoryPlace(page, slot)) return;
        Item& item = Me().inventory[page][slot];
        // The server sends the count that remains, not the number used.
        item.SetCount(count);
        // Sub-code 3 stores the count too, but then reports a lack of space and does not clear the
        // slot.
        if (sub == 3) {
            Box("_TEXT_MSGBOX_NO_ACQUIRE_SPACE__", "보유 할수 있는 공간이 없습니다", 30);
            return;
        }
        if (item.GetCount() < 1) {
            // The quick-slot entry goes first, then the item, and the bar is saved last so that
            // the saved state no longer has the entry.
            g_QuickSlotBar.RemoveUsedItem(page, slot, 1);
            item.Reset();
            g_QuickSlotBar.Save();
        }
        PlaySoundEffect(kStackUsedSound);
        return;
    }
    case 2: {
        const int16_t amount = GetI16(in);
        const uint64_t money = GetU64(in);
        // The balance is the new total; the amount only fills the text.
        Me().money = static_cast<int64_t>(money);
        ShowMessageBox(FormatText("%s %d %s", Text("_TEXT_TUBO__", "투보"), amount, Text("_TEXT_RECIEVED__", "받으셨습니다")));
        return;
    }
    case 4:
        ShowMessageBox(Text("_TEXT_MSGBOX_FAILURE_NEXT_TIME__", "꽝입니다. 다음기회에.."));
        return;
    case 5: {
        const int16_t page = GetI16(in);
        const int16_t slot = GetI16(in);
        if (!InventoryPlace(page, slot)) return;
        Item& item = Me().inventory[page][slot];
        // The name, the quick-slot entry and the equip type are all dealt with while the item
        // still exists; the Reset must stay last.
        ExpiryMessage(item);
        g_QuickSlotBar.RemoveUsedItem(page, slot, 0);
        ExpireEquipType11(item);
        item.Reset();
        return;
    }
    case 6:
        BoxLines({Text("_TEXT_USE_ITEM_PLACE_DISGUISED_DISABLE__", "변신이 불가능한 장소입니다."),
                  Text("_TEXT_USE_ITEM_CAN_DISGUISE_ONLY_BOSS_ZONE__", "보스존에서만 변신이 가능합니다")});
        return;
    case 7:
        BoxLines({Text("_TEXT_USE_ITEM_CAN_DISGUISE_ONLY_LESSTHAN_40_USER__",
                       "유저가 40명 이하인 지역에서만 변신이 가능합니다")});
        return;
    case 8:
        BoxLines({Text("_TEXT_USE_ITEM_EXCEED_DISGUISE_USER__", "변신인원을 초과했습니다"),
                  Text("_TEXT_USE_ITEM_CAN_BOSS1_T0_BOSS2__", "보스[1], 몬스터[2]까지 가능합니다")});
        return;
    case 9: {
        const uint8_t place = GetU8(in);
        const int16_t set = GetI16(in);
        const int16_t slot = GetI16(in);
        // Place 1 is the worn equipment and 2 the bank. Another value changes nothing.
        if (place == 1) {
            if (!EquipmentPlace(set, slot)) return;
            Item& item = Me().equipment[set][slot];
            ExpiryMessage(item);
            ExpireEquipType11(item);
            item.Reset();
        } else if (place == 2) {
            if (set < 0 || slot < 0) return;
            // the bank is one page: its index is page x 66 + slot
            const int index = set * kBankItemSlots + slot;
            // Only the combined index is checked, which leaves page 0 as the one usable page: page
            // 1 with slot 0 gives 66 and is refused.
            Check(index < kBankItemSlots);
            Item& item = g_BankStore.items[index];
            ExpiryMessage(item);
            item.Reset();
        }
        return;
    }
    case 10: {
        const int16_t row = GetI16(in);
        const uint8_t team = GetU8(in);
        const uint8_t kind = GetU8(in);
        User* u = MessageUser(row);
        if (!u) return;
        ApplyItemEffect(*u, row, team, kind);
        return;
    }
    case 11: {
        const int16_t row = GetI16(in);
        const uint8_t effect = GetU8(in);
        User* u = MessageUser(row);
        if (!u) return;
        ApplyBoardEffect(*u, row, effect);
        return;
    }
    default:
        return;
    }
}

void HandleItemAcquired(PayloadReader& in) {
    // Clears what an earlier box left in its first two lines. It happens before the sub-code is
    // read, so it applies to every one of them.
    g_MessageBox.lines[0][0] = '\0';
    g_MessageBox.lines[1][0] = '\0';
    const uint8_t sub = GetU8(in);
    // The balloon check is skipped when the sub-code stopped early.
    if (ItemAcquired(in, sub)) CheckBalloonItem();
}

void HandleOtherUserItemSlot(PayloadReader& in) {
    // another user's inventory is not kept here
    GetI16(in);
    // The fields are read and dropped, eight bytes in all with those above and below.
    GetU8(in);
    GetU8(in);
    GetI16(in);
    GetI16(in);
}

void HandleItemSellResult(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    if (result == 0) {
        ShowMessageBox(Text("_TEXT_MSGBOX_CANT_SELL_ITEM__", "판매할수 없는 아이템입니다"));
        return;
    }
    if (result != 1) return;
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    const uint64_t money = GetU64(in);
    User& me = Me();
    // Stored before the position test, so the sale's money counts even when no slot is named.
    me.money = static_cast<int64_t>(money);
    if (!InventoryPlace(page, slot)) return;
    // Done before the Reset, while the slot still holds the sold item.
    g_QuickSlotBar.RemoveUsedItem(page, slot, 0);
    me.inventory[page][slot].Reset();
}

// Sub-code 1 changes a user's appearance and HP, 2 and 3 move items between the local inventory
// and a set, and 4 and 5 rewrite a range of a set from the server's records.
void HandleEquipment(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 1:
        EquipmentChanged(in);
        return;
    case 2: {
        const int16_t set = GetI16(in);
        const int16_t slot = GetI16(in);
        const int16_t page = GetI16(in);
        const int16_t inventorySlot = GetI16(in);
        const uint8_t swap = GetU8(in);
        // The mount slot is left out of the move here and in sub-code 3.
        if (!EquipmentPlace(set, slot) || !InventoryPlace(page, inventorySlot) || slot == kEquipKindMobile) return;
        User& me = Me();
        Item& equipped = me.equipment[set][slot];
        Item& held = me.inventory[page][inventorySlot];
        if (swap == 1) {
            // The worn item is copied first, because the next line overwrites it and the swap
            // would otherwise lose it.
            const Item old = equipped;
            equipped.CopyFrom(held);
            held.CopyFrom(old);
        } else {
            equipped.CopyFrom(held);
            held.Reset();
        }
        // The set number is also the character number, so the item is marked as worn by that
        // character.
        equipped.SetCharacter(static_cast<int8_t>(set));
        return;
    }
    case 3: {
        const int16_t set = GetI16(in);
        const int16_t slot = GetI16(in);
        const int16_t page = GetI16(in);
        const int16_t inventorySlot = GetI16(in);
        if (!EquipmentPlace(set, slot) || !InventoryPlace(page, inventorySlot) || slot == kEquipKindMobile) return;
        User& me = Me();
        // Replaces whatever the inventory slot held. The copy must come before the Reset, or an
        // empty item would be moved.
        me.inventory[page][inventorySlot].CopyFrom(me.equipment[set][slot]);
        me.equipment[set][slot].Reset();
        return;
    }
    case 4:
        EquipmentSetRefresh(in, true);
        return;
    case 5:
        // In a room of that category the items are still stored, but the user's look is not
        // applied again.
        EquipmentSetRefresh(in, !RoomIsArenaCategory1());
        return;
    default:
        return;
    }
}

void HandleCardGained(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    if (result == 0) {
        Box("_TEXT_MSGBOX_CARD_GET_LACK_INVENTORY_SPACE__", "보유공간이 부족합니다", 50);
        return;
    }
    if (result != 1) return;
    const int16_t slot = GetI16(in);
    if (!CardPlace(slot)) return;
    // Read into a local card first, so a read that throws does not leave a half-written one in the
    // box.
    Card card;
    GetCardRecord(in, card);
    Me().cards[slot].CopyFrom(card);
}

void HandleInventoryMove(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 1) {
        const int16_t page = GetI16(in);
        const int16_t a = GetI16(in);
        const int16_t b = GetI16(in);
        if (!InventoryPlace(page, a) || !InventoryPlace(page, b)) return;
        // Both records come from the server, so the result does not depend on what this client
        // held in the two slots.
        Item first, second;
        GetItemInstance(in, first);
        GetItemInstance(in, second);
        User& me = Me();
        me.inventory[page][a].CopyFrom(first);
        me.inventory[page][b].CopyFrom(second);
        // Tested after both writes. A quick-slot entry is dropped only where its slot has really
        // ended up empty.
        if (me.inventory[page][a].IsEmpty()) g_QuickSlotBar.RemoveUsedItem(page, a, 0);
        if (me.inventory[page][b].IsEmpty()) g_QuickSlotBar.RemoveUsedItem(page, b, 0);
    } else if (sub == 2) {
        const int16_t fromPage = GetI16(in);
        const int16_t fromSlot = GetI16(in);
        const int16_t toPage = GetI16(in);
        const int16_t toSlot = GetI16(in);
        if (!InventoryPlace(fromPage, fromSlot) || !InventoryPlace(toPage, toSlot)) return;
        Item item;
        GetItemInstance(in, item);
        User& me = Me();
        // The source is cleared before the target is written. If both are the same position, the
        // item survives; the other way round it would be wiped.
        me.inventory[fromPage][fromSlot].Reset();
        me.inventory[toPage][toSlot].CopyFrom(item);
        // The source is empty at this point unless it is also the target, so this test keeps the
        // quick slot of an item moved onto its own place.
        if (me.inventory[fromPage][fromSlot].IsEmpty()) g_QuickSlotBar.RemoveUsedItem(fromPage, fromSlot, 0);
        if (me.inventory[toPage][toSlot].IsEmpty()) g_QuickSlotBar.RemoveUsedItem(toPage, toSlot, 0);
    }
    g_InventoryRequestPending = 0;
}

void HandleCardSwap(PayloadReader& in) {
    const int16_t a = GetI16(in);
    const int16_t b = GetI16(in);
    if (!CardPlace(a) || !CardPlace(b)) return;
    // Both cards are read before either is stored, so a message that breaks off cannot leave one
    // side of the swap done.
    Card first, second;
    GetCardRecord(in, first);
    GetCardRecord(in, second);
    User& me = Me();
    me.cards[a].CopyFrom(first);
    me.cards[b].CopyFrom(second);
}

// Sub-code 2 removes an item from the ground by id. Sub-codes 1 and 3 add one, and 3 carries two
// more values.
void HandleGroundItemList(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    if (sub == 2) {
        g_DroppedItems.RemoveByIndex(static_cast<int32_t>(GetU32(in)));
        return;
    }
    if (sub != 1 && sub != 3) return;
    const uint32_t id = GetU32(in);
    const int16_t index = GetI16(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    // Sub-code 1 does not send these values, so they default to 1 and 6, or 2 and 6 for item 349.
    // Sub-code 3 overwrites both.
    int16_t value1 = index == 349 ? 2 : 1, value2 = 6;
    if (sub == 3) {
        value1 = GetI16(in);
        value2 = GetI16(in);
    }
    const ItemInfoTable* table = GameItemTable();
    // An item index that the table does not know is not put on the ground.
    if (!table || !table->Find(index)) return;
    // The record is placed 50 above the height sent: 300 becomes 250.
    g_DroppedItems.AddRecord(static_cast<int32_t>(id), index, x, y - 50, value1, value2);
}
