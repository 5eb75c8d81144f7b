/*
 * Drives the options, system, question and item menus as a player would, then checks the globals,
 * the menu stack and the requests sent. The usual path is OpenMenu, a click or key press, then
 * MenuStep, which acts on that input; the checks come after the step. The options tests watch
 * data/Option.cfg to tell a changed setting from a saved one. Sending is watched through a request
 * recorder, or by swapping a counting function into the server screen actions. Much of the state
 * is global, so several tests put the login flag, room state or hook back before they end.
 */
#include <filesystem>
#include <string>

#include "app/kit/OptionsMenu.h"
#include "app/kit/SystemMenus.h"
#include "app/kit/YesNoMenus.h"
#include "arcade/ArcadeFixture.h"
#include "core/Options.h"
#include "items/ItemFixture.h"
#include "items/ItemRequests.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "support/WorldResets.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/items/ItemScreenRequests.h"
#include "online/road/ServerScreenActions.h"
#include "player/BuffLookup.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "platform/TextCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMenuEmpty = 6;  // has no input handler

// Fixture that starts in the zone state with an existing data directory. Saved() only looks for
// the file, so the tests that expect no save rely on none being there when they start.
class Menus : public ArcadeTest {
protected:
    void SetUp() override {
        // The base setup runs first, so that the zone state set next is the one the test starts
        // with.
        ArcadeTest::SetUp();
        GAME_SUN = kStateZone;
        // With the directory in place, a missing Option.cfg means that no save took place, not
        // that the write had nowhere to go.
        fs::create_directories("data");
    }
    static bool Saved() { return fs::exists("data/Option.cfg"); }
    // Yes and No of the shared pair (after a drawing laid them out).
    void ClickYes() { Click(364 + 40, 385 + 15); }
    // The offsets of 40 and 15 from the button's corner land inside it: Yes is clicked at 404, 400
    // and No at 492, 400.
    void ClickNo() { Click(452 + 40, 385 + 15); }
};

// ---- options menu

struct OptionClick {
    int x, y;
    // Points at the live global, so the value is read after the step has handled the click.
    int* value;
    int expected;
};

// Rows are 26 pixels apart with row 2 at y 169, so row n is at 169 + 26 * (n - 2): row 5 gives 247
// and row 11 gives 403. The music row sits one step higher, at 143. In the rows from 2 down, x 458
// hits the on box and x 527 the off box.
TEST_F(Menus, OptionBoxesSetTheirValuesAtOnceWithoutSaving) {
    OpenMenu(kMenuOptions);
    // These four start at the opposite of what their first click sets, so a click that does
    // nothing fails the check.
    g_RefuseWhispers = 0;
    g_RefuseTrade = 1;
    g_ShowEffects = 1;
    g_SoundOn = 1;
    // Order matters for the two sound cases: the on click proves something only because the off
    // click before it left g_SoundOn at 0.
    const OptionClick cases[] = {
        {458, 169 + 26 * 3, &g_RefuseWhispers, 1},  // row 5 on
        {527, 169 + 26 * 5, &g_RefuseTrade, 0},     // row 7 off
        {527, 169 + 26 * 8, &g_ShowEffects, 0},     // row 10 off
        {527, 169, &g_SoundOn, 0},                  // row 2 off
        {458, 169, &g_SoundOn, 1},                  // row 2 on
        {582, 143, &g_MusicMode, 0},                // music off
    };
    for (const OptionClick& c : cases) {
        SCOPED_TRACE(c.y);
        Click(c.x, c.y);
        MenuStep();
        EXPECT_EQ(*c.value, c.expected);
    }
    Click(458, 169 + 26 * 6);  // row 8 on
    MenuStep();
    EXPECT_TRUE(g_MinimapOn);
    // This row flips the value instead of setting it, so the start must be known: 0 becomes 1.
    g_KeyScheme = 0;
    Click(458, 403);  // row 11 toggles
    MenuStep();
    EXPECT_EQ(g_KeyScheme, 1);
    EXPECT_TRUE(IsMenuOpen(kMenuOptions));
    EXPECT_FALSE(Saved());
}

