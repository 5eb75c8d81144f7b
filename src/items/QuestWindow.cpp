#include "items/QuestWindow.h"

#include "items/QuestRequests.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"

QuestWindow g_QuestWindow;

namespace {

struct KillEvent {
    int enemyType;
    int event;
};

constexpr KillEvent kKillEvents[] = {
    {0, 92},    {2, 95},    {3, 93},    {6, 96},    {7, 100},   {10, 97},   {11, 99},   {14, 94},
    {15, 98},   {16, 101},  {18, 53},   {20, 102},  {122, 24},  {123, 21},  {124, 22},  {125, 23},
    {126, 18},  {127, 19},  {128, 20},  {129, 25},  {130, 26},  {131, 27},  {199, 1},
};

}  // namespace

int EnemyKillQuestEvent(int enemyType) {
    for (const KillEvent& k : kKillEvents)
        if (k.enemyType == enemyType) return k.event;
    return -1;
}

void QuestWindow::ToggleTrackerPanel(bool questTracked) {
    if (!questTracked) return;
    const ScreenRect& button = panelUnfolded ? kQuestFoldWhileUnfolded : kQuestFoldWhileFolded;
    if (IsMouseClicked(button)) panelUnfolded = !panelUnfolded;
}

void QuestWindow::LoadQuestText(const char* text) {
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
    if (++firstRow + kQuestRowsShown > kQuestRowCount) firstRow = kQuestRowCount - kQuestRowsShown;
}

void QuestWindow::StartNoticeEffect() {
    noticeOn = 1;
    noticeTransparency = 255;
    noticePhase = 1;
}

void QuestWindow::DrawNoticeFade(const Sprite& sheet) {
    if (!noticeOn) return;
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
    const int event = EnemyKillQuestEvent(enemyType);
    if (event >= 0) OnQuestEvent(event);
}
