// The sample scene of ".\Visual\" (see ScenePlan.h): its sheet, the figure's
// animation, the enciphered script and the ".VSL" file naming them.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "ScenePlan.h"
#include "writers/Painter.h"
#include "writers/SceneWriters.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

// Later shapes cover earlier ones, so the order matters: the floor from y 470 down, then nine bars
// at x 60, 150 and so on to 780 that end on the floor (80 + 390 = 470), then the ellipse over the
// middle bars.
SpriteImage Backdrop() {
    Canvas c(800, 600, Rgb(20, 24, 48));
    c.FillRect(0, 470, 800, 130, Rgb(60, 50, 70));
    for (int x = 60; x < 800; x += 90) c.FillRect(x, 80, 14, 390, Rgb(120, 200, 230));
    c.FillEllipse(400, 200, 120, 90, Rgb(90, 170, 220));
    c.OutlinedText(250, 30, "CRYSTAL PRISON", Rgb(250, 240, 200), 4);
    return c.Image();
}

bool WriteScenes(const SampleContext& ctx) {
    using namespace scene_plan;
    // The backdrop must stay frame 0: the figure's poses follow it, so pose p lies on frame 1 + p,
    // which the slots below rely on.
    std::vector<SpriteImage> sheet{Backdrop()};
    for (int pose = 0; pose < kWalkFrames; ++pose)
        sheet.push_back(paint::FigureFrame(60, 90, Rgb(240, 200, 80), pose, "HERO"));
    AniRecord walk;
    walk.lastFrame = kWalkFrames - 1;
    // The offsets follow the 60 by 90 figure: -30 is half its width, -90 its full height. Change
    // them together with the size.
    for (int pose = 0; pose < kWalkFrames; ++pose) walk.slots.push_back(AniSlot{1 + pose, -30, -30, -90, 4});
    (void)ctx;
    const std::string dir = "Visual/";
    // The chain stops at the first failed write, and the scene file that names the other three
    // comes last.
    return WriteGameFile(dir + kSheetFile, BuildSpriteFile(kSheetFile, sheet)) &&
           WriteGameFile(dir + kAniFile, BuildAniFile(kAniFile, kAniSlots, {walk})) &&
           WriteGameFile(dir + kScriptFile, BuildSceneScriptFile(kScriptFile, kScript)) &&
           WriteGameFile(dir + kSceneFile,
                         BuildSceneFile(kSceneFile, kSheetFile, kScriptFile, {{0, ""}, {kAniSlots, kAniFile}}));
}

SampleStep step("scenes", 60, &WriteScenes);

}  // namespace
