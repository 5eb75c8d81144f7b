// The pictures of the player drawing and the status bar: the 25 fighter faces
// in ".\data\Face.ark" and the optional sheets of "HudSprite.ark" (grade marks,
// level-up burst, chat balloons, thrown objects, back effects, the bird, the
// heal sparkle and the stay countdown).
#include <cmath>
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

// The thrown objects, drawn by the frames the player drawing picks: 4 the
// star, 5 the bomb, 6 the snowball, 7 the ice orb, 8 the arrow (drawn
// unmirrored, so it points the way most throws go), 9 the stars circling a
// stunned head, 10..13 the rolling rock turning, 14..19 the two traps'
// snapping teeth. A flying object's frame is also its hit box: 24 x 24.
constexpr int kThrowSize = 24;

SpriteImage ThrowFrame(int frame) {
    Canvas c(kThrowSize, kThrowSize);
    const uint16_t steel = Rgb(200, 205, 220), dark = Rgb(70, 70, 90);
    switch (frame) {
    case 4:  // a four-pointed throwing star
        for (int i = 0; i < 10; ++i) {
            const int w = (10 - i) / 3;
            c.Line(12 - w, 12 - i, 12 + w, 12 - i, steel);
            c.Line(12 - w, 12 + i, 12 + w, 12 + i, steel);
            c.Line(12 - i, 12 - w, 12 - i, 12 + w, steel);
            c.Line(12 + i, 12 - w, 12 + i, 12 + w, steel);
        }
        c.FillEllipse(12, 12, 2, 2, dark);
        break;
    case 5:  // a black bomb, its fuse burning
        c.FillEllipse(11, 14, 8, 8, Rgb(40, 40, 50));
        c.FillEllipse(8, 11, 2, 2, Rgb(130, 130, 150));
        c.Line(16, 7, 19, 3, Rgb(170, 130, 80), 2);
        c.FillEllipse(20, 2, 2, 2, Rgb(255, 170, 40));
        break;
    case 6:  // a snowball
        c.FillEllipse(12, 12, 9, 9, Rgb(150, 170, 200));
        c.FillEllipse(12, 12, 8, 8, Rgb(245, 250, 255));
        c.FillEllipse(9, 9, 2, 2, Rgb(205, 220, 245));
        c.FillEllipse(15, 15, 2, 1, Rgb(215, 228, 248));
        break;
    case 7:  // an ice orb
        c.FillEllipse(12, 12, 9, 9, Rgb(120, 200, 250));
        c.Line(7, 7, 17, 17, Rgb(230, 250, 255));
        c.Line(17, 7, 7, 17, Rgb(230, 250, 255));
        break;
    case 8:  // an arrow, its head to the right
        c.Line(2, 12, 16, 12, Rgb(120, 75, 35), 3);
        for (int i = 0; i < 7; ++i) c.Line(23 - i, 12 - i, 23 - i, 12 + i, i == 6 ? dark : steel);
        c.Line(0, 6, 6, 12, Rgb(230, 60, 60), 3);
        c.Line(0, 18, 6, 12, Rgb(230, 60, 60), 3);
        break;
    default:
        if (frame >= 10 && frame <= 13) {  // a rock, a crack turning with it
            c.FillEllipse(12, 13, 10, 9, Rgb(130, 120, 110));
            c.FillEllipse(9, 9, 3, 2, Rgb(170, 160, 150));
            const int q = frame - 10, dx[] = {7, 0, -7, 0}, dy[] = {0, 6, 0, -6};
            c.Line(12, 13, 12 + dx[q], 13 + dy[q], Rgb(80, 70, 60), 2);
        } else if (frame >= 14 && frame <= 19) {  // a toothed trap, its teeth closing
            const int half = frame >= 17 ? 11 : 8, shut = (frame - 14) % 3;
            c.FillRect(12 - half, 17, 2 * half, 5, Rgb(110, 110, 120));
            for (int x = 12 - half; x < 12 + half; x += 4) c.Line(x, 17, x + 2, 8 + shut * 2, Rgb(180, 180, 190), 2);
        } else {  // frames no throw draws: a small spark
            c.FillEllipse(12, 12, 3, 3, Rgb(255, 230, 120));
        }
    }
    return c.Image();
}

// Drawn 62 to the left of the stunned fighter and 62 over the middle of its
// body: five stars circling over its head.
SpriteImage StunStars() {
    Canvas c(124, 124);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        const int x = 62 + static_cast<int>(std::cos(a) * 22), y = 24 + static_cast<int>(std::sin(a) * 6);
        for (int i = 0; i < 4; ++i) {
            c.Line(x - (3 - i), y - i, x + (3 - i), y - i, Rgb(255, 230, 60));
            c.Line(x - (3 - i), y + i, x + (3 - i), y + i, Rgb(255, 230, 60));
        }
        c.Put(x, y, Rgb(255, 255, 200));
    }
    return c.Image();
}

std::vector<SpriteImage> ThrowSheet() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < 20; ++i) f.push_back(i == 9 ? StunStars() : ThrowFrame(i));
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
        sheet("ThrowObject.spr", ThrowSheet()),
        sheet("BackEffect.spr", Marks(12, 12, 60)),
        sheet("SarbBird.spr", Marks(4, 4, 24)),
        sheet("HudEffect.spr", {MarkFrame(68, 2, Rgb(120, 255, 160))}),
        sheet("StayCount.spr", CountdownFrames()),
    };
    return WriteArk((std::string("Data/") + kHudArchive).c_str(), sheets);
}

SampleStep step("player drawing and status bar", 36, &WriteHudSheets);

}  // namespace
