/*
 * Runs the two quest menus, the picture notice and the reporting of enemy kills as quest events.
 * Each menu has a Process method that reads the mouse and keys and a Draw method that only paints;
 * both menus share one close button, one action rectangle and the window's text rows.
 * LoadQuestText must have filled those rows with the text of the quest on show, because drawing
 * takes only the title, rewards and objectives from the quest itself. Choices leave as requests to
 * the server, and only giving up changes the tracker here.
 */
#include "items/QuestWindow.h"

#include <string>

#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemInfo.h"
#include "items/Quest.h"
#include "items/QuestRequests.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

QuestWindow g_QuestWindow;

namespace {

struct KillEvent {
    int enemyType;
    int event;
};

// Pairs of enemy type and event id, searched from the front, so their order is free as long as a
// type appears once. The event ids are what the tracker compares with the objective ids.
constexpr KillEvent kKillEvents[] = {
    {0, 92},    {2, 95},    {3, 93},    {6, 96},    {7, 100},   {10, 97},   {11, 99},   {14, 94},
    {15, 98},   {16, 101},  {18, 53},   {20, 102},  {122, 24},  {123, 21},  {124, 22},  {125, 23},
    {126, 18},  {127, 19},  {128, 20},  {129, 25},  {130, 26},  {131, 27},  {199, 1},
};

constexpr int kWindowX = 475, kWindowY = 4, kWindowFrame = 26;  // of the world sheet
constexpr int kTitleX = 516, kTitleY = 27;
constexpr int kRowX = kQuestRowX, kRowY = 58, kRowStep = 20;
constexpr int kRewardX = 498, kObjectiveX = 654, kListY = 393, kListStep = 20, kItemLineStep = 15;
constexpr int kCloseX = 675, kCloseY = 483;
constexpr int kGiveUpSound = 36;
constexpr COLORREF kTextWhite = 0xFFFFFF, kTextBlack = 0x000000, kTextGreen = 0x00FF00,
                   kTextYellow = 0x00FFFF;  // 0x00BBGGRR

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

ImageButton& QuestCloseButton() {
    static ImageButton button;
    return button;
}

// Both menus use the same static button, so it is placed again before every click test and every
// drawing.
void PlaceCloseButton() { QuestCloseButton().Init(kCloseX, kCloseY, 3, 4, 5, 0, 0); }

bool OverAction() { return IsMouseOver(kQuestActionLeft, kQuestActionTop, kQuestActionRight, kQuestActionBottom); }

// A release over the action button or the Enter key, both taken.
bool ActionChosen() {
    const bool chosen = (OverAction() && MouseClicked()) || g_KeyPressed[VK_RETURN];
    if (!chosen) return false;
    // Both inputs are cleared whichever one chose the action, so the same press cannot also be
    // taken by code that reads them later. When nothing is chosen, they are left untouched for
    // others.
    ConsumeMouseClick();
    g_KeyPressed[VK_RETURN] = 0;
    return true;
}

// One row a frame while the left button is held over a scroll button.
void Scroll(QuestWindow& window, int top) {
    if (!MouseDown()) return;
    const int bottom = top + kQuestScrollHeight;
    if (IsMouseOver(kQuestScrollUpLeft, top, kQuestScrollUpLeft + kQuestScrollWidth, bottom))
        window.ScrollUp();
    else if (IsMouseOver(kQuestScrollDownLeft, top, kQuestScrollDownLeft + kQuestScrollWidth, bottom))
        window.ScrollDown();
}

int NpcQuestState() {
    const int npc = NpcMenuNpc;
    // Guards the array read below: without a UI state or with an NPC outside the table the state
    // is 0, for which the offer menu's action sends nothing.
    if (!g_pUiState || npc < 0 || npc >= UiState::kNpcQuestCount) return 0;
    return g_pUiState->npcQuestStates[npc];
}

const ItemInfo* Defined(int32_t item) {
    const ItemInfoTable* items = GameItemTable();
    return item != -1 && items ? items->Find(item) : nullptr;
}

// The name an objective line shows: the text of the event id's key, else "목표" and the id.
std::string ObjectiveName(int32_t id) {
    const std::string key = "_TEXT_QUEST_EVENT_" + std::to_string(id) + "__";
    const std::string fallback = "목표 " + std::to_string(id);
    return Text(key.c_str(), fallback.c_str());
}

void DrawQuestText(const QuestWindow& window, const Quest& quest) {
    DrawTextOutlined(kTitleX, kTitleY, quest.title.c_str(), kTextWhite, kTextBlack);
    for (int k = 0; k < kQuestRowsShown; ++k) {
        const int row = window.firstRow + k;
        // Keeps the read inside the rows should firstRow, a public field, be out of range.
        if (row < 0 || row >= kQuestRowCount) break;
        DrawTextOutlined(kRowX, kRowY + kRowStep * k, window.rows[row], kTextWhite, kTextBlack);
    }
    // Lines close up when a reward is absent: with experience and money the money stands at 413,
    // with money alone at 393. The objectives start again at 393 in their own column.
    int y = kListY;
    if (quest.experience >= 1) {
        DrawTextColorF(kRewardX, y, kTextGreen, "%s : %d", Text("_TEXT_MSGBOX_EXPERIENCE__", "경험치"), quest.experience);
        y += kListStep;
    }
    if (quest.money >= 1) {
        DrawTextColorF(kRewardX, y, kTextGreen, "%s : %d", Text("_TEXT_TUBO__", "투보"), quest.money);
        y += kListStep;
    }
    if (quest.rewardItem != -1) {
        if (const ItemInfo* info = Defined(quest.rewardItem))
            DrawTextColorF(kRewardX, y, kTextGreen, "%s : %s", Text("_TEXT_ITEM__", "아이템"), info->name);
        y += kItemLineStep;
    }
    y = kListY;
    for (const QuestObjective& o : quest.objectives) {
        DrawTextColorF(kObjectiveX, y, kTextYellow, "%s", ObjectiveName(o.id));
        y += kListStep;
    }
}

void DrawScrolls(int top) {
    DrawScrollButtons(kQuestScrollUpLeft, top, kQuestScrollDownLeft, top);
}

}  // namespace

