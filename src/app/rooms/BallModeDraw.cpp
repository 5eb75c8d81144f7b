/*
 * Steps the soccer and volleyball frame cycles on each call, whatever the mode, then draws the
 * ball for the current mode unless a goal is pending.
 */
#include "app/rooms/BallModeDraw.h"

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "media/Sprite.h"
#include "world/BattleRoomTables.h"
#include "world/MapClass.h"

BallFrames g_BallFrames;

namespace {

constexpr int kSoccerFirst = 4, kSoccerLast = 6;
constexpr int kVolleyFirst = 12, kVolleyLast = 14;
constexpr int kStepsPerFrame = 6;  // a frame shows while its tick counts past this
constexpr int kBallHalfSize = 15;

void Advance(int& tick, int& frame, int first, int last) {
    // The old tick is compared, so calls seeing 0 to 6 return and the eighth, seeing 7, changes
    // the frame.
    if (tick++ <= kStepsPerFrame) return;
    tick = 0;
    // Soccer runs 4, 5, 6, 4; a frame outside the range restarts at first.
    frame = frame >= last || frame < first ? first : frame + 1;
}

}  // namespace

void AdvanceBallFrames(int mode) {
    BallFrames& f = g_BallFrames;
    Advance(f.soccerTick, f.soccerFrame, kSoccerFirst, kSoccerLast);
    Advance(f.volleyTick, f.volleyFrame, kVolleyFirst, kVolleyLast);
    if (g_Ball.goalPending) return;  // hidden until the server puts it back
    int frame;
    if (mode == kModeSoccer) frame = f.soccerFrame;
    else if (mode == kModeVolleyball) frame = f.volleyFrame;
    else return;
    g_RoomMarkSprite.Draw(g_Ball.x - GetMapViewX() - kBallHalfSize, g_Ball.y - GetMapViewY() - kBallHalfSize, frame,
                     kFacingRight);
}
