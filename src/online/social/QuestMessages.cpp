/*
 * Handles the quest messages: NPC states, offers, acceptance, rewards, counters and purchases. An
 * offer is stored in g_QuestAtHand, and the later accept and buy answers carry no quest of their
 * own but act on that stored one. g_QuestTracker holds the quest in progress; it is filled by
 * accepting, fed by the counters and completed by the reward. Several handlers answer with a
 * request of their own, so one message can start the next step with the server.
 */
#include "online/social/QuestMessages.h"

#include <cstdint>
#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "items/Item.h"
#include "items/ItemRecords.h"
#include "items/Quest.h"
#include "items/QuestRequests.h"
#include "items/QuestWindow.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/PayloadRecords.h"
#include "player/ItemQueries.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/WorldRows.h"

namespace {

constexpr uint32_t kQuestListAnswer = 50;

// Throwing ends the handler on the spot, so a check has to stand before the changes it is meant to
// prevent.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

void FieldLine(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetField); }

// Gives handlers a reference they can use without a null test; with no local user the message is
// refused by the exception.
User& Me() {
    User* me = LocalUser();
    Check(me != nullptr);
    return *me;
}

// A u64 of the wire as the signed value the rows keep.
int64_t GetI64(PayloadReader& in) { return static_cast<int64_t>(GetU64(in)); }

// The first two are new totals that replace the user's values, the other two are the amounts shown
// in the reward line. Adding a gain to a total would count it twice.
struct Gains {
    int64_t experience = 0, money = 0, experienceGain = 0, moneyGain = 0;
};

Gains ReadGains(PayloadReader& in) {
    Gains g;
    g.experience = GetI64(in);
    g.money = GetI64(in);
    g.experienceGain = GetI64(in);
    g.moneyGain = GetI64(in);
    return g;
}

// The lines, the next state and the sound of a paid quest; the item line
// (code 1) comes between the gains and the request.
void QuestPaid(User& me, const Gains& g, const Item* item) {
    g_QuestTracker.Complete();
    FieldLine(Text("_TEXT_MSG_COMPLETE_QUEST__", "퀘스트완료"));
    std::string line;
    // A gain of 120 experience and 50 money gives one line, the first part ending in "+ 120" and
    // the second in "+ 50". A gain of 0 or less leaves its part out.
    if (g.experienceGain > 0)
        line = FormatText("%s + %d", Text("_TEXT_MSGBOX_EXPERIENCE__", "경험치"), g.experienceGain);
    if (g.moneyGain > 0) line += FormatText("  %s + %d", Text("_TEXT_TUBO__", "투보"), g.moneyGain);
    if (line.size() > 511) line.resize(511);
    // the line stands even with no gain
    if (line.empty())
        AddEmptyChatLine(kChatPersonal, kChatTargetField);
    else
        FieldLine(line);
    if (item) {
        // A std::string must not be built from a null pointer, so an item without a name gives an
        // empty line.
        const char* name = item->GetName();
        FieldLine(name ? name : "");
    }
    SendQuestProgressRequest();
    // The level is derived from me.exp, so callers must store the new experience before calling
    // QuestPaid.
    me.level = static_cast<int8_t>(GetLevelForExp(me.exp));
    PlaySoundEffect(kQuestRewardSound, 1);
}

}  // namespace

void HandleQuestNpcStates(PayloadReader& in) {
    // read whole before anything changes: a short message changes nothing
    int8_t states[kQuestNpcSlots];
    uint32_t indexes[kQuestNpcSlots] = {};
    for (int k = 0; k < kQuestNpcSlots; ++k) {
        states[k] = static_cast<int8_t>(GetU8(in));
        // Only states 1 and 2 are followed by a quest number, so the length varies: slots with the
        // states 0, 1 and 2 take 1 + 5 + 5 = 11 bytes. Reading a number for another state would
        // shift all later slots.
        if (states[k] == 1 || states[k] == 2) indexes[k] = GetU32(in);
    }
    if (!g_pUiState) return;
    for (int k = 0; k < kQuestNpcSlots; ++k) {
        g_pUiState->npcQuestStates[k] = states[k];
        // For other states the old number stays in place, so npcQuestIds[k] means something only
        // while the state is 1 or 2.
        if (states[k] == 1 || states[k] == 2) g_pUiState->npcQuestIds[k] = indexes[k];
    }
}

