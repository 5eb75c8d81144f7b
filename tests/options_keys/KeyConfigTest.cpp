/*
 * Drives the key configuration screen from mouse and keyboard messages to the saved file and the
 * drawn page. A click picks up the action of a bound key and a second click on a free key drops it
 * there; restore, save and escape are tried on top of that. The fixture builds a sprite sheet of
 * plain colours, opens the screen from state 7 and then runs the update and draw handlers step by
 * step. The last two tests check the sample sheet and the cell layout without the fixture.
 */
#include <gtest/gtest.h>


#include <cstdlib>
#include <string>
#include <vector>

#include "support/app/GameReset.h"
#include "support/ManualClock.h"
#include "app/frame/Frame.h"
#include "core/Game.h"
#include "app/frame/GameMain.h"
#include "core/Input.h"
#include "core/Hooks.h"
#include "core/InputLatches.h"
#include "app/kit/KeyConfig.h"
#include "app/frame/WindowProc.h"
#include "writers/ArkWriter.h"
#include "media/Display.h"
#include "media/Sprite.h"
#include "writers/SpriteWriter.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "support/SeamOverride.h"
#include "app/frame/GameDataInit.h"
#include "player/FighterStates.h"
#include "player/User.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

namespace {

// The sound bank keeps an entry for every effect asked of it.
bool SoundAsked(int effect) { return GetFrontDoorSoundBank().FindEffect(effect) != nullptr; }

// The screen's sheet, every frame one plain colour: the frame number, so a
// pixel on the page tells which frame was drawn there.
void WriteKeyboardSheet() {
    // 63 frames: the background as frame 0, five small ones, and from frame 6 on three for each of
    // the 19 configurable letters, 6 + 19 * 3.
    std::vector<SpriteImage> frames(63);
    for (int i = 0; i < 63; ++i) {
        const int w = i == 0 ? 800 : (i < 6 ? 63 : kKeyCellWidth);
        const int h = i == 0 ? 600 : (i < 6 ? 39 : kKeyCellHeight);
        // The colour is the frame number plus one, so the background leaves a 1 on the page, and
        // the tests add 1 to the frame they expect.
        frames[static_cast<size_t>(i)] = {w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), static_cast<uint16_t>(i + 1))};
    }
    frames[1] = {1, 1, {0x07FF}};  // the overlay stays out of the way
    ASSERT_TRUE(WriteArk(".\\Data\\Sprite0004.ark", {{"KeyBoard.spr", BuildSpriteFile("KeyBoard.spr", frames)}}));
}

// Drives the screen the way the frame does: mouse messages through the
// window procedure, then one step of the state's update and draw handlers.
class KeyConfigScreen : public ::testing::Test {
protected:
    // The order matters: the sheet and the page must exist before the screen is opened, and the
    // state must be 7, as opening from another state does nothing.
    void SetUp() override {
        ResetGameState();
        RegisterKeyConfigScreen();
        dir.Write("Data/.keep", "");
        WriteKeyboardSheet();
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        GAME_SUN = 7;
        OpenKeyConfig(*g_pGame);
    }
    void TearDown() override { ResetGameState(); }
    void Step() {
        // The state is looked up again for the draw, because the update may have left the screen.
        // A state without a handler is passed over.
        if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
        if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
        g_MouseClicked = 0;  // the frame drops a click nobody took
    }
    void ClickAt(int x, int y) {
        // The clock moves before the click and not after it, so two calls in a row are always far
        // enough apart to count as separate clicks.
        clock.Advance(400);  // past the click gate and the double-click window
        WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONDOWN, 0, MakeLParam(x, y));
        WindowProc(nullptr, WM_LBUTTONUP, 0, MakeLParam(x, y));
        Step();
    }
    static const KeyCell& Cell(char letter) {
        for (int i = 0; i < kKeyCellCount; ++i)
            if (KeyCells()[i].key == static_cast<uint8_t>(letter)) return KeyCells()[i];
        // A letter without a cell gives an empty one instead of a null pointer, so callers can use
        // the result without a check.
        static KeyCell none{};
        return none;
    }
    // The offset lands near the middle of the cell. Q starts at x 84 and is clicked at 110,
    // between its limits of 85 and 135.
    void ClickKey(char letter) { ClickAt(Cell(letter).x + 26, Cell(letter).y + 28); }
    Game& game() { return *g_pGame; }

    ManualClock clock;
    TempGameDir dir;
};

