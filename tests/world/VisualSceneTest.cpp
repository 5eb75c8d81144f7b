// The scene player: the script's reading, its two-pass compile into word code
// and the interpreter that runs one command a frame; the scene timer's reports.
#include <cstdint>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "support/SendRecorder.h"
#include "platform/Files.h"
#include "world/Mission.h"
#include "world/SceneTimer.h"
#include "world/VisualScene.h"
#include "writers/SceneWriters.h"
#include "writers/SpriteWriter.h"

namespace {

// Puts a new scene and a new timer into GameData, which owns them; scene_ only borrows, and it is
// valid until TearDown empties the handles. The escape key, the quit flag and the scene sprite are
// global and are put back as well, so one test cannot end or skip a scene in the next.
class VisualSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameData& data = *GameData::Instance();
        data.Held(GameData::kSceneScript) = OwnedHandle(MakeOwned<VisualScene>());
        data.Held(GameData::kSceneTimer) = OwnedHandle(MakeOwned<SceneTimer>());
        scene_ = GameData::Instance()->GetSceneScript();
        g_MissionCleared = 0;
        SetQuitFlag(false);
    }
    void TearDown() override {
        GameData& data = *GameData::Instance();
        data.Held(GameData::kSceneScript) = OwnedHandle();
        data.Held(GameData::kSceneTimer) = OwnedHandle();
        g_KeyPressed[VK_ESCAPE] = 0;
        g_VisualSprite.Release();
        SetQuitFlag(false);
        WorldTest::TearDown();
    }

    // Gives 1 when the whole script compiled and 0 after an error. The words compiled before the
    // error can still be read with Code.
    int Compile(const std::string& text) {
        scene_->SetScriptText(text.data(), text.size());
        return scene_->CompileScript();
    }
    std::vector<int32_t> Code() const {
        return std::vector<int32_t>(scene_->Code(), scene_->Code() + scene_->CodeLength());
    }
    // Clears first, so a test can play several scenes in a row. Objects are added by hand because
    // a script only refers to them by index. Start compiles the text but runs no command; that
    // begins with the first Update.
    void StartWith(const std::string& text, int objects) {
        scene_->Clear();
        for (int i = 0; i < objects; ++i) scene_->AddObject();
        scene_->SetScriptText(text.data(), text.size());
        scene_->Start();
    }

    VisualScene* scene_ = nullptr;
};

struct CompileCase {
    const char* name;
    const char* text;
    std::vector<int32_t> code;
};

// A command becomes its number and then its operands. A plain number n is stored as 1000 + n, so
// 200 becomes 1200 and DELAY(-5) becomes 995, while a variable is its bare index, so b becomes 1.
// OBJECTMOVE keeps a negative step as it is. In an IF the right side is already written in this
// form: 1005 means the number 5. VAR lines and labels add no words.
TEST_F(VisualSceneTest, CommandsCompileToTheirWords) {
    const std::vector<CompileCase> cases = {
        {"letter case", "start\r\nendif\r\nEnd\r\n", {1, 3, 13}},
        {"negative moves", "OBJECTMOVE(-5,0)\r\nOBJECTXY(100,200)\r\nDELAY(-5)\r\n", {5, -5, 1000, 6, 1100, 1200, 7, 995}},
        {"label after user lines", "USERSHOW(1)\r\nUSERXY(1,2,1)\r\n@here\r\nEND\r\ngotoHERE\r\n",
         {14, 1001, 15, 1001, 1002, 1001, 13, 0, 6}},
        {"variables and nested IFs", "VAR a,b\r\nIF(a,=,1005)\r\nIF(b,<,1001)\r\nendif\r\nENDIF\r\nDELAY(b)\r\n",
         {2, 0, 0, 1005, 11, 2, 1, -1, 1001, 10, 3, 3, 7, 1}},
        {"every other command", "SELECTOBJECT(1,2,2,0)\r\nFADEIN(10)\r\nFADEOUT(10)\r\nSHOW(1)\r\nHIDE(1)\r\nDARK(1)\r\n"
                                "GAMESUN(7)\r\nFADESPEED(3)\r\n",
         {4, 1001, 1002, 1002, 1000, 8, 1010, 9, 1010, 10, 1001, 11, 1001, 12, 1001, 17, 1007, 18, 1003}},
        {"blank lines are no lines", "\r\n  \r\n\t\r\nEND\r\n", {13}},
    };
    for (const CompileCase& c : cases) {
        EXPECT_EQ(Compile(c.text), 1) << c.name;
        // In the nested case the last word of each IF is the position of its own ENDIF: 11 for the
        // outer, 10 for the inner. The comparison is 0 for "=" and -1 for "<". The goto likewise
        // holds position 6, where the END after the label stands.
        EXPECT_EQ(Code(), c.code) << c.name;
    }
    EXPECT_FALSE(g_MessageBox.open);
}

