// Starts the real program headless on the sample game folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Runs the game with an input script; returns its exit status, -1 when it did not exit normally.
int RunGameWithScript(const std::string& script) {
    const char* exe = std::getenv("TB_GAME_EXE");
    const char* dir = std::getenv("TB_GAME_DIR");
    // a name of this process's own: other runs may share the temporary folder
    std::string scriptPath = ::testing::TempDir() + "/close_script_" + std::to_string(getpid()) + ".txt";
    std::ofstream(scriptPath) << script;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    const bool exited = waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    std::remove(scriptPath.c_str());
    if (!exited) return -1;
    return WEXITSTATUS(status);
}

TEST(Process, ClosingTheWindowEndsWithStatusZero) {
    EXPECT_EQ(RunGameWithScript("wait 300\nclose\n"), 0);
}

}  // namespace
