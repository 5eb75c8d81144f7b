// The dungeon world map (state 35): which stages show their open mark, what a
// click on a stage asks for, and the party leader's pointer, sent over peer
// message 50 and shown on a member's map. Page sheets get frames of one colour
// each, so the page shows what was drawn where.
#include <cstring>

#include "arcade/ArcadeFixture.h"
#include "core/Options.h"
#include "support/MessageBoxRecorder.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "world/DungeonWorld.h"
#include "world/SceneTimer.h"
#include "world/WorldSeams.h"
#include "world/WorldMapScreen.h"

namespace {

constexpr int kFrames = 33;
constexpr int kMarkSize = 12;
constexpr int kPeerRow = 7;

uint16_t FrameColour(int frame) { return static_cast<uint16_t>(0x0841 * (frame + 1)); }

class DungeonWorldTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        // page 0's first stages: group 1, stages 0, 1 and 2; zone 50 has no record
        zones.ParseText(Zone(19, "*GROUP_MISSION 10\n*MISSIONZONE 1\n") + Zone(426, "*MISSIONZONE 1\n") +
                        Zone(29, "*GROUP_MISSION 11\n*MISSIONZONE 1\n*NAVI_X 1\n*NAVI_Y 2\n") +
                        Zone(39, "*GROUP_MISSION 12\n*MISSIONZONE 1\n") + Zone(95) + Zone(91));
        std::memset(me->dungeonStages, 0, sizeof me->dungeonStages);
        me->dungeonStages[1][0] = 1;  // stage 0 cleared: stages 0 and 1 open
        me->level = 10;
        me->partyId = -1;
        me->partyRole = 0;
        g_PartyList.Clear();
        Move(799, 599);
        g_DungeonWorld = DungeonWorld{};
    }
    void TearDown() override {
        DungeonWorld::ReleaseSheet();
        g_DungeonWorld = DungeonWorld{};
        ArcadeTest::TearDown();
    }
    // The page with frames of one colour each: 0 the whole screen, the others small.
    static void Open(int page) {
        {
            MessageBoxRecorder quiet;  // no sheet file here
            g_DungeonWorld.OpenPage(page);
            SetQuitFlag(false);
        }
        std::vector<uint16_t> pixels(800 * 600, FrameColour(0));
        DungeonPageSheet.SetFrame(0, 800, 600, pixels.data());
        for (int f = 1; f < kFrames; ++f) {
            std::vector<uint16_t> mark(kMarkSize * kMarkSize, FrameColour(f));
            DungeonPageSheet.SetFrame(f, kMarkSize, kMarkSize, mark.data());
        }
    }
    static uint16_t PixelAt(int x, int y) {
        const DrawPage* page = GetPage(1);
        return page->pixels[static_cast<size_t>(y) * page->width + x];
    }
    std::vector<SentPeerMessage> Choices() const {
        std::vector<SentPeerMessage> out;
        for (const SentPeerMessage& m : sent->PeerMessages())
            if (m.opcode == 50) out.push_back(m);
        return out;
    }
    void Lead() {
        me->partyId = 3;
        me->partyRole = 1;
        g_PartyList.AddUser("me", "Me", 0);
        User* peer = UserRow(kPeerRow);
        peer->present = 1;
        peer->accountId = "peer";
        peer->nickname = "Peer";
        g_PartyList.AddUser("peer", "Peer", kPeerRow);
    }
};

TEST_F(DungeonWorldTest, OpenMarksShowOnlyOnStagesTheLocalPlayerHasOpened) {
    Open(0);
    EXPECT_EQ(GAME_SUN, kStateDungeonWorldMap);
    g_DungeonWorld.Draw();
    // entry: rectangle's top-left, open frame; zones 19 and 29 open, 39 not, 50 without a record
    struct Case {
        int x, y, openFrame;
        bool open;
    };
    const Case cases[] = {{278, 401, 23, true}, {239, 269, 24, true}, {54, 328, 25, false}, {75, 145, 26, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openFrame);
        EXPECT_EQ(PixelAt(c.x + 1, c.y + 1), c.open ? FrameColour(c.openFrame) : FrameColour(0));
    }
    // page 1's zone 91 is an ordinary place: always open, without a stage
    Open(1);
    g_DungeonWorld.Draw();
    EXPECT_EQ(PixelAt(572, 272), FrameColour(31));
    EXPECT_EQ(PixelAt(279, 402), FrameColour(0));  // zone 97: no record
}

