// Starts the real program headless on the sample game folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

pid_t StartGame() {
    const char* exe = std::getenv("TB_GAME_EXE");
    const char* dir = std::getenv("TB_GAME_DIR");
    if (!exe || !dir) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(Process, CloseRequestEndsWithStatusZeroAndIdleLoopSleeps) {
    pid_t pid = StartGame();
    if (pid < 0) GTEST_SKIP() << "TB_GAME_EXE not set";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // the window system's close request arrives as a quit event
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // an idle loop that spun would use about the whole two seconds
    double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    EXPECT_LT(cpu, 1.5);
}

}  // namespace
