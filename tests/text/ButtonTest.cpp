#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/ManualClock.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"

namespace {

constexpr uint16_t kBg = 0x0000;
// Frame f is a solid block of colour 0x0100 + f, so the page shows which frame landed where.
uint16_t FrameColour(int f) { return static_cast<uint16_t>(0x0100 + f); }

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputState();
        page_.assign(800 * 600, kBg);
        saved_ = g_DrawPixels;
        g_DrawPixels = page_.data();
        g_PagePitch = 1600;
        g_Rgb565 = 1;
        sheet_ = std::make_unique<Sprite>();
        for (int f = 0; f < 20; ++f) Solid(f, 8, 10);
        clock_.now = 100000;
    }
    void TearDown() override {
        g_DrawPixels = saved_;
        ResetInputState();
    }
    void Solid(int f, int w, int h) {
        std::vector<uint16_t> px(static_cast<size_t>(w) * h, FrameColour(f));
        sheet_->SetFrame(f, w, h, px.data());
    }
    void Mouse(int x, int y, int down = 0, int clicked = 0) {
        g_MouseX = x;
        g_MouseY = y;
        g_MouseDown = down;
        g_MouseClicked = clicked;
    }
    uint16_t At(int x, int y) const { return page_[y * 800 + x]; }
    void ClearPage() { page_.assign(800 * 600, kBg); }

    std::vector<uint16_t> page_;
    uint16_t* saved_ = nullptr;
    std::unique_ptr<Sprite> sheet_;
    ManualClock clock_;
};

}  // namespace