TEST_F(KeyConfigScreen, OpensOnlyFromTheField) {
    // SetUp has already opened the screen, so the first checks look at the result of that call.
    EXPECT_EQ(GAME_SUN, kKeyConfigState);
    EXPECT_TRUE(plat::FileExists("Data/KeyBoard.cfg")) << "opening creates the missing file";

    struct Case {
        const char* what;
        int state;
        bool allowed;
        int expected;
    } cases[] = {{"field", 7, true, 34}, {"not the field", 9, true, 9}, {"fighting or moving", 7, false, 7}};
    for (const Case& c : cases) {
        // Standing is the action that allows opening; walking stands for those that forbid it, and
        // the state must then stay at 7.
        LocalUser()->actionState = c.allowed ? kActStand : kActWalkRight;
        GAME_SUN = c.state;
        OpenKeyConfig(game());
        EXPECT_EQ(GAME_SUN, c.expected) << c.what;
    }
}

TEST_F(KeyConfigScreen, PickAndDropOnAFreeLetter) {
    // On a bound key the first click picks up: it stores both the action's letter and the key it
    // sits on, here X for both.
    ClickKey('X');
    EXPECT_EQ(game().keyPicking, 1);
    EXPECT_EQ(game().pickedAction, 'X');
    EXPECT_EQ(game().keyUnderEdit, 'X');
    EXPECT_TRUE(SoundAsked(kKeyClickSound));

    // a bound key takes the click and nothing changes
    ClickKey('Z');
    EXPECT_EQ(game().keyPicking, 1);
    EXPECT_EQ(game().keys[kKeyX], 'X');
    EXPECT_EQ(game().keys[kKeyZ], 'Z');
    // the picked action's own key is bound too
    ClickKey('X');
    EXPECT_EQ(game().keyPicking, 1);

    ClickKey('E');
    EXPECT_EQ(game().keyPicking, 0);
    EXPECT_EQ(game().pickedAction, 255);
    EXPECT_EQ(game().keyUnderEdit, 255);
    EXPECT_EQ(game().keys[kKeyX], 69);
    EXPECT_EQ(game().FindConfigurableSlot('E'), kKeyX) << "the E cell now shows the X icon";
    // The key X is now bound to nothing, so the search for its slot finds none and gives -1.
    EXPECT_EQ(game().FindConfigurableSlot('X'), -1);
    EXPECT_TRUE(SoundAsked(kKeyDropSound));
}

TEST_F(KeyConfigScreen, ClicksOutsideOrBetweenCellsKeepTheActionPickedUp) {
    ClickKey('Q');
    ASSERT_EQ(game().pickedAction, 'Q');
    const struct {
        int x, y;
    } misses[] = {
        {50, 300},    // left of the keyboard
        {400, 500},   // below it
        {300, 311},   // the line between rows 1 and 2
        {90, 340},    // inside the area, left of row 2
        {560, 400},   // inside the area, right of row 3
    };
    // After each miss the action must still be in hand; the drop on B at the end shows that it can
    // still be placed.
    for (const auto& m : misses) {
        ClickAt(m.x, m.y);
        EXPECT_EQ(game().keyPicking, 1) << m.x << "," << m.y;
        EXPECT_EQ(game().keys[kKeyQ], 'Q');
    }
    ClickKey('B');
    EXPECT_EQ(game().keys[kKeyQ], 'B');
}

