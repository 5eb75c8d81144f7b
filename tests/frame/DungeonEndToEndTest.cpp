// The real program, headless, from the arcade menu through the dungeon's
// loading view into zone 429. On the sample itself a fighter's punches clear
// the four stages within the one clock, each result board leading on stage
// by stage to 432 and back to the arcade menu. On a copy of the sample game
// folder whose dungeon placements are replaced: with one enemy far off the
// player outlives it and the clock runs out, after which the failure panel
// leads only back; walked into a pit, the player falls and is put back at the
// start. In the sample's own first stage the enemies strike a player who
// stands among them, and the HP gauge shows the face of the enemy it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tools/make_sample/BossPlan.h"
#include "../../tools/make_sample/StageLayout.h"
#include "enemies/EnemyPlacement.h"
#include "media/ArkArchive.h"
#include "media/Sprite.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"
#include "writers/ArkWriter.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace fs = std::filesystem;

namespace {

// A linked copy of the sample game whose "Data/ZoneData.ark" holds these
// spawns for stage 1 and empty rooms for the others; removed at the end.
class DungeonGameCopy {
public:
    explicit DungeonGameCopy(const std::vector<EnemySpawn>& firstStage) : folder_(LinkSampleGameFolder()) {
        std::vector<ArkMember> members;
        for (int stage = 1; stage <= 4; ++stage) {
            const std::string name = "ArcadeDungeon" + std::to_string(stage) + ".dat";
            std::vector<uint8_t> file;
            if (!BuildEnemySpawnFile(name, stage == 1 ? firstStage : std::vector<EnemySpawn>{}, file)) return;
            members.push_back({name, std::move(file)});
        }
        const fs::path ark = fs::path(folder_) / "Data" / "ZoneData.ark";
        // the copy's file is a link into the sample folder: replace the link, not its target
        std::error_code ec;
        fs::remove(ark, ec);
        const std::vector<uint8_t> bytes = BuildArkBytes(members);
        std::ofstream out(ark, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ok_ = !bytes.empty() && out.good();
    }
    ~DungeonGameCopy() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool ok_ = false;
};

// From the start to the arcade menu and into the dungeon.
const std::string kToTheDungeon = std::string(kScriptToArcadeMenu) +
                                  "probe\n"
                                  "click 560 250\nwait 500\n"         // the dungeon card
                                  "click 200 430\nwait 500\nprobe\n"  // start: the dungeon's loading view
                                  "wait 6000\nprobe\n";                // after its 5 s: zone 429

// The result panel's rows (the panel is centred, 205 px wide).
constexpr const char* kClickNextZone = "click 397 270\n";
constexpr const char* kClickReturn = "click 397 330\n";

// How often the fighter looks again while it walks, and how long one punch
// takes, key down and up (a person: no sooner than every 200 ms, at most four
// punches a second).
struct Pace {
    int lookMs;
    int punchMs;
};
constexpr Pace kCorrectingPace{20, 200};
constexpr Pace kPersonsPace{200, 250};

// A fighter's way through one stage by held keys and its own punches, until
// the stage's board is up: toward the nearest enemy still standing (jumping
// the stage's pit from its brink on the way), turned to face it, a punch.
std::string FightThrough(int stage, const Pace& pace) {
    namespace sl = stage_layout;
    // centre to centre, close enough for a punch to land
    constexpr int kReach = 45;
    // how far from the pit a walk toward an enemy beyond it jumps: near
    // enough to clear it, too near for an enemy of this side (kept a column
    // off the pit) to stand further on
    constexpr int kBrink = 70;
    const int left = sl::PitLeftX(stage), right = sl::PitRightX(stage);
    const std::string reach = std::to_string(kReach), beyond = std::to_string(kReach + 1);
    const std::string look = "wait " + std::to_string(pace.lookMs) + "\n";
    const std::string punch = "keydown 90\nwait 100\nkeyup 90\nwait " + std::to_string(pace.punchMs - 100) + "\n";
    // a jump while the arrow is held carries the fighter some 250 px on
    const std::string jump = "keydown 38\nwait 60\nkeyup 38\nwait 1100\n";
    return "loop board=1 150000\n"
           "if aim>=" + beyond + "\nkeydown 39\nloop aim<=" + reach + " 60000\n"
           "if x>=" + std::to_string(left - kBrink) + "\nif x<=" + std::to_string(left - 1) + "\n" + jump + "end\nend\n"
           + look + "end\nkeyup 39\nend\n"
           "if aim<=-" + beyond + "\nkeydown 37\nloop aim>=-" + reach + " 60000\n"
           "if x<=" + std::to_string(right + kBrink - 1) + "\nif x>=" + std::to_string(right) + "\n" + jump + "end\nend\n"
           + look + "end\nkeyup 37\nend\n"
           // facing away from it: a step its way turns the fighter
           "if aim>=1\nif facing=2\nkeydown 39\nwait 20\nkeyup 39\nend\nend\n"
           "if aim<=-1\nif facing=1\nkeydown 37\nwait 20\nkeyup 37\nend\nend\n"
           + punch + "end\n";
}

// The sample's four stages fought through by a fighter's punches at this
// pace, each cleared within the one clock: its board, then the panel's NEXT
// ZONE into the next stage, and after the last the arcade menu with the
// dungeon marked cleared. The seconds of the clock left.
int ClearTheFourStages(const Pace& pace) {
    std::string script = kToTheDungeon;
    for (int stage = 1; stage <= 4; ++stage)
        script += FightThrough(stage, pace) + "probe\nwait 11000\n" + kClickNextZone +
                  (stage < 4 ? "until zone=" + std::to_string(429 + stage) + " 5000\nprobe\n"
                             : std::string("until state=5 5000\nprobe\n"));
    script += "close\n";
    const GameRun run = RunSampleGame(script);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.timeouts.empty()) << run.timeouts[0];
    EXPECT_EQ(run.probes.size(), 11u);
    if (run.probes.size() != 11u) return 0;
    const std::vector<std::string>& p = run.probes;
    EXPECT_EQ(ProbeValue(p[0], "state"), "5");
    EXPECT_EQ(ProbeValue(p[0], "cleared"), "000");
    EXPECT_EQ(ProbeValue(p[1], "state"), "36");
    EXPECT_EQ(ProbeValue(p[2], "state"), "7");
    EXPECT_EQ(ProbeValue(p[2], "zone"), "429");
    int clock = 300;
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage + 1);
        const std::string& cleared = p[3 + 2 * stage];
        EXPECT_EQ(ProbeValue(cleared, "state"), "7") << cleared;
        EXPECT_EQ(ProbeValue(cleared, "zone"), std::to_string(429 + stage)) << cleared;
        EXPECT_EQ(ProbeValue(cleared, "board"), "1") << cleared;  // cleared, not failed
        EXPECT_EQ(ProbeValue(cleared, "enemies"), "-") << cleared;
        EXPECT_EQ(ProbeValue(cleared, "down"), "0") << cleared;
        // the one clock runs on from stage to stage
        const int left = std::stoi(ProbeValue(cleared, "clock"));
        EXPECT_GT(left, 0) << cleared;
        EXPECT_LE(left, clock) << cleared;
        clock = left;
        if (stage < 3) {
            const std::string& next = p[4 + 2 * stage];
            EXPECT_EQ(ProbeValue(next, "state"), "7");
            EXPECT_EQ(ProbeValue(next, "zone"), std::to_string(430 + stage));
            // the clock stood under the board
            EXPECT_LE(clock - std::stoi(ProbeValue(next, "clock")), 1) << next;
        }
    }
    std::printf("the four stages cleared with %d s of the clock's 300 left\n", clock);
    // after the last stage: the arcade menu, the dungeon marked cleared
    EXPECT_EQ(ProbeValue(p[10], "state"), "5");
    EXPECT_EQ(ProbeValue(p[10], "cleared"), "001");
    return clock;
}

