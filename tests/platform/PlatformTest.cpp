#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/FileUtilities.h"
#include "platform/Files.h"
#include "platform/GameRandom.h"
#include "platform/Md5.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"
#include "support/FailingWrites.h"
#include "support/SdlInput.h"
#include "support/TempDir.h"
#include "support/XErrorMaker.h"

TEST(GameRandom, ClassicSequenceForSeedOne) {
    GameRandom r(1);
    EXPECT_EQ(r.Next(), 41);
    EXPECT_EQ(r.Next(), 18467);
    EXPECT_EQ(r.Next(), 6334);
}

TEST(GameRandom, StaysInFifteenBits) {
    GameRandom r(12345);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(PathResolver, FindsExistingCaseVariants) {
    TempGameDir dir;
    dir.Write("Data/Option.cfg", "x");
    dir.Write("Data/0/Cro.ark", "y");
    struct Case {
        const char* gamePath;
        const char* expected;
    } cases[] = {
        {".\\data\\option.cfg", "Data/Option.cfg"},
        {"DATA/OPTION.CFG", "Data/Option.cfg"},
        {".\\Data\\0\\cro.ARK", "Data/0/Cro.ark"},
        // a new file keeps its own name but reuses the existing folder spelling
        {".\\data\\KeyBoard.cfg", "Data/KeyBoard.cfg"},
        {"data/new/x.txt", "Data/new/x.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::ResolvePath(c.gamePath), c.expected) << c.gamePath;
    EXPECT_TRUE(plat::FileExists(".\\data\\option.cfg"));
    EXPECT_FALSE(plat::FileExists(".\\data\\missing.cfg"));
}

// Kept listings learn what this thread makes and takes away, and are gone
// once the last keeper ends.
TEST(PathResolver, KeptListingsFollowWhatIsMadeAndRemoved) {
    TempGameDir dir;
    dir.Write("Data/Option.cfg", "x");
    {
        plat::KeepFolderListings keep;
        EXPECT_EQ(plat::ResolvePath("data/new.txt"), "Data/new.txt");
        ASSERT_TRUE(plat::WriteFileAtomic("data/Made.txt", "m", 1));
        ASSERT_TRUE(plat::MakeDirectories("data/Sub"));
        {
            plat::KeepFolderListings inner;
            ASSERT_TRUE(plat::WriteNewFile("data/sub/Shot.jpg", "s", 1));
        }
        EXPECT_EQ(plat::ResolvePath("DATA/MADE.TXT"), "Data/Made.txt");
        EXPECT_EQ(plat::ResolvePath("data/SUB/shot.JPG"), "Data/Sub/Shot.jpg");
        ASSERT_TRUE(plat::RemoveFile("data/made.txt"));
        EXPECT_EQ(plat::ResolvePath("data/MADE.TXT"), "Data/MADE.TXT");
    }
    dir.Write("Data/Later.txt", "l");
    EXPECT_EQ(plat::ResolvePath("data/later.txt"), "Data/Later.txt");
}

// What another program makes while a listing is kept is found: the folder's
// times moved, so it is read again.
TEST(PathResolver, KeptListingsSeeWhatOthersMake) {
    TempGameDir dir;
    dir.Write("Data/Option.cfg", "x");
    plat::KeepFolderListings keep;
    EXPECT_EQ(plat::ResolvePath("data/theirs.txt"), "Data/theirs.txt");
    const auto before = std::filesystem::last_write_time("Data");
    dir.Write("Data/Theirs.TXT", "t");
    if (std::filesystem::last_write_time("Data") == before)
        GTEST_SKIP() << "this file system's folder times are coarser than one write";
    EXPECT_EQ(plat::ResolvePath("data/theirs.txt"), "Data/Theirs.TXT");
}

TEST(Files, AtomicWriteReplacesWholeFile) {
    TempGameDir dir;
    dir.Write("Data/a.cfg", "old contents");
    ASSERT_TRUE(plat::WriteFileAtomic(".\\data\\A.CFG", "new", 3));
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/a.cfg", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "new");
    EXPECT_FALSE(plat::FileExists("Data/a.cfg.tmp"));
}

// The longest name a folder can hold is written whole, and nothing is left beside it.
TEST(Files, AtomicWriteTakesNamesOfTheFullComponentLength) {
    TempGameDir dir;
    dir.Write("Data/keep.txt", "x");
    for (size_t length : {250u, 252u, 255u}) {
        const std::string name = "Data/" + std::string(length - 4, 'n') + ".bin";
        ASSERT_TRUE(plat::WriteFileAtomic(name, "abc", 3)) << length;
        std::vector<uint8_t> data;
        ASSERT_TRUE(plat::ReadWholeFile(name, data)) << length;
        EXPECT_EQ(std::string(data.begin(), data.end()), "abc");
        ASSERT_TRUE(plat::RemoveFile(name));
    }
    EXPECT_EQ(plat::ListMatching("Data/*"), std::vector<std::string>{"keep.txt"});
    // a write that fails halfway leaves the old file and nothing beside it
    {
        FailingWrites full;
        EXPECT_FALSE(plat::WriteFileAtomic("Data/keep.txt", "longer", 6));
    }
    EXPECT_EQ(plat::ListMatching("Data/*"), std::vector<std::string>{"keep.txt"});
    std::vector<uint8_t> kept;
    ASSERT_TRUE(plat::ReadWholeFile("Data/keep.txt", kept));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "x");
}

// A new file never replaces one another writer put there first.
TEST(Files, ANewFileTakesOnlyAFreeName) {
    TempGameDir dir;
    dir.Write("Data/shot00.jpg", "theirs");
    EXPECT_FALSE(plat::WriteNewFile("Data/shot00.jpg", "mine", 4));
    ASSERT_TRUE(plat::WriteNewFile("Data/shot01.jpg", "mine", 4));
    std::vector<uint8_t> theirs, mine;
    ASSERT_TRUE(plat::ReadWholeFile("Data/shot00.jpg", theirs));
    ASSERT_TRUE(plat::ReadWholeFile("Data/shot01.jpg", mine));
    EXPECT_EQ(std::string(theirs.begin(), theirs.end()), "theirs");
    EXPECT_EQ(std::string(mine.begin(), mine.end()), "mine");
    std::vector<std::string> names = plat::ListMatching("Data/*");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot00.jpg", "shot01.jpg"}));
}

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
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Md5HexOfBuffer(c.text.data(), c.text.size()), c.hex) << c.text;
    // fed in pieces across the block edge, the digest is the same
    const std::string text(200, 'q');
    plat::Md5Context context;
    plat::Md5Init(context);
    plat::Md5Update(context, text.data(), 63);
    plat::Md5Update(context, text.data() + 63, 137);
    EXPECT_EQ(context.count[0], 200u);
    uint8_t digest[16];
    plat::Md5Final(context, digest);
    std::string hex;
    for (uint8_t b : digest) hex += std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
    EXPECT_EQ(hex, plat::Md5HexOfBuffer(text.data(), text.size()));
}