// Cancel does not roll anything back: the row click has already changed the global, and only the
// write to disk is left out.
TEST_F(Menus, CancelKeepsTheChangesButWritesNothing) {
    OpenMenu(kMenuOptions);
    MenuStep();
    Click(458, 169 + 26 * 2);  // row 4 on
    MenuStep();
    Click(412 + 40, 482 + 15);
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuOptions));
    EXPECT_EQ(g_RefuseRoomInvites, 1);
    EXPECT_FALSE(Saved());
}

// OK lies 88 pixels left of Cancel at the same height, and is the button that writes the file.
TEST_F(Menus, OkSavesAndCloses) {
    OpenMenu(kMenuOptions);
    MenuStep();
    Click(324 + 40, 482 + 15);
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuOptions));
    EXPECT_TRUE(Saved());
}

TEST_F(Menus, EnterEndsAMacroEditFirstAndSavesTheSecondTime) {
    OpenMenu(kMenuOptions);
    g_ChatMacros[0] = "old one";
    g_ChatMacros[2] = "old three";
    Click(200, 150);  // line 1
    MenuStep();
    EXPECT_EQ(g_MacroEditIndex, 1);
    EXPECT_EQ(g_ChatMacros[0], "");
    SetTypedText("hello");
    Click(200, 150 + 60);  // line 3 keeps what was typed for line 1
    MenuStep();
    EXPECT_EQ(g_ChatMacros[0], "hello");
    EXPECT_EQ(g_ChatMacros[2], "");
    EXPECT_EQ(g_MacroEditIndex, 3);
    SetTypedText("third");
    Press(VK_RETURN);
    MenuStep();
    EXPECT_EQ(g_ChatMacros[2], "third");
    EXPECT_EQ(g_MacroEditIndex, 0);
    EXPECT_TRUE(IsMenuOpen(kMenuOptions));
    EXPECT_FALSE(Saved());
    // No line is being edited any more, so this Enter acts as OK: it saves and closes.
    Press(VK_RETURN);
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuOptions));
    EXPECT_TRUE(Saved());
}

// ---- system menu and its questions

TEST_F(Menus, TheOptionsRowOpensOverTheSystemMenu) {
    OpenMenu(kMenuSystem);
    Click(300, 240);
    MenuStep();
    // Menu positions count from 1, so the entry at MenuDepth() is the top menu. The system menu
    // must still be open beneath it.
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuOptions);
    EXPECT_TRUE(IsMenuOpen(kMenuSystem));
}

// A depth of 1 after the click shows that the question took the system menu's place, where the
// options row stacks on top of it.
TEST_F(Menus, TheExitAndChannelRowsReplaceTheSystemMenu) {
    OpenMenu(kMenuSystem);
    Click(300, 280);
    MenuStep();
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuChannelChange);
    EXPECT_EQ(MenuDepth(), 1);
    // Empties the stack so that the second row is tried from a lone system menu again.
    CloseAllMenus();
    OpenMenu(kMenuSystem);
    Click(300, 315);
    MenuStep();
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuGameExit);
}

// With actionState at 3 a confirmed quit still closes its question, but the countdown stays off.
TEST_F(Menus, QuittingWhileMovingOnlyClosesTheQuestion) {
    me->actionState = 3;
    OpenMenu(kMenuGameExit);
    Press(VK_RETURN);
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuGameExit));
    EXPECT_EQ(g_pUiState->quitCountdownActive, 0);
}

