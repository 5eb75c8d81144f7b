// SIGINT and SIGTERM ask the game to quit. The handler only notes the signal:
// the main loop closes the window on it, and a box of the game's own, which
// runs a loop of its own, ends on it too.
#pragma once

namespace plat {

// Installs the handler for SIGINT and SIGTERM (the game does, before SDL
// starts, so that SDL keeps its own off).
void InstallQuitSignals();
// A quit signal has arrived.
bool QuitSignalled();

// While a box that the game cannot reach is open (SDL's, shown by a process
// of its own), a quit signal ends the game at once instead.
void SetUnreachableBoxOpen(bool open);

}  // namespace plat
