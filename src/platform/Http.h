// A plain HTTP GET (libcurl) for the few files the game fetches itself. It
// blocks, so only worker threads call it.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct HttpResponse {
    bool transferred = false;  // the request ran to its end (any status)
    long status = 0;
    bool hasContentLength = false;
    long long contentLength = -1;
    std::vector<uint8_t> body;
};

struct HttpGetOptions {
    const char* agent = "";
    // The transfer stops (transferred false) once the body would pass this
    // many bytes, or once a Content-Length above it is announced.
    size_t maxBody = 1 << 20;
    uint32_t connectTimeoutMs = 5000;
    uint32_t totalTimeoutMs = 15000;
    // Set from another thread to abandon the transfer (exit).
    const std::atomic<bool>* cancel = nullptr;
};

// GET of an http:// or https:// URL, no cached copy (proxy from the
// environment, as the system is configured). Other schemes, and an address
// without one, are refused.
HttpResponse HttpGet(const std::string& url, const HttpGetOptions& options);

}  // namespace plat