TEST_F(Menus, QuitAndChannelChangeStartOneCountdownAndTellTheServer) {
    SendRecorder recorder;
    SetGameServerLoggedIn(true);
    for (int menu : {kMenuGameExit, kMenuChannelChange}) {
        SCOPED_TRACE(menu);
        // The recorder keeps collecting over both rounds, so each round compares with its own
        // starting count. This local hides the fixture's recorder of the same name inside the
        // loop.
        const size_t sent = recorder.Requests().size();
        // A countdown left running by the first round would make the second round's question do
        // nothing, as the end of the loop body shows.
        g_pUiState->quitCountdownActive = 0;
        OpenMenu(menu);
        Press(VK_RETURN);
        MenuStep();
        EXPECT_EQ(MenuDepth(), 0);
        EXPECT_EQ(g_pUiState->quitCountdownActive, 1);
        EXPECT_EQ(g_pUiState->quitCountdownMode, menu == kMenuGameExit ? kQuitCountdownQuit : kQuitCountdownLeaveGameServer);
        // the exit notice, request 96 with no fields
        ASSERT_EQ(recorder.Requests().size(), sent + 1);
        EXPECT_EQ(recorder.Requests().back().body, std::vector<uint8_t>{96});
        // a second question while it runs changes nothing
        g_pUiState->quitCountdownMode = 7;
        OpenMenu(menu);
        Press(VK_RETURN);
        MenuStep();
        // The 7 was planted before the second question; a restarted countdown would have
        // overwritten it with its own mode.
        EXPECT_EQ(g_pUiState->quitCountdownMode, 7);
        EXPECT_EQ(recorder.Requests().size(), sent + 1);
    }
    SetGameServerLoggedIn(false);
}

TEST_F(Menus, NoClosesTheQuestion) {
    OpenMenu(kMenuGameExit);
    MenuStep();
    ClickNo();
    MenuStep();
    EXPECT_FALSE(IsMenuOpen(kMenuGameExit));
    EXPECT_EQ(g_pUiState->quitCountdownActive, 0);
}

