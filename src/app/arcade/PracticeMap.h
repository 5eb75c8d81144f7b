// The arcade menu's practice choice: the practice map with its sheets and
// background, the local fighter set up on it, and the training screen
// (game state 12) entered.
#pragma once

inline constexpr int kPracticeStartX = 50, kPracticeStartY = 479;
inline constexpr int kPracticeStartKi = 151;
inline constexpr int kTrainingPhaseChoosing = 1;

// What the training screen reads: its phase (1 choosing a partner, 2
// fighting) and the fighter type the local player fights with there.
extern int TrainingPhase;
extern int TrainingFighterType;

void StartPracticeMap();

