// The arena boards' floating items and slots, their drawings from the arena
// sheets, and the tournament bracket's removal, time-up verdict and versus intro.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/MapClass.h"
#include "world/Tournament.h"
#include "support/CoreReset.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "writers/SpriteWriter.h"
#include "support/WorldResets.h"

namespace {

// Checks the arena boards and the tournament bracket by setting their global state by hand,
// calling one step such as a move, a draw or a phase change, and reading back fields or pixels.
// The boards, the bracket, the field map and the user array outlive a single test, so the fixture
// resets them before and most of them again after. Drawing tests also need an ArenaSheetOnPage
// alive while they draw, since it supplies both the sheet and the page that ReadPixel looks at.
// Time comes either from a ManualClock or as a plain number passed to the call.
class ArenaBoardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreState();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        GAME_SUN = kStateZone;
        g_FieldMap.Reset();
        // The size is in cells of 32 pixels. The edge cases below derive their limits from the
        // same 80 and 60, so a change here must be made there too.
        g_FieldMap.SetSize(80, 60);
        ResetArenaBoards();
        g_Tournament = TournamentBracketState();
    }
    void TearDown() override {
        ResetArenaBoards();
        g_Tournament = TournamentBracketState();
        g_FieldMap.Reset();
        GAME_SUN = 0;
    }
    // One floating item at (x, y) going in that direction.
    static void Float(int x, int y, int direction) {
        // Fills item 0 alone and leaves the others as they were. The kind is fixed at 3, which the
        // bobbing test relies on when it picks its sheet frame.
        SkyZoneBoard& b = g_SkyZoneBoard;
        b.itemKind[0] = 3;
        b.itemX[0] = static_cast<int16_t>(x);
        b.itemY[0] = static_cast<int16_t>(y);
        b.itemDirection[0] = static_cast<uint8_t>(direction);
    }
};

TEST_F(ArenaBoardsTest, FloatingItemsTurnAtTheEdgesAndAtSolidCells) {
    struct Case {
        const char* name;
        int x, y, direction;
        int wantX, wantY, wantDirection;
    };
    // These give 2464 and 1824. A step is 2 pixels per axis, so an item at x 2464 going right ends
    // at 2466 and turns there: the move is kept, not undone. In each turning case the old and new
    // directions add up to 7, as in 0 to 7 or 4 to 3.
    const int right = (80 - 3) * 32, bottom = (60 - 3) * 32;
    const Case cases[] = {
        {"up-left into the top edge: both components flip", 500, 34, 0, 498, 32, 7},
        {"left past x 33", 34, 500, 3, 32, 500, 4},
        {"right past the last usable column", right, 500, 4, right + 2, 500, 3},
        {"down past the last usable row", 500, bottom, 6, 500, bottom + 2, 1},
        {"free flight keeps its way", 500, 500, 7, 502, 502, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Float(c.x, c.y, c.direction);
        g_SkyZoneBoard.MoveItems();
        EXPECT_EQ(g_SkyZoneBoard.itemX[0], c.wantX);
        EXPECT_EQ(g_SkyZoneBoard.itemY[0], c.wantY);
        EXPECT_EQ(g_SkyZoneBoard.itemDirection[0], c.wantDirection);
    }
    // a wall one step ahead turns it before it gets there
    g_FieldMap.SetAttributeAt(504 / 32 + 2, 500 / 32 + 2, kAttrWall);  // the grid keeps a 2-cell border
    Float(500, 500, 4);
    g_SkyZoneBoard.MoveItems();
    EXPECT_EQ(g_SkyZoneBoard.itemDirection[0], 3);
    // an item placed by the zone entry has no direction: it stays where it is
    g_SkyZoneBoard.PlaceItem(4, 2);
    g_SkyZoneBoard.MoveItems();
    // The position comes from PlaceItem itself, as the call passes no coordinates.
    EXPECT_EQ(g_SkyZoneBoard.itemX[4], 2006);
    EXPECT_EQ(g_SkyZoneBoard.itemY[4], 700);
}

// An arena's sheet written into a game folder of the test's own, with one
// pixel frames that draw nothing but the frames given a colour; a page to draw on.
class ArenaSheetOnPage {
public:
    ArenaSheetOnPage(const char* file, const std::map<int, uint16_t>& colours) {
        constexpr uint16_t kSeeThrough = 0x07FF;
        // The map is sorted, so its last key is the highest frame: a sole key of 13 makes 14
        // frames. An empty map must not be passed, because there would be no last key to read.
        std::vector<SpriteImage> frames(colours.rbegin()->first + 1, SpriteImage{1, 1, {kSeeThrough}});
        for (const auto& [frame, colour] : colours) frames[frame].pixels = {colour};
        const std::vector<uint8_t> bytes = BuildSpriteFile(file, frames);
        dir_.Write(std::string("Data/") + file, std::string(bytes.begin(), bytes.end()));
        // A sheet kept from an earlier case would hide the file just written, so it is dropped
        // before anything draws.
        ForgetArenaSheet();
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, 0);
    }
    // The body runs before dir_ is destroyed, so sheet and display are let go while the folder
    // still exists.
    ~ArenaSheetOnPage() {
        ForgetArenaSheet();
        ReleaseDisplay();
    }

private:
    TempGameDir dir_;
};

