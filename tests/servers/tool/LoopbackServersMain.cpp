// Runs the local servers (servers/tool/LocalServers.h) until Ctrl+C (or, with
// --stop-when-idle, a while after the last client left), printing
// where they listen and everything they log; `--help` prints the usage.
// Stopped by SIGINT or SIGTERM they exit with 128 + the signal's number, as a
// shell reports a command a signal ended; stopped when idle, with 0.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "servers/tool/LocalServers.h"

namespace {
std::atomic<int> g_signal{0};
}

int main(int argc, char** argv) try {
    std::string error;
    const auto options = wire::ParseLocalServersOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "loopback_servers: %s\n%s", error.c_str(), wire::kLocalServersUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(wire::kLocalServersUsage, stdout);
        return 0;
    }
    wire::LocalServers servers(*options);
    std::fputs(servers.Banner().c_str(), stdout);
    std::fflush(stdout);
    std::signal(SIGINT, [](int s) { g_signal = s; });
    std::signal(SIGTERM, [](int s) { g_signal = s; });
    while (g_signal == 0) {
        for (const std::string& line : servers.NewLogLines()) std::printf("%s\n", line.c_str());
        if (servers.Deserted()) {
            std::printf("no client connected for %d seconds: the servers stop\n", options->stopWhenIdleMs / 1000);
            std::fflush(stdout);
            return 0;
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("stopped by signal %d\n", g_signal.load());
    return 128 + g_signal;
} catch (const std::exception& e) {
    std::fprintf(stderr, "loopback_servers: %s\n", e.what());
    return 1;
}
