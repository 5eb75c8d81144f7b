// The real program, headless on the sample game folder, clicked through the
// title, the fighter choice and the arcade menu by an input script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::vector<std::string> probes;
};

GameRun RunGame(const std::string& script) {
    const char* exe = std::getenv("TB_GAME_EXE");
    const char* dir = std::getenv("TB_GAME_DIR");
    // names of this process's own: other runs may share the temporary folder
    std::string tmp = ::testing::TempDir() + "/frontend_" + std::to_string(getpid());
    std::string scriptPath = tmp + "_script.txt";
    std::string outPath = tmp + "_out.txt";
    std::ofstream(scriptPath) << script;
    GameRun run;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0 || !std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::ifstream out(outPath);
    for (std::string line; std::getline(out, line);)
        // the state only; the rest of the probe is for other tests
        if (line.rfind("probe: ", 0) == 0) run.probes.push_back(line.substr(7, line.find(' ', 7) - 7));
    std::remove(scriptPath.c_str());
    std::remove(outPath.c_str());
    return run;
}

TEST(EndToEnd, ClicksThroughTitleFighterChoiceAndArcadeMenu) {
    // clicks stay 500 ms apart: past the click gate, never a double click
    const char* script =
        "wait 500\nprobe\n"
        "click 270 520\nwait 500\nprobe\n"          // title: start
        "click 300 420\nwait 500\nprobe\n"          // start without a fighter: refused
        "click 197 210\nwait 500\n"                  // the first card
        "click 300 420\nwait 500\nprobe\n"          // first start: the tutorial (not in this build), stays
        "click 300 420\nwait 500\nprobe\n"          // later starts: the arcade menu
        "click 400 430\nwait 500\nprobe\n"          // back to the fighter choice
        "close\n";
    GameRun run = RunGame(script);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> expected = {"state=4", "state=1", "state=1", "state=1", "state=5", "state=1"};
    EXPECT_EQ(run.probes, expected);
}

}  // namespace
