// Where the arcade front end puts its buttons and cards on the front-end sheet
// ("SingleMode.spr"), and which frames it draws there. The sample maker paints
// the sheet from the same numbers, so its labelled buttons lie under the
// rectangles the screens test.
#pragma once
#include "ui/ScreenRect.h"

// Frames of the front-end sheet; a highlight's pressed frame is the next one.
enum FrontEndFrame : int {
    kTitleBackgroundFrame = 0,
    kFighterSelectBackgroundFrame = 1,
    kArcadeMenuBackgroundFrame = 2,
    kFirstFighterCardFrame = 3,  // card i: 3 + 2 i
    kTitleStartHoverFrame = 15,
    kTitleHomeHoverFrame = 17,
    kStartHoverFrame = 19,  // the fighter choice and the arcade menu
    kHomeHoverFrame = 21,
    kBackHoverFrame = 25,
    kFirstModeCardFrame = 27,  // mode i: 27 + 2 i
    kFirstPortraitFrame = 33,  // by fighter type
    kFirstNotClearedFrame = 39,
};

// Title screen. Its clicks are taken a little inside the highlights.
inline constexpr ScreenRect kTitleStartButton = {210, 494, 335, 544};
inline constexpr ScreenRect kTitleStartClick = {213, 495, 335, 544};
inline constexpr ScreenRect kTitleHomeButton = {462, 494, 587, 544};
inline constexpr ScreenRect kTitleHomeClick = {465, 495, 587, 544};

// Fighter choice.
inline constexpr ScreenRect kFighterStartButton = {258, 398, 364, 447};
inline constexpr ScreenRect kFighterHomeButton = {440, 398, 546, 447};
constexpr ScreenRect FighterCardRect(int i) { return {157 + 81 * i, 175, 157 + 81 * i + 79, 250}; }
// The large portrait of the chosen fighter, with its cancel mark.
inline constexpr int kPortraitX = 200, kPortraitY = 167;
inline constexpr ScreenRect kPortraitCancel = {574, 171, 591, 186};

// Arcade menu.
constexpr ScreenRect ArcadeModeCardRect(int i) { return {164 + 162 * i, 165, 164 + 162 * i + 151, 370}; }
inline constexpr ScreenRect kArcadeStartButton = {166, 410, 166 + 106, 460};
inline constexpr ScreenRect kArcadeBackButton = {353, 410, 353 + 106, 460};
inline constexpr ScreenRect kArcadeHomeButton = {531, 410, 531 + 106, 460};
