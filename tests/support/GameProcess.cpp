/*
 * Starts the game in a child process whose standard output goes to a file, and learns about its
 * progress by reading that file again and again. Ended() is where the child is reaped, under a
 * mutex, and the waits, the stop and the final result build on it. Finish() runs a watcher thread
 * until the game has ended, then sorts the printed lines by prefix. The free functions at the end
 * make linked game folders and take probe lines apart.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
// a folder of this run's own: parallel runs share the temporary folder
std::string NewTempFolder(const char* prefix) {
    // mkdtemp replaces the six X's in this very string, so the pattern becomes the folder's name;
    // an empty string reports failure.
    std::string pattern = ::testing::TempDir() + "/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::vector<std::string> OutputLines(const std::string& work) {
    std::vector<std::string> lines;
    std::ifstream out(work + "/out.txt");
    // a line still being written has no end yet
    for (std::string line; std::getline(out, line);)
        if (!out.eof()) lines.push_back(line);
    return lines;
}

// The whole lines with this prefix (taken off) that came after `upTo`, which
// moves past them: a long run prints thousands of probes, read once each.
void ReadNewLines(const std::string& work, std::streamoff& upTo, const std::string& prefix,
                  std::vector<std::string>& into) {
    // The file is opened afresh at the saved offset. A last line without its end sets eof and
    // leaves the loop before upTo moves, so the next call reads that line again from its start.
    std::ifstream out(work + "/out.txt");
    out.seekg(upTo);
    for (std::string line; std::getline(out, line) && !out.eof();) {
        upTo = out.tellg();
        if (line.rfind(prefix, 0) == 0) into.push_back(line.substr(prefix.size()));
    }
}

std::vector<std::string> Prefixed(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}
}  // namespace

RunningGame::RunningGame(const std::string& folder, const std::string& script, const std::vector<std::string>& args) {
    const char* exe = std::getenv("TB_GAME_EXE");
    work_ = NewTempFolder("game_run");
    // With no program or no folder pid_ stays -1, which Ended() takes as ended, so no wait hangs.
    if (!exe || work_.empty()) return;
    const std::string scriptPath = work_ + "/script.txt";
    const std::string outPath = work_ + "/out.txt";
    std::ofstream(scriptPath) << script;
    // The array only points into exe and args, which outlive the fork; execv needs the null at the
    // end.
    std::vector<char*> argv{const_cast<char*>(exe)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0 || !std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execv(exe, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
        // test process.
        _exit(127);
    }
    pid_ = pid;
}

// The folder goes only after the game has ended, since its output file lies there.
RunningGame::~RunningGame() {
    WaitForEnd();
    std::error_code ec;
    if (!work_.empty()) fs::remove_all(work_, ec);
}

void RunningGame::WaitForEnd() const {
    // waits without reaping, so that another thread's Ended() may reap it
    siginfo_t info{};
    // This blocks without holding the mutex, so other threads can still ask Ended() meanwhile; the
    // call after it collects the status.
    if (!Ended()) waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    Ended();
}

bool RunningGame::Ended() const {
    std::lock_guard lock(mutex_);
    // Once ended_ is set, waitpid is not called again: the status can be collected only once, and
    // the system may reuse the process id.
    if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_ || pid_ <= 0;
}

std::vector<std::string> RunningGame::ProbesSoFar() const {
    return work_.empty() ? std::vector<std::string>{} : Prefixed(OutputLines(work_), "probe: ");
}

bool RunningGame::WaitForProbes(const std::function<bool(const std::vector<std::string>&)>& done,
                                int timeoutMs) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::string> probes;
    std::streamoff readUpTo = 0;
    for (;;) {
        // what it printed before it ended counts
        const bool ended = Ended();
        if (!work_.empty()) ReadNewLines(work_, readUpTo, "probe: ", probes);
        // The check comes before the time limit, so even a timeoutMs of 0 gets one look at the
        // output.
        if (done(probes)) return true;
        if (ended || std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool RunningGame::TimedOut() const {
    std::lock_guard lock(mutex_);
    if (timedOut_ || work_.empty()) return timedOut_;
    // only what was added since the last look, up to its last whole line
    std::vector<std::string> timeouts;
    // The mutex also guards readUpTo_, which moves on with each call. A timeout line is therefore
    // seen only once, and timedOut_ has to remember it.
    ReadNewLines(work_, readUpTo_, "until: ", timeouts);
    timedOut_ = !timeouts.empty();
    return timedOut_;
}

void RunningGame::Stop() const {
    if (!Ended()) kill(pid_, SIGTERM);
}

StopAllOnTimeout::StopAllOnTimeout(std::vector<RunningGame*> games) : games_(std::move(games)) {
    watch_ = std::thread([this] {
        bool stopped = false;
        for (;;) {
            bool allEnded = true;
            // Ended() stands before the && so that each game is polled, and reaped if it is done,
            // even when an earlier one still runs.
            for (const RunningGame* g : games_) allEnded = g->Ended() && allEnded;
            if (allEnded) return;
            const auto timedOut = [](const RunningGame* g) { return g->TimedOut(); };
            // The signal goes out once; the loop then carries on until the stopped games have
            // really ended.
            if (!stopped && std::any_of(games_.begin(), games_.end(), timedOut)) {
                for (const RunningGame* g : games_) g->Stop();
                stopped = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
}

// The thread uses this object and the games by pointer, so the games must outlive it.
StopAllOnTimeout::~StopAllOnTimeout() { watch_.join(); }

// The watcher sits in a block of its own: its destructor holds this thread there until the game
// has ended, so the output is complete when it is read below.
GameRun RunningGame::Finish() {
    GameRun run;
    if (work_.empty()) return run;
    { StopAllOnTimeout watch({this}); }
    WaitForEnd();
    // A game ended by a signal, as Stop() does, has no exit status and keeps the -1.
    if (pid_ > 0 && Ended() && WIFEXITED(status_)) run.status = WEXITSTATUS(status_);
    const std::vector<std::string> lines = OutputLines(work_);
    run.probes = Prefixed(lines, "probe: ");
    run.traces = Prefixed(lines, "trace: ");
    run.timeouts = Prefixed(lines, "until: ");
    for (const std::string& t : run.timeouts) ADD_FAILURE() << "the script's until " << t;
    // where a script stopped from outside stood (another's wait timed out)
    for (const std::string& s : Prefixed(lines, "stopped: ")) std::printf("the script stopped %s\n", s.c_str());
    return run;
}

GameRun RunGame(const std::string& folder, const std::string& script) { return RunningGame(folder, script).Finish(); }

GameRun RunSampleGame(const std::string& script) {
    // A copy of links of its own: what a run saves (its options, the members
    // it extracts) replaces its own links and never reaches the sample folder,
    // which every other run, online ones too, reads at the same time.
    const std::string folder = LinkSampleGameFolder();
    if (folder.empty()) return {};
    GameRun run = RunGame(folder, script);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return run;
}

std::string LinkSampleGameFolder() {
    const std::string folder = NewTempFolder("game_copy");
    const char* dir = std::getenv("TB_GAME_DIR");
    // Without TB_GAME_DIR the caller gets a new folder with nothing in it.
    if (folder.empty() || !dir) return folder;
    const fs::path game = dir;
    // The iterator gives a folder before its contents, so the parent exists by the time a link is
    // made in it.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(game)) {
        const fs::path to = fs::path(folder) / fs::relative(e.path(), game);
        if (e.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(e.path(), to);
    }
    return folder;
}

std::string ProbeValue(const std::string& probe, const std::string& key) {
    // The space in front lets the first field match like the others, and keeps "hp" from matching
    // inside "maxhp=5". For "state=3 hp=10" and "hp", at is 8 and from is 12, which gives "10";
    // the last field has no space after it and runs to the end.
    const std::string padded = " " + probe;
    const size_t at = padded.find(" " + key + "=");
    if (at == std::string::npos) return "?";
    const size_t from = at + key.size() + 2;
    return padded.substr(from, padded.find(' ', from) - from);
}

std::set<int> MissileKinds(const std::string& probe) {
    std::set<int> out;
    std::istringstream in(ProbeValue(probe, "missiles"));
    std::string one;
    // "4,7,4" gives {4, 7} and "-" gives an empty set. The field must be there: the "?" of a
    // missing one makes stoi throw.
    while (std::getline(in, one, ','))
        if (one != "-" && !one.empty()) out.insert(std::stoi(one));
    return out;
}

std::map<std::string, std::string> ProbeFields(const std::string& probe) {
    std::map<std::string, std::string> out;
    std::istringstream in(probe);
    for (std::string word; in >> word;) {
        const size_t eq = word.find('=');
        // Splits at the first '=', so a value may hold more of them; words without one are
        // skipped, and a repeated key keeps its last value.
        if (eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}
