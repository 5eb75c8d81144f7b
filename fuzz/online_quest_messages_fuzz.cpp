// The game server's quest messages (80..86) over arbitrary bytes. The input
// is a run of messages, each a u16 length and the message (type byte first;
// the rest of the input when fewer remain); messages of other types are
// skipped.
//
// Quests are on (chain one) and the local user is row 0 with one item
// definition lent. Every message is dispatched; nothing may escape, the local
// index stays, the givers past the twelfth keep their state, every inventory
// slot holds an empty record or a defined item, and until the server sends
// counters (85) the tracker keeps one counter per objective within its count.
#include <cstdint>
#include <span>

#include "OnlineMessages.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "platform/MessageBox.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool IsQuestType(uint8_t type) { return type >= 80 && type <= 86; }

const char kItems[] = "*ITEM_INFO\n{\n*INDEX 3001\n}\n";

bool Defined(const Item& item) { return item.IsEmpty() || GameItemTable()->Find(item.GetIndex()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ItemInfoTable items;
    static const bool ready = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) { return plat::DefaultAnswer(c.buttons); });
        CreateUserRows();
        SetSendSink(nullptr);
        items.ReadText(kItems);
        LendItemTable(&items);
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 1;
        CreateUiState();
        return true;
    }();
    Check(ready);
    online_fuzz::FreshRowsAndLists();
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    CloseAllMenus();
    ResetQuestState();
    g_QuestWindow = QuestWindow();
    for (int8_t& s : g_pUiState->npcQuestStates) s = 0;
    g_localUserIndex = 0;

    bool serverCounters = false;
    size_t at = 0;
    while (at < size) {
        size_t length = data[at];
        if (at + 1 < size) length |= static_cast<size_t>(data[at + 1]) << 8;
        at = at + 2 < size ? at + 2 : size;
        if (length > size - at) length = size - at;
        if (length > 0 && data[at] == 85) serverCounters = true;
        if (length > 0 && IsQuestType(data[at])) DispatchGameMessage(std::span<const uint8_t>(data + at, length));
        at += length;
        Check(g_localUserIndex == 0);
        for (int k = 12; k < UiState::kNpcQuestCount; ++k) Check(g_pUiState->npcQuestStates[k] == 0);
        if (g_QuestTracker.IsActive() && !serverCounters) {
            const auto& objectives = g_QuestTracker.GetQuest().objectives;
            Check(g_QuestTracker.Counters().size() == objectives.size());
            for (size_t k = 0; k < objectives.size(); ++k) {
                const int32_t c = g_QuestTracker.Counters()[k];
                Check(c >= 0 && (c <= objectives[k].count || c == 0));
            }
        }
    }
    const User& me = GetUsers()[0];
    for (const auto& page : me.inventory)
        for (const Item& item : page) Check(Defined(item));
    return 0;
}
