/*
 * Draws a fishing row: the body with its rod, the line with its float and, for the local player,
 * the minigame. DrawFishing picks the type's sheet, draws the body, then finds the top of the
 * line, from which the minigame's frames are also placed. Body and line top must use the same
 * sheet and animation, so both go through RodSheet and RodAni. The fishing sheets have to be
 * loaded first; until then what needs them is skipped. The result and blink counters advance here,
 * once per drawing, not in the row's step.
 */
#include "player/FishingDraw.h"

#include <memory>

#include "core/FighterType.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/Fishing.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "ui/UiState.h"

namespace {

struct FishingSheets {
    Sprite game, bamboo, magic;
    bool loaded = false;
};
std::unique_ptr<FishingSheets> g_sheets;

constexpr int kLineLength = 160;
constexpr int kResultFrames = 6;
constexpr int kResultFrameSteps = 27;
constexpr int kBlinkSteps = 22;
constexpr int kBarFrame = 40, kMarkerFrame = 47, kFloatMarkerBase = 10;

bool Upgraded(int type) { return type >= kFighterCroUp01 && type <= kFighterRaizinUp01; }

// The costume body, with its colour row, while a colour item made for the
// type is worn, else the type's body (colour row -1); null for a row or type
// that has none.
const Sprite* TypeSheet(int row, int& colourRow) {
    colourRow = -1;
    const User* u = FighterRow(row);
    const int t = u ? u->characterType : -1;
    // A missing row has become type -1 and leaves through the same range check.
    if (t < 0 || t >= kFighterTypeCount) return nullptr;
    const FighterSheets& s = g_FighterSheets[t];
    const int colour = u->GetBodyColourRow(t);
    if (colour >= 0 && s.costumeBody) {
        colourRow = colour;
        return s.costumeBody;
    }
    return s.body;
}

const Sprite* RodSheet(int state, const Sprite* sheet) {
    // In states 3 and 4 the fishing sheet replaces the type's own sheet, even a costume's.
    if (state == 3) return g_sheets ? &g_sheets->bamboo : nullptr;
    if (state == 4) return g_sheets ? &g_sheets->magic : nullptr;
    return sheet;
}

// The animation the body draws through (the same choice as the drawing's).
const Ani& RodAni(const User& u, int colourRow) {
    // Tests in the same order as PlayPoses, so that the animation it played is the one drawn.
    if (u.fishingState == 3 || u.fishingState == 4) return u.fishingRodAni;
    if (Upgraded(u.characterType)) return u.fishingRodUpAni;
    return colourRow >= 0 ? u.cashFishingAni : u.fishingRodAni;
}

int Dir(int facing) { return facing == kFacingLeft ? -1 : 1; }

// A minigame frame at an offset from the line's top, mirrored for a left facing.
void DrawGameFrame(const FishingLineTop& top, int facing, int dx, int dy, int frame) {
    const Sprite* s = FishingGameSheet();
    if (!s) return;
    // Subtracting the frame's width mirrors the offset: with the top at 300, an offset of 20 and a
    // width of 40, a right facing draws at 320 and a left facing at 240.
    if (facing == kFacingLeft) s->Draw(top.x - dx - s->GetWidth(frame), top.y + dy, frame, kFacingLeft);
    else s->Draw(top.x + dx, top.y + dy, frame, kFacingRight);
}

void DrawMinigame(User& u, const FishingLineTop& top, int x, int y) {
    FishingGame* g = LocalFishingGame();
    if (!g || !g->active) return;
    const int facing = u.facing;
    if (g->result) {
        const int first = g->resultFrame;
        // Each frame is held for 27 drawings: at count 60 a catch shows 48 + 60 / 27 = 50. After
        // six frames, 162 drawings, the result is cleared.
        const int shown = g->resultSteps++ / kResultFrameSteps;
        if (shown >= kResultFrames) {
            g->result = 0;
            g->resultSteps = 0;
        } else {
            DrawGameFrame(top, facing, -30, -30, first + shown);
        }
    }
    // While waiting or during a bite, two frames move together: float frame 28 goes with marker
    // frame 38, and 29 with 39.
    if (g->phase != 2 && g->phase != 3) {
        DrawGameFrame(top, facing, 20, 80, g->floatFrame);
        DrawGameFrame(top, facing, 20, 0, kFloatMarkerBase + g->floatFrame);
    }
    if (g->phase == 3 && FishingGameSheet()) u.fishingFloatAni.Draw(x, y, facing, FishingGameSheet());
    if (g->phase == 2) {
        DrawGameFrame(top, facing, -35, 165, kBarFrame);
        // Lit for 11 drawings, then unlit for 11.
        const bool lit = (g->blinkSteps++ % kBlinkSteps) < kBlinkSteps / 2;
        DrawGameFrame(top, facing, g->targetStart - 35, 169, g->targetFrame + (lit ? 0 : 1));
        // Uses the same scale as the target, shifted 2 pixels: at position 10 the marker is drawn
        // at -23 and a target starting at 10 at -25.
        DrawGameFrame(top, facing, g->barPosition - 33, 169, kMarkerFrame);
    }
}

}  // namespace

