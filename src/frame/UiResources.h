// Common interface resources and the screens' start-up.
#pragma once

// UiState, the cursor sprite, the sound devices, the user rows.
void CreateUiObjects();
// 50 steps a second, fonts, the drawing pages, the shared world objects, the title screen.
void InitScreens();
