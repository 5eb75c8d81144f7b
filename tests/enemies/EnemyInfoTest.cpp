/*
 * Exercises the enemy table from text to dice: key lines parsed into records, plain and enciphered
 * files loaded, miss, critical, evade and drop chances rolled, and records written back to text.
 * Many cases build a table in memory through Parse and Block, then look records up with Get, whose
 * null result means that the block was refused or never stored. ParseText keeps the first record
 * of an index unless its second argument asks for replacement, and LoadText replaces as well. The
 * rolls draw from one global generator, so the cases that roll seed it with GameSrand first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/CoreSeams.h"
#include "enemies/EnemyInfo.h"
#include "media/DataFile.h"
#include "platform/GameRandom.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "support/MessageBoxRecorder.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

// A table parsed from text, for the quirk cases.
std::unique_ptr<EnemyTable> Parse(const std::string& text) {
    // A refused block is not reported here; callers notice it when Get returns null. The table
    // owns its records, so pointers from Get last only as long as the returned unique_ptr.
    auto t = std::make_unique<EnemyTable>();
    t->ParseText(text);
    return t;
}

// The body must end with its own line break. Without one the closing brace would join the last key
// line and no longer stand as a line of its own.
std::string Block(const std::string& body) { return "*ENEMY_INFO\r\n{\r\n" + body + "}\r\n"; }

// The fields outside EnemyBase are compared one by one, the rest in a single comparison with a
// filled-in EnemyBase. The on/off keys alternate between 1 and 0, so swapping two neighbours shows
// too. The lower-case attack05_enable line also proves that the case of a key does not matter.
TEST(EnemyTable, EveryKeyLandsInItsOwnField) {
    // each key gets a value of its own, so a key wired to the wrong field shows
    std::string body =
        "*INDEX 101\n*SOUND_INDEX 7\n*LEVEL 12\n*KING 1\n*BOSSNAME \"Big Slime\"\n*BOSS_SPR \"a.spr\"\n"
        "*BOSS_ANI \"b.ani\"\n*BOSS_COL \"c.col\"\n*BOSS_KX 31\n*BOSS_KY 32\n*HP 3300\n*WALKSPEED 34\n"
        "*DASHSPEED 35\n*JUMP 36\n*JUMPSPEED 37\n*POWER1 38\n*POWER2 39\n*SPRITE_INDEX 40\n*FACE_INDEX 41\n"
        "*PACK_INDEX 42\n*DAMAGE_TYPE 1\n*ENABLE_NOMOVE 1\n*ENABLE_NODAMAGE 0\n*ENABLE_NOHAGANG 1\n"
        "*ENABLE_MUJUK 0\n*ENABLE_NEAR_ATTACK 1\n*ENABLE_RANGE_ATTACK 0\n*ENABLE_RANGE_ATTACK2 1\n"
        "*ENABLE_ETC_ATTACK 0\n*ENABLE_ETC_ATTACK2 1\n*ENABLE_NOKILL 0\n*ENABLE_TRAP 1\n*DEFENSE 43\n"
        "*ATTACKRANDOM 44\n*WALKRANDOM 45\n*DASHRANDOM 46\n*RANGE_ATTACK_TYPE 47\n*RANGE_ATTACK_MOTION 48\n"
        "*MISSILE_X 49\n*MISSILE_Y -50\n*MISS_PROBABILITY 0.25\n*EXPERIENCE_MAGNIFICATION 1.5\n"
        "*DROP_MONEY 10 20 0.75\n*DROP_ITEM 501 0.125\n*DROP_ITEM 502 0.5\n"
        "*ATTACK01_ENABLE 1\n*ATTACK01_CYCLE 1101\n*ATTACK01_POWER 1102\n*ATTACK01_RANGE_X1 1103\n"
        "*ATTACK01_RANGE_X2 1104\n*ATTACK01_GUARD 0\n*ATTACK01_MUJUK 1\n"
        "*ATTACK02_ENABLE 0\n*ATTACK02_CYCLE 2101\n*ATTACK02_POWER 2102\n*ATTACK02_RANGE_X1 2103\n"
        "*ATTACK02_RANGE_X2 2104\n*ATTACK02_GUARD 1\n*ATTACK02_MUJUK 0\n"
        "*ATTACK03_ENABLE 1\n*ATTACK03_CYCLE 3101\n*ATTACK03_POWER 3102\n*ATTACK03_RANGE_X1 3103\n"
        "*ATTACK03_RANGE_X2 3104\n*ATTACK03_GUARD 0\n*ATTACK03_MUJUK 1\n"
        "*ATTACK04_ENABLE 0\n*ATTACK04_CYCLE 4101\n*ATTACK04_POWER 4102\n*ATTACK04_RANGE_X1 4103\n"
        "*ATTACK04_RANGE_X2 4104\n*ATTACK04_GUARD 1\n*ATTACK04_MUJUK 0\n"
        "*attack05_enable 1\n*ATTACK05_CYCLE 5101\n*ATTACK05_POWER 5102\n*ATTACK05_RANGE_X1 5103\n"
        "*ATTACK05_RANGE_X2 5104\n*ATTACK05_GUARD 0\n*ATTACK05_MUJUK 1\n*SIGHT 600\n";
    auto t = Parse(Block(body));
    const EnemyRecord* r = t->Get(101);
    ASSERT_NE(r, nullptr);
    const EnemyBase& b = r->GetBase();
    EXPECT_EQ(r->BOSSNAME, "Big Slime");
    EXPECT_EQ(r->BOSS_SPR, "a.spr");
    EXPECT_EQ(r->BOSS_ANI, "b.ani");
    EXPECT_EQ(r->BOSS_COL, "c.col");
    EXPECT_DOUBLE_EQ(r->MISS_PROBABILITY, 0.25);
    // Drop lines add up instead of overwriting each other, and they keep the order of the text.
    EXPECT_EQ(r->dropItems, (std::vector<EnemyDropItem>{{501, 0.125}, {502, 0.5}}));

    // Starts from the defaults, so a field added to EnemyBase but not set below is expected to
    // hold its default after parsing.
    EnemyBase want;
    want.INDEX = 101, want.SOUND_INDEX = 7, want.LEVEL = 12, want.KING = true;
    want.BOSS_KX = 31, want.BOSS_KY = 32, want.HP = 3300, want.WALKSPEED = 34, want.DASHSPEED = 35;
    want.JUMP = 36, want.JUMPSPEED = 37, want.POWER1 = 38, want.POWER2 = 39, want.SPRITE_INDEX = 40;
    want.FACE_INDEX = 41, want.PACK_INDEX = 42, want.DAMAGE_TYPE = 1;
    want.ENABLE_NOMOVE = true, want.ENABLE_NODAMAGE = false, want.ENABLE_NOHAGANG = true;
    want.ENABLE_MUJUK = false, want.ENABLE_NEAR_ATTACK = true, want.ENABLE_RANGE_ATTACK = false;
    want.ENABLE_RANGE_ATTACK2 = true, want.ENABLE_ETC_ATTACK = false, want.ENABLE_ETC_ATTACK2 = true;
    want.ENABLE_NOKILL = false, want.ENABLE_TRAP = true;
    want.DEFENSE = 43, want.ATTACKRANDOM = 44, want.WALKRANDOM = 45, want.DASHRANDOM = 46;
    want.RANGE_ATTACK_TYPE = 47, want.RANGE_ATTACK_MOTION = 48, want.MISSILE_X = 49, want.MISSILE_Y = -50;
    want.EXPERIENCE_MAGNIFICATION = 1.5;
    want.dropMoneyMin = 10, want.dropMoneyMax = 20, want.dropMoneyChance = 0.75;
    // ENABLE, CYCLE, POWER, RANGE_X1, RANGE_X2, GUARD, MUJUK of each group
    want.ATTACK[0] = {true, 1101, 1102, 1103, 1104, false, true};
    // The groups count from 1 in the text and from 0 in the array: ATTACK02 lands in ATTACK[1].
    // GUARD and MUJUK are opposite within each group, which exposes a swap of the two.
    want.ATTACK[1] = {false, 2101, 2102, 2103, 2104, true, false};
    want.ATTACK[2] = {true, 3101, 3102, 3103, 3104, false, true};
    want.ATTACK[3] = {false, 4101, 4102, 4103, 4104, true, false};
    want.ATTACK[4] = {true, 5101, 5102, 5103, 5104, false, true};
    want.SIGHT = 600;
    EXPECT_EQ(b, want);
}

// The parsed record is compared with a default EnemyBase, and then some defaults are pinned to
// literal numbers. The second step is needed because the first would still pass if a default
// changed on both sides.
TEST(EnemyTable, ABlockWithOnlyAnIndexHoldsTheDefaults) {
    auto t = Parse(Block("*INDEX 30\n"));
    const EnemyRecord* r = t->Get(30);
    ASSERT_NE(r, nullptr);
    EnemyBase want;
    want.INDEX = 30;
    EXPECT_EQ(r->GetBase(), want);
    EXPECT_EQ(want.SOUND_INDEX, -1);
    EXPECT_EQ(want.LEVEL, 1);
    EXPECT_EQ(want.FACE_INDEX, -1);
    EXPECT_EQ(want.PACK_INDEX, 1);
    EXPECT_EQ(want.ATTACKRANDOM, 200);
    EXPECT_EQ(want.RANGE_ATTACK_TYPE, -1);
    EXPECT_TRUE(want.ATTACK[2].GUARD);
    EXPECT_EQ(want.ATTACK[4].CYCLE, -1);
    EXPECT_DOUBLE_EQ(r->MISS_PROBABILITY, 0.03);
    EXPECT_TRUE(r->BOSSNAME.empty() && r->BOSS_COL.empty() && r->dropItems.empty());

    // SetDefaults keeps the index and empties the drops
    EnemyRecord rec = *r;
    // Works on a copy, so the table's record stays as parsed. HP and the drop list are spoiled
    // first, to give SetDefaults something to undo.
    rec.base.HP = 9;
    rec.AddDropItem(1, 1.0);
    rec.SetDefaults();
    EXPECT_EQ(rec.GetBase(), want);
    EXPECT_TRUE(rec.dropItems.empty());
}

// The parser keeps one integer per block that numeric keys read into and store from. A key whose
// number is missing or unreadable therefore stores what the previous key left there, and 0 if
// nothing has been read yet.
TEST(EnemyTable, NumbersFollowTheSharedIntegerAndTheFieldWidths) {
    // Narrow fields keep only the low bits of the shared integer. LEVEL has 8 signed bits: 300 -
    // 256 = 44, and -129 + 256 = 127. PACK_INDEX has 16: 70000 - 65536 = 4464. The shared integer
    // itself is not narrowed, so an empty HP after LEVEL 300 still gets 300. INT_MAX has all its
    // low bits set, which reads as -1 in LEVEL.
    struct Case {
        const char* lines;
        int hp, level, pack, kx;
        bool king;
    } cases[] = {
        // a key without a number stores the last number read in the block
        {"*KX_NONE 0\n*BOSS_KX 17\n*HP\n", 17, 1, 1, 17, false},
        {"*HP\n", 0, 1, 1, 0, false},
        {"*LEVEL 300\n*HP\n", 300, 44, 1, 0, false},
        {"*PACK_INDEX 70000\n", 0, 1, 4464, 0, false},
        {"*KING 5\n*HP x\n", 5, 1, 1, 0, true},
        {"*LEVEL -129\n", 0, 127, 1, 0, false},
        // digits past the int range stop at its limit before the low bits are taken
        {"*HP 99999999999\n*LEVEL\n", INT_MAX, -1, 1, 0, false},
        // an unknown word, and a key joined to its value, are skipped
        {"*HP=12\n*WHATEVER 5\n*BOSS_KX\n", 0, 1, 1, 0, false},
        {"*hp 77\n", 77, 1, 1, 0, false},
        // the drop item's number runs through the shared integer as well
        {"*DROP_ITEM 88 0.5\n*HP\n", 88, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        // The index line goes last on purpose. Placed first, it would leave 5 in the shared
        // integer, and the case with a bare HP line would read 5 instead of 0.
        auto t = Parse(Block(c.lines + std::string("*INDEX 5\n")));
        const EnemyRecord* r = t->Get(5);
        ASSERT_NE(r, nullptr) << c.lines;
        EXPECT_EQ(r->base.HP, c.hp) << c.lines;
        EXPECT_EQ(r->base.LEVEL, c.level) << c.lines;
        EXPECT_EQ(r->base.PACK_INDEX, c.pack) << c.lines;
        EXPECT_EQ(r->base.BOSS_KX, c.kx) << c.lines;
        EXPECT_EQ(r->base.KING, c.king) << c.lines;
    }
    // an "*INDEX" line without a number takes the shared integer too
    auto t = Parse(Block("*HP 9\n*INDEX\n"));
    // The 9 read for HP becomes the index, so the record is found under 9.
    ASSERT_NE(t->Get(9), nullptr);
    EXPECT_EQ(t->Get(9)->base.HP, 9);
}

// Fractions do not use the shared integer: an unreadable one leaves a plain field alone but makes
// a drop chance 0. The first block covers missing, infinite and overlong numbers, the second a bad
// line that follows a good one.
TEST(EnemyTable, FloatsAndDropLines) {
    auto t = Parse(Block(
        "*INDEX 1\n*MISS_PROBABILITY\n*EXPERIENCE_MAGNIFICATION inf\n*DROP_MONEY 5 9\n"
        "*DROP_ITEM 7\n*DROP_ITEM 8 0.5abc\n*DROP_ITEM 8 0.9\n*DROP_ITEM 9 1e999\n*HP 12\n*DROP_ITEM\n") +
                   Block("*INDEX 2\n*DROP_MONEY 5 9 0.5\n*DROP_MONEY x 3 1\n*MISS_PROBABILITY 1e60\n"));
    const EnemyRecord* a = t->Get(1);
    ASSERT_NE(a, nullptr);
    // numbers that cannot be read (or are not finite) leave the value as it was
    EXPECT_DOUBLE_EQ(a->MISS_PROBABILITY, 0.03);
    EXPECT_DOUBLE_EQ(a->base.EXPERIENCE_MAGNIFICATION, 1.0);
    EXPECT_EQ(a->base.dropMoneyMin, 5);
    EXPECT_EQ(a->base.dropMoneyMax, 9);
    EXPECT_EQ(a->base.dropMoneyChance, 0.0);
    // no word: chance 0; a word's leading number; the second drop of an item is
    // ignored; a drop line without a number takes the shared integer (12)
    EXPECT_EQ(a->dropItems, (std::vector<EnemyDropItem>{{7, 0.0}, {8, 0.5}, {9, 0.0}, {12, 0.0}}));

    const EnemyRecord* b = t->Get(2);
    ASSERT_NE(b, nullptr);
    // The second money line stops at the x. Both bounds keep 5 and 9 from the line before, but the
    // chance falls from 0.5 to 0, so a broken line switches the money drop off.
    EXPECT_EQ(b->base.dropMoneyMin, 5);
    EXPECT_EQ(b->base.dropMoneyMax, 9);
    EXPECT_EQ(b->base.dropMoneyChance, 0.0);
    // 1e60 would fit a double but not a float, and it is refused like an infinite value.
    EXPECT_DOUBLE_EQ(b->MISS_PROBABILITY, 0.03);
}

// A name is the text between the first pair of quotes, with its blanks kept. An unclosed quote
// runs to the end of the line, and bytes above 127 pass through unchanged.
TEST(EnemyTable, QuotedTexts) {
    struct Case {
        const char* line;
        const char* name;
    } cases[] = {
        {"*BOSSNAME \"Stone  Golem \"\r\n", "Stone  Golem "},
        {"*BOSSNAME Golem\r\n", ""},
        {"*BOSSNAME \"\"\r\n", ""},
        {"*BOSSNAME \"Golem\" \"Second\"\n", "Golem"},
        {"*BOSSNAME \"open\n", "open"},
        {"*BOSSNAME \"\xB0\xA1\xB3\xAA\"\n", "\xB0\xA1\xB3\xAA"},
    };
    for (const Case& c : cases) {
        // Sets a name before the tested line, so the cases expecting an empty string prove that a
        // line without quoted text clears the field rather than leaving it alone.
        auto t = Parse(Block(std::string("*INDEX 3\n*BOSSNAME \"old\"\n") + c.line));
        ASSERT_NE(t->Get(3), nullptr) << c.line;
        EXPECT_EQ(t->Get(3)->BOSSNAME, c.name) << c.line;
    }
    // the last line of a text, without its line break
    EXPECT_EQ(Parse("*ENEMY_INFO\n*INDEX 3\n*BOSSNAME \"\"")->Get(3)->BOSSNAME, "");
    // The second argument counts quoted fields from 0, so 1 asks for the second pair. Text between
    // the pairs is skipped, and a field that does not exist gives an empty string.
    EXPECT_EQ(EnemyTable::GetQuotedField("*K \"a\" x \"b\" y", 1), "b");
    EXPECT_EQ(EnemyTable::GetQuotedField("\"a\"", 1), "");
}

// One bad file name drops the whole record, not just the field. Rooted paths, drive letters,
// parent-folder steps with either slash and names over the width limit are refused for all three
// file keys.
TEST(EnemyTable, FileNamesOutsideTheGameFolderRefuseTheRecord) {
    std::string wide(kEnemyFileNameWidth + 1, 'w');
    for (std::string name : {"/etc/passwd", "..\\..\\x.spr", "Boss/../../x.ani", "C:\\x.col", "\\x.spr", wide.c_str()}) {
        for (const char* key : {"*BOSS_SPR", "*BOSS_ANI", "*BOSS_COL"}) {
            // A good block follows the bad one, to show that a refusal ends only its own record
            // and parsing carries on.
            std::string text = Block("*INDEX 4\n" + std::string(key) + " \"" + name + "\"\n") + Block("*INDEX 6\n");
            auto t = Parse(text);
            EXPECT_EQ(t->Get(4), nullptr) << key << " " << name;
            EXPECT_NE(t->Get(6), nullptr) << "the load goes on";
        }
    }
    // names inside the folder, the display name whatever it holds, and the
    // widest file name stay
    std::string widest(kEnemyFileNameWidth, 'n');
    auto t = Parse(Block("*INDEX 4\n*BOSS_SPR \"Boss\\a..b.spr\"\n*BOSSNAME \"../x\"\n*BOSS_ANI \"" + widest + "\"\n"));
    ASSERT_NE(t->Get(4), nullptr);
    // Two dots inside a longer name are not a parent-folder step, so this one is kept. Only a
    // whole path part made of two dots counts.
    EXPECT_EQ(t->Get(4)->BOSS_SPR, "Boss\\a..b.spr");
    EXPECT_EQ(t->Get(4)->BOSSNAME, "../x");

    // the replace path refuses such a record too and leaves the old one alone
    auto r = Parse(Block("*INDEX 4\n*HP 10\n*BOSS_SPR \"a.spr\"\n"));
    // The new block is refused before anything is copied: HP stays 10 although the block's 99 was
    // readable.
    r->ParseText(Block("*INDEX 4\n*HP 99\n*BOSS_SPR \"/a.spr\"\n"), true);
    EXPECT_EQ(r->Get(4)->base.HP, 10);
    EXPECT_EQ(r->Get(4)->BOSS_SPR, "a.spr");
}

// Covers which block wins for a repeated index, where a block ends, and which lines count for
// nothing.
TEST(EnemyTable, BlocksDuplicatesAndBraces) {
    // first block of an index wins; the replace path lets the last win in the
    // same record object
    std::string dup = Block("*INDEX 9\n*HP 1\n*DROP_ITEM 3 0.5\n") + Block("*INDEX 9\n*HP 2\n");
    auto t = Parse(dup);
    EXPECT_EQ(t->Count(), 1u);
    EXPECT_EQ(t->Get(9)->base.HP, 1);
    const EnemyRecord* before = t->Get(9);
    t->ParseText(dup, true);
    // Replacement writes into the existing record instead of making a new one, so pointers handed
    // out by Get earlier stay valid and see the new values.
    EXPECT_EQ(t->Get(9), before);
    EXPECT_EQ(t->Get(9)->base.HP, 2);
    // The last block lists no drops, and the drop from the first block is gone. Replacement takes
    // over the whole record and does not merge the two.
    EXPECT_TRUE(t->Get(9)->dropItems.empty());

    // a block without its "}" swallows the next, stored under the last index
    t = Parse("*ENEMY_INFO\n*INDEX 1\n*HP 5\n\n*ENEMY_INFO\n*INDEX 2\n*LEVEL 3\n}\n" + Block("*INDEX 3\n"));
    EXPECT_EQ(t->Get(1), nullptr);
    ASSERT_NE(t->Get(2), nullptr);
    // HP comes from the first block and LEVEL from the second. The second header did not start a
    // new record, it only continued the open one.
    EXPECT_EQ(t->Get(2)->base.HP, 5);
    EXPECT_EQ(t->Get(2)->base.LEVEL, 3);
    EXPECT_NE(t->Get(3), nullptr);

    // "}" may stand after blanks and before a CR; "}x" is an unknown word
    t = Parse("*ENEMY_INFO\n*INDEX 1\n   }\r\n*HP 4\n*ENEMY_INFO\n*INDEX 2\n}x\n*HP 8\n}\r");
    // HP stays 0 because the HP 4 line comes after the closing brace and so lies outside any
    // block.
    EXPECT_EQ(t->Get(1)->base.HP, 0);
    EXPECT_EQ(t->Get(2)->base.HP, 8);

    // lines outside blocks, empty lines, a block without an index
    t = Parse("*INDEX 4\n\n\n" + Block("*HP 5\n") + "\n\n" + Block("\n*INDEX 0\n\n") + "\n");
    // Only the block with index 0 is stored, which also shows that 0 is a valid index. The stray
    // index line and the block without an index leave nothing behind.
    EXPECT_EQ(t->Count(), 1u);
    EXPECT_NE(t->Get(0), nullptr);
    EXPECT_EQ(t->Get(4), nullptr);
}

// Load accepts only the enciphered form with the expected stamp, while ParseFile and LoadText read
// plain text. All three return 0 on success and -1 on failure.
TEST(EnemyTable, LoadTakesOnlyEncipheredTablesWithTheGameStamp) {
    TempGameDir dir;
    std::string text = Block("*INDEX 24\n*HP 10\n");
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/EnemyInfo.dat", text));
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/Stamp.dat", text, 20090106));
    dir.Write("Data/Plain.dat", text);
    dir.Write("Data/EnemyDefine.txt", Block("*INDEX 24\n*HP 99\n") + Block("*INDEX 25\n"));

    EnemyTable t;
    EXPECT_EQ(t.Load(".\\Data\\Missing.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\Stamp.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\Plain.dat"), -1);
    // None of the three failed loads left a record behind.
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_EQ(t.Load(kEnemyInfoFile), 0);
    ASSERT_NE(t.Get(24), nullptr);
    EXPECT_EQ(t.Get(24)->base.HP, 10);

    EXPECT_EQ(t.ParseFile(".\\Data\\Plain.dat"), 0);
    EXPECT_EQ(t.ParseFile(".\\Data\\None.txt"), -1);
    EXPECT_EQ(t.LoadText(".\\Data\\None.txt"), -1);
    EXPECT_EQ(t.LoadText(kEnemyDefineTextFile), 0);
    // LoadText replaces: index 24 goes from 10 to 99, and index 25 is added. Exists answers 0 for
    // present and -1 for absent, so its result must not be used as a bool.
    EXPECT_EQ(t.Get(24)->base.HP, 99);
    EXPECT_EQ(t.Exists(25), 0);
    EXPECT_EQ(t.Exists(26), -1);
}

// The development reload runs only against one of the fixed development
// servers; a missing text file there shows the table's failure box.
TEST(EnemyTable, TheTextReloadRunsOnlyOnADevelopmentServer) {
    {
        // The inner scope ends the temporary folder, the recorder and the seam override before the
        // settings are read again at the end of the test.
        TempGameDir dir;
        plat::ReloadSettings();
        MessageBoxRecorder boxes;
        // the seam as the start-up fills it
        SeamOverride load(g_CoreSeams.LoadEnemyText, [](GameData& data, const char* path) {
            EnemyTable* table = data.GetEnemyInfoTable();
            return table ? table->LoadText(path) : -1;
        });
        GameData data;
        // The table is handed to the slot that GetEnemyInfoTable reads, and the reference taken
        // next stays usable only while GameData holds it.
        data.Held(GameData::kEnemyTable) = OwnedHandle(MakeOwned<EnemyTable>());
        EnemyTable& table = *data.GetEnemyInfoTable();
        table.ParseText(Block("*INDEX 24\n*HP 10\n"));
        dir.Write("Data/EnemyDefine.txt", Block("*INDEX 24\n*HP 99\n"));
        struct Case {
            const char* server;
            int hp;
        };
        for (const Case& c : {Case{"", 10}, Case{"10.0.0.9", 10}, Case{"127.0.0.2", 10}, Case{"127.0.0.1", 99},
                              Case{"localhost", 99}}) {
            SCOPED_TRACE(c.server);
            // HP is put back to 10 before each server, so 99 afterwards can only come from a
            // reload in this round.
            table.Get(24)->base.HP = 10;
            ASSERT_TRUE(plat::SetSetting("ServerListAddress", c.server));
            data.ReloadEnemyText();
            EXPECT_EQ(table.Get(24)->base.HP, c.hp);
        }
        EXPECT_TRUE(boxes.calls.empty());
        // The last server of the loop is still set and allows the reload, so the missing file is
        // what brings up the box.
        std::remove("Data/EnemyDefine.txt");
        data.ReloadEnemyText();
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("에네미 디파인 로딩 실패"));
        EXPECT_EQ(boxes.calls[0].caption, "");
    }
    // Drops the server address set above, so it does not carry over into later tests.
    plat::ReloadSettings();
}

TEST(EnemyRecordRolls, Chances) {
    EnemyRecord r;
    // default miss probability, no accuracy: 0.03 - 0.02 at equal levels
    EXPECT_NEAR(r.MissChance(10, 10, 0), 0.03 - double(0.02f), 1e-12);
    // Three levels above adds 0.16. The constant is written as double(0.02f) because the float
    // differs from 0.02 by about 4e-10, more than the 1e-12 tolerated here.
    EXPECT_NEAR(r.MissChance(13, 10, 0), 0.03 - double(0.02f) + 0.16, 1e-12);
    // The level rule has a hard step: four levels below gives exactly 0, while three below still
    // has the 0.01 of equal levels.
    EXPECT_EQ(r.MissChance(6, 10, 0), 0.0);
    EXPECT_NEAR(r.MissChance(7, 10, 0), 0.03 - double(0.02f), 1e-12);
    EXPECT_EQ(r.MissChance(10, 10, 500), 0.0);  // accuracy 0.05 takes it below 0
    // At one level above, the level terms cancel out: 0.03 less 0.01 for 100 accuracy leaves 0.02.
    EXPECT_NEAR(r.MissChance(11, 10, 100), 0.02, 1e-12);

    EXPECT_NEAR(EnemyRecord::CriticalChance(10, 10, 0, 0), 0.01, 1e-12);
    // 10000 points are worth 1.0, so the sum is cut to 0.5 first and the level penalty of 4 x
    // 0.003 comes off afterwards, giving 0.488. The other order would end at 0.5.
    EXPECT_NEAR(EnemyRecord::CriticalChance(15, 10, 0, 10000), 0.5 - 4 * 0.003, 1e-12);
    EXPECT_NEAR(EnemyRecord::CriticalChance(10, 10, 0.1, 100), 0.12, 1e-12);

    EXPECT_NEAR(EnemyRecord::EvadeChance(10, 20, 1500), 0.2, 1e-12);
    // 100 points give 0.01 and three levels give 0.02. One level alone gives nothing, as the next
    // check shows.
    EXPECT_NEAR(EnemyRecord::EvadeChance(10, 13, 100), 0.01 + 0.02, 1e-12);
    EXPECT_EQ(EnemyRecord::EvadeChance(10, 11, 0), 0.0);
}

// The mirror generator runs on the same seed as the global one, and each roll must draw exactly
// one number to stay in step with it. An extra draw anywhere would shift the later comparisons.
TEST(EnemyRecordRolls, RollsCompareTheChanceWithOneDrawnThreshold) {
    EnemyRecord r;
    r.MISS_PROBABILITY = 0.6;
    for (uint32_t seed : {1u, 2u, 77u, 12345u}) {
        GameRandom mirror(seed);
        GameSrand(seed);
        for (int i = 0; i < 50; ++i) {
            // Integer arithmetic cuts the draw to 0..9999 before scaling: 16384 gives 5000, a
            // threshold of 0.5. The comparison is strict, so a chance of 0 never succeeds and one
            // of 1 always does.
            double t = (mirror.Next() * 10000 / 32768) * 0.0001;
            EXPECT_EQ(r.RollMiss(10, 10, 0, 0), r.MissChance(10, 10, 0) > t);
            t = (mirror.Next() * 10000 / 32768) * 0.0001;
            EXPECT_EQ(r.RollCritical(10, 10, 0.4, 0, 0), EnemyRecord::CriticalChance(10, 10, 0.4, 0) > t);
            t = (mirror.Next() * 10000 / 32768) * 0.0001;
            EXPECT_EQ(r.RollEvade(10, 30, 0, 0), EnemyRecord::EvadeChance(10, 30, 0) > t);
        }
    }
    // zone 23: never, and no number is drawn
    GameSrand(5);
    GameRandom mirror(5);
    // The chances are set far above any threshold, so only the zone rule can make these rolls
    // fail.
    r.MISS_PROBABILITY = 5.0;
    EXPECT_FALSE(r.RollMiss(10, 10, 23, 0));
    EXPECT_FALSE(r.RollCritical(10, 10, 5.0, 23, 0));
    EXPECT_FALSE(r.RollEvade(10, 90, 23, 5000));
    // The next global number is still the mirror's first one, so none of the three refused rolls
    // has drawn.
    EXPECT_EQ(GameRand(), mirror.Next());
}

// No drop is -1 for items and 0 for money, both for an enemy without drops and for an unknown
// index.
TEST(EnemyRecordRolls, Drops) {
    EnemyTable t;
    t.ParseText(Block("*INDEX 1\n") + Block("*INDEX 2\n*DROP_MONEY 50 50 1.0\n*DROP_ITEM 70 1.0\n*DROP_ITEM 71 1.0\n") +
                Block("*INDEX 3\n*DROP_MONEY -2000000000 2000000000 1\n") + Block("*INDEX 4\n*DROP_MONEY 10 90 0\n"));
    GameSrand(9);
    EXPECT_EQ(t.RollDropItem(1), -1);
    EXPECT_EQ(t.Get(1)->PickDropItem(), -1);
    EXPECT_EQ(t.RollDropItem(99), -1);
    EXPECT_EQ(t.RollDropMoney(99), 0);
    EXPECT_EQ(t.RollDropMoney(1), 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(t.RollDropMoney(2), 50);
        // The list is tried in order and the first success wins, so 71 is never reached while 70
        // has chance 1. PickDropItem chooses among all the entries instead.
        EXPECT_EQ(t.RollDropItem(2), 70);
        int32_t pick = t.Get(2)->PickDropItem();
        EXPECT_TRUE(pick == 70 || pick == 71);
        // a range wider than 32 bits of product stays inside its bounds
        int32_t wide = t.RollDropMoney(3);
        // The span is 4000000000, beyond a signed 32-bit integer, and it is multiplied by a draw
        // on top. The upper bound is not reached, except when both bounds are equal, as for index
        // 2.
        EXPECT_GE(wide, -2000000000);
        EXPECT_LT(wide, 2000000000);
        EXPECT_EQ(t.RollDropMoney(4), 0);
    }
    // Starts with a stale entry to show that GetDropItems replaces the list instead of adding to
    // it.
    std::vector<EnemyDropItem> out = {{1, 1}};
    EXPECT_EQ(t.Get(2)->GetDropItems(out), 0);
    EXPECT_EQ(out, (std::vector<EnemyDropItem>{{70, 1.0}, {71, 1.0}}));
}

TEST(EnemyTableWriter, WritesWhatTheReaderReadsBackAndRefusesWhatItCannot) {
    EnemyRecord a;
    a.base.INDEX = -5;
    a.BOSSNAME = "Two  blanks ";
    a.BOSS_SPR = "Sub\\A.spr";
    a.base.LEVEL = -3;
    a.base.PACK_INDEX = -300;
    a.base.ATTACK[3].GUARD = false;
    // The reader keeps this value and the experience factor at float precision, so the test picks
    // doubles that are exact floats. The drop chances 0.1 and 1/3 are full doubles and must come
    // back unchanged, which needs enough digits in the text.
    a.MISS_PROBABILITY = double(0.1f);
    a.base.EXPERIENCE_MAGNIFICATION = double(2.75f);
    a.base.dropMoneyMin = -1;
    a.base.dropMoneyChance = 0.1;
    a.AddDropItem(4, 1.0 / 3);
    a.AddDropItem(-4, 0);
    EnemyRecord b;
    b.base.INDEX = 8;
    std::string text;
    ASSERT_TRUE(EnemyTableText({a, b}, text));
    EnemyTable t;
    t.ParseText(text);
    ASSERT_EQ(t.Count(), 2u);
    const EnemyRecord* ra = t.Get(-5);
    ASSERT_NE(ra, nullptr);
    EXPECT_EQ(ra->BOSSNAME, a.BOSSNAME);
    EXPECT_EQ(ra->BOSS_SPR, a.BOSS_SPR);
    EXPECT_EQ(ra->BOSS_COL, "");
    EXPECT_EQ(ra->GetBase(), a.GetBase());
    EXPECT_EQ(ra->MISS_PROBABILITY, a.MISS_PROBABILITY);
    EXPECT_EQ(ra->dropItems, a.dropItems);

    // The unary plus turns each lambda into a plain function pointer, giving the list one common
    // type. Each change makes a record that the text form cannot carry or the reader would refuse.
    for (auto spoil : {+[](EnemyRecord& r) { r.BOSSNAME = "say \"hi\""; },
                       +[](EnemyRecord& r) { r.BOSS_ANI = "a\nb"; },
                       +[](EnemyRecord& r) { r.BOSS_COL = "../x.col"; },
                       +[](EnemyRecord& r) { r.BOSSNAME = std::string(300, 'n'); },
                       +[](EnemyRecord& r) { r.base.dropMoneyChance = NAN; }}) {
        // Each round spoils a new copy of b, which was written without trouble above, so the one
        // change is the reason for the refusal.
        EnemyRecord bad = b;
        spoil(bad);
        EXPECT_FALSE(EnemyTableText({bad}, text));
    }
}

}  // namespace
