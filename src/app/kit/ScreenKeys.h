// The hot keys of the panels that open over a screen (the inventory, the
// party list, the quest window). A panel registers its key by game state, as
// a screen registers its update and draw, so the screen names none of them:
// it runs its state's keys where it takes input, in the order they were
// registered.
#pragma once
#include "core/GameState.h"

// A handler already registered for the state is not added twice.
void RegisterScreenKey(int state, ScreenHandler handler);
void RunScreenKeys(int state);