void LoadFishingSheets() {
    // The mark is set after the three loads whatever their outcome, so a second call reads nothing
    // until the sheets are released.
    if (g_sheets && g_sheets->loaded) return;
    g_sheets = std::make_unique<FishingSheets>();
    g_sheets->game.Load(".\\Data\\FishingGame.spr", "FishingGame.spr", "", "");
    g_sheets->bamboo.Load(".\\Data\\BambooFishing.spr", "BambooFishing.spr", "", "");
    g_sheets->magic.Load(".\\Data\\MagicFishing.spr", "MagicFishing.spr", "", "");
    g_sheets->loaded = true;
}

void ReleaseFishingSheets() { g_sheets.reset(); }

const Sprite* FishingGameSheet() { return g_sheets ? &g_sheets->game : nullptr; }

void User::DrawFishingBody(int x, int y, int facing, const Sprite* sheet, int colourRow) const {
    const int t = characterType;
    sheet = RodSheet(fishingState, sheet);
    if (!sheet) return;
    const Ani& ani = RodAni(*this, colourRow);
    // A costume is drawn once, through its colour row alone. Otherwise the plain body comes first
    // and the colour rows go over it: upgraded types look theirs up by their own type, the others
    // by their base type.
    if (colourRow >= 0) {
        ani.DrawPalette14(x, y, facing, sheet, t, colourRow);
        return;
    }
    ani.Draw(x, y, facing, sheet);
    const int rowA = GetColourRowA(t), rowB = GetColourRowB(t);
    const int base = ToBaseCharacterType(t);
    if (Upgraded(t)) {
        if (rowA >= 0) ani.DrawPalette14(x, y, facing, sheet, t, rowA);
        if (rowB >= 0) ani.DrawPalette14(x, y, facing, sheet, t, rowB);
        return;
    }
    if (rowA >= 0) ani.DrawPalette5(x, y, facing, sheet, base, rowA);
    if (rowB >= 0) ani.DrawPalette8(x, y, facing, sheet, base, rowB);
}

bool FindFishingLineTop(int row, int x, int y, FishingLineTop& top) {
    const User* u = FighterRow(row);
    // On false the output is left untouched, so the caller must fill it in.
    if (!u || u->fishingState < 2 || u->fishingState > 4 || u->zone != kFishingZone) return false;
    int colourRow = -1;
    const Sprite* sheet = RodSheet(u->fishingState, TypeSheet(row, colourRow));
    const Ani& ani = RodAni(*u, colourRow);
    const int s = u->fishingState, t = u->characterType;
    const bool costume = colourRow >= 0;
    // States 3 and 4 take the distance from the animation's offset. State 2 takes half the frame's
    // width, so 80 pixels give 40, or 0 without a sheet.
    int ahead = s >= 3 ? ani.GetXOffset(u->facing) : (sheet ? sheet->GetWidth(ani.GetSpriteFrame()) / 2 : 0);
    int up = ani.GetYOffset();
    const int offset = up;
    // Corrections for single types, whose rod tip differs from the general rule. For example,
    // kFighterGoliat in state 3 without a costume turns 30 ahead and 90 up into 20 and 76.
    if (s >= 3 && !costume) {
        if (t == kFighterCaribbeanUp01) {
            if (s == 4) up = offset - 33;
            else ahead -= 5, up = offset - 35;
        } else if (t == kFighterGoliat) {
            ahead -= 10, up -= 14;
        } else if (t == kFighterGoliatUp01) {
            if (s == 4) ahead -= 10;
            else ahead -= 15, up -= 10;
        } else if (t == kFighterKyle && s == 3) {
            up -= 10;
        }
    } else if (s >= 3) {
        if (t == kFighterCaribbeanUp01) up = offset - 30;
        else if (t == kFighterGoliat) ahead -= 10, up = offset - 14;
    } else if (s == 2) {
        if (t == kFighterCaribbeanUp01) up = offset - 30;
        else if (costume && t == kFighterGoliat) up = offset - 14;
    }
    // The distance ahead is turned by the facing: 20 ahead of x 400 is 380 for a left facing.
    top.x = x + Dir(u->facing) * ahead;
    top.y = y - up;
    return true;
}

void User::DrawFishing(int row, int x, int y) {
    User* u = FighterRow(row);
    if (!u) return;
    g_PlayerSeams.DrawChatBalloon(row, x, y, kStateZone);
    int colourRow = -1;
    const Sprite* sheet = TypeSheet(row, colourRow);
    // The back effect must come before the body to lie behind it; the status effect and the line
    // are drawn over it.
    g_PlayerSeams.DrawBackEffect(row);
    u->DrawFishingBody(x, y, u->facing, sheet, colourRow);
    g_PlayerSeams.DrawStatusEffect(row);
    FishingLineTop top;
    if (FindFishingLineTop(row, x, y, top)) {
        const int endX = top.x + u->fishingLineSway, endY = top.y + kLineLength;
        DrawLine(top.x, top.y, endX, endY, MakeColor16(255, 255, 255));
        if (!FishingBiteRunning(row) && FishingGameSheet()) u->fishingFloatAni.Draw(endX, endY, u->facing, FishingGameSheet());
    } else {
        top.x = x;
        // Without a line the minigame is placed from the top of the body instead.
        top.y = y - u->bodyHeight;
    }
    if (row == g_localUserIndex) DrawMinigame(*u, top, x, y);
}
