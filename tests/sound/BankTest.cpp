/*
 * Tests the sound bank, the lookups that pick monster and move sounds, and the sound files of the
 * game folder. The bank loads a sound on first use and keeps the outcome in a slot, so return
 * value, slot state and voice count are read together. Order of calls matters, because the first
 * play decides how many buffers an effect gets. The fixture tests write their own wave files and
 * advance playback with Render; the two plain tests need neither.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "SoundFixture.h"
#include "core/Hooks.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "media/SoundFrontDoor.h"
#include "media/SoundBank.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

TEST_F(SoundTest, BankRemembersAFailedLoad) {
    SoundBank bank;
    // The failed load is reported as -1 once. Later plays return 0 because the slot already holds
    // state -1, so 0 does not prove that anything is heard.
    EXPECT_EQ(bank.PlayEffect(4), -1);
    EXPECT_EQ(bank.FindEffect(4)->state, -1);
    EXPECT_EQ(bank.PlayEffect(4), 0);
    // the file turning up later does not help: the failure sticks
    dir.Write(DiskName(g_SoundFileNames[4]), RampWave(100));
    EXPECT_EQ(bank.PlayEffect(4), 0);
    EXPECT_EQ(bank.PlayEffectLoop(4), 0);
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);
    EXPECT_EQ(bank.FindEffect(4)->state, -1);
}

TEST_F(SoundTest, BankBufferCountFollowsTheFirstUse) {
    for (int i : {0, 1, 2}) dir.Write(DiskName(g_SoundFileNames[i]), RampWave(1000));
    SoundBank bank;
    // first played once: two copies overlap, a third cuts the first
    EXPECT_EQ(bank.PlayEffect(0), 0);
    Render(10);
    bank.PlayEffect(0);
    EXPECT_EQ(plat::PlayingVoiceCount(), 2);
    bank.PlayEffect(0);
    EXPECT_EQ(plat::PlayingVoiceCount(), 2);
    EXPECT_EQ(bank.FindEffect(0)->sound->GetWave()->bufferCount, 2);
    // so it cannot loop
    bank.StopEffect(0);
    bank.PlayEffectLoop(0);
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);

    // first played looping: one buffer, so a one-shot play restarts nothing
    EXPECT_EQ(bank.PlayEffectLoop(1), 0);
    Render(10);
    bank.PlayEffect(1);
    EXPECT_EQ(plat::PlayingVoiceCount(), 1);
    EXPECT_EQ(bank.FindEffect(1)->sound->GetWave()->buffers[0]->GetPosition(), 20u);
    bank.StopEffect(1);

    // stopping what never played leaves an empty slot; a later play loads it
    const size_t slots = bank.EffectSlotCount();
    // The stop adds a slot without loading a sound, which is why the count grows while FindEffect
    // still gives null. Callers must allow for that null.
    EXPECT_EQ(bank.StopEffect(2), 0);
    EXPECT_EQ(bank.EffectSlotCount(), slots + 1);
    EXPECT_EQ(bank.FindEffect(2), nullptr);
    EXPECT_EQ(bank.PlayEffect(2), 0);
    EXPECT_EQ(bank.FindEffect(2)->state, 1);
    EXPECT_EQ(plat::PlayingVoiceCount(), 1);
}

TEST_F(SoundTest, MonsterSoundsByIdAndKind) {
    dir.Write("Sound/Monster/5/Wait1.wav", RampWave(100));
    SoundBank bank;
    EXPECT_EQ(bank.PlayMonsterSound(5, 20), 0);
    // The key is id * 100 + kind, so id 5 and kind 20 give 520.
    ASSERT_TRUE(bank.FindMonsterSound(520));
    EXPECT_EQ(bank.FindMonsterSound(520)->state, 1);
    EXPECT_EQ(plat::PlayingVoiceCount(), 1);
    EXPECT_EQ(bank.PlayMonsterSound(5, 19), -1);
    EXPECT_EQ(bank.PlayMonsterSound(5, 19), 0);
    EXPECT_EQ(bank.PlayMonsterSound(-1, 20), -1);
    // 2000000000 * 100 + 18 does not fit in a 32-bit int, so such an id has to be refused like a
    // negative one.
    EXPECT_EQ(bank.PlayMonsterSound(2000000000, 18), -1);
    // -80 is the key that id -1 would have formed; the refused call must leave no entry under it.
    EXPECT_FALSE(bank.FindMonsterSound(-100 + 20));

    // The rows probe the edges of the kind ranges. Attack names count from kind 3, so kind 7 gives
    // attack4, and wait names count from 19, so kind 21 gives Wait2.
    struct Kind {
        int kind;
        const char* name;
    } kinds[] = {{3, "attack0"}, {7, "attack4"}, {8, "Jump"},  {10, "Jump"},  {11, ""},     {12, "damage"},
                 {14, "damage"}, {18, "death"},  {19, "Wait0"}, {21, "Wait2"}, {22, ""},    {0, ""}};
    for (const auto& k : kinds) EXPECT_STREQ(MonsterSoundName(k.kind), k.name) << k.kind;
}

TEST(CharacterSounds, MoveTable) {
    // The enumerators serve as column numbers, Z = 0 to SF = 16, so their order must match the
    // table's; the loop below relies on the same 17 columns.
    enum { Z, X, DashZ, DashX, Z2, ZX, XC, CV, ZC, XV, V, V2, AS, SD, DF, AD, SF };
    struct Case {
        int type, beast, attack, column, index;
    } cases[] = {
        {0, 0, 0, Z, 40},     {0, 0, 0, XV, -1},    {0, 0, 0, SF, -1},    {5, 0, 0, DashX, 122},
        {10, 0, 0, Z, 189},   {10, 1, 0, Z, 198},   {10, 1, 0, AS, 164},  {22, 1, 0, V, 206},
        {22, 0, 0, XV, 211},  {22, 1, 0, XV, 212},  {24, 0, 0, ZX, 239},  {24, 0, 3, ZX, 240},
        {24, 1, 0, ZX, 239},  {12, 0, 0, ZC, 47},   {20, 0, 0, CV, 172},  {23, 0, 0, SF, 234},
        {25, 0, 0, Z, -1},    {-1, 0, 0, Z, -1},    {-128, 0, 0, X, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveSoundIndex(c.type, c.beast, c.attack, c.column), c.index) << c.type << " col " << c.column;
    // every index the table names is a sound of the fighters' folders
    for (int type = 0; type < 25; ++type)
        for (int col = 0; col < 17; ++col)
            for (int alt = 0; alt < 2; ++alt) {
                // alt fills both the beast and the attack argument, so this sweep tries 0/0 and
                // 1/1; attack 3 is covered by the case list above.
                int i = MoveSoundIndex(type, alt, alt, col);
                // -1 means the move has no sound and must not be used as an array index.
                if (i >= 0) {
                    EXPECT_TRUE(std::string(g_SoundFileNames[i]).find("\\Data\\") != std::string::npos) << i;
                }
            }
}

TEST(SampleGame, EveryTrackAndEffectIsThere) {
    // the tests run in the build folder, beside the game folder
    const char* game = std::getenv("TB_GAME_DIR");
    std::string base = std::string(game ? game : "game") + "/";
    std::set<std::string> distinct;
    for (int i = 0; i < kSoundEffectCount; ++i) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadWholeFile(base + DiskName(g_SoundFileNames[i]), bytes)) << g_SoundFileNames[i];
        WaveFormat f;
        ASSERT_EQ(ParseWaveData(bytes.data(), bytes.size(), &f, nullptr, nullptr), 1) << g_SoundFileNames[i];
        // The set is keyed by whole file contents, so identical files under different names count
        // once.
        distinct.insert(std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_GT(distinct.size(), 200u);
    for (int t = 0; t < kMusicTrackCount; ++t) {
        plat::PcmFormat f;
        std::vector<uint8_t> pcm;
        ASSERT_TRUE(DecodeOggFile((base + DiskName(g_MusicFileNames[t])).c_str(), kMaxMusicBytes, f, pcm)) << t;
        // With 16-bit samples this is exactly two seconds per track: 44100 Hz stereo gives 44100 *
        // 2 * 2 * 2 = 352800 bytes.
        EXPECT_EQ(pcm.size(), static_cast<size_t>(f.rate) * 2 * f.channels * 2) << t;
    }
}

}  // namespace
