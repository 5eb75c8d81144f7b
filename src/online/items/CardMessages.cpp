/*
 * Applies the game server's answers about character cards and reward picks to the local user, the
 * message box and the room's reward state. HandleCardSlot covers discarding, equipping, taking off
 * and receiving cards, and its refusals are looked up in a table of texts. HandleCardSelect stores
 * what a pick brought and then advances the reward's opening. When there is no local row, most
 * answers are still read and shown but leave no trace on a user. Slot numbers pass through shared
 * checks: one that is too high raises InvalidPacketException.
 */
#include "online/items/CardMessages.h"

#include "core/FighterType.h"
#include "fight/FighterMessages.h"
#include "items/Card.h"
#include "items/InventoryPanelState.h"
#include "items/ItemRecords.h"
#include "items/QuestRequests.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "online/place/UserRecordWire.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "world/Room.h"

namespace {

void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// The countdown is set after ShowMessageBox has opened the box, so the value given here is the one
// that stays.
void Box(const char* key, const char* defaultUtf8, int count) {
    ShowMessageBox(Text(key, defaultUtf8));
    g_MessageBox.MessageBoxCountdown = count;
}

// Box slots 0..29; a negative one ends the message (false), one past the box refuses it.
bool BoxSlot(int slot) {
    if (slot < 0) return false;
    Check(slot < kCardSlotCount);
    return true;
}

// Follows the same rule as BoxSlot for the character slots: negative returns false and ends the
// message quietly, too high throws.
bool CharacterSlot(int slot) {
    if (slot < 0) return false;
    Check(slot < kCharacterRecordCount);
    return true;
}

int8_t GetI8(PayloadReader& in) { return static_cast<int8_t>(GetU8(in)); }

// Copies the card's values into the user's base stats, narrowing them to the fields' smaller
// types. Equip calls it only when the card belongs to the character type being played.
void TakeCardStats(User& me, const Card& card) {
    me.cardGrade = static_cast<int8_t>(card.GetGrade());
    me.baseHp = static_cast<int16_t>(card.GetHp());
    me.baseKi = static_cast<int16_t>(card.GetMp());
    me.basePunch = static_cast<int16_t>(card.GetHandAttack());
    me.baseKick = static_cast<int16_t>(card.GetFootAttack());
    me.baseDefence = static_cast<int16_t>(card.GetDefence());
}

// Moves a card from the box into a character slot. The fighter type changes first, while slotCard
// still holds the old card, because the comparison needs both the old and the new type.
void Equip(User& me, int characterSlot, int boxSlot) {
    Card& slotCard = me.characters[characterSlot];
    Card& boxCard = me.cards[boxSlot];
    const int type = boxCard.GetCharacter();
    if (me.IsUpgradedType(slotCard.GetCharacter(), 1) != me.IsUpgradedType(type, 1)) {
        // the fighter switches to the card's type; a card naming no fighter is refused
        Check(type >= 0 && type < kFighterTypeCount);
        const int row = g_localUserIndex;
        me.SetCharacterType(type);
        SetUserCharacterType(row, -1, 0);
        SetUserCharacterType(row, type, 1);
        SendUdpStatsUpdate(type, me.hp);
        SendCharacterSelect(type, kCharacterSelectSwitch, 0);
    }
    // The copy must come before the box card is marked empty, or the character slot would receive
    // an empty card.
    slotCard.CopyFrom(boxCard);
    boxCard.SetKind(kCardEmpty);
    if (slotCard.GetCharacter() == me.characterType) TakeCardStats(me, slotCard);
}

struct Refusal {
    uint8_t result;
    const char* key;
    const char* text;
    int count;
};

// The last number is the message box countdown. A result without a row here shows nothing.
constexpr Refusal kRefusals[] = {
    {2, "_TEXT_MSGBOX_NO_BLANK_SLOT__", "빈 슬롯이 없습니다", 50},
    {4, "_TEXT_MSGBOX_NO_USE_CARD__", "카드를 사용할수 없습니다", 50},
    {5, "_TEXT_MSGBOX_NO_CHARACTER_CARD_IN_SLOT__", "슬롯에 캐릭터카드가 없습니다", 50},
    {7, "_TEXT_MSGBOX_LACK_INVENTORY_SPACE__", "보유공간이 부족합니다", 50},
    {8, "_TEXT_MSGBOX_NO_REMOVAL_CURRENT_SELECTED_CHARATER__", "현재 선택되어진 캐릭터는 해제할수 없습니다", 40},
    {9, "_TEXT_MSGBOX_NO_REMOVAL_LESSTHAN_1EQUIPED_CHARACTER__", "장착된 캐릭터가 한개 이하일때는 해제할수 없습니다", 40},
    {10, "_TEXT_MSGBOX_FAIL_REMOVAL_CHARATER_CARD__", "캐릭터 카드 해제를 실패했습니다", 40},
    {11, "_TEXT_MSGBOX_CAN_NOT_EQUIP_UNDER_THAN_UNIQUE_CARD_STAR5__", "유니크카드(별5개) 미만은 장착할수 없습니다", 140},
};

// i16 box slot and the card for it, read whole before anything is stored.
void ReadBoxCard(PayloadReader& in, int16_t& slot, Card& card) {
    slot = GetI16(in);
    // Unlike BoxSlot, a negative slot is refused here with an exception, since the callers go on
    // to use the slot at once.
    Check(slot >= 0 && slot < kCardSlotCount);
    GetCardRecord(in, card);
}

}  // namespace

