// What the castles and the guild war draw: the castle town's marks, back
// effects and application board, the war field's flags, heads-up display,
// notice and mini-map, and the castle banner over every screen.
#pragma once

class Sprite;

// Per frame of zone 3: the animations and the board's input.
void UpdateCastleTownZone();
// Per frame of zones 4..7: the field's rules and the flags.
void UpdateWarFieldZone();
// Over a war field: the HUD with its notice, the castle's name, the mini-map.
void DrawWarFieldOverlay(const Sprite& fieldSheet);

void DrawCastleMarks();
// The victory or defeat banner of a castle, from the common draws.
void DrawCastleBanner();
