// The arcade front end: the title screen (state 4), the fighter choice
// (state 1) and the arcade mode menu (state 5). Each is one draw handler that
// takes its clicks while it draws.
#pragma once
#include <cstdint>

#include "app/kit/ArcadeState.h"

extern int g_SelectedFighter;   // -1 while none is chosen
extern int g_FirstArcadeStart;  // the first start goes to the tutorial
extern int g_SelectedArcadeMode;

void DrawTitleScreen();
void DrawFighterSelect();
void DrawArcadeMenu();

// Registers the three screens with the frame, and the online road's server
// list (2), channel list (3) and character creation (6).
void RegisterFrontEndScreens();

// The fighter types of the six cards, left to right.
inline constexpr int kFrontEndFighters[6] = {0, 1, 4, 5, 2, 3};

// Fades out and quits after opening the configured home page (setting
// "HomePage"; nothing is opened when it is empty).
void OpenHomePageAndQuit();

// Runs a mode of the arcade menu through the hooks of the subsystems that
// run it; where one is absent the front end stays where it is.
void StartArcadeMode(int mode);
