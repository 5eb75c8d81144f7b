#include "support/GameProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// a folder of this run's own: parallel runs share the temporary folder
std::string NewTempFolder(const char* prefix) {
    std::string pattern = ::testing::TempDir() + "/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

namespace {
struct Started {
    pid_t pid = -1;
    std::string work;
};

Started StartGame(const std::string& folder, const std::string& script) {
    Started started;
    const char* exe = std::getenv("TB_GAME_EXE");
    started.work = NewTempFolder("game_run");
    if (!exe || started.work.empty()) return started;
    const std::string scriptPath = started.work + "/script.txt";
    const std::string outPath = started.work + "/out.txt";
    std::ofstream(scriptPath) << script;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0 || !std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    started.pid = pid;
    return started;
}

GameRun FinishGame(const Started& started) {
    GameRun run;
    if (started.work.empty()) return run;
    int status = 0;
    if (started.pid > 0 && waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    std::ifstream out(started.work + "/out.txt");
    for (std::string line; std::getline(out, line);)
        if (line.rfind("probe: ", 0) == 0) run.probes.push_back(line.substr(7));
        else if (line.rfind("trace: ", 0) == 0) run.traces.push_back(line.substr(7));
    std::error_code ec;
    fs::remove_all(started.work, ec);
    return run;
}
}  // namespace

GameRun RunGame(const std::string& folder, const std::string& script) { return FinishGame(StartGame(folder, script)); }

std::vector<GameRun> RunGames(const std::vector<std::pair<std::string, std::string>>& games) {
    std::vector<Started> started;
    for (const auto& [folder, script] : games) started.push_back(StartGame(folder, script));
    std::vector<GameRun> runs;
    for (const Started& s : started) runs.push_back(FinishGame(s));
    return runs;
}

GameRun RunSampleGame(const std::string& script) {
    const char* dir = std::getenv("TB_GAME_DIR");
    return RunGame(dir ? dir : ".", script);
}

std::string LinkSampleGameFolder() {
    const std::string folder = NewTempFolder("game_copy");
    const char* dir = std::getenv("TB_GAME_DIR");
    if (folder.empty() || !dir) return folder;
    const fs::path game = dir;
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
    const std::string padded = " " + probe;
    const size_t at = padded.find(" " + key + "=");
    if (at == std::string::npos) return "?";
    const size_t from = at + key.size() + 2;
    return padded.substr(from, padded.find(' ', from) - from);
}

std::map<std::string, std::string> ProbeFields(const std::string& probe) {
    std::map<std::string, std::string> out;
    std::istringstream in(probe);
    for (std::string word; in >> word;) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}
