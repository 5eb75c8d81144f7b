// The quest window's state and the parts of it that need no screen: the text
// rows and their scrolling, the fold button of the field quest panel, the
// picture notice, and the quest events of enemy kills. The offer and
// current-quest windows, the quest key and the panel's drawing are the
// application's (app/QuestWindowMenus).
#pragma once
#include <cstdint>

#include "ui/ScreenRect.h"

class Sprite;

// The fold button, at the panel's right edge while unfolded and at the
// screen's right edge while folded.
inline constexpr ScreenRect kQuestFoldWhileUnfolded = {605, 240, 630, 265};
inline constexpr ScreenRect kQuestFoldWhileFolded = {775, 240, 800, 265};

inline constexpr int kQuestRowCount = 20;
inline constexpr int kQuestRowBytes = 100;
inline constexpr int kQuestRowsShown = 13;
inline constexpr int kQuestRowX = 498, kQuestRowWidth = 260;
inline constexpr int kQuestNoticeX = 230, kQuestNoticeY = 265;
inline constexpr uint32_t kQuestNoticeHoldMs = 999;

// The quest event of a killed enemy's type; -1 for a type without one.
int EnemyKillQuestEvent(int enemyType);

class QuestWindow {
public:
    // While a quest is tracked, a click on the fold button folds or unfolds the panel.
    void ToggleTrackerPanel(bool questTracked);
    // The text wrapped into the rows (as many as they hold, the rest dropped),
    // shown from the first; "|" breaks a line.
    void LoadQuestText(const char* text);
    // One row up (not above the first) or down (the last page at most).
    void ScrollUp();
    void ScrollDown();
    // Fades in over about half a second, holds a second and fades out.
    void StartNoticeEffect();
    void StartNotice() { StartNoticeEffect(); }
    // Steps and draws the notice while it is on (frame 0 of the sheet).
    void DrawNoticeFade(const Sprite& sheet);
    void DrawNotice(const Sprite& sheet) { DrawNoticeFade(sheet); }
    // Reports the quest event of an enemy killed (its enemy-table index).
    void ReportEnemyKill(int enemyType);

    char rows[kQuestRowCount][kQuestRowBytes] = {};
    int32_t firstRow = 0;
    uint8_t noticeOn = 0;
    int8_t noticePhase = 0;  // 1 fading in, 2 holding, 0 fading out
    int32_t noticeTransparency = 255;
    uint32_t noticePhaseStart = 0;
    uint8_t panelUnfolded = 1;  // unfolded from the start
    uint8_t keyLatch = 0;       // the quest key was down last frame
};

extern QuestWindow g_QuestWindow;
