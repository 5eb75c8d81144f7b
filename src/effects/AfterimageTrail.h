// The operations of an AfterimageTrail (the record lives with the player
// rows): fading copies of past body frames behind a fast fighter.
#pragma once
#include <cstdint>

#include "media/Afterimage.h"

class Ani;
class Sprite;

inline constexpr int kAfterimageAlphaStep = 15;

// Counts down and fades every afterimage in order; the walk ends at the first
// one whose countdown runs out, which leaves the trail.
void UpdateAfterimages(AfterimageTrail& trail);
// Draws each afterimage's frame of the owner's animation set, tinted, at its
// map position less the map view.
void DrawAfterimages(const AfterimageTrail& trail, const Sprite& sheet, const Ani& animations);
void DrawAfterimages(const AfterimageTrail& trail, const Sprite& sheet, const Ani& animations, int viewX, int viewY);
