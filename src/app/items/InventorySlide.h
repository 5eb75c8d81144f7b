// The sliding inventory panel over the play screen (menu 20): the item
// screens' panel reset restarts its slide-in.
#pragma once
#include <cstdint>

// Menu 20: 1 sliding in (or shown), 2 sliding out; the x of the two halves,
// in at 502 and 0, out at 800 and -305.
inline constexpr int kSlideRightIn = 502, kSlideRightOut = 800;
inline constexpr int kSlideLeftIn = 0, kSlideLeftOut = -305;
inline constexpr int kSlideStep = 90;
extern int8_t g_InventorySlideState;
extern int16_t g_InventorySlideRight, g_InventorySlideLeft;
// Starts the slide-in afresh (what the item screens' panel reset does).
void ResetInventorySlide();
bool InventorySlideIn();

void RegisterInventorySlideMenu();
