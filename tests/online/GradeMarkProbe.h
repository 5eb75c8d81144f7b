// A page in memory and grade-A mark frames of one colour each: which frame of
// a base fighter's grade mark a row shows over its head, -1 for none.
#pragma once
#include <algorithm>
#include <vector>

#include "core/GameState.h"
#include "core/Options.h"
#include "hud/HudSprites.h"
#include "hud/UserDraw.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "support/SeamOverride.h"
#include "world/WorldRows.h"

class GradeMarkProbe {
public:
    GradeMarkProbe() : page_(800 * 600, 0), pixels_(g_DrawPixels) {
        g_DrawPixels = page_.data();
        g_Rgb565 = 1;
        Sprite::BuildMaxBlendTables();
        for (int f = 0; f < kGradeASheetFrames; ++f) {
            const uint16_t colour = MakeColor16(8 * f + 16, 8, 64);
            Hud().gradeA.SetFrame(f, 1, 1, &colour);
        }
        seams_.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
        g_ShowEffects = 1;
    }
    ~GradeMarkProbe() {
        g_DrawPixels = pixels_;
        ReleaseHudSprites();
        ResetUserDrawState();
    }
    GradeMarkProbe(const GradeMarkProbe&) = delete;
    GradeMarkProbe& operator=(const GradeMarkProbe&) = delete;

    // The row drawn once at (400, 300) past its mark's pause.
    int Frame(int row) {
        std::fill(page_.begin(), page_.end(), 0);
        User& u = *UserRow(row);
        u.gradeMarkDelay = 151;
        u.gradeMarkStep = u.gradeMarkTick = 0;
        UserDraw::Draw(row, 400, 300, 0, -1, 0);
        const uint16_t p = page_[(300 - 100) * 800 + 400 - 62];
        for (int f = 0; f < kGradeASheetFrames; ++f)
            if (Hud().gradeA.GetFrame(f)->pixels[0] == p) return f;
        return -1;
    }

private:
    std::vector<uint16_t> page_;
    uint16_t* pixels_;
    SeamOverrides seams_;
};
