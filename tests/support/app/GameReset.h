// One reset of the whole game state for test fixtures.
#pragma once

// The core's reset, then a fresh game object (default bindings), new player
// rows and no option presets, the front end as at start, a closed message
// box, an empty menu stack and no interface state.
void ResetGameState();
