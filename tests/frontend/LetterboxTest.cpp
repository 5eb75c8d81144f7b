// The full-screen picture on outputs of other sizes: where it lies, and that a
// click on what the screen shows lands on the same button in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/arcade/FrontEndLayout.h"
#include "platform/Video.h"

namespace {

struct Output {
    int width, height;
    plat::VideoRect area;  // where the 800 x 600 picture must lie
};

const Output kOutputs[] = {
    {800, 600, {0, 0, 800, 600}},
    {1024, 768, {0, 0, 1024, 768}},
    {1280, 720, {160, 0, 960, 720}},
    {1920, 1080, {240, 0, 1440, 1080}},
};

struct Button {
    std::string name;
    ScreenRect rect;
};

std::vector<Button> FrontEndButtons() {
    std::vector<Button> b = {
        {"title start", kTitleStartClick},      {"title home", kTitleHomeClick},
        {"fighter start", kFighterStartButton}, {"fighter home", kFighterHomeButton},
        {"portrait cancel", kPortraitCancel},   {"arcade start", kArcadeStartButton},
        {"arcade back", kArcadeBackButton},     {"arcade home", kArcadeHomeButton},
    };
    for (int i = 0; i < 6; ++i) b.push_back({"fighter card " + std::to_string(i), FighterCardRect(i)});
    for (int i = 0; i < 3; ++i) b.push_back({"mode card " + std::to_string(i), ArcadeModeCardRect(i)});
    return b;
}

// The output pixel that shows picture point (x, y) when the picture is
// stretched over the area.
void ShownAt(const plat::VideoRect& area, double x, double y, int& ox, int& oy) {
    ox = area.x + static_cast<int>(std::floor((x + 0.5) * area.w / 800.0));
    oy = area.y + static_cast<int>(std::floor((y + 0.5) * area.h / 600.0));
}

TEST(Letterbox, PictureKeepsItsAspectCentredOnEachOutput) {
    for (const Output& o : kOutputs) {
        const plat::VideoRect a = plat::PictureArea(800, 600, o.width, o.height);
        EXPECT_EQ(a.x, o.area.x) << o.width << "x" << o.height;
        EXPECT_EQ(a.y, o.area.y) << o.width << "x" << o.height;
        EXPECT_EQ(a.w, o.area.w) << o.width << "x" << o.height;
        EXPECT_EQ(a.h, o.area.h) << o.width << "x" << o.height;
    }
    // taller than 4:3: bars above and below
    const plat::VideoRect tall = plat::PictureArea(800, 600, 1280, 1024);
    EXPECT_EQ(tall.x, 0);
    EXPECT_EQ(tall.y, 32);
    EXPECT_EQ(tall.w, 1280);
    EXPECT_EQ(tall.h, 960);
}

TEST(Letterbox, ClickOnEachButtonsPictureLandsOnTheButton) {
    for (const Output& o : kOutputs) {
        // the window as wide as the output, and a dense screen with half as many pointer units
        for (int density : {1, 2}) {
            plat::PresentGeometry g{800, 600, o.width, o.height, o.width / density, o.height / density};
            for (const Button& b : FrontEndButtons()) {
                const double cx = (b.rect.left + b.rect.right) / 2.0, cy = (b.rect.top + b.rect.bottom) / 2.0;
                int ox, oy;
                ShownAt(o.area, cx, cy, ox, oy);
                int x = ox / density, y = oy / density;
                plat::WindowPointToPicture(g, x, y);
                EXPECT_TRUE(x >= b.rect.left && x < b.rect.right && y >= b.rect.top && y < b.rect.bottom)
                    << b.name << " on " << o.width << "x" << o.height << " density " << density << ": (" << x
                    << ", " << y << ")";
            }
        }
    }
}

TEST(Letterbox, PointerMapsEdgeToEdgeAndBarsClampToTheNearestEdge) {
    const plat::PresentGeometry g{800, 600, 1920, 1080, 1920, 1080};
    struct Case {
        int wx, wy, px, py;
    } cases[] = {
        {240, 0, 0, 0},          // the picture's first pixel
        {1679, 1079, 799, 599},  // its last
        {960, 540, 400, 300},    // the centre
        {100, 540, 0, 300},      // the left bar
        {1900, 10, 799, 5},      // the right bar
    };
    for (const Case& c : cases) {
        int x = c.wx, y = c.wy;
        plat::WindowPointToPicture(g, x, y);
        EXPECT_EQ(x, c.px) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.py) << c.wx << "," << c.wy;
    }
    // the window of the picture's size is the picture itself
    const plat::PresentGeometry same{800, 600, 800, 600, 800, 600};
    for (int v : {0, 1, 399, 598, 599}) {
        int x = v, y = v;
        plat::WindowPointToPicture(same, x, y);
        EXPECT_EQ(x, v);
        EXPECT_EQ(y, v);
    }
}

}  // namespace
