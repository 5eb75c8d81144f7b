// The one game object: the local player's key bindings and key tests, the KI
// value, the view shake and zoom, the state of the key configuration screen,
// and the flags, times and counters that the fighting engine, the zone screen,
// the rooms and several message handlers keep here.
#pragma once
#include <cstdint>
#include <string>

#include "core/GameState.h"

struct GameOptions;

// Binding slots, in memory order. Slots are named by the letter of their
// default key; the movement slots are not configurable.
enum KeySlot : int {
    kKeyLeft, kKeyRight, kKeyUp, kKeyDown,
    kKeyZ, kKeyX, kKeyC, kKeyV,                          // actions 1..4
    kKeyQ, kKeyU, kKeyI, kKeyR, kKeyO, kKeyL, kKeyK, kKeyM, kKeyP, kKeyG, kKeyW,  // hot keys
    kKeyA, kKeyS, kKeyD, kKeyF,                          // alternate actions 1..4
    kKeySlotCount
};
inline constexpr int kFirstConfigurableSlot = kKeyZ;
// KeyBoard.cfg: the configurable slots Z .. W then A .. F, one byte each.
inline constexpr int kKeyFileSize = kKeySlotCount - kFirstConfigurableSlot;  // 19
inline constexpr const char* kKeyFilePath = ".\\data\\KeyBoard.cfg";
inline constexpr const char* kKeyConfigSheetPath = ".\\Data\\KeyBoard.spr";
inline constexpr const char* kKeyConfigSheetEntry = "KeyBoard.spr";
inline constexpr const char* kKeyConfigSheetFolder = ".\\Data\\";
inline constexpr const char* kKeyConfigSheetArchive = "Sprite0004.ark";
inline constexpr int kKeyConfigState = kStateKeyConfig;

