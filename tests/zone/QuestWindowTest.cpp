// The quest windows: the offer window (32) and its action, the current-quest
// window (34) and giving up, scrolling, the quest key, the talk with a quest
// NPC and the picture notice.
#include <string>
#include <vector>

#include "ZoneScreenFixture.h"
#include "app/frame/seams/UiSeamsInstall.h"
#include "app/social/QuestWindowMenus.h"
#include "core/CoreSeams.h"
#include "core/Options.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "media/Sprite.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "world/Npc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the tracker, the per-NPC quest states and the mouse or key globals in place, runs frames of
// input or one talk, and then compares the open menus, the message box and the recorded requests.
// That state is global, so SetUp parks the mouse off the screen and TearDown closes the menus and
// clears the input before the base fixture goes. Tests that compare requests case by case renew
// the recorder, so each comparison covers one case.
class QuestWindowTest : public ZoneScreenTest {
protected:
    void SetUp() override {
        ZoneScreenTest::SetUp();
        GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
        (*GameData::Instance()->GetGameOptions())[GameOptions::kQuestMode] = 1;
        RegisterQuestMenus();
        g_MouseX = g_MouseY = -100;
        NpcMenuNpc = 0;
    }
    void TearDown() override {
        CloseAllMenus();
        ResetInputState();
        GameData::Instance()->SetGameOptions(nullptr);
        ZoneScreenTest::TearDown();
    }
    static Quest Make(int32_t index, int32_t kind = 0) {
        Quest q;
        q.index = index;
        q.kind = kind;
        q.ParseObjectives("1:1");
        return q;
    }
    // Abandoning first lets a test swap the tracked quest, as from 440 to 5000 while giving up. A
    // failed ASSERT leaves this helper but not the calling test.
    static void Track(int32_t index) {
        const Quest q = Make(index);
        g_QuestTracker.Abandon();
        ASSERT_EQ(g_QuestTracker.Accept(&q), 0);
    }
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent->Requests()) out.push_back(r.body);
        return out;
    }
    // Wrapped lines are joined without a separator, so they compare equal to the unwrapped text. A
    // closed box gives an empty string even if lines are left in it.
    static std::string Box() {
        std::string all;
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }
    static std::string T(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
    // A released click over the action button.
    static void ClickAction() {
        g_MouseX = kQuestActionLeft + 10;
        g_MouseY = kQuestActionTop + 10;
        g_MouseClicked = 1;
    }
    // One call is one frame of the key. Two calls with true in a row mean holding it, and a call
    // with false is needed before the next press counts.
    static void PressQuestKey(bool down) {
        g_KeyHeld[g_pGame->keys[kKeyQ]] = down ? 1 : 0;
        UpdateQuestKey();
    }
};

