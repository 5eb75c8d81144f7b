/*
 * Turns the selections held in g_MixWindow and g_ItemMix into mixing requests, and applies the
 * server's answers to the local user's cards, inventory and money. SendCardMix writes the sub-kind
 * and the places it needs; HandleMixResult reads a sub byte and passes the rest of the payload to
 * one handler. The handlers that store a card or item parse their payload before they touch the
 * user's records, then take the fee if there is one, clear the used inputs and copy the new record
 * in. Request and answer share the same globals, so the selection has to survive until the answer
 * arrives.
 */
#include "online/items/MixingMessages.h"

#include <string>

#include "core/GameState.h"
#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemRecords.h"
#include "items/MixState.h"
#include "items/QuestRequests.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "online/OnlineSeams.h"
#include "online/place/UserRecordWire.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"

namespace {

// Counts written to g_MessageBox once a box is shown: refusals get 50, a failure with a lucky or
// insurance card gets 5000, a hundred times as much.
constexpr int kRefusalBoxCount = 50;
constexpr int kFailureBoxCount = 5000;
constexpr int kMenuClosedByCardResult = 21;
constexpr int kQuestCardMixed = 28, kQuestCardConverted = 29;

// The throw leaves the handler where it stands and undoes nothing already written, so the tests
// belong before the first change to the user's records.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

// The local user's row as a reference. Having none drops the message, so handlers call this after
// parsing and before they take a fee or store a record.
User& Me() {
    User* me = LocalPlaceRow();
    Check(me != nullptr);
    return *me;
}

// A negative card slot ends the message (false); one past the box drops it.
bool CardPlace(int slot) {
    if (slot < 0) return false;
    // A slot that passes both tests is 0 to kCardSlotCount - 1 and can index the card box
    // directly.
    Check(slot < kCardSlotCount);
    return true;
}

// The card rule for a page and slot pair. The negative test comes first and covers both, so page
// -1 with slot 30000 ends the message quietly instead of throwing.
bool InventoryPlace(int page, int slot) {
    if (page < 0 || slot < 0) return false;
    Check(page < kInventoryPages && slot < kInventoryPageSize);
    return true;
}

// Resolves selection i to the live inventory cell, not a copy, so a Reset through the pointer
// empties the user's own slot. Null means nothing is selected or the place lies past the
// inventory; callers must test for it.
Item* SelectedItem(User& me, int i) {
    if (!g_ItemMix.Selected(i)) return nullptr;
    const int page = g_ItemMix.page[i], slot = g_ItemMix.slot[i];
    if (page >= kInventoryPages || slot >= kInventoryPageSize) return nullptr;
    return &me.inventory[page][slot];
}

// Widened before the subtraction, so it is done in 64 bits: 1000 less a fee of 300 leaves 700. No
// balance test is made here; the amount is taken as the server sent it.
void PayFee(User& me, int32_t fee) { me.money -= static_cast<int64_t>(fee); }

void QuestEvent(int id) { OnQuestEvent(id); }

// Takes a raw mix-slot value, where -1 stands for an empty slot, so an index outside the box is
// ignored rather than treated as a bad message.
void EmptyCard(User& me, int index) {
    if (index >= 0 && index < kCardSlotCount) me.cards[index].SetKind(kCardEmpty);
}

// Selections 0, 1, 2 and 4 of the item mix are used up; the stone is left.
void ClearSelectedItems(User& me) {
    for (int i : {0, 1, 2, 4})
        if (Item* item = SelectedItem(me, i)) item->Reset();
}

void CardResult(PayloadReader& in, uint8_t sub) {
    // The failed word just picks the box at the end. A failed mix also brings a card and a fee,
    // and both are applied in the same way.
    const uint32_t failed = GetU32(in);
    const int16_t index = GetI16(in);
    // A negative slot leaves before the record is read: no fee, no box and no quest event.
    if (!CardPlace(index)) return;
    Card card;
    GetCardRecord(in, card);
    const int32_t fee = static_cast<int32_t>(GetU32(in));
    User& me = Me();
    PayFee(me, fee);
    // Keep this ahead of the copy into cards[index]: the result may be given a slot that an input
    // card held, and must not be removed along with it.
    DeleteMixSlotCards(me.cards);
    if (sub == 1) OpenCardMix();
    else OpenJobChangeCardMix();
    me.cards[index].CopyFrom(card);
    g_OnlineSeams.ResetInventoryPanel();
    g_MixWindow.resultState = kMixAnimating;
    // Mix slot 4 shows the result; slots 0 to 3 are the inputs SendCardMix sent. The card has to
    // be in the box first, since it is looked up there by index.
    PlaceCardInMixSlot(me.cards, 4, index);
    if (IsMenuOpen(kMenuClosedByCardResult)) CloseTopMenu();
    if (failed == 0) Box("_TEXT_MSGBOX_SUCCESS_CARD_MIXING__", "카드조합을 성공하셨습니다.");
    else Box("_TEXT_MSGBOX_FAIL_CARD_MIXING__", "카드조합을 실패하셨습니다.");
    // Raised after a failed mix as well as a successful one.
    QuestEvent(kQuestCardMixed);
}

// 5 and 6: the card mix failed with a lucky or an insurance card in place.
void SupportedFailure(PayloadReader& in, bool lucky) {
    const int32_t fee = static_cast<int32_t>(GetU32(in));
    // -1 means no slot was lost. The insurance form has no such field on the wire, so the value
    // stays as it is.
    int16_t lost = -1;
    if (lucky) {
        lost = GetI16(in);
        // Just the upper bound drops the message. A negative value is accepted and stored as -1
        // below, so -3 and -1 mean the same.
        Check(lost < kMixSlotCount);
    }
    User& me = Me();
    PayFee(me, fee);
    Box("_TEXT_MSGBOX_FAIL_CARD_MIXING__", "카드조합을 실패하셨습니다.");
    g_MessageBox.MessageBoxCountdown = kFailureBoxCount;
    // The copy must come before the next line empties slots 0 to 2. With slots 4, 9 and 12 chosen,
    // savedSlots keeps those numbers while cardSlot goes to -1, -1, -1.
    for (int i = 0; i < kMixSlotCount; ++i) g_MixWindow.savedSlots[i] = g_MixWindow.cardSlot[i];
    for (int i = 0; i < 3; ++i) g_MixWindow.cardSlot[i] = -1;
    if (lucky) g_MixWindow.lostSlot = lost < 0 ? -1 : lost;
    g_OnlineSeams.ResetInventoryPanel();
    CloseAllMenus();
    ResetCardMix();
    // Written after ResetCardMix, so that whatever the reset leaves in resultState is replaced by
    // the kind of failure.
    g_MixWindow.resultState = lucky ? kMixLuckyFailure : kMixInsuranceFailure;
}

// 8 and 10: a converted card or one with its new skill.
void ChangedCard(PayloadReader& in, bool conversion) {
    const int16_t index = GetI16(in);
    if (!CardPlace(index)) return;
    Card card;
    GetCardRecord(in, card);
    // A new-skill answer carries no fee field. Reading one would run past the card record, so 0 is
    // used and the money stays unchanged.
    const int32_t fee = conversion ? static_cast<int32_t>(GetU32(in)) : 0;
    User& me = Me();
    PayFee(me, fee);
    // Mix slot 1 holds the card that was sent. It is emptied before the copy below because the
    // answer may name the same slot: with 7 for both, card 7 is cleared and then filled; the other
    // way round the new card would be lost.
    EmptyCard(me, g_MixWindow.cardSlot[1]);
    if (conversion) OpenCardConversion();
    else OpenNewSkillCardMix();
    me.cards[index].CopyFrom(card);
    g_OnlineSeams.ResetInventoryPanel();
    g_MixWindow.resultState = kMixAnimating;
    // The result goes to mix slot 2 here, not to slot 4 as after a card mix.
    PlaceCardInMixSlot(me.cards, 2, index);
    if (conversion) {
        Box("_TEXT_MSGBOX_SUCCESS_CARD_TRANSLATION__", "카드변환을 성공하셨습니다.");
        QuestEvent(kQuestCardConverted);
    } else {
        Box("_TEXT_MSGBOX_SUCCESS_CARD_ADDSKILL__", "카드에 신스킬조합을 성공하셨습니다.");
    }
}

void ItemMixResult(PayloadReader& in) {
    // As with cards, this picks the box alone: the inputs are used up and the item is stored on
    // failure too.
    const uint32_t failed = GetU32(in);
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    if (!InventoryPlace(page, slot)) return;
    Item item;
    GetItemInstance(in, item);
    const int32_t fee = static_cast<int32_t>(GetU32(in));
    User& me = Me();
    PayFee(me, fee);
    // Needs the selection as it was sent, so it runs before ItemMix::Open. It also runs before the
    // new item is stored, which may land in a cell one of the inputs held.
    ClearSelectedItems(me);
    ItemMix::Open();
    me.inventory[page][slot].CopyFrom(item);
    g_ItemMix.beforeItem.CopyFrom(item);
    // The result fields are set after ItemMix::Open, so nothing it does to them can undo the
    // values.
    g_MixWindow.resultState = kMixAnimating;
    g_ItemMix.resultPage = page;
    g_ItemMix.resultSlot = slot;
    if (failed == 0) Box("_TEXT_MSGBOX_SUCCESS_ITEM_MIXING__", "아이템조합을 성공하셨습니다.");
    else Box("_TEXT_MSGBOX_FAIL_ITEM_MIXING__", "아이템조합을 실패하셨습니다.");
}

void EnchantFailed(PayloadReader& in) {
    // Signed on purpose: the byte 0xFE is -2, the one reason that means no further enchanting and
    // skips the animation. Other values count as an ordinary failure.
    const int8_t reason = static_cast<int8_t>(GetU8(in));
    if (reason == -2) {
        ItemMix::ResetEnchant();
        Box("_TEXT_MSGBOX_FAILED_MAXENCHANT2__", "더 이상 인챈트 할수 없습니다.");
        return;
    }
    g_MixWindow.animFrame = kMixAnimOpenFrame;
    g_MixWindow.resultState = kMixAnimating;
    // This answer brings no new record, so the result is pointed back at the input: card slot 1
    // takes the index in slot 0, or the result place takes the page and slot of selection 0.
    if (g_ItemMix.targetKind == kMixTargetCard) {
        g_MixWindow.cardSlot[1] = g_MixWindow.cardSlot[0];
    } else {
        g_ItemMix.resultPage = g_ItemMix.page[0];
        g_ItemMix.resultSlot = g_ItemMix.slot[0];
    }
    Box("_TEXT_MSGBOX_FAILED_ENCHANT__", "인챈트를 실패하셨습니다.");
}

void EnchantBox(uint32_t failed) {
    if (failed == 0) Box("_TEXT_MSGBOX_SUCCESS_ENCHANT__", "인챈트를 성공하셨습니다.");
    else Box("_TEXT_MSGBOX_FAILED_ENCHANT__", "인챈트를 실패하셨습니다.");
}

// The payload's layout follows targetKind, which is local state and not part of the message. A
// card answer has one slot number, an item answer a page and a slot, so targetKind must not change
// between request and answer.
void EnchantDone(PayloadReader& in) {
    if (g_ItemMix.targetKind == kMixTargetCard) {
        const uint32_t failed = GetU32(in);
        const int16_t index = GetI16(in);
        if (!CardPlace(index)) return;
        Card card;
        GetCardRecord(in, card);
        const int32_t fee = static_cast<int32_t>(GetU32(in));
        User& me = Me();
        PayFee(me, fee);
        // Emptied before the copy, since the enchanted card may come back to the slot it left.
        EmptyCard(me, g_MixWindow.cardSlot[0]);
        me.cards[index].CopyFrom(card);
        g_MixWindow.animFrame = kMixAnimOpenFrame;
        g_MixWindow.resultState = kMixAnimating;
        g_MixWindow.cardSlot[1] = index;
        // Selection 2 is the place that kCardEnchant sent along with the card.
        g_ItemMix.Unselect(2);
        EnchantBox(failed);
    } else if (g_ItemMix.targetKind == kMixTargetItem) {
        // Cleared before parsing, so an answer that ends early on a negative place or is dropped
        // does not leave the window busy.
        g_MixWindow.busy = 0;
        const uint32_t failed = GetU32(in);
        const int16_t page = GetI16(in);
        const int16_t slot = GetI16(in);
        if (!InventoryPlace(page, slot)) return;
        Item item;
        GetItemInstance(in, item);
        const int32_t fee = static_cast<int32_t>(GetU32(in));
        User& me = Me();
        PayFee(me, fee);
        // Selection 1 was the second place sent; selection 0, the enchanted item itself, stays
        // chosen.
        g_ItemMix.Unselect(1);
        me.inventory[page][slot].CopyFrom(item);
        g_MixWindow.resultState = kMixAnimating;
        g_ItemMix.resultPage = page;
        g_ItemMix.resultSlot = slot;
        EnchantBox(failed);
    }
}

// 15 and 16: an unbound or exchanged item in its slot.
void ChangedItem(PayloadReader& in, bool unbind) {
    const int16_t page = GetI16(in);
    const int16_t slot = GetI16(in);
    if (!InventoryPlace(page, slot)) return;
    Item item;
    GetItemInstance(in, item);
    User& me = Me();
    g_ItemMix.Unselect(0);
    // Mirrors the request: an unbind sent selections 0 and 1, an exchange sent selection 0 alone.
    if (unbind) g_ItemMix.Unselect(1);
    me.inventory[page][slot].CopyFrom(item);
    g_MixWindow.resultState = kMixAnimating;
    g_ItemMix.resultPage = page;
    g_ItemMix.resultSlot = slot;
    g_MixWindow.busy = 0;
    // Sub 16 serves two purposes and the message does not say which, so the current screen decides
    // between the exchange text and the skill text.
    if (unbind) Box("_TEXT_MSGBOX_SUCCESS_REMOVECHAR_INITEM__", "귀속해제를 하였습니다.");
    else if (GAME_SUN == kStateItemExchange) Box("_TEXT_MSGBOX_SUCCESS_CHANGE_ITEM__", "아이템을 교환하였습니다.");
    else Box("_TEXT_MSGBOX_SUCCESS_CHANGE2_ITEM__", "아이템에 스킬5 능력치가 부여되었습니다.");
}

// 0: no room. The mixing sheet stays loaded, as the screen stays in the window.
void NoSpace() {
    CloseAllMenus();
    Box("_TEXT_MSGBOX_LACK_INVENTORY_SPACE__", "보유공간이 부족합니다");
    if (GAME_SUN == kStateItemMix) ItemMix::ClearSelection();
    else ResetCardMix();
    g_MessageBox.MessageBoxCountdown = kRefusalBoxCount;
}

void RefusedByConditions() {
    CloseAllMenus();
    // Read once, so the box shown and the reset chosen below go by the same screen whatever the
    // calls between them do.
    const int state = GAME_SUN;
    if (state == kStateEnchant) {
        if (g_ItemMix.targetKind == kMixTargetCard) {
            // Looked up before the reset below can drop the selection. A missing user row gives -1
            // instead of dropping the message, since a refusal has no record to store.
            int32_t chosen = -1;
            if (User* me = LocalPlaceRow())
                if (const Item* item = SelectedItem(*me, 2)) chosen = item->GetIndex();
            if (IsMagicBead(chosen))
                Box("_TEXT_MSGBOX_CONDITION_CANT_ENCHANTING1__", "던전 공격력이 최상급입니다. 더 이상 인챈트 할수 없습니다");
            else
                Box("_TEXT_MSGBOX_CONDITION_CANT_ENCHANTING2__", "카드 능력치가 최상급입니다. 더 이상 인챈트 할수 없습니다");
        }
    } else if (state == kStateUnbind) {
        Box("_TEXT_MSGBOX_CONDITION_CANT_REMOVECHAR_INITEM__", "귀속해제할수 없는 조건입니다");
    } else if (state == kStateItemExchange) {
        Box("_TEXT_NO_CHANGE_ITEM__", "교환할수 없는 아이템입니다.");
    } else {
        Box("_TEXT_MSGBOX_CONDITION_CANT_MIXING__", "조합할수 없는 조건입니다");
    }
    // Each family of screens has its own reset: item mix, then the three that share ResetEnchant,
    // then the card mixes.
    if (state == kStateItemMix) ItemMix::ClearSelection();
    else if (state == kStateEnchant || state == kStateUnbind || state == kStateItemExchange) ItemMix::ResetEnchant();
    else ResetCardMix();
    g_MessageBox.MessageBoxCountdown = kRefusalBoxCount;
}

// The enchant screen clears its inputs and then, as every screen but the item
// mix, goes back to the card mix.
void NoMoney() {
    Box("_TEXT_MSGBOX_LACK_TUBO__", "투보가 부족합니다");
    if (GAME_SUN == kStateEnchant) ItemMix::ResetEnchant();
    if (GAME_SUN == kStateItemMix) ItemMix::ClearSelection();
    else ResetCardMix();
    g_MessageBox.MessageBoxCountdown = kRefusalBoxCount;
}

// One line of the announcement table. kind and grade must both equal the message's; text is the
// fallback passed along with key, and its %1% takes the nickname.
struct Announcement {
    uint8_t kind;
    uint16_t grade;
    const char* key;
    const char* text;
    COLORREF colour;
};

// COLORREF keeps red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red. kEpic is red
// 0xAF, green 0x75, blue 0xDF.
constexpr COLORREF kEpic = 0xDF75AF, kHero = 0x00FF00, kMyth = 0xFF0000, kLegend = 0x0000FF;

// Grades are numbered apart for the two kinds: grade 7 is the mith card under kind 1 but the epic
// item under kind 2. The pairs are unique, so the order of rows does not matter, and a pair not
// listed announces nothing.
constexpr Announcement kAnnouncements[] = {
    {1, 5, "_TEXT_USER_SUCCESS_CHAR_CARD_EPIC_MIX__", "%1%님이 캐릭터카드 에픽조합에 성공하였습니다.", kEpic},
    {1, 6, "_TEXT_USER_SUCCESS_CHAR_CARD_HERO_MIX__", "%1%님이 캐릭터카드 히어로조합에 성공하였습니다.", kHero},
    {1, 7, "_TEXT_USER_SUCCESS_CHAR_CARD_MITH_MIX__", "%1%님이 캐릭터카드 미쓰조합에 성공하였습니다.", kMyth},
    {1, 8, "_TEXT_USER_SUCCESS_CHAR_CARD_LEGEND_MIX__", "%1%님이 캐릭터카드 레전드조합에 성공하였습니다.", kLegend},
    {1, 9, "_TEXT_USER_SUCCESS_CHAR_CARD_ZETA_LEGEND_MIX__", "%1%님이 캐릭터카드 제타레전드조합에 성공하였습니다.",
     kLegend},
    {1, 10, "_TEXT_USER_SUCCESS_CHAR_CARD_SIGMA_LEGEND_MIX__", "%1%님이 캐릭터카드 시그마레전드조합에 성공하였습니다.",
     kLegend},
    {1, 11, "_TEXT_USER_SUCCESS_CHAR_CARD_OMEGA_LEGEND_MIX__", "%1%님이 캐릭터카드 오메가레전드조합에 성공하였습니다.",
     kLegend},
    {2, 7, "_TEXT_USER_SUCCESS_ITEM_EPIC_MIX__", "%1%님이 에픽아이템 조합에 성공하였습니다.", kEpic},
    {2, 8, "_TEXT_USER_SUCCESS_ITEM_HERO_MIX__", "%1%님이 히어로아이템 조합에 성공하였습니다.", kHero},
    {2, 9, "_TEXT_USER_SUCCESS_ITEM_MITH_MIX__", "%1%님이 미쓰아이템 조합에 성공하였습니다.", kMyth},
    {2, 10, "_TEXT_USER_SUCCESS_ITEM_LEGEND_MIX__", "%1%님이 레전드아이템 조합에 성공하였습니다.", kLegend},
};

void Announce(PayloadReader& in) {
    const uint16_t row = GetU16(in);
    const uint8_t kind = GetU8(in);
    const uint16_t grade = GetU16(in);
    // row comes off the wire and indexes the user table below; being unsigned, it needs no lower
    // bound.
    Check(row < kUserCount);
    User* rows = GameData::Instance()->GetUsers();
    Check(rows != nullptr);
    for (const Announcement& a : kAnnouncements) {
        if (a.kind != kind || a.grade != grade) continue;
        // the nickname goes in as an argument, never as the format
        const std::string text = FormatText(Text(a.key, a.text), rows[row].nickname);
        ChatLog& log = GetChatLog(ChatLogId::kField);
        // Wraps to the log's width less 12: edges at 10 and 410 leave 388. The pieces share the
        // row and colour, so a long announcement still belongs to one user.
        for (const std::string& line : WrapChatText(text, log.Right() - log.Left() - 12))
            log.AddLine(line, row, a.colour, 0);
        return;
    }
}

// Starts the payload with its two header bytes, message type and sub-kind; SendCardMix appends the
// rest.
PayloadWriter Request(MixRequest kind) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kCardMix));
    PutU8(w, static_cast<uint8_t>(kind));
    return w;
}

