// The per-type speeds and motion numbers the common state handlers and the
// move sets read. The grab and throw power lives in the player's
// FighterPowerTable (column kPowerColumnThrow).
#pragma once
#include <cstdint>

#include "core/FighterType.h"

struct FighterTypeParams {
    int16_t classValue;
    int16_t jumpSpeed;
    int16_t highJumpSpeed;
    int16_t baseDefence;
    int16_t walkSpeed;
    int16_t runSpeed;
    int16_t fallMotion;
    int16_t guardMotion;
    int16_t dashMotion;
    int16_t itemThrowMotion;
    int16_t action15Motion;
    int16_t action16Motion;
    int16_t action17Motion;
    int16_t grabMotion;
    int16_t throwMotion;
    int16_t thrownMotion;
};


// The row of a type; a type outside 0..25 (a bad peer report) reads all zeros.
const FighterTypeParams& GetFighterTypeParams(int type);
// The grab and throw power of a type (200, 900 or 0); 0 outside 0..25.
int GetFighterThrowPower(int type);
