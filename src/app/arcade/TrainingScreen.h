// Game state 12: the practice map's partner grid and the sparring fight on
// it. StartPracticeMap (PracticeMap.h) enters the screen; leaving it is
// allowed only to a player past the tutorial (stage 1).
#pragma once
#include "core/Hooks.h"
#include "ui/ScreenRect.h"

inline constexpr int kTrainingPhaseFighting = 2;
inline constexpr int kTrainingCellCount = 13;
inline constexpr int kTrainingRobotCell = 12;
inline constexpr int kTrainingPartnerX = 712, kTrainingPartnerY = 479;
inline constexpr ScreenRect kTrainingLeaveButton = {745, 557, 798, 598};
inline constexpr ScreenRect kTrainingKeySchemeButton = {690, 557, 743, 598};

struct TrainingCell {
    int partnerType;   // -1: no partner (darkened or empty)
    int pictureFrame;  // -1: empty cell
    const char* nameKey;
    const char* name;  // UTF-8 default
};
// The cell's rectangle on the grid (71 x 68, five a row).
ScreenRect TrainingCellRect(int cell);

void UpdateTrainingScreen();
void DrawTrainingScreen();

// Sets up the partner of a cell on row 400 and starts the fight.
void SetupTrainingPartner(int cell);
// Back to the arcade menu: the remembered type restored, the player listed in its zone.
void LeaveTrainingScreen();

void InstallTrainingScreen();

