/*
 * Starts the interface: sound and user rows in one call; the step rate, fonts with their release
 * hook, two screen-sized pages and the title state in the other.
 */
#include "frame/UiResources.h"

#include "frame/Frame.h"
#include "frame/FrameHooks.h"
#include "media/Display.h"
#include "media/TextDraw.h"
#include "frame/SoundFrontDoor.h"
#include "player/CharacterAssetSet.h"

void CreateUiObjects() {
    InitSound();
    InitAllUsers();
}

void InitScreens() {
    SetFrameRate(50);
    CreateUiFonts();
    SetFrameHook(FrameHook::ReleaseFonts, &DeleteUiFonts);
    CreatePage(1, g_ScreenWidth, g_ScreenHeight);
    CreatePage(2, g_ScreenWidth, g_ScreenHeight);
    InitBodySizeTable();
    GAME_SUN = 4;
}
