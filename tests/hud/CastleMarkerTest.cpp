// The castle marker over the members of a castle-holding guild, drawn with
// the sample's back-effect animations.
#include "HudFixture.h"
#include "hud/CastleMarker.h"

namespace {

class CastleMarkerTest : public HudTest {};

// Painted pixels in the box around the feet at (400, 300).
int PaintedAround() {
    int painted = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 250; x < 550; ++x) painted += ReadPixel(x, y) != 0;
    return painted;
}

TEST_F(CastleMarkerTest, HoldersCarryTheMarkerOthersNothing) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    for (int f = 0; f < 14; ++f) Solid(Hud().backEffect, f, 24, 24, MakeColor16(250, 40, 40));
    me->facing = kFacingRight;
    for (const uint8_t marker : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(marker));
        ClearPage(1, 0);
        me->castleMarker = marker;
        DrawCastleMarker(*me, 400, 300);
        EXPECT_EQ(PaintedAround() > 0, marker == 1 || marker == 2);
    }
}

}  // namespace
