/*
 * Hands the media code the app's window message handler and the function that fills in the world
 * part of its debug view.
 */
#include "app/frame/seams/MediaSeamsInstall.h"

#include "app/frame/WindowProc.h"
#include "media/DebugOverlay.h"
#include "media/MediaSeams.h"
#include "world/WorldInstall.h"

void InstallMediaSeams() {
    g_MediaSeams.WindowMessage.Install(&WindowProc);
    g_MediaSeams.DebugWorld.Install(&FillDebugWorld);
}
