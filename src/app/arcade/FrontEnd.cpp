/*
 * Draws the title, the fighter choice and the arcade menu, and acts on their clicks in the same
 * pass. The title leads either into the online road or to the fighter choice, which goes on to the
 * tutorial zone or the arcade menu; from there StartArcadeMode starts the chosen mode. The choice
 * is carried between the screens in g_SelectedFighter and g_SelectedArcadeMode. Because clicks are
 * tested in drawing order, a change made early in a pass is already seen by the tests further
 * down.
 */
#include "app/arcade/FrontEnd.h"

#include "app/arcade/ArcadeWays.h"
#include "app/arcade/PracticeMap.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/ZoneScreen.h"
#include "online/road/LoginState.h"
#include "online/road/OnlineRoad.h"
#include "ui/MessageBox.h"
#include "world/MapInfo.h"
#include "world/WorldInstall.h"

#include "app/arcade/FrontEndLayout.h"
#include "core/Input.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/road/ServerScreens.h"
#include "platform/Settings.h"
#include "world/WorldRows.h"
#include "player/User.h"
#include "player/CharacterAssetSet.h"
#include "platform/Window.h"

int g_SelectedFighter = -1;
int g_FirstArcadeStart = 1;
int g_SelectedArcadeMode = 0;

// The quit action is set before the fade starts. Without a UI state there is no fade and no quit
// from here, but a configured page still opens.
void OpenHomePageAndQuit() {
    if (g_pUiState) {
        g_pUiState->SetFadeAction(kFadeActionQuit, 0, 0, 1);
        g_pUiState->StartFade(kFadeOutQuit);
    }
    // the address is configured, never built in; it goes to the browser without a shell
    std::string url = plat::GetSetting("HomePage", "");
    if (!url.empty()) plat::OpenUrl(url);
}

void DrawTitleScreen() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, kTitleBackgroundFrame, kFacingRight);
    DrawButtonHover(kTitleStartButton, kTitleStartHoverFrame, kTitleStartHoverFrame + 1, g_SingleModeSprite);
    if (IsMouseClicked(kTitleStartClick)) {
        // with a server list configured the title leads into the online road
        if (OnlineRoadConfigured()) StartOnlineRoad();
        else GAME_SUN = kStateFighterSelect;
    }
    DrawButtonHover(kTitleHomeButton, kTitleHomeHoverFrame, kTitleHomeHoverFrame + 1, g_SingleModeSprite);
    if (IsMouseClicked(kTitleHomeClick)) OpenHomePageAndQuit();
}

namespace {

// A card click sets g_LastFighter along with g_SelectedFighter, so the fighter prepared here is
// the one just chosen. The flag is cleared after the first start, and later starts go to the
// arcade menu.
void StartFromFighterSelect() {
    PrepareLocalFighter(g_LastFighter);
    if (g_FirstArcadeStart == 1) {
        // the tutorial zone; without the world the front end stays here
        ChangeLocalZone(15, 0);
        g_FirstArcadeStart = 0;
    } else {
        GAME_SUN = kStateArcadeMenu;
    }
}

}  // namespace

void DrawFighterSelect() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, kFighterSelectBackgroundFrame, kFacingRight);
    DrawButtonHover(kFighterStartButton, kStartHoverFrame, kStartHoverFrame + 1, g_SingleModeSprite);
    DrawButtonHover(kFighterHomeButton, kHomeHoverFrame, kHomeHoverFrame + 1, g_SingleModeSprite);
    const uint16_t green = MakeColor16(0, 255, 0);
    // The card's place is not the fighter type: card 2 holds type 4 and has its left edge at 157 +
    // 81 * 2 = 319 and its frame at 3 + 2 * 2 = 7.
    for (int i = 0; i < 6; ++i) {
        const ScreenRect card = FighterCardRect(i);
        const int type = kFrontEndFighters[i];
        const int cardFrame = kFirstFighterCardFrame + 2 * i;
        if (type == g_LastFighter) {
            g_SingleModeSprite.Draw(card.left, card.top, cardFrame, kFacingRight);
            // Three boxes, each one pixel further in, make a green border three pixels thick
            // around the last fighter's card.
            for (int k = 0; k < 3; ++k)
                DrawBox(card.left + k, card.top + k, card.right - k, card.bottom - k, green);
        }
        // Cards react only while no fighter is chosen. The portrait's cancel mark lies over the
        // sixth card, which starts at x 562, so a cancel click must not count as a click on that
        // card.
        if (g_SelectedFighter == -1) {
            DrawButtonHover(card, cardFrame, cardFrame + 1, g_SingleModeSprite);
            if (IsMouseClicked(card)) {
                g_SelectedFighter = type;
                g_LastFighter = type;
            }
        }
    }
    if (g_SelectedFighter != -1) {
        // Portraits go by fighter type, not by card: type 4 uses frame 33 + 4 = 37.
        g_SingleModeSprite.Draw(kPortraitX, kPortraitY, kFirstPortraitFrame + g_SelectedFighter, kFacingRight);
        if (IsMouseClicked(kPortraitCancel)) g_SelectedFighter = -1;
    }
    if (OnlineRoadConfigured()) {
        // online the road sets this state; START leads into it again (not
        // while a box of the road is up)
        if (!g_MessageBox.open && IsMouseClicked(kFighterStartButton)) StartOnlineRoad();
    } else if (IsMouseClicked(kFighterStartButton) && g_SelectedFighter != -1) {
        StartFromFighterSelect();
    }
    if (IsMouseClicked(kFighterHomeButton)) OpenHomePageAndQuit();
}

