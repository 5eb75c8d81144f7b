// The arcade front end: the title screen (state 4), the fighter choice
// (state 1) and the arcade mode menu (state 5). Each is one draw handler that
// takes its clicks while it draws.
#pragma once

extern int g_SelectedFighter;   // -1 while none is chosen
extern int g_LastFighter;       // its card stays framed in green
extern int g_FirstArcadeStart;  // the first start goes to the tutorial
extern int g_SelectedArcadeMode;
extern int g_ArcadeModeCleared[3];

void DrawTitleScreen();
void DrawFighterSelect();
void DrawArcadeMenu();

// Registers the three screens with the frame.
void RegisterFrontEndScreens();
// Puts the front end back as at start (tests).
void ResetFrontEnd();

// The fighter types of the six cards, left to right.
inline constexpr int kFrontEndFighters[6] = {0, 1, 4, 5, 2, 3};

// Fades out and quits after opening the configured home page (setting
// "HomePage"; nothing is opened when it is empty).
void OpenHomePageAndQuit();

// The places the front end leads to, installed by the subsystems that run them
// (the zone change, the practice map, the battle room, the dungeon). Where one
// is absent the front end stays where it is.
struct ArcadeStarters {
    void (*changeZone)(int zone, int startPoint) = nullptr;
    void (*startPracticeMap)() = nullptr;
    void (*startBattleRoom)() = nullptr;
    void (*startDungeon)() = nullptr;
    void (*prepareLocalFighter)(int fighterType) = nullptr;  // the local row for a new start
    void (*setLocalFighterType)(int fighterType) = nullptr;
};
ArcadeStarters& GetArcadeStarters();
void StartArcadeMode(int mode);