TEST_F(QuestWindowTest, TheOfferWindowAcceptsOrReportsOnlyAnOrdinaryQuest) {
    const struct {
        const char* name;
        int kind, state;
        bool enter;
        // Whole bodies: accepting sends 78, 0 and then the NPC's number 11 in four bytes, low byte
        // first, not the quest's 440; reporting sends the single byte 80.
        std::vector<Bytes> sent;
    } cases[] = {
        {"offered, clicked", 0, 1, false, {{78, 0, 11, 0, 0, 0}}},
        {"offered, Enter", 0, 1, true, {{78, 0, 11, 0, 0, 0}}},
        {"to report", 0, 2, false, {{80}}},
        {"kind 1", 1, 1, false, {}},
        {"no quest at the NPC", 0, 3, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.reset();  // the old recorder gives the sink back first
        sent = std::make_unique<SendRecorder>();
        g_QuestAtHand = Make(440, c.kind);
        NpcMenuNpc = kNpcShadDoctor;  // slot 11
        g_pUiState->npcQuestStates[kNpcShadDoctor] = static_cast<int8_t>(c.state);
        OpenMenu(kMenuQuestOffer);
        if (c.enter)
            g_KeyPressed[VK_RETURN] = 1;
        else
            ClickAction();
        ProcessMenuInput();
        // The window closes in all five cases, so the bodies alone tell whether a request went
        // out.
        EXPECT_FALSE(IsMenuOpen(kMenuQuestOffer));
        EXPECT_EQ(Sent(), c.sent);
        ResetInputState();
    }
}

TEST_F(QuestWindowTest, HoldingAScrollButtonMovesOneRowAFrameWithinTheRows) {
    OpenMenu(kMenuQuestOffer);
    g_MouseDown = 1;
    g_MouseX = kQuestScrollDownLeft + 10;
    g_MouseY = kQuestOfferScrollTop + 10;
    for (int frame = 1; frame <= 9; ++frame) {
        ProcessMenuInput();
        // Row 7 is as far as the window scrolls: frame 7 reaches it, and frames 8 and 9 stay
        // there.
        EXPECT_EQ(g_QuestWindow.firstRow, std::min(frame, 7)) << frame;
    }
    g_MouseX = kQuestScrollUpLeft + 10;
    for (int frame = 1; frame <= 9; ++frame) ProcessMenuInput();
    EXPECT_EQ(g_QuestWindow.firstRow, 0);
    // the current-quest window's buttons stand higher
    Track(5000);
    // Both windows scroll the same g_QuestWindow.firstRow, which is back at 0, so one frame over
    // this window's button must give exactly 1.
    OpenMenu(kMenuCurrentQuest);
    g_MouseX = kQuestScrollDownLeft + 10;
    g_MouseY = kQuestCurrentScrollTop + 10;
    ProcessMenuInput();
    EXPECT_EQ(g_QuestWindow.firstRow, 1);
}

TEST_F(QuestWindowTest, GivingUpRefusesABasicQuestAndOtherwiseAbandonsIt) {
    Track(440);  // basic in mode 1
    OpenMenu(kMenuCurrentQuest);
    ClickAction();
    ProcessMenuInput();
    EXPECT_EQ(Box(), T("_TEXT_KANGJE_QUEST_NO_CANCEL__", "취소할 수 없는 기본 퀘스트입니다."));
    EXPECT_TRUE(g_QuestTracker.IsActive());
    EXPECT_TRUE(IsMenuOpen(kMenuCurrentQuest));
    EXPECT_TRUE(Sent().empty());

    g_MessageBox = MessageBoxState{};
    // The window stays open while the quest under it changes, so the click must judge the quest
    // tracked now.
    Track(5000);
    ClickAction();
    ProcessMenuInput();
    EXPECT_FALSE(g_QuestTracker.IsActive());
    EXPECT_FALSE(IsMenuOpen(kMenuCurrentQuest));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{81}, {76}}));
    EXPECT_EQ(Box(), T("_TEXT_MSGBOX_GIVEUP_QUEST__", "퀘스트를 포기했습니다"));
    // with nothing tracked the window takes nothing
    OpenMenu(kMenuCurrentQuest);
    ClickAction();
    ProcessMenuInput();
    // The recorder still holds the two requests from above, so an unchanged count means this click
    // sent nothing.
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(QuestWindowTest, TheQuestKeyOpensTheCurrentQuestOfAnOrdinaryQuestOnly) {
    SeamOverride idle(g_CoreSeams.MenusIdle, &MenusIdle);  // as the program installs it
    OpenMenu(17);
    PressQuestKey(true);  // a menu is up: the interface is not idle
    // Menu 17 is still the one menu open and no box appeared: the press is ignored, not answered
    // with a refusal.
    EXPECT_EQ(MenuDepth(), 1);
    EXPECT_FALSE(g_MessageBox.open);
    PressQuestKey(false);
    CloseAllMenus();
    PressQuestKey(true);  // nothing tracked
    EXPECT_EQ(Box(), T("_TEXT_MSGBOX_NO_EXIST_CURRENT_PROGRESS_QUEST__", "현재 진행중인 퀘스트가 없습니다     "));
    PressQuestKey(false);

    Track(440);  // basic: nothing opens
    g_MessageBox = MessageBoxState{};
    PressQuestKey(true);
    EXPECT_EQ(MenuDepth(), 0);
    EXPECT_FALSE(g_MessageBox.open);
    PressQuestKey(false);

    Track(5000);
    PressQuestKey(true);
    EXPECT_TRUE(IsMenuOpen(kMenuCurrentQuest));
    PressQuestKey(true);  // held: the latch keeps it
    EXPECT_TRUE(IsMenuOpen(kMenuCurrentQuest));
    PressQuestKey(false);
    PressQuestKey(true);
    // A fresh press closes the window although a menu is up; the idle rule that stopped the key
    // under menu 17 does not keep it from closing its own window.
    EXPECT_FALSE(IsMenuOpen(kMenuCurrentQuest));
    PressQuestKey(false);
    // The window is closed, the key released and quest 5000 tracked, so the next press would open
    // the window if the key were read.
    g_pGame->inputDisabled = 1;  // typing: the key is not read
    PressQuestKey(true);
    EXPECT_FALSE(IsMenuOpen(kMenuCurrentQuest));
    g_pGame->inputDisabled = 0;
}

