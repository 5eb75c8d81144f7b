/*
 * Appends a frame copy to the trail as its own heap object, starting at the fixed alpha and with
 * facing narrowed to eight bits.
 */
#include "media/Afterimage.h"

void AfterimageTrail::Add(int x, int y, int animation, int position, int facing, uint16_t colour, int countdown) {
    auto image = std::make_unique<Afterimage>();
    image->x = x;
    image->y = y;
    image->animation = animation;
    image->position = position;
    image->countdown = countdown;
    image->alpha = kAfterimageStartAlpha;
    image->facing = static_cast<int8_t>(facing);
    image->colour = colour;
    images_.push_back(std::move(image));
}
