// The pictures of the player drawing and the status bar: the 25 fighter faces
// in ".\data\Face.ark" and the optional sheets of "HudSprite.ark" (grade marks,
// level-up burst, chat balloons, thrown objects, back effects, the bird, the
// heal sparkle and the stay countdown).
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "hud/HudSprites.h"
#include "hud/StatusBar.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kInk = Rgb(20, 20, 30);

SpriteImage FaceFrame(int type) {
    Canvas c(90, 61, Rgb(30, 30, 50));
    c.FillEllipse(45, 30, 24, 27, fighter_plan::TypeColour565(type));
    c.FillEllipse(36, 24, 4, 4, kInk);
    c.FillEllipse(54, 24, 4, 4, kInk);
    c.Line(36, 42, 54, 42, kInk, 2);
    // the fighter's name from its file name, "Face_<name>.spr"
    const std::string file = kFaceFiles[type];
    c.OutlinedText(3, 52, file.substr(5, file.size() - 9), Rgb(240, 240, 240));
    return c.Image();
}

// A ring that grows with the step, in the colour of its sequence.
SpriteImage MarkFrame(int size, int step, uint16_t colour) {
    Canvas c(size, size);
    const int r = size / 6 + step * size / 24;
    c.FillEllipse(size / 2, size / 2, r, r / 2 + 2, colour);
    c.FillEllipse(size / 2, size / 2, r / 2, r / 4 + 1, paint::Shade(colour, 160));
    return c.Image();
}

std::vector<SpriteImage> Marks(int count, int perSequence, int size) {
    std::vector<SpriteImage> f;
    for (int i = 0; i < count; ++i) f.push_back(MarkFrame(size, i % perSequence, paint::ColourFor(i / perSequence)));
    return f;
}

// Left, middle and right pieces of three balloon rows.
std::vector<SpriteImage> BalloonPieces() {
    std::vector<SpriteImage> f;
    for (int row = 0; row < 3; ++row)
        for (int piece = 0; piece < 3; ++piece) {
            Canvas c(piece == 1 ? 16 : 10, 16, Rgb(250, 250, 240));
            if (row == 0) c.Line(0, 0, c.Width() - 1, 0, kInk);
            if (row == 2) c.Line(0, 15, c.Width() - 1, 15, kInk);
            if (piece == 0) c.Line(0, 0, 0, 15, kInk);
            if (piece == 2) c.Line(9, 0, 9, 15, kInk);
            f.push_back(c.Image());
        }
    return f;
}

std::vector<SpriteImage> BigBalloons() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < 24; ++i) {
        Canvas c(206, 60, Rgb(250, 250, 240));
        c.Outline(0, 0, 206, 60, paint::ColourFor(i), 2);
        f.push_back(c.Image());
    }
    return f;
}

// Digits 0..9, the colon (10), the panel (11) and its heading (12).
std::vector<SpriteImage> CountdownFrames() {
    std::vector<SpriteImage> f;
    for (int d = 0; d < 10; ++d) {
        Canvas c(26, 34);
        c.OutlinedText(3, 3, std::to_string(d), Rgb(255, 230, 120), 4);
        f.push_back(c.Image());
    }
    Canvas colon(8, 20);
    colon.FillRect(2, 2, 4, 4, Rgb(255, 230, 120));
    colon.FillRect(2, 13, 4, 4, Rgb(255, 230, 120));
    f.push_back(colon.Image());
    Canvas panel(150, 90, Rgb(20, 20, 40));
    panel.Outline(0, 0, 150, 90, Rgb(255, 230, 120), 2);
    f.push_back(panel.Image());
    Canvas heading(110, 12);
    heading.Text(0, 2, "STAY", Rgb(255, 255, 255));
    f.push_back(heading.Image());
    return f;
}

bool WriteHudSheets(const SampleContext&) {
    std::vector<ArkMember> faces;
    for (int type = 0; type < kFaceTypeCount; ++type)
        faces.push_back({kFaceFiles[type], BuildSpriteFile(kFaceFiles[type], {FaceFrame(type)})});
    if (!WriteArk("Data/Face.ark", faces)) return false;

    auto sheet = [](const char* name, const std::vector<SpriteImage>& frames) {
        return ArkMember{name, BuildSpriteFile(name, frames)};
    };
    const std::vector<ArkMember> sheets = {
        sheet("GradeA.spr", Marks(kGradeASheetFrames, 5, 124)),
        sheet("GradeB.spr", Marks(kGradeBSheetFrames, 11, 190)),
        sheet("LevelUp.spr", Marks(kLevelUpFrames, kLevelUpFrames, 130)),
        sheet("Balloon.spr", BalloonPieces()),
        sheet("BigBalloon.spr", BigBalloons()),
        sheet("ThrowObject.spr", Marks(20, 4, 24)),
        sheet("BackEffect.spr", Marks(12, 12, 60)),
        sheet("SarbBird.spr", Marks(4, 4, 24)),
        sheet("HudEffect.spr", {MarkFrame(68, 2, Rgb(120, 255, 160))}),
        sheet("StayCount.spr", CountdownFrames()),
    };
    return WriteArk((std::string("Data/") + kHudArchive).c_str(), sheets);
}

SampleStep step("player drawing and status bar", 36, &WriteHudSheets);

}  // namespace
