// The movement steps and small per-player actions the move sets share, and the
// probes they need from the map and the zone table (filled by the world).
#pragma once
#include <cstdint>

struct User;

// Attribute codes that stop a step: ground and walls, slopes and conveyors.
bool IsStepBlockingAttribute(int code);

// False in zones 4..7, in a mission zone or where the zone forbids mobiles.
bool CanRideMobileHere(int localZone, uint8_t enableMobile, uint8_t missionZone, int mobileId);

// The local player leaves its mobile (and tells the server); the forced form
// does it even on foot. StopLocalFishing ends fishing and tells the server;
// StandUpFromFishing, the direction keys' way, also puts the fighter back to
// standing in between.
void GetOffLocalMobile();
void ForceGetOffLocalMobile();
void StopLocalFishing();
void StandUpFromFishing();
