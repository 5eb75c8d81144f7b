// Game state 7, the play screen of every zone: its step (the local player,
// the other users, hazards, knock-outs and revival, the camera, the
// character switch, the weather) and its drawing, back to front.
#pragma once
#include <cstdint>
#include <string>

#include "app/zone/ZoneState.h"
#include "core/Hooks.h"

inline constexpr uint32_t kRegenerationMs = 15000;
inline constexpr int kRegenerationHp = 100;
inline constexpr uint32_t kGetUpAfterMs = 4999;  // more than this since going down

void UpdateZoneScreen();
void DrawZoneScreen();

void UpdateFallingParticles();
void ScatterFallingParticles();
void MoveFallingParticles();
void DrawFallingParticles();
void ZoneBackdropOffset(int& ox, int& oy);
void ZoneSkyOffset(int& ox, int& oy);

// " zone=Z x=X y=Y hp=H fullhp=0|1 down=D view=VX,VY menu=M action=S,I" of the
// local player, " peer=row,x,y peeraction=S,I peerhp=H peerfullhp=0|1" of the first other player
// of its place (" peer=-1": none) and the enemies in play, for the
// input-script probes of end-to-end tests.
std::string ZoneProbeText();
// The local row's shots in flight, its pet's experience and shots, and the
// shown other player's x, vehicle, shots and pet (input scripts' probe).
std::string RideProbeText();

// The screen's handlers of state 7, its sheets, and the slots it answers.
void InstallZoneScreen();
// Fresh screen values, the reward queue, overlays and critters (tests).
void ResetZoneScreen();
// The screen sheet of a place: the guild war's on its fields, the field's
// everywhere else (a mission's set-up then loads its own).
void LoadPlaceSheet(int zone);

// The zone screen's releases at shut-down: the rain, the ambient sounds, the
// ambient creatures' animations.
void ReleaseRain();
void ReleaseAmbientSounds();
void ReleaseAmbientCreatures();
// The local row for a new start.
void PrepareLocalFighter(int type);
