// The start-up on a copy of the sample game folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "app/frame/GameDataInit.h"
#include "registry/FreshGameData.h"
#include "ui/WordFilter.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "app/frame/GameMain.h"
#include "app/frame/seams/PlayerSeamsInstall.h"
#include "media/TextTable.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own full copy of the sample's Data folder, so a test may delete or damage
// files without touching the sample or another test.
class SampleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        dir_ = std::make_unique<TempGameDir>();
        fs::copy(fs::path(std::getenv("TB_GAME_DIR")) / "Data", fs::path(dir_->path()) / "Data",
                 fs::copy_options::recursive);
        // Asked for only after the copy, so that the table is made with the sample's files in
        // place.
        TextTable::GetInstance();
    }
    void TearDown() override {
        dir_.reset();
        TextTable::DestroyAndFree();
    }
    std::unique_ptr<TempGameDir> dir_;
};

TEST_F(SampleFolder, EveryTableLoadsWithoutABox) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    EXPECT_EQ(InitGameData(*data), 0);
    EXPECT_TRUE(boxes.calls.empty());
    // the sample word file is read into the chat and name filters
    EXPECT_GT(data->GetChatFilter()->WordCount(), 4u);
    // More than the 4 and 13 fixed words, so some must have come from the file.
    EXPECT_GT(data->GetNameFilter()->WordCount(), 13u);
}

TEST_F(SampleFolder, CostumeColoursComeFromTheItemTable) {
    MessageBoxRecorder boxes;
    // the program's player seams for this test only: emptied here, given back at the end
    SeamOverrides seams;
    seams.Put(g_PlayerSeams.FighterTypeEnabled, nullptr);
    seams.Put(g_PlayerSeams.DressInfoOf, nullptr);
    seams.Put(g_PlayerSeams.CurrentMapZone, nullptr);
    InstallPlayerSeams();
    // GetBodyColourRow is given no registry, so the shared one is filled here instead of a fresh
    // one.
    ASSERT_EQ(InitGameData(), 0);
    User& user = GameData::Instance()->GetUsers()[0];
    Item* set = user.GetEquipmentSet(0);
    ASSERT_NE(set, nullptr);
    set[kEquipSlotBodyColour].SetIndexUnchecked(3501);  // the sample fighter-0 costume, colour table 0
    EXPECT_EQ(user.GetBodyColourRow(0), 0);
    EXPECT_EQ(user.GetBodyColourRow(1), -1);  // another fighter's set
    set[kEquipSlotBodyColour].SetIndexUnchecked(999999);  // no such item
    EXPECT_EQ(user.GetBodyColourRow(0), -1);
    // The user row belongs to the shared registry and outlives this test, so the made-up number is
    // not left in it.
    set[kEquipSlotBodyColour].SetIndexUnchecked(-1);
}

TEST_F(SampleFolder, MissingWordFileIsNoError) {
    ASSERT_TRUE(plat::RemoveFile(kFilterWordFile));
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    EXPECT_EQ(InitGameData(*data), 0);
    EXPECT_TRUE(boxes.calls.empty());
    // Just the fixed words remain.
    EXPECT_EQ(data->GetChatFilter()->WordCount(), 4u);
}

TEST_F(SampleFolder, TwoMissingTablesShowTwoBoxesThenTheInitErrorAndStop) {
    auto probe = NewGameData();
    // The probe serves only to learn the paths and failure texts. Once it is gone the load
    // functions must not be called, since they were built for its tables.
    std::vector<GameDataTableLoad> loads = GameDataTableLoads(*probe);
    probe.reset();
    ASSERT_GE(loads.size(), 2u);
    // one missing, one damaged
    const GameDataTableLoad& first = loads[1];
    // The last load is damaged as well, which shows that the loads go on to the end after the
    // earlier failure.
    const GameDataTableLoad& second = loads.back();
    ASSERT_TRUE(plat::RemoveFile(first.path));
    ASSERT_TRUE(plat::WriteFileAtomic(second.path, "not a table", 11));

    MessageBoxRecorder boxes;
    // The meaning of 0 differs between the two: InitGame returns it here for a start-up that
    // stopped, InitGameData for one that succeeded.
    EXPECT_EQ(InitGame(1), 0);
    std::vector<std::string> texts;
    for (const auto& c : boxes.calls) texts.push_back(c.text);
    const std::vector<std::string> expected = {
        plat::Utf8ToCp949(first.failureText),
        plat::Utf8ToCp949(second.failureText),
        plat::Utf8ToCp949("초기화 에러"),
    };
    EXPECT_EQ(texts, expected);
    // An EXPECT lets the test run on, so the size is asserted before the third box is read.
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[2].caption, plat::Utf8ToCp949("에러"));
}

}  // namespace
