/*
 * Checks how enemy missile records travel between their key-and-value text and the table that
 * finds them by index. Most tests hand ParseText small blocks and look at the records that result,
 * while the last one writes a table and reads it back in enciphered and plain form. Message boxes
 * go to a recorder, so a test can see which complaints were raised. The text table is shared
 * state, so a test with its own message file frees it before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/MessageBoxRecorder.h"
#include "enemies/EnemyMissileTable.h"
#include "media/DataFile.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

// The frame ends its lines with CR LF while most bodies use a bare LF, so both line endings reach
// the parser in one text.
std::string Block(const std::string& body) { return "*ENEMY_MISSILE_INFO\r\n{\r\n" + body + "}\r\n"; }

TEST(EnemyMissileTable, KeysAndTheTwoSharedValues) {
    MessageBoxRecorder boxes;
    EnemyMissileTable t;
    t.ParseText(Block("*INDEX 3\n*BOSS_MISSILE_KX 11\n*BOSS_MISSILE_KY 12\n*SPRITE_INDEX 13\n*ANI_INDEX 14\n"
                      "*PLAYANI_INDEX 15\n*MISSILE_GUARD_TYPE 2\n*BOSS_ACC_X 1.5\n*BOSS_ACC_Y -2.25\n"
                      "*BOSS_ACC_X2 0.125\n*boss_acc_y2 4\n*BOSS_GRAVITY 0.5\n*BOSS_LIFE_TIME 1500\n") +
                // integers and numbers each keep their own last value; 257 keeps its low byte
                Block("*INDEX 4\n*BOSS_ACC_X 2.5\n*BOSS_ACC_Y\n*BOSS_LIFE_TIME\n*MISSILE_GUARD_TYPE 257\n"
                      "*BOSS_GRAVITY nan\n*BOSS_ACC_X2 1e40\n*HP 5\n") +
                Block("*BOSS_ACC_Y\n*SPRITE_INDEX\n*INDEX 5\n"));
    EXPECT_TRUE(boxes.calls.empty());
    ASSERT_EQ(t.Count(), 3u);
    EnemyMissileBase want{3, 11, 12, 13, 14, 15, 2, 1.5f, -2.25f, 0.125f, 4.0f, 0.5f, 1500};
    EXPECT_EQ(t.Get(3)->GetBase(), want);
    // BOSS_ACC_Y has no value in block 4 and repeats the last number, 2.5; BOSS_LIFE_TIME repeats
    // the last integer, 4. The nan and 1e40, too large for a float, are not taken and leave 2.5 as
    // well.
    want = EnemyMissileBase{4, 0, 0, 0, 0, 0, 1, 2.5f, 2.5f, 2.5f, 0, 2.5f, 4};
    EXPECT_EQ(t.Get(4)->GetBase(), want);
    // Neither shared value crosses into a new block, so the bare keys here read 0.
    want = EnemyMissileBase{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.Get(5)->GetBase(), want);

    EnemyMissileRecord r = *t.Get(3);
    // INDEX survives the reset.
    r.SetDefaults();
    EXPECT_EQ(r.GetBase(), (EnemyMissileBase{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(EnemyMissileTable, ADuplicateIndexIsShownAndDropped) {
    TempGameDir dir;
    ASSERT_TRUE(WriteEncipheredUnicodeFile(
        "data/Text(kor).dat", u"<_TEXT_MSGBOX_ENEMY_MISSILE_DEFINE_INDEX_DUPLICATION__>\t<Missile twice>\r\n", kGameDataStamp));
    TextTable::DestroyAndFree();
    MessageBoxRecorder boxes;
    EnemyMissileTable t;
    t.ParseText(Block("*INDEX 7\n*ANI_INDEX 1\n") + Block("*INDEX 7\n*ANI_INDEX 2\n") + Block("*INDEX 8\n") +
                Block("*INDEX 7\n"));
    // Index 7 occurs three times: the first is kept and the other two raise one box each.
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].text, "Missile twice 7");
    EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949("에러"));
    EXPECT_EQ(boxes.calls[0].buttons, MB_OK);
    EXPECT_EQ(t.Get(7)->base.ANI_INDEX, 1);
    EXPECT_NE(t.Get(8), nullptr);
    TextTable::DestroyAndFree();

    // without the key the Korean default is shown
    TempGameDir empty;
    MessageBoxRecorder more;
    t.ParseText(Block("*INDEX -8\n") + Block("*INDEX -8\n"));
    ASSERT_FALSE(more.calls.empty());
    EXPECT_EQ(more.calls.back().text, plat::Utf8ToCp949("적 미사일 디파인 인덱스 중복임") + " -8");
    TextTable::DestroyAndFree();
}

TEST(EnemyMissileTable, MissingBraceSwallowsTheNextBlock) {
    EnemyMissileTable t;
    // With the first block left open, the second header starts no new record: INDEX 2 overwrites
    // 1, while BOSS_ACC_X 3 stays.
    t.ParseText("*ENEMY_MISSILE_INFO\n*INDEX 1\n*BOSS_ACC_X 3\n*ENEMY_MISSILE_INFO\n*INDEX 2\n}\n" +
                Block("*INDEX 3\n"));
    EXPECT_EQ(t.Get(1), nullptr);
    ASSERT_NE(t.Get(2), nullptr);
    EXPECT_EQ(t.Get(2)->base.BOSS_ACC_X, 3.0f);
    EXPECT_NE(t.Get(3), nullptr);
}

TEST(EnemyMissileTable, LoadAndWriter) {
    TempGameDir dir;
    std::vector<EnemyMissileRecord> recs(2);
    recs[0].base = {1, 2, 3, 4, 5, 6, -7, 0.1f, -1e-7f, 123456.7f, -3.5f, 0.3f, 9};
    recs[1].base.INDEX = 127;
    ASSERT_TRUE(WriteEnemyMissileTable(kEnemyMissileFile, recs));
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/Stamp.dat", "x", 1));
    EnemyMissileTable t;
    EXPECT_EQ(t.Load(".\\Data\\Stamp.dat"), -1);
    EXPECT_EQ(t.Load(kEnemyMissileFile), 0);
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.Get(1)->GetBase(), recs[0].GetBase());
    EXPECT_EQ(t.Get(127)->GetBase(), recs[1].GetBase());
    EXPECT_EQ(t.ParseFile(".\\Data\\None.txt"), -1);
    std::string text;
    ASSERT_TRUE(EnemyMissileTableText(recs, text));
    dir.Write("Data/Plain.dat", text);
    EnemyMissileTable plain;
    EXPECT_EQ(plain.ParseFile(".\\Data\\Plain.dat"), 0);  // the plain text as it stands
    ASSERT_EQ(plain.Count(), 2u);
    EXPECT_EQ(plain.Get(1)->GetBase(), recs[0].GetBase());

    // One non-finite value makes the writer fail as a whole; the parser does not take such numbers
    // either.
    recs[1].base.BOSS_GRAVITY = INFINITY;
    EXPECT_FALSE(EnemyMissileTableText(recs, text));
}

}  // namespace
