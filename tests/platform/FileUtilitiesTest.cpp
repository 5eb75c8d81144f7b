/*
 * Checks the MD5 functions and the folder, path and file time helpers against real files in a
 * temporary game folder. The folder tests share one small tree whose file sizes are chosen so that
 * sums show which files were visited. An optional FolderWalk passes a stop flag and a callback
 * into a walk, and its effect is seen in the return value and in what is left on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/FileUtilities.h"
#include "platform/Files.h"
#include "platform/Md5.h"
#include "support/TempDir.h"

namespace {

using plat::EntryKind;
using plat::EntryKindOf;

TEST(Md5, TheDigestsOfTheReferenceSuite) {
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {[] {
             // Eighty characters, more than one 64-byte MD5 block, so the digest needs a second
             // block of text.
             std::string s;
             for (int i = 0; i < 8; ++i) s += "1234567890";
             return s;
         }(),
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Md5HexOfBuffer(c.text.data(), c.text.size()), c.hex) << c.text;
    // fed in pieces across the block edge, the digest is the same
    const std::string text(200, 'q');
    plat::Md5Context context;
    plat::Md5Init(context);
    // The first piece ends one byte short of a 64-byte block, so the second must complete the
    // buffered block before it goes on through the remaining 136 bytes.
    plat::Md5Update(context, text.data(), 63);
    plat::Md5Update(context, text.data() + 63, 137);
    uint8_t digest[16];
    plat::Md5Final(context, digest);
    std::string hex;
    // The high half of each byte comes first, in lower case, to match the text form of
    // Md5HexOfBuffer.
    for (uint8_t b : digest) hex += std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
    EXPECT_EQ(hex, plat::Md5HexOfBuffer(text.data(), text.size()));
}

TEST(Md5, AFileDigestIsThatOfItsBytesAndAMissingFileLeavesTheText) {
    TempGameDir dir;
    dir.Write("empty.dat", "");
    std::string hex = "kept";
    // The file does not exist. The call fails and must leave the caller's string as it was.
    EXPECT_FALSE(plat::Md5HexOfFile("Launcher.dat", hex));
    EXPECT_EQ(hex, "kept");
    // An empty file is no failure: it gives the digest of zero bytes, the same as the empty text
    // above.
    ASSERT_TRUE(plat::Md5HexOfFile("empty.dat", hex));
    EXPECT_EQ(hex, "d41d8cd98f00b204e9800998ecf8427e");
}

class FolderWalks : public ::testing::Test {
protected:
    TempGameDir dir;
    // top/a.txt, top/b.dat, top/.hidden, top/sub/c.txt, top/sub/deep/d.dat
    void SetUp() override {
        // The sizes are 4, 2, 1, 3 and 1 bytes. Walks pass over the hidden file, so the whole tree
        // counts as 10. Changing a text here changes the sums expected below.
        dir.Write("top/a.txt", "aaaa");
        dir.Write("top/b.dat", "bb");
        dir.Write("top/.hidden", "h");
        dir.Write("top/sub/c.txt", "ccc");
        dir.Write("top/sub/deep/d.dat", "d");
    }
    static bool Exists(const char* path) { return EntryKindOf(path) != EntryKind::None; }
};

TEST_F(FolderWalks, APatternDeletesOnlyMatchingFilesAndKeepsEverySubfolder) {
    // With a pattern, folders stay even when the walk goes into them; only the two .txt files go.
    ASSERT_TRUE(plat::DeleteFolderContents("top", true, "*.txt"));
    EXPECT_FALSE(Exists("top\\a.txt"));
    EXPECT_FALSE(Exists("top/sub/c.txt"));
    EXPECT_TRUE(Exists("top/b.dat"));
    EXPECT_TRUE(Exists("top/sub/deep/d.dat"));
    EXPECT_TRUE(Exists("top/sub/deep"));
}

TEST_F(FolderWalks, NoPatternEmptiesAndRemovesSubfoldersButKeepsTheFolderUnlessDeleteFolder) {
    ASSERT_TRUE(plat::DeleteFolderContents("top", true, ""));
    EXPECT_FALSE(Exists("top/sub"));
    EXPECT_FALSE(Exists("top/a.txt"));
    EXPECT_TRUE(Exists("top/.hidden")) << "dot names are passed over";
    EXPECT_TRUE(Exists("top"));
    dir.Write("gone/x/y.txt", "y");
    EXPECT_TRUE(plat::DeleteFolder("gone"));
    EXPECT_FALSE(Exists("gone"));
    // A folder that is already absent counts as deleted, so callers need not test for it first.
    EXPECT_TRUE(plat::DeleteFolder("never-there"));
}

TEST_F(FolderWalks, SizesCopiesAndMoves) {
    EXPECT_EQ(plat::GetFolderSize("top", true, ""), 4 + 2 + 3 + 1);
    // Without subfolders only a.txt and b.dat count, 4 + 2.
    EXPECT_EQ(plat::GetFolderSize("top", false, "*.*"), 4 + 2);
    // A file given as a folder yields 0, as does a folder given as a file below, so 0 alone does
    // not tell an empty entry from one of the wrong kind.
    EXPECT_EQ(plat::GetFolderSize("top/a.txt", true, ""), 0);
    EXPECT_EQ(plat::GetFileSize64("top/a.txt"), 4);
    EXPECT_EQ(plat::GetFileSize64("top/sub"), 0);
    EXPECT_EQ(plat::GetFileSizeByName("top/b.dat"), 2);
    EXPECT_EQ(plat::GetFileSizeByName("missing"), 0);

    // The parents copy and copy/of do not exist yet; the copy has to create them.
    ASSERT_TRUE(plat::CopyFolder("top", "copy/of/top"));
    EXPECT_EQ(plat::GetFolderSize("copy/of/top", true, ""), 10);
    // Only b.dat at the top level matches; a.txt stays because of the pattern.
    ASSERT_TRUE(plat::MoveFolderContents("top", "moved", false, "*.dat"));
    EXPECT_TRUE(Exists("moved/b.dat"));
    EXPECT_FALSE(Exists("top/b.dat"));
    EXPECT_TRUE(Exists("top/a.txt"));
    EXPECT_FALSE(plat::CopyFolder("no-source", "anywhere"));
}

TEST_F(FolderWalks, AStopFlagEndsTheWalkAfterTheEntryAndThePumpRunsBeforeEachEntry) {
    std::atomic<bool> stop{false};
    plat::FolderWalk walk;
    // The walk keeps a pointer to the flag, so setting stop later affects this same object, and
    // the flag must outlive each walk that uses it.
    walk.stop = &stop;
    int pumped = 0;
    walk.pump = [&] { ++pumped; };
    EXPECT_EQ(plat::GetFolderSize("top", true, "", walk), 10);
    EXPECT_GE(pumped, 5);
    stop = true;
    // A stopped walk gives -1, which cannot be mistaken for the size of an empty folder.
    EXPECT_EQ(plat::GetFolderSize("top", true, "", walk), -1);
    // the entry in hand is finished: the first file goes, nothing after it
    EXPECT_FALSE(plat::DeleteFolderContents("top", true, "", walk));
    // This relies on a.txt being visited before b.dat: the flag is already set, yet the first
    // entry is still completed.
    EXPECT_FALSE(Exists("top/a.txt"));
    EXPECT_TRUE(Exists("top/b.dat"));
}

TEST(FilePaths, NestedFoldersTrailingBackslashesAndTimes) {
    TempGameDir dir;
    // Backslashes and a trailing separator are accepted, mixed here with the path of the temporary
    // folder, and all three levels are created in one call.
    ASSERT_TRUE(plat::CreateNestedFolder(dir.path() + "\\one\\two\\three\\"));
    EXPECT_EQ(EntryKindOf(dir.path() + "/one/two/three"), EntryKind::Folder);
    ASSERT_TRUE(plat::CreateNestedFolder("rel\\a"));
    EXPECT_EQ(EntryKindOf("rel/a"), EntryKind::Folder);
    dir.Write("file", "x");
    // A regular file stands where a parent folder is needed, so the call must fail.
    EXPECT_FALSE(plat::CreateNestedFolder("file\\below"));

    // Blanks are trimmed at both ends before the backslash is added, and one that is already there
    // is not doubled.
    EXPECT_EQ(plat::AddTrailingBackslash("  a\\b "), "a\\b\\");
    EXPECT_EQ(plat::AddTrailingBackslash("a\\b\\"), "a\\b\\");
    EXPECT_EQ(plat::RemoveTrailingBackslash(" a\\b\\ "), "a\\b");
    EXPECT_EQ(plat::RemoveTrailingBackslash("a\\b"), "a\\b");

    plat::SystemTime t;
    // A marker value: the failed call below must set the year to 0, so no old time is left in the
    // result.
    t.year = 5;
    EXPECT_FALSE(plat::GetFileWriteTime("missing", t, true));
    EXPECT_EQ(t.year, 0);
    EXPECT_TRUE(plat::ResetFileAttributes("file"));
    ASSERT_TRUE(plat::GetFileWriteTime("file", t, false));
    EXPECT_GE(t.year, 2024);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
}

}  // namespace
