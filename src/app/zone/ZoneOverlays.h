// What the zone play screen runs on top of a zone: the drop banner, the rain
// field, the random falling missiles, and the revive offer and get-up of a
// knocked-out local player.
#pragma once
#include <cstdint>

inline constexpr int kRainDropMax = 100;
inline constexpr uint16_t kPeerFallingMissile = 52;
inline constexpr const char* kNaviSheetPath = ".\\Data\\Navi.spr";

// The field screen's sliding banner: a picture that slides down from the top,
// holds five seconds and slides back. Whoever starts it sets state 1 with a
// frame and a start time.
struct SlidingBanner {
    // Off, frame -1, the rest 0.
    SlidingBanner();

    int8_t state = 0;  // 0 off, 1 dropping, 2 rising
    int32_t frame = 0;
    int32_t transparency = 0;
    int32_t y = 0;
    float speed = 0;
    uint32_t startTime = 0;

    void Update();
    void Draw() const;
};
// The zone screen's name for it.
using DropBanner = SlidingBanner;
extern DropBanner g_DropBanner;

struct RainField {
    int32_t x[kRainDropMax] = {};
    int32_t y[kRainDropMax] = {};
    int32_t length[kRainDropMax] = {};
    int32_t speed[kRainDropMax] = {};
    uint8_t splashSteps[kRainDropMax] = {};
    uint8_t state[kRainDropMax] = {};  // 0 to be reborn, 1 falling, 2 splashing
    int32_t count = 0;

    void Clear();
    // count is held to 0..100.
    void Spawn(int dropCount);
    void Update();
    void Draw() const;
};
extern RainField g_RainField;

// One step of the zone's falling missiles.
void SpawnRandomFallingMissile();
// Peer message 52 to every other party member: u16 target, i16 x, i16 y.
void SendFallingMissileToParty(int x, int y);
// The falling-missile timer (tests).
void ResetFallingMissileTimer();
// Request 85: revival kind, the local player's x and y.
void SendGetUp(int reviveKind);
void OfferRevive();
void ScheduleGetUp();
