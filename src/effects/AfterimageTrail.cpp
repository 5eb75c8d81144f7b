/*
 * Steps and draws the images of a trail. Each step lowers an image's countdown and raises its
 * alpha up to 255; drawing uses the facing, colour and frame stored in the image itself.
 */
#include "effects/AfterimageTrail.h"

#include <algorithm>

#include "media/Ani.h"
#include "world/MapClass.h"

namespace {
constexpr int kOpaqueLimit = 255;
}

void UpdateAfterimages(AfterimageTrail& trail) {
    auto& images = trail.Images();
    for (auto it = images.begin(); it != images.end(); ++it) {
        Afterimage& a = **it;
        --a.countdown;
        a.alpha = std::min(a.alpha + kAfterimageAlphaStep, kOpaqueLimit);
        // A countdown of 3 ends on the third step. The erase also ends the walk, so the images
        // behind it keep their countdown and alpha for this step.
        if (a.countdown < 1) {
            images.erase(it);
            return;
        }
    }
}

void DrawAfterimages(const AfterimageTrail& trail, const Sprite& sheet, const Ani& animations, int viewX, int viewY) {
    for (const auto& q : trail.Images()) {
        const Afterimage& a = *q;
        animations.DrawFrameTinted(a.x - viewX, a.y - viewY, a.facing, &sheet, a.alpha, a.colour, a.animation,
                                   a.position);
    }
}

void DrawAfterimages(const AfterimageTrail& trail, const Sprite& sheet, const Ani& animations) {
    DrawAfterimages(trail, sheet, animations, GetMapViewX(), GetMapViewY());
}
