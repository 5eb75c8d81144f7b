/*
 * Checks the distance rule for nearby characters and the cases in which a move sound plays. Both
 * tests share the global user rows and the local user index, so each sets them before calling. The
 * sound test writes a wave file first, then reads the sound bank to see whether an effect was
 * loaded.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "sound/SoundFixture.h"
#include "core/GameState.h"
#include "player/User.h"
#include "player/UserSounds.h"

namespace {

// Place comes through here three times per row, so the rows must survive repeated CreateUserRows
// calls.
User& Row(int row) {
    CreateUserRows();
    return GameData::Instance()->GetUsers()[row];
}
void Place(int row, int x, int y, int type) {
    Row(row).x = static_cast<int16_t>(x);
    Row(row).y = static_cast<int16_t>(y);
    Row(row).characterType = static_cast<int8_t>(type);
}

TEST(CharacterSounds, NearnessIsStrictlyInsideAThousandPixels) {
    g_localUserIndex = 0;
    Place(0, 500, 300, 0);
    struct Case {
        int dx, dy;
        bool near;
    } cases[] = {{0, 0, true},      {999, 0, true},   {1000, 0, false}, {-1000, 0, false},
                 {0, 999, true},    {0, -999, true},  {0, 1000, false}, {-999, -999, true}};
    for (const auto& c : cases) {
        Place(1, 500 + c.dx, 300 + c.dy, 0);
        GAME_SUN = 7;
        // State 7 applies the limit to each axis alone: (-999, -999) is near although the straight
        // distance is about 1413.
        EXPECT_EQ(IsUserNearLocalPlayer(1), c.near) << c.dx << "," << c.dy;
        GAME_SUN = 9;
        EXPECT_TRUE(IsUserNearLocalPlayer(1));
    }
    GAME_SUN = 7;
    EXPECT_FALSE(IsUserNearLocalPlayer(kUserCount));
    EXPECT_FALSE(IsUserNearLocalPlayer(-1));
}

TEST_F(SoundTest, MoveSoundsPlayOnlyNearThePlayer) {
    dir.Write(DiskName(g_SoundFileNames[54]), RampWave(500));
    g_localUserIndex = 0;
    Place(0, 0, 0, 1);
    Place(1, 1500, 0, 1);
    Place(2, 100, 0, 1);
    Place(3, 100, 0, 25);
    GAME_SUN = 7;
    PlayMoveSoundZ(1);
    EXPECT_EQ(GetFrontDoorSoundBank().FindEffect(54), nullptr);
    // Row 3 is close enough at 100 pixels, but its type 25 stays silent.
    PlayMoveSoundZ(3);
    PlayMoveSoundZ(kUserCount);
    EXPECT_EQ(GetFrontDoorSoundBank().EffectSlotCount(), 0u);
    PlayMoveSoundZ(2);
    EXPECT_EQ(plat::PlayingVoiceCount(), 1);
    GetFrontDoorSoundBank().StopEffect(54);
}

}  // namespace
