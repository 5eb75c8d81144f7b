/*
 * Runs the comic choice and the page viewer as two game states that share one MovieHouse object. A
 * click on a tile goes through Open, which loads page 1 and switches to the viewer. There, input
 * and the page timer only ask for a turn; UpdateViewer fades the old page out, changes the page at
 * black and fades the new one in. Leave picks the next state from the return mode that was given
 * to Open.
 */
#include "app/arcade/ComicViewer.h"

#include <cstdio>

#include "app/kit/JpegPictures.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "media/CSound.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "online/road/ServerConnections.h"
#include "platform/Clock.h"
#include "ui/ScreenRect.h"
#include "ui/UiResources.h"

// Each row holds the click rectangle, the hover frame, the folder name and the page count. A click
// at (200, 100) falls in the second tile and opens Marshall with 14 pages.
const ComicTile kComicTiles[kComicTileCount] = {
    {12, 80, 149, 237, 3, "KangHyuk", 18},  {150, 80, 287, 237, 4, "Marshall", 14},
    {288, 80, 425, 237, 5, "Cro", 12},      {426, 80, 563, 237, 6, "Hikaru", 14},
    {12, 238, 149, 395, 8, "Chris", 13},    {150, 238, 287, 395, 9, "Caribbean", 14},
};

namespace {

constexpr ScreenRect kLeaveButton = {641, 511, 773, 562};
constexpr ScreenRect kPreviousButton = {657, 565, 683, 591};
constexpr ScreenRect kNextButton = {700, 565, 726, 591};
constexpr ScreenRect kCloseButton = {740, 572, 788, 584};
constexpr int kLeaveHoverFrame = 1, kLeavePressedFrame = 2;
constexpr int kPanelFrame = 13, kPanelX = 648, kPanelY = 558, kPanelTransparency = 100;
constexpr int kPreviousFrame = 14, kNextFrame = 17, kCloseFrame = 20;

constexpr int kVkLeft = 37, kVkRight = 39;

void LoadMovieHouseSheet() { LoadBackgroundSprite("MovieHouse.spr", ".\\data\\", "BackArgSpr0002.ark"); }

}  // namespace

// Page 3 of Cro gives .\visual\Cro\3.cin; pages are numbered from 1 when a comic opens.
std::string ComicPagePath(const std::string& name, int page) {
    return ".\\visual\\" + name + "\\" + std::to_string(page) + ".cin";
}

// The sheet is loaded before the state changes, because DrawChoice draws from g_BackgroundSprite
// without loading anything itself.
void MovieHouse::Enter() {
    LoadMovieHouseSheet();
    GAME_SUN = kStateComicFirstMode;
}

void MovieHouse::UpdateChoice() {
    if (KeyPressed(VK_ESCAPE) || IsMouseClicked(kLeaveButton)) {
        ConsumeKeyPress(VK_ESCAPE);
        GAME_SUN = kStateZone;
        return;
    }
    for (const ComicTile& t : kComicTiles) {
        if (IsMouseClicked(t.left, t.top, t.right, t.bottom)) {
            Open(t.name, t.pages, kComicReturnChoice);
            return;
        }
    }
}

void MovieHouse::DrawChoice() {
    FetchPagePointer(1);
    DrawBackgroundSprite();
    DrawButtonHover(kLeaveButton, kLeaveHoverFrame, kLeavePressedFrame, g_BackgroundSprite);
    // the tiles have no pressed frame: -1 draws nothing
    for (const ComicTile& t : kComicTiles)
        DrawButtonHover(t.left, t.top, t.right, t.bottom, t.hoverFrame, -1, g_BackgroundSprite);
}

// Sets up all the viewer's state before switching to it; a null name becomes an empty one. The
// first page fades in by 1 per step, so it takes 100 steps of at least 10 ms, about a second or
// more, while later pages use the step of 10 set by ShowPage.
void MovieHouse::Open(const char* name, int count, int mode) {
    comicName = name ? name : "";
    currentPage = 1;
    // the cinema track starts over even when it already plays
    g_CurrentMusicTrack = -1;
    PlayMusicTrack(kComicMusicTrack, 1);
    ReadJpegFile(ComicPagePath(comicName, currentPage).c_str());
    fadePhase = kComicFadeIn;
    fadeLevel = 0;
    fadeInStep = 1;
    pageCount = count;
    pageTime = timeGetTime();
    returnMode = mode;
    GAME_SUN = kStateComicSecondMode;
}

// Loads the picture and restarts the page timer, but leaves currentPage to the caller. It sets the
// fade-out phase, which UpdateViewer replaces with a fade-in right after the call.
void MovieHouse::ShowPage(int page) {
    fadeInStep = 10;
    ReadJpegFile(ComicPagePath(comicName, page).c_str());
    fadePhase = kComicFadeOut;
    pageTime = timeGetTime();
}