TEST_F(VisualSceneTest, QuotedSoundNamesKeepTheirSpaces) {
    ASSERT_EQ(Compile("PLAYWAV(\"my sound.wav\")\r\nPLAYWAV(b.wav)\r\n"), 1);
    // After the command come the name's size with its terminator and its offset in the pool. "my
    // sound.wav" takes 12 + 1 = 13 bytes from 0, so "b.wav" starts at 13 and takes 6.
    EXPECT_EQ(Code(), (std::vector<int32_t>{16, 13, 0, 16, 6, 13}));
    EXPECT_STREQ(scene_->PoolAt(0), "my sound.wav");
    EXPECT_STREQ(scene_->PoolAt(13), "b.wav");
}

TEST_F(VisualSceneTest, CompileErrorsShowTheirBoxAndKeepWhatCompiled) {
    // a one-character line is a line, and no command
    EXPECT_EQ(Compile("END\r\n\r\nA\r\n"), 0);
    EXPECT_TRUE(GameBoxShows("에러:문법에 맞지 않는 명령어가 포함되어 있습니다. LINE = 1"));
    EXPECT_EQ(Code(), std::vector<int32_t>{13});

    g_MessageBox = MessageBoxState{};
    EXPECT_EQ(Compile("START\r\nIF(nope,=,1)\r\nEND\r\n"), 0);
    EXPECT_TRUE(GameBoxShows("에러:형식에 맞지 않습니다."));
    EXPECT_EQ(Code(), std::vector<int32_t>{1});

    std::string vars;
    // Starts a new VAR line every 40 names, so the total is tested and not the length of one line.
    // The last line stays open for the thousandth name that is added below.
    for (int i = 0; i < 999; ++i) vars += (i % 40 == 0 ? "\r\nVAR v" : ",v") + std::to_string(i);
    g_MessageBox = MessageBoxState{};
    EXPECT_EQ(Compile(vars + "\r\nEND\r\n"), 1);  // 999 variables are allowed
    EXPECT_FALSE(g_MessageBox.open);
    EXPECT_EQ(Compile(vars + ",v999\r\nEND\r\n"), 0);
    EXPECT_TRUE(GameBoxShows("에러:변수 선언이 너무 많습니다."));
}

TEST_F(VisualSceneTest, OneCommandAFrameWithIfsWaitsAndTheEnd) {
    StartWith("VAR v\r\n"
              "START\r\n"
              "SELECTOBJECT(1,4,2,1)\r\n"
              "OBJECTXY(100,200)\r\n"
              "OBJECTMOVE(-5,0)\r\n"
              "IF(v,=,1005)\r\nHIDE(1)\r\nENDIF\r\n"  // 0 is not 5: skipped
              "IF(v,<,1001)\r\nHIDE(0)\r\nENDIF\r\n"  // 0 < 1: runs in the same frame
              "IF(v,=,3)\r\nDARK(1)\r\nENDIF\r\n"     // against variable 3, also 0
              "USERSHOW(1)\r\n"
              "USERXY(10,20,2)\r\n"
              "DELAY(100)\r\n"
              "FADESPEED(30)\r\n"
              "FADEIN(0)\r\n"
              "GAMESUN(12)\r\n"
              "SHOW(0)\r\n"
              "END\r\n"
              "HIDE(1)\r\n",
              2);
    ASSERT_TRUE(scene_->Running());
    SceneObject& one = *scene_->Object(1);
    // VAR leaves no command behind, so the first frame goes to START.
    scene_->Update();  // START
    EXPECT_EQ(one.x, kSceneOffScreen);
    scene_->Update();
    EXPECT_EQ(one.facing, 2);
    EXPECT_EQ(one.spriteFrame, 4);
    EXPECT_EQ(one.playOnce, 1);
    scene_->Update();
    EXPECT_EQ(one.x, 100);
    EXPECT_EQ(one.y, 200);
    scene_->Update();
    EXPECT_EQ(one.x, 95);
    // One frame covers the failed first IF, its ENDIF, the true second IF and HIDE(0). IF and
    // ENDIF take no frame of their own; only the command they lead to does.
    scene_->Update();
    EXPECT_FALSE(one.hidden);
    EXPECT_TRUE(scene_->Object(0)->hidden);
    EXPECT_FALSE(scene_->Dark());
    scene_->Update();
    EXPECT_TRUE(scene_->Dark());
    scene_->Update();
    EXPECT_TRUE(scene_->UserRowShown());
    scene_->Update();
    EXPECT_EQ(scene_->UserX(), 10);
    EXPECT_EQ(scene_->UserY(), 20);
    EXPECT_EQ(scene_->UserFacing(), 2);
    scene_->Update();  // DELAY
    // Three steps of 33 ms make 99, one short of the delay. The Update that sees the full 100 only
    // ends the wait, so FADESPEED runs a frame later and the fade step is still 0 until then.
    for (int i = 0; i < 3; ++i) {
        clock_.Advance(33);
        scene_->Update();
        EXPECT_TRUE(scene_->Waiting());
    }
    clock_.Advance(1);
    scene_->Update();  // the wait is over; the next frame runs on
    EXPECT_FALSE(scene_->Waiting());
    EXPECT_EQ(scene_->FadeStep(), 0);
    scene_->Update();
    EXPECT_EQ(scene_->FadeStep(), 30);
    scene_->Update();  // FADEIN, and its first step in the same frame
    EXPECT_EQ(scene_->FadeMode(), 1);
    EXPECT_EQ(scene_->FadeLevel(), 30);
    GAME_SUN = kStateVisualScene;
    scene_->Update();
    EXPECT_EQ(GAME_SUN, 12);
    scene_->Update();  // SHOW
    EXPECT_FALSE(scene_->Object(0)->hidden);
    // The fade moves on by its step of 30 in every frame beside the command of that frame: 30 at
    // FADEIN, 60 at GAMESUN, 90 here.
    EXPECT_EQ(scene_->FadeLevel(), 90);
    scene_->Update();  // END
    EXPECT_FALSE(scene_->Running());
    scene_->Update();
    EXPECT_FALSE(one.hidden);  // nothing after the end runs
}