int EnemyKillQuestEvent(int enemyType) {
    for (const KillEvent& k : kKillEvents)
        if (k.enemyType == enemyType) return k.event;
    return -1;
}

void QuestWindow::ToggleTrackerPanel(bool questTracked) {
    if (!questTracked) return;
    // The rectangle is picked from the state before the click, since the button moves when the
    // panel folds; one call toggles at most once.
    const ScreenRect& button = panelUnfolded ? kQuestFoldWhileUnfolded : kQuestFoldWhileFolded;
    if (IsMouseClicked(button)) panelUnfolded = !panelUnfolded;
}

void QuestWindow::LoadQuestText(const char* text) {
    // Emptying every row first keeps lines of a longer, earlier text from showing below a shorter
    // one. A null text therefore leaves the window blank.
    for (char* row : rows) row[0] = '\0';
    firstRow = 0;
    if (!text) return;
    const WrappedText wrapped = WrapText(kQuestRowX, kQuestRowWidth, text, 0);
    for (size_t i = 0; i < wrapped.lines.size() && i < static_cast<size_t>(kQuestRowCount); ++i)
        plat::CopyTextBounded(rows[i], kQuestRowBytes, wrapped.lines[i]);
}

void QuestWindow::ScrollUp() {
    if (--firstRow < 0) firstRow = 0;
}

void QuestWindow::ScrollDown() {
    // With 20 rows and 13 shown the last first row is 7: a step to 8 would need 21 rows and is set
    // back to 7.
    if (++firstRow + kQuestRowsShown > kQuestRowCount) firstRow = kQuestRowCount - kQuestRowsShown;
}

void QuestWindow::StartNoticeEffect() {
    noticeOn = 1;
    // The value runs from 255, where the notice starts and ends, down to 0 while it holds.
    // Starting again during a notice restarts the fade from here.
    noticeTransparency = 255;
    noticePhase = 1;
}

void QuestWindow::DrawNoticeFade(const Sprite& sheet) {
    if (!noticeOn) return;
    // The fades move 10 per call, so their length follows the frame rate, while the hold is
    // measured in milliseconds. From 255 the 26th call reaches -5, which is held at 0 and starts
    // the hold. The unsigned difference below stays right when the clock wraps.
    const uint32_t now = timeGetTime();
    if (noticePhase == 1) {
        noticeTransparency -= 10;
        if (noticeTransparency < 0) {
            noticeTransparency = 0;
            noticePhase = 2;
            noticePhaseStart = now;
        }
    }
    if (noticePhase == 2 && now - noticePhaseStart > kQuestNoticeHoldMs) noticePhase = 0;
    // Phase 0 is also the idle value, so noticeOn alone tells a fade-out from no notice. The fade
    // starts in the same call that ends the hold; its 26th step passes 255 and switches the notice
    // off after one last drawing.
    if (noticePhase == 0) {
        noticeTransparency += 10;
        if (noticeTransparency > 255) {
            noticeTransparency = 255;
            noticeOn = 0;
        }
    }
    sheet.DrawAlpha(kQuestNoticeX, kQuestNoticeY, 0, kFacingRight, noticeTransparency);
}

