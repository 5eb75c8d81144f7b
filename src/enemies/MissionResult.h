// The mission result board: after a clear a 10-second board (the result
// sheet fading in, then the result rows sliding in one by one, the reward
// boxes), then a panel with two buttons: the next zone (zone host only) and
// back to the arcade front end. A wipe-out goes to the panel at once.
#pragma once
#include <cstdint>

inline constexpr uint32_t kBoardPhaseMs = 10000;
inline constexpr uint32_t kRowStartMs = 800;
inline constexpr int kResultRows = 5;
inline constexpr int kRowRestX = -150;
inline constexpr int kRowStopX = 110;
inline constexpr int kPanelPhase = 210;
inline constexpr int kPanelWidth = 205, kPanelHeight = 148;
inline constexpr int kBoardFadeStep = 8;

class MissionResultBoard {
public:
    void Show();
    void Hide();
    void Update();
    void Draw();

    int32_t phase = 0;
    uint32_t startTime = 0;
    uint8_t showing = 0;
    uint32_t nextRowTime = 0;
    float rowSpeed[kResultRows] = {};
    int32_t rowX[kResultRows] = {};
    uint8_t rowKind[kResultRows] = {};

private:
    void UpdateBoardPhase(uint32_t now);
    void UpdatePanel();
    void DrawBoardPhase(uint32_t now) const;
    void DrawPanel() const;
};

// Made by CreateMissionDevices at start-up; null before.
extern MissionResultBoard* g_MissionResultBoard;
void ResetMissionBoardGlobals();

// The zone of the next stage of the zone's dungeon group, -1 after the last.
int NextMissionZone(int zone);
// The result board's hiding rule: the revival prompts may hide a wiped-out board.
bool RevivalHidesBoard();
