/*
 * Decodes a fishing result by its first byte and hands the rest to one reader per kind. The
 * readers take the fields in wire order, check indexes before they touch a user's row, store what
 * the server sent and write a field chat line for the catch. A failed Check throws
 * InvalidPacketException and so abandons the message. The catch readers also raise quest events,
 * while the start of fishing only sets a state byte and loads animations.
 */
#include "online/items/FishingMessages.h"

#include <string>

#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemRecords.h"
#include "items/QuestRequests.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/place/UserRecordWire.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/ItemQuestEvents.h"

namespace {

constexpr int kCatchSound = 2;
constexpr int kFieldChatType = 5;
constexpr int kQuestEventFishing = 87;
constexpr int kQuestEventCatch = 7;
constexpr int kRodSlots = 21;

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* defaultUtf8) { return TextTable::GetInstance()->GetText(key, defaultUtf8); }

void FieldLine(const std::string& text) { AddChatMessage(-1, text, kFieldChatType, kChatTargetField); }

// Throws when there is no local row, so callers can use the reference without a test.
User& Me() {
    User* me = LocalPlaceRow();
    Check(me != nullptr);
    return *me;
}

void UserStarts(PayloadReader& in) {
    const int16_t row = GetI16(in);
    // A negative row ends the message before the fishing byte is read.
    if (row < 0) return;
    Check(row < kUserCount);
    const uint8_t fishing = GetU8(in);
    User* u = FighterRow(row);
    Check(u != nullptr);
    u->fishingState = fishing;
    LoadFishingRod(row, fishing);
}

// false when the kind reads nothing more
void CurrencyOrExperience(PayloadReader& in) {
    PlaySoundEffect(kCatchSound, 1);
    const uint8_t kind = GetU8(in);
    if (kind == 0) {
        // The 64-bit value is the new total and replaces the old one; the 16-bit amount only goes
        // into the chat line.
        const uint64_t money = GetU64(in);
        const uint16_t amount = GetU16(in);
        Me().money = static_cast<int64_t>(money);
        FieldLine(FormatText(Text("_TEXT_FISHED_TUBO_A__", "투보 %1% 낚았습니다"), amount));
    } else if (kind == 1) {
        const uint64_t exp = GetU64(in);
        const uint16_t amount = GetU16(in);
        User& me = Me();
        me.exp = static_cast<int64_t>(exp);
        // The level follows from the experience, so it is recomputed after the new total is
        // stored.
        me.RecomputeLevel();
        FieldLine(FormatText(Text("_TEXT_FISHED_EXPERIENCE_A__", "경험치 %1% 낚았습니다"), amount));
    }
    // Both events are raised for an unknown kind too, since they stand outside the branches.
    OnQuestEvent(kQuestEventFishing);
    OnQuestEvent(kQuestEventCatch);
}

void CardCaught(PayloadReader& in) {
    PlaySoundEffect(kCatchSound, 1);
    const uint8_t result = GetU8(in);
    if (result == 1) {
        const uint16_t slot = GetU16(in);
        Check(slot < kCardSlotCount);
        // The record goes into a local card first, so a read that throws leaves the stored card as
        // it was.
        Card card;
        GetCardRecord(in, card);
        Me().cards[slot].CopyFrom(card);
        FieldLine(Text("_TEXT_MSG_FISH_UP_CARD__", "카드를 낚았습니다"));
    } else if (result == 0) {
        FieldLine(Text("_TEXT_MSG_DUMP_CARD_FULL_INVENTORY_THOUGH_FISH_UP__",
                       "카드를 낚았지만 보유공간이 부족해서 버렸습니다"));
    }
    // Raised for a card that was thrown away as well as for one that was kept.
    OnQuestEvent(kQuestEventFishing);
}

void ItemCaught(PayloadReader& in) {
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    // A negative position stores nothing and raises no quest event.
    if (page < 0 || slot < 0) return;
    Check(page < kInventoryPages && slot < kInventoryPageSize);
    Item item;
    GetItemInstance(in, item);
    Me().inventory[page][slot].CopyFrom(item);
    const char* name = item.GetName();
    FieldLine(FormatText(Text("_TEXT_GAINED_ITEM_A__", "아이템 %1% 을 얻었습니다"), name ? name : ""));
    OnQuestEvent(kQuestEventFishing);
    ReportItemQuestEvents(item.GetIndex());
    OnQuestEvent(kQuestEventCatch);
}

}  // namespace

// Does nothing for a row without a user. Any byte other than 3 or 4, 0 included, loads the
// ordinary rod, and the float is loaded whichever rod was chosen.
void LoadFishingRod(int row, int fishingByte) {
    User* u = FighterRow(row);
    if (!u) return;
    if (fishingByte == 3)
        u->fishingRodAni.Load(".\\Data\\BambooFishing.Ani", "BambooFishing.Ani", kRodSlots, ".\\Data\\", "Ani0002.ark");
    else if (fishingByte == 4)
        u->fishingRodAni.Load(".\\Data\\MagicFishing.Ani", "MagicFishing.Ani", kRodSlots, ".\\Data\\", "Ani0002.ark");
    else
        u->fishingRodAni.Load(".\\Data\\Fishing.Ani", "Fishing.Ani", kRodSlots, ".\\Data\\", "Ani0001.ark");
    // animation 0 bobs at the line's end, animation 1 is the catch (over the minigame's sheet)
    u->fishingFloatAni.Load(".\\Data\\FishingFloat.Ani", "FishingFloat.Ani", kRodSlots, ".\\Data\\", "Ani0001.ark");
}

void HandleFishingResult(PayloadReader& in) {
    switch (GetU8(in)) {
    case 1: UserStarts(in); break;
    case 2: CurrencyOrExperience(in); break;
    case 3: CardCaught(in); break;
    case 4: ItemCaught(in); break;
    case 5: FieldLine(Text("_TEXT_MSG_NO_SPACE_FOR_ACQUIRE__", "보유 할수 있는 공간이 없습니다")); break;
    default: break;
    }
}
