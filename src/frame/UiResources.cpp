#include "frame/UiResources.h"

#include "frame/Frame.h"
#include "frame/FrameHooks.h"
#include "media/Display.h"
#include "media/TextDraw.h"
#include "frame/SoundFrontDoor.h"

void CreateUiObjects() { InitSound(); }

void InitScreens() {
    SetFrameRate(50);
    CreateUiFonts();
    SetFrameHook(FrameHook::ReleaseFonts, &DeleteUiFonts);
    CreatePage(1, g_ScreenWidth, g_ScreenHeight);
    CreatePage(2, g_ScreenWidth, g_ScreenHeight);
    GAME_SUN = 4;
}
