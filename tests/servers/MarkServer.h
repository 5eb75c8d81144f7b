// A small HTTP server on 127.0.0.1 that serves guild marks the way the mark
// server does: "GET /guildmark/<id>.spr" answers the file "<id>.spr" of its
// folder with status 200 and its Content-Length, anything else 404. One
// request per connection. Started by the constructor (port 0 picks a free
// port), stopped by the destructor.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wire {

struct MarkRequest {
    std::string path;       // as requested ("/guildmark/7.spr")
    std::string userAgent;  // the User-Agent header, empty when none
};

struct MarkServerFaults {
    bool omitContentLength = false;  // the body ends with the connection instead
    int status = 0;                  // answers this status (with the file, when there is one)
};

class MarkServer {
public:
    explicit MarkServer(std::string folder, uint16_t port = 0, MarkServerFaults faults = {});
    ~MarkServer();
    MarkServer(const MarkServer&) = delete;
    MarkServer& operator=(const MarkServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>/guildmark/"
    std::string BaseUrl() const;
    std::vector<MarkRequest> Requests() const;
    bool WaitForRequests(size_t count, int timeoutMs = 5000) const;

private:
    void Run();
    void Serve(int fd);

    std::string folder_;
    MarkServerFaults faults_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<MarkRequest> requests_;
};

}  // namespace wire