// The default key of every slot, in slot order.
extern const uint8_t kDefaultKeyBindings[kKeySlotCount];

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- hit state of the local player (fighting engine's hit timers)
    uint8_t hitLock = 0;         // a hit landed; also called recentlyHit
    uint8_t downGuard = 0;       // long stun: the stun counter passed 100 frames; also juggleLock
    int16_t hitLockCounter = 0;  // frames with the hit flag set
    int16_t comboSteps = 0;      // post-hit frames since the last knock-down (hitStunSteps); a further
                                 // hit reaction is refused above 145
    int16_t downSteps = 0;       // frames in hit reactions 2, 6 and 9 (stun counter)
    uint32_t lastActionTime = 0; // ms of the local player's last return to standing (stand time)
    uint8_t areaHitLock = 0;     // contacts while guarding against thrown objects
    // chat typing flag: while set the key tests read nothing held (the input
    // lock of the fighting keys, also called inputLock); OpenMenu clears it
    uint8_t inputDisabled = 0;
    uint8_t userSearch = 0;      // the find-user prompt takes the typed line
    uint8_t knockedOut = 0;      // down flag
    uint8_t deathReported = 0;
    // --- rooms and matches
    std::string roomTitle;
    std::string roomPassword;
    uint8_t roomKind = 0;
    uint8_t roomSetting = 0;
    uint8_t freeRoom = 0;
    uint8_t roomOption = 0;
    uint8_t roomPlayerLimit = 0;
    // the player came into the practice room through zone 0's door
    uint8_t arcadeEntry = 0;
    uint8_t matchStarted = 0;
    int32_t matchBannerFrames = 0;  // banner frame 0 at (179, 241)
    uint32_t matchLoadTime = 0;
    uint32_t serverTime1 = 0;
    uint32_t serverTime2 = 0;
    uint32_t knockoutTime = 0;      // ms of the knock-out (knockOutTime)
    int32_t knockoutCounter = 0;    // knock-out banner frames, frame 1 at (297, 236) (koBannerSteps)
    // match rules copied from the room at match loading; [0] keeps the local
    // HP at its maximum (matchNoDamage), [3] stops the fighters' step update
    uint8_t matchRules[6] = {};
    int32_t ki = 0;
    int32_t fullHp[2] = {};           // the HP RestoreRoomPlayersHp gives the two teams
    uint8_t roomCharacters[2] = {};   // the local seat's first and second character, taken at loading
    uint32_t connectWaitTime[2] = {}; // stamped when a server connection is tried
    uint32_t gemGameTime[2] = {};     // the gem mode's one-second countdown
    uint8_t pickUpPressed = 1;        // a ground-item pick-up may be tried (pickupArmed)
    // the options menu's two words (kept in the options file)
    int32_t zoneInviteOff = 0;        // while 0 a zone invitation opens menu 73
    int32_t secondOption = 0;         // stored and shown only
    uint8_t zoneFlags[4] = {};        // nothing sets them; zone entry and weather read them
    // --- key bindings and the key configuration screen
    uint8_t keys[kKeySlotCount];
    uint8_t keyPicking = 0;           // an action is picked up
    uint8_t pickedAction = 255;       // the slot letter, 255 none
    uint8_t keyUnderEdit = 255;       // the picked slot's key, 255 none
    uint8_t zoneScreenFlag = 0;       // nothing sets it to 1; SetupZone clears it
    uint8_t hudVisible = 1;           // quick-slot bar and chat panel are drawn
    uint8_t chatDisplay = 0;
    // --- zoom
    uint8_t zoomOn = 0;
    int32_t zoomX = 0;
    int32_t zoomY = 0;
    int32_t zoomAmount = 0;
    uint32_t zoomPhaseStart = 0;
    uint32_t zoomHold = 0;
    uint8_t sortMode = 0;             // inventory sort mode awaiting confirmation
    // --- shake
    uint8_t shakeOn = 0;
    uint32_t shakeStart = 0;
    uint32_t shakeDuration = 0;
    int32_t shakeX = 0;
    int32_t shakeY = 0;
    int32_t shakeAmplitude = 0;
    int32_t shakeInterval = 0;
    uint8_t lobbyGate = 0;            // Up pressed on a lobby entrance cell

    // --- KI
    void SetKi(int value);
    void AddKi(int delta);
    int GetKi() const { return ki; }
    void ResetHoldCounters();

    // --- key tests: false while the window takes no input (minimised, or
    // windowed and inactive)
    bool IsKeyDown(uint8_t vk) const;
    bool WasKeyPressed(uint8_t vk);
    bool IsLeftHeld() const;
    bool IsRightHeld() const;
    bool IsUpHeld() const;
    bool IsDownHeld() const;
    bool IsUpHeldAlt() const;    // also while typing (chat history recall)
    bool IsDownHeldAlt() const;
    bool IsAction1Held() const;
    bool IsAction2Held() const;
    bool IsAction3Held() const;
    bool IsAction4Held() const;
    bool IsAltAction1Held() const;
    bool IsAltAction2Held() const;
    bool IsAltAction3Held() const;
    bool IsAltAction4Held() const;
    bool IsUiIdle() const;
    static bool WindowTakesInput();

    // --- view effects
    void StartScreenShake(int durationMs, int amplitude, int intervalFrames);
    void UpdateScreenShake();
    void StopScreenShake();
    void StartZoom(int centreX, int centreY, int zoom, int holdMs);
    void UpdateZoom();
    void ApplyZoom();

    // --- key bindings (the key configuration screen is the application's)
    void RestoreDefaultKeyBindings();
    void SaveKeyBindings();
    // Reads KeyBoard.cfg, writing the current bindings when it cannot be read.
    void LoadKeyBindings();
    // Reads KeyBoard.cfg into the slots; false when it cannot be read (then
    // nothing changes). A short file leaves the slots past its end.
    bool ReadKeyBindings();

    // The slot bound to a key among the configurable ones, in the order
    // Z X C V Q U I R O L K M P G W A S D F; -1 when none.
    int FindConfigurableSlot(uint8_t keyCode) const;

private:
    bool BindingHeld(int slot, bool (*pad)(), bool gatedByTyping) const;
    uint8_t lastAsyncDown_[256] = {};
};

// The slot of a letter among the configurable slots, -1 for another letter.
int KeySlotForLetter(uint8_t letter);
uint8_t KeySlotLetter(int slot);
