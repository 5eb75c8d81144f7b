/*
 * Checks that releasing the left mouse button, sent through WindowProc, starts the interface click
 * sound, for a single release and for a double click's second one, and that nothing plays while
 * g_SoundOn is 0.
 */
#include <gtest/gtest.h>

#include "support/ManualClock.h"
#include "app/frame/WindowProc.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "sound/SoundFixture.h"

namespace {

TEST_F(SoundTest, LeftReleasePlaysTheClick) {
    dir.Write("Sound/click.wav", RampWave(500));
    ClearHooks();
    InitSound();
    ManualClock clock;
    ResetInputState();
    WindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(plat::IsInterfaceSoundPlaying());
    // Stopped by hand, so that the next check can only pass if the second release starts the sound
    // anew.
    plat::StopInterfaceSound();
    // the second release of a double click clicks too
    clock.Advance(100);
    WindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(g_MouseDoubleClicked, 1);
    EXPECT_TRUE(plat::IsInterfaceSoundPlaying());
    plat::StopInterfaceSound();
    g_SoundOn = 0;
    WindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(plat::IsInterfaceSoundPlaying());
    // Put back on, as the switch is a global that outlives this test.
    g_SoundOn = 1;
    // the release order reaches both devices
    ReleaseMusic();
    ReleaseSound();
    EXPECT_FALSE(g_EffectSound);
    ClearHooks();
}

}  // namespace