// Mode 0 sets the chosen fighter here, while mode 2 leaves that to StartArcadeDungeon, which does
// it with the rest of its reset. A number outside 0 to 2 does nothing.
void StartArcadeMode(int mode) {
    switch (mode) {
    case 0:
        if (User* local = LocalUser()) {
            local->SetCharacterType(g_SelectedFighter);
            SetUserCharacterType(g_localUserIndex, -1, 0);
        }
        StartPracticeMap();
        break;
    case 1:
        StartBattleRoom();
        break;
    case 2:
        StartArcadeDungeon();
        break;
    default:
        break;
    }
}

void DrawArcadeMenu() {
    FetchPagePointer(1);
    g_SingleModeSprite.Draw(0, 0, kArcadeMenuBackgroundFrame, kFacingRight);
    for (int i = 0; i < 3; ++i) {
        const ScreenRect card = ArcadeModeCardRect(i);
        if (!g_ArcadeModeCleared[i])
            g_SingleModeSprite.Draw(card.left, card.top, kFirstNotClearedFrame + i, kFacingRight);
    }
    // The range test guards the card and frame arithmetic. Mode 2 has its card at x 164 + 162 * 2
    // = 488 and its frame at 27 + 2 * 2 = 31, drawn over the not-cleared mark.
    if (g_SelectedArcadeMode >= 0 && g_SelectedArcadeMode < 3) {
        const ScreenRect card = ArcadeModeCardRect(g_SelectedArcadeMode);
        g_SingleModeSprite.Draw(card.left, card.top, kFirstModeCardFrame + 2 * g_SelectedArcadeMode, kFacingRight);
    }
    for (int i = 0; i < 3; ++i) {
        const ScreenRect card = ArcadeModeCardRect(i);
        const int cardFrame = kFirstModeCardFrame + 2 * i;
        DrawButtonHover(card, cardFrame, cardFrame + 1, g_SingleModeSprite);
        if (IsMouseClicked(card)) g_SelectedArcadeMode = i;
        // A double click starts the card under the mouse directly, whatever mode is selected. It
        // is consumed first, so that it is acted on once.
        if (IsMouseOver(card) && MouseDoubleClicked()) {
            ConsumeMouseDoubleClick();
            StartArcadeMode(i);
        }
    }
    DrawButtonHover(kArcadeStartButton, kStartHoverFrame, kStartHoverFrame + 1, g_SingleModeSprite);
    DrawButtonHover(kArcadeBackButton, kBackHoverFrame, kBackHoverFrame + 1, g_SingleModeSprite);
    DrawButtonHover(kArcadeHomeButton, kHomeHoverFrame, kHomeHoverFrame + 1, g_SingleModeSprite);
    // Uses the selection as it stands after the card loop, including a click taken in this same
    // pass.
    if (IsMouseClicked(kArcadeStartButton)) StartArcadeMode(g_SelectedArcadeMode);
    if (IsMouseClicked(kArcadeBackButton)) GAME_SUN = kStateFighterSelect;
    if (IsMouseClicked(kArcadeHomeButton)) OpenHomePageAndQuit();
}

// The front end's own screens have no update handler because their clicks are taken while drawing;
// of the screens registered here, only character creation has one.
void RegisterFrontEndScreens() {
    RegisterScreen(kStateTitle, nullptr, DrawTitleScreen);
    RegisterScreen(kStateFighterSelect, nullptr, DrawFighterSelect);
    RegisterScreen(kStateArcadeMenu, nullptr, DrawArcadeMenu);
    // the online road's selection and creation screens
    RegisterScreen(kStateServerSelect, nullptr, DrawServerSelectScreen);
    RegisterScreen(kStateChannelSelect, nullptr, DrawChannelSelectScreen);
    RegisterScreen(kStateCharacterCreate, UpdateCharacterCreateScreen, DrawCharacterCreateScreen);
}
