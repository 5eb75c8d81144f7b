// The client's interface state that no single screen owns: the fade between
// places and screens with the action run when a fade-out ends, the quit
// countdown, the white flash, the time gates that other parts stamp and test,
// and values that features keep here between their steps.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "media/Ani.h"
#include "media/CollisionSet.h"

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

// The button animation sets that the local status bar draws, in load order.
enum UiButtonAni : int {
    kCashShopButtonAni,
    kNormalControlAni,
    kBeginnerControlAni,
    kInventoryButtonAni,
    kMenuButtonAni,
    kUiButtonAniCount
};

// The local player's fishing minigame: a bite comes, the first action key
// starts reeling, and a second press with the marker over the target catches.
struct FishingGame {
    uint8_t active = 0;         // the minigame runs (fighting fishing)
    uint8_t phase = 0;          // 0 waiting, 1 bite, 2 reeling, 3 caught
    int16_t barPosition = 0;    // the marker: 0 at the start, up to 57 before it turns
    int16_t barStep = 0;
    int16_t targetStart = 0;    // left end of the target zone
    int16_t targetKind = 0;     // 0, 1 or 2
    uint8_t targetFrame = 0;    // 41, 43 or 45
    uint8_t barSpeed = 0;       // 1..5
    uint8_t barRising = 0;
    uint8_t result = 0;         // 0 none, 1 caught, 2 missed
    uint8_t resultFrame = 0;    // the result's first frame: 48 caught, 54 missed
    uint8_t keyLatch = 0;
    int32_t floatFrame = 28;    // 28 or 29
    int32_t floatCounter = 0;   // steps towards the next float frame
    int32_t biteSteps = 0;
    int32_t resultSteps = 0;    // steps the result animation has shown
    int32_t blinkSteps = 0;     // the target zone's blink
};

struct UiStateEntry {
    int32_t number = 0;
    std::string first;
    std::string second;
};

class UiState {
public:
    // Loads the button animation sets; a missing file leaves its set empty.
    UiState();
    UiState(const UiState&) = delete;
    UiState& operator=(const UiState&) = delete;

    // One of the popup menus 1, 9, 10, 47, 60, 63, 68, 78 or 82 is open: the
    // zone screen, status bar, quick slots and item use leave keys and clicks alone.
    static bool IsBlockingMenuOpen();

    // Fades
    void StartFade(int type);
    void SetFadeAction(int action, int zone, int startPoint, int flag);
    void UpdateFade();
    void DrawFadeTint() const;

    // Quit countdown, in a QuitCountdownMode. Drawing it also counts it down
    // and runs its action once.
    void StartQuitCountdown(int mode);
    void DrawQuitCountdown();

    // Flash and time gates
    void StartWhiteFlash();
    void DrawWhiteFlash();
    bool HasGateDelayPassed() const;
    void StampGateUse();
    // 20 s or more since the keep-alive time: restamps it and sends the UDP
    // keep-alive. Only the older field routine calls it.
    void TickUdpKeepAlive();
    // The local user's level from its experience; the same caller.
    void RefreshLocalLevel();
    // The two under the names the gates and the item use call them by.
    bool IsGateCooldownOver() const { return HasGateDelayPassed(); }
    void StampGateTime() { StampGateUse(); }
    void StartReviveCountdown();
    // One second off the revive countdown per 1000 ms, down to 0.
    void TickRevivalCountdown();

    // Entry list
    void ClearEntries();
    void AddEntry(const std::string& first, const std::string& second);
    const UiStateEntry* FindFirstEntry() const;
    void RemoveEntry(int number);

    // Marks over the NPCs of the current place that offer (12..16) or take (17..21) a quest
    int16_t acceptMarkFrame = 12;
    int16_t handInMarkFrame = 17;
    int8_t markTick = 0;
    // Per NPC index 0..18: 1 a quest can be started there, 2 one can be turned in; its quest id.
    static constexpr int kNpcQuestCount = 19;
    int8_t npcQuestStates[kNpcQuestCount] = {};
    uint32_t npcQuestIds[kNpcQuestCount] = {};
    // With the NPC's state 2, opens the quest reward window (menu 32); the
    // quest text it would show comes with the quest window. False otherwise.
    bool OpenNpcQuestReward(int npc);
    // With the NPC's state 1, asks to start its quest: true once sent; false
    // with the one-quest box while a quest is tracked, and for other states.
    bool AcceptNpcQuest(int npc);

    uint8_t quitCountdownActive = 0;
    int8_t quitCountdownMode = 0;
    uint32_t quitCountdownTickTime = 0;
    int8_t quitCountdownSeconds = 0;

