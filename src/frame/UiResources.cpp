#include "frame/UiResources.h"

#include "frame/Frame.h"

void CreateUiObjects() {}

void InitScreens() {
    SetFrameRate(50);
    GAME_SUN = 4;
}
