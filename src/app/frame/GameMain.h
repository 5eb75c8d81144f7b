// Start-up, the main loop and shut-down.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// What another system keeps in its registry lives in the settings file here,
// under "root\subkey\value". Reading copies the default into the buffer and
// gives 0 when the value is missing.
int ReadRegistryString(const std::string& root, const std::string& subkey, const std::string& valueName,
                       const std::string& defaultText, char* buffer, size_t bufferSize);
int WriteRegistryString(const std::string& root, const std::string& subkey, const std::string& valueName,
                        const std::string& text);

// Deletes every file matching the pattern and descends into matching folders
// whose names do not begin with a point.
void DeleteFolderTree(const std::string& pattern);
// The list of collected names holds at most this many; later names are left out.
inline constexpr int kCollectedNamesMax = 1000;
// Appends every matching name that does not begin with a point to the list;
// the number appended.
int CollectFileNames(const std::string& pattern);
const std::vector<std::string>& CollectedFileNames();
