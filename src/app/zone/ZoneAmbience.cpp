/*
 * Plays background sounds and a rain loop, and moves and draws the butterflies, fish and birds of
 * a few zones. Start loads the sounds and Update then plays them; SpawnZoneCritters fills the
 * critter slots, after which the matching Update and Draw methods work on them. The critters share
 * one set of ten slots: butterflies take 0 to 4, fish 5 to 9 and birds all ten, so birds cannot
 * exist beside the other two. The hidden flag is read in opposite ways: 0 shows a butterfly, 1
 * shows a fish.
 */
#include "app/zone/ZoneAmbience.h"

#include <string>

#include "app/kit/RandBelow.h"
#include "core/GameData.h"
#include "media/SoundFrontDoor.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/MapClass.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

WorldAmbience g_WorldAmbience;
ZoneCritters g_ZoneCritters;
Sprite CritterSheet;

namespace {
const char* const kBackgroundFiles[4] = {
    "Sound\\World\\01\\Back01.wav", "Sound\\World\\01\\Back02.wav",
    "Sound\\World\\01\\Back03.wav", "Sound\\World\\01\\Back04.wav",
};
constexpr const char* kRainFile = "Sound\\World\\01\\Raining.wav";
constexpr int kBirdStartleSound = 315;
constexpr int kFishSlotFirst = 5;
constexpr int kButterflyCount = 5;

// 0 up to just under 2; exactly 0 takes the fixed speed
float RandomSpeed(float fixed) {
    const float s = 2.0f * static_cast<float>(GameRand()) / 32768.0f;
    return s == 0.0f ? fixed : s;
}
// The difference of two draws gives either sign and favours small values. With span 2, draws of
// 20000 and 12000 give 16000 / 32768, about 0.49. Equal draws would leave the critter still, so
// they take the fixed speed.
float SignedSpeed(int span, float fixed) {
    const int a = GameRand(), b = GameRand();
    const float v = static_cast<float>(span * a - span * b) / 32768.0f;
    return v == 0.0f ? fixed : v;
}
bool Blocks(int code) { return code == 1 || code == 2; }
// An animation that never loaded counts as ended, so a critter cannot stay stuck in it.
bool PlayOnceEnded(Ani& ani, int animation) {
    if (ani.AnimationCount() <= animation) return true;
    return ani.PlayOnce(animation);
}
}  // namespace

void WorldAmbience::Start(int zone) {
    const ZoneTable* table = GameZoneTable();
    // Zones outside mission group 0 return here, before anything is loaded or stopped.
    if (!table || table->GetMissionGroup(zone) != 0) return;
    for (int i = 0; i < 4; ++i) {
        // A sound loaded on an earlier zone entry is kept, so repeated calls load nothing twice.
        if (backgroundSounds[i]) continue;
        backgroundSounds[i] = std::make_unique<SoundEffect>();
        backgroundSounds[i]->Load(kBackgroundFiles[i], 1);
    }
    if (g_pWorldMap && g_pWorldMap->rainOn) {
        if (!rainSound) {
            rainSound = std::make_unique<SoundEffect>();
            rainSound->Load(kRainFile, 1);
        }
    } else if (rainSound) {
        // The rain sound is silenced but kept, so the next rainy map need not load it again.
        rainSound->Stop();
    }
}

void WorldAmbience::Update() {
    if (rainSound && g_pWorldMap && g_pWorldMap->rainOn) rainSound->PlayLoop();
    // One value in a thousand passes, so a background sound is a rare event per call.
    if (RandBelow(1000) != 2) return;
    // The draw covers all five slots while Start fills 0 to 3, so the null test below is needed
    // when 4 comes up.
    const int slot = RandBelow(5);
    if (backgroundSounds[slot]) backgroundSounds[slot]->Play();
}

void WorldAmbience::Stop() {
    if (rainSound) rainSound->Stop();
    for (auto& s : backgroundSounds)
        if (s) s->Stop();
}

