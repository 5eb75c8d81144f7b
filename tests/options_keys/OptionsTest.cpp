/*
 * Checks that the option globals survive a trip through Data/Option.cfg and that the option
 * presets hold their exact bytes. Apply puts a set of values into the globals and g_pGame,
 * SaveOptions writes them out, and LoadOptions reads them back into the same variables. These are
 * shared by the whole process, so the fixture resets them around each test and supplies a
 * temporary game folder. Several tests also change the variables between save and load, so that a
 * matching value must have come from the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/frame/GameMain.h"
#include "support/app/GameReset.h"
#include "core/Game.h"
#include "core/Options.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/FailingWrites.h"
#include "support/TempDir.h"

namespace {

// The cases fill this by position in brace lists, so a field moved or inserted here shifts the
// values after it, often without a compile error because 0, 1, true and false fit both int and
// bool.
struct OptionValues {
    int music, sound, zoneInviteOff, refuseRoom, refuseWhisper;
    bool minimap, row9;
    int keyScheme, refuseParty, refuseTrade, effects, secondOption;
    std::vector<std::string> macros;
};

void Apply(const OptionValues& v) {
    g_MusicMode = v.music;
    g_SoundOn = v.sound;
    g_pGame->zoneInviteOff = v.zoneInviteOff;
    g_RefuseRoomInvites = v.refuseRoom;
    g_RefuseWhispers = v.refuseWhisper;
    g_MinimapOn = v.minimap;
    g_OptionRow9 = v.row9;
    g_KeyScheme = v.keyScheme;
    g_RefuseParty = v.refuseParty;
    g_RefuseTrade = v.refuseTrade;
    g_ShowEffects = v.effects;
    g_pGame->secondOption = v.secondOption;
    // Slots past the end of the given list are emptied, so macros from an earlier case cannot leak
    // into the next: {"ab"} sets slot 0 and clears the others.
    for (int i = 0; i < kChatMacroCount; ++i) g_ChatMacros[i] = i < static_cast<int>(v.macros.size()) ? v.macros[i] : "";
}

void ResetToStartValues() {
    Apply({0, 1, 0, 0, 0, false, false, 0, 0, 0, 1, 0, {}});
    // Not part of OptionValues, so it is set apart. Starting from 1 lets the round trip see that
    // LoadOptions turned it to 0.
    g_FightEnabled = 1;
}

class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        ResetToStartValues();
        // The placeholder makes the Data folder exist, so SaveOptions has a place to write in
        // tests that begin without an option file.
        dir.Write("Data/.keep", "");
    }
    void TearDown() override {
        ResetToStartValues();
        ResetGameState();
    }
    TempGameDir dir;
};

TEST_F(OptionsFile, WithoutAFileTheStartValuesStay) {
    LoadOptions();
    EXPECT_EQ(g_MusicMode, 0);  // music off
    EXPECT_EQ(g_SoundOn, 1);
    EXPECT_EQ(g_ShowEffects, 1);
    EXPECT_FALSE(g_MinimapOn);
    EXPECT_EQ(g_KeyScheme, 0);
}

TEST_F(OptionsFile, SaveAndLoadRoundTripEveryOptionButTheMinimap) {
    // Two bytes per syllable and one for the blank make 17 bytes, well within a macro slot, so
    // this text must come back uncut.
    const std::string korean = plat::Utf8ToCp949("안녕하세요 여러분");
    // The rows mix negative numbers, empty slots between filled ones, and text in the last slot,
    // so sign, slot position and the end of the file are all exercised.
    const OptionValues cases[] = {
        {1, 0, 1, 1, 0, true, true, 1, 1, 0, 0, 7, {"hello", "", korean, "", "", "", "", "", "", "last one"}},
        {3, 1, 0, 0, 1, false, false, 0, 0, 1, 1, -5, {}},
        {2, 1, -1, 1, 1, true, false, 1, 1, 1, 0, 0, {"", "", "", "", "", "", "", "", "", "z"}},
    };
    for (const OptionValues& v : cases) {
        Apply(v);
        ASSERT_EQ(SaveOptions(), 0);
        // Without this reset the globals would still hold v, and the checks below would pass even
        // if LoadOptions read nothing.
        ResetToStartValues();
        LoadOptions();
        EXPECT_EQ(g_MusicMode, v.music);
        EXPECT_EQ(g_SoundOn, v.sound);
        EXPECT_EQ(g_pGame->zoneInviteOff, v.zoneInviteOff);
        EXPECT_EQ(g_RefuseRoomInvites, v.refuseRoom);
        EXPECT_EQ(g_RefuseWhispers, v.refuseWhisper);
        EXPECT_FALSE(g_MinimapOn) << "the minimap always loads off";
        EXPECT_EQ(g_OptionRow9, v.row9);
        EXPECT_EQ(g_KeyScheme, v.keyScheme);
        EXPECT_EQ(g_RefuseParty, v.refuseParty);
        EXPECT_EQ(g_RefuseTrade, v.refuseTrade);
        EXPECT_EQ(g_ShowEffects, v.effects);
        EXPECT_EQ(g_pGame->secondOption, v.secondOption);
        EXPECT_EQ(g_FightEnabled, 0) << "every load disables combat";
        for (int i = 0; i < kChatMacroCount; ++i)
            EXPECT_EQ(g_ChatMacros[i], i < static_cast<int>(v.macros.size()) ? v.macros[i] : "") << i;
    }
}

TEST_F(OptionsFile, FileLayoutIsLittleEndianWordsThenMacroSlots) {
    // The four bytes of 0x01020304 all differ, so the word shows its byte order: 04 lands at
    // offset 44 and 01 at offset 47.
    Apply({2, 1, 0, 0, 1, true, false, 1, 0, 0, 1, 0x01020304, {"ab"}});
    ASSERT_EQ(SaveOptions(), 0);
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/Option.cfg", data));
    // Twelve 4-byte words take 48 bytes and ten 30-byte macro slots take 300, which makes 348.
    ASSERT_EQ(data.size(), 348u);
    // The first six words: music 2, sound 1, two zeros, refuseWhisper 1 and minimap 1. The minimap
    // is written as set, although loading ignores it.
    const uint8_t head[] = {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(data.data(), head, sizeof head));
    EXPECT_EQ(data[28], 1);                       // key scheme
    EXPECT_EQ(data[44], 4);                       // the game object's second word
    EXPECT_EQ(data[47], 1);
    // The explicit length keeps the terminator in the comparison; a plain literal would stop
    // before it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&data[48]), 3), std::string("ab\0", 3));
    for (int i = 50; i < 348; ++i) ASSERT_EQ(data[i], 0) << i;
}

TEST_F(OptionsFile, ReadAndWrittenUnderEitherCaseAsOneFile) {
    // an existing file in another case is read and replaced, not doubled
    std::string image(348, '\0');
    // The low byte of the first word, so the file reads as music mode 3.
    image[0] = 3;
    dir.Write("Data/OPTION.CFG", image);
    LoadOptions();
    EXPECT_EQ(g_MusicMode, 3);
    g_MusicMode = 1;
    ASSERT_EQ(SaveOptions(), 0);
    auto names = plat::ListMatching("Data/*.cfg");
    ASSERT_EQ(names.size(), 1u);
    // The save keeps the name already on disk instead of creating a second file spelled
    // Option.cfg.
    EXPECT_EQ(names[0], "OPTION.CFG");
    // Differs from the saved 1, so the last check can only pass by reading the file.
    g_MusicMode = 0;
    LoadOptions();
    EXPECT_EQ(g_MusicMode, 1);
}

TEST_F(OptionsFile, ShortOrOddFilesSetOnlyTheWholeFieldsTheyHold) {
    // The strings are built with explicit lengths because they contain zero bytes. In the six-byte
    // row the music word is whole and gives 2, but only two bytes of the sound word are there, so
    // sound keeps its start value 1 instead of becoming 0.
    struct Case {
        const char* what;
        std::string bytes;
        int music, sound;
        std::string macro0;
    } cases[] = {
        {"empty", std::string(), 0, 1, ""},
        {"one word and a half", std::string("\x02\x00\x00\x00\x00\x00", 6), 2, 1, ""},
        {"words only", std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8) + std::string(40, '\0'), 1, 0, ""},
        // a slot without its terminator is cut to what a slot can hold
        {"full slot", std::string(48, '\0') + std::string(30, 'm'), 0, 0, std::string(29, 'm')},
    };
    for (const Case& c : cases) {
        // Fields that a short file does not reach must show the start values, not those loaded by
        // the previous case.
        ResetToStartValues();
        dir.Write("Data/option.cfg", c.bytes);
        LoadOptions();
        EXPECT_EQ(g_MusicMode, c.music) << c.what;
        EXPECT_EQ(g_SoundOn, c.sound) << c.what;
        EXPECT_EQ(g_ChatMacros[0], c.macro0) << c.what;
        EXPECT_EQ(g_ChatMacros[1], "") << c.what;
    }
}

TEST_F(OptionsFile, LongMacroIsCutOnACharacterBoundary) {
    // 14 Hangul syllables (28 bytes) and one more: the last one does not fit
    const std::string text = plat::Utf8ToCp949("가나다라마바사아자차카타파하가");
    // Fifteen syllables of two bytes. A slot holds 29 bytes and a terminator, so a plain byte cut
    // would keep half of the last syllable; the loaded text must stop at 28.
    ASSERT_EQ(text.size(), 30u);
    g_ChatMacros[0] = text;
    ASSERT_EQ(SaveOptions(), 0);
    g_ChatMacros[0].clear();
    LoadOptions();
    EXPECT_EQ(g_ChatMacros[0], text.substr(0, 28));
}

TEST_F(OptionsFile, AFailedWriteReportsFailureAndKeepsTheOldFile) {
    std::string image(348, '\0');
    image[0] = 2;
    dir.Write("Data/Option.cfg", image);
    g_MusicMode = 3;
    {
        // Lives only for this block, so the file is read back after the simulated failure has
        // ended. The old file holds 2 and the globals hold 3, which tells the two apart.
        FailingWrites full;  // the disk takes nothing more
        EXPECT_NE(SaveOptions(), 0);
    }
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/Option.cfg", data));
    EXPECT_EQ(data.size(), 348u);
    EXPECT_EQ(data[0], 2);
}

// A new GameOptions equals the default preset in all 49 bytes, including byte 47, which
// SetDefaults itself leaves alone.
TEST(GameOptionsPresets, DefaultAndAlternateBytes) {
    GameOptions o;
    const uint8_t defaults[49] = {1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(o.bytes, defaults, 49));
    EXPECT_TRUE(o.altActionKeys());
    EXPECT_EQ(o.serviceLevel(), 3);
    EXPECT_TRUE(o.FighterEnabled(5));
    EXPECT_FALSE(o.FighterEnabled(6));
    EXPECT_TRUE(o.FighterEnabled(25));
    EXPECT_FALSE(o.FighterEnabled(26));
    EXPECT_FALSE(o.FighterEnabled(-1));

    // Neither 9 nor 7 is a value the presets put here, so finding them afterwards proves the bytes
    // were not written.
    o[47] = 9;
    o[48] = 7;
    o.SetAlternate();
    const uint8_t alternate[47] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 2, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                                   1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0, 1, 0, 1, 0, 1, 1};
    EXPECT_EQ(0, std::memcmp(o.bytes, alternate, 47));
    EXPECT_EQ(o[47], 9) << "neither preset sets byte 47";
    EXPECT_EQ(o[48], 7) << "the second preset leaves byte 48";
    o.SetDefaults();
    EXPECT_EQ(o[47], 9);
    EXPECT_EQ(o[48], 0);

    // The alternate preset swaps bytes 2 and 3 from 1, 0 to 0, 1 and leaves the count at 4.
    EventSettings e;
    EXPECT_EQ(e.bytes[2], 1);
    EXPECT_EQ(e.bytes[3], 0);
    EXPECT_EQ(e.count, 4);
    e.SetAlternate();
    EXPECT_EQ(e.bytes[2], 0);
    EXPECT_EQ(e.bytes[3], 1);
    EXPECT_EQ(e.count, 4);
}

}  // namespace