// Keeps the low 16 bits, so an empty slot's -1 travels as 0xFFFF.
void Put(PayloadWriter& w, int value) { PutU16(w, static_cast<uint16_t>(value)); }

void PutSelection(PayloadWriter& w, int i) {
    Put(w, g_ItemMix.page[i]);
    Put(w, g_ItemMix.slot[i]);
}

}  // namespace

// The fields and their order depend on the kind and are taken from the globals as they stand,
// empty selections included. An unlisted kind returns false with nothing sent.
bool SendCardMix(MixRequest kind) {
    PayloadWriter w = Request(kind);
    const int16_t* cards = g_MixWindow.cardSlot;
    switch (kind) {
    case MixRequest::kCardMix:
    case MixRequest::kJobChange:
        for (int i = 0; i < 4; ++i) Put(w, cards[i]);
        break;
    case MixRequest::kConversion:
    case MixRequest::kNewSkill:
        // The same mix slot that ChangedCard empties when the answer comes.
        Put(w, cards[1]);
        Put(w, g_MixWindow.stonePage);
        Put(w, g_MixWindow.stoneSlot);
        break;
    case MixRequest::kItemMix:
        // Unselected places are written too, so the length is fixed and a place is known by its
        // position.
        for (int i = 0; i < kMixSlotCount; ++i) PutSelection(w, i);
        break;
    case MixRequest::kCardEnchant:
        Put(w, cards[0]);
        PutSelection(w, 2);
        break;
    case MixRequest::kItemEnchant:
    case MixRequest::kUnbind:
        PutSelection(w, 0);
        PutSelection(w, 1);
        break;
    case MixRequest::kExchange:
        PutSelection(w, 0);
        break;
    default:
        return false;
    }
    return SendToGameServer(w);
}