// Going back to the choice keeps the sheet, since the viewer draws from the same one. The channel
// list needs its own sheet, which is loaded into g_BackgroundSprite in place of the movie house's.
// With another return mode nothing happens.
void MovieHouse::Leave() {
    if (returnMode == kComicReturnChoice) {
        GAME_SUN = kStateComicFirstMode;
        PlayMusicTrack(0, 0);
    } else if (returnMode == kComicReturnChannels) {
        LoadBackgroundSprite("ChannelSelect.spr", ".\\data\\", "BackArgSpr0001.ark");
        SendChannelInfo();
        GAME_SUN = kStateChannelSelect;
        g_Sound.StopMusic();
    }
}

// Only notes the direction and starts the fade-out; the page itself changes once the level has
// dropped below 0. Restarting the page timer keeps the automatic turn from cutting in on a turn
// asked for by hand.
void MovieHouse::AskTurn(uint8_t direction) {
    fadePhase = kComicFadeOut;
    turnDirection = direction;
    pageTime = timeGetTime();
}

void MovieHouse::UpdateViewer() {
    const uint32_t now = timeGetTime();
    const bool leftDown = g_pGame && g_pGame->IsKeyDown(kVkLeft);
    const bool rightDown = g_pGame && g_pGame->IsKeyDown(kVkRight);
    // a held key turns once; the latch clears when it is let go
    if (leftDown && !leftLatch) AskTurn(kComicTurnPrevious);
    leftLatch = leftDown;
    if (rightDown && !rightLatch) AskTurn(kComicTurnNext);
    rightLatch = rightDown;

    if (IsMouseClicked(kPreviousButton)) AskTurn(kComicTurnPrevious);
    if (IsMouseClicked(kNextButton)) AskTurn(kComicTurnNext);
    if (IsMouseClicked(kCloseButton)) Leave();
    if (KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        Leave();
    }

    // Being unsigned, the difference stays right when the clock wraps past zero. The comparison is
    // true from exactly 20000 ms on.
    if (now - pageTime > kComicAutoTurnMs - 1) {
        pageTime = now;
        fadePhase = kComicFadeOut;
        turnDirection = kComicTurnNext;
    }

    // At a step of 10 the level runs 10, 20 and so on to 100, where the fade ends after ten steps.
    // Each update moves it by one step at most, however much time has passed.
    if (fadePhase == kComicFadeIn && now - fadeStepTime > kComicFadeStepMs - 1) {
        fadeStepTime = now;
        fadeLevel += fadeInStep;
        if (fadeLevel > 99) {
            fadeLevel = 100;
            fadePhase = kComicFadeNone;
        }
    } else if (fadePhase == kComicFadeOut && now - fadeStepTime > kComicFadeStepMs - 1) {
        // From 100 the level reaches 0 on the tenth step, which is not yet below 0; the eleventh
        // gives -10, is clamped to 0 and turns the page, so the swap happens in the dark.
        fadeStepTime = now;
        fadeLevel -= 10;
        if (fadeLevel < 0) {
            fadeLevel = 0;
            if (turnDirection == kComicTurnNext) {
                ++currentPage;
                ShowPage(currentPage);
                if (currentPage > pageCount) Leave();
            } else {
                --currentPage;
                ShowPage(currentPage);
                if (currentPage < 0) currentPage = 0;
            }
            // This must follow ShowPage, which has just set the fade-out phase; without it the new
            // page would stay dark and the next step would turn again.
            fadePhase = kComicFadeIn;
        }
    }
}

void MovieHouse::DrawViewer() {
    FetchPagePointer(1);
    g_VisualSprite.Draw(0, 0, 0, kFacingRight);
    g_BackgroundSprite.DrawAlpha(kPanelX, kPanelY, kPanelFrame, kFacingRight, kPanelTransparency);
    g_BackgroundSprite.Draw(kPreviousButton.left, kPreviousButton.top, kPreviousFrame, kFacingRight);
    g_BackgroundSprite.Draw(kNextButton.left, kNextButton.top, kNextFrame, kFacingRight);
    g_BackgroundSprite.Draw(kCloseButton.left, kCloseButton.top, kCloseFrame, kFacingRight);
    DrawButtonHover(kPreviousButton, kPreviousFrame + 1, kPreviousFrame + 2, g_BackgroundSprite);
    DrawButtonHover(kNextButton, kNextFrame + 1, kNextFrame + 2, g_BackgroundSprite);
    DrawButtonHover(kCloseButton, kCloseFrame + 1, kCloseFrame + 2, g_BackgroundSprite);
    // Drawn last, so the fade darkens the buttons along with the page.
    if (fadePhase != kComicFadeNone) TintBox(0, 0, 800, 600, fadeLevel, fadeLevel, fadeLevel);
}

MovieHouse& TheMovieHouse() { return HeldOrMade<MovieHouse>(GameData::kMovieHouse); }

// The handlers look the viewer up on every call and hold no pointer to it.
void InstallComicViewer() {
    RegisterScreen(kStateComicFirstMode, [] { TheMovieHouse().UpdateChoice(); }, [] { TheMovieHouse().DrawChoice(); });
    RegisterScreen(kStateComicSecondMode, [] { TheMovieHouse().UpdateViewer(); }, [] { TheMovieHouse().DrawViewer(); });
}
