/*
 * Connects the core library to functions of higher layers by storing their addresses in
 * g_CoreSeams, so core can reach them without including their headers. Nothing is called here,
 * only registered for later use.
 */
#include "app/seams/CoreSeamsInstall.h"

#include "core/CoreSeams.h"
#include "fight/KeyChords.h"
#include "media/Display.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "ui/PopupMenu.h"
#include "world/WorldInstall.h"

// BrowserDialogOpen waits for the browser dialogs.
void InstallCoreSeams() {
    g_CoreSeams.ResetKeyLatches.Install(&ResetChordState);
    g_CoreSeams.LocalMaxKi.Install(&LocalMaxKi);
    g_CoreSeams.MenusIdle.Install(&MenusIdle);
    g_CoreSeams.LocalZoneId.Install(&LocalZone);
    g_CoreSeams.StopLocalFishing.Install(&StopLocalFishing);
    g_CoreSeams.PresentZoomed.Install(&PresentZoomAmount);
}