TEST(Md5, AFileDigestIsThatOfItsBytesAndAMissingFileLeavesTheText) {
    TempGameDir dir;
    dir.Write("empty.dat", "");
    std::string hex = "kept";
    EXPECT_FALSE(plat::Md5HexOfFile(".\\Launcher.dat", hex));
    EXPECT_EQ(hex, "kept");
    ASSERT_TRUE(plat::Md5HexOfFile(".\\empty.dat", hex));
    EXPECT_EQ(hex, "d41d8cd98f00b204e9800998ecf8427e");
}

class FolderWalks : public ::testing::Test {
protected:
    TempGameDir dir;
    // top/a.txt, top/b.dat, top/.hidden, top/sub/c.txt, top/sub/deep/d.dat
    void SetUp() override {
        dir.Write("top/a.txt", "aaaa");
        dir.Write("top/b.dat", "bb");
        dir.Write("top/.hidden", "h");
        dir.Write("top/sub/c.txt", "ccc");
        dir.Write("top/sub/deep/d.dat", "d");
    }
    static bool Exists(const char* path) { return plat::EntryKindOf(path) != plat::EntryKind::None; }
};

TEST_F(FolderWalks, APatternDeletesOnlyMatchingFilesAndKeepsEverySubfolder) {
    ASSERT_TRUE(plat::DeleteFolderContents("top", true, "*.txt"));
    EXPECT_FALSE(Exists("top\\a.txt"));
    EXPECT_FALSE(Exists("top/sub/c.txt"));
    EXPECT_TRUE(Exists("top/b.dat"));
    EXPECT_TRUE(Exists("top/sub/deep/d.dat"));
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
    EXPECT_TRUE(plat::DeleteFolder("never-there"));
}

