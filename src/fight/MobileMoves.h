// Ridden vehicles (mobiles): one step of every mobile kind 0..35 and the
// movement primitives they are built from. The same step runs for the local
// rider and for every peer who rides; only sounds, shot messages and the hold
// counters are the local rider's.
//
// Row fields, by the names of the record: actionState is the steer state,
// mobileSpeedX/Y the velocities (px per step) and mobileInertiaX/Y their step
// counters; stateEntered blocks the rider's keys, jumping is the airborne
// flag, rideJumpRequest the one air jump left, moveSetFlag the pending shot,
// previousActionState the state last sent, visible/respawnCounter the
// protection after a hit; mobileRam* is the vehicle's own shot (bomb or bolt)
// with mobileRamKind its direction and mobileRamTimer its age; arenaItemEffect
// (255 none) with arenaItemEffectDuration (for effect 21 the shots left);
// effectCounter numbers the after effects; handAttack is the punch power.
#pragma once
#include <cstdint>

// Steer states of the flyers (the runners and mounts share 0..6).
enum MobileSteer : int {
    kSteerIdle = 0,
    kSteerUp = 1,
    kSteerRight = 2,
    kSteerDown = 3,
    kSteerLeft = 4,
    kSteerUpLeft = 5,
    kSteerUpRight = 6,
    kSteerDownLeft = 7,
    kSteerDownRight = 8,
    kSteerHit = 15,
};

// --- the shared primitives (row first; nothing for a row outside 0..410)
// Clamps the vehicle onto the field map and sets the stop flags of the
// attribute `cell` the vehicle is heading for.
void ApplyMobileCellStops(int row, int cell, uint8_t& wallStop, uint8_t& floorStop, uint8_t& ceilingStop);
// Idle flight: drift, decay and a slow sink.
void CoastMobile(int row, int period, int gravityPeriod);
void SteerMobileUp(int row, int period, int topSpeed, int cell, uint8_t ceilingStop);
void SteerMobileDown(int row, int period, int topSpeed, int cell, uint8_t floorStop);
void SteerMobileLeft(int row, int period, int topSpeed, int cell, uint8_t wallStop);
void SteerMobileRight(int row, int period, int topSpeed, int cell, uint8_t wallStop);
// Constant-speed steps; the second argument and the cell are not read.
void MoveMobileUp(int row, int ignored, int speed, int cell, uint8_t stop);
void MoveMobileDown(int row, int ignored, int speed, int cell, uint8_t stop);
void MoveMobileLeft(int row, int ignored, int speed, int cell, uint8_t stop);
void MoveMobileRight(int row, int ignored, int speed, int cell, uint8_t stop);

// Puts the vehicle down on the cell last probed (landing).
void ResetMobileState(int row);
// Strictly within 1000 px of the local player on both axes.
bool IsNearLocalPlayer(int row);

// --- one step of a kind
// inertial flyers (0, 3 / 2 / 4..6, 11..14), ground runners (1, 7, 9, 10), the bomber (8)
void UpdateMobileKind0(int row);
void UpdateMobileKind1(int row);
void UpdateMobileKind2(int row);
void UpdateMobileKind4(int row);
void UpdateMobileKind7(int row);
void UpdateMobileKind8(int row);
void UpdateMobileKind9(int row);
void UpdateMobileKind10(int row);
// legged mounts
void UpdateMobileKind15(int row);
void UpdateMobileKind16(int row);
void UpdateMobileKind25(int row);
void UpdateMobileKind27(int row);
void UpdateTigerPetMobile(int row);
// armed flyers: boards, Helly, Turex and the flying pet mount
void UpdateMobileKind17(int row);
void UpdateMobileKind18(int row);
void UpdateMobileKind19(int row);
void UpdateMobileKind20(int row);
void UpdateMobileKind21(int row);
void UpdateMobileKind24(int row);
void UpdateMobileKind26(int row);
void UpdateDragonPetMobile(int row);
// The growth-pet mounts by their routine numbers in the users' step.
inline void UpdateMobileKind22(int row) { UpdateDragonPetMobile(row); }
inline void UpdateMobileKind23(int row) { UpdateTigerPetMobile(row); }
// The boards' animation and shot for one step (motion 0 idle, 1 moving).
void UpdateBoardShot(int row, int motion);
