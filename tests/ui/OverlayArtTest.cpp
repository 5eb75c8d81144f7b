// The sample game folder holds every frame the overlays draw, at the sizes
// their hit boxes and positions need.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "media/Ani.h"
#include "media/Sprite.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

namespace {

// Loads with the arguments of the matching table row. A path that is not in the table gives an
// empty sheet without an error, which shows up later as a missing frame.
std::unique_ptr<Sprite> LoadSheet(const char* path) {
    auto sheet = std::make_unique<Sprite>();
    for (const InterfaceSheet& s : kInterfaceSheets)
        if (std::string(s.path) == path) sheet->Load(s.path, s.entry, s.folder, s.archive);
    return sheet;
}

// A width or height of 0 means that side is not checked. The ASSERT leaves only this helper, so
// the calling test goes on to its next frame.
void ExpectFrame(const Sprite& sheet, int frame, int width, int height) {
    SCOPED_TRACE(frame);
    ASSERT_NE(sheet.GetFrame(frame), nullptr);
    EXPECT_TRUE(sheet.GetFrame(frame)->HasPixels());
    if (width) {
        EXPECT_EQ(sheet.GetWidth(frame), width);
    }
    if (height) {
        EXPECT_EQ(sheet.GetHeight(frame), height);
    }
}

TEST(OverlayArt, SampleSheetsHoldTheOverlayFrames) {
    // The folder must be in place before any sheet loads, because the table's paths are relative.
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    MessageBoxRecorder boxes;
    auto interface = LoadSheet(".\\Data\\Interface.spr");
    auto world = LoadSheet(".\\Data\\World.spr");
    auto pub = LoadSheet(".\\Data\\PublicInterface.spr");
    // A load that reports a problem in a message box stops the test here, before the frames are
    // looked at.
    ASSERT_TRUE(boxes.calls.empty());

    // 800 - 2 * 231 = 338 pixels, which leaves a margin of 231 on each side.
    ExpectFrame(*interface, 19, 800 - 2 * 231, 0);  // the banner sits centred
    for (int f = kMarkerFirstFrame; f <= kMarkerLastFrame; ++f) ExpectFrame(*interface, f, 0, 0);
    ExpectFrame(*interface, kQuickMenuPanelFrame, 0, 0);
    // The row pictures must be exactly as large as the area that reacts to the mouse.
    for (int frame : kQuickMenuRowFrames)
        ExpectFrame(*interface, frame, kQuickMenuRowRight - kQuickMenuRowLeft, kQuickMenuRowHeight);

    for (int f : {53, 54}) ExpectFrame(*world, f, 0, 0);
    ExpectFrame(*world, 52, 393, 186);
    for (const PopupPicture& p : kPopupPictures) ExpectFrame(*world, p.frame, 0, 0);
    // the popups' pictures are centred as drawn, and their buttons lie on them
    ExpectFrame(*world, 181, 317, 451);
    ExpectFrame(*world, 178, 298, 467);
    ExpectFrame(*world, 193, 397, 255);
    for (const PopupCloseButton& b : kPopupCloseButtons) {
        // A button that is not drawn has no hover or pressed picture to compare with its
        // rectangle.
        if (!b.drawn) continue;
        ExpectFrame(*world, kPopupCloseHover, b.rect.Width(), b.rect.Height());
        ExpectFrame(*world, kPopupClosePressed, b.rect.Width(), b.rect.Height());
        // Pairs each button with the pictures of its own popup kind. The picture must stay within
        // the page's 800 columns and reach at least to the button's right and bottom edges, or the
        // button would hang outside it.
        for (const PopupPicture& p : kPopupPictures) {
            if (p.kind != b.kind) continue;
            EXPECT_LE(p.x + world->GetWidth(p.frame), 800);
            EXPECT_GE(p.x + world->GetWidth(p.frame), b.rect.right) << b.kind;
            EXPECT_GE(p.y + world->GetHeight(p.frame), b.rect.bottom) << b.kind;
        }
    }
    // The hover frame and the one after it share the button's rectangle, so both must have its
    // size.
    for (int f : {kDailyAcceptHover, kDailyAcceptHover + 1})
        ExpectFrame(*world, f, kDailyAcceptButton.Width(), kDailyAcceptButton.Height());
    for (int f : {kDailyDeclineHover, kDailyDeclineHover + 1})
        ExpectFrame(*world, f, kDailyDeclineButton.Width(), kDailyDeclineButton.Height());

    for (int f = 0; f < 3; ++f) ExpectFrame(*pub, f, kScrollButtonSize, kScrollButtonSize);
}

TEST(OverlayArt, ButtonAnimationsPlayFramesOfTheInterfaceSheet) {
    InGameFolder game;
    ASSERT_TRUE(game.ok());
    MessageBoxRecorder boxes;
    auto interface = LoadSheet(".\\Data\\Interface.spr");
    auto ui = std::make_unique<UiState>();
    // Covers the sheet and the UiState together, as both are made while the recorder listens.
    ASSERT_TRUE(boxes.calls.empty());
    for (int i = 0; i < kUiButtonAniCount; ++i) {
        SCOPED_TRACE(i);
        const Ani& ani = ui->buttonAnis[i];
        // An ASSERT, since with no animation the loop below would pass without checking a frame.
        ASSERT_GE(ani.AnimationCount(), 1);
        for (int a = 0; a < ani.AnimationCount(); ++a)
            for (const AniFrame& f : ani.GetMotion(a)->frames) {
                // A negative number cannot index the sheet, so it is skipped before GetFrame is
                // asked for it.
                if (f.spriteFrame < 0) continue;
                EXPECT_TRUE(interface->GetFrame(f.spriteFrame)->HasPixels()) << f.spriteFrame;
            }
    }
    // the cash shop button also has its idle animation
    EXPECT_GE(ui->buttonAnis[kCashShopButtonAni].AnimationCount(), 2);
}

}  // namespace
