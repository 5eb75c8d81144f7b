/*
 * Answers the player code's questions about enabled fighter types, costume data and the current
 * map. Each answer has a fallback for data that is not there yet, so the seams can be called
 * before the options, the item table or a map exist.
 */
#include "app/frame/seams/PlayerSeamsInstall.h"

#include "core/GameData.h"
#include "core/Options.h"
#include "items/ItemInfo.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "world/MapInfo.h"

namespace {

bool RegistryTypeFlag(int type) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    if (options) return options->FighterEnabled(type);
    // Used while there are no loaded options. The static object is built on the first call that
    // gets here and then reused.
    static const GameOptions defaults;
    return defaults.FighterEnabled(type);
}

// Costume colours of the player rows come from the item definitions.
bool RegistryDressInfo(int itemIndex, DressInfo& out) {
    const ItemInfoTable* items = GameData::Instance()->GetItemInfoTable();
    const ItemInfo* info = items ? items->Find(itemIndex) : nullptr;
    // On false, out is left untouched; the caller must not read it unless the result is true.
    if (!info) return false;
    out.character = info->Base().character;
    out.dressType = info->Base().dressType;
    out.colourTable = info->Base().dressColorTable;
    return true;
}

}  // namespace

void InstallPlayerSeams() {
    g_PlayerSeams.FighterTypeEnabled.Install(&RegistryTypeFlag);
    g_PlayerSeams.DressInfoOf.Install(&RegistryDressInfo);
    g_PlayerSeams.CurrentMapZone.Install([] { return g_MapInfo ? static_cast<int>(g_MapInfo->zone) : -1; });
}
