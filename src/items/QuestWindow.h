// The quest window's state and the parts of it that need no screen: the text
// rows and their scrolling, the fold button of the field quest panel, the
// picture notice, the quest events of enemy kills, and the two popup menus:
// the offer window (32) that accepts or reports the quest at hand and the
// current-quest window (34) that gives the tracked quest up. The quest key and
// the panel's drawing are the application's (app/social/QuestWindowMenus).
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

inline constexpr int kMenuQuestOffer = 32;
inline constexpr int kMenuCurrentQuest = 34;
// Rectangles of the windows' buttons (left, top, right, bottom).
inline constexpr int kQuestActionLeft = 518, kQuestActionTop = 483, kQuestActionRight = 599,
                     kQuestActionBottom = 509;
inline constexpr int kQuestScrollUpLeft = 573, kQuestScrollDownLeft = 661, kQuestScrollWidth = 36;
inline constexpr int kQuestOfferScrollTop = 331, kQuestCurrentScrollTop = 318, kQuestScrollHeight = 20;

// The quest event of a killed enemy's type; -1 for a type without one.
int EnemyKillQuestEvent(int enemyType);

class QuestWindow {
public:
    // While a quest is tracked, a click on the fold button folds or unfolds the panel.
    void ToggleTrackerPanel(bool questTracked);
    // The text wrapped into the rows (as many as they hold, the rest dropped),
    // shown from the first; "|" breaks a line.
    void LoadQuestText(const char* text);
    // The quest button of the quick menu; the window has nothing to do for it yet.
    void HandleQuestButton(int pressed, int mode) {}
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

    // Menu 32, the quest at hand: its action accepts the quest the NPC offers
    // or reports the tracked one there; only an ordinary quest (kind 0).
    void ProcessRewardMenu(int slot);
    void DrawRewardMenu(int slot);
    // Menu 34, the tracked quest: its action gives it up, unless it is basic.
    void ProcessQuestInfoMenu(int slot);
    void DrawQuestInfoMenu(int slot);
    // The same four under the names of the menus they serve.
    void UpdateQuestOfferMenu(int slot) { ProcessRewardMenu(slot); }
    void DrawQuestOfferMenu(int slot) { DrawRewardMenu(slot); }
    void UpdateCurrentQuestMenu(int slot) { ProcessQuestInfoMenu(slot); }
    void DrawCurrentQuestMenu(int slot) { DrawQuestInfoMenu(slot); }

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