TEST(DungeonEndToEnd, AFighterClearsTheFourStagesWithinTheClockBackToTheArcadeMenu) {
    ClearTheFourStages(kCorrectingPace);
}

// A person looks again only every 200 ms and punches four times a second:
// the stages still fall with about half the clock left.
TEST(DungeonEndToEnd, AFighterAtAPersonsPaceClearsTheFourStagesWithAboutHalfTheClockLeft) {
    EXPECT_GE(ClearTheFourStages(kPersonsPace), 120);
}

// Under the result panel the stage goes dark: the page is multiplied by the
// ambient light (10 of 32) away from the player, whose light point is full.
TEST(DungeonEndToEnd, TheResultPanelDarkensTheStageAndLightsThePlayer) {
    DungeonGameCopy game({});
    ASSERT_TRUE(game.ok());
    const ShotFolder shots;
    const GameRun run = RunGame(game.folder(), kToTheDungeon + "wait 11000\nprobe\n" + kShotLines + "close\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 4u);
    const std::string& playing = run.probes[2];
    const std::string& panel = run.probes[3];
    ASSERT_EQ(ProbeValue(playing, "zone"), "429");
    ASSERT_EQ(ProbeValue(panel, "board"), "1");
    // while the stage is played the page keeps its colours
    EXPECT_GT(std::stoi(ProbeValue(playing, "dim")), 9) << playing;
    // on the panel: the light map is full at the player and ambient elsewhere,
    // and no red channel away from the light rises above 31 x 10 / 32
    EXPECT_EQ(ProbeValue(panel, "light"), "32,10") << panel;
    EXPECT_LE(std::stoi(ProbeValue(panel, "dim")), 9) << panel;
    EXPECT_GE(std::stoi(ProbeValue(panel, "dim")), 0) << panel;
    shots.ExpectNoPlaceholder({"the result board"});
}

TEST(DungeonEndToEnd, TheClockRunningOutEndsOnTheFailurePanelAndTheArcadeMenu) {
    // one bat (type 28) hanging at the far end of the room: the stage stays open
    DungeonGameCopy game({EnemySpawn{28, 2050, 520, 1, 0}});
    ASSERT_TRUE(game.ok());
    std::string script = kToTheDungeon;
    script +=
        "wait 290000\nprobe\n"  // near the end of the 300 s: still playing
        "until board=2\nprobe\n"  // 0 s, and the panel 5 s later
        // the clock runs over all the stages: with none left, NEXT ZONE leads nowhere
        + std::string(kClickNextZone) + "wait 3000\nprobe\n" + kClickReturn + "wait 1000\nprobe\nclose\n";
    const GameRun run = RunGame(game.folder(), script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 7u);
    const std::vector<std::string>& p = run.probes;
    ASSERT_EQ(ProbeValue(p[2], "zone"), "429");
    EXPECT_EQ(ProbeValue(p[3], "zone"), "429");
    EXPECT_EQ(ProbeValue(p[3], "board"), "0");
    EXPECT_GT(std::stoi(ProbeValue(p[3], "hp")), 0);
    EXPECT_EQ(ProbeValue(p[4], "zone"), "429");
    EXPECT_EQ(ProbeValue(p[4], "board"), "2");  // the failure panel
    EXPECT_EQ(ProbeValue(p[5], "state"), "7") << p[5];
    EXPECT_EQ(ProbeValue(p[5], "zone"), "429") << p[5];
    EXPECT_EQ(ProbeValue(p[5], "board"), "2") << p[5];
    EXPECT_EQ(ProbeValue(p[6], "state"), "5");
    EXPECT_EQ(ProbeValue(p[6], "cleared"), "000");
}

// Walked into the first stage's pit (columns 32..34, x 1024..1119), the
// player falls to its floor and is put back on the stage's start point (x 96)
// with a tenth of its 1559 HP lost.
TEST(DungeonEndToEnd, APlayerWalkingIntoAPitFallsToItsFloorAndIsPutBackAtTheStart) {
    // one bat far beyond the pit keeps the stage open
    DungeonGameCopy game({EnemySpawn{28, 2050, 520, 1, 0}});
    ASSERT_TRUE(game.ok());
    const GameRun run = RunGame(game.folder(), kToTheDungeon +
                                                   "keydown 39\nuntil y>=680 20000\nkeyup 39\nprobe\n"  // in the hole
                                                   "until x<=100 5000\nprobe\n"  // put back
                                                   "wait 1000\nprobe\nclose\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.timeouts.empty()) << run.timeouts[0];
    ASSERT_EQ(run.probes.size(), 6u);
    const std::vector<std::string>& p = run.probes;
    ASSERT_EQ(ProbeValue(p[2], "zone"), "429");
    const std::string& falling = p[3];
    EXPECT_GE(std::stoi(ProbeValue(falling, "x")), 1024) << falling;
    EXPECT_LT(std::stoi(ProbeValue(falling, "x")), 1120) << falling;
    EXPECT_EQ(ProbeValue(falling, "hp"), "1559") << falling;
    for (const std::string& back : {p[4], p[5]}) {
        EXPECT_EQ(ProbeValue(back, "zone"), "429") << back;
        EXPECT_EQ(ProbeValue(back, "x"), "96") << back;
        EXPECT_EQ(ProbeValue(back, "hp"), "1404") << back;
        EXPECT_EQ(ProbeValue(back, "down"), "0") << back;
        EXPECT_EQ(ProbeValue(back, "board"), "0") << back;
    }
    EXPECT_EQ(ProbeValue(p[5], "y"), "639") << p[5];  // standing on the ground
}

// A battle against the computer lost by standing still leaves the player
// knocked out; the dungeon started after it is a fresh run: the player stands
// at full HP and the arrows walk it, not the camera.
TEST(DungeonEndToEnd, AfterALostBattleTheDungeonStartsWithThePlayerStandingAtFullHp) {
    const std::string script = std::string(kScriptToArcadeMenu) +
        "click 400 250\nwait 500\n"        // the AI battle room card
        "click 200 430\nwait 800\n"        // start: the waiting room
        "click 440 495\nwait 300\n"        // the hard bot
        "click 400 410\nwait 1000\n"       // start: the match
        "until state=13 200000\nprobe\n"   // the bot knocks the idle player out: the banner
        "until state=8\n"                   // the waiting room again
        "keydown 27\nwait 100\nkeyup 27\nwait 400\nprobe\n"  // Escape: the arcade menu
        "click 560 250\nwait 500\n"        // the dungeon card
        "click 200 430\nwait 500\nprobe\n"
        "wait 6000\nprobe\n"
        "keydown 39\nwait 1000\nkeyup 39\nwait 200\nprobe\n"  // Right
        "close\n";
    const GameRun run = RunSampleGame(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.timeouts.empty()) << run.timeouts[0];
    ASSERT_EQ(run.probes.size(), 5u);
    const std::vector<std::string>& p = run.probes;
    EXPECT_EQ(ProbeValue(p[0], "outcome"), "2");  // the bot's side won
    EXPECT_EQ(ProbeValue(p[1], "state"), "5");
    EXPECT_EQ(ProbeValue(p[2], "state"), "36");
    const std::string& entered = p[3];
    ASSERT_EQ(ProbeValue(entered, "zone"), "429") << entered;
    EXPECT_EQ(ProbeValue(entered, "down"), "0") << entered;
    EXPECT_EQ(ProbeValue(entered, "hp"), "1559") << entered;
    const std::string& walked = p[4];
    EXPECT_GT(std::stoi(ProbeValue(walked, "x")), std::stoi(ProbeValue(entered, "x"))) << walked;
}

// The player walks to the first slime's place and stands there: the stage's
// enemies come by and strike it well within a minute.
TEST(DungeonEndToEnd, TheFirstStagesEnemiesHurtAPlayerStandingAmongThem) {
    const GameRun run = RunSampleGame(kToTheDungeon +
                                      "keydown 39\nuntil x>=420\nkeyup 39\nprobe\n"  // Right, to x 420
                                      "until hp<=1558 60000\nprobe\nclose\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.timeouts.empty()) << run.timeouts[0];
    ASSERT_EQ(run.probes.size(), 5u);
    const std::string& standing = run.probes[3];
    ASSERT_EQ(ProbeValue(standing, "zone"), "429") << standing;
    ASSERT_EQ(ProbeValue(standing, "hp"), "1559") << standing;
    const std::string& hurt = run.probes[4];
    EXPECT_EQ(ProbeValue(hurt, "zone"), "429") << hurt;
    EXPECT_LT(std::stoi(ProbeValue(hurt, "hp")), 1559) << hurt;
    EXPECT_EQ(ProbeValue(hurt, "board"), "0") << hurt;  // the stage is still played
}

// The sample's gauge faces ("BossFace.spr" in "Sprite0006.ark"), read in
// memory: games running beside the test extract from the same folder.
bool LoadFaceSheet(Sprite& faces) {
    const char* dir = std::getenv("TB_GAME_DIR");
    ArkArchive ark;
    std::vector<uint8_t> bytes;
    return dir && ark.Open((std::string(dir) + "/Data/Sprite0006.ark").c_str()) && ark.Locate("BossFace.spr", true) &&
           ark.ReadCurrent(bytes) && faces.LoadFromMemory("BossFace.spr", "BossFace.spr", bytes);
}

// Every live enemy of the stage asks for the gauge, so it stays at the top
// left naming one of them; beside its bars, at (6, 6), stands that enemy's face.
TEST(DungeonEndToEnd, TheFirstStagesGaugeShowsTheFaceOfTheEnemyItNames) {
    const ShotFolder shots;
    const GameRun run = RunSampleGame(kToTheDungeon + "probe\n" + kShotLines + "close\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.probes.size(), 4u);
    const std::string& playing = run.probes[3];
    ASSERT_EQ(ProbeValue(playing, "zone"), "429") << playing;
    const int type = std::stoi(ProbeValue(playing, "gauge"));
    int faceIndex = -1;
    for (const EnemyRecord& r : boss_plan::EnemyTable())
        if (r.base.INDEX == type) faceIndex = r.base.FACE_INDEX;
    ASSERT_GE(faceIndex, 0) << "the gauge names type " << type << ", which has no face";

    Sprite faces;
    ASSERT_TRUE(LoadFaceSheet(faces));
    const SpriteFrame* face = faces.GetFrame(faceIndex);
    ASSERT_TRUE(face && face->HasPixels()) << faceIndex;
    const plat::JpegPicture shot = shots.Shot(0);
    ASSERT_EQ(shot.width, 800);
    // the face's 4 x 4 blocks as the shot holds them, give or take what the
    // JPEG changes (it halves the colour both ways and blurs the edges)
    constexpr int kBlock = 4;
    int worst = 0;
    for (int by = 0; by + kBlock <= face->height; by += kBlock)
        for (int bx = 0; bx + kBlock <= face->width; bx += kBlock) {
            int want[3] = {}, got[3] = {};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const uint16_t p = face->pixels[size_t(y) * face->width + x];
                    want[0] += (p & 31) * 255 / 31;  // blue, green, red as the shot keeps them
                    want[1] += ((p >> 5) & 63) * 255 / 63;
                    want[2] += (p >> 11) * 255 / 31;
                    const uint8_t* s = shot.bgr.data() + (size_t(6 + y) * shot.width + 6 + x) * 3;
                    for (int c = 0; c < 3; ++c) got[c] += s[c];
                }
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]) / (kBlock * kBlock));
        }
    EXPECT_LE(worst, 40) << "face " << faceIndex << " at the gauge's top left";
    shots.ExpectNoPlaceholder({"the first stage under the gauge"});
}

}  // namespace
