// The timed overlays that UiState draws over every screen (banner picture,
// information panels, top notice, info popup), the marker over the local
// fighter, the quick menu at the right edge, the page buttons of the lists and
// the event-choice file. The overlay state itself lives in UiState.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ScreenRect.h"

class Sprite;

// The left or top edge that centres a panel of that size on the 800 x 600 display.
constexpr int CenterOnScreenX(int width) { return (800 - width) / 2; }
constexpr int CenterOnScreenY(int height) { return (600 - height) / 2; }

// Info popup kinds (UiState::infoPopupKind).
enum InfoPopupKind : int {
    kPopupEventPanel = 0,
    kPopupEventPicture1 = 1,
    kPopupEventPicture2 = 2,
    kPopupEventPicture3 = 3,
    kPopupCornerPicture = 4,
    kPopupDailyEvent = 5,  // the daily event offer: accept opens the cash shop's item
    kPopupNickname = 20,
    kPopupClose21 = 21,
    kPopupClose23 = 23,
    kPopupNotice25 = 25,
    kPopupNotice26 = 26,
};

// The daily event offer's buttons: where they are drawn and where they take clicks.
inline constexpr ScreenRect kDailyAcceptButton = {397, 468, 478, 494};
inline constexpr ScreenRect kDailyDeclineButton = {492, 468, 573, 494};
inline constexpr ScreenRect kDailyAcceptClick = {397, 465, 478, 491};
inline constexpr ScreenRect kDailyDeclineClick = {492, 465, 573, 491};
inline constexpr int kDailyAcceptHover = 115, kDailyDeclineHover = 117;  // pressed: the next frame
inline constexpr int kDailyEventShopItem = 8600;
inline constexpr int kShopBuyMenu = 25;

// The pictures of the popup kinds on the world sheet (top-left corners).
struct PopupPicture {
    int kind, frame, x, y;
};
inline constexpr PopupPicture kPopupPictures[] = {
    {kPopupDailyEvent, 114, 217, 100},
    {kPopupNickname, 181, CenterOnScreenX(317), CenterOnScreenY(451)},
    {kPopupNotice25, 178, CenterOnScreenX(298), CenterOnScreenY(467)},
    {kPopupNotice26, 193, CenterOnScreenX(397), CenterOnScreenY(255)},
};
// The close buttons of the notice popups; kinds 21 and 23 show nothing and
// only take the click.
struct PopupCloseButton {
    int kind;
    ScreenRect rect;
    bool drawn;
};
inline constexpr PopupCloseButton kPopupCloseButtons[] = {
    {kPopupNickname, {353, 494, 437, 509}, true},
    {kPopupClose21, {360, 501, 444, 516}, false},
    {kPopupClose23, {360, 512, 444, 527}, false},
    {kPopupNotice25, {436, 493, 520, 508}, true},
    {kPopupNotice26, {421, 384, 505, 399}, true},
};
inline constexpr int kPopupCloseHover = 182, kPopupClosePressed = 183;

inline constexpr const char* kEventChoicePath = ".\\Data\\Event.cfg";
// The whole event-choice file for a date: "0", three zero bytes, the length of
// the date text (32-bit little-endian) and "year-month-day" without a terminator.
std::vector<uint8_t> EventChoiceFileBytes(int year, int month, int day);
// Writes it with today's local date; a failed write is silent.
void WriteEventChoiceFile();

// The two picture sheets of the info popup; nothing loads them.
extern Sprite g_EventPictureSprite;
extern Sprite g_CornerPictureSprite;

// Marker over the local fighter: interface frames 20..25, one per six calls.
inline constexpr int kMarkerFirstFrame = 20;
inline constexpr int kMarkerLastFrame = 25;
extern int g_MarkerFrame;

// Quick menu (menu 55): nine rows of 95 x 21 at the right edge.
inline constexpr int kQuickMenuRows = 9;
inline constexpr int kQuickMenuPanelFrame = 39;
inline constexpr int kQuickMenuPanelX = 691, kQuickMenuPanelY = 330;
inline constexpr int kQuickMenuRowLeft = 701, kQuickMenuRowRight = 796;
inline constexpr int kQuickMenuRowTop = 338, kQuickMenuRowPitch = 22, kQuickMenuRowHeight = 21;
inline constexpr int kQuickMenuRowFrames[kQuickMenuRows] = {40, 41, 42, 43, 44, 45, 46, 109, 47};
inline constexpr int kQuickMenuSkillRow = 2;
inline constexpr int QuickMenuRowTop(int row) { return kQuickMenuRowTop + kQuickMenuRowPitch * row; }
// Stamped on the first draw; row 2 blinks against it while skill points are free.
void ProcessQuickMenu(int slot);
void DrawQuickMenu(int slot);

// Page buttons of the shop lists: 24 x 24 each, top-left at the given points.
// They move the shops' list position.
inline constexpr int kScrollButtonSize = 24;
extern int16_t g_ShopFirstRow;
extern int16_t g_ShopRowsPerPage;
extern int16_t g_ShopLastPage;
void ProcessScrollButtons(int prevX, int prevY, int nextX, int nextY);
// The buttons' pictures; a panel with larger hit areas lights them over its own.
void DrawScrollButtons(int prevX, int prevY, int nextX, int nextY, int hitWidth = kScrollButtonSize,
                       int hitHeight = kScrollButtonSize);

// Registers the quick menu.
void InstallUiOverlays();
// Puts the marker, the blink and the page position back as at start (tests).
void ResetUiOverlays();

