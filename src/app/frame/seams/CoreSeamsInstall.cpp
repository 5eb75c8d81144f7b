#include "app/frame/seams/CoreSeamsInstall.h"

#include "core/CoreSeams.h"
#include "core/Input.h"
#include "enemies/EnemyInfo.h"
#include "fight/KeyChords.h"
#include "media/Display.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "ui/PopupMenu.h"
#include "world/WorldInstall.h"

namespace {
// A focus change drops the chords and every held key: a key released while
// another window had the focus sends no key-up here.
void ResetKeyLatches() {
    ResetChordState();
    ClearHeldKeys();
}
}  // namespace

void InstallCoreSeams() {
    g_CoreSeams.ResetKeyLatches.Install(&ResetKeyLatches);
    g_CoreSeams.LocalMaxKi.Install(&LocalMaxKi);
    g_CoreSeams.MenusIdle.Install(&MenusIdle);
    g_CoreSeams.LocalZoneId.Install(&LocalZone);
    g_CoreSeams.StandUpFromFishing.Install(&StandUpFromFishing);
    g_CoreSeams.PresentZoomed.Install(&PresentZoomAmount);
    g_CoreSeams.LoadEnemyText.Install([](GameData& data, const char* path) {
        EnemyTable* table = data.GetEnemyInfoTable();
        return table ? table->LoadText(path) : -1;
    });
}
