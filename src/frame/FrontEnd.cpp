/*
 * Draws the three arcade front-end screens and acts on their clicks in the same pass. Control
 * moves by writing GAME_SUN: the title leads to state 1, the fighter choice to state 5 or straight
 * to a zone, and the mode menu back to state 1 or into a mode through the ArcadeStarters
 * callbacks. The chosen fighter, the chosen mode and the first-start flag are globals, so they
 * survive a change of screen.
 */
#include "frame/FrontEnd.h"

#include "frame/Frame.h"
#include "frame/Input.h"
#include "frame/UiResources.h"
#include "frame/UiState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "platform/Settings.h"
#include "platform/Window.h"

int g_SelectedFighter = -1;
int g_LastFighter = 0;
int g_FirstArcadeStart = 1;
int g_SelectedArcadeMode = 0;
int g_ArcadeModeCleared[3] = {0, 0, 0};

ArcadeStarters& GetArcadeStarters() {
    static ArcadeStarters starters;
    return starters;
}

void ResetFrontEnd() {
    g_SelectedFighter = -1;
    g_LastFighter = 0;
    g_FirstArcadeStart = 1;
    g_SelectedArcadeMode = 0;
    for (int& c : g_ArcadeModeCleared) c = 0;
}

// Action 3 with fade type 20 lowers the level by 1 per update from 100, so UpdateFade raises the
// quit flag on its 100th call. Without a UiState no quit is started, but the page still opens.
void OpenHomePageAndQuit() {
    if (g_pUiState) {
        g_pUiState->SetFadeAction(3, 0, 0, 1);
        g_pUiState->StartFade(20);
    }
    // the address is configured, never built in; it goes to the browser without a shell
    std::string url = plat::GetSetting("HomePage", "");
    if (!url.empty()) plat::OpenUrl(url);
}

void DrawTitleScreen() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, 0, 1);
    DrawButtonHover(210, 494, 335, 544, 15, 16, g_SingleModeSprite);
    if (IsMouseClicked(213, 495, 335, 544)) GAME_SUN = 1;
    DrawButtonHover(462, 494, 587, 544, 17, 18, g_SingleModeSprite);
    if (IsMouseClicked(465, 495, 587, 544)) OpenHomePageAndQuit();
}

namespace {

void StartFromFighterSelect() {
    ArcadeStarters& s = GetArcadeStarters();
    if (s.prepareLocalFighter) s.prepareLocalFighter(g_LastFighter);
    if (g_FirstArcadeStart == 1) {
        // the tutorial zone; without the world the front end stays here
        if (s.changeZone) s.changeZone(15, 0);
        // Cleared even where changeZone is absent, so the next start goes to the mode menu.
        g_FirstArcadeStart = 0;
    } else {
        GAME_SUN = 5;
    }
}

}  // namespace

void DrawFighterSelect() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, 1, 1);
    DrawButtonHover(258, 398, 364, 447, 19, 20, g_SingleModeSprite);
    DrawButtonHover(440, 398, 546, 447, 21, 22, g_SingleModeSprite);
    const uint16_t green = MakeColor16(0, 255, 0);
    for (int i = 0; i < 6; ++i) {
        // Cards stand 81 pixels apart and own two sprite frames each: for i = 2, type 4 sits at x
        // = 319 with frames 7 and 8.
        const int x = 157 + 81 * i;
        const int type = kFrontEndFighters[i];
        const int cardFrame = 3 + 2 * i;
        if (type == g_LastFighter) {
            g_SingleModeSprite.Draw(x, 175, cardFrame, 1);
            DrawBox(x, 175, x + 79, 250, green);
            DrawBox(x + 1, 176, x + 78, 249, green);
            DrawBox(x + 2, 177, x + 77, 248, green);
        }
        // Cards take clicks only while none is chosen. A click here closes that gate for the rest
        // of the loop, and the panel below is drawn in the same pass.
        if (g_SelectedFighter == -1) {
            DrawButtonHover(x, 175, x + 79, 250, cardFrame, cardFrame + 1, g_SingleModeSprite);
            if (IsMouseClicked(x, 175, x + 79, 250)) {
                g_SelectedFighter = type;
                g_LastFighter = type;
            }
        }
    }
    if (g_SelectedFighter != -1) {
        g_SingleModeSprite.Draw(200, 167, g_SelectedFighter + 33, 1);
        if (IsMouseClicked(574, 171, 591, 186)) g_SelectedFighter = -1;
    }
    // The click is tested first, so clicking this button with no fighter chosen still uses the
    // click up.
    if (IsMouseClicked(258, 398, 364, 447) && g_SelectedFighter != -1) StartFromFighterSelect();
    if (IsMouseClicked(440, 398, 546, 447)) OpenHomePageAndQuit();
}

void StartArcadeMode(int mode) {
    ArcadeStarters& s = GetArcadeStarters();
    switch (mode) {
    case 0:
        if (s.setLocalFighterType) s.setLocalFighterType(g_SelectedFighter);
        if (s.startPracticeMap) s.startPracticeMap();
        break;
    case 1:
        if (s.startBattleRoom) s.startBattleRoom();
        break;
    case 2:
        if (s.startDungeon) s.startDungeon();
        break;
    default:
        break;
    }
}

void DrawArcadeMenu() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, 2, 1);
    for (int i = 0; i < 3; ++i)
        if (!g_ArcadeModeCleared[i]) g_SingleModeSprite.Draw(164 + 162 * i, 165, 39 + i, 1);
    // The range check guards the frame number: mode 2 draws frame 31 at x = 488.
    if (g_SelectedArcadeMode >= 0 && g_SelectedArcadeMode < 3)
        g_SingleModeSprite.Draw(164 + 162 * g_SelectedArcadeMode, 165, 27 + 2 * g_SelectedArcadeMode, 1);
    for (int i = 0; i < 3; ++i) {
        const int x = 164 + 162 * i;
        const int cardFrame = 27 + 2 * i;
        DrawButtonHover(x, 165, x + 151, 370, cardFrame, cardFrame + 1, g_SingleModeSprite);
        if (IsMouseClicked(x, 165, x + 151, 370)) g_SelectedArcadeMode = i;
        // The second release of a double click sets this latch instead of g_MouseClicked, so the
        // click test above misses it. It is cleared before the start so that one double click
        // starts one mode.
        if (IsMouseOver(x, 165, x + 151, 370) && g_MouseDoubleClicked) {
            g_MouseDoubleClicked = 0;
            StartArcadeMode(i);
        }
    }
    const int buttonX[3] = {166, 353, 531};
    const int hoverFrame[3] = {19, 25, 21};
    for (int b = 0; b < 3; ++b)
        DrawButtonHover(buttonX[b], 410, buttonX[b] + 106, 460, hoverFrame[b], hoverFrame[b] + 1, g_SingleModeSprite);
    if (IsMouseClicked(buttonX[0], 410, buttonX[0] + 106, 460)) StartArcadeMode(g_SelectedArcadeMode);
    if (IsMouseClicked(buttonX[1], 410, buttonX[1] + 106, 460)) GAME_SUN = 1;
    if (IsMouseClicked(buttonX[2], 410, buttonX[2] + 106, 460)) OpenHomePageAndQuit();
}

void RegisterFrontEndScreens() {
    RegisterScreen(4, nullptr, DrawTitleScreen);
    RegisterScreen(1, nullptr, DrawFighterSelect);
    RegisterScreen(5, nullptr, DrawArcadeMenu);
}
