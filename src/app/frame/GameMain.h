// Start-up, the main loop and shut-down.
#pragma once
#include <cstdint>
#include <string>

#include "core/GameState.h"

// The program's entry: 1 when the game ran, 0 when the start-up failed.
int GameMainEntry(int argc, char** argv);
int InitGame(int showCommand);
// Installs the hooks that lead into the app (window procedure, zoom, key screen).
void InstallGameHooks();
int EnsureDisplay16Bit();
int RunMainLoop();
// Handles every window message that waits, so a long walk keeps the window
// answering (the pump of a folder walk); a quit stays queued for the main loop.
void PumpMessages();
void ReleaseTextTable();