TEST_F(DungeonWorldTest, AHighlightFadesInOverThirteenStepsAndOutAgain) {
    Open(0);
    Move(300, 450);  // over zone 19
    for (int step = 1; step <= 13; ++step) g_DungeonWorld.Draw();
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[0], 0);
    EXPECT_EQ(PixelAt(223, 390), FrameColour(5));
    Move(60, 340);  // over zone 39, not open: no highlight, no change
    g_DungeonWorld.Draw();
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[2], 256);
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[0], 20);
    for (int step = 0; step < 13; ++step) g_DungeonWorld.Draw();
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[0], 256);
}

TEST_F(DungeonWorldTest, TheLeaderSendsItsPointerAndAMemberShowsIt) {
    Lead();
    Open(0);
    Move(300, 450);  // over entry 0
    g_DungeonWorld.Draw();  // the interval starts here
    clock.Advance(399);
    g_DungeonWorld.Draw();
    EXPECT_TRUE(Choices().empty());
    clock.Advance(1);
    g_DungeonWorld.Draw();
    ASSERT_EQ(Choices().size(), 1u);
    // to the other member only: target 7, choice 0
    EXPECT_EQ(Choices()[0].userIndex, kPeerRow);
    EXPECT_EQ(Choices()[0].body, (std::vector<uint8_t>{kPeerRow, 0, 0, 0}));
    Move(799, 599);  // over nothing: -1 once 1000 ms have passed
    g_DungeonWorld.Draw();
    clock.Advance(999);
    g_DungeonWorld.Draw();
    EXPECT_EQ(Choices().size(), 1u);
    clock.Advance(1);
    g_DungeonWorld.Draw();
    ASSERT_EQ(Choices().size(), 2u);
    EXPECT_EQ(Choices()[1].body, (std::vector<uint8_t>{kPeerRow, 0, 0xFF, 0xFF}));

    // a member: the leader's entry lights up wherever the mouse is; its clicks choose nothing
    me->partyRole = 2;
    g_DungeonWorld.leaderChoice = 1;
    Move(300, 450);
    for (int step = 0; step < 13; ++step) g_DungeonWorld.Draw();
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[1], 0);
    EXPECT_EQ(g_DungeonWorld.highlightAlpha[0], 256);
    Click(300, 450);
    g_DungeonWorld.Update();
    EXPECT_TRUE(RequestsOfType(106).empty());
    EXPECT_EQ(GAME_SUN, kStateDungeonWorldMap);
}

TEST_F(DungeonWorldTest, AStageClickAsksByWhoChoosesAndTheirLevel) {
    // alone, below the stage's level: refused with the box
    Open(0);
    me->level = 2;
    Click(280, 300);  // zone 29, level 3
    g_DungeonWorld.Update();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(GAME_SUN, kStateDungeonWorldMap);
    // alone at the level: the loading view of the stage, no request
    g_MessageBox = MessageBoxState{};
    me->level = 3;
    Click(280, 300);
    g_DungeonWorld.Update();
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 29);
    EXPECT_EQ(g_DungeonWorld.chosenZone, 29);
    EXPECT_EQ(g_pWorldMap->dungeonZones[1][2], 29);  // the stage's group on the dungeon grid
    EXPECT_EQ(me->partyId, -2);  // a party of one
    EXPECT_TRUE(RequestsOfType(106).empty());

    // page 1's zone 91 is entered by a plain zone change whatever the level
    Open(1);
    me->level = 1;
    Click(600, 300);
    g_DungeonWorld.Update();
    ASSERT_EQ(RequestsOfType(106).size(), 1u);
    EXPECT_EQ(RequestsOfType(106)[0], (std::vector<uint8_t>{106, 1, 91, 0, 0, 0}));
}