void HandleMixResult(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    switch (sub) {
    case 0: NoSpace(); return;
    case 1:
    // sub goes along because 1 and 7 share a layout and differ just in which screen is opened
    // again.
    case 7: CardResult(in, sub); return;
    case 2: RefusedByConditions(); return;
    case 3: NoMoney(); return;
    case 4: Announce(in); return;
    case 5: SupportedFailure(in, true); return;
    case 6: SupportedFailure(in, false); return;
    case 8: ChangedCard(in, true); return;
    case 9: {
        // Signed, so 0xFF is -1 and 0xFE is -2; other values get the grade text. Nothing is
        // changed but the box shown.
        const int8_t reason = static_cast<int8_t>(GetU8(in));
        if (reason == -1) Box("_TEXT_EQUEL_CHARACTER_NOCHANGE__", "캐릭터가 동일하여 변환이 불가능합니다");
        else if (reason == -2) Box("_TEXT_NORMAL_CHARACTER_CARD_CAN__", "일반 캐릭터 카드만 변환이 가능합니다");
        else Box("_TEXT_CARD_CHANGE_NOGRADE__", "카드와 등급이 맞지 않아 변환할수 없습니다.");
        return;
    }
    case 10: ChangedCard(in, false); return;
    case 11: {
        // Unlike sub 9, a reason other than -1 and -2 shows no box.
        const int8_t reason = static_cast<int8_t>(GetU8(in));
        if (reason == -1) Box("_TEXT_EQUEL_CHARACTER_CHANGE__", "해당 캐릭터카드에 스킬조합이 불가능한 스킬 아이템입니다.");
        else if (reason == -2) Box("_TEXT_ADDSKILL_UNIQUE_LOW_CAN_USE__", "스페셜카드 이하만 조합가능한 신스킬아이템입니다.");
        return;
    }
    case 12: ItemMixResult(in); return;
    case 13: EnchantFailed(in); return;
    case 14: EnchantDone(in); return;
    case 15: ChangedItem(in, true); return;
    case 16: ChangedItem(in, false); return;
    default: return;
    }
}
