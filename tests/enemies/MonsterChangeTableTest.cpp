/*
 * Parses monster change records from text and from files and compares them field by field.
 * ParseText and ParseFile take plain text, while Load takes only the file form that
 * WriteMonsterChangeTable produces and answers -1 to plain text or an absent file.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/MessageBoxRecorder.h"
#include "enemies/MonsterChangeTable.h"
#include "media/DataFile.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

std::string Block(const std::string& body) { return "*ENEMY_INFO\r\n{\r\n" + body + "}\r\n"; }

TEST(MonsterChangeTable, KeysSharedIntegerAndForeignKeys) {
    MonsterChangeTable t;
    t.ParseText(Block("*INDEX 24\n*HP 1200\n*WALKSPEED 3\n*DASHSPEED 5\n*POWER1 40\n*POWER2 60\n*power3 70\n") +
                // a line without a number stores the block's last number; keys of
                // the enemy table are skipped
                Block("*INDEX 25\n*POWER1 33\n*POWER2\n*LEVEL 9\n*BOSSNAME \"x\"\n") + Block("*POWER2\n*INDEX 26\n"));
    ASSERT_EQ(t.Count(), 3u);
    // The values stand in the order index, HP, walk speed, dash speed and the three powers; the
    // lower-case key counts too. In block 25 POWER2 has no number and takes 33 from POWER1. In
    // block 26 nothing precedes it, so it is 0: the last number does not carry over between
    // blocks.
    EXPECT_EQ(t.Get(24)->GetBase(), (MonsterChangeBase{24, 1200, 3, 5, 40, 60, 70}));
    EXPECT_EQ(t.Get(25)->GetBase(), (MonsterChangeBase{25, 0, 0, 0, 33, 33, 0}));
    EXPECT_EQ(t.Get(26)->GetBase(), (MonsterChangeBase{26, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.Get(27), nullptr);
}

TEST(MonsterChangeTable, DuplicatesMissingBracesAndEmptyLines) {
    MessageBoxRecorder boxes;
    MonsterChangeTable t;
    t.ParseText("\r\n\r\n" + Block("*INDEX 1\n*HP 10\n") + "\r\n" + Block("*INDEX 1\n*HP 20\n") +
                "*ENEMY_INFO\n*INDEX 2\n*HP 30\n*ENEMY_INFO\n*INDEX 3\n*WALKSPEED 4\n}\n" + Block("*HP 5\n") + "\r\n");
    // the first of two equal indexes stays, without a message; the block
    // without "}" swallows the next and goes under its last index
    EXPECT_TRUE(boxes.calls.empty());
    // Only indexes 1 and 3 are kept: the block without an index adds no record. Index 3 has HP 30
    // from the lines under index 2, since both were read into one record.
    EXPECT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.Get(1)->base.HP, 10);
    EXPECT_EQ(t.Get(2), nullptr);
    EXPECT_EQ(t.Get(3)->GetBase(), (MonsterChangeBase{3, 30, 4, 0, 0, 0, 0}));

    MonsterChangeRecord r = *t.Get(3);
    // Defaults clear the values but keep the index.
    r.SetDefaults();
    EXPECT_EQ(r.GetBase(), (MonsterChangeBase{3, 0, 0, 0, 0, 0, 0}));
}

TEST(MonsterChangeTable, LoadAndWriter) {
    TempGameDir dir;
    std::vector<MonsterChangeRecord> recs(2);
    recs[0].base = {-1, 1, -2, 3, -4, 5, INT32_MIN};
    recs[1].base = {200, INT32_MAX, 0, 0, 0, 0, 7};
    ASSERT_TRUE(WriteMonsterChangeTable(kMonsterChangeFile, recs));
    std::string text;
    ASSERT_TRUE(MonsterChangeTableText(recs, text));
    dir.Write("Data/Plain.dat", text);

    MonsterChangeTable t;
    EXPECT_EQ(t.Load(".\\Data\\Plain.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\None.dat"), -1);
    EXPECT_EQ(t.Load(kMonsterChangeFile), 0);
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.Get(-1)->GetBase(), recs[0].GetBase());
    EXPECT_EQ(t.Get(200)->GetBase(), recs[1].GetBase());
    EXPECT_EQ(t.ParseFile(".\\Data\\None.dat"), -1);
    EXPECT_EQ(t.ParseFile(".\\Data\\Plain.dat"), 0);
    // Parsing the same two indexes again adds nothing.
    EXPECT_EQ(t.Count(), 2u);
}

}  // namespace
