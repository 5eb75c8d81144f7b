/*
 * Draws the gatekeepers with their HP bars, and the gem with the mode clock. World positions
 * become screen positions by taking off the map view, while the bars and the clock stand at fixed
 * screen places. Drawing also changes state: it steps the gatekeepers' shake and stores the
 * position of a carried gem.
 */
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "fight/GateJewelModes.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/RoomMatchState.h"

namespace {
constexpr int kGateFrame = 15, kFallenGateFrame = 16, kGemFrame = 3;
constexpr int kGemHeldAbove = 70, kGemHeldLeft = 22;
constexpr int kBarWidth = 250;
constexpr int kCountdownColon = 11, kCountdownDigit0 = 12, kCountdownSpacing = 27;

struct BarPlace {
    int left, right;  // the outer box
};
// Each box is 254 wide: the two outlines take 2 pixels a side and leave 250, which is kBarWidth.
constexpr BarPlace kGateBars[kGatekeeperCount] = {{8, 262}, {538, 792}};
constexpr int kBarTop = 89, kBarBottom = 101;

void DrawGateHpBar(int gate, uint16_t colour) {
    const int hp = g_Gatekeepers[gate].hp;
    if (hp <= 0) return;
    // Cut to a whole percent first, then scaled: half HP gives 125 pixels, a third gives 33
    // percent and so 82. Below one percent the width is 0 and just the frame is drawn.
    const int width = hp * 100 / kGatekeeperFullHp * kBarWidth / 100;
    const BarPlace& b = kGateBars[gate];
    const uint16_t white = MakeColor16(255, 255, 255);
    FillBox(b.left, kBarTop, b.right, kBarBottom, MakeColor16(200, 200, 200));
    DrawBox(b.left, kBarTop, b.right, kBarBottom, white);
    DrawBox(b.left + 1, kBarTop + 1, b.right - 1, kBarBottom - 1, white);
    if (width <= 0) return;
    // gate 0's bar grows from the left, gate 1's from the right
    if (gate == 0) FillBox(b.left + 2, kBarTop + 2, b.left + 2 + width, kBarBottom - 2, colour);
    else FillBox(b.right - 2 - width, kBarTop + 2, b.right - 2, kBarBottom - 2, colour);
}
}  // namespace

void DrawGatekeepers() {
    for (int i = 0; i < kGatekeeperCount; ++i) {
        const Gatekeeper& g = g_Gatekeepers[i];
        if (!g.alive) continue;
        g_RoomMarkSprite.Draw(g.x - GetMapViewX(), kGatekeeperTop - GetMapViewY(), g.hp < 1 ? kFallenGateFrame : kGateFrame,
                         i == 1 ? kFacingLeft : kFacingRight);
    }
    // One step a call, so the shake's speed follows how often this is called.
    StepGatekeeperShake();
}

void DrawGateHpBars() {
    DrawGateHpBar(0, MakeColor16(255, 0, 0));
    DrawGateHpBar(1, MakeColor16(0, 0, 255));
}

void GemShownAt(int16_t& x, int16_t& y) {
    x = g_Gem.x;
    y = g_Gem.y;
    if (g_GemHolder == -1) return;
    // over the holder's head; a holder whose row is gone leaves it where it was last drawn
    if (const User* holder = g_GemHolder >= 0 && g_GemHolder < kPeerUserCount ? FighterRow(g_GemHolder) : nullptr) {
        x = holder->x;
        y = static_cast<int16_t>(holder->y - holder->bodyHeight - kGemHeldAbove);
    }
}

void DrawGem() {
    GemState& g = g_Gem;
    if (g.visible) {
        if (g_GemHolder == -1) {
            g_RoomMarkSprite.Draw(g.x - GetMapViewX(), g.y - GetMapViewY(), kGemFrame, kFacingRight);
        } else {
            // The gem's own fields are passed as the outputs, so the place over the holder is
            // stored in g_Gem. That is why the gem stays there once the holder's row is gone.
            GemShownAt(g.x, g.y);
            g_RoomMarkSprite.Draw(g.x - GetMapViewX() - kGemHeldLeft, g.y - GetMapViewY(), kGemFrame, kFacingRight);
        }
    }
    DrawModeCountdown();
}

void DrawModeCountdown() {
    const Sprite* numbers = &InterfaceNumberSheet();
    numbers->Draw(386, 88, kCountdownColon, kFacingRight);
    numbers->Draw(386, 101, kCountdownColon, kFacingRight);
    // Whole minutes go left of the colon and the rest right of it: 180 gives 3 and 0.
    DrawDigits(350, 86, kCountdownSpacing, kCountdownDigit0, g_ModeCountdown / 60, *numbers, 0);
    DrawDigits(402, 86, kCountdownSpacing, kCountdownDigit0, g_ModeCountdown % 60, *numbers, 0);
}