// AmbientSounds is an alias, so this defines WorldAmbience::Release. Playback stops while the
// objects still exist; the pointers are null afterwards, and a later Start loads the sounds anew.
void AmbientSounds::Release() {
    Stop();
    rainSound.reset();
    for (auto& s : backgroundSounds) s.reset();
}

void ZoneCritters::LoadAnimation(int slot, const char* name) {
    const std::string path = std::string(".\\Data\\") + name;
    animations[slot].Load(path.c_str(), name, 21, ".\\Data\\", kCritterArchive);
}

void ZoneCritters::SpawnButterflies() {
    static const char* const kNames[4] = {"ButterFly0.ani", "ButterFly1.ani", "ButterFly2.ani", "ButterFly3.ani"};
    for (int i = 0; i < kButterflyCount; ++i) {
        hidden[i] = 0;
        // The product must come before the division, since GameRand() / 32768 alone would be 0 in
        // integers. With 100 columns and a draw of 16384: 98 * 32 * 16384 / 32768 + 120 = 1688
        // pixels.
        x[i] = static_cast<float>((GetMapRightColumn() - 2) * 32 * GameRand() / 32768 + 120);
        y[i] = static_cast<float>((GetMapBottomRow() - 4) * 32 * GameRand() / 32768 + 120);
        vx[i] = SignedSpeed(2, 0.3f);
        vy[i] = SignedSpeed(2, 0.3f);
        // Facing 1 goes with movement to the right, 2 with movement to the left or none.
        facing[i] = vx[i] > 0 ? 1 : 2;
        LoadAnimation(i, kNames[RandBelow(4)]);
    }
}

void ZoneCritters::SpawnFish() {
    static const int kPositions[5][2] = {{419, 443}, {1281, 440}, {1412, 633}, {527, 629}, {1678, 313}};
    for (int i = kFishSlotFirst; i < kCritterSlots; ++i) {
        // For the fish slots 1 means in play; UpdateFish and DrawFish skip a slot holding 0.
        hidden[i] = 1;
        LoadAnimation(i, RandBelow(2) ? "BigObjectFish.ani" : "SmallObjectFish.ani");
        swimSteps[i] = 0;
        state[i] = 0;
        facing[i] = 1;
        // The speed runs from 0 to just under 0.5 and has no sign, because UpdateFish takes the
        // direction from facing.
        vx[i] = static_cast<float>(GameRand()) * 0.5f / 32768.0f;
        vy[i] = 0;
        x[i] = static_cast<float>(kPositions[i - kFishSlotFirst][0]);
        y[i] = static_cast<float>(kPositions[i - kFishSlotFirst][1]);
    }
}

void ZoneCritters::SpawnBirds() {
    for (int i = 0; i < kCritterSlots; ++i) {
        hidden[i] = 0;
        x[i] = static_cast<float>(GetMapRightColumn() * 32 * GameRand() / 32768 + 32);
        y[i] = static_cast<float>((GetMapBottomRow() - 4) * 32 * GameRand() / 32768 + 32);
        vx[i] = SignedSpeed(5, 2.5f);
        vy[i] = SignedSpeed(5, 2.5f);
        state[i] = 0;
        facing[i] = vx[i] > 0 ? 1 : 2;
        LoadAnimation(i, RandBelow(2) ? "Bird1.ani" : "Bird0.ani");
    }
}

// Moves first, then looks 32 pixels to each side of the new position: at x 100.7 it probes 68 and
// 132. A wall or map edge on the left or top sets a positive speed, one on the right or bottom a
// negative one. The right and bottom tests come later, so they win when both sides are blocked.
void ZoneCritters::Fly(int i, float fixed) {
    animations[i].Play(0, true);
    x[i] += vx[i];
    y[i] += vy[i];
    const int ix = static_cast<int>(x[i]), iy = static_cast<int>(y[i]);
    const int left = GetMapAttribute(ix - 32, iy), up = GetMapAttribute(ix, iy - 32);
    const int right = GetMapAttribute(ix + 32, iy), down = GetMapAttribute(ix, iy + 32);
    if (x[i] < 0 || Blocks(left)) vx[i] = RandomSpeed(fixed);
    if (y[i] < 0 || Blocks(up)) vy[i] = RandomSpeed(fixed);
    if (x[i] > GetMapRightColumn() * 32 || Blocks(right)) vx[i] = -RandomSpeed(fixed);
    if (y[i] > GetMapBottomRow() * 32 || Blocks(down)) vy[i] = -RandomSpeed(fixed);
    facing[i] = vx[i] > 0 ? 1 : 2;
}