TEST_F(KeyConfigScreen, ADropWithinTheClickGateIsSwallowed) {
    ClickKey('V');
    // 100 is too soon after the last click. The messages are sent by hand because ClickAt would
    // move the clock past the gate first.
    clock.Advance(100);
    WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(Cell('N').x + 26, Cell('N').y + 28));
    WindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    WindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Step();
    EXPECT_EQ(game().keyPicking, 1);
    EXPECT_EQ(game().keys[kKeyV], 'V');
}

TEST_F(KeyConfigScreen, RestoreDefaultsThenSaveReturnsToTheField) {
    // A is moved to H so that restoring has something to undo. It must also leave the screen open,
    // as saving is a separate step.
    ClickKey('A');
    ClickKey('H');
    ASSERT_EQ(game().keys[kKeyA], 'H');
    ClickAt(650, 560);  // restore defaults
    EXPECT_EQ(game().keys[kKeyA], 'A');
    EXPECT_EQ(GAME_SUN, kKeyConfigState);

    ClickKey('W');
    ClickKey('Y');
    // the save enters the local player's zone again: its entry reaches the world's seams
    ZoneTable zones;
    // Saving enters the local user's zone, so the table needs an entry with the index 7 that the
    // user is given below.
    zones.ParseText("*ZONE_INFO\n{\n*INDEX 7\n}\n");
    LendZoneTable(&zones);
    CreateRowsAndFilters();
    g_localUserIndex = 0;
    LocalUser()->zone = 7;
    static int entered;
    entered = 0;
    SeamOverride entry(g_WorldSeams.ClearMovingPlatforms, [] { ++entered; });
    ClickAt(740, 560);  // save
    // The table is a local variable and was only lent, so it is taken back before it goes out of
    // scope.
    LendZoneTable(nullptr);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(GAME_SUN, 7);
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadWholeFile("Data/KeyBoard.cfg", data));
    ASSERT_EQ(data.size(), 19u);
    // Byte 14 is the slot of W, changed to Y after the restore; byte 15 is A, back at its default.
    EXPECT_EQ(data[14], 'Y');
    EXPECT_EQ(data[15], 'A');
}

TEST_F(KeyConfigScreen, EscapeSavesAndIsConsumed) {
    ClickKey('K');
    ClickKey('J');
    WindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    Step();
    EXPECT_EQ(GAME_SUN, 7);
    // The press is cleared as it is used, so nothing that looks at the key later takes the same
    // escape again.
    EXPECT_EQ(g_KeyPressed[VK_ESCAPE], 0);
    // A fresh game reads the file, which shows that J was written to disk and not just kept in
    // memory.
    Game other;
    ASSERT_TRUE(other.ReadKeyBindings());
    EXPECT_EQ(other.keys[kKeyK], 'J');
}

TEST_F(KeyConfigScreen, ReopeningReadsTheSavedBindings) {
    // Byte 15 holds N, the slot of A. Opening the screen again must take it from the file in place
    // of the binding in memory.
    dir.Write("Data/KeyBoard.cfg", "ZXCVQUIROLKMPGWNSDF");
    GAME_SUN = 7;
    OpenKeyConfig(game());
    EXPECT_EQ(game().keys[kKeyA], 'N');
    EXPECT_EQ(game().keyPicking, 0);
}

