// The dust puffs of a DustEffect record: spawned around a point, rising,
// slowing and drifting for a random lifetime, drawn from the particle sheet.
#pragma once
#include "media/DustEffect.h"

class Sprite;

// One step of every live puff; a puff lives lifetime + 1 updates.
void UpdateDust(DustEffect& dust);
// Draws the live puffs at their map position less the map view and advances
// their frames (0..7, wrapping).
void DrawDust(DustEffect& dust);
void DrawDust(DustEffect& dust, const Sprite& sheet, int viewX, int viewY);

// The particle sheet ("Particle.spr" of the common interface sheets); null
// before the sheets are loaded.
const Sprite* ParticleSheet();