TEST_F(VisualSceneTest, JumpsLoopAndOpenEndsLeaveTheSceneRunning) {
    StartWith("@top\r\nOBJECTMOVE(1,0)\r\nGOTOtop\r\n", 1);
    // The move and the jump take a frame each, so six frames make three rounds and three pixels.
    // With no SELECTOBJECT, the move acts on object 0.
    for (int i = 0; i < 6; ++i) scene_->Update();
    EXPECT_EQ(scene_->Object(0)->x, kSceneOffScreen + 3);
    // moves without end wrap the place instead of overflowing it
    StartWith("@top\r\nOBJECTMOVE(1,1)\r\nGOTOtop\r\n", 1);
    scene_->Object(0)->x = scene_->Object(0)->y = INT32_MAX;
    for (int i = 0; i < 2; ++i) scene_->Update();
    EXPECT_EQ(scene_->Object(0)->x, INT32_MIN);
    EXPECT_EQ(scene_->Object(0)->y, INT32_MIN);

    // an IF never closed skips to the end instead of back to its start
    StartWith("VAR v\r\nIF(v,>,5)\r\nEND\r\n", 0);
    scene_->Update();
    EXPECT_TRUE(scene_->Running());
    // 0 is not above 5, so the IF skips, and without an ENDIF its target is the end of the code.
    // The END inside is never reached, and running out of words does not stop a scene.
    EXPECT_EQ(scene_->ProgramCounter(), scene_->CodeLength());

    // commands on objects that do not exist do nothing
    StartWith("SELECTOBJECT(7,0,1,0)\r\nOBJECTMOVE(3,3)\r\nHIDE(9)\r\n", 1);
    for (int i = 0; i < 4; ++i) scene_->Update();
    EXPECT_TRUE(scene_->Running());
    EXPECT_EQ(scene_->Object(0)->x, kSceneOffScreen);
}

