// The client's interface state that no single screen owns: the fade between
// places and screens with the action run when a fade-out ends, the quit
// countdown, the white flash and the time gates.
#pragma once
#include <cstdint>

// Fade types. A fade-out of types 2, 3, 4, 5 and 20 sets the game state to the
// fade state at its start.
enum FadeType : int {
    kFadeNone = 0,
    kFadeIn = 1,
    kFadeOut = 2,                  // then the fade action
    kFadeToDungeonLoading = 3,     // then the dungeon loading view fades in
    kFadeToDungeonLoadingAlt = 4,  // as 3; nothing starts it
    kFadeOutHold = 5,              // stays black
    kFadeInSlow = 10,
    kFadeOutQuit = 20,             // slow; then quits when the action is kFadeActionQuit
    kFadeBlackHold = 99,           // starts black and stays; nothing starts it
};

// What the end of a fade-out of type 2 (actions 0..2) or 20 (action 3) does.
enum FadeAction : int {
    kFadeActionChangeZone = 0,
    kFadeActionEnterRequest = 1,
    kFadeActionReconnectChannel = 2,
    kFadeActionQuit = 3,
    kFadeActionNone = 255,
};

enum QuitCountdownMode : int {
    kQuitCountdownQuit = 0,
    kQuitCountdownLeaveGameServer = 1,  // back to the channel list
};

class UiState {
public:
    UiState();

    // Fades
    void StartFade(int type);
    void SetFadeAction(int action, int zone, int startPoint, int flag);
    void UpdateFade();
    void DrawFadeTint() const;

    // Quit countdown, in a QuitCountdownMode
    void StartQuitCountdown(int mode);
    void DrawQuitCountdown();

    // Flash and time gates
    void StartWhiteFlash();
    void DrawWhiteFlash();
    bool HasGateDelayPassed() const;
    void StampGateUse();

    int8_t fadeType = kFadeNone;
    int32_t fadeLevel = 100;
    uint8_t fadeAction = kFadeActionNone;
    int32_t fadeTargetZone = 0;
    int32_t fadeStartPoint = 0;
    uint8_t fadeFlag = 0;

    uint8_t quitCountdownActive = 0;
    int8_t quitCountdownMode = 0;
    uint32_t quitCountdownTickTime = 0;
    int8_t quitCountdownSeconds = 0;

    uint8_t flashFlag = 0;
    int8_t whiteFlashFrames = 0;

    uint32_t gateUseTime = 0;
    uint32_t zoneEntryTime = 0;
    int32_t matchTimerLength = 60000;
    int32_t matchTimerCount = 0;
    int32_t webPurchaseId = -1;
    int32_t cardMenuValue = -1;
    int8_t cardMenuKind = -1;
    int32_t cardMenuId = -1;
    int8_t statusBarCache = -1;
};

extern UiState* g_pUiState;

// Creates the singleton and installs its per-step calls into the frame.
void CreateUiState();
void DestroyUiState();
