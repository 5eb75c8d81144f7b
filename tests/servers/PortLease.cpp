#include "servers/PortLease.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace wire {
namespace {

// Below the ephemeral range (32768 up by default), clear of the fixed ports
// of the loopback server tool (27700 up).
constexpr int kFirstPort = 20000, kEndPort = 27000;

bool Bindable(int type, uint16_t port) {
    const int fd = socket(AF_INET, type, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// The port's lock, held; -1 when another lease holds it.
int Lock(const std::filesystem::path& folder, int port) {
    const std::string path = (folder / std::to_string(port)).string();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

PortLease::PortLease(int count) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tb-test-ports";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int span = kEndPort - kFirstPort - count;
    // leases of parallel processes start apart
    std::mt19937 random(std::random_device{}());
    const int start = static_cast<int>(random() % static_cast<unsigned>(span));
    for (int tried = 0; tried < span; ++tried) {
        const int first = kFirstPort + (start + tried) % span;
        bool ok = true;
        for (int port = first; ok && port < first + count; ++port) {
            const int fd = Lock(folder, port);
            ok = fd >= 0;
            if (ok) locks_.push_back(fd);
            // a program outside the leases may hold it all the same
            ok = ok && Bindable(SOCK_DGRAM, static_cast<uint16_t>(port)) &&
                 Bindable(SOCK_STREAM, static_cast<uint16_t>(port));
        }
        if (ok) {
            first_ = static_cast<uint16_t>(first);
            return;
        }
        for (int fd : locks_) close(fd);
        locks_.clear();
    }
    throw std::runtime_error("no " + std::to_string(count) + " free test ports in a row");
}

PortLease::~PortLease() {
    for (int fd : locks_) close(fd);
}

}  // namespace wire
