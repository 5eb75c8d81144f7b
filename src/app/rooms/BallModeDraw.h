// The ball's two spinning animations (soccer and volleyball), kept by the
// match drawing.
#pragma once

struct BallFrames {
    int soccerTick = 0, soccerFrame = 4;
    int volleyTick = 0, volleyFrame = 12;
};
extern BallFrames g_BallFrames;
