/*
 * Checks how buff definitions are read from text into BuffInfoTable and what the table answers for
 * missing, repeated or incomplete entries. ReadText takes the text itself, ReadFile a plain file
 * and Load an enciphered one; the records are then fetched with Find. Several expectations rest on
 * a number holder shared by the fields of a record, which keeps its last value when a field has no
 * number.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/BuffInfo.h"
#include "media/DataFile.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {
std::string Record(const std::string& body) { return "*BUFF_INFO\r\n{\r\n" + body + "}\r\n"; }
using Effects = std::vector<std::pair<int32_t, int32_t>>;
}  // namespace

TEST(BuffInfoTable, EveryKeyAndItsDefaults) {
    BuffInfoTable t;
    // The lower-case *keep_type is recognised as well, and the unknown *OTHER is passed over
    // without spoiling the record.
    t.ReadText(Record("*INDEX 4\n*NAME \"Power\"\n*TYPE 2\n*KEEP_TIME 600\n*keep_type 1\n*SPRITE_INDEX 9\n"
                      "*CASHBUFF 7\n*EFFECT 0 20\n*EFFECT 10 33\n*OTHER 5\n") +
               Record("*INDEX 5\n"));
    const BuffInfo* b = t.Find(4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetIndex(), 4);
    EXPECT_EQ(b->GetName(), "Power");
    EXPECT_EQ(b->GetType(), 2);
    EXPECT_EQ(b->GetKeepTime(), 600);
    EXPECT_EQ(b->keepType, 1);
    EXPECT_EQ(b->GetSpriteIndex(), 9);
    EXPECT_TRUE(b->IsCashBuff());
    EXPECT_EQ(b->cashBuff, 1);  // any nonzero number is stored as 1
    Effects e;
    b->GetEffects(e);
    EXPECT_EQ(e, (Effects{{0, 20}, {10, 33}}));

    BuffInfo defaults;
    defaults.index = 5;
    ASSERT_NE(t.Find(5), nullptr);
    EXPECT_EQ(*t.Find(5), defaults);
    EXPECT_FALSE(t.Find(5)->IsCashBuff());
    // Contains answers 0 for a known index and -1 for an unknown one, so its result must not be
    // used as a truth value.
    EXPECT_EQ(t.Contains(5), 0);
    EXPECT_EQ(t.Contains(6), -1);
    EXPECT_EQ(t.Find(6), nullptr);
}

TEST(BuffInfoTable, EffectsKeepTheFirstValueOfAnIdUnlessItIsNegative) {
    BuffInfo b;
    EXPECT_EQ(b.GetEffectValue(3), -1);
    EXPECT_EQ(b.AddEffect(3, 0), 0);
    EXPECT_EQ(b.AddEffect(3, 9), -1);
    EXPECT_EQ(b.AddEffect(4, -5), 0);
    EXPECT_EQ(b.AddEffect(4, 8), 0);  // after a negative value the second entry goes in as well
    EXPECT_EQ(b.GetEffectValue(4), -5);  // and lookups still answer the first
    Effects e;
    b.GetEffects(e);
    EXPECT_EQ(e, (Effects{{3, 0}, {4, -5}, {4, 8}}));
    b.Clear();
    EXPECT_EQ(b, BuffInfo());

    // through the file: the id shares the record's holder, the value starts at 0
    BuffInfoTable t;
    // The bare *EFFECT takes id 1, left in the holder by *INDEX 1, with value 0. The last line
    // names id 1 again and is refused, since the value already stored is not negative.
    t.ReadText(Record("*INDEX 1\n*EFFECT\n*EFFECT 22\n*EFFECT 1 x\n"));
    ASSERT_NE(t.Find(1), nullptr);
    t.Find(1)->GetEffects(e);
    EXPECT_EQ(e, (Effects{{1, 0}, {22, 0}}));
}

TEST(BuffInfoTable, DuplicatesCutOffRecordsAndQuirks) {
    BuffInfoTable t;
    t.ReadText(Record("*INDEX 2\n*NAME \"first\"\n") + Record("*INDEX 2\n*NAME \"second\"\n") +
               Record("*INDEX\n*KEEP_TIME 30\n*TYPE\n") + Record("*NAME \"\"\n") +
               "*BUFF_INFO\n{\n*INDEX 8\n*KEEP_TIME 5");
    EXPECT_EQ(t.Find(2)->GetName(), "first");  // dropped silently
    EXPECT_EQ(t.Find(0)->GetKeepTime(), 30);  // no number: the holder's 0, then its 30
    EXPECT_EQ(t.Find(0)->GetType(), 30);
    // A record without *INDEX is filed under -1, and its empty quotes yield the line end that
    // follows them as the name.
    EXPECT_EQ(t.Find(-1)->GetName(), "\n");
    // The text ends before the closing brace, yet the record is kept with the fields read so far.
    ASSERT_NE(t.Find(8), nullptr);
    EXPECT_EQ(t.Find(8)->GetKeepTime(), 5);
    EXPECT_EQ(BuffInfoTable::GetQuotedField("*NAME \"a\" \"b\"", 1), "b");
}

TEST(BuffInfoTable, LoadRefusesWhatIsNotAnEncipheredGameTable) {
    TempGameDir dir;
    const std::string text = Record("*INDEX 1\n");
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/BuffDefine.dat", text));
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/old.dat", text, 1));
    dir.Write("Data/plain.dat", text);
    BuffInfoTable t;
    EXPECT_EQ(t.Load(".\\Data\\missing.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\old.dat"), -1);
    EXPECT_EQ(t.Load(".\\Data\\plain.dat"), -1);
    EXPECT_EQ(t.ReadFile(".\\Data\\missing.txt"), -1);
    // The failed loads left nothing behind in the table.
    EXPECT_EQ(t.Contains(1), -1);
    EXPECT_EQ(t.Load(kBuffDefineFile), 0);
    EXPECT_EQ(t.Contains(1), 0);
    BuffInfoTable plain;
    EXPECT_EQ(plain.ReadFile(".\\Data\\plain.dat"), 0);  // the plain text as it stands
    EXPECT_EQ(plain.Contains(1), 0);
}
