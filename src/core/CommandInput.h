// Recent presses of the four directions (keypad codes 2 down, 4 left, 6 right,
// 8 up) and the move code of the latest ones, for command moves.
#pragma once
#include <cstdint>

class CommandInput {
public:
    static constexpr int kHistorySize = 15;
    // Steps after the last key message that clear the history.
    static constexpr int kTimeoutSteps = 8;

    // Clears the history, its count, the step count and the last key step.
    static void Reset();
    // Once per step in the local player's key handling.
    static void Update();
    // The move code of the latest presses (774, 776, 444, 666, 445, 665, 777,
    // 4, 6, 44, 66), or 0.
    static int Match();

    // State, readable for the fighting code's tests.
    static int history[kHistorySize];
    static int count;
    static int tick;
    static int lastKeyTick;
    static uint8_t latches[4];  // right, left, down, up
};