TEST_F(FolderWalks, SizesCopiesAndMoves) {
    EXPECT_EQ(plat::GetFolderSize("top", true, ""), 4 + 2 + 3 + 1);
    EXPECT_EQ(plat::GetFolderSize("top", false, "*.*"), 4 + 2);
    EXPECT_EQ(plat::GetFolderSize("top/a.txt", true, ""), 0);
    EXPECT_EQ(plat::GetFileSize64("top/a.txt"), 4);
    EXPECT_EQ(plat::GetFileSize64("top/sub"), 0);
    EXPECT_EQ(plat::GetFileSizeByName("top/b.dat"), 2);
    EXPECT_EQ(plat::GetFileSizeByName("missing"), 0);

    ASSERT_TRUE(plat::CopyFolder("top", "copy\\of\\top"));
    EXPECT_EQ(plat::GetFolderSize("copy/of/top", true, ""), 10);
    ASSERT_TRUE(plat::MoveFolderContents("top", "moved", false, "*.dat"));
    EXPECT_TRUE(Exists("moved/b.dat"));
    EXPECT_FALSE(Exists("top/b.dat"));
    EXPECT_TRUE(Exists("top/a.txt"));
    ASSERT_TRUE(plat::MoveFolder("copy", "away"));
    EXPECT_EQ(plat::GetFolderSize("away", true, ""), 10);
    EXPECT_FALSE(Exists("copy/of"));
    EXPECT_FALSE(plat::CopyFolder("no-source", "anywhere"));
}

TEST_F(FolderWalks, AStopFlagEndsTheWalkAfterTheEntryAndThePumpRunsBeforeEachEntry) {
    std::atomic<bool> stop{false};
    plat::FolderWalk walk;
    walk.stop = &stop;
    int pumped = 0;
    walk.pump = [&] { ++pumped; };
    EXPECT_EQ(plat::GetFolderSize("top", true, "", walk), 10);
    EXPECT_GE(pumped, 5);
    stop = true;
    EXPECT_EQ(plat::GetFolderSize("top", true, "", walk), -1);
    // the entry in hand is finished: the first file goes, nothing after it
    EXPECT_FALSE(plat::DeleteFolderContents("top", true, "", walk));
    EXPECT_FALSE(Exists("top/a.txt"));
    EXPECT_TRUE(Exists("top/b.dat"));
}

