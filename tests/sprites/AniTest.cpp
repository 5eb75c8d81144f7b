/*
 * Checks how animation and collision files are loaded, stepped, edited and drawn. The files are
 * built in memory from records, and most tests start from the three animations of SampleAni, whose
 * sprite numbers, offsets and delays return in the expected values. Time passes by calls: each
 * Play or PlayOnce is one tick, and the current position then decides which sprite a draw uses.
 * Load failures are seen through recorded message boxes and g_bGameExit. TestPage supplies the
 * pixels that the draw tests inspect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/MessageBoxRecorder.h"
#include "SpriteTestUtil.h"
#include "media/Ani.h"
#include "media/CollisionSet.h"
#include "media/Sprite.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

namespace {

// Animation 0: slots 3, 4, -1, 5 (last position 2); animation 1: eight frames
// 10..17 with delay 0 (last position 7); animation 2: 20, -2, 21 with delays
// 1, 2, 0 (last position 2).
std::vector<uint8_t> SampleAni(const std::string& name = "Hero.ani") {
    // Each slot lists sprite, right x offset, left x offset, y offset and delay. The values are
    // all different so that a mix-up between fields or slots shows.
    AniRecord a0{2,
                 {{3, 1, 2, 3, 4}, {4, 5, 6, 7, 8}, {-1, 9, 10, 11, 12}, {5, 13, 14, 15, 16}}};
    AniRecord a1{7, {}};
    for (int i = 0; i < 8; ++i) a1.slots.push_back({10 + i, 0, 0, 0, 0});
    // A -2 slot is a blank that keeps its place and its delay, unlike the -1 slot above, which is
    // dropped on loading.
    AniRecord a2{2, {{20, 0, 0, 0, 1}, {-2, 0, 0, 0, 2}, {21, 0, 0, 0, 0}}};
    return BuildAniFile(name, 8, {a0, a1, a2});
}

Ani& Loaded(Ani& a) {
    // The name and slot count must match those the file was built with, or loading fails.
    EXPECT_TRUE(a.LoadFromMemory("p", "Hero.ani", 8, SampleAni()));
    return a;
}

// The same collision file claiming another number of animations.
std::vector<uint8_t> WithCount(std::vector<uint8_t> bytes, int32_t count) {
    // The count is a little-endian 32-bit number at offset 64, so the loop writes its low byte
    // first.
    for (int i = 0; i < 4; ++i) bytes[size_t(64 + i)] = uint8_t(uint32_t(count) >> (8 * i));
    return bytes;
}

// Positions seen after each call of Play or PlayOnce.
std::vector<int> Positions(Ani& a, int animation, int calls, bool advance = true) {
    std::vector<int> out;
    for (int i = 0; i < calls; ++i) {
        a.Play(animation, advance);
        // Read after the call, so the first entry is the position the switching call itself
        // leaves.
        out.push_back(a.GetFrame());
    }
    return out;
}

}  // namespace

// Only the sprite numbers close up when a slot is dropped; offsets and delays stay with their slot
// index. Sprite 5 stands in slot 3 with 13 to 16, but ends up in frame 2 with 9 to 12 from the
// dropped slot.
TEST(AniLoad, SlotsWithoutFrameAreLeftOutAndShiftTheRecords) {
    Ani a;
    Loaded(a);
    ASSERT_EQ(a.AnimationCount(), 3);
    struct Case {
        int position, sprite, xRight, xLeft, y, delay;
    } cases[] = {
        {0, 3, 1, 2, 3, 4},
        {1, 4, 5, 6, 7, 8},
        {2, 5, 9, 10, 11, 12},  // the records of slot 2 (the empty one) go to frame 5
    };
    for (const auto& c : cases) {
        const AniFrame* f = a.FindFrame(0, c.position);
        ASSERT_NE(f, nullptr) << c.position;
        EXPECT_EQ(f->spriteFrame, c.sprite);
        EXPECT_EQ(f->xOffsetRight, c.xRight);
        EXPECT_EQ(f->xOffsetLeft, c.xLeft);
        EXPECT_EQ(f->yOffset, c.y);
        EXPECT_EQ(f->delay, c.delay);
    }
    EXPECT_EQ(a.FindFrame(0, 3), nullptr);
    EXPECT_EQ(a.FindFrame(3, 0), nullptr);
    EXPECT_EQ(a.FindFrame(-1, 0), nullptr);
    EXPECT_EQ(a.FindFrame(2, 1), nullptr);  // blank
    // The blank is counted although FindFrame returns null for it, so a null result does not mean
    // that the position is past the end.
    EXPECT_EQ(a.GetMotion(2)->frames.size(), 3u);
}

TEST(AniLoad, MissingFileIsSilentAndEmpty) {
    TempGameDir dir;
    TestPage page;
    MessageBoxRecorder boxes;
    Ani a;
    // Loaded first, so the test also shows that a missing file clears what the object held before.
    Loaded(a);
    a.Load(".\\Data\\0\\Nope.ani", "Nope.ani", 21, ".\\Data\\0\\", "");
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    EXPECT_EQ(a.AnimationCount(), 0);
    EXPECT_EQ(a.GetSpriteFrame(), -1);
    EXPECT_EQ(a.GetSpriteIndex(), 0);
    EXPECT_EQ(a.GetXOffset(1), 0);
    Sprite s;
    // Drawing an empty animation must do nothing, even with a sprite that has no frames.
    a.Draw(0, 0, 1, &s);
}

TEST(AniLoad, ForeignOrCutFilesShowTheBoxAndQuit) {
    auto good = SampleAni();
    // Each row breaks one thing: the name, the length, the slot count given by the caller or the
    // animation count in the header. That count sits at bytes 68 to 71, low byte first, so 0x80 in
    // byte 71 makes it negative and FF FF FF 7F makes it the largest positive value.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int slots;
    } cases[] = {
        {"another name", SampleAni("Other.ani"), 8},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), 8},
        {"more slots than the file holds", good, 9},
        {"negative count", [&] {
             auto b = good;
             b[71] = 0x80;
             return b;
         }(),
         8},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 64), 8},
        {"count far beyond the file", [&] {
             auto b = good;
             b[68] = b[69] = b[70] = 0xFF;
             b[71] = 0x7F;
             return b;
         }(),
         8},
        {"negative slots", good, -1},
    };
    for (const auto& c : cases) {
        TestPage page;
        MessageBoxRecorder boxes;
        Ani a;
        EXPECT_FALSE(a.LoadFromMemory("Data\\Hero.ani", "Hero.ani", c.slots, c.bytes)) << c.what;
        ASSERT_EQ(boxes.calls.size(), 1u) << c.what;
        EXPECT_EQ(boxes.calls[0].text, "Data\\Hero.ani, Hero.ani " + plat::Utf8ToCp949("애니 파일이 아닙니다"));
        EXPECT_EQ(boxes.calls[0].caption, "");
        EXPECT_TRUE(g_bGameExit);
        // A refused file leaves no partly loaded animations behind.
        EXPECT_EQ(a.AnimationCount(), 0);
    }
}

TEST(AniPlay, LoopsWithItsDelays) {
    Ani a;
    Loaded(a);
    // frame 0 (delay 1): the switching call and one more; blank frame 1 (delay
    // 2): 4 calls; frame 2 (delay 0): 2 calls; then frame 0 again for 3 calls.
    std::vector<int> want = {0, 0, 1, 1, 1, 1, 2, 2, 0, 0, 0, 1};
    a.SetFrame(0);
    // Play restarts only when the animation changes, so another one has to be current for the
    // first call below to count as a switch.
    a.Play(1, true);  // make another animation current first
    EXPECT_EQ(Positions(a, 2, int(want.size())), want);
}

TEST(AniPlay, ZeroDelaysMoveEverySecondCallAndNoAdvanceNeverMoves) {
    Ani a;
    Loaded(a);
    // A frame with delay d lasts d + 2 calls, or d + 1 right after a switch because the switching
    // call already counts as a tick. With delay 0 that is one call for frame 0 and two for each
    // later frame.
    EXPECT_EQ(Positions(a, 1, 6), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    int tick = a.Tick();
    EXPECT_EQ(Positions(a, 1, 5, false), (std::vector<int>{3, 3, 3, 3, 3}));
    // The tick goes on counting without advance; only the position is held.
    EXPECT_EQ(a.Tick(), tick + 5);
}

TEST(AniPlay, SwitchingRestartsTheNewAnimation) {
    Ani a;
    Loaded(a);
    a.Play(1, true);
    // Position 7 does not exist in animation 0, so the switch has to reset it.
    a.SetFrame(7);
    a.Play(0, true);
    EXPECT_EQ(a.CurrentAnimation(), 0);
    EXPECT_EQ(a.GetFrame(), 0);
    EXPECT_EQ(a.Tick(), 1);
    EXPECT_EQ(a.GetSpriteFrame(), 3);
    // An animation number out of range leaves the current animation as it was.
    a.Play(7, true);  // out of range: nothing
    EXPECT_EQ(a.CurrentAnimation(), 0);
}

TEST(AniPlay, PlayOnceStopsOnTheLastFrame) {
    // Six frames with last position 3: frames 4 and 5 exist but must never be shown.
    AniRecord once{3, {}};
    for (int i = 0; i < 6; ++i) once.slots.push_back({i, 0, 0, 0, 0});
    Ani a;
    // The one-slot animation in front makes the tested one number 1.
    ASSERT_TRUE(a.LoadFromMemory("p", "x.ani", 6, BuildAniFile("x.ani", 6, {AniRecord{0, {{0}}}, once})));
    std::vector<int> positions;
    std::vector<bool> done;
    for (int i = 0; i < 10; ++i) {
        done.push_back(a.PlayOnce(1));
        positions.push_back(a.GetFrame());
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
    // Frame 3 is reached on call 6, and true comes on call 8, when its time is up. The position
    // then stays and the wait starts over, so true returns on every second call instead of staying
    // set. A caller has to act on it when it appears.
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, false, false, false, true, false, true}));

    // a position left by a longer animation does not keep a shorter one from starting
    Ani b;
    Loaded(b);
    b.Play(1, true);
    b.SetFrame(6);
    // Position 6 lies past the last position of animation 2, which is 2. The switch must reset it
    // before the end is tested, or the animation would be reported as done without being shown.
    EXPECT_FALSE(b.PlayOnce(2));
    EXPECT_EQ(b.CurrentAnimation(), 2);
    EXPECT_EQ(b.GetFrame(), 0);
}

TEST(AniPlay, ClampAndDelays) {
    Ani a;
    Loaded(a);
    a.Play(0, true);
    a.SetFrame(2);
    EXPECT_FALSE(a.ClampToLastFrame(0));
    EXPECT_FALSE(a.ClampToLastFrame(9));

    // 4 - 100 stops at 0; the decrease never leaves a negative delay.
    a.DecreaseDelay(0, 0, 100);
    EXPECT_EQ(a.FindFrame(0, 0)->delay, 0);
    a.IncreaseDelay(0, 1, -20);  // the one-frame increase does not stop at 0
    EXPECT_EQ(a.FindFrame(0, 1)->delay, -12);
    // Unlike the one-frame increase, this one stops at 0: frame 2 goes from 12 to 2, and frame 1
    // from -12 to 0 instead of -22.
    a.IncreaseAllDelays(-10);
    EXPECT_EQ(a.FindFrame(0, 2)->delay, 2);
    EXPECT_EQ(a.FindFrame(0, 1)->delay, 0);
    a.DecreaseAllDelays(5);
    EXPECT_EQ(a.FindFrame(0, 2)->delay, 0);
    a.SetDelay(0, 2, 9);
    EXPECT_EQ(a.FindFrame(0, 2)->delay, 9);

    Ani copy;
    copy.Assign(a);
    EXPECT_EQ(copy.AnimationCount(), 3);
    EXPECT_EQ(copy.GetFrame(), 2);
    // Assign copies the position and the edited delays, but the copy counts its ticks from 0.
    EXPECT_EQ(copy.Tick(), 0);
    EXPECT_EQ(copy.FindFrame(0, 2)->delay, 9);
}

TEST(AniDraw, DrawsAtThePositionLessTheOffsets) {
    TestPage page(0);
    Sprite s;
    SpriteImage dot{1, 1, {0xFFFF}};
    s.SetFrame(3, 1, 1, dot.pixels.data());
    Ani a;
    Loaded(a);
    a.Play(0, true);  // frame 3: x offsets 1 (right) and 2 (left), y offset 3
    a.Draw(100, 100, 1, &s);
    // Direction 1 uses the right offset, 100 - 1 = 99, and direction 2 the left one, 100 - 2 = 98.
    // Both use y = 100 - 3 = 97.
    EXPECT_EQ(page.At(99, 97), 0xFFFF);
    a.Draw(100, 100, 2, &s);
    EXPECT_EQ(page.At(98, 97), 0xFFFF);
    // the blinking draw shows on every second call
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
        // Cleared before each call, since a dot left by an earlier draw would be counted as shown.
        page.At(99, 97) = 0;
        a.DrawBlinking(100, 100, 1, &s);
        shown += page.At(99, 97) == 0xFFFF;
    }
    EXPECT_EQ(shown, 2);
}

TEST(AniDraw, BlankFrameKeepsItsPlaceButDrawsNothing) {
    TestPage page(0);
    Sprite s;
    const uint16_t dot = 0xFFFF;
    // Both neighbours of the blank get a visible dot, so drawing either of them in its place would
    // light a pixel.
    for (int f : {20, 21}) s.SetFrame(f, 1, 1, &dot);
    Ani a;
    Loaded(a);
    a.Play(2, true);  // frame 20, delay 1
    a.Play(2, true);
    a.Play(2, true);  // moves on to the blank
    ASSERT_EQ(a.GetFrame(), 1);
    EXPECT_EQ(a.GetSpriteFrame(), -1);
    EXPECT_EQ(a.GetCurrentFrameRecord(), nullptr);
    a.Draw(100, 100, 1, &s);
    a.DrawAlpha(100, 100, 2, &s, 0);
    a.DrawSilhouette(100, 100, 1, &s, 0x1111);
    EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == 0; }));
    // Read from the motion directly, because FindFrame gives null for a blank.
    EXPECT_EQ(a.GetMotion(2)->frames[1].delay, 2);  // its delay still counts
}

TEST(CollisionSet, BoxesByAnimationAndSlot) {
    // A record is kind, left, top, right, bottom.
    std::vector<std::vector<ColRecord>> anims = {
        {{1, -5, -10, 5, 0}, {0, 1, 1, 1, 1}, {2, 3, 4, 5, 6}},
        {{-1, 9, 9, 9, 9}},
    };
    CollisionSet c;
    // The file carries the name in capitals and is still accepted, so the name check ignores case.
    ASSERT_TRUE(c.LoadFromMemory("p", "Hero.col", 3, BuildColFile("HERO.COL", 3, anims)));
    ASSERT_EQ(c.AnimationCount(), 2);
    // Where there is no box the getters return 0, whether the kind is 0 or negative or the
    // animation or slot is out of range. Kind 0 is therefore the sign for "no box"; a coordinate
    // of 0 is not, since the first box has bottom 0.
    struct Case {
        int animation, slot, kind, left, bottom;
    } cases[] = {
        {0, 0, 1, -5, 0}, {0, 1, 0, 0, 0},  // kind 0: no box
        {0, 2, 2, 3, 6},  {1, 0, 0, 0, 0},  // negative kind: no box
        {2, 0, 0, 0, 0},  {-1, 0, 0, 0, 0}, {0, 3, 0, 0, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetKind(k.animation, k.slot), k.kind) << k.animation << "/" << k.slot;
        EXPECT_EQ(c.GetLeft(k.animation, k.slot), k.left);
        EXPECT_EQ(c.GetBottom(k.animation, k.slot), k.bottom);
    }
    EXPECT_EQ(c.FindBox(2, 0), nullptr);
    // Slot 1 has no box, yet the next one still answers to slot 2: boxes are found by their slot
    // number, not by their place in the list.
    EXPECT_EQ(c.FindBox(0, 2)->slot, 2);
    CollisionSet copy;
    copy.Assign(c);
    EXPECT_EQ(copy.GetTop(0, 0), -10);
    EXPECT_EQ(copy.GetRight(0, 2), 5);
}

TEST(CollisionSet, MissingForeignAndCutFilesEndTheGame) {
    TempGameDir dir;
    auto good = BuildColFile("Hero.col", 3, {{{1, 0, 0, 1, 1}}});
    // The missing row has to come first, because every later row writes Data/Hero.col into the
    // shared folder and nothing removes it. A missing file puts the path in the caption; a damaged
    // one puts path and name in the text and leaves the caption empty.
    struct Case {
        const char* what;
        const char* path;
        std::vector<uint8_t> bytes;  // empty: no file
        const char* text;
        const char* caption;
    } cases[] = {
        {"missing", "Data\\Hero.col", {}, "로딩 에러", "Data\\Hero.col"},
        {"foreign", "Data\\Hero.col", BuildColFile("Heroine.col", 3, {}), "Data\\Hero.col, Hero.col 애니 파일이 아닙니다",
         ""},
        {"cut", "Data\\Hero.col", std::vector<uint8_t>(good.begin(), good.end() - 4),
         "Data\\Hero.col, Hero.col 애니 파일이 아닙니다", ""},
        {"negative count", "Data\\Hero.col", WithCount(good, -1), "Data\\Hero.col, Hero.col 애니 파일이 아닙니다", ""},
        {"count far beyond the file", "Data\\Hero.col", WithCount(good, 0x7FFFFFFF),
         "Data\\Hero.col, Hero.col 애니 파일이 아닙니다", ""},
    };
    for (const auto& c : cases) {
        TestPage page;
        if (!c.bytes.empty()) dir.Write("Data/Hero.col", AsString(c.bytes));
        MessageBoxRecorder boxes;
        CollisionSet set;
        set.Load(c.path, "Hero.col", 3, "Data\\", "");
        ASSERT_EQ(boxes.calls.size(), 1u) << c.what;
        EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949(c.text)) << c.what;
        EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949(c.caption)) << c.what;
        // Missing collision data ends the game, whereas a missing animation file is passed over
        // without a box.
        EXPECT_TRUE(g_bGameExit) << c.what;
        EXPECT_EQ(set.AnimationCount(), 0);
    }
}