void QuestWindow::ReportEnemyKill(int enemyType) {
    // Type 18 gives event 53; a type missing from the table gives -1 and never reaches the
    // tracker.
    const int event = EnemyKillQuestEvent(enemyType);
    if (event >= 0) OnQuestEvent(event);
}

void QuestWindow::ProcessRewardMenu(int slot) {
    // Only the topmost menu takes input, so a box opened over this one does not share its clicks.
    if (!MenuOnTop(slot)) return;
    Scroll(*this, kQuestOfferScrollTop);
    PlaceCloseButton();
    if (QuestCloseButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        return;
    }
    if (!ActionChosen()) return;
    CloseTopMenu();
    // The menu closes for every kind, but only kind 0 goes on to a request. State 1 sends the
    // NPC's number as the list position, state 2 asks for the challenge progress; the tracker is
    // not touched here.
    if (g_QuestAtHand.GetKind() != 0) return;
    const int state = NpcQuestState();
    if (state == 1)
        SendQuestCommand(kQuestCommandPosition, static_cast<uint32_t>(NpcMenuNpc));
    else if (state == 2)
        SendChallengeQuestProgressRequest();
}

void QuestWindow::DrawRewardMenu(int slot) {
    (void)slot;
    const int state = NpcQuestState();
    WorldSheet().Draw(kWindowX, kWindowY, kWindowFrame, kFacingRight);
    // The button is layered: frame 21 lies at the bottom, state 2 covers it with 27, and the hover
    // or pressed frame is drawn last so that it shows.
    g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, 21, kFacingRight);
    if (state == 2) g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, 27, kFacingRight);
    if (OverAction()) {
        const bool held = MouseDown();
        if (state == 1 || NpcMenuNpc == 4) g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, held ? 23 : 22, kFacingRight);
        if (state == 2) g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, held ? 29 : 28, kFacingRight);
    }
    DrawScrolls(kQuestOfferScrollTop);
    PlaceCloseButton();
    QuestCloseButton().Process(kMouseClick, g_ButtonSprite);
    DrawQuestText(*this, g_QuestAtHand);
}

void QuestWindow::ProcessQuestInfoMenu(int slot) {
    if (!g_QuestTracker.IsActive() || !MenuOnTop(slot)) return;
    PlaceCloseButton();
    if (QuestCloseButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        return;
    }
    if (ActionChosen()) {
        // Tested while the quest is still tracked, since Abandon resets its index. A basic quest
        // is refused with a message and the menu stays open.
        if (IsBasicQuest(g_QuestTracker.GetQuest().GetIndex())) {
            ShowMessageBox(Text("_TEXT_KANGJE_QUEST_NO_CANCEL__", "취소할 수 없는 기본 퀘스트입니다."));
            return;
        }
        SendQuestGiveUp();
        CloseTopMenu();
        g_QuestTracker.Abandon();
        PlaySoundEffect(kGiveUpSound, 1);
        // Asked for after the give-up request, so the two leave in that order.
        SendQuestProgressRequest();
        ShowMessageBox(Text("_TEXT_MSGBOX_GIVEUP_QUEST__", "퀘스트를 포기했습니다"));
        return;
    }
    Scroll(*this, kQuestCurrentScrollTop);
}

void QuestWindow::DrawQuestInfoMenu(int slot) {
    (void)slot;
    // Also covers the frame in which the quest was given up, when there is no quest left to draw.
    if (!g_QuestTracker.IsActive()) return;
    WorldSheet().Draw(kWindowX, kWindowY, kWindowFrame, kFacingRight);
    g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, 15, kFacingRight);
    if (OverAction()) g_ButtonSprite.Draw(kQuestActionLeft, kQuestActionTop, MouseDown() ? 17 : 16, kFacingRight);
    DrawScrolls(kQuestCurrentScrollTop);
    PlaceCloseButton();
    QuestCloseButton().Process(kMouseClick, g_ButtonSprite);
    DrawQuestText(*this, g_QuestTracker.GetQuest());
}