TEST(FilePaths, NestedFoldersTrailingBackslashesAndTimes) {
    TempGameDir dir;
    ASSERT_TRUE(plat::CreateNestedFolder(dir.path() + "\\one\\two\\three\\"));
    EXPECT_EQ(plat::EntryKindOf(dir.path() + "/one/two/three"), plat::EntryKind::Folder);
    ASSERT_TRUE(plat::CreateNestedFolder("rel\\a"));
    EXPECT_EQ(plat::EntryKindOf("rel/a"), plat::EntryKind::Folder);
    dir.Write("file", "x");
    EXPECT_FALSE(plat::CreateNestedFolder("file\\below"));

    EXPECT_EQ(plat::AddTrailingBackslash("  a\\b "), "a\\b\\");
    EXPECT_EQ(plat::AddTrailingBackslash("a\\b\\"), "a\\b\\");
    EXPECT_EQ(plat::RemoveTrailingBackslash(" a\\b\\ "), "a\\b");
    EXPECT_EQ(plat::RemoveTrailingBackslash("a\\b"), "a\\b");

    plat::SystemTime t;
    t.year = 5;
    EXPECT_FALSE(plat::GetFileWriteTime("missing", t, true));
    EXPECT_EQ(t.year, 0);
    EXPECT_TRUE(plat::ResetFileAttributes("file"));
    ASSERT_TRUE(plat::GetFileWriteTime("file", t, false));
    EXPECT_GE(t.year, 2024);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
}

TEST(TextCodec, KoreanRoundTripsThroughCp949) {
    const std::string utf8 = "텀블 브롤 온라인";
    std::string cp = plat::Utf8ToCp949(utf8);
    EXPECT_EQ(cp.size(), 2u * 7 + 2);  // seven Hangul syllables of two bytes, two spaces
    EXPECT_EQ(plat::Cp949ToUtf8(cp), utf8);
    EXPECT_EQ(plat::Utf16ToCp949(plat::Cp949ToUtf16(cp)), cp);
}

TEST(TextCodec, BoundedCopyCutsOnCharacterBoundary) {
    std::string cp = plat::Utf8ToCp949("a한글");  // 1 + 2 + 2 bytes
    char buf[5];
    EXPECT_EQ(plat::CopyTextBounded(buf, sizeof buf, cp), 3u);  // "a한", never half of "글"
    EXPECT_EQ(std::string(buf), cp.substr(0, 3));
}

TEST(Settings, DefaultsAndStoredValues) {
    TempGameDir dir;
    plat::ReloadSettings();
    EXPECT_EQ(plat::GetSetting("HomePage", "none"), "none");
    ASSERT_TRUE(plat::SetSetting("HomePage", "http://localhost/"));
    plat::ReloadSettings();
    EXPECT_EQ(plat::GetSetting("HomePage", "none"), "http://localhost/");
    dir.Write("Settings.ini", "# keys\nPacketKey = 00112233445566778899aabbccddeeff\nBadKey = 12\n");
    plat::ReloadSettings();
    const unsigned char def[16] = {1};
    unsigned char key[16];
    plat::GetKeySetting("PacketKey", def, key);
    EXPECT_EQ(key[0], 0x00);
    EXPECT_EQ(key[15], 0xff);
    plat::GetKeySetting("BadKey", def, key);
    EXPECT_EQ(key[0], 1);
    plat::ReloadSettings();
}

TEST(EventScript, SetUpLinesFixTheSeedAndMakeTheClockTheScripts) {
    struct Unload {
        ~Unload() { plat::LoadEventScript(""); }  // gives the clock back
    } unload;
    ASSERT_TRUE(plat::LoadEventScript("seed 7\nclock 20\nwait 40\nclick 3 4\n"));
    EXPECT_EQ(plat::ScriptedSeed(), std::optional<uint32_t>(7));
    const uint32_t start = timeGetTime();
    WinMsg msg;
    // each idle pass moves the script's clock one step; the wait lasts two
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(plat::NextScriptedMessage(msg));
        EXPECT_TRUE(plat::AdvanceScriptClock());
        plat::NoteScriptedStep(20);
        plat::NoteScriptedStepDrawn();
    }
    EXPECT_EQ(timeGetTime() - start, 40u);
    ASSERT_TRUE(plat::NextScriptedMessage(msg));  // the set-up lines sent nothing
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_MOUSEMOVE));
    ASSERT_TRUE(plat::LoadEventScript("wait 1\n"));
    EXPECT_FALSE(plat::ScriptedSeed());
}

