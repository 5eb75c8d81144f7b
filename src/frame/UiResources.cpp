#include "frame/UiResources.h"

#include "frame/Frame.h"
#include "frame/FrameHooks.h"
#include "media/TextDraw.h"

void CreateUiObjects() {}

void InitScreens() {
    SetFrameRate(50);
    CreateUiFonts();
    SetFrameHook(FrameHook::ReleaseFonts, &DeleteUiFonts);
    GAME_SUN = 4;
}
