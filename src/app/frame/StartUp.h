// Start-up of the interface: the objects made before the screens, then the
// screens themselves, each subsystem installing its hooks once.
#pragma once

// UiState, the cursor sprite, the sound devices, the user rows.
void CreateUiObjects();
// 50 steps a second, fonts, the drawing pages, the shared world objects, the title screen.
void InitScreens();
void CreateWorldObjects();
// The upward calls of the lower libraries, each filled by the library that answers it.
void InstallLowerSeams();
