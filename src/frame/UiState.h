// The client's interface state that no single screen owns: the fade between
// places and screens with the action run when a fade-out ends, the quit
// countdown, the white flash and the time gates.
#pragma once
#include <cstdint>

class UiState {
public:
    UiState();

    // Fades
    void StartFade(int type);
    void SetFadeAction(int action, int zone, int startPoint, int flag);
    void UpdateFade();
    void DrawFadeTint() const;

    // Quit countdown: mode 0 quits the program, 1 leaves the game server
    void StartQuitCountdown(int mode);
    void DrawQuitCountdown();

    // Flash and time gates
    void StartWhiteFlash();
    void DrawWhiteFlash();
    bool HasGateDelayPassed() const;
    void StampGateUse();

    int8_t fadeType = 0;
    int32_t fadeLevel = 100;
    uint8_t fadeAction = 255;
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

// Where the actions that end a fade lead: installed by the subsystems that own
// them (zone change, the enter request, the channel reconnection); absent ones
// do nothing.
struct FadeActions {
    void (*changeZone)(int zone, int startPoint) = nullptr;
    void (*sendEnterRequest)() = nullptr;
    void (*reconnectChannel)() = nullptr;
    void (*leaveGameServer)() = nullptr;  // the quit countdown's mode 1
};
FadeActions& GetFadeActions();
