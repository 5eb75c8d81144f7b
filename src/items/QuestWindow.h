// The quest window's part that works before the quests land: the fold button
// of the field quest panel. The windows, the panel's drawing and the tracker
// come with the quests.
#pragma once
#include <cstdint>

#include "ui/ScreenRect.h"

// The fold button, at the panel's right edge while unfolded and at the
// screen's right edge while folded.
inline constexpr ScreenRect kQuestFoldWhileUnfolded = {605, 240, 630, 265};
inline constexpr ScreenRect kQuestFoldWhileFolded = {775, 240, 800, 265};

class QuestWindow {
public:
    // While a quest is tracked, a click on the fold button folds or unfolds the panel.
    void ToggleTrackerPanel(bool questTracked);

    uint8_t panelUnfolded = 1;  // unfolded from the start
};

extern QuestWindow g_QuestWindow;
