/*
 * Forks the program with its standard output on a pipe and reads that pipe until the trace marker
 * turns up, taking the time and the child's memory at that moment. The rest of the output is then
 * drained before the exit status is collected.
 */
#include "support/FirstTrace.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The kernel gives VmRSS in kB, so 2048 becomes 2.0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

}  // namespace

FirstTraceRun RunToFirstTrace(const char* exe, const std::string& scriptPath) {
    using Clock = std::chrono::steady_clock;
    FirstTraceRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TB_EVENT_SCRIPT", scriptPath.c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, its reads would never see end of file.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buf[4096];
    // The whole text is searched because a marker may be split between two reads.
    for (ssize_t n; text.find("trace: ") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    run.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const bool traced = text.find("trace: ") != std::string::npos;
    if (traced) run.residentMb = ResidentMb(pid);
    // Keeps emptying the pipe, or a talkative child would block once it was full.
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    int status = 0;
    run.ok = traced && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
