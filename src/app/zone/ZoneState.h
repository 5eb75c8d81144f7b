// The zone screen's values between steps: the zone screen owns them, and the
// overlays and menus beside it read them.
#pragma once
#include <cstdint>

// How long the character switch stays latched after a switch.
inline constexpr uint32_t kCharacterSwitchLatchMs = 500;
inline constexpr int kFallingParticleMax = 200;
struct FallingParticle {
    float x = 0, y = 0;
    int32_t bottom = 0;
    int32_t kind = 0;  // 0..5
};

// The screen's own values between steps.
struct ZoneScreenState {
    uint8_t cameraLocked = 0;
    int32_t lockedX = 0, lockedY = 0;
    uint8_t cameraOffsetOn = 0;
    int32_t cameraOffsetX = 0, cameraOffsetY = 0;
    uint8_t inputLock = 0;  // the UI state's input lock
    uint8_t switchLatch = 0;
    uint32_t switchLatchTime = 0;
    uint8_t battleMode = 1;  // the option: 1 fight, 0 peace
    uint8_t battleModeSent = 1;
    int32_t emptyChatSteps = 0;
    // falling particles
    FallingParticle particles[kFallingParticleMax];
    int32_t particleCount = 0;
    uint8_t weatherPhase = 0;  // 0 off, 1 growing, 2 fading
    uint32_t weatherChangeTime = 0;
    // blink pairs of the hints and the mission-cleared notice
    int8_t gateBlink = 0, pickupBlink = 0, clearedBlink = 0;
    uint8_t gateToggle = 0, pickupToggle = 0, clearedToggle = 0;
    int32_t critterZone = -1;  // the zone whose critters were placed
};
extern ZoneScreenState g_Zone;