TEST_F(QuestWindowTest, TalkingToAQuestNpcStartsOpensOrRefuses) {
    const std::string onlyOne = T("_TEXT_MSGBOX_EXIST_CURRENT_PROGRESS_QUEST_AND_CAN_PROGRESS_ONLY_ONEQUEST__",
        "        이미 진행중인 퀘스트가 있습니다.      한번에 한가지 퀘스트만 진행이 가능합니다");
    const std::string noMore = T("_TEXT_MSGBOX_NO_EXIST_QUEST_CAN_MORE_PROGRESS__", "더이상 수행할 퀘스트가 없습니다");
    const struct {
        const char* name;
        int state, questLevel;
        bool tracked;
        // The last four bytes are the quest's number, low byte first: 440 is 0x01B8, so B8, 01, 0,
        // 0.
        std::vector<Bytes> sent;
        std::string box;
        bool offerOpen;
    } cases[] = {
        {"on offer", 1, 0, false, {{77, 1, 0xB8, 0x01, 0, 0}}, "", false},
        {"on offer, one tracked", 1, 0, true, {}, onlyOne, false},
        {"to report", 2, 0, true, {}, "", true},
        {"nothing", 0, 0, false, {}, noMore, false},
        {"level too low", 1, 20, false, {}, "", false},
    };
    InstallUiSeams();  // the offer asks the tracker and sends through the interface's seams
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.reset();  // the old recorder gives the sink back first
        sent = std::make_unique<SendRecorder>();
        g_MessageBox = MessageBoxState{};
        CloseAllMenus();
        // A menu already up lets the offer case show that the others are closed: left open, it
        // would make the depth 2.
        OpenMenu(17);
        g_QuestTracker.Abandon();
        if (c.tracked) Track(5000);
        // The needed level sits on the NPC's slot, while the quest's state and number are kept by
        // NPC type, so a talk needs both set up for the same NPC.
        NpcSlots[0].type = kNpcVavador;
        NpcSlots[0].questLevel = static_cast<int8_t>(c.questLevel);
        g_pUiState->npcQuestStates[kNpcVavador] = static_cast<int8_t>(c.state);
        g_pUiState->npcQuestIds[kNpcVavador] = 440;
        TalkToQuestNpc(kNpcVavador);
        EXPECT_EQ(Sent(), c.sent);
        // The refusal for a low level is checked by the level it names, 20, and not by its whole
        // text, so the empty box of that case is not compared.
        if (c.questLevel > me->level)
            EXPECT_NE(Box().find("20"), std::string::npos);
        else
            EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(IsMenuOpen(kMenuQuestOffer), c.offerOpen);
        if (c.offerOpen) {
            EXPECT_EQ(MenuDepth(), 1);  // the others closed first
        }
    }
    // the offer alone answers whether the start went out
    g_QuestTracker.Abandon();
    for (const int state : {2, 0}) {
        g_pUiState->npcQuestStates[kNpcVavador] = static_cast<int8_t>(state);
        EXPECT_FALSE(g_pUiState->AcceptNpcQuest(kNpcVavador)) << state;
    }
    g_pUiState->npcQuestStates[kNpcVavador] = 1;
    EXPECT_TRUE(g_pUiState->AcceptNpcQuest(kNpcVavador));
    Track(5000);
    EXPECT_FALSE(g_pUiState->AcceptNpcQuest(kNpcVavador));
    EXPECT_FALSE(g_pUiState->AcceptNpcQuest(UiState::kNpcQuestCount));
    ResetTownNpcs();
}