void ZoneCritters::UpdateButterflies() {
    for (int i = 0; i < kButterflyCount; ++i)
        if (!hidden[i]) Fly(i, 0.3f);
}

void ZoneCritters::UpdateFish() {
    for (int i = kFishSlotFirst; i < kCritterSlots; ++i) {
        if (!hidden[i]) continue;
        // State 1 is a pause: the fish plays animation 1 in place, and neither its position nor
        // its step count changes until that ends.
        if (state[i] == 1) {
            if (PlayOnceEnded(animations[i], 1)) {
                state[i] = 0;
                animations[i].Reset();
            }
            continue;
        }
        animations[i].Play(0, true);
        x[i] += facing[i] == 1 ? vx[i] : -vx[i];
        // The old count is compared, so 0 to 270 pass and the turn comes on the 272nd step, after
        // that step's move. Both legs are equally long, which keeps the fish on one stretch: at
        // speed 0.25 it covers 68 pixels each way.
        if (swimSteps[i]++ > kFishTurnAfter) {
            swimSteps[i] = 0;
            facing[i] = facing[i] == 1 ? 2 : 1;
        }
        if (RandBelow(500) == 5) {
            state[i] = 1;
            animations[i].Reset();
        }
    }
}

void ZoneCritters::UpdateBirds() {
    const User* local = LocalUser();
    for (int i = 0; i < kCritterSlots; ++i) {
        if (state[i] == 0) {
            Fly(i, 2.5f);
            if (local && local->mobileRamActive) {
                const float rx = local->mobileRamX, ry = local->mobileRamY;
                // Overlap of a 28 by 13 box at the ram position with a box from 30 before to 45
                // past the bird. For a bird at (500, 300), rx must lie between 442 and 545 and ry
                // between 257 and 345.
                if (x[i] - 30 < rx + 28 && rx < x[i] + 45 && y[i] - 30 < ry + 13 && ry < y[i] + 45) {
                    PlaySoundEffect(kBirdStartleSound, 1);
                    // In state 1 the bird skips Fly, so it hangs in place until animation 1 ends,
                    // and it cannot be startled again meanwhile.
                    state[i] = 1;
                    animations[i].Reset();
                }
            }
        } else if (PlayOnceEnded(animations[i], 1)) {
            state[i] = 0;
        }
    }
}

namespace {
void DrawSlot(const ZoneCritters& c, int i) {
    // Positions are map pixels held as floats; they are cut to whole pixels before the view offset
    // is taken off.
    c.animations[i].Draw(static_cast<int>(c.x[i]) - GetMapViewX(), static_cast<int>(c.y[i]) - GetMapViewY(),
                         c.facing[i], &CritterSheet);
}
}  // namespace

void ZoneCritters::DrawButterflies() const {
    for (int i = 0; i < kButterflyCount; ++i)
        if (!hidden[i]) DrawSlot(*this, i);
}

void ZoneCritters::DrawFish() const {
    for (int i = kFishSlotFirst; i < kCritterSlots; ++i)
        if (hidden[i]) DrawSlot(*this, i);
}

void ZoneCritters::DrawBirds() const {
    for (int i = 0; i < kCritterSlots; ++i) DrawSlot(*this, i);
}

// Other zones leave the slots as they were; what is moved and drawn depends on which Update and
// Draw methods the caller picks.
void SpawnZoneCritters(int zone) {
    if (zone == kFishingZone) {
        g_ZoneCritters.SpawnButterflies();
        g_ZoneCritters.SpawnFish();
    } else if (zone == kReversedGatesZone || zone == kSkyArenaZone) {
        g_ZoneCritters.SpawnBirds();
    }
}