TEST_F(DungeonWorldTest, ALeaderTakesThePartyInWhenEveryMemberHasTheLevel) {
    Lead();
    UserRow(kPeerRow)->level = 2;
    Open(0);
    Click(280, 300);  // zone 29, level 3
    g_DungeonWorld.Update();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_TRUE(RequestsOfType(106).empty());
    UserRow(kPeerRow)->level = 3;
    Open(0);
    Click(280, 300);
    g_DungeonWorld.Update();
    ASSERT_EQ(RequestsOfType(106).size(), 1u);
    EXPECT_EQ(RequestsOfType(106)[0], (std::vector<uint8_t>{106, 2, 29, 0, 0, 0}));
    EXPECT_EQ(GAME_SUN, kStateFade);
}

TEST_F(DungeonWorldTest, TheOwnZoneOnlyClicksAndCancelLeavesByThePage) {
    Enter(29);
    Open(0);
    Click(280, 300);
    g_DungeonWorld.Update();
    EXPECT_EQ(GAME_SUN, kStateDungeonWorldMap);
    EXPECT_EQ(me->partyId, -1);
    EXPECT_TRUE(RequestsOfType(106).empty());
    // Escape on page 0: back to zone 95, start point 3
    Press(VK_ESCAPE);
    g_DungeonWorld.Update();
    ASSERT_EQ(RequestsOfType(106).size(), 1u);
    EXPECT_EQ(RequestsOfType(106)[0], (std::vector<uint8_t>{106, 1, 95, 0, 0, 0}));
    EXPECT_EQ(g_MapInfo->targetStartPoint, 3);
    // page 4's hard tab refuses until stage 7 of group 4 is open
    Open(4);
    Click(700, 540);
    g_DungeonWorld.Update();
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(RequestsOfType(106).size(), 1u);
}

// The map's own loading view: the picture by the page, and after five
// seconds only its clock starts again (nothing moves on from it).
TEST_F(DungeonWorldTest, TheOwnLoadingViewShowsThePagesPictureAndOnlyRestartsItsClock) {
    {
        MessageBoxRecorder quiet;  // no picture file here
        g_DungeonWorld.ShowLoading();
    }
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    EXPECT_EQ(g_DungeonWorld.loadingStart, clock.now);
    for (int f = 0; f < 5; ++f) {
        std::vector<uint16_t> pixels(800 * 600, FrameColour(f));
        OverlaySheet.SetFrame(f, 800, 600, pixels.data());
    }
    struct Case {
        int page, chosenZone, frame;  // frame -1: nothing drawn
    };
    const Case cases[] = {{0, 19, 0}, {1, 91, 3}, {0, 91, 3}, {2, 179, 1}, {3, 246, 1},
                          {4, 328, 2}, {5, 377, 2}, {6, 430, 4}, {7, 19, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ClearPage(1, 0);
        g_DungeonWorld.page = c.page;
        g_DungeonWorld.chosenZone = c.chosenZone;
        g_DungeonWorld.DrawLoading();
        EXPECT_EQ(PixelAt(400, 300), c.frame < 0 ? 0 : FrameColour(c.frame));
    }
    const uint32_t start = g_DungeonWorld.loadingStart;
    clock.Advance(4999);
    g_DungeonWorld.DrawLoading();
    EXPECT_EQ(g_DungeonWorld.loadingStart, start);
    clock.Advance(1);
    g_DungeonWorld.DrawLoading();
    EXPECT_EQ(g_DungeonWorld.loadingStart, clock.now);
    EXPECT_EQ(GAME_SUN, kStateDungeonLoading);
    OverlaySheet.Release();
}

// An entry by zone id: the party rules of a stage click without its level
// test; the arcade stages are entered by a plain zone change.
TEST_F(DungeonWorldTest, AnEntryByZoneGoesAloneThroughTheLoadingViewAndAsLeaderByRequest) {
    Enter(19);
    g_DungeonWorld.EnterDungeon(19, 0);  // the own zone
    g_DungeonWorld.EnterDungeon(50, 0);  // no record
    EXPECT_EQ(me->partyId, -1);
    EXPECT_EQ(g_DungeonWorld.chosenZone, -1);
    // alone, below the level a click would ask: the stage's loading view
    me->level = 1;
    g_FightEnabled = 0;
    g_DungeonWorld.EnterDungeon(29, 2);
    EXPECT_EQ(me->partyId, -2);
    EXPECT_EQ(g_FightEnabledSaved, 0);
    EXPECT_EQ(g_FightEnabled, 1);
    EXPECT_EQ(g_DungeonWorld.chosenZone, 29);
    EXPECT_EQ(g_pWorldMap->selectedZone, 29);
    EXPECT_EQ(g_pWorldMap->dungeonZones[1][2], 29);
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 29);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 2);
    EXPECT_TRUE(RequestsOfType(106).empty());
    // an arcade stage: page 6 and a plain zone change
    g_DungeonWorld.EnterDungeon(kArcadeDungeonFirst, 0);
    EXPECT_EQ(g_DungeonWorld.page, 6);
    ASSERT_EQ(RequestsOfType(106).size(), 1u);
    EXPECT_EQ(RequestsOfType(106)[0], (std::vector<uint8_t>{106, 1, 0xAD, 1, 0, 0}));
}

