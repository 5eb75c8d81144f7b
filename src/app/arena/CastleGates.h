// The castle gates in play: on war field z (zone 4 + z) stands the gate of
// castle z, at its place from the castle table. The local fighter beats on it,
// is held off it while it stands, and asks to occupy the castle from the
// cells beside it.
#pragma once

class Sprite;
struct User;
struct HitBox;

// The top of the gate's hit-point bar whose box would start at (left, top):
// there, or just under the war's heads-up display (hudHeight high, at the
// screen's top), its mini-map (while shown) or the server caption (while
// drawn) where they would cover it.
int CastleBarTop(int left, int top, int hudHeight);

// The gate of castle `castle`: broken (frame 1) or standing (frame 0) with its
// hit-point bar, the shake and its white flashes; then the occupation ask.
void DrawCastleGate(int castle, const Sprite& fieldSheet);

// The castle whose gate stands in the local player's zone; -1 elsewhere.
int GateCastleHere();
// Per frame of a war field: the local fighter's blows on the gate, then the gate holding it off.
void UpdateCastleGates();
// Per frame of a war field: the field's gate.
void DrawCastleGates(const Sprite& fieldSheet);

// The fighter's attack box in map pixels: the body's box of the current frame
// (or the ridden mobile's, for the mobiles that fight), of a hitting kind
// (1..9), mirrored by facing. False when it has none.
bool CastleAttackBox(const User& u, HitBox& box);
