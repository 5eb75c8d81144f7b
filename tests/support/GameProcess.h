// The real program started headless (dummy video and audio) in a game folder
// and driven by an input script; what it probed comes back.
#pragma once
#include <string>
#include <vector>

struct GameRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::vector<std::string> probes;
    std::vector<std::string> traces;  // what a script's "trace" printed, without "trace: "
};

// Runs the built game (TB_GAME_EXE) with folder as its working directory; the
// script and the output go to a temporary folder of this run's own.
GameRun RunGame(const std::string& folder, const std::string& script);
// The same in the sample game folder (TB_GAME_DIR).
GameRun RunSampleGame(const std::string& script);

// A new temporary folder whose files link to the sample game folder's, for a
// test that replaces some of them; remove it with std::filesystem::remove_all.
std::string LinkSampleGameFolder();
