// The forest zones' background sounds and rain loop, and the butterflies,
// fish and birds that move by themselves over a few zones.
#pragma once
#include <cstdint>
#include <memory>

#include "media/Ani.h"
#include "media/SoundEffect.h"
#include "media/Sprite.h"

inline constexpr int kAmbienceSlots = 5;
inline constexpr int kCritterSlots = 10;
inline constexpr int kFishTurnAfter = 270;  // a turn once the count before the step is above this

class WorldAmbience {
public:
    void Start(int zone);
    void Update();
    void Stop();
    // Stops and deletes the six sounds (shut-down).
    void Release();

    std::unique_ptr<SoundEffect> rainSound;
    std::unique_ptr<SoundEffect> backgroundSounds[kAmbienceSlots];
};

class ZoneCritters {
public:
    void SpawnButterflies();
    void SpawnFish();
    void SpawnBirds();
    void UpdateButterflies();
    void UpdateFish();
    void UpdateBirds();
    void DrawButterflies() const;
    void DrawFish() const;
    void DrawBirds() const;

    uint8_t hidden[kCritterSlots] = {};
    float x[kCritterSlots] = {};
    float vx[kCritterSlots] = {};
    float y[kCritterSlots] = {};
    float vy[kCritterSlots] = {};
    uint8_t facing[kCritterSlots] = {};
    int32_t swimSteps[kCritterSlots] = {};
    int32_t state[kCritterSlots] = {};
    Ani animations[kCritterSlots];

private:
    void Fly(int slot, float fixedSpeed);
    void LoadAnimation(int slot, const char* name);
};

// The same holder as start-up and shut-down name it.
using AmbientSounds = WorldAmbience;

extern WorldAmbience g_WorldAmbience;
extern ZoneCritters g_ZoneCritters;
// The critters' pictures (loaded with the zone screen).
extern Sprite CritterSheet;
inline constexpr const char* kCritterSheetPath = ".\\Data\\Critter.spr";
inline constexpr const char* kCritterSheetName = "Critter.spr";
inline constexpr const char* kCritterArchive = "Ani0001.ark";

// Places the critters of the zone, if it has any (zone entry).
void SpawnZoneCritters(int zone);
