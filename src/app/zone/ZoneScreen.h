// Game state 7, the play screen of every zone: its step (the local player,
// the other users, hazards, knock-outs and revival, the camera, the
// character switch, the weather) and its drawing, back to front.
#pragma once
#include <cstdint>
#include <string>

#include "core/Hooks.h"

inline constexpr int kFallingParticleMax = 200;
inline constexpr uint32_t kRegenerationMs = 15000;
inline constexpr int kRegenerationHp = 100;
inline constexpr uint32_t kGetUpAfterMs = 4999;  // more than this since going down
inline constexpr uint32_t kCharacterSwitchLatchMs = 500;

struct FallingParticle {
    float x = 0, y = 0;
    int32_t bottom = 0;
    int32_t kind = 0;  // 0..5
};

// The screen's own values between steps.
struct ZoneScreenState {
    uint8_t revivalPending = 0;
    uint8_t cameraLocked = 0;
    int32_t lockedX = 0, lockedY = 0;
    uint8_t cameraOffsetOn = 0;
    int32_t cameraOffsetX = 0, cameraOffsetY = 0;
    uint8_t inputLock = 0;  // the UI state's input lock
    uint8_t switchLatch = 0;
    uint32_t switchLatchTime = 0;
    uint8_t battleMode = 1;  // the option: 1 fight, 0 peace
    uint8_t battleModeSent = 1;
    int32_t tournamentSeconds = 0;
    uint32_t tournamentTick = 0;
    int32_t emptyChatSteps = 0;
    // falling particles
    FallingParticle particles[kFallingParticleMax];
    int32_t particleCount = 0;
    uint8_t weatherPhase = 0;  // 0 off, 1 growing, 2 fading
    uint32_t weatherChangeTime = 0;
    // blink pairs of the hints and the mission-cleared notice
    int8_t gateBlink = 0, pickupBlink = 0, clearedBlink = 0;
    uint8_t gateToggle = 0, pickupToggle = 0, clearedToggle = 0;
    uint8_t chatOutlineCounter = 0;
    int32_t critterZone = -1;  // the zone whose critters were placed
    uint8_t shortcutAnswered = 0;  // set by the zone shortcut menu's answer or time-out
};
extern ZoneScreenState g_Zone;
// The camera point while the local player lies down.
extern int32_t g_FreeCameraX, g_FreeCameraY;
class MapClass;
// The arrow keys move the free camera, kept inside the map's frame.
void MoveFreeCamera(const MapClass& map);

void UpdateZoneScreen();
void DrawZoneScreen();

void UpdateFallingParticles();
void ScatterFallingParticles();
void MoveFallingParticles();
void DrawFallingParticles();
void ZoneBackdropOffset(int& ox, int& oy);
void ZoneSkyOffset(int& ox, int& oy);

// " zone=Z x=X y=Y hp=H down=D view=VX,VY menu=M action=S,I" of the local
// player, " peer=row,x,y peeraction=S,I peerhp=H" of the first other player
// of its place (" peer=-1": none) and the enemies in play, for the
// input-script probes of end-to-end tests.
std::string ZoneProbeText();

// The screen's handlers of state 7, its sheets, and the slots it answers.
void InstallZoneScreen();
// Fresh screen values, the reward queue, overlays and critters (tests).
void ResetZoneScreen();

// The zone screen's releases at shut-down: the rain, the ambient sounds, the
// ambient creatures' animations.
void ReleaseRain();
void ReleaseAmbientSounds();
void ReleaseAmbientCreatures();
// The local row for a new start.
void PrepareLocalFighter(int type);
