/*
 * Tells the chat commands whether a zone or a monster change exists, by looking the id up in the
 * tables at the time of the call.
 */
#include "app/frame/seams/MessagesSeamsInstall.h"

#include "core/GameData.h"
#include "enemies/MonsterChangeTable.h"
#include "messages/MessagesSeams.h"
#include "world/WorldRows.h"

void InstallMessagesSeams() {
    g_MessagesSeams.ZoneRecordExists.Install([](int zone) { return FindZone(zone) != nullptr; });
    g_MessagesSeams.MonsterChangeExists.Install([](int id) {
        const MonsterChangeTable* table = GameData::Instance()->GetMonsterChangeTable();
        // A table that is not there counts as having no records, so the answer is false and not a
        // null access.
        return table && table->Get(id) != nullptr;
    });
}