// A script's clock above a step moves once an idle turn; the game then runs
// its steps back to back and draws the last: a wait of 400 ms lasts 20 steps,
// of which four are drawn, not 20 drawn ones.
TEST(EventScript, AClockAboveAStepMakesAWaitCountOneDrawnStepAClockMove) {
    struct Unload {
        ~Unload() { plat::LoadEventScript(""); }
    } unload;
    ASSERT_TRUE(plat::LoadEventScript("clock 100\nkey 13\nwait 400\nkey 27\n"));
    WinMsg msg;
    while (plat::NextScriptedMessage(msg)) {
    }
    int due = -1;
    for (int step = 1; step <= 200 && due < 0; ++step) {
        if (step % 5 == 1) {
            ASSERT_TRUE(plat::AdvanceScriptClock());
        }
        plat::NoteScriptedStep(20);
        if (step % 5 == 0) plat::NoteScriptedStepDrawn();
        if (plat::NextScriptedMessage(msg)) due = step;
    }
    EXPECT_EQ(due, 20);
    EXPECT_EQ(msg.wParam, 27u);
}

// A wait lasts the game's steps: a key held for 100 ms is let go after five
// steps however the machine runs them (late ones back to back with the clock
// standing still, or each long after the one before) and whatever is drawn.
// With no key held the wait also lasts its time on the clock and its steps drawn.
TEST(EventScript, AWaitLastsItsStepsAndWithNoKeyHeldItsClockAndDrawnSteps) {
    uint32_t now = 1000;
    plat::SetClock([&now] { return now; });
    struct Restore {
        ~Restore() {
            plat::LoadEventScript("");
            plat::SetClock(nullptr);
        }
    } restore;
    struct Case {
        const char* what;
        const char* script;  // its first lines' messages, a wait, then the line awaited
        uint32_t clockPerStep;
        int drawEvery;  // 0: nothing drawn
        int steps;      // run before the line after the wait is due
        uint32_t due;   // that line's first message
    };
    const Case cases[] = {
        {"a held key, late steps", "keydown 38\nwait 100\nkeyup 38\n", 0, 0, 5, WM_KEYUP},
        {"a held key, slow steps", "keydown 38\nwait 100\nkeyup 38\n", 200, 0, 5, WM_KEYUP},
        {"a held key among others", "keydown 39\nkeydown 38\nwait 60\nkeyup 38\n", 0, 7, 3, WM_KEYUP},
        {"no key held, on time", "key 13\nwait 100\nkey 27\n", 20, 1, 5, WM_KEYDOWN},
        {"no key held, late steps", "key 13\nwait 100\nkey 27\n", 5, 1, 20, WM_KEYDOWN},
        {"no key held, few drawn", "key 13\nwait 100\nkey 27\n", 20, 3, 15, WM_KEYDOWN},
        {"the button held", "ldown 5 5\nwait 100\nlup 5 5\n", 20, 2, 10, WM_MOUSEMOVE},
        {"let go before the wait", "keydown 38\nkeyup 38\nwait 100\nkey 27\n", 0, 1, -1, WM_KEYDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat::LoadEventScript(c.script));
        WinMsg msg;
        while (plat::NextScriptedMessage(msg)) {
        }
        int steps = -1;
        for (int step = 1; step <= 40 && steps < 0; ++step) {
            now += c.clockPerStep;
            plat::NoteScriptedStep(20);
            if (c.drawEvery && step % c.drawEvery == 0) plat::NoteScriptedStepDrawn();
            if (plat::NextScriptedMessage(msg)) steps = step;
        }
        EXPECT_EQ(steps, c.steps);
        if (steps > 0) {
            EXPECT_EQ(msg.message, c.due);
        }
    }
}

