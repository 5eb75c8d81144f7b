/*
 * Answers HTTP GET requests for numbered ".spr" files out of one folder, on a thread of its own.
 * Run() accepts one connection at a time and Serve() reads its head, records the request, looks
 * the file up and sends the answer, after which Run() closes the connection. The request list is
 * shared with the tests under mutex_, and the faults can replace the status or leave the length
 * out.
 */
#include "servers/MarkServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "servers/LoopbackServer.h"

namespace wire {
namespace {

constexpr const char* kMarkFolderPath = "/guildmark/";

// "<digits>.spr" after the folder, or empty.
std::string MarkFileName(const std::string& path) {
    const std::string prefix = kMarkFolderPath;
    if (path.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string name = path.substr(prefix.size());
    // For "7.spr" the dot is at 1 and 1 + 4 is the whole length. "7.spr.spr" fails that test and
    // ".spr" has no digits. As only digits may come before the ending, no slash or ".." reaches
    // the file name.
    const size_t dot = name.find(".spr");
    if (dot == 0 || dot == std::string::npos || dot + 4 != name.size()) return {};
    for (size_t i = 0; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return {};
    return name;
}

// Goes on after partial sends and gives up quietly when the client is gone.
void SendAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

MarkServer::MarkServer(std::string folder, uint16_t port, MarkServerFaults faults)
    : folder_(std::move(folder)), faults_(faults) {
    listenFd_ = BindLoopbackTcp(port, port_, "mark server");
    if (listen(listenFd_, 8) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(listenFd_);
        throw std::runtime_error("mark server: cannot listen on port " + std::to_string(port));
    }
    // Started last, once the socket listens and the other members Run() uses are set.
    thread_ = std::thread([this] { Run(); });
}

// Run() looks at stop_ after each poll of 20 ms at most, or after the request in hand. The socket
// closes only when the thread no longer polls it.
MarkServer::~MarkServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listenFd_);
}

std::string MarkServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + kMarkFolderPath; }

std::vector<MarkRequest> MarkServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool MarkServer::WaitForRequests(size_t count, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (Requests().size() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A last look, for a request that came during the final sleep.
    return Requests().size() >= count;
}

void MarkServer::Run() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
            const int fd = accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) {
                Serve(fd);
                close(fd);
            }
        }
    }
}

void MarkServer::Serve(int fd) {
    // the request head, read until its blank line (a second at most)
    std::string head;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192 && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[1024];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // A client that leaves before its head is complete is neither recorded nor answered.
        if (n <= 0) return;
        head.append(buf, static_cast<size_t>(n));
    }
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    std::string method, path;
    // A missing word stays empty: the request is still recorded, and ends in a 404 unless a fault
    // sets the status.
    first >> method >> path;
    MarkRequest request{path, {}};
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // HTTP header names do not depend on case, so "User-Agent" and "user-agent" both match
        // below.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const size_t value = line.find_first_not_of(' ', colon + 1);
        if (name == "user-agent" && value != std::string::npos) request.userAgent = line.substr(value);
    }
    {
        // Recorded before the answer goes out, so a client that has its answer finds its request
        // in the list.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }

    std::string body;
    int status = 404;
    const std::string name = method == "GET" ? MarkFileName(path) : std::string();
    if (!name.empty()) {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        if (in) {
            body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            status = 200;
        }
    }
    // Replaces only the status: the file's bytes are still sent under a forced 500, and a forced
    // 200 for a missing file has an empty body.
    if (faults_.status) status = faults_.status;
    std::string answer = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Failed") + "\r\n";
    answer += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    // Without this header the client knows the body's end only by the close in Run().
    if (!faults_.omitContentLength) answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    answer += "\r\n" + body;
    SendAll(fd, answer);
}

}  // namespace wire
