#include "items/QuestWindow.h"

QuestWindow g_QuestWindow;

void QuestWindow::ToggleTrackerPanel(bool questTracked) {
    if (!questTracked) return;
    const ScreenRect& button = panelUnfolded ? kQuestFoldWhileUnfolded : kQuestFoldWhileFolded;
    if (IsMouseClicked(button)) panelUnfolded = !panelUnfolded;
}
