// Menu 96: a knocked-out player holding a sage revival potion is asked whether
// to revive with it while a 20-second countdown runs; No or the countdown's end
// gets the player up the ordinary way. Inert and invisible while the options'
// revive offers (byte 41) are off.
#pragma once
#include <cstdint>

// Stamped when the potion is chosen.
extern uint32_t g_SageRevivalTime;

void RegisterSageRevivalMenu();