TEST_F(Menus, LeavingTheDungeonReturnsToTheArcadeMenu) {
    // The zone is what differs from the match test further down, which confirms the same menu from
    // kStateMatch and also ends in the arcade menu.
    me->zone = kArcadeDungeonFirst;
    OpenMenu(kMenuLeavePlace);
    MenuStep();
    ClickYes();
    MenuStep();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(Menus, LeavingToTheExitRefillsAndMarksTheArrival) {
    // The start values all differ from the expected ones: 1 HP rises to the maximum, the hidden
    // fighter shows again, the counter goes from 12 to 200, and party 7 becomes -1, which stands
    // for no party.
    me->zone = kFieldZone;
    me->SetHp(1, g_localUserIndex);
    me->visible = 0;  // hidden after a hit, still counting
    me->respawnCounter = 12;
    me->partyId = 7;
    OpenMenu(kMenuLeaveToExit);
    MenuStep();
    ClickYes();
    MenuStep();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(me->hp, me->GetMaxHp());
    EXPECT_EQ(me->visible, 1);
    EXPECT_EQ(me->respawnCounter, 200);
    EXPECT_EQ(me->partyId, -1);
}

// A quiz room costs nothing and is not counted as a leave.
TEST_F(Menus, LeavingAMatchCostsExperienceButNeverBelowTheLevelStart) {
    struct Case {
        int category;
        int64_t above;     // experience over the level start before leaving
        int64_t left;      // ... and after
        uint32_t leaves;
    };
    // The cost is 500, cut off at the level start: 900 above it leaves 400, while 400 above it
    // leaves 0 and not -100.
    const Case cases[] = {
        {0, 400, 0, 1},
        {0, 900, 400, 1},
        {kQuizRoomCategory, 400, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Clears the previous round's room before room 3 gets its category; the category that
        // decides the cost is found through g_RoomNumber.
        ResetRoomState();
        g_RoomNumber = 3;
        g_RoomList[3].category = static_cast<int8_t>(c.category);
        GAME_SUN = kStateMatch;
        // Experience is a running total, so the case's offsets are added to the total at which the
        // current level begins.
        const int64_t floor = GetExpForLevel(me->level);
        me->exp = floor + c.above;
        me->leaveCount = 0;
        OpenMenu(kMenuLeavePlace);
        Press(VK_RETURN);
        MenuStep();
        EXPECT_EQ(me->exp, floor + c.left);
        EXPECT_EQ(me->leaveCount, c.leaves);
        EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    }
    ResetRoomState();
}

TEST_F(Menus, CharacterCreationIsSentOnYesOnly) {
    int creates = 0;
    std::string sentName;
    int sentCharacter = -1;
    // Must be a reference: assigning to a copy would leave the real hook unchanged and the test
    // would count nothing.
    auto& send = GetServerScreenActions().SendCharacterCreate;
    send = [&](const std::string& nickname, int character) {
        ++creates;
        sentName = nickname;
        sentCharacter = character;
    };
    g_CharacterCreateScreen.nickname = "brawler";
    g_CharacterCreateScreen.chosen = 5;
    OpenMenu(kMenuCharacterCreateConfirm);
    MenuStep();
    // No comes first, so the zero count is checked before anything could have been sent; the
    // stored name and character then serve the second opening.
    ClickNo();
    MenuStep();
    EXPECT_EQ(creates, 0);
    EXPECT_EQ(MenuDepth(), 0);
    OpenMenu(kMenuCharacterCreateConfirm);
    MenuStep();
    ClickYes();
    MenuStep();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(sentName, "brawler");
    EXPECT_EQ(sentCharacter, 5);
    EXPECT_EQ(MenuDepth(), 0);
    // The function refers to this test's locals, so it must not stay installed once they are gone.
    send = nullptr;
}

// The deletion word opens the question only when typed exactly; its yes asks
// the channel server to delete the character.
TEST_F(Menus, CharacterDeletionNeedsTheWordThenAYes) {
    int deletes = 0;
    auto& send = GetServerScreenActions().SendCharacterDelete;
    send = [&] { ++deletes; };
    OpenMenu(kMenuCharacterDelete);
    MenuStep();
    for (const char* typed : {"", "delete", " \xB9\xD9\xB7\xCE\xBB\xE8\xC1\xA6"}) {
        // The box is closed before each attempt; otherwise the one from the attempt before would
        // satisfy the check.
        g_MessageBox = MessageBoxState{};
        SetTypedText(typed);
        Click(kDeleteOkX + 40, kDeleteButtonsY + 15);
        MenuStep();
        EXPECT_TRUE(g_MessageBox.open) << typed;
        EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuCharacterDelete) << typed;
    }
    g_MessageBox = MessageBoxState{};
    // Typed text is held in code page 949 while this literal is UTF-8, so it is converted before
    // the comparison can match.
    SetTypedText(plat::Utf8ToCp949("바로삭제"));
    Press(VK_RETURN);  // Enter does nothing here
    MenuStep();
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuCharacterDelete);
    Click(kDeleteOkX + 40, kDeleteButtonsY + 15);
    MenuStep();
    // Depth 1 shows that the question replaced the typing menu instead of stacking on it. Nothing
    // is deleted until its Yes.
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_EQ(MenuIdAt(1), kMenuCharacterDeleteConfirm);
    EXPECT_EQ(deletes, 0);
    ClickYes();
    MenuStep();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(std::string(TypedText()), "");
    send = nullptr;
}

TEST_F(Menus, UnansweredDeletionQuestionClosesAfterTenSeconds) {
    int deletes = 0;
    auto& send = GetServerScreenActions().SendCharacterDelete;
    send = [&] { ++deletes; };
    OpenMenu(kMenuCharacterDeleteConfirm);
    // Tests both sides of the limit: one millisecond short the question stays, and the next one
    // closes it without a delete.
    clock.Advance(kDeleteQuestionMs - 1);
    MenuStep();
    EXPECT_EQ(MenuDepth(), 1);
    clock.Advance(1);
    MenuStep();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(deletes, 0);
    // under another menu its clock stands, so it never closes that one
    OpenMenu(kMenuCharacterDeleteConfirm);
    OpenMenu(kMenuEmpty);
    clock.Advance(kDeleteQuestionMs);
    MenuStep();
    EXPECT_EQ(MenuDepth(), 2);
    CloseAllMenus();
    send = nullptr;
}

