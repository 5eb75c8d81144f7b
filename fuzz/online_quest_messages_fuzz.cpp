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

#include "OnlineMessages.h"
#include "core/GameData.h"
#include "core/Options.h"
#include "items/ItemTables.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "net/Send.h"
#include "online/road/GameDispatcher.h"
#include "player/User.h"
#include "support/ItemStateReset.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"

namespace {

bool IsQuestType(uint8_t type) { return type >= 80 && type <= 86; }

const char kItems[] = "*ITEM_INFO\n{\n*INDEX 3001\n}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce([] {
        online_fuzz::LendItems(kItems);
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 1;
        CreateUiState();
    });
    GetSystemMessageList().Clear();
    g_MessageBox = MessageBoxState{};
    CloseAllMenus();
    ResetQuestState();
    g_QuestWindow = QuestWindow();
    for (int8_t& s : g_pUiState->npcQuestStates) s = 0;
    g_localUserIndex = 0;

    bool serverCounters = false;
    const auto ours = [&](uint8_t type) {
        if (type == 85) serverCounters = true;
        return IsQuestType(type);
    };
    online_fuzz::DispatchRun(data, size, 0, ours, [&] {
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
    });
    online_fuzz::CheckInventoryDefined(GameData::Instance()->GetUsers()[0]);
    return 0;
}