// The rows hold a quest text wrapped to the window, as many lines as they
// take; talking to the giver of a quest to report loads its progress text.
TEST_F(QuestWindowTest, TheRowsHoldTheQuestTextWrappedToTheWindow) {
    std::string text = "Bring five|" + std::string(60, 'a');
    for (int i = 0; i < 30; ++i) text += "|line " + std::to_string(i);
    g_QuestWindow.firstRow = 5;
    g_QuestWindow.LoadQuestText(text.c_str());
    EXPECT_EQ(g_QuestWindow.firstRow, 0);
    EXPECT_STREQ(g_QuestWindow.rows[0], "Bring five");
    // sixty letters are wider than the window: they take two rows
    const std::string second = g_QuestWindow.rows[1], third = g_QuestWindow.rows[2];
    EXPECT_FALSE(second.empty());
    EXPECT_FALSE(third.empty());
    // Where the break falls depends on the width of the letters, so the two rows are checked
    // joined: no letter is lost or repeated.
    EXPECT_EQ(second + third, std::string(60, 'a'));
    EXPECT_STREQ(g_QuestWindow.rows[3], "line 0");
    EXPECT_STREQ(g_QuestWindow.rows[kQuestRowCount - 1], "line 16");

    Quest q = Make(5000);
    q.progressText = "Well done";
    g_QuestTracker.Abandon();
    ASSERT_EQ(g_QuestTracker.Accept(&q), 0);
    NpcSlots[0].type = kNpcVavador;
    NpcSlots[0].questLevel = 0;
    g_pUiState->npcQuestStates[kNpcVavador] = 2;
    TalkToQuestNpc(kNpcVavador);
    EXPECT_TRUE(IsMenuOpen(kMenuQuestOffer));
    EXPECT_STREQ(g_QuestWindow.rows[0], "Well done");
    // Row 1 held letters of the long text before; loading a text of one row has to empty it.
    EXPECT_STREQ(g_QuestWindow.rows[1], "");
    ResetTownNpcs();
    g_QuestWindow = QuestWindow();
}

TEST_F(QuestWindowTest, TheWindowsDrawTheirFrameAndTheActionTheirStateOffers) {
    // Each frame is one solid colour, so a single pixel tells which frame was drawn there.
    const auto frame = [](Sprite& sheet, int f, int w, int h, uint16_t ink) {
        const std::vector<uint16_t> px(static_cast<size_t>(w) * h, ink);
        sheet.SetFrame(f, w, h, px.data());
    };
    frame(WorldSheet(), 26, 300, 500, 0x0101);
    // The colour carries the frame number: frame 21 is 0x2000 + 21 = 0x2015.
    for (int f : {15, 21, 27}) frame(g_ButtonSprite, f, 81, 26, static_cast<uint16_t>(0x2000 + f));
    const auto at = [](int x, int y) { return g_DrawPixels[y * 800 + x]; };
    const struct {
        const char* name;
        int menu, state;
        uint16_t action;
    } cases[] = {
        {"an offer", kMenuQuestOffer, 1, 0x2000 + 21},
        {"a report", kMenuQuestOffer, 2, 0x2000 + 27},
        {"the tracked quest", kMenuCurrentQuest, 0, 0x2000 + 15},
    };
    Track(5000);
    NpcMenuNpc = kNpcShadDoctor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_pUiState->npcQuestStates[kNpcShadDoctor] = static_cast<int8_t>(c.state);
        OpenMenu(c.menu);
        // Blanks the page so that pixels left by the case before cannot satisfy this one.
        FillBox(0, 0, 799, 599, 0);
        DrawMenus();
        EXPECT_EQ(at(480, 10), 0x0101);
        EXPECT_EQ(at(520, 485), c.action);
        CloseAllMenus();
    }
    WorldSheet().Release();
    g_ButtonSprite.Release();
}

TEST_F(QuestWindowTest, TheNoticeFadesInHoldsASecondAndFadesOut) {
    Sprite sheet;
    g_QuestWindow.StartNoticeEffect();
    int steps = 0;
    // The cap of 100 ends the loop, and fails the count below, if the phase does not move on.
    while (g_QuestWindow.noticePhase == 1 && steps < 100) {
        g_QuestWindow.DrawNoticeFade(sheet);
        ++steps;
    }
    EXPECT_EQ(steps, 26);
    EXPECT_EQ(g_QuestWindow.noticeTransparency, 0);
    // The hold lasts 1000 ms: after 999 the phase is still 2, and one more millisecond starts the
    // fade-out.
    clock.Advance(999);
    g_QuestWindow.DrawNoticeFade(sheet);
    EXPECT_EQ(g_QuestWindow.noticePhase, 2);
    clock.Advance(1);
    g_QuestWindow.DrawNoticeFade(sheet);
    EXPECT_EQ(g_QuestWindow.noticePhase, 0);
    // The draw that ended the hold counts as the first step of the fade-out, so 25 more make 26.
    steps = 1;
    while (g_QuestWindow.noticeOn && steps < 100) {
        g_QuestWindow.DrawNoticeFade(sheet);
        ++steps;
    }
    EXPECT_EQ(steps, 26);
    EXPECT_EQ(g_QuestWindow.noticeTransparency, 255);
}

}  // namespace