TEST_F(KeyConfigScreen, DrawsTheIconsOfTheBoundKeysAndThePickedOneUnderTheMouse) {
    auto pixel = [](int x, int y) { return GetPage(1)->Row(y)[x]; };
    // A point inside the cell and its icon; the colour found there names the frame that was drawn
    // last.
    auto inCell = [&](char letter) { return pixel(Cell(letter).x + 20, Cell(letter).y + 30); };
    Step();
    EXPECT_EQ(pixel(5, 5), 1) << "background";
    EXPECT_EQ(inCell('X'), KeyIconFrame('X') + 1);
    EXPECT_EQ(inCell('W'), KeyIconFrame('W') + 1);
    EXPECT_EQ(inCell('E'), 1) << "a free key shows the keyboard";

    ClickKey('X');
    // the picked action leaves its cell and follows the mouse
    EXPECT_EQ(inCell('X'), KeyIconFrame('X') + 2 + 1);
    WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(400, 520));
    Step();
    // With the mouse moved away, the cell of the picked action shows plain background.
    EXPECT_EQ(inCell('X'), 1);
    EXPECT_EQ(pixel(400 - 30, 520 - 32), KeyIconFrame('X') + 2 + 1);

    ClickKey('E');
    WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(400, 520));
    Step();
    EXPECT_EQ(inCell('E'), KeyIconFrame('X') + 1) << "the E cell shows the X icon";
    EXPECT_EQ(inCell('X'), 1);

    // the save button's highlight under the mouse
    WindowProc(nullptr, WM_MOUSEMOVE, 0, MakeLParam(740, 560));
    Step();
    // Frame 4 is the highlight of the save button, so its colour is 5.
    EXPECT_EQ(pixel(kSaveButton[0] + 5, kSaveButton[1] + 5), 4 + 1);
}

TEST(KeyConfigLayout, SampleSheetHoldsEveryFrameTheScreenDraws) {
    Sprite sheet;
    {
        // The game folder is needed for loading alone; the size checks below work on the sprite in
        // memory.
        InGameFolder in;
        ASSERT_TRUE(in.ok());
        sheet.Load(kKeyConfigSheetPath, kKeyConfigSheetEntry, kKeyConfigSheetFolder, kKeyConfigSheetArchive);
    }
    ASSERT_EQ(sheet.FrameCount(), 63);
    EXPECT_EQ(sheet.GetWidth(0), 800);
    EXPECT_EQ(sheet.GetHeight(0), 600);
    for (int frame = 1; frame <= 5; ++frame) EXPECT_GT(sheet.GetWidth(frame), 0) << frame;
    // The letters are those of the key file, each with three icon frames of exactly one cell in
    // size.
    for (const char letter : std::string("ZXCVQUIROLKMPGWASDF"))
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(sheet.GetWidth(KeyIconFrame(static_cast<uint8_t>(letter)) + k), kKeyCellWidth) << letter << k;
            EXPECT_EQ(sheet.GetHeight(KeyIconFrame(static_cast<uint8_t>(letter)) + k), kKeyCellHeight) << letter << k;
        }
}

TEST(KeyConfigLayout, CellsAndIcons) {
    // Cells are stored row by row: 0 to 9 from Q to P, 10 to 18 starting with A, and 19 to 25 from
    // Z to M. Neighbours are 51 apart, so P starts at 84 + 459 = 543.
    ASSERT_EQ(KeyCells()[0].key, 'Q');
    EXPECT_EQ(KeyCells()[0].x, 84);
    EXPECT_EQ(KeyCells()[9].key, 'P');
    EXPECT_EQ(KeyCells()[9].x, 84 + 9 * 51);
    EXPECT_EQ(KeyCells()[10].key, 'A');
    EXPECT_EQ(KeyCells()[10].y, 311);
    EXPECT_EQ(KeyCells()[19].key, 'Z');
    EXPECT_EQ(KeyCells()[19].x, 125);
    EXPECT_EQ(KeyCells()[25].key, 'M');
    EXPECT_EQ(KeyCellAt(84, 260), nullptr) << "edges are outside";
    ASSERT_NE(KeyCellAt(85, 260), nullptr);
    // W starts at 135, but a left edge is outside its cell, so 135 still belongs to Q and 136 is
    // the first x of W.
    EXPECT_EQ(KeyCellAt(135, 260)->key, 'Q');
    EXPECT_EQ(KeyCellAt(136, 260)->key, 'W');
    // Icons come in groups of three from frame 6 on. F has the last group, 60 to 62, and a letter
    // that is not configurable, such as E, gives -1.
    EXPECT_EQ(KeyIconFrame('Z'), 6);
    EXPECT_EQ(KeyIconFrame('Q'), 36);
    EXPECT_EQ(KeyIconFrame('F'), 60);
    EXPECT_EQ(KeyIconFrame('E'), -1);
}

}  // namespace