TEST_F(DungeonWorldTest, AnEntryByZoneAsLeaderWaitsForEveryMemberInTheZone) {
    Enter(19);
    Lead();
    UserRow(kPeerRow)->zone = 95;  // elsewhere: the box for 30 steps, no request
    g_DungeonWorld.EnterDungeon(29, 0);
    EXPECT_TRUE(g_MessageBox.open);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, 30);
    EXPECT_TRUE(RequestsOfType(106).empty());
    g_MessageBox = MessageBoxState{};
    UserRow(kPeerRow)->zone = 19;
    g_DungeonWorld.EnterDungeon(29, 0);
    ASSERT_EQ(RequestsOfType(106).size(), 1u);
    EXPECT_EQ(RequestsOfType(106)[0], (std::vector<uint8_t>{106, 2, 29, 0, 0, 0}));
    // a member does nothing
    me->partyRole = 2;
    g_DungeonWorld.EnterDungeon(39, 0);
    EXPECT_EQ(RequestsOfType(106).size(), 1u);
}

TEST_F(DungeonWorldTest, TheEntryRequestIsTheEndingSceneInZone426) {
    GameData::Instance()->Held(GameData::kSceneTimer) = OwnedHandle(MakeOwned<SceneTimer>());
    static int stamped;
    stamped = 0;
    SeamOverride stamp(g_WorldSeams.StampMissionEnd, [] { ++stamped; });
    Enter(426);
    g_DungeonWorld.RequestEntry(7);
    EXPECT_EQ(stamped, 1);
    EXPECT_TRUE(GameData::Instance()->GetSceneTimer()->Active());
    EXPECT_EQ(GameData::Instance()->GetSceneTimer()->Kind(), 8);
    EXPECT_EQ(GameData::Instance()->GetSceneTimer()->Delay(), 300);
    EXPECT_TRUE(RequestsOfType(61).empty());
    Enter(19);
    g_DungeonWorld.RequestEntry(0x1234);
    ASSERT_EQ(RequestsOfType(61).size(), 1u);
    EXPECT_EQ(RequestsOfType(61)[0], (std::vector<uint8_t>{61, 1, 0x34, 0x12}));
    EXPECT_EQ(stamped, 1);
    GameData::Instance()->Held(GameData::kSceneTimer) = OwnedHandle();
}

}  // namespace