// A script driven by a probe the test sets; each pass is one idle turn of the
// main loop with its step, drawn, of the script's clock step.
class UntilScript : public ::testing::Test {
protected:
    std::string probe = "state=3 zone=10 x=5";
    WinMsg msg;

    void SetUp() override {
        plat::SetScriptProbe([this] { return probe; });
    }
    void TearDown() override {
        plat::LoadEventScript("");  // gives the clock back
        plat::SetScriptProbe(nullptr);
    }
    // The passes until the script hands out its next message; -1 when none came in `most`.
    int PassesToNextMessage(int most, uint32_t stepMs = 20) {
        for (int pass = 0; pass < most; ++pass) {
            if (plat::NextScriptedMessage(msg)) return pass;
            plat::AdvanceScriptClock();
            plat::NoteScriptedStep(stepMs);
            plat::NoteScriptedStepDrawn();
        }
        return -1;
    }
};

TEST_F(UntilScript, HoldsUntilTheProbeShowsTheFieldsValueJudgedAfterAStep) {
    struct Case {
        const char* line;
        std::string shownAfterFivePasses;
    };
    const Case cases[] = {
        {"until zone=1", "state=3 zone=1 x=5"},     // not the prefix of zone=10
        {"until state=7", "state=7 zone=1 x=5"},     // the leading field
        {"until x=5", "state=3 zone=10 x=5"},        // shown at once: the line still waits for a step
        {"until peer=-1", "state=7 peer=-1 zone=0"},  // a field that came later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        probe = "state=3 zone=10 x=5";
        ASSERT_TRUE(plat::LoadEventScript(std::string("clock 20\n") + c.line + "\nkey 13\n"));
        const bool shownAtOnce = probe == c.shownAfterFivePasses;
        if (!shownAtOnce) {
            testing::internal::CaptureStdout();
            EXPECT_EQ(PassesToNextMessage(5), -1);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
            probe = c.shownAfterFivePasses;
        }
        // judged on the next pass; a value already shown waits for one step
        EXPECT_EQ(PassesToNextMessage(5), shownAtOnce ? 1 : 0);
        EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_KEYDOWN));
    }
}

TEST_F(UntilScript, ABoundOnAFieldsFirstNumberIsJudgedOnEveryTurnDrawnOrNot) {
    struct Case {
        const char* line;
        const char* before;  // shown while the line holds
        const char* met;     // shown once the bound is met
    };
    const Case cases[] = {
        {"until x>=372", "state=9 x=368 y=1", "state=9 x=372 y=1"},
        {"until x>=372", "state=9 x=-4 y=1", "state=9 x=400 y=1"},  // past the bound
        {"until x<=100", "state=9 x=104", "state=9 x=-8"},
        {"until ball>=417", "ball=416,465,0,0", "ball=420,465,6,0"},  // the first of several numbers
        {"until peer>=0", "peer=- x=5", "peer=1,300,639 x=5"},        // not a number yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        probe = c.before;
        ASSERT_TRUE(plat::LoadEventScript(std::string("clock 20\n") + c.line + "\nkeyup 39\n"));
        EXPECT_EQ(PassesToNextMessage(5), -1);
        EXPECT_FALSE(plat::NextScriptedMessage(msg));  // a step behind, not drawn
        probe = c.met;
        // no drawn step needed: the turn after the step that got there lets go
        ASSERT_TRUE(plat::NextScriptedMessage(msg));
        EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_KEYUP));
    }
    // a bound already met goes on at once; one never met times out as any until
    probe = "x=500";
    ASSERT_TRUE(plat::LoadEventScript("clock 100\nuntil x>=372\nkey 13\n"));
    EXPECT_EQ(PassesToNextMessage(5), 0);
    ASSERT_TRUE(plat::LoadEventScript("clock 100\nuntil x<=372 300\nkey 13\n"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(PassesToNextMessage(10, 100), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "until: timed out after 300 ms waiting for x<=372 (x=500)\n");
}

// A loop plays its lines again, a pass a step at most, until the probe meets
// its condition; nested, the inner one runs out within each outer pass.
TEST_F(UntilScript, ALoopPlaysItsLinesUntilTheProbeMeetsItsCondition) {
    auto keysUntil = [this](int passes) {
        std::string keys;
        for (int pass = 0; pass < passes; ++pass) {
            while (plat::NextScriptedMessage(msg))
                if (msg.message == WM_KEYDOWN) keys += std::to_string(msg.wParam) + " ";
            plat::AdvanceScriptClock();
            plat::NoteScriptedStep(20);
            plat::NoteScriptedStepDrawn();
            if (pass == 2) probe = "x=9";
        }
        return keys;
    };
    probe = "x=0";
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nloop x>=9\nkey 65\nend\nkey 13\n"));
    EXPECT_EQ(keysUntil(6), "65 65 65 13 ");
    // a condition met at once skips the lines; an inner loop met each time plays nothing
    probe = "x=0";
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nloop x<=0\nkey 65\nend\nloop x>=9\nkey 66\nloop x<=5\nkey 67\n"
                                      "end\nend\nkey 13\n"));
    EXPECT_EQ(keysUntil(6), "66 66 66 13 ");
    // a loop never met times out as an until does
    probe = "x=0";
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nloop x>=99 100\nwait 20\nend\nkey 13\n"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(keysUntil(8), "13 ");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "until: timed out after 100 ms waiting for x>=99 (x=9)\n");
}