TEST_F(VisualSceneTest, ScriptAndSceneFilesLoadAndForeignOnesEndTheGame) {
    ASSERT_TRUE(plat::MakeDirectories("Visual"));
    SpriteImage frame;
    frame.width = 2;
    frame.height = 2;
    frame.pixels = {1, 2, 3, 4};
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Visual\\Sheet.spr", BuildSpriteFile("Sheet.spr", {frame, frame}).data(),
                                      BuildSpriteFile("Sheet.spr", {frame, frame}).size()));
    const auto script = BuildSceneScriptFile("Play.txt", "SHOW(1)\r\n\"END\"\r\n");
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Visual\\Play.txt", script.data(), script.size()));
    // The scene file names its sheet and its script, so all three have to be in the folder before
    // the floor's scene is played.
    const auto vsl = BuildSceneFile("CrystalPrison6F.VSL", "Sheet.spr", "Play.txt", {{0, ""}, {-1, ""}});
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Visual\\CrystalPrison6F.VSL", vsl.data(), vsl.size()));

    // Neither zone has a floor scene, so the scene stays without objects; 424 then loads the file
    // written above.
    PlayFloorScene(95);
    PlayFloorScene(422);
    EXPECT_EQ(scene_->ObjectCount(), 0);
    PlayFloorScene(424);
    ASSERT_EQ(scene_->ObjectCount(), 2);
    EXPECT_EQ(scene_->SpriteSheetName(), "Sheet.spr");
    EXPECT_EQ(g_VisualSprite.FrameCount(), 2);
    scene_->Start();
    // The quotes around END are dropped, so it compiles like the bare word.
    EXPECT_EQ(Code(), (std::vector<int32_t>{10, 1001, 13}));
    EXPECT_TRUE(boxes_.calls.empty());

    // a missing file keeps the scene that was there
    scene_->Load(".\\Visual\\Missing.VSL", "Missing.VSL");
    EXPECT_EQ(scene_->ObjectCount(), 2);
    EXPECT_FALSE(g_bGameExit);

    // The name passed in has to match the one stored in the file. A foreign file ends the game,
    // unlike a missing one, which only leaves the old scene standing.
    scene_->Load(".\\Visual\\CrystalPrison6F.VSL", "Other.VSL");
    EXPECT_TRUE(BoxShown("비쥬얼 파일이 아닙니다."));
    EXPECT_TRUE(g_bGameExit);
    SetQuitFlag(false);
    boxes_.calls.clear();
    EXPECT_FALSE(scene_->ReadScriptImage(script.data(), script.size(), "x", "Other.txt"));
    EXPECT_TRUE(BoxShown("스크립트 파일이 아닙니다."));
    EXPECT_TRUE(g_bGameExit);

    // a body length that is no multiple of 8 or passes the file is refused
    auto cut = script;
    // The body length starts at byte 64, low byte first. 7 is no multiple of 8; bytes 0 and 1 then
    // make 256, which is a multiple of 8 but longer than this short file.
    cut[64] = 7;
    EXPECT_FALSE(scene_->ReadScriptImage(cut.data(), cut.size(), "x", "Play.txt"));
    cut[64] = 0;
    cut[65] = 1;
    EXPECT_FALSE(scene_->ReadScriptImage(cut.data(), cut.size(), "x", "Play.txt"));
}

// Request 112: u8 phase, u32 kind.
TEST_F(VisualSceneTest, TheTimerReportsItsDelayTheEndAndEscape) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    SceneTimer& timer = *GameData::Instance()->GetSceneTimer();
    // Kind 3 with a delay of 10 ms: nothing goes out at 9, and at 10 one report with phase 1. The
    // second Update sends no more, since a delay is reported once.
    timer.Start(3, 10);
    clock_.Advance(9);
    timer.Update();
    EXPECT_TRUE(sent.Requests().empty());
    clock_.Advance(1);
    timer.Update();
    timer.Update();
    ASSERT_EQ(sent.Requests().size(), 1u);
    EXPECT_EQ(sent.Requests()[0].body, (std::vector<uint8_t>{112, 1, 3, 0, 0, 0}));

    timer.Start(9, 0);  // kind 9 never reports
    timer.Update();
    timer.OnSceneEnd();
    EXPECT_EQ(sent.Requests().size(), 1u);

    // the end of a scene the local player takes part in, every frame
    StartWith("END\r\n", 0);
    timer.SetKind(8);
    scene_->Update();
    scene_->Update();  // not taking part: nothing
    EXPECT_EQ(sent.Requests().size(), 1u);
    // From here each frame after the END reports phase 0 again, so two frames bring the count from
    // 1 to 3. Before this the scene had ended as well, but the local user had no part in it.
    Local().sceneState = 1;
    scene_->Update();
    scene_->Update();
    ASSERT_EQ(sent.Requests().size(), 3u);
    EXPECT_EQ(sent.Requests()[2].body, (std::vector<uint8_t>{112, 0, 8, 0, 0, 0}));
    EXPECT_EQ(g_MissionCleared, 1);

    g_KeyPressed[VK_ESCAPE] = 1;
    // A fresh timer has no delay running, so the report can only come from the key. The key is
    // used up by it and reads as not pressed afterwards.
    timer = SceneTimer{};
    timer.SetKind(2);
    timer.Update();
    ASSERT_EQ(sent.Requests().size(), 4u);
    EXPECT_EQ(sent.Requests()[3].body, (std::vector<uint8_t>{112, 0, 2, 0, 0, 0}));
    EXPECT_FALSE(KeyPressed(VK_ESCAPE));
    SetGameServerLoggedIn(false);
}

TEST_F(VisualSceneTest, OnlyTheFloorZonesDarken) {
    SceneTimer& timer = *GameData::Instance()->GetSceneTimer();
    // Zones just outside the two ranges, 91 to 94 and 423 to 426, leave the flag alone.
    for (int zone : {90, 95, 422, 427, 479}) timer.DarkenForFloorZone(zone);
    EXPECT_EQ(timer.darken, 0);
    for (int zone : {91, 94, 423, 426}) {
        // Put back to 0 for each zone, or the first one to darken would answer for the rest.
        timer.darken = 0;
        timer.DarkenForFloorZone(zone);
        EXPECT_EQ(timer.darken, 1) << zone;
    }
}

}  // namespace
