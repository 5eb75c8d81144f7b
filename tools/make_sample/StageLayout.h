// Where the arcade dungeon's four stages (zones 429..432) lay their pit and
// their hill: the map maker builds them, the enemy placement stands its
// enemies around them and the tests that walk the stages jump the pits.
// Every stage is 70 columns wide with its ground on row 20 (feet at y 639).
// The pit lies before the hill; in the last stage both lie further right, so
// that the floor about the room's middle (x 1136, where the hunter giant
// raises its healers 340 px either side) is level ground open to its giants.
#pragma once

namespace stage_layout {

inline constexpr int kColumns = 70;
inline constexpr int kGroundRow = 20;
inline constexpr int kPitWidth = 3;
inline constexpr int kLastStage = 4;

// The pit's first column.
inline constexpr int PitColumn(int stage) { return stage == kLastStage ? 48 : 32 + (stage - 1) * 3; }
// The hill's first column and its plateau's width in columns.
inline constexpr int HillColumn(int stage) { return stage == kLastStage ? 52 : 42; }
// (the last stage's is short: its king stands on the level floor past it)
inline constexpr int HillPlateau(int stage) { return stage == kLastStage ? 2 : 4 + stage; }

// The pit in pixels: its left edge and the first pixel past it.
inline constexpr int PitLeftX(int stage) { return PitColumn(stage) * 32; }
inline constexpr int PitRightX(int stage) { return (PitColumn(stage) + kPitWidth) * 32; }

// The third stage's first 25 columns are the storm witch's hall.
inline constexpr int kWitchStage = 3, kWitchHallEnd = 25;

}  // namespace stage_layout