void HandleCardSlot(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    User* me = LocalPlaceRow();
    switch (result) {
    // Results 0 and 3 both empty the box slot; only 0 tells the player that the card was
    // discarded.
    case 0:
    case 3: {
        const int8_t box = GetI8(in);
        if (!BoxSlot(box)) return;
        if (me) me->cards[box].SetKind(kCardEmpty);
        if (result == 0) Box("_TEXT_MSGBOX_DISCARD_CARD__", "카드를 버렸습니다", 50);
        return;
    }
    case 1: {
        const int8_t slot = GetI8(in);
        if (!CharacterSlot(slot)) return;
        const int8_t box = GetI8(in);
        if (!BoxSlot(box)) return;
        if (me) Equip(*me, slot, box);
        return;
    }
    case 6: {
        // the take-off's answer: the panel may send the next one
        g_InventoryPanel.characterRemovePending = false;
        // Both slots and the card are read and checked before anything is stored, so the character
        // slot is never emptied without the card reaching the box.
        const int16_t box = GetI16(in);
        if (!BoxSlot(box)) return;
        Card card;
        GetCardRecord(in, card);
        const int16_t slot = GetI16(in);
        if (!CharacterSlot(slot)) return;
        if (!me) return;
        me->cards[box].CopyFrom(card);
        me->characters[slot].SetKind(kCardEmpty);
        return;
    }
    case 12: {
        const int16_t box = GetI16(in);
        if (!BoxSlot(box)) return;
        Card card;
        GetCardRecord(in, card);
        if (me) me->cards[box].CopyFrom(card);
        return;
    }
    case 13: {
        // This answer names a row of the whole user table, not just the local user, and is refused
        // when the table does not exist.
        const int16_t row = GetI16(in);
        const uint8_t grade = GetU8(in);
        if (row < 0) return;
        Check(row < kUserCount && GameData::Instance()->GetUsers());
        GameData::Instance()->GetUsers()[row].cardGrade = static_cast<int8_t>(grade);
        return;
    }
    default:
        // the take-off's refusals
        if (result >= 7 && result <= 10) g_InventoryPanel.characterRemovePending = false;
        for (const Refusal& r : kRefusals)
            if (r.result == result) Box(r.key, r.text, r.count);
        return;
    }
}

void HandleCardSelect(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    User* me = LocalPlaceRow();
    RewardPickState& pick = g_Room.reward;
    // Records the outcome for the reward screen. What the value means depends on the kind: an
    // amount for 0 and 1, a box slot for 2.
    auto picked = [&](uint8_t kind, int16_t value) {
        pick.resultReceived = 1;
        pick.kind = kind;
        pick.value = value;
    };
    switch (sub) {
    case 0: {
        const uint64_t total = GetU64(in);
        const int16_t amount = GetI16(in);
        picked(0, amount);
        if (me) me->money = static_cast<int64_t>(total);
        break;
    }
    case 1: {
        // The total replaces the user's experience and the amount is only recorded for the pick: a
        // total of 1500 with an amount of 200 leaves 1500, not 1700. The level is then worked out
        // from that total.
        const uint64_t total = GetU64(in);
        const int16_t amount = GetI16(in);
        picked(1, amount);
        if (me) {
            me->exp = static_cast<int64_t>(total);
            me->level = static_cast<int8_t>(GetLevelForExp(me->exp));
        }
        break;
    }
    case 2: {
        const uint8_t success = GetU8(in);
        // Only 1 carries a slot and a card. A 0 shows the lack of space and leaves resultReceived
        // as it was.
        if (success == 1) {
            int16_t box;
            Card card;
            ReadBoxCard(in, box, card);
            if (me) me->cards[box].CopyFrom(card);
            picked(2, box);
            for (const int event : {76, 77, 78}) OnQuestEvent(event);
        } else if (success == 0) {
            Box("_TEXT_MSGBOX_LACK_INVENTORY_SPACE__", "보유공간이 부족합니다", 50);
        }
        break;
    }
    case 3:
        pick.resultReceived = 1;
        pick.kind = 3;
        break;
    case 4: {
        const uint8_t success = GetU8(in);
        // The value follows only on success, so it must not be read in the other branch.
        if (success != 0) picked(4, GetI16(in));
        else Box("_TEXT_MSG_LACK_ITEM_SLOT__", "아이템 슬롯이 부족합니다", 50);
        break;
    }
    case 5:
        picked(5, GetI16(in));
        ShowSystemMessage(Text("_TEXT_GAMEROOM_GET_ITEM_MSG__", "아이템을 획득하셨습니다."), 50);
        break;
    case 6:
        picked(6, GetI16(in));
        break;
    // Both store the bought card without recording a pick; only 7 also opens the two-line box.
    case 7:
    case 8: {
        int16_t box;
        Card card;
        ReadBoxCard(in, box, card);
        if (me) me->cards[box].CopyFrom(card);
        if (sub == 7) {
            ShowMessageBox("");
            plat::CopyTextBounded(g_MessageBox.lines[0], kBoxLineSize,
                                  Text("_TEXT_BUY_SELECT_CARD__", "선택하신 카드를 구입하였습니다."));
            plat::CopyTextBounded(g_MessageBox.lines[1], kBoxLineSize,
                                  Text("_TEXT_CHECK_CARD_SLOT__", "카드슬롯을 확인하세요"));
            g_MessageBox.MessageBoxCountdown = kCardBoxCount;
        }
        break;
    }
    default:
        // Returning here keeps an unknown code from advancing the opening or restarting its clock.
        return;
    }
    // Reached by refused picks too. The step is set only inside a room, where g_RoomNumber is 0 or
    // more, while the time is stamped in any case.
    if (g_RoomNumber >= 0) pick.openingStep = kRewardOpeningStep;
    pick.lastStepTime = timeGetTime();
    // The room number is tested first, so CurrentRoomEntry is not called outside a room.
    if (g_RoomNumber >= 0 && CurrentRoomEntry().category == kCategoryPractice) OnQuestEvent(4);
}