TEST_F(Buttons, FramelessHitBoxHasStrictEdges) {
    ImageButton b;
    b.Init(10, 10, -1, -1, -1, 100, 20);
    struct Case {
        int x, y;
        bool over;
    } cases[] = {
        {10, 15, false}, {11, 15, true}, {109, 15, true}, {110, 15, false},
        {50, 10, false}, {50, 11, true}, {50, 29, true},  {50, 30, false},
    };
    for (const Case& c : cases) {
        Mouse(c.x, c.y);
        b.CheckClick(kMouseClick, *sheet_);
        EXPECT_EQ(b.state, c.over ? 2 : 1) << c.x << "," << c.y;
        EXPECT_EQ(b.hoverMark, c.over ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST_F(Buttons, HoverFrameSizeIsTheHitBox) {
    Solid(1, 40, 12);  // hover frame
    Solid(0, 200, 200);  // a larger normal frame does not count
    ImageButton b;
    b.Init(100, 100, 0, 1, 2, 999, 999);
    Mouse(139, 111);
    b.CheckClick(kMouseClick, *sheet_);
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(At(100, 100), FrameColour(1));  // the hover frame is drawn while over
    Mouse(140, 111);
    b.CheckClick(kMouseClick, *sheet_);
    EXPECT_EQ(b.state, 1);
    // without a hover frame, the normal frame's size
    ImageButton n;
    n.Init(100, 100, 3, -1, -1, 0, 0);
    Mouse(105, 105);
    n.CheckClick(kMouseClick, *sheet_);
    EXPECT_EQ(n.state, 2);
}

TEST_F(Buttons, ClicksShareOneGate) {
    ImageButton a, b;
    a.Init(0, 0, -1, -1, -1, 50, 50);
    b.Init(100, 0, -1, -1, -1, 50, 50);
    Mouse(20, 20, 0, 1);
    EXPECT_TRUE(a.CheckClick(kMouseClick, *sheet_));
    EXPECT_EQ(g_MouseClicked, 0);
    clock_.Advance(299);
    Mouse(120, 20, 0, 1);
    EXPECT_FALSE(b.CheckClick(kMouseClick, *sheet_));
    EXPECT_EQ(g_MouseClicked, 0);  // consumed though refused
    // the mouse rectangle tests sit behind the same gate
    g_MouseClicked = 1;
    EXPECT_FALSE(IsMouseClicked(100, 0, 150, 50));
    clock_.Advance(1);
    g_MouseClicked = 1;
    EXPECT_TRUE(b.CheckClick(kMouseClick, *sheet_));
    clock_.Advance(100);
    g_MouseClicked = 1;
    EXPECT_FALSE(IsMouseClicked(100, 0, 150, 50));
    // a click outside is left for others
    Mouse(500, 500, 0, 1);
    clock_.Advance(1000);
    EXPECT_FALSE(a.CheckClick(kMouseClick, *sheet_));
    EXPECT_EQ(g_MouseClicked, 1);
}

TEST_F(Buttons, HeldButtonFiresEvery300ms) {
    ImageButton b;
    b.Init(0, 0, -1, -1, -1, 50, 50);
    Mouse(20, 20, 1, 0);
    int fired = 0;
    for (int t = 0; t < 1000; t += 20) {
        fired += b.CheckClick(kMouseHeld, *sheet_);
        clock_.Advance(20);
    }
    EXPECT_EQ(fired, 4);  // at 0, 300, 600 and 900 ms
}

TEST_F(Buttons, ProcessDrawsStateThenPressedAndClicksOnRelease) {
    ImageButton b;
    b.Init(200, 200, 4, 5, 6, 0, 0);
    Mouse(0, 0);
    EXPECT_FALSE(b.Process(kMouseClick, *sheet_));
    EXPECT_EQ(At(200, 200), FrameColour(4));
    ClearPage();
    Mouse(203, 203, 1, 0);  // held over it
    EXPECT_FALSE(b.Process(kMouseClick, *sheet_));
    EXPECT_EQ(At(200, 200), FrameColour(6));
    ClearPage();
    EXPECT_FALSE(b.Process(kMouseClick, *sheet_));
    EXPECT_EQ(At(200, 200), FrameColour(6));
    ClearPage();
    Mouse(203, 203, 0, 1);  // released
    EXPECT_TRUE(b.Process(kMouseClick, *sheet_));
    EXPECT_EQ(At(200, 200), FrameColour(5));
}

TEST_F(Buttons, DisabledButtonIsInert) {
    ImageButton b;
    b.Init(200, 200, 4, 5, 6, 0, 0);
    b.enabled = 0;
    Mouse(203, 203, 0, 1);
    EXPECT_FALSE(b.Process(kMouseClick, *sheet_));
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.hoverMark, 0);
    EXPECT_EQ(At(200, 200), kBg);
    EXPECT_EQ(g_MouseClicked, 1);
}

TEST_F(Buttons, DigitsOneFramePerCharacter) {
    const int digit0 = 10;  // so the minus sign lands on frame 7
    Solid(7, 4, 4);
    EXPECT_EQ(DrawDigits(100, 50, 10, digit0, -5, *sheet_, 0), 2);
    EXPECT_EQ(At(100, 50), FrameColour(7));
    EXPECT_EQ(At(110, 50), FrameColour(15));
    ClearPage();
    EXPECT_EQ(DrawDigits(100, 50, 10, digit0, 0, *sheet_, 0), 1);
    EXPECT_EQ(At(100, 50), FrameColour(10));
    EXPECT_EQ(At(110, 50), kBg);
    ClearPage();
    EXPECT_EQ(DrawDigits(0, 50, 12, digit0, 1234567890123LL, *sheet_, 0), 13);
    const int expected[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(At(12 * i, 50), FrameColour(digit0 + expected[i])) << i;
    // stepped: each digit three pixels above the one before
    ClearPage();
    EXPECT_EQ(DrawDigitsStepped(100, 100, 10, digit0, 12, *sheet_, 0), 2);
    EXPECT_EQ(At(100, 100), FrameColour(11));
    EXPECT_EQ(At(110, 97), FrameColour(12));
    EXPECT_EQ(At(110, 107), kBg);
    // a minus sign below frame 0 draws nothing and does not fail
    EXPECT_EQ(DrawDigits(0, 0, 10, 1, -1, *sheet_, 0), 2);
}

TEST_F(Buttons, TextButtonHoversOverItsTextAndFiresWithoutAGate) {
    ASSERT_TRUE(CreateUiFonts());
    const uint16_t lightBlue = MakeColor16(166, 202, 240), white = 0xFFFF;
    auto inked = [this](uint16_t colour) {
        int n = 0;
        for (int y = 195; y < 225; ++y)
            for (int x = 95; x < 150; ++x) n += At(x, y) == colour;
        return n;
    };
    TextButton b;
    b.Init(100, 200, "Start");  // five characters: the hover reaches x 139
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.enabled, 1);

    // drawn in the state it had, then hovered
    Mouse(139, 219);
    EXPECT_FALSE(b.Process(kMouseClick));
    EXPECT_GT(inked(lightBlue), 5);
    EXPECT_EQ(inked(white), 0);
    EXPECT_EQ(b.state, 2);
    ClearPage();
    b.Process(kMouseClick);
    EXPECT_GT(inked(white), 5);

    // strict edges
    for (auto [x, y] : {std::pair{100, 210}, {140, 210}, {120, 200}, {120, 220}}) {
        Mouse(x, y, 0, 1);
        EXPECT_FALSE(b.Process(kMouseClick)) << x << "," << y;
        EXPECT_EQ(b.state, 1);
        EXPECT_EQ(g_MouseClicked, 1);  // a click outside is left for others
    }

    // a click over it is taken; the next one at once fires too
    for (int i = 0; i < 2; ++i) {
        Mouse(101, 201, 0, 1);
        EXPECT_TRUE(b.Process(kMouseClick)) << i;
        EXPECT_EQ(g_MouseClicked, 0);
    }
    Mouse(101, 201, 1, 0);
    EXPECT_TRUE(b.Process(kMouseHeld));
    EXPECT_TRUE(b.Process(kMouseHeld));
    EXPECT_FALSE(b.Process(kMouseClick));

    // disabled: not drawn, and the last state still answers
    b.enabled = 0;
    ClearPage();
    Mouse(500, 500, 1, 0);
    EXPECT_TRUE(b.Process(kMouseHeld));
    EXPECT_EQ(inked(white) + inked(lightBlue), 0);
    DeleteUiFonts();
}
