/*
 * Answers the hud's questions about items and monster changes, and draws a changed player for it.
 * Drawing goes through DrawChangedRow, which adds the row's dust to the changed figure; the other
 * answers come straight from the room entry and the game data tables.
 */
#include "app/frame/seams/HudSeamsInstall.h"

#include "app/items/ItemUse.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "effects/Dust.h"
#include "enemies/MonsterChange.h"
#include "enemies/MonsterChangeTable.h"
#include "hud/HudSeams.h"
#include "player/User.h"
#include "world/Room.h"

namespace {

void DrawChangedRow(int row, int x, int y) {
    DrawMonsterChangeRow(row, x, y);
    User* users = GameData::Instance()->GetUsers();
    // The row indexes the users array below, so a missing array or an invalid row ends here, with
    // the dust left out.
    if (!users || !IsValidUserIndex(row)) return;
    for (DustEffect& dust : users[row].dustEffects) DrawDust(dust);
}

}  // namespace

void InstallHudSeams() {
    g_HudSeams.UseQuickSlotItem.Install(&UseInventoryItem);
    // The room's switch counts in a match alone: in any other state the first test is already true
    // and the room entry is not looked at.
    g_HudSeams.RoomAllowsItems.Install([] { return GAME_SUN != kStateMatch || CurrentRoomEntry().itemUse != 0; });
    g_HudSeams.MonsterChangeRecordHp.Install([](int id) {
        const MonsterChangeTable* table = GameData::Instance()->GetMonsterChangeTable();
        const auto* record = table ? table->Get(id) : nullptr;
        // -1 stands for a missing table or an unknown id, which keeps it apart from a record whose
        // HP is 0.
        return record ? static_cast<int>(record->GetBase().HP) : -1;
    });
    g_HudSeams.DrawMonsterChange.Install(&DrawChangedRow);
}