    // 1 when the trade screen opens or its slots are emptied, 0 once a trade
    // command goes out and when the quit countdown leaves the game server.
    uint8_t tradeCommandReady = 0;
    std::string searchText;  // the name the user lists last looked up

    // Time stamps (ms) that other parts use as gates
    uint32_t gateUseTime = 0;
    uint32_t keepAliveTime = 0;  // the own information and TickUdpKeepAlive
    uint32_t udpCheckTime = 0;   // the own information and match loading; the older field routine's 20 s
    uint32_t loginTime = 0;      // the game-server login result; the older field routine's three minutes
    uint32_t fieldStepTime = 0;  // the older field routine's holiday banner

    std::string menu48Texts[2];
    int32_t reviveCountdownSeconds = 0;
    uint32_t reviveCountdownTickTime = 0;
    int32_t itemToDestroy = 0;

    int8_t whiteFlashFrames = 0;

    int8_t fadeType = kFadeNone;
    int32_t fadeLevel = 100;
    uint8_t fadeAction = kFadeActionNone;
    int32_t fadeTargetZone = 0;
    int32_t fadeStartPoint = 0;

    int32_t webPurchaseId = -1;
    // Set while the local player stands on a drop it can take; the zone
    // screen draws the pick-up hint and clears it every step.
    uint8_t pickUpHint = 0;
    int32_t cardMenuValue = -1;
    int8_t cardMenuKind = -1;
    int32_t cardMenuId = -1;
    std::string cardMenuText;

    // The fishing rod's kind (set by the rod use), the choice of menu 70
    // (0 automatic, 1 fighting) and the local player's minigame.
    uint8_t fishingKind = 0;
    uint8_t randomFishing = 0;
    FishingGame fishingGame;

    Ani buttonAnis[kUiButtonAniCount];
    int8_t faceType = -1;  // the fighter type of the status bar's loaded portrait, -1 none

    uint8_t petMenuFlags[2] = {};
    uint32_t stayStart = 0;
    uint32_t beastFormTime = 0;
    int32_t fatigueQuestState = 0;
    int32_t dailyBattleCount = 0;  // the battles counted towards today's bonus event

    int32_t entryCounter = 0;
    std::list<std::unique_ptr<UiStateEntry>> entries;

    // The drawing page as the running fade-out found it. Nothing redraws the
    // page in the fade state, so each step starts again from this picture and
    // the tint darkens it once, not again over the last frame's tint.
    std::vector<uint16_t> fadeOutPicture;

    // overlays and widgets (UiOverlays.cpp)
    void ShowBannerPicture();
    // The level-up result's name for the same picture.
    void StartLevelUpEffect() { ShowBannerPicture(); }
    void DrawBannerFade();
    // kind 0 panel A, 1 panel B, 3 the panel C flag
    void ShowInfoPanel(int kind);
    void DrawInfoPanels();
    // The notice bar at the top, for 30 s; a new text restarts it.
    void ShowBanner(const std::string& text);
    void DrawTopNotice();
    void UpdateEventPopup();
    void DrawEventPopup();
    // x and y are map positions, except in the waiting room
    void DrawPlayerMarker(int x, int y);
    // The field HUD's daily battle bonus-event box: today's battle count (out
    // of 20), while byte 3 of the event settings is set and the local
    // player's zone is no arena.
    void DrawDailyBattleEventBox(int zone) const;

    uint8_t bannerPictureActive = 0;
    int8_t bannerPicturePhase = 0;  // 1 fading in, 2 holding, 0 fading out
    uint32_t bannerPictureHoldTime = 0;
    int32_t bannerPictureTransparency = 0;
    uint8_t infoPanelAShown = 0;
    uint8_t infoPanelBShown = 0;
    uint32_t infoPanelsShowTime = 0;
    std::string infoPanelBText;
    int32_t infoPanelANumbers[3] = {};  // stored by the message that shows panel A
    uint8_t topNoticeShown = 0;
    std::string topNoticeText;
    uint32_t topNoticeTime = 0;
    uint8_t infoPopupOpen = 0;
    int8_t infoPopupKind = 0;  // an InfoPopupKind
    uint32_t infoPopupOpenTime = 0;
    int8_t infoPopupPictureFrame = -1;
};

extern UiState* g_pUiState;
// The type of the NPC whose option menu was opened last (the quest windows read its quest state).
extern int8_t NpcMenuNpc;

// Creates the singleton and installs its per-step calls into the frame.
void CreateUiState();
void DestroyUiState();
// The frame's overlays of the state: banner fade, quit countdown, info panels, event popup, top notice, fade tint.
void DrawUiOverlays();
