// The real program started headless (dummy video and audio) in a game folder
// and driven by an input script; what it probed comes back.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

struct GameRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::vector<std::string> probes;
    std::vector<std::string> traces;  // what a script's "trace" printed, without "trace: "
};

// Runs the built game (TB_GAME_EXE) with folder as its working directory; the
// script and the output go to a temporary folder of this run's own.
GameRun RunGame(const std::string& folder, const std::string& script);
// Several at once, each a (folder, script) pair; returns when all have ended,
// their runs in the same order.
std::vector<GameRun> RunGames(const std::vector<std::pair<std::string, std::string>>& games);
// The same in the sample game folder (TB_GAME_DIR).
GameRun RunSampleGame(const std::string& script);

// A new temporary folder whose files link to the sample game folder's, for a
// test that replaces some of them; remove it with std::filesystem::remove_all.
std::string LinkSampleGameFolder();

// The value after " key=" in a probe line ("state=" leads the line); "?" when
// the probe has no such field.
std::string ProbeValue(const std::string& probe, const std::string& key);
// Every "key=value" field of a probe line.
std::map<std::string, std::string> ProbeFields(const std::string& probe);

// Script lines from the start to the arcade menu: the title's start, the first
// fighter card, the first start into the tutorial and its skip (yes). Clicks
// stay 500 ms apart: past the click gate, never a double click.
inline constexpr const char* kScriptToArcadeMenu =
    "clock 20\nseed 7\n"
    "wait 500\nclick 270 520\nwait 500\n"
    "click 197 210\nwait 500\n"
    "click 300 420\nwait 800\n"
    "click 750 500\nwait 500\n"
    "click 380 395\nwait 500\n";