TEST_F(ArenaBoardsTest, SkyItemsBobUnderTheirPlaceAndHideWhileTheResultShows) {
    constexpr uint16_t kItem = 0x1234;
    // The frame for a floating item is its kind plus 10, here 13.
    ArenaSheetOnPage page("SkyZone.spr", {{3 + 10, kItem}});
    Float(300, 200, 0);  // kind 3
    const int x = 300 - GetMapViewX(), top = 200 - GetMapViewY();
    // frames drawn at each bob offset over 50 frames: 1..4 twice as long as 0 and 5
    std::map<int, int> framesAt;
    for (int f = 0; f < 50; ++f) {
        // Without this the pixel of the previous frame would stay on the page and be counted
        // again.
        ClearPage(1, 0);
        g_SkyZoneBoard.DrawItems();
        // Offset 6 is past the expected range on purpose: a hit there would add a key to the map
        // and fail the comparison. The expected counts sum to 5 + 4 * 10 + 5 = 50, one offset for
        // each frame.
        for (int bob = 0; bob <= 6; ++bob)
            if (ReadPixel(x, top + bob) == kItem) ++framesAt[bob];
    }
    EXPECT_EQ(framesAt, (std::map<int, int>{{0, 5}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 5}}));
    g_SkyZoneBoard.resultShown = 1;
    ClearPage(1, 0);
    g_SkyZoneBoard.DrawField();
    for (int bob = 0; bob <= 6; ++bob) EXPECT_NE(ReadPixel(x, top + bob), kItem) << bob;
}

