// The bottom strip of the zone and room-match screens for the local player:
// face, key-scheme button, experience bar, HP and KI gauges with the KI flash;
// and the small overlays kept beside it: the heal sparkle over a user, the
// stay countdown of zone 433, the report of a running timed item effect.
#pragma once
#include <cstdint>

#include "core/FighterType.h"
#include "media/TextDraw.h"

inline constexpr uint32_t kStayLimitMs = 180000;
inline constexpr int kFaceTypeCount = kFighterRobot;  // the robot has no portrait
inline constexpr int kExpBarLevelCap = 65;

// Interface frames of the bar.
inline constexpr int kStatusStripFrame = 3;
inline constexpr int kHpGaugeFrame = 15;
inline constexpr int kKiGaugeFrame = 16;
inline constexpr int kKiFullFrame = 107;
inline constexpr int kExpTickFrame = 102;
inline constexpr int kKiFlashFrames[4] = {16, 106, 107, 108};

// Gauge origins and widths.
inline constexpr int kHpGaugeX = 122, kHpGaugeY = 549, kHpGaugeWidth = 104;
inline constexpr int kKiGaugeX = 115, kKiGaugeY = 565, kKiGaugeWidth = 103;
inline constexpr int kExpBarX = 118, kExpBarTop = 588, kExpBarBottom = 597, kExpBarWidth = 681;

// The three buttons beside the key-scheme button; the bar only draws them,
// the zone screen takes their clicks.
struct ScreenBox {
    int left, top, right, bottom;
};
inline constexpr ScreenBox kItemButtonBox{703, 543, 749, 588};
inline constexpr ScreenBox kMenuButtonBox{755, 541, 796, 582};
inline constexpr ScreenBox kCashButtonBox{590, 537, 644, 584};

// Face file of each fighter type 0..24 in "Face.ark".
inline constexpr const char* kFaceFiles[kFaceTypeCount] = {
    "Face_Cro.spr",           "Face_Marshall.spr",      "Face_Caribbean.spr",      "Face_KangHyuk.spr",
    "Face_Chris.spr",         "Face_Hikaru.spr",        "Face_Goliat.spr",         "Face_Ryol.spr",
    "Face_Tien.spr",          "Face_Kyle.spr",          "Face_Saryoonbi.spr",      "Face_Raizin.spr",
    "Face_Cro_Up01.spr",      "Face_Marshall_Up01.spr", "Face_Caribbean_Up01.spr", "Face_KangHyuk_Up01.spr",
    "Face_Chris_Up01.spr",    "Face_Hikaru_Up01.spr",   "Face_Goliat_Up01.spr",    "Face_Ryol_Up01.spr",
    "Face_Tien_Up01.spr",     "Face_Kyle_Up01.spr",     "Face_Sarb_Up01.spr",      "Face_Raizin_Up01.spr",
    "Face_Ryusei.spr",
};

// The KI flash, kept between frames.
struct KiFlashState {
    uint8_t on = 0;
    int frameIndex = 0;  // into kKiFlashFrames
    uint32_t toggleTime = 0;
};

// The permille of the way from the level's experience to the next level's;
// false at level 65 and above or when the next level's total is not above 0.
bool ExpPermille(int level, int64_t exp, int64_t& permille);

void DrawLocalStatusBar();

// The heal sparkle of a row (map position; x and y of the draw are screen points).
void StartHealEffect(int row);
void UpdateHealEffect(int row);
void DrawHealEffect(int row, int viewX, int viewY);

// Per frame in zone 433, counting from the interface state's stay stamp.
void DrawStayCountdown();
// Per frame among the common updates.
void ExpireTimedItemState();

// Everything above as at start (tests).
void ResetStatusBar();
