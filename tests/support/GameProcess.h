// The real program started headless (dummy video and audio) in a game folder
// and driven by an input script; what it probed comes back. A script's
// "until" that timed out is a test failure: the run went off its plan.
#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct GameRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::vector<std::string> probes;
    std::vector<std::string> traces;  // what a script's "trace" printed, without "trace: "
    std::vector<std::string> timeouts;  // what a script's "until" said when it timed out, without "until: "
};

// The built game (TB_GAME_EXE) running with folder as its working directory;
// the script and the output go to a temporary folder of this run's own. What
// it has probed so far can be watched while it runs, so that a test waits on
// the game's own progress instead of on the clock.
class RunningGame {
public:
    // args follow the program's name (a launcher's hand-off)
    RunningGame(const std::string& folder, const std::string& script, const std::vector<std::string>& args = {});
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame();  // waits for the end
    // The probes printed so far. Any thread.
    std::vector<std::string> ProbesSoFar() const;
    // Waits until the probes so far satisfy done, at most timeoutMs (a bound
    // that matters only on failure); false when the time ran out or the game
    // ended first. Any thread.
    bool WaitForProbes(const std::function<bool(const std::vector<std::string>&)>& done, int timeoutMs) const;
    // Waits for the game's end and reads what it printed; once. A script
    // whose wait timed out is stopped there.
    GameRun Finish();
    // Whether the game has ended; its status is kept when it has. Any thread.
    bool Ended() const;
    // Whether one of the script's waits has timed out so far. Any thread.
    bool TimedOut() const;
    // Ends the game (as a terminal's kill does). Any thread.
    void Stop() const;

private:
    void WaitForEnd() const;
    pid_t pid_ = -1;
    std::string work_;
    mutable std::mutex mutex_;
    mutable bool ended_ = false;
    mutable int status_ = 0;
    mutable std::streamoff readUpTo_ = 0;
    mutable bool timedOut_ = false;
};

// Watches games that play together, from its making until all have ended:
// once one script's wait has timed out, the run has failed, and the others'
// scripts would only time out after it, a wait at a time; it stops them all.
class StopAllOnTimeout {
public:
    explicit StopAllOnTimeout(std::vector<RunningGame*> games);
    StopAllOnTimeout(const StopAllOnTimeout&) = delete;
    StopAllOnTimeout& operator=(const StopAllOnTimeout&) = delete;
    ~StopAllOnTimeout();  // waits for all to end

private:
    std::vector<RunningGame*> games_;
    std::thread watch_;
};

GameRun RunGame(const std::string& folder, const std::string& script);
// The same on a fresh copy of links to the sample game folder (TB_GAME_DIR),
// removed after the run: what the run saves stays its own.
GameRun RunSampleGame(const std::string& script);

// A new temporary folder whose files link to the sample game folder's, for a
// test that replaces some of them; remove it with std::filesystem::remove_all.
std::string LinkSampleGameFolder();

// The value after " key=" in a probe line ("state=" leads the line); "?" when
// the probe has no such field.
std::string ProbeValue(const std::string& probe, const std::string& key);
// The missile kinds a probe's "missiles" field lists.
std::set<int> MissileKinds(const std::string& probe);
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