void HandleQuestOffer(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    // Names a quest by its index and starts the one that follows it, unless a quest is already
    // active. A negative result from NextBasicQuest means there is nothing to start.
    if (sub == 2) {
        const int32_t index = static_cast<int32_t>(GetU32(in));
        if (g_QuestTracker.IsActive()) return;
        const int32_t next = NextBasicQuest(index);
        if (next >= 0) SendQuestStart(kQuestFromServer, next);
        return;
    }
    if (sub != 1) return;
    const uint8_t action = GetU8(in);
    const uint8_t reportFlag = GetU8(in);
    QuestRecord record;
    GetQuestRecord(in, record);
    // Done for every action, because HandleQuestAcceptResult and HandleQuestBuyResult later use
    // the quest stored here.
    g_QuestAtHand.CopyFrom(record);
    switch (action) {
    case kQuestOfferShow:
        // a quest on offer is not begun: its description, not its progress text
        g_QuestWindow.LoadQuestText(g_QuestAtHand.description.c_str());
        if (!IsMenuOpen(kMenuQuestOffer)) OpenMenu(kMenuQuestOffer);
        break;
    case kQuestOfferAccept:
        g_QuestTracker.Accept(&g_QuestAtHand);
        // Looks at the tracker's quest after Accept, so the report goes out only if a basic quest
        // is really active there.
        if (reportFlag && g_QuestTracker.IsActive() && IsBasicQuest(g_QuestTracker.GetQuest().GetIndex()))
            SendChallengeQuestProgressRequest();
        // A quest can be complete the moment it is accepted, so this is tested at once.
        if (g_QuestTracker.IsComplete()) ReportQuestProgress();
        break;
    case kQuestOfferAsk:
        SendQuestCommand(kQuestCommandPosition, kQuestListAnswer);
        break;
    default:
        break;
    }
}

// Code 0 means another quest is in progress; any other value accepts the quest stored by the last
// offer.
void HandleQuestAcceptResult(PayloadReader& in) {
    if (GetU8(in) == 0) {
        Box("_TEXT_MSGBOX_EXIST_CURRENT_PROGRESS_QUEST__", "진행중인 퀘스트가 있습니다");
        return;
    }
    PlaySoundEffect(kQuestAcceptSound, 1);
    g_QuestTracker.Accept(&g_QuestAtHand);
    if (g_QuestAtHand.GetKind() == 1) CloseAllMenus();
    if (g_QuestTracker.IsComplete()) SendQuestProgressRequest();
}

void HandleQuestNotice(PayloadReader&) {
    g_QuestWindow.StartNoticeEffect();
    ReportQuestProgress();
}

// Code 0 is a full inventory, 1 a reward with an item, 2 one without. Both paid codes start with
// the same four amounts, and code 1 adds the page, the slot and the item.
void HandleQuestReward(PayloadReader& in) {
    const uint8_t code = GetU8(in);
    if (code == 0) {
        ShowSystemMessage(Text("_TEXT_LACK_INVENTORY_QUEST__", "보유공간이 부족하여 퀘스트를 완료할수 없습니다."),
                          kNoSpaceNoticeFrames);
        return;
    }
    if (code != 1 && code != 2) return;
    const Gains g = ReadGains(in);
    User& me = Me();
    if (code == 2) {
        me.money = g.money;
        me.exp = g.experience;
        QuestPaid(me, g, nullptr);
        return;
    }
    const int16_t page = GetI16(in), slot = GetI16(in);
    // a place beyond the inventory is no place the server sends: the message is dropped whole
    Check(page < kInventoryPages && slot < kInventoryPageSize);
    me.money = g.money;
    // A negative page or slot names no place: the money above is kept, but the item is not read
    // and the quest is not marked as paid.
    if (page < 0 || slot < 0) return;
    Item item;
    // Decoded into a local first, so a read that throws leaves the inventory slot untouched.
    GetItemInstance(in, item);
    me.exp = g.experience;
    me.inventory[page][slot].CopyFrom(item);
    QuestPaid(me, g, &me.inventory[page][slot]);
    if (g_pGame && HasChatBalloonItem()) g_pGame->chatDisplay = 1;
}

void HandleQuestCounters(PayloadReader& in) {
    QuestProgress progress;
    GetQuestProgress(in, progress);
    // Both texts are read before the tracker parses either, so a short message does not leave it
    // half updated.
    g_QuestTracker.ParseCounters(progress.counters);
    g_QuestTracker.ParseCompletionCounts(progress.completionCounts);
}

void HandleQuestBuyResult(PayloadReader& in) {
    switch (GetU8(in)) {
    case 1: {
        const int64_t money = GetI64(in);
        Me().money = money;
        // Once the price is paid, the buy command goes out for the quest at hand, as the answer
        // itself names none.
        SendQuestCommand(kQuestCommandBuy, static_cast<uint32_t>(g_QuestAtHand.GetIndex()));
        break;
    }
    case 2:
        Box("_TEXT_MSGBOX_QUEST_BUY_GO_MIDAS__",
            "도전 퀘스트 라이센스를 먼저 습득하셔야 합니다. 라이센스 습득은 마이다스를 찾아가 보세요.");
        break;
    case 3: Box("_TEXT_MSGBOX_QUEST_BUY_LACK_TUBO__", "투보가 부족합니다"); break;
    case 4: Box("_TEXT_MSGBOX_QUEST_BUY_LACK_LEVEL__", "레벨이 부족합니다"); break;
    default: break;
    }
}