// An if plays its lines once when the probe meets its condition as it is
// reached, and none otherwise; inside a loop it is judged on every pass.
TEST_F(UntilScript, AnIfPlaysItsLinesOnceWhenTheProbeMeetsItsCondition) {
    auto keys = [this](int passes, const char* at2) {
        std::string out;
        for (int pass = 0; pass < passes; ++pass) {
            while (plat::NextScriptedMessage(msg))
                if (msg.message == WM_KEYDOWN) out += std::to_string(msg.wParam) + " ";
            plat::NoteScriptedStep(20);
            plat::NoteScriptedStepDrawn();
            if (pass == 1) probe = at2;
        }
        return out;
    };
    probe = "x=-5";
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nif x>=0\nkey 65\nend\nif x<=-1\nkey 66\nif x<=-9\nkey 67\nend\nend\n"
                                      "key 13\n"));
    EXPECT_EQ(keys(3, "x=0"), "66 13 ");
    // in a loop: the side the probe shows on each pass
    probe = "x=-5";
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nloop board=1\nif x>=1\nkey 39\nend\nif x<=-1\nkey 37\nend\nend\n"));
    EXPECT_EQ(keys(4, "x=7"), "37 37 39 39 ");
}

// A costly part of the probe (the dungeon's scan of the page) is made for an
// "until" on its own field and for a printed probe, not for waits on others.
TEST(ScriptProbe, ACostlyPartIsMadeOnlyWhenItsFieldIsAskedFor) {
    int scans = 0;
    plat::SetScriptProbe([&scans] {
        std::string text = "x=5";
        if (plat::ScriptProbeWants("dim")) text += " dim=" + std::to_string(++scans);
        return text;
    });
    WinMsg msg;
    ASSERT_TRUE(plat::LoadEventScript("clock 20\nuntil x=5\nkey 13\nuntil dim=2\nprobe\nkey 27\n"));
    testing::internal::CaptureStdout();
    for (int pass = 0; pass < 8; ++pass) {
        while (plat::NextScriptedMessage(msg)) {
        }
        plat::NoteScriptedStep(20);
        plat::NoteScriptedStepDrawn();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // the wait on x scanned nothing; the wait on dim scanned until it saw 2,
    // and the printed probe scanned once more
    EXPECT_EQ(scans, 3);
    EXPECT_EQ(out, "probe: x=5 dim=3\n");
    EXPECT_TRUE(plat::ScriptProbeWants("dim"));  // outside a wait every part is made
    plat::LoadEventScript("");
    plat::SetScriptProbe(nullptr);
}

TEST_F(UntilScript, ATimeOutInTheGamesTimeSaysSoAndTheScriptGoesOn) {
    struct Case {
        const char* line;
        int passes;  // a step of 100 ms each
        const char* said;
    };
    const Case cases[] = {
        {"until state=7 500", 5, "until: timed out after 500 ms waiting for state=7 (state=3)\n"},
        {"until peer=1", 300, "until: timed out after 30000 ms waiting for peer=1 (peer=?)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(plat::LoadEventScript(std::string("clock 100\n") + c.line + "\nkey 13\n"));
        testing::internal::CaptureStdout();
        EXPECT_EQ(PassesToNextMessage(400, 100), c.passes);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_KEYDOWN));
    }
    EXPECT_EQ(plat::kScriptUntilDefaultMs, 30000u);
}