TEST_F(ArenaBoardsTest, TheTimedPictureShowsCentredFromItsBoardsSheetUntilItsTimeIsOut) {
    constexpr uint16_t kBanner = 0x4321;
    ManualClock clock;
    struct Case {
        const char* file;
        ArenaBoardCommon* board;
        void (*draw)();
    };
    const Case cases[] = {
        {"Colosseum.spr", &g_TeamBattleBoard, [] { g_TeamBattleBoard.DrawTimedState(); }},
        {"SkyZone.spr", &g_SkyZoneBoard, [] { g_SkyZoneBoard.DrawTimedState(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ArenaSheetOnPage page(c.file, {{41, kBanner}});
        // No start time is passed; the board takes it from the clock. The end is inclusive: the
        // picture still shows after exactly 5000 and is gone at 5001.
        c.board->SetTimedState(41, 5000);
        clock.Advance(5000);
        c.draw();
        EXPECT_EQ(ReadPixel(400, 300), kBanner);
        EXPECT_EQ(c.board->timedPicture, 41);
        clock.Advance(1);
        ClearPage(1, 0);
        c.draw();
        EXPECT_NE(ReadPixel(400, 300), kBanner);
        // Drawing after the end also clears the stored picture, so the draw call changes state.
        EXPECT_EQ(c.board->timedPicture, kNoBoardItem);
    }
}

TEST_F(ArenaBoardsTest, TheTeamCountersShowEveryDigitSideBySide) {
    // colosseum digits from 19 (team A) and 29 (team B); sky arena from 26 and 36
    struct Case {
        const char* file;
        ArenaBoardCommon* board;
        void (*draw)();
        int digitsA, digitsB;
    };
    const Case cases[] = {
        {"Colosseum.spr", &g_TeamBattleBoard, [] { g_TeamBattleBoard.Draw(); }, 19, 29},
        {"SkyZone.spr", &g_SkyZoneBoard, [] { g_SkyZoneBoard.Draw(); }, 26, 36},
    };
    g_localUserIndex = 0;
    GameData::Instance()->GetUsers()[0].present = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A digit's frame is the team's first frame plus the digit. In the colosseum 12 uses
        // frames 20 and 21, and 100 uses 30, 29, 29, placed 16 pixels apart. The colour at digitsB
        // + 9 makes the sheet long enough to hold all of team B's digits.
        ArenaSheetOnPage page(c.file, {{c.digitsA + 1, 0x1111}, {c.digitsA + 2, 0x2222}, {c.digitsB + 1, 0x3333},
                                       {c.digitsB, 0x4444}, {c.digitsB + 9, 0x5555}});
        c.board->scoreA = 12;
        c.board->scoreB = 100;
        c.draw();
        EXPECT_EQ(ReadPixel(340, 16), 0x1111);
        EXPECT_EQ(ReadPixel(356, 16), 0x2222);
        EXPECT_EQ(ReadPixel(416, 16), 0x3333);
        EXPECT_EQ(ReadPixel(432, 16), 0x4444);
        EXPECT_EQ(ReadPixel(448, 16), 0x4444);
    }
}

TEST_F(ArenaBoardsTest, TouchingAnItemAndTheSlotsItFills) {
    SkyZoneBoard& b = g_SkyZoneBoard;
    Float(1000, 600, 0);
    // the player's box: x - 30 .. x + 30, y - body height .. y
    EXPECT_EQ(b.TouchedItem(1000, 650, 60), 0);
    EXPECT_EQ(b.TouchedItem(1000, 600, 60), -1) << "the item's top at the player's feet";
    // The box now starts at 1040, clear of the item placed at 1000.
    EXPECT_EQ(b.TouchedItem(1070, 650, 60), -1);
    EXPECT_EQ(b.FirstFilledSlot(), -1);
    b.SetHeldItem(1, 6);
    b.SetHeldItem(2, 9);  // no such slot
    EXPECT_EQ(b.FirstFilledSlot(), 1);
    // The lowest filled index wins, not the slot filled first.
    b.SetHeldItem(0, 2);
    EXPECT_EQ(b.FirstFilledSlot(), 0);
    // the reset empties slots, items and rosters, and keeps the counters
    b.scoreA = 5;
    b.rosterA[3] = 8;
    b.pickUpOpen = 0;
    b.Reset();
    EXPECT_EQ(b.FirstFilledSlot(), -1);
    EXPECT_EQ(b.itemKind[0], kNoBoardItem);
    EXPECT_EQ(b.rosterA[3], -1);
    EXPECT_EQ(b.pickUpOpen, 1);
    EXPECT_EQ(b.scoreA, 5);
}

TEST_F(ArenaBoardsTest, TheResultSlidesGrowTo100AndTheTimedPictureEnds) {
    TeamBattleBoard& b = g_TeamBattleBoard;
    b.GrowSlides();
    EXPECT_EQ(b.slideA, 0) << "only while the result is shown";
    b.resultShown = 1;
    // The calls may go on after the slides are full; the value must still end at exactly 100.
    for (int i = 0; i < 60; ++i) b.GrowSlides();
    EXPECT_TRUE(b.SlidesDone());
    EXPECT_EQ(b.slideB, 100);
    b.timedPicture = 41;
    b.timedStart = 1000;
    b.timedDuration = 5000;
    // 1000 + 5000 = 6000 is the last moment that shows the picture. The query for 1000 comes after
    // the expired one and also finds none.
    EXPECT_EQ(b.CurrentTimedPicture(6000), 41);
    EXPECT_EQ(b.CurrentTimedPicture(6001), kNoBoardItem);
    EXPECT_EQ(b.CurrentTimedPicture(1000), kNoBoardItem);
}

TEST_F(ArenaBoardsTest, ColosseumItemsWaitForTheirOwnFlagTheJumpAndAFreeChargeSlot) {
    struct Case {
        int kind;
        int boost;                 // index of the one boost flag set, -1 none
        int sent, state;           // the action state last sent, the current one
        uint8_t charge[3];
        bool refused;
    };
    // Kinds 7 to 10 are each blocked by the boost flag at kind - 7, so 9 looks at flag 2. Kind 11
    // ignores the flags and is refused when all three charge slots are taken; one zero among them
    // is enough to let it through.
    const Case cases[] = {
        {7, 0, 0, 0, {}, true},
        {7, 1, 0, 0, {}, false},  // another kind's flag
        {8, 1, 0, 0, {}, true},
        {8, 0, 0, 0, {}, false},
        {9, 2, 0, 0, {}, true},
        {10, 3, 0, 0, {}, true},
        {10, 2, 0, 0, {}, false},
        {7, -1, 10, 0, {}, true},   // the jump counts as sent
        {10, -1, 10, 0, {}, true},
        {8, -1, 0, 10, {}, false},  // jumping but not sent yet
        {11, -1, 0, 10, {}, true},  // kind 11 reads the current state
        {11, -1, 10, 0, {}, false},
        {11, 0, 0, 0, {1, 1, 1}, true},
        {11, -1, 0, 0, {1, 0, 1}, false},
        {11, -1, 0, 0, {0, 1, 1}, false},
        {4, 0, 10, 10, {1, 1, 1}, false},  // other kinds are never refused
        {6, 3, 10, 10, {1, 1, 1}, false},
    };
    User& me = GameData::Instance()->GetUsers()[2];
    for (const Case& c : cases) {
        // All cases share one user, so a flag left from the previous case would alter the next
        // result.
        for (uint8_t& f : me.colosseumBoost) f = 0;
        if (c.boost >= 0) me.colosseumBoost[c.boost] = 1;
        me.previousActionState = static_cast<uint8_t>(c.sent);
        me.actionState = static_cast<uint8_t>(c.state);
        for (int i = 0; i < 3; ++i) me.chargeSlots[i] = c.charge[i];
        EXPECT_EQ(TeamBattleBoard::Refuses(me, c.kind), c.refused)
            << "kind " << c.kind << " boost " << c.boost << " sent " << c.sent << " state " << c.state;
    }
    // only the first filled slot is offered: a refused one does not pass the turn on
    TeamBattleBoard& b = g_TeamBattleBoard;
    me.previousActionState = me.actionState = 0;
    for (uint8_t& f : me.colosseumBoost) f = 0;
    // Flag 1 blocks kind 8 and leaves kind 7 usable, which is why only the last check below offers
    // a slot.
    me.colosseumBoost[1] = 1;
    EXPECT_EQ(b.SlotToUse(me), -1);
    b.itemSlots[1] = 8;
    EXPECT_EQ(b.SlotToUse(me), -1);
    b.itemSlots[0] = 8;
    EXPECT_EQ(b.SlotToUse(me), -1);
    b.itemSlots[0] = 7;
    EXPECT_EQ(b.SlotToUse(me), 0);
}

TEST_F(ArenaBoardsTest, ARowThatReachedTheFinalLeavesEveryStage) {
    TournamentBracketState& b = g_Tournament;
    // The seats follow one path through the bracket, the index halving at each stage: 6, 3, 1, 0.
    // The other finalist, 7, must keep its seat.
    b.last16[6] = 42;
    b.last8[3] = 42;
    b.last4[1] = 42;
    b.finalPair[0] = 42;
    b.finalPair[1] = 7;
    RemovePlayerFromBracket(42);
    EXPECT_EQ(b.last16[6], -1);
    EXPECT_EQ(b.last8[3], -1);
    EXPECT_EQ(b.last4[1], -1);
    EXPECT_EQ(b.finalPair[0], -1);
    EXPECT_EQ(b.finalPair[1], 7);
}

TEST_F(ArenaBoardsTest, TimeUpVerdictTiesMakeTheLeftLose) {
    struct Case {
        int left, right, loser;
    };
    // The result is a side, 0 for left and 1 for right, so the right side loses only when its
    // share is strictly lower.
    const Case cases[] = {{50, 50, 0}, {40, 60, 0}, {60, 40, 1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(BoutLoserAtTimeUp(c.left, c.right), c.loser) << c.left << " vs " << c.right;
    // A missing fighter, -1, counts as a share of 0 instead of being looked up as a user.
    EXPECT_EQ(BoutHpShare(-1), 0);
    User& u = GameData::Instance()->GetUsers()[3];
    u.level = 1;
    u.baseHp = 100;
    u.hp = static_cast<int16_t>(u.GetMaxHp() / 4);
    // The expected value repeats the integer division, since rounding down twice can give less
    // than 25: with a maximum of 102, hp is 25 and the share 24. The maximum must be above 0 here.
    EXPECT_EQ(BoutHpShare(3), u.hp * 100 / u.GetMaxHp());
}

TEST_F(ArenaBoardsTest, TheVersusIntroSlidesInHoldsShowsAndSlidesOut) {
    TournamentBracketState& b = g_Tournament;
    b.introOn = 1;
    b.leftX = -800;
    b.rightX = 800;
    b.fighters[0] = 2;
    b.fighters[1] = -1;
    AnimateBracketIntro(0);
    EXPECT_EQ(b.leftX, -800) << "one fighter missing: nothing moves";
    b.fighters[1] = 3;
    // Movement goes by calls, not by time: 19 calls at time 0 add 40 each, and -800 + 760 = -40.
    for (int i = 0; i < 19; ++i) AnimateBracketIntro(0);
    EXPECT_EQ(b.leftX, -40);
    EXPECT_EQ(b.introPhase, kIntroSlideIn);
    // The twentieth step reaches 0 and starts the hold at time 500, which lasts 1000: 1499 is
    // still hold, 1500 is not.
    AnimateBracketIntro(500);
    EXPECT_EQ(b.leftX, 0);
    EXPECT_EQ(b.rightX, 0);
    EXPECT_EQ(b.introPhase, kIntroHold);
    AnimateBracketIntro(1499);
    EXPECT_EQ(b.introPhase, kIntroHold);
    AnimateBracketIntro(1500);
    EXPECT_EQ(b.introPhase, kIntroVersus);
    // This call only switches the phase. The two after it move the sides 40 each, back the way
    // they came, giving -80 and 80.
    AnimateBracketIntro(4000);
    EXPECT_EQ(b.introPhase, kIntroSlideOut);
    AnimateBracketIntro(4020);
    AnimateBracketIntro(4040);
    EXPECT_EQ(b.leftX, -80);
    EXPECT_EQ(b.rightX, 80);
    EXPECT_EQ(b.introOn, 1);
}

}  // namespace