TEST_F(Menus, CancelLeavesTheCharacterAlone) {
    OpenMenu(kMenuCharacterDelete);
    MenuStep();
    Click(kDeleteCancelX + 40, kDeleteButtonsY + 15);
    MenuStep();
    EXPECT_EQ(MenuDepth(), 0);
}

// ---- Yes/No questions

TEST_F(Menus, TutorialSkipFinishesTheTutorialIntoTheArcadeMenu) {
    // Stage 1 is the finished state, so skipping moves the stage from 5 to 1, and HP goes from 3
    // to the maximum.
    me->zone = kUnplacedZone;
    me->tutorialStage = 5;
    me->hp = 3;
    OpenMenu(kMenuTutorialSkip);
    MenuStep();
    ClickYes();
    MenuStep();
    EXPECT_EQ(GAME_SUN, kStateArcadeMenu);
    EXPECT_EQ(me->tutorialStage, 1);
    EXPECT_EQ(me->hp, me->GetMaxHp());
    EXPECT_EQ(MenuDepth(), 0);
}

// Unlike the deletion question, this menu's clock runs on while it is covered, and when it expires
// the top menu closes: the options menu goes and the buff menu stays.
TEST_F(Menus, BuffRemovalUnderAnotherMenuClosesTheTopAfterTenSeconds) {
    OpenMenu(kMenuBuffRemove);
    OpenMenu(kMenuOptions);
    clock.Advance(kBuffRemoveMenuMs - 1);
    MenuStep();
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuOptions);
    clock.Advance(1);
    MenuStep();
    EXPECT_EQ(MenuIdAt(MenuDepth()), kMenuBuffRemove);
    Press(VK_RETURN);  // no buff stored: nothing is sent
    MenuStep();
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_TRUE(RequestsOfType(ToByte(RequestType::kBuffRemove)).empty());
}

TEST_F(Menus, UseBoughtItemLeadsToTheNicknameChangeOrTheItemUseQuestion) {
    LentTables tables(ItemRecord(1012) + ItemRecord(267));
    for (int item : {1012, 267}) {
        SCOPED_TRACE(item);
        // The menu works on the selected tab and slot, so the item is bound at exactly the
        // position selected below, tab 1 and slot 4.
        me->inventory[1][4].Reset();
        me->inventory[1][4].Bind(item);
        g_SelectedInventoryTab = 1;
        g_SelectedInventorySlot = 4;
        OpenMenu(kMenuQuick);
        OpenMenu(kMenuUseBoughtItem);
        Press(VK_RETURN);
        MenuStep();
        // Two menus were open, so depth 1 means both closed in favour of the follow-up: menu 63
        // for item 1012, menu 62 for item 267.
        EXPECT_EQ(MenuDepth(), 1);
        EXPECT_EQ(MenuIdAt(1), item == 1012 ? 63 : 62);
        CloseAllMenus();
    }
}

TEST_F(Menus, InventorySortSendsTheStoredModeAndWaits) {
    SendRecorder recorder;
    SetGameServerLoggedIn(true);
    // Puts the direction toggle at its start, so that the first flip sends 1 whatever ran earlier.
    ResetItemScreenRequests();
    g_pGame->sortMode = 2;
    g_SelectedInventoryTab = 3;
    OpenMenu(kMenuInventorySort);
    Press(VK_RETURN);
    MenuStep();
    // request 118: kind 2, value 3 (the page), the direction toggle's first flip
    ASSERT_EQ(recorder.Requests().size(), 1u);
    // The page goes out as four bytes, low byte first, so tab 3 is 3, 0, 0, 0 between the kind and
    // the direction.
    EXPECT_EQ(recorder.Requests()[0].body, (std::vector<uint8_t>{118, 2, 3, 0, 0, 0, 1}));
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_EQ(GAME_SUN, kStateFade);
    SetGameServerLoggedIn(false);
    // The sort flipped the toggle and left the game waiting; both are undone for the next test.
    ResetItemScreenRequests();
    GAME_SUN = kStateZone;
}

}  // namespace