// The question box answers its Y and N keys, as it says it does, besides
// Return and Escape; other keys leave it waiting. Each case ends on the key of
// the other answer, so a key the box ignores fails the case instead of
// leaving it waiting.
TEST(QuestionWindow, YNReturnAndEscapeAnswerIt) {
    ASSERT_TRUE(plat::InitVideoSystem());
    const struct {
        std::vector<int> keys;
        int answer;
    } cases[] = {{{'y'}, IDYES}, {{'n'}, IDNO}, {{'\r'}, IDYES}, {{27}, IDNO}, {{'a', ' ', 'n'}, IDNO}};
    for (const auto& c : cases) {
        for (int key : c.keys) QueueKeyPress(key);
        QueueKeyPress(c.answer == IDYES ? 27 : '\r');
        EXPECT_EQ(plat::AskYesNoInWindow("풀스크린 모드 (Y/N)", "텀블 브롤 온라인"), c.answer) << c.keys.back();
    }
    plat::ShutdownVideoSystem();
}

// The other boxes in the same window: Return takes the first button, Escape
// the last; Y and N are only the question's. Each case ends on a key that
// answers, so a key the box ignores shows as that key's answer.
TEST(BoxWindow, ReturnTakesTheFirstButtonAndEscapeTheLast) {
    ASSERT_TRUE(plat::InitVideoSystem());
    const struct {
        int buttons;
        std::vector<int> keys;
        int answer;
    } cases[] = {{MB_OK, {'\r'}, IDOK},           {MB_OK | MB_ICONSTOP, {27}, IDOK},
                 {MB_OKCANCEL, {'\r'}, IDOK},     {MB_OKCANCEL, {27}, IDCANCEL},
                 {MB_OKCANCEL, {'y', 'n', 27}, IDCANCEL}, {MB_OK, {'n', 'y', '\r'}, IDOK}};
    for (const auto& c : cases) {
        for (int key : c.keys) QueueKeyPress(key);
        EXPECT_EQ(plat::ShowBoxInWindow("DirectSound 생성실패\r\n[CSound::OnCreate()]", "ERROR", c.buttons), c.answer)
            << c.buttons << " " << c.keys.front();
    }
    plat::ShutdownVideoSystem();
}

// SDL's requests can reach the X server after their window is gone: such an
// error is logged and the program goes on (Xlib's own handler ends it). It
// needs an X display: display_boxes runs it on one of its own.
TEST(XErrors, AnErrorIsLoggedAndTheProgramGoesOn) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || !driver || std::string(driver) != "x11") GTEST_SKIP() << "no X display";
    ASSERT_TRUE(plat::InitVideoSystem());
    testing::internal::CaptureStderr();
    const bool made = MakeXErrorOnGoneWindow();
    const std::string said = testing::internal::GetCapturedStderr();
    plat::ShutdownVideoSystem();
    ASSERT_TRUE(made);
    EXPECT_NE(said.find("X error 3 (BadWindow"), std::string::npos) << said;
}
